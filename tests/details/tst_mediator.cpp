/*
 * Checks what the ad details screen's mediator does when the view's signals are emitted:
 * favourites, sharing, previews, calling, mailing, copying the link and filling the screen. A test
 * builds a rig, prepares a record, calls `open()`, emits view signals directly in place of taps,
 * then reads the effects from the stores, the view stack in memory, the caught addresses and the
 * tracker's reports. `open()` hands the record to the view before the mediator registers, so
 * changes to the record come before it. Reports arrive through the event loop, so tests wait for
 * them with the QTRY macros, while most other effects are checked at once.
 */
#include "analytics/AnalyticsFixture.h"
#include "core/controllers/signals/Signals.h"
#include "core/navigation/NavigatorManager.h"
#include "core/platform/AddressOpener.h"
#include "core/platform/BackKey.h"
#include "core/platform/Clipboard.h"
#include "core/platform/ScreenMetrics.h"
#include "core/platform/SettingsStore.h"
#include "core/services/AppSettings.h"
#include "core/services/MaSelectionService.h"
#include "core/services/RecentlyViewedService.h"
#include "core/services/VeloraTracker.h"
#include "core/utils/AnnonceUtils.h"
#include "core/utils/TextScale.h"
#include "stores/StoreFixture.h"
#include "support/MemoryViewStack.h"
#include "ui/quick/EmbeddedWebView.h"
#include "ui/views/AnnonceDetailsView.h"
#include "ui/views/components/Alerts.h"
#include "ui/views/components/MainHeader.h"
#include "ui/views/components/Toaster.h"
#include "ui/views/mediators/AnnonceDetailsMediator.h"
#include "ui/views/mediators/MainHeaderMediator.h"
#include "ui/views/skins/AppTheme.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

/// Keeps the web views the screen asks for: a plain item over the rectangle asked for, or
/// none, as on a platform whose web view cannot start.
class RecordingWebView final : public EmbeddedWebView
{
public:
    // The returned item has `container` as its parent, so it goes away with the container and the
    // caller need not delete it.
    QQuickItem *create(QQuickItem *container, const QRectF &rect, const QUrl &url) override
    {
        // Recorded before the availability check, so a refused request is listed too;
        // `withoutAWebViewThePageOpensInTheBrowser` compares that entry with the address the
        // browser got.
        loaded.append(url);
        if (!available)
            return nullptr;
        auto *view = new QQuickItem(container);
        view->setPosition(rect.topLeft());
        view->setSize(rect.size());
        return view;
    }

    // Read on each `create()`, so a test must clear it before it emits the share signal.
    bool available = true;
    QList<QUrl> loaded;
};

/// Takes the addresses that the platform would open (dialler, browser).
class AddressCatcher : public QObject
{
    Q_OBJECT

public:
    AddressCatcher()
    {
        // A scheme has one handler for the whole process. With two rigs alive at once, the later
        // one receives the addresses.
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~AddressCatcher() override
    {
        // The handlers would otherwise still name this object after its destruction, and the next
        // rig in the same process sets its own.
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public Q_SLOTS:
    // Called by name through the meta-object, from the "open" given to `setUrlHandler`, so it has
    // to stay a slot and keep this name.
    void open(const QUrl &address) { opened.append(address); }

private:
    // Used by both constructor and destructor, so that exactly the schemes taken are given back.
    const QStringList schemes{QStringLiteral("tel"), QStringLiteral("http"),
                              QStringLiteral("https")};
};

/// The details screen and its mediator outside any window, with the real favourites store
/// over a fresh storage folder, navigation over a view stack in memory, the real dialog,
/// toasts and back key, a tracker that reports to a collect endpoint on loopback, and the
/// platform's open-address operation with its handlers caught.
struct DetailsRig
{
    DetailsRig()
    {
        // The constructor body runs once all the members below exist; the endpoint is started
        // before any screen can report to it.
        analytics.start();
        // Lets the engine find QML modules compiled into the resources. It has to come before
        // `preview.loadUrl()`, which resolves the imports of the preview's file.
        engine.addImportPath(QStringLiteral("qrc:/"));
        theme.provideTo(engine);
        // Comes back percent-encoded in the expected Twitter address, as `original_referer`,
        // followed by `?mobileapp`.
        settings.webHost = QUrl(QStringLiteral("http://127.0.0.1:8765"));
        // Differs from the number `annonceWith()` puts in the record, so a test can tell which of
        // the two is dialled.
        settings.callNumber = QStringLiteral("+212522000000");
        // The three share pages are never fetched: `RecordingWebView` only notes the address, and
        // without a web view `AddressCatcher` keeps it.
        settings.facebookShare = QUrl(QStringLiteral("https://127.0.0.1:9/sharer.php"));
        settings.twitterShare = QUrl(QStringLiteral("https://127.0.0.1:9/intent/tweet"));
        settings.googlePlusShare = QUrl(QStringLiteral("https://127.0.0.1:9/share"));
        // The view is 126 shorter than the stage (800 - 674). Previews get the stage as their
        // layer, not the view.
        stage.setSize({480, 800});
        view.setSize({480, 674});
        // Both picture items are created with the view as parent; the rig holds plain pointers to
        // them and deletes neither.
        gallery = new ScrollingAnnonceImages(&view);
        gallery->setSize({480, 240});
        single = new AnnoncePictureRenderer(&view);
        view.setScrollingImages(gallery);
        view.setAnnonceImg(single);
        // As the screen's QML file gives them.
        preview.loadUrl(
            QUrl(QStringLiteral("qrc:/Velora/views/components/ImageFullInteractivePreview.qml")));
        view.setPreviewComponent(&preview);
        view.setPreviewLayer(&stage);
        // Registered once for the rig's whole life, unlike the details mediator, which is made and
        // registered by `open()`.
        headerMediator.onRegister();
    }
    // The body runs before any member is destroyed, so `onRemove()` still finds the navigator,
    // stores and view in place. `mediator` is null if the test never called `open()`.
    ~DetailsRig()
    {
        if (mediator)
            mediator->onRemove();
    }

    /// The screen is shown with `annonce`: its mediator registers, and the stack settles
    /// before the user touches anything.
    void open(const AnnoncePtr &annonce)
    {
        // Runs the event loop until the navigator is idle, so a push made by the test before
        // `open()` is over before the mediator registers.
        QTRY_VERIFY(!navigator.isChanging());
        ScreenData data;
        data.annonce = annonce;
        // Has to precede `onRegister()`: the tests read the filled view as soon as `open()`
        // returns.
        view.setScreenData(data);
        // On a second `open()` the new mediator is built before the assignment destroys the old
        // one. The caller therefore calls `onRemove()` on the old one first, as `fillingTheScreen`
        // does.
        mediator = std::make_unique<AnnonceDetailsMediator>(
            &view, AnnonceDetailsMediator::Dependencies{signals_, navigator, tracker, favourites,
                                                        recents, folder.pictures, alerts, toaster,
                                                        opener, clipboard, webViews, settings});
        mediator->onRegister();
    }

    /// The dialog shown over the screen, if any.
    SkinnableAlert *question() const { return view.findChild<SkinnableAlert *>(); }
    /// Every toast asked for, in order.
    QStringList toasts() const
    {
        // The toast on screen comes first, then those still waiting, so two toasts asked for in a
        // row are both seen without waiting for the first to end.
        QStringList all = toaster.isShowing() ? QStringList{toaster.text()} : QStringList{};
        return all + toaster.pending();
    }
    /// The tracker's events of the screen, as their actions.
    QStringList actions() const
    {
        QStringList found;
        for (const QString &report : analytics.receiver.reports()) {
            // An event reads as category, action, then the rest: "annonceDetails ajouter-favoris
            // annonce_id 1042" gives "ajouter-favoris". The page report "/AND240::annonceDetails"
            // does not start with the category and is skipped.
            if (report.startsWith(QStringLiteral("annonceDetails ")))
                found.append(report.section(u' ', 1, 1));
        }
        return found;
    }

    // Declaration order matters from here down: members are built in this order and destroyed in
    // reverse, so each one has to follow those passed to its constructor.
    StoreFolder folder;
    ScreenMetrics metrics{480, 240, QSizeF(480, 800), QStringLiteral("AND 6.4.2")};
    AnnonceUtils utils{metrics};
    MemorySettingsStore settingsStore;
    TextScale textScale{settingsStore, 1.0};
    AppTheme theme{utils, textScale};
    AppSignals signals_;
    MemoryViewStack stack;
    // Counts the calls of the back key's callback. It stays 0 while an overlay takes the key
    // press.
    int appLeft = 0;
    BackKey backKey{[this] { ++appLeft; }};
    NavigatorManager navigator{stack, signals_, &backKey};
    AnalyticsRig analytics;
    // Takes the same platform text and 240 as `metrics`; `favouriteStateComesFromTheStore` expects
    // the page report "/AND240::annonceDetails".
    VeloraTracker tracker{analytics.client, QStringLiteral("AND 6.4.2"), 240};
    // Favourites and recent visits share one folder's writer and pictures, and the mediator is
    // given the same pictures. A second rig has a folder of its own, so nothing carries over.
    MaSelectionService favourites{folder.writer, folder.pictures};
    RecentlyViewedService recents{folder.writer, folder.pictures};
    QQmlEngine engine;
    Alerts alerts{engine, utils, QStringLiteral("AND 6.4.2")};
    Toaster toaster{engine, utils};
    AddressCatcher platform;
    QtAddressOpener opener;
    QtClipboard clipboard;
    RecordingWebView webViews;
    // Filled in the constructor body, before `open()` passes it to the mediator.
    AppSettings settings;
    MainHeader header;
    MainHeaderMediator headerMediator{&header, navigator, signals_.viewChangingSignal};
    QQuickItem stage;
    QQmlComponent preview{&engine};
    AnnonceDetailsView view;
    ScrollingAnnonceImages *gallery = nullptr;
    AnnoncePictureRenderer *single = nullptr;
    // Declared last so that it is destroyed first, while everything it was given still exists.
    std::unique_ptr<AnnonceDetailsMediator> mediator;
};

/// An ad as the gateway sends it, with `pictures` pictures under `base`.
inline AnnoncePtr annonceWith(int pictures,
                              const QString &base = QStringLiteral("http://127.0.0.1:9"))
{
    // Each call makes a new record, so a test may change its fields without touching another
    // test's ad.
    auto annonce = std::make_shared<Annonce>();
    annonce->id = 1042;
    annonce->title = QStringLiteral("Renault Clio");
    annonce->prix = QStringLiteral("95 000 DH");
    annonce->pubDate = QStringLiteral("2024-05-02 10:00:00");
    annonce->typeAnnonceur = QStringLiteral("Particulier");
    annonce->ville = QStringLiteral("Rabat");
    annonce->annonceurTel = QStringLiteral("0612345678");
    annonce->equipements = QStringLiteral("Climatisation, GPS");
    annonce->link = QStringLiteral("http://127.0.0.1:9/annonce/1042.html");
    // Set even with no pictures, yet `fillingTheScreen` expects an empty picture address in that
    // case: the thumbnail does not stand in for a picture.
    annonce->thumb = base + QStringLiteral("/photos/1042/thumb.jpg");
    // File names count from 1 while gallery indexes count from 0: with three pictures, index 2 is
    // ".../photos/1042/3.jpg". Zero pictures leaves the list empty.
    for (int k = 1; k <= pictures; ++k) {
        Image image;
        image.source = base + QStringLiteral("/photos/1042/%1.jpg").arg(k);
        annonce->images.append(image);
    }
    return annonce;
}
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

// A statically linked QML plugin has to be imported by name, or the linker may drop it and the
// module's types would not be found.
Q_IMPORT_QML_PLUGIN(VeloraPlugin)

/// The details screen's rules through its mediator, with no window.
class TestDetailsMediator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // In both rows the record's flag contradicts the store, so a view that took its state from the
    // flag would fail either way.
    void favouriteStateComesFromTheStore_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("recordFlag");
        QTest::newRow("stored, record from a list") << true << false;
        QTest::newRow("not stored, record flagged isFavoris") << false << true;
    }
    void favouriteStateComesFromTheStore()
    {
        QFETCH(bool, stored);
        QFETCH(bool, recordFlag);
        DetailsRig rig;
        const AnnoncePtr annonce = annonceWith(2);
        if (stored)
            rig.favourites.addNewSelection(*annonce);
        // Set after the store call, so that the record opened carries the row's flag whatever was
        // stored.
        annonce->isFavoris = recordFlag;
        rig.open(annonce);
        QCOMPARE(rig.view.isFavori(), stored);
        // Compares the whole list: opening the screen sends the page report and, up to then, no
        // event.
        QTRY_COMPARE(rig.analytics.receiver.reports(), QStringList{u"/AND240::annonceDetails"_s});
    }

    void addThenRemoveInOneVisit()
    {
        DetailsRig rig;
        const AnnoncePtr annonce = annonceWith(3);
        rig.open(annonce);
        emit rig.view.addToFavorisClicked();
        QVERIFY(rig.favourites.checkIfExistSelectionById(annonce->id));
        QVERIFY(rig.view.isFavori());
        QVERIFY(!annonce->isFavoris); // the record itself stays as it was

        emit rig.view.removeToFavorisClicked();
        // Fetched before the press and not used after it, since an answered dialog may be gone.
        SkinnableAlert *question = rig.question();
        QVERIFY(question);
        QCOMPARE(question->text(), u"Voulez-vous supprimer cette annonce de votre sélection ?"_s);
        QCOMPARE(question->title(), QString());
        QCOMPARE(question->buttonFlags(), SkinnableAlert::YES | SkinnableAlert::NO);
        // The order counts as well as the labels: "Oui" comes before "Non".
        QCOMPARE(question->buttons(),
                 (QList<SkinnableAlert::Button>{{SkinnableAlert::YES, u"Oui"_s},
                                                {SkinnableAlert::NO, u"Non"_s}}));
        // The open question holds back navigation just as the overlays do, and answering it lets
        // go again.
        QVERIFY(!rig.navigator.canPopView());
        question->press(SkinnableAlert::YES);

        QVERIFY(rig.navigator.canPopView());
        QVERIFY(!rig.favourites.checkIfExistSelectionById(annonce->id));
        QVERIFY(!rig.view.isFavori());
        // Both toasts are expected in the order of the actions. The first text has a typographic
        // apostrophe (U+2019) and the second a plain one, and the comparison is exact.
        QCOMPARE(rig.toasts(), (QStringList{u"L\u2019annonce a été ajoutée avec succès"_s,
                                            u"L'annonce a été supprimée"_s}));
        QTRY_COMPARE(rig.actions(), (QStringList{u"ajouter-favoris"_s, u"suuprimer-favoris"_s}));
        // `actions()` drops the label and value, so the ad's id is checked on the full report.
        QVERIFY(rig.analytics.receiver.reports().contains(
            u"annonceDetails ajouter-favoris annonce_id 1042"_s));
        // Opened from a list, the screen stays.
        QCOMPARE(rig.stack.names(), QStringList{u"HomeView"_s});
    }

    void nonChangesNothing()
    {
        DetailsRig rig;
        const AnnoncePtr annonce = annonceWith(1);
        rig.favourites.addNewSelection(*annonce);
        rig.open(annonce);
        emit rig.view.removeToFavorisClicked();
        rig.question()->press(SkinnableAlert::NO);
        QVERIFY(rig.navigator.canPopView());
        QVERIFY(rig.favourites.checkIfExistSelectionById(annonce->id));
        QVERIFY(rig.view.isFavori());
        QVERIFY(rig.toasts().isEmpty());
        // The one report is the page's own. Neither asking the question nor answering "Non" counts
        // as an event.
        QTRY_COMPARE(rig.analytics.receiver.reports().size(), 1);
        QVERIFY(rig.actions().isEmpty());
    }

    void removingARecordFromTheFavouritesGoesBack()
    {
        DetailsRig rig;
        // Builds the path HomeView, MaSelectionView, AnnonceDetailsView, so that going back one
        // step is told apart from going home.
        rig.stack.push(u"MaSelectionView"_s, {});
        rig.stack.push(u"AnnonceDetailsView"_s, {});
        const AnnoncePtr annonce = annonceWith(2);
        rig.favourites.addNewSelection(*annonce);
        // This flag marks the record as one from the favourites. In `addThenRemoveInOneVisit` it
        // is false, and there the removal leaves the screen in place.
        annonce->isFavoris = true;
        rig.open(annonce);
        emit rig.view.removeToFavorisClicked();
        rig.question()->press(SkinnableAlert::YES);
        QCOMPARE(rig.stack.names(), (QStringList{u"HomeView"_s, u"MaSelectionView"_s}));
        QCOMPARE(rig.navigator.lastActiveViewName, u"AnnonceDetailsView"_s);
    }

    /// Each overlay holds back navigation until it is closed, by each of its ways.
    void overlaysHoldBackNavigation_data()
    {
        // The rows pair overlays with ways of closing, but not every pair is there: "fermer"
        // belongs to the preview and is tried from the gallery only.
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("share panel, back key") << u"share"_s << u"backKey"_s;
        QTest::newRow("share panel, header back") << u"share"_s << u"headerBack"_s;
        QTest::newRow("share panel, screen change") << u"share"_s << u"viewChanging"_s;
        QTest::newRow("gallery preview, back key") << u"gallery"_s << u"backKey"_s;
        QTest::newRow("gallery preview, fermer") << u"gallery"_s << u"fermer"_s;
        QTest::newRow("gallery preview, header back") << u"gallery"_s << u"headerBack"_s;
        QTest::newRow("single preview, back key") << u"single"_s << u"backKey"_s;
        QTest::newRow("single preview, screen change") << u"single"_s << u"viewChanging"_s;
    }
    void overlaysHoldBackNavigation()
    {
        QFETCH(QString, overlay);
        QFETCH(QString, closedBy);
        DetailsRig rig;
        // Makes the stack two deep above an empty path, HomeView and this screen, so a back step
        // that slipped past the overlay would show as a depth of 1.
        rig.stack.push(u"AnnonceDetailsView"_s, {});
        // One picture shows the single image, three show the gallery; `galleryShown()` turns true
        // from two pictures on.
        rig.open(annonceWith(overlay == "single"_L1 ? 1 : 3));
        if (overlay == "share"_L1) {
            emit rig.view.facebookClicked();
            QVERIFY(rig.mediator->sharePanel());
            // One panel at a time.
            emit rig.view.twitterClicked();
            // The Twitter tap came while the Facebook panel was open: a single recorded address
            // means no second web view was asked for.
            QCOMPARE(rig.webViews.loaded.size(), 1);
        } else if (overlay == "gallery"_L1) {
            // Selecting a picture is what opens the preview. Index 2 is the last of three, so a
            // preview that began at its default position would be noticed.
            rig.gallery->select(2);
            QVERIFY(rig.mediator->preview());
            QCOMPARE(rig.mediator->preview()->scrollingAnnonces()->currentIndex(), 2);
        } else {
            emit rig.view.annonceImgClicked();
            QVERIFY(rig.mediator->preview());
            QCOMPARE(rig.mediator->preview()->imgSource(), rig.view.annonceImgSource());
        }
        QVERIFY(!rig.navigator.canPopView());

        // Created after the overlay opened, so only focus requests made on closing are recorded.
        // If none came, `value(0).value(0)` below yields an empty string and the comparison fails
        // cleanly instead of reading out of range.
        QSignalSpy focus(&rig.view, &AnnonceDetailsView::focusRequested);
        if (closedBy == "backKey"_L1) {
            // The key closes the overlay only: the app neither leaves nor pops the screen.
            rig.backKey.press();
            QCOMPARE(rig.appLeft, 0);
        } else if (closedBy == "headerBack"_L1) {
            // The header's back is announced once on this signal even though the overlay uses it
            // up; the stack depth below shows that nothing was popped.
            QSignalSpy backCalled(&rig.signals_.navigationBackCalledSignal, &Signal::dispatched);
            emit rig.header.backPressed();
            // The header's back closed the overlay, went no further, and stays usable.
            QCOMPARE(backCalled.size(), 1);
            QVERIFY(rig.header.backEnabled());
        } else if (closedBy == "viewChanging"_L1) {
            // A real navigation, which closes the overlay through the screen change. It alters the
            // stack itself, so the depth check below leaves this case out.
            rig.navigator.goHome();
        } else {
            emit rig.mediator->preview()->fermer();
        }
        QVERIFY(!rig.mediator->sharePanel());
        QVERIFY(!rig.mediator->preview());
        QVERIFY(rig.navigator.canPopView());
        // Closing clears the selection, so tapping the same picture again counts as a new choice.
        // For the other overlays nothing was selected, and it is -1 throughout.
        QCOMPARE(rig.gallery->selectedIndex(), -1);
        if (closedBy != "viewChanging"_L1)
            QCOMPARE(rig.stack.depth(), 2);
        // Closed on a screen change, the preview hands the focus to nothing on this screen.
        if (overlay != "share"_L1 && closedBy != "viewChanging"_L1)
            QCOMPARE(focus.value(0).value(0).toString(), u"mail"_s);
        QTRY_VERIFY(rig.actions().contains(overlay == "share"_L1 ? u"partager-facebook"_s
                                                                 : u"zoom-image"_s));
    }

    /// A tap on the empty picture area of an ad with no picture to show opens nothing and
    /// reports nothing.
    void noPreviewWithoutAPicture_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("no picture") << QString();
        QTest::newRow("a picture that is no web address") << u"file:///etc"_s;
    }
    void noPreviewWithoutAPicture()
    {
        QFETCH(QString, base);
        DetailsRig rig;
        rig.open(annonceWith(base.isEmpty() ? 0 : 1, base));
        emit rig.view.annonceImgClicked();
        QVERIFY(!rig.mediator->preview());
        QVERIFY(rig.navigator.canPopView());
        // Reports leave in order: once a later one has come, a zoom-image would have too.
        emit rig.view.appelerClicked();
        QTRY_VERIFY(rig.actions().contains(u"appeler-annonceur"_s));
        // The exact list, not just the presence of the call, shows that no zoom-image event came
        // before it.
        QCOMPARE(rig.actions(), QStringList{u"appeler-annonceur"_s});
    }

    void tappingThePictureAgainOpensTheSecondPreview()
    {
        DetailsRig rig;
        rig.open(annonceWith(3));
        // Both rounds select the same index, so the second preview opens only if closing the first
        // one reset the selection.
        for (int round = 0; round < 2; ++round) {
            rig.gallery->select(1);
            QVERIFY(rig.mediator->preview());
            rig.backKey.press();
            QVERIFY(!rig.mediator->preview());
        }
        QTRY_COMPARE(rig.actions(), (QStringList{u"zoom-image"_s, u"zoom-image"_s}));
    }

    void shareAddresses_data()
    {
        // The enum travels as an int, a type QtTest columns handle without registration, and the
        // test casts it back.
        QTest::addColumn<int>("network");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        // A link whose characters would add or change keys of the page if they went in raw.
        QTest::newRow("facebook")
            << int(AnnonceDetailsMediator::Network::Facebook) << u"partager-facebook"_s
            << u"https://127.0.0.1:9/sharer.php?u=http%3A%2F%2F127.0.0.1%3A9%2Fa%3Fid%3D7%26u%3Dx%23top&t=velora"_s;
        QTest::newRow("twitter")
            << int(AnnonceDetailsMediator::Network::Twitter) << u"partager-twitter"_s
            << u"https://127.0.0.1:9/intent/tweet?original_referer=http%3A%2F%2F127.0.0.1%3A8765%3Fmobileapp&source=mobileapp&text=velora&url=http%3A%2F%2F127.0.0.1%3A9%2Fa%3Fid%3D7%26u%3Dx%23top"_s;
        QTest::newRow("googleplus")
            << int(AnnonceDetailsMediator::Network::GooglePlus) << u"partager-googlePlus"_s
            << u"https://127.0.0.1:9/share?url=http%3A%2F%2F127.0.0.1%3A9%2Fa%3Fid%3D7%26u%3Dx%23top"_s;
    }
    void shareAddresses()
    {
        QFETCH(int, network);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        DetailsRig rig;
        const AnnoncePtr annonce = annonceWith(0);
        annonce->link = u"http://127.0.0.1:9/a?id=7&u=x#top"_s;
        rig.open(annonce);
        const auto which = AnnonceDetailsMediator::Network(network);
        // `emit` expands to nothing, so this is a plain conditional expression that calls exactly
        // one of the three signals; any value other than Facebook or Twitter falls to Google Plus.
        emit(which == AnnonceDetailsMediator::Network::Facebook  ? rig.view.facebookClicked()
             : which == AnnonceDetailsMediator::Network::Twitter ? rig.view.twitterClicked()
                                                                 : rig.view.googleplusClicked());
        // Strict mode takes the expected text as written, without repairing it, so a slip in a
        // row's encoding is not quietly corrected.
        QCOMPARE(rig.webViews.loaded, QList<QUrl>{QUrl(expected, QUrl::StrictMode)});
        // Compares the encoded characters themselves, which pins down the spelling of the address
        // as well as its parts.
        QCOMPARE(rig.webViews.loaded.value(0).toString(QUrl::FullyEncoded), expected);
        QTRY_COMPARE(rig.actions(), QStringList{action});
    }

    void withoutAWebViewThePageOpensInTheBrowser()
    {
        DetailsRig rig;
        rig.webViews.available = false;
        rig.open(annonceWith(0));
        emit rig.view.googleplusClicked();
        QVERIFY(!rig.mediator->sharePanel());
        QVERIFY(rig.navigator.canPopView());
        // The browser gets the same single address that the web view was first asked to load.
        QCOMPARE(rig.platform.opened, rig.webViews.loaded);
    }

    void closingTheSharePanelFocusesTheCallButtonOnlyWhenShown_data()
    {
        QTest::addColumn<QString>("tel");
        QTest::newRow("with a number") << u"0612345678"_s;
        QTest::newRow("without") << QString();
    }
    void closingTheSharePanelFocusesTheCallButtonOnlyWhenShown()
    {
        QFETCH(QString, tel);
        DetailsRig rig;
        rig.stack.push(u"AnnonceDetailsView"_s, {});
        const AnnoncePtr annonce = annonceWith(1);
        annonce->annonceurTel = tel;
        rig.open(annonce);
        // The record's number decides only whether the button shows; the number dialled comes from
        // the settings.
        QCOMPARE(rig.view.appelerVisible(), !tel.isEmpty());
        emit rig.view.facebookClicked();
        QVERIFY(rig.mediator->sharePanel());

        QSignalSpy focus(&rig.view, &AnnonceDetailsView::focusRequested);
        rig.backKey.press();
        QVERIFY(!rig.mediator->sharePanel());
        // With the button hidden, no focus request may be sent at all, rather than one for an item
        // the user cannot see. A closed preview asks for "mail" instead.
        QCOMPARE(focus.size(), tel.isEmpty() ? 0 : 1);
        if (!tel.isEmpty())
            QCOMPARE(focus.value(0).value(0).toString(), u"appeler"_s);
    }

    void callingDialsTheServicesNumber()
    {
        DetailsRig rig;
        rig.open(annonceWith(1));
        emit rig.view.appelerClicked();
        // Expects `settings.callNumber`, not the record's 0612345678, and the leading "+" is kept
        // in the address.
        QCOMPARE(rig.platform.opened, QList<QUrl>{QUrl(u"tel:+212522000000"_s)});
        QTRY_COMPARE(rig.actions(), QStringList{u"appeler-annonceur"_s});
    }

    void anOpenedAdIsKeptAmongTheRecentButASnapshotStaysAsItWas()
    {
        DetailsRig rig;
        // One second of slack lets the later comparison hold even if the stored visit time loses
        // its fraction of a second.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        rig.open(annonceWith(2));
        // A record that did not come from the recent visits has no "consulted on" line, though
        // opening it adds it to them.
        QVERIFY(rig.view.snapshotLine().isEmpty());
        const QList<RecentlyViewedService::Visit> visits = rig.recents.visits();
        QCOMPARE(visits.size(), 1);
        QCOMPARE(visits.first().annonce->title, u"Renault Clio"_s);
        QVERIFY(visits.first().viewedAt >= before);

        DetailsRig again;
        // A fixed time far from the moment of the test: if opening the snapshot recorded a new
        // visit, `viewedAt()` would no longer return it.
        const QDateTime seen(QDate(2027, 1, 2), QTime(18, 30));
        again.recents.record(*annonceWith(2), seen);
        // The record has to come from `visits()`: that is how the view knows it for a snapshot and
        // shows the date, day first, so 2 January reads 02/01/2027.
        AnnoncePtr snapshot = again.recents.visits().first().annonce;
        again.open(snapshot);
        QCOMPARE(again.view.snapshotLine(),
                 u"Consultée le 02/01/2027 à 18:30 : ses informations ont pu changer depuis."_s);
        QCOMPARE(again.recents.viewedAt(snapshot->id), seen);
    }

    void copyingTheLinkFillsTheClipboard_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("copied");
        QTest::newRow("address") << u"http://127.0.0.1:9/annonce/1042.html"_s << true;
        QTest::newRow("none") << QString() << false;
        // A link of spaces only counts as no link: the button is hidden and nothing is copied.
        QTest::newRow("blank") << u"  "_s << false;
    }

    void copyingTheLinkFillsTheClipboard()
    {
        QFETCH(QString, link);
        QFETCH(bool, copied);
        // The clipboard is shared by the whole process, so a known text goes in first. Finding
        // "avant" afterwards proves that nothing was written, whatever earlier rows left there.
        QGuiApplication::clipboard()->setText(u"avant"_s);
        DetailsRig rig;
        AnnoncePtr annonce = annonceWith(1);
        annonce->link = link;
        rig.open(annonce);
        QCOMPARE(rig.view.copyLinkVisible(), copied);
        // Emitted even when the button is hidden, so the mediator itself has to ignore a missing
        // link.
        emit rig.view.copyLinkClicked();
        QCOMPARE(QGuiApplication::clipboard()->text(), copied ? link : u"avant"_s);
        QCOMPARE(rig.toasts(), copied ? QStringList{u"Lien copié"_s} : QStringList{});
        if (copied)
            QTRY_COMPARE(rig.actions(), QStringList{u"copier-lien"_s});
    }

    void mailButtonsPushTheirFormsWithTheRecord_data()
    {
        QTest::addColumn<bool>("toFriend");
        QTest::newRow("contact") << false;
        QTest::newRow("friend") << true;
    }
    void mailButtonsPushTheirFormsWithTheRecord()
    {
        QFETCH(bool, toFriend);
        DetailsRig rig;
        const AnnoncePtr annonce = annonceWith(1);
        rig.open(annonce);
        if (toFriend)
            emit rig.view.mailShareClicked();
        else
            emit rig.view.mailClicked();
        QCOMPARE(rig.stack.activeViewName(),
                 toFriend ? u"SendMailToFriendView"_s : u"SendMailView"_s);
        // Compares pointers, not fields: the form has to receive the very record shown, not a copy
        // of it.
        QCOMPARE(rig.stack.lastData.annonce, annonce);
    }

    /// The screen fills once, from its record: the gallery for two pictures or more, the
    /// single picture otherwise; the call button and the equipment block by their fields.
    void fillingTheScreen_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("equipements");
        // The text "false" in this field means no equipment. The "falsey" row below shows that the
        // whole word has to match, not just its beginning.
        QTest::newRow("no picture, no phone") << 0 << QString() << u"false"_s;
        QTest::newRow("one picture") << 1 << u"0612345678"_s << u"GPS"_s;
        QTest::newRow("many pictures") << 4 << u"0612345678"_s << u"falsey"_s;
    }
    void fillingTheScreen()
    {
        QFETCH(int, pictures);
        QFETCH(QString, tel);
        QFETCH(QString, equipements);
        DetailsRig rig;
        const AnnoncePtr annonce = annonceWith(pictures);
        annonce->annonceurTel = tel;
        annonce->equipements = equipements;
        rig.open(annonce);
        // Put together from the record's `pubDate`, `typeAnnonceur` and `ville`; the space before
        // the comma is part of the expected text.
        QCOMPARE(rig.view.pub(), u"Annonce voiture d'occasion publiée le 2024-05-02 10:00:00 par "
                                 "un Particulier , à Rabat"_s);
        QCOMPARE(rig.view.galleryShown(), pictures > 1);
        // The gallery stays empty for a single picture, which goes to the other item, so the two
        // never show the same ad's picture at once.
        QCOMPARE(rig.gallery->count(), pictures > 1 ? pictures : 0);
        // The timer runs only when there is a next picture to scroll to.
        QCOMPARE(rig.gallery->autoScrollTimer().isActive(), pictures > 1);
        // A picture flagged for neither folder comes from its network address.
        QCOMPARE(rig.view.annonceImgSource(),
                 pictures == 1 ? QUrl(annonce->images.first().source) : QUrl());
        QCOMPARE(rig.view.appelerVisible(), !tel.isEmpty());
        QCOMPARE(rig.view.equipementsVisible(), equipements != "false"_L1);
        // The screen shown again after a mail form is not filled a second time.
        rig.mediator->onRemove();
        // A new mediator over the same view and record. With four pictures the count has to stay
        // at 4; a second fill that appended would make it 8.
        rig.open(annonce);
        QCOMPARE(rig.gallery->count(), pictures > 1 ? pictures : 0);
    }
};

// Supplies `main()` with the application object that the clipboard and the Qt Quick items need.
// The .moc include after it is required because classes with Q_OBJECT are defined in this source
// file.
QTEST_MAIN(TestDetailsMediator)
#include "tst_mediator.moc"
