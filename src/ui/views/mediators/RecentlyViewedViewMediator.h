#pragma once

#include "core/framework/Mediator.h"

class LocalPictures;
class NavigatorManager;
class RecentlyViewedService;
class RecentlyViewedView;
class VeloraTracker;

/// Runs the recently viewed screen: reads the store each time the screen shows, opens the
/// chosen snapshot's details, and forgets every visit on "Tout effacer". Nothing here
/// needs the network.
class RecentlyViewedViewMediator final : public Mediator
{
    Q_OBJECT

public:
    struct Dependencies
    {
        RecentlyViewedService &recents;
        LocalPictures &pictures;
        NavigatorManager &navigator;
        VeloraTracker &tracker;
    };

    static inline const QString CATEGORY = QStringLiteral("vusRecemment");

    RecentlyViewedViewMediator(RecentlyViewedView *view, const Dependencies &dependencies);

    void onRegister() override;

private:
    void show();
    void choose(int index);
    void clear();

    RecentlyViewedView *m_view;
    Dependencies m_deps;
};
