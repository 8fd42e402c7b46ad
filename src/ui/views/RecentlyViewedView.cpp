/*
 * Shows the ads opened last, each with a line telling when that was.
 */
#include "ui/views/RecentlyViewedView.h"

using namespace Qt::StringLiterals;

RecentlyViewedView::RecentlyViewedView(QQuickItem *parent) : StoredAnnoncesView(parent) {}

QString RecentlyViewedView::visitLine(const QDateTime &viewedAt)
{
    return u"Consultée le "_s + viewedAt.toString(u"dd/MM/yyyy 'à' HH:mm"_s);
}

void RecentlyViewedView::showVisits(std::shared_ptr<AnnonceList> list,
                                    const QList<QDateTime> &viewedAt)
{
    m_visitLines.clear();
    for (const QDateTime &moment : viewedAt)
        m_visitLines.append(visitLine(moment));
    // Comes last because annoncesListChanged, emitted in refrech(), also notifies visitLines: QML
    // would otherwise read the old lines.
    refrech(std::move(list));
}
