#include "core/controllers/MainMenuItems.h"
#include "core/controllers/commands/StartUpCommands.h"
#include "core/framework/CommandMap.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/platform/ScreenMetrics.h"
#include "core/services/AutoMarqueServices.h"
#include "core/services/BonneAffaireServices.h"
#include "core/services/VeloraTracker.h"
#include "stores/CacheFixture.h"
#include "support/LogCapture.h"
#include "support/MemoryViewStack.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingGateway.h"
#include "ui/views/HomeView.h"
#include "ui/views/components/AnnoncesContentsMessages.h"
#include "ui/views/components/Toaster.h"
#include "ui/views/mediators/AutoMarqueMediator.h"
#include "ui/views/mediators/BonneAffaireMediator.h"

#include <QQmlEngine>
#include <QSignalSpy>

namespace {

enum class Panel
{
    Brands,
    GoodDeals
};

/// The gateway method of a panel's first load.
QString firstLoad(Panel which)
{
    return which == Panel::Brands ? u"Marques.getAllMarques"_s
                                  : u"BonnesAffaires.getBonnesAffaires"_s;
}

/// The gateway method of a panel's reload, over the list of a first load.
QString reload(Panel which)
{
    return which == Panel::Brands ? u"Marques.getAllMarques"_s
                                  : u"BonnesAffaires.synchBonnesAffaires"_s;
}

/// The two home panels outside any window, on a home screen that is pulled by hand, with
/// their real models, caches (over a fresh storage folder and the recording gateway, the
/// pictures from a server on loopback), navigation over a view stack in memory, a tracker
/// that reports to the recording analytics client, and the toaster.
struct HomeRig
{
    static inline const QString GoodDealLabel = QStringLiteral("https://velora.example/a.html");

    HomeRig()
    {
        commands.map(&signals_.autoMarqueStartUpSignal,
                     [this] { return std::make_unique<AutoMarqueStartUpCommand>(marques); });
        newViews();
    }

    /// The panels as the home screen creates them again when it is shown anew.
    void newViews()
    {
        mediator.reset();
        grid = std::make_unique<AutoMarque>(&home);
        panel = std::make_unique<BonneAffaire>(&home);
        carousel = new ScrollingBonneAnnonces(panel.get());
        panel->setScrollingAnnonces(carousel);
    }

    /// The panel comes on the display: its mediator is built and registers.
    void attach(Panel which)
    {
        if (which == Panel::Brands) {
            mediator = std::make_unique<AutoMarqueMediator>(
                grid.get(),
                AutoMarqueMediator::Dependencies{signals_, marqueModel, marques, navigator, tracker,
                                                 folder.pictures, toaster});
        } else {
            mediator = std::make_unique<BonneAffaireMediator>(
                panel.get(),
                BonneAffaireMediator::Dependencies{signals_, dealModel, deals, navigator, tracker,
                                                   folder.pictures, toaster, GoodDealLabel});
        }
        mediator->onRegister();
    }
    /// The panel leaves the display.
    void detach()
    {
        mediator->onRemove();
        mediator.reset();
    }

    HomePanel &view(Panel which) const
    {
        return which == Panel::Brands ? static_cast<HomePanel &>(*grid) : *panel;
    }
    int shownRows(Panel which) const
    {
        const QAbstractItemModel *shown =
            which == Panel::Brands ? grid->marqueList() : carousel->annoncesList();
        return shown ? shown->rowCount() : 0;
    }
    bool isFilled(Panel which) const
    {
        return which == Panel::Brands ? marqueModel.notFirstAcces() : dealModel.notFirstAcces();
    }
    /// Scripts the answer of the panel's next first load: `rows` brands or good deals.
    void answerFirstLoad(Panel which, int rows)
    {
        gateway.answer(firstLoad(which), which == Panel::Brands
                                             ? brandList(rows, pictureServer.base())
                                             : dealList(1, rows, pictureServer.base()));
    }
    /// The first loads the panel asked for so far.
    QStringList firstLoads(Panel which) const
    {
        return gateway.callTexts().filter(firstLoad(which));
    }
    /// The ids of the brands or good deals the panel shows.
    QList<int> shownIds(Panel which) const
    {
        QList<int> ids;
        for (int row = 0; row < shownRows(which); ++row)
            ids.append(which == Panel::Brands ? grid->marqueAt(row)->id
                                              : carousel->annonceAt(row)->id);
        return ids;
    }
    /// The home let go `distance` below where the finger took it.
    void pull(qreal distance) { home.pulledDown(distance); }
    qreal refreshDistance() const { return home.refreshDistance(); }
    /// The toast on the display, then those waiting.
    QStringList toasts() const
    {
        return toaster.isShowing() ? QStringList{toaster.text()} + toaster.pending()
                                   : toaster.pending();
    }

    RecordingGateway gateway;
    PictureServer pictureServer;
    StoreFolder folder;
    ScreenMetrics metrics{480, 240, QSizeF(480, 800), u"AND 6.4.2"_s};
    AnnonceUtils utils{metrics};
    AppSignals signals_;
    AutoMarqueModel marqueModel{signals_.autoMarqueCompleteSignal};
    BonneAffaireModel dealModel{signals_.bonneAffairesCompleteSignal};
    MemoryViewStack stack;
    NavigatorManager navigator{stack, signals_};
    RecordingAnalytics analytics;
    VeloraTracker tracker{analytics, u"AND 6.4.2"_s, 240};
    AutoMarqueServices marques{gateway,
                               folder.turns,
                               folder.writer,
                               folder.pictures,
                               utils,
                               marqueModel,
                               signals_.autoMarqueErrorSignal};
    BonneAffaireServices deals{gateway,
                               folder.turns,
                               folder.writer,
                               folder.pictures,
                               utils,
                               dealModel,
                               signals_.bonneAffairesErrorSignal};
    CommandMap commands;
    QSignalSpy startUps{&signals_.autoMarqueStartUpSignal, &Signal::dispatched};
    QQmlEngine engine;
    Toaster toaster{engine, utils};

    // Before the panels, which it holds as their parent: it outlives them.
    HomeView home;
    std::unique_ptr<AutoMarque> grid;
    std::unique_ptr<BonneAffaire> panel;
    ScrollingBonneAnnonces *carousel = nullptr;
    std::unique_ptr<Mediator> mediator;
};

} // namespace

Q_DECLARE_METATYPE(Panel)

/// The mediators of the brand grid and the good-deals panel, without a window, over the real
/// caches and the recording gateway, which picks when each answer comes.
class TestMediators : public QObject
{
    Q_OBJECT

    static void panels()
    {
        QTest::addColumn<Panel>("which");
        QTest::addColumn<int>("rows");
        QTest::newRow("brand grid") << Panel::Brands << 30;
        QTest::newRow("good deals") << Panel::GoodDeals << 8;
    }

private Q_SLOTS:
    void loadsOnceThenShowsFromTheModel_data() { panels(); }
    void loadsOnceThenShowsFromTheModel()
    {
        QFETCH(Panel, which);
        QFETCH(int, rows);
        HomeRig rig;
        rig.answerFirstLoad(which, rows);
        rig.attach(which);
        QCOMPARE(rig.view(which).messagesState(), u"loading"_s);
        QTRY_COMPARE(rig.shownRows(which), rows);
        QCOMPARE(rig.view(which).messagesState(), QString());
        QCOMPARE(rig.firstLoads(which).size(), 1);
        // The brand grid asks through its start-up signal; the good-deals panel asks its cache.
        QCOMPARE(rig.startUps.count(), which == Panel::Brands ? 1 : 0);
        if (which == Panel::GoodDeals)
            QVERIFY(rig.carousel->autoScrollTimer().isActive());
        const qsizetype calls = rig.gateway.calls().size();

        // Back on the home screen: new panels, the same lists at once, nothing asked.
        rig.newViews();
        rig.attach(which);
        QCOMPARE(rig.shownRows(which), rows);
        QCOMPARE(rig.view(which).messagesState(), QString());
        QTest::qWait(200);
        QCOMPARE(rig.gateway.calls().size(), calls);
        QCOMPARE(rig.startUps.count(), which == Panel::Brands ? 1 : 0);
        QCOMPARE(rig.gateway.unscripted(), QStringList());
    }

    void failureShowsRetryAndATapAsksAgain_data()
    {
        QTest::addColumn<Panel>("which");
        QTest::addColumn<bool>("byPull");
        QTest::newRow("brand grid, tapped") << Panel::Brands << false;
        QTest::newRow("brand grid, the home pulled") << Panel::Brands << true;
        QTest::newRow("good deals, tapped") << Panel::GoodDeals << false;
        QTest::newRow("good deals, the home pulled") << Panel::GoodDeals << true;
    }
    void failureShowsRetryAndATapAsksAgain()
    {
        QFETCH(Panel, which);
        QFETCH(bool, byPull);
        HomeRig rig;
        for (int i = 0; i < 3; ++i)
            rig.gateway.fault(firstLoad(which));
        rig.attach(which);
        HomePanel &view = rig.view(which);
        QTRY_COMPARE(view.messagesState(), u"noInternet"_s);
        QVERIFY(view.isRetryArmed());
        // A pull of the home retries as a tap on the message does.
        const auto askAgain = [&] { byPull ? rig.pull(rig.refreshDistance()) : view.tapped(); };

        QSignalSpy retries(&view, &HomePanel::annoncesEvent);
        askAgain();
        QCOMPARE(view.messagesState(), u"loading"_s);
        askAgain(); // a second one before the answer does nothing
        QCOMPARE(retries.count(), 1);
        QCOMPARE(retries.first().first().value<AnnoncesEvent>().type, AnnoncesEvent::RETRY);
        QTRY_COMPARE(view.messagesState(), u"noInternet"_s);
        QCOMPARE(rig.firstLoads(which).size(), 2);

        // Still offline: ready for another tap.
        askAgain();
        QTRY_COMPARE(rig.firstLoads(which).size(), 3);
        QTRY_COMPARE(view.messagesState(), u"noInternet"_s);
        QCOMPARE(rig.shownRows(which), 0);
        QCOMPARE(rig.gateway.unscripted(), QStringList());
    }

    void retryShowsAListThatCameMeanwhile()
    {
        HomeRig rig;
        rig.gateway.fault(firstLoad(Panel::Brands));
        rig.attach(Panel::Brands);
        QTRY_COMPARE(rig.grid->messagesState(), u"noInternet"_s);

        // A load of another screen of the grid fills the model while the message shows.
        auto marque = std::make_shared<Marque>();
        marque->name = u"Dacia"_s;
        rig.marqueModel.setEntries(std::make_shared<MarqueList>(MarqueRecords{marque}));
        QCOMPARE(rig.grid->messagesState(), u"noInternet"_s);

        rig.grid->tapped();
        QCOMPARE(rig.shownRows(Panel::Brands), 1);
        QCOMPARE(rig.grid->messagesState(), QString());
        QCOMPARE(rig.startUps.count(), 1);
        QCOMPARE(rig.gateway.calls().size(), 1);
    }

    void ownLoadShowsTheListAfterAnEarlierLoadFailed_data()
    {
        QTest::addColumn<Panel>("which");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("failureFirst");
        QTest::newRow("brand grid, the failure first") << Panel::Brands << 30 << true;
        QTest::newRow("brand grid, the failure last") << Panel::Brands << 30 << false;
        QTest::newRow("good deals, the failure first") << Panel::GoodDeals << 8 << true;
        QTest::newRow("good deals, the failure last") << Panel::GoodDeals << 8 << false;
    }
    void ownLoadShowsTheListAfterAnEarlierLoadFailed()
    {
        QFETCH(Panel, which);
        QFETCH(int, rows);
        QFETCH(bool, failureFirst);
        HomeRig rig;
        // The first load fails, while the second, made meanwhile, is on its way.
        rig.gateway.fault(firstLoad(which));
        rig.answerFirstLoad(which, rows);
        rig.gateway.hold();
        rig.attach(which);
        rig.detach();
        rig.newViews();
        rig.attach(which);
        QStringList states;
        QObject::connect(&rig.view(which), &HomePanel::messagesStateChanged, &rig.view(which),
                         [&] { states.append(rig.view(which).messagesState()); });
        QCOMPARE(rig.gateway.held(), 2);
        rig.gateway.release(failureFirst ? 0 : 1);
        QTest::qWait(50);
        rig.gateway.releaseAll();
        QTRY_COMPARE(rig.shownRows(which), rows);
        QTest::qWait(50);
        // The earlier failure never showed: the panel went from loading to its list.
        QCOMPARE(states, QStringList{QString()});
        QVERIFY(!rig.view(which).isRetryArmed());
        QCOMPARE(rig.gateway.calls().size(), 2);
    }

    void aPanelShownAgainAsksAgainForThePicturesThatFailed()
    {
        HomeRig rig;
        Marque marque;
        marque.id = 3;
        marque.file_logo = rig.pictureServer.base() + u"/marques/dacia.png"_s;
        rig.gateway.answer(firstLoad(Panel::Brands), AmfValue::array({VoMapping::toAmf(marque)}));
        rig.pictureServer.missingPictures.append("/marques/dacia.png");
        rig.attach(Panel::Brands);
        QTRY_COMPARE(rig.shownRows(Panel::Brands), 1);
        QTRY_COMPARE(rig.pictureServer.requests().size(), 1);
        QTRY_COMPARE(rig.folder.pictures.pendingDownloads(), 0);
        const QModelIndex row = rig.grid->marqueList()->index(0, 0);
        QCOMPARE(row.data(MarqueList::PictureRole).toUrl(), QUrl());

        // The home screen comes back on top, the same list shown again: the logo is asked for.
        rig.pictureServer.missingPictures.clear();
        rig.detach();
        rig.attach(Panel::Brands);
        QTRY_COMPARE(row.data(MarqueList::PictureRole).toUrl(),
                     QUrl::fromLocalFile(rig.folder.file(u"auto_marques/dacia.png"_s)));
        QCOMPARE(rig.pictureServer.requests().size(), 2);
    }

    void pullingTheHomeReloadsThePanel_data() { panels(); }
    void pullingTheHomeReloadsThePanel()
    {
        QFETCH(Panel, which);
        QFETCH(int, rows);
        HomeRig rig;
        rig.answerFirstLoad(which, rows);
        rig.attach(which);
        QTRY_COMPARE(rig.shownRows(which), rows);
        const QList<int> before = rig.shownIds(which);
        const qsizetype calls = rig.gateway.calls().size();

        // Short of the distance, a pull does nothing.
        rig.pull(rig.refreshDistance() - 1);
        QCOMPARE(rig.view(which).messagesState(), QString());
        QTest::qWait(50);
        QCOMPARE(rig.gateway.calls().size(), calls);

        // Other brands, other good deals now.
        rig.gateway.answer(reload(which), which == Panel::Brands
                                              ? brandList(rows - 5, rig.pictureServer.base())
                                              : dealList(501, rows - 5, rig.pictureServer.base()));
        rig.gateway.hold();
        rig.pull(rig.refreshDistance());
        QCOMPARE(rig.view(which).messagesState(), u"loading"_s);
        // While the reload is on its way, another pull sends nothing.
        rig.pull(rig.refreshDistance() * 2);
        QTRY_COMPARE(rig.gateway.held(), 1);
        QTest::qWait(50);
        QCOMPARE(rig.gateway.held(), 1);
        QCOMPARE(rig.gateway.calls().size(), calls + 1);
        QCOMPARE(rig.shownIds(which), before);

        rig.gateway.releaseAll();
        QTRY_COMPARE(rig.shownRows(which), rows - 5);
        QCOMPARE(rig.view(which).messagesState(), QString());
        if (which == Panel::GoodDeals) {
            QCOMPARE(rig.shownIds(which).first(), 501);
            QVERIFY(rig.carousel->autoScrollTimer().isActive());
        }
        const QString category =
            which == Panel::Brands ? AutoMarqueMediator::CATEGORY : BonneAffaireMediator::CATEGORY;
        QTRY_COMPARE(rig.analytics.texts().filter(u" actualiser"_s),
                     QStringList{category + u" actualiser  0"_s});
        QCOMPARE(rig.toasts(), QStringList());

        // What the reload brought is what the device keeps.
        const QString table = which == Panel::Brands ? u"auto_marques"_s : u"bonnes_affaires"_s;
        QCOMPARE(DatabaseReader(rig.folder.writer).count(table), rows - 5);
        QCOMPARE(rig.gateway.unscripted(), QStringList());
    }

    void aFailedReloadKeepsWhatThePanelShows_data()
    {
        QTest::addColumn<Panel>("which");
        QTest::addColumn<bool>("fault");
        QTest::newRow("brand grid, offline") << Panel::Brands << true;
        QTest::newRow("brand grid, not a list") << Panel::Brands << false;
        QTest::newRow("good deals, offline") << Panel::GoodDeals << true;
        QTest::newRow("good deals, not a list") << Panel::GoodDeals << false;
    }
    void aFailedReloadKeepsWhatThePanelShows()
    {
        QFETCH(Panel, which);
        QFETCH(bool, fault);
        HomeRig rig;
        rig.answerFirstLoad(which, 8);
        rig.attach(which);
        QTRY_COMPARE(rig.shownRows(which), 8);
        const QList<int> before = rig.shownIds(which);
        if (fault)
            rig.gateway.fault(reload(which));
        else
            rig.gateway.answer(reload(which), AmfValue::string(u"maintenance"_s));

        const LogCapture log;
        rig.pull(rig.refreshDistance());
        QCOMPARE(rig.view(which).messagesState(), u"loading"_s);
        QTRY_COMPARE(rig.toasts(), QStringList{AnnoncesContentsMessages::noInternetLabel()});
        // Never shown as a success: the list as it was, no retry over it, a warning.
        QCOMPARE(rig.view(which).messagesState(), QString());
        QVERIFY(!rig.view(which).isRetryArmed());
        QCOMPARE(rig.shownIds(which), before);
        QCOMPARE(log.of(u"velora.home"_s).size(), 1);
        QCOMPARE(log.of(u"velora.home"_s).first().type, QtWarningMsg);
        const QString table = which == Panel::Brands ? u"auto_marques"_s : u"bonnes_affaires"_s;
        QCOMPARE(DatabaseReader(rig.folder.writer).count(table), 8);

        // The next pull asks again.
        rig.gateway.answer(reload(which), which == Panel::Brands
                                              ? brandList(8, rig.pictureServer.base())
                                              : dealList(1, 8, rig.pictureServer.base()));
        rig.pull(rig.refreshDistance());
        QTRY_COMPARE(rig.view(which).messagesState(), QString());
        QCOMPARE(rig.toasts().size(), 1);
    }

    void choosingABrandOpensItsAds()
    {
        HomeRig rig;
        rig.answerFirstLoad(Panel::Brands, 30);
        rig.attach(Panel::Brands);
        QTRY_COMPARE(rig.shownRows(Panel::Brands), 30);

        rig.grid->selectMarque(2);
        QCOMPARE(rig.stack.names().last(), ViewNames::AnnoncesView);
        QCOMPARE(rig.stack.lastData.title, u"Les annonces de la marque Dacia"_s);
        QCOMPARE(rig.stack.lastData.itemTitle, MainMenuItems::ANNONCES_PAR_MARQUE);
        QCOMPARE(rig.stack.lastData.selectedMarque, rig.marqueModel.entries()->at(2));
        QTRY_COMPARE(rig.analytics.texts().filter(u"auto-marques "_s),
                     QStringList{u"auto-marques selection-marque marque_id 3"_s});
    }

    void choosingAGoodDealOpensItsDetails()
    {
        HomeRig rig;
        rig.answerFirstLoad(Panel::GoodDeals, 8);
        rig.attach(Panel::GoodDeals);
        QTRY_COMPARE(rig.shownRows(Panel::GoodDeals), 8);

        rig.carousel->selectCard(1);
        const AnnoncePtr chosen = rig.dealModel.entries()->at(1);
        QCOMPARE(rig.stack.names().last(), ViewNames::AnnonceDetailsView);
        QCOMPARE(rig.stack.lastData.annonce, chosen);
        QTRY_COMPARE(rig.analytics.texts().filter(u"bonnes-affaires "_s),
                     QStringList{u"bonnes-affaires selection-annonce "_s + HomeRig::GoodDealLabel +
                                 u' ' + QString::number(chosen->id)});
    }

    void removedMediatorLeavesTheViewAlone_data()
    {
        QTest::addColumn<Panel>("which");
        QTest::addColumn<bool>("fails");
        QTest::newRow("brand grid, answered") << Panel::Brands << false;
        QTest::newRow("brand grid, failed") << Panel::Brands << true;
        QTest::newRow("good deals, answered") << Panel::GoodDeals << false;
        QTest::newRow("good deals, failed") << Panel::GoodDeals << true;
    }
    void removedMediatorLeavesTheViewAlone()
    {
        QFETCH(Panel, which);
        QFETCH(bool, fails);
        HomeRig rig;
        if (fails)
            rig.gateway.fault(firstLoad(which));
        else
            rig.answerFirstLoad(which, 8);
        Signal &failed = which == Panel::Brands
                             ? static_cast<Signal &>(rig.signals_.autoMarqueErrorSignal)
                             : rig.signals_.bonneAffairesErrorSignal;
        QSignalSpy failures(&failed, &Signal::dispatched);
        rig.gateway.hold();
        rig.attach(which);
        rig.detach();
        // The answer comes after the panel was left: it still fills the model (or reports
        // the failure), but the panel hears nothing.
        rig.gateway.releaseAll();
        if (fails)
            QTRY_COMPARE(failures.count(), 1);
        else
            QTRY_VERIFY(rig.isFilled(which));
        QCOMPARE(rig.shownRows(which), 0);
        QCOMPARE(rig.view(which).messagesState(), u"loading"_s);
        QVERIFY(!rig.view(which).isRetryArmed());
    }
};

QTEST_MAIN(TestMediators)
#include "tst_mediators.moc"
