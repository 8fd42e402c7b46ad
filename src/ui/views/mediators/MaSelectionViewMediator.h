#pragma once

#include "core/framework/Mediator.h"
#include "core/navigation/Overlay.h"

#include <QPointer>

class LocalPictures;
class MaSelectionService;
class MaSelectionView;
class NavigatorManager;
class VeloraTracker;

/// Runs the favourites screen: reads the store afresh each time the screen shows (so an
/// ad removed on its details screen is gone when the user comes back), and opens the
/// chosen favourite's details or the comparison of the chosen ones. Choosing is an overlay
/// of the navigator: the back key ends it before it leaves the screen. Nothing here needs
/// the network.
class MaSelectionViewMediator final : public Mediator
{
    Q_OBJECT

public:
    struct Dependencies
    {
        MaSelectionService &maSelection;
        LocalPictures &pictures;
        NavigatorManager &navigator;
        VeloraTracker &tracker;
    };

    MaSelectionViewMediator(MaSelectionView *view, const Dependencies &dependencies);

    void onRegister() override;

private:
    void choose(int index);
    void compare(const QList<int> &rows);
    /// Opens or closes the choosing overlay as the screen starts or ends choosing.
    void followChoosing();

    MaSelectionView *m_view;
    Dependencies m_deps;
    QPointer<Overlay> m_choosing;
};
