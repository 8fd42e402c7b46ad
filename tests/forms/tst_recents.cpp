/*
 * Follows one rig through the life of the recently viewed screen: empty, filled with two dated
 * visits, one of them opened, then cleared. The steps build on each other, so their order matters,
 * and the analytics are compared once at the end as a record of the whole run.
 */
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/RecentlyViewedService.h"
#include "core/services/VeloraTracker.h"
#include "forms/StoredScreenRig.h"
#include "stores/CacheFixture.h"
#include "support/MemoryViewStack.h"
#include "support/RecordingAnalytics.h"
#include "ui/views/RecentlyViewedView.h"
#include "ui/views/mediators/RecentlyViewedViewMediator.h"

#include <QAbstractItemModelTester>
#include <QStandardPaths>
#include <QTest>

namespace {

using RecentsRig =
    StoredScreenRig<RecentlyViewedView, RecentlyViewedViewMediator, RecentlyViewedService>;

} // namespace

/// The recently viewed screen and its mediator, no window: newest first with when each was
/// opened, a snapshot opened again, and "Tout effacer".
class TestRecentsScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void newestFirstThenOpenedThenCleared()
    {
        RecentsRig rig;
        QVERIFY(rig.show().isMsgShown());
        const QString base = unreachableBase();
        // The times are given rather than taken from the clock, so the lines can be compared
        // exactly: 9:05 on 2 January reads "02/01/2027 à 09:05". Ad 7 is recorded first and
        // therefore ends up in the second row.
        rig.store.record(fullAd(7, base, 2), QDateTime(QDate(2027, 1, 2), QTime(9, 5)));
        rig.store.record(fullAd(8, base, 0), QDateTime(QDate(2027, 1, 3), QTime(22, 40)));
        RecentlyViewedView &view = rig.show();
        QAbstractItemModelTester tester(view.annoncesList());
        QCOMPARE(view.shownList()->at(0)->id, 8);
        QCOMPARE(view.shownList()->at(1)->id, 7);
        QCOMPARE(view.visitLines(), (QStringList{u"Consultée le 03/01/2027 à 22:40"_s,
                                                 u"Consultée le 02/01/2027 à 09:05"_s}));
        // Icons from the recently viewed folder; not stored, the thumbnail's own address.
        QCOMPARE(view.annoncesList()->index(1, 0).data(AnnonceList::PictureRole).toUrl(),
                 QUrl(fullAd(7, base).thumb));

        view.selectRow(1);
        QCOMPARE(rig.stack.names().last(), ViewNames::AnnonceDetailsView);
        // Marks the ad as a stored snapshot for the details screen, which gets it from this list
        // and not from the gateway.
        QVERIFY(rig.stack.lastData.annonce->isVuRecemment);
        QCOMPARE(rig.stack.lastData.annonce->id, 7);

        // Emitted by hand in place of a tap on the button. The mediator empties the store and
        // refreshes the view before the call returns.
        Q_EMIT view.clearRequested();
        QVERIFY(view.isMsgShown());
        QVERIFY(rig.store.visits().isEmpty());
        // Two page views for the two calls of show(), then the opened ad and the clearing. The
        // order is part of the check.
        QTRY_COMPARE(rig.analytics.texts().filter(u"vusRecemment"_s),
                     (QStringList{u"/AND240::vusRecemment"_s, u"/AND240::vusRecemment"_s,
                                  u"vusRecemment selection-annonce annonce_id 7"_s,
                                  u"vusRecemment tout-effacer  0"_s}));
    }
};

QTEST_MAIN(TestRecentsScreen)
#include "tst_recents.moc"
