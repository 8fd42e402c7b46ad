#pragma once

#include "core/framework/Mediator.h"

class NavigatorManager;
class NewAdsBanner;
class NewSinceLastSearch;
class VeloraTracker;

/// Runs the home's new-ads line: each time the home shows, it asks for the count (run once
/// per start), follows it, and opens the saved search's results on a tap.
class NewAdsBannerMediator final : public Mediator
{
    Q_OBJECT

public:
    static inline const QString CATEGORY = QStringLiteral("nouveautes-recherche");

    NewAdsBannerMediator(NewAdsBanner *view, NewSinceLastSearch &newAds,
                         NavigatorManager &navigator, VeloraTracker &tracker);

    void onRegister() override;

private:
    void openResults();

    NewAdsBanner *m_view;
    NewSinceLastSearch &m_newAds;
    NavigatorManager &m_navigator;
    VeloraTracker &m_tracker;
};
