#pragma once

#include "ui/views/StoredAnnoncesView.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

/// The ads opened last, newest first, as kept on the device: each row says when it was
/// opened, since what it shows is the ad as it was then. "Tout effacer" forgets them all.
class RecentlyViewedView : public StoredAnnoncesView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RecentlyViewedViewBase)
    /// "Consultée le …" of each row, by row.
    Q_PROPERTY(QStringList visitLines READ visitLines NOTIFY annoncesListChanged)

public:
    explicit RecentlyViewedView(QQuickItem *parent = nullptr);

    /// "Consultée le 03/01/2027 à 22:40".
    static QString visitLine(const QDateTime &viewedAt);

    /// Shows `list` with the moment each row was opened, or the message when it is null.
    void showVisits(std::shared_ptr<AnnonceList> list, const QList<QDateTime> &viewedAt);
    QStringList visitLines() const { return m_visitLines; }

Q_SIGNALS:
    /// The user asked to forget every visit.
    void clearRequested();

private:
    QStringList m_visitLines;
};
