/*
 * Picks the layout state of the home from its size and device type, and passes a pull on to its
 * panels. A change of geometry or of device type ends in updateLayoutState(), which emits only
 * when the state differs. The panels are looked up among the child objects at each call, so no
 * pointer to them is kept here.
 */
#include "ui/views/HomeView.h"

#include "core/utils/PullToRefresh.h"
#include "ui/quick/StartupTrace.h"
#include "ui/views/components/AutoMarque.h"
#include "ui/views/components/BonneAffaire.h"

#include <utility>

using namespace Qt::StringLiterals;

HomeView::HomeView(QQuickItem *parent) : Screen(parent), m_layoutState(u"portraitPhone"_s) {}

QString HomeView::layoutStateFor(bool landscape, bool tablet)
{
    if (tablet)
        return landscape ? u"landscapeTablet"_s : u"portraitTablet"_s;
    return landscape ? u"landscapePhone"_s : u"portraitPhone"_s;
}

bool HomeView::isFilled() const
{
    const auto *grid = findChild<AutoMarque *>();
    const auto *deals = findChild<BonneAffaire *>();
    const auto shows = [](const HomePanel *panel, const QAbstractItemModel *list) {
        return panel && panel->messagesState().isEmpty() && list && list->rowCount() > 0;
    };
    // A panel counts only with no message and at least one row; the pictures are looked at last,
    // once both lists have passed.
    return grid && deals && deals->scrollingAnnonces() && shows(grid, grid->marqueList()) &&
           shows(deals, deals->scrollingAnnonces()->annoncesList()) &&
           StartupTrace::picturesShown(this);
}

void HomeView::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT sizeClassChanged();
}

int HomeView::refreshDistance() const
{
    return PullToRefresh::Distance[m_sizeClass];
}

void HomeView::pulledDown(qreal distance)
{
    if (!PullToRefresh::refreshes(distance, m_sizeClass))
        return;
    for (HomePanel *panel : findChildren<HomePanel *>())
        panel->pulled();
}

void HomeView::setDeviceType(const QString &type)
{
    if (type == m_deviceType)
        return;
    m_deviceType = type;
    Q_EMIT deviceTypeChanged();
    updateLayoutState();
}

void HomeView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // The base must run: Qt Quick updates the items anchored to this one and signals its new size
    // there.
    Screen::geometryChange(newGeometry, oldGeometry);
    updateLayoutState();
}

void HomeView::updateLayoutState()
{
    // An area not laid out yet keeps the state it starts in.
    if (width() <= 0 || height() <= 0)
        return;
    // A square counts as portrait: on a phone 480 x 480 gives portraitPhone, 800 x 480
    // landscapePhone. A device type other than "tablet", the empty one included, is laid out as a
    // phone.
    const QString state = layoutStateFor(width() > height(), m_deviceType == "tablet"_L1);
    if (state == m_layoutState)
        return;
    m_layoutState = state;
    Q_EMIT layoutStateChanged();
}
