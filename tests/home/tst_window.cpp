#include "stores/StoreFixture.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "support/LogCapture.h"
#include "support/LoopbackPort.h"
#include "support/TwoStarts.h"
#include "ui/MainContext.h"
#include "ui/views/components/AnnoncesContentsMessages.h"
#include "ui/views/components/AutoMarque.h"
#include "ui/views/components/BonneAffaire.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// The tile ("marqueCell") or card ("bonneAffaireCard") at `index` on the display of
/// `window`; delegates are found by the item tree, as their views do not own them as children.
QQuickItem *shownItem(const QQuickWindow *window, const QString &kind, int index)
{
    QList<QQuickItem *> items{window->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (item->objectName() == kind && item->property("index").toInt() == index &&
            item->isVisible())
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

/// The status of the picture that `item` holds (QQuickImageBase's: 0 while it has none to
/// read), -1 when it holds none.
int pictureStatus(const QQuickItem *item)
{
    for (const QQuickItem *child : item ? item->childItems() : QList<QQuickItem *>()) {
        if (child->inherits("QQuickImageBase"))
            return child->property("status").toInt();
    }
    return -1;
}

/// The messages panels on the display of `window`.
QList<AnnoncesContentsMessages *> messagesPanels(const QQuickWindow *window)
{
    return window->contentItem()->findChildren<AnnoncesContentsMessages *>();
}

/// The spinners and labels that `panel` has made: none while its load has not lasted long
/// enough to say so.
int madeMessageItems(const AnnoncesContentsMessages *panel)
{
    int made = 0;
    for (const QObject *child : panel->findChildren<QObject *>())
        made += child->inherits("QQuickBusyIndicator") || child->inherits("QQuickLabel");
    return made;
}

/// How many panels of `window` show the loading message.
int shownLoadingMessages(const QQuickWindow *window)
{
    int shown = 0;
    for (const auto *messages : messagesPanels(window))
        for (const QQuickItem *child : messages->findChildren<QQuickItem *>())
            shown += child->inherits("QQuickLabel") && child->isVisible() &&
                     child->property("text") == AnnoncesContentsMessages::loadingLabel();
    return shown;
}

/// What the home screen of one start shows, read from its two panels.
struct Home
{
    explicit Home(const AppFixture &f)
        : grid(qobject_cast<AutoMarque *>(f.item(u"carousel"_s))),
          deals(qobject_cast<BonneAffaire *>(f.item(u"headList"_s))->scrollingAnnonces()),
          window(f.window()), dataDir(f.dataDir())
    {
    }

    int brandCount() const { return grid->marqueList() ? grid->marqueList()->rowCount() : 0; }
    int dealCount() const { return deals->annoncesList() ? deals->annoncesList()->rowCount() : 0; }
    QStringList brandNames() const
    {
        QStringList names;
        for (int i = 0; i < brandCount(); ++i)
            names.append(grid->marqueAt(i)->name);
        return names;
    }
    QList<int> dealIds() const
    {
        QList<int> ids;
        for (int i = 0; i < dealCount(); ++i)
            ids.append(deals->annonceAt(i)->id);
        return ids;
    }
    QQuickItem *cell(int index) const { return shownItem(window, u"marqueCell"_s, index); }
    QQuickItem *card(int index) const { return shownItem(window, u"bonneAffaireCard"_s, index); }
    /// The tile or card shows the picture of its role `role` from the private folder's `folder`.
    bool showsStoredPicture(const QQuickItem *item, const char *role, const QString &folder) const
    {
        const QUrl picture = item ? item->property(role).toUrl() : QUrl();
        return picture.isLocalFile() &&
               picture.toLocalFile().startsWith(QDir(dataDir).filePath(folder));
    }

    AutoMarque *grid;
    ScrollingBonneAnnonces *deals;
    QQuickWindow *window;
    QString dataDir;
};

} // namespace

/// The home screen of the real app against the demo gateway: filled on the first start,
/// filled from the local copies on a start without the gateway, moving by itself, opening a
/// brand's ads, asking nothing when it is shown again, and reloading both panels when it is
/// pulled down.
class TestHome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { AppFixture::failOnQmlWarnings(); }

    void firstStartFillsTheCachesAndASecondStartWorksOffline()
    {
        TwoStarts starts;
        GatewayProcess &gateway = starts.gateway();
        QVERIFY2(starts.startGateway(), qPrintable(gateway.errorString()));
        QStringList brands;
        QList<int> deals;
        {
            const std::unique_ptr<AppFixture> first = starts.start();
            AppFixture &f = *first;
            Home home(f);
            QTRY_COMPARE_WITH_TIMEOUT(home.brandCount(), 30, AppFixture::Timeout);
            QTRY_COMPARE_WITH_TIMEOUT(home.dealCount(), 8, AppFixture::Timeout);
            QCOMPARE(home.grid->messagesState(), QString());
            brands = home.brandNames();
            deals = home.dealIds();
            QCOMPARE(brands.mid(0, 3), (QStringList{u"Renault"_s, u"Peugeot"_s, u"Dacia"_s}));
            QCOMPARE(deals.first(), 1434);

            StoreWriter &writer = f.app().context().storeWriter();
            QCOMPARE(writer.databaseFile(), f.dataDir() + u"/velora.db"_s);
            const DatabaseReader database(writer);
            QCOMPARE(database.count(u"auto_marques"_s), 30);
            QCOMPARE(database.count(u"bonnes_affaires"_s), 8);
            QTRY_COMPARE_WITH_TIMEOUT(filesUnder(writer, f.dataDir() + u"/auto_marques"_s).size(),
                                      30, AppFixture::Timeout);
            QTRY_VERIFY_WITH_TIMEOUT(
                home.showsStoredPicture(home.cell(0), "logo", u"auto_marques"_s),
                AppFixture::Timeout);
            QTRY_VERIFY_WITH_TIMEOUT(
                home.showsStoredPicture(home.card(0), "picture", u"bonnes_affaires"_s),
                AppFixture::Timeout);

            // Every logo, and every good deal's thumbnail and pictures, fetched and written
            // once, though the stores and the grid and carousel all want them.
            QTRY_COMPARE_WITH_TIMEOUT(f.app().context().localPictures().pendingDownloads(), 0,
                                      AppFixture::Timeout);
            QStringList fetched = gateway.pictureRequests();
            QCOMPARE(fetched.size(), 68);
            QCOMPARE(fetched.removeDuplicates(), 0);
            QCOMPARE(fetched.filter(u"GET /marques/"_s).size(), 30);

            // Once its picture is displayed, the first card gives way to the second.
            QTRY_VERIFY_WITH_TIMEOUT(home.card(0)->property("isImgLoaded").toBool(),
                                     AppFixture::Timeout);
            QTRY_COMPARE_WITH_TIMEOUT(home.deals->currentIndex(), 1, AppFixture::Timeout);

            // A finger on it stops it; lifted, the resume timer runs.
            const QPoint centre =
                home.deals->mapToScene(QPointF(home.deals->width() / 2, home.deals->height() / 2))
                    .toPoint();
            QTest::mousePress(f.window(), Qt::LeftButton, {}, centre);
            QTRY_VERIFY(!home.deals->canAutoScroll());
            QVERIFY(!home.deals->autoScrollTimer().isActive());
            QTest::mouseRelease(f.window(), Qt::LeftButton, {}, centre, 50);
            QTRY_VERIFY(home.deals->canAutoScroll());
            QVERIFY(home.deals->resumeTimer().isActive());
        }

        gateway.stop();
        const std::unique_ptr<AppFixture> next = starts.start();
        Home home(*next);
        QTRY_COMPARE_WITH_TIMEOUT(home.brandNames(), brands, AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(home.dealIds(), deals, AppFixture::Timeout);
        QCOMPARE(home.grid->messagesState(), QString());
        QCOMPARE(home.deals->annonceAt(0)->isBonneAffaire, true); // read back from the store
        QTRY_VERIFY(home.showsStoredPicture(home.cell(0), "logo", u"auto_marques"_s));
        QTRY_VERIFY(home.showsStoredPicture(home.card(0), "picture", u"bonnes_affaires"_s));
        QTRY_VERIFY(home.card(0)->property("isImgLoaded").toBool());
    }

    void aSecondStartReadsTheCardInViewOnceBeforeItsNeighbours()
    {
        TwoStarts starts;
        QVERIFY2(starts.startGateway(), qPrintable(starts.gateway().errorString()));
        {
            const std::unique_ptr<AppFixture> first = starts.start();
            Home home(*first);
            QTRY_VERIFY_WITH_TIMEOUT(
                home.showsStoredPicture(home.card(1), "picture", u"bonnes_affaires"_s),
                AppFixture::Timeout);
            QTRY_COMPARE_WITH_TIMEOUT(first->app().context().localPictures().pendingDownloads(), 0,
                                      AppFixture::Timeout);
        }

        // Frame by frame, from the first: whether a frame has shown the first card's picture,
        // and whether the second card read its own before.
        const LogCapture decodes(u"qt.quick.image.debug=true"_s);
        bool firstShowing = false;
        bool firstShown = false;
        bool secondTooSoon = false;
        const std::unique_ptr<AppFixture> next = starts.start([&](QQuickWindow *window) {
            QObject::connect(window, &QQuickWindow::afterAnimating, window, [&, window] {
                if (pictureStatus(shownItem(window, u"bonneAffaireCard"_s, 1)) > 0 && !firstShown)
                    secondTooSoon = true;
                firstShowing = pictureStatus(shownItem(window, u"bonneAffaireCard"_s, 0)) == 1;
            });
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [&] { firstShown = firstShown || firstShowing; }, Qt::QueuedConnection);
        });
        Home home(*next);
        QTRY_VERIFY(home.card(0) && home.card(0)->property("isImgLoaded").toBool());
        // The neighbour's picture comes once the first is on the screen, for the carousel's
        // move.
        QTRY_COMPARE_WITH_TIMEOUT(pictureStatus(home.card(1)), 1, AppFixture::Timeout);
        QVERIFY(firstShown);
        QVERIFY(!secondTooSoon);
        // Both panels filled before their loading message was due: neither made one.
        for (const AnnoncesContentsMessages *panel : messagesPanels(next->window()))
            QCOMPARE(madeMessageItems(panel), 0);
        // Read once, at the size it is shown at, not again once the card is laid out.
        const QString first = home.card(0)->property("picture").toUrl().toLocalFile();
        qsizetype reads = 0;
        for (const LogCapture::Line &line : decodes.of(u"qt.quick.image"_s))
            reads += line.text.contains(first);
        QCOMPARE(reads, 1);
    }

    void onlyALoadThatLastsShowsItsLoadingMessage()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--latency"_s, u"1500"_s}), qPrintable(gateway.errorString()));
        const QTemporaryDir device;
        AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
        Home home(f);
        QCOMPARE(home.grid->messagesState(), AnnoncesContentsMessages::LOADING);
        const QList<AnnoncesContentsMessages *> panels = messagesPanels(f.window());
        QCOMPARE(panels.size(), 2);
        for (const AnnoncesContentsMessages *panel : panels) {
            if (panel->loadingWait().isActive())
                QCOMPARE(madeMessageItems(panel), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(shownLoadingMessages(f.window()), 2, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(home.brandCount(), 30, AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(home.dealCount(), 8, AppFixture::Timeout);
        QCOMPARE(shownLoadingMessages(f.window()), 0);
    }

    void aFullDiskLeavesEveryStoredPictureAsItWas()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--log-pictures"_s}), qPrintable(gateway.errorString()));
        const QStringList arguments{u"--gateway"_s, gateway.url().toString()};
        const QTemporaryDir device;
        QHash<QString, QByteArray> stored;
        {
            AppFixture f(arguments, device.path());
            Home home(f);
            QTRY_COMPARE_WITH_TIMEOUT(home.dealCount(), 8, AppFixture::Timeout);
            QTRY_COMPARE_WITH_TIMEOUT(f.app().context().localPictures().pendingDownloads(), 0,
                                      AppFixture::Timeout);
            for (const QString &file : filesUnder(f.app().context().storeWriter(), device.path()))
                stored.insert(file, fileBytes(device.filePath(file)));
        }
        const qsizetype fetchedBefore = gateway.pictureRequests().size();

        // The next start synchronises the good deals, whose pictures come again, on a disk
        // where nothing more fits.
        const FileSizeLimit fullDisk(0);
        AppFixture f(arguments, device.path());
        Home home(f);
        QTRY_COMPARE_WITH_TIMEOUT(home.dealCount(), 8, AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(gateway.pictureRequests().size() > fetchedBefore,
                                 AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(f.app().context().localPictures().pendingDownloads(), 0,
                                  AppFixture::Timeout);
        for (const QString &file : filesUnder(f.app().context().storeWriter(), device.path())) {
            if (file.endsWith(u".png"_s) || file.endsWith(u".jpg"_s))
                QVERIFY2(fileBytes(device.filePath(file)) == stored.value(file), qPrintable(file));
        }
    }

    void aBrandOpensItsAdsAndHomeAgainAsksNothing()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        Home home(f);
        QTRY_COMPARE_WITH_TIMEOUT(home.brandCount(), 30, AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(home.dealCount(), 8, AppFixture::Timeout);
        const QAbstractItemModel *brands = home.grid->marqueList();
        const QAbstractItemModel *deals = home.deals->annoncesList();

        QTRY_VERIFY(home.cell(2));
        f.click(home.cell(2));
        QTRY_VERIFY(f.screenName().startsWith(u"AnnoncesView"_s));
        QCOMPARE(f.currentScreen()->property("title").toString(),
                 u"Les annonces de la marque Dacia"_s);
        QTRY_COMPARE(gateway.calls().filter(u"Marques.getAnnoncesByMarqueId [3,"_s).size(), 1);
        QTRY_VERIFY(!f.item(u"navigator"_s)->property("busy").toBool());

        const qsizetype calls = gateway.calls().size();
        f.click(f.item(u"homeBtn"_s));
        QTRY_VERIFY(f.screenName().startsWith(u"HomeView"_s));
        QTRY_VERIFY(!f.item(u"navigator"_s)->property("busy").toBool());
        QTest::qWait(500);
        QCOMPARE(gateway.calls().size(), calls);
        QCOMPARE(home.grid->marqueList(), brands);
        QCOMPARE(home.deals->annoncesList(), deals);
        QCOMPARE(home.brandCount(), 30);
    }

    void pullingTheHomeDownReloadsBothPanels_data()
    {
        QTest::addColumn<bool>("landscape");
        // The panel the finger drags: the good deals, or the brand line.
        QTest::addColumn<QString>("panel");
        QTest::newRow("the good deals, portrait") << false << u"headList"_s;
        QTest::newRow("the brand column, landscape") << true << u"carousel"_s;
    }
    void pullingTheHomeDownReloadsBothPanels()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, panel);
        // One address for both starts: the stores keep the pictures' addresses.
        const QString port = QString::number(unusedLoopbackPort());
        QStringList arguments{u"--gateway"_s, u"http://127.0.0.1:"_s + port};
        if (landscape)
            arguments.append(u"--landscape"_s);
        const QTemporaryDir device;
        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--port"_s, port}), qPrintable(gateway.errorString()));
        {
            AppFixture f(arguments, device.path());
            Home home(f);
            QTRY_COMPARE_WITH_TIMEOUT(home.brandCount(), 30, AppFixture::Timeout);
            QTRY_COMPARE_WITH_TIMEOUT(home.dealCount(), 8, AppFixture::Timeout);
            QTRY_COMPARE_WITH_TIMEOUT(f.app().context().localPictures().pendingDownloads(), 0,
                                      AppFixture::Timeout);
        }
        {
            // The device holds fewer brands and good deals than the gateway has now.
            const LocalDatabase database(device.filePath(u"velora.db"_s), u"fixture"_s);
            database.run(u"DELETE FROM auto_marques WHERE rowid <= 5"_s);
            database.run(u"DELETE FROM bonnes_affaires WHERE rowid > 3"_s);
        }
        // Started offline, the home shows what the device holds.
        gateway.stop();
        AppFixture f(arguments, device.path());
        Home home(f);
        QTRY_COMPARE_WITH_TIMEOUT(home.brandCount(), 25, AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(home.dealCount(), 3, AppFixture::Timeout);
        QVERIFY2(gateway.start({u"--port"_s, port}), qPrintable(gateway.errorString()));
        QTRY_VERIFY(f.isSettled());
        // What the messages of each panel say from now on.
        QHash<const HomePanel *, QStringList> said;
        for (const HomePanel *shown : f.window()->findChildren<HomePanel *>()) {
            QObject::connect(shown, &HomePanel::messagesStateChanged, shown,
                             [&said, shown] { said[shown].append(shown->messagesState()); });
        }

        // A finger takes the panel near its top, drags the home well down, and lets go.
        QQuickItem *dragged = f.item(panel);
        const QPoint start = dragged->mapToScene({dragged->width() / 2, 10}).toPoint();
        QTest::mousePress(f.window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 15; ++step)
            QTest::mouseMove(f.window(), start + QPoint(0, step * 20), 16);
        QQuickItem *hint = f.item(u"pullHint"_s);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->property("text").toString(), u"Relâchez pour actualiser"_s);
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, start + QPoint(0, 300));

        QTRY_COMPARE_WITH_TIMEOUT(gateway.calls().filter(u"Marques.getAllMarques"_s).size(), 1,
                                  AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(
            gateway.calls().filter(u"BonnesAffaires.synchBonnesAffaires"_s).size(), 1,
            AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(home.brandCount(), 30, AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(home.dealCount(), 8, AppFixture::Timeout);
        // Each panel said it was loading until its new list came.
        QCOMPARE(said.size(), 2);
        for (const QStringList &messages : std::as_const(said))
            QCOMPARE(messages, (QStringList{u"loading"_s, QString()}));
        QTRY_VERIFY(!hint->isVisible());
        QCOMPARE(gateway.calls().size(), 2);

        // The brand line still scrolls along itself: a drag up the column moves it, and asks
        // for nothing.
        if (landscape) {
            QQuickItem *column = f.item(u"marqueList"_s);
            const QPoint bottom =
                column->mapToScene({column->width() / 2, column->height() - 10}).toPoint();
            QTest::mousePress(f.window(), Qt::LeftButton, {}, bottom);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(f.window(), bottom - QPoint(0, step * 20), 16);
            QTest::mouseRelease(f.window(), Qt::LeftButton, {}, bottom - QPoint(0, 200));
            QTRY_VERIFY(column->property("contentY").toReal() > 0);
            QTest::qWait(100);
            QCOMPARE(gateway.calls().size(), 2);
        }
    }

    void newAdsOfTheSavedSearchOpenTheirResults()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        const QTemporaryDir device;
        const QString ini = device.path() + u"/velora.ini"_s;
        QSettings(ini, QSettings::IniFormat).setValue(u"searchQuery"_s, u"{}"_s);
        int newest = 0;
        {
            // The first count finds no mark: it starts from what there is, and shows nothing.
            AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
            QTRY_COMPARE_WITH_TIMEOUT(gateway.calls().filter(u"Search.submitSearch"_s).size(), 1,
                                      AppFixture::Timeout);
            QTRY_VERIFY(QSettings(ini, QSettings::IniFormat).contains(u"searchSeenNewestId"_s));
            QCOMPARE(f.item(u"newAdsBanner"_s)->property("shown").toBool(), false);
            QCOMPARE(f.item(u"newAdsBanner"_s)->height(), 0);
            newest = QSettings(ini, QSettings::IniFormat).value(u"searchSeenNewestId"_s).toInt();
        }
        // Three ads were published since.
        QSettings(ini, QSettings::IniFormat).setValue(u"searchSeenNewestId"_s, newest - 3);

        AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
        QQuickItem *banner = f.item(u"newAdsBanner"_s);
        QTRY_VERIFY_WITH_TIMEOUT(banner->property("shown").toBool(), AppFixture::Timeout);
        QCOMPARE(banner->property("text").toString(),
                 u"3 nouvelles annonces pour votre recherche"_s);
        QVERIFY(banner->height() > 0);
        QTRY_VERIFY(f.isSettled());
        f.click(banner);
        QTRY_VERIFY(f.screenName().startsWith(u"AnnoncesView"_s));
        QTRY_COMPARE_WITH_TIMEOUT(gateway.calls().filter(u"Search.submitSearch"_s).size(), 3,
                                  AppFixture::Timeout);
        // Seen: back home, nothing is new, and no count is run again in this start.
        QTRY_COMPARE(QSettings(ini, QSettings::IniFormat).value(u"searchSeenNewestId"_s).toInt(),
                     newest);
        QTRY_VERIFY(f.isSettled());
        f.click(f.item(u"homeBtn"_s));
        QTRY_VERIFY(f.screenName().startsWith(u"HomeView"_s));
        QTest::qWait(300);
        QVERIFY(!banner->property("shown").toBool());
        QCOMPARE(banner->height(), 0);
        QCOMPARE(gateway.calls().filter(u"Search.submitSearch"_s).size(), 3);
    }
};

QTEST_MAIN(TestHome)
#include "tst_window.moc"
