/*
 * Starts the whole application offscreen for each test and works it with taps, typed text and the
 * back key. Most tests talk to a GatewayProcess started first; others give the application an
 * unreachable address and a storage folder prepared through the real stores. The helpers wait for
 * a screen to settle, find drawn rows and buttons, and lay stored ads on a device. Tests that
 * start the application twice share one temporary folder and end the first run before the second
 * begins. Results are read from the QML items, the gateway's recorded calls or the database file.
 */
#include "core/models/ComparisonTable.h"
#include "core/models/NewAnnoncesModel.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/AnnoncesService.h"
#include "core/services/LocalPictures.h"
#include "core/services/MaSelectionService.h"
#include "core/services/RecentlyViewedService.h"
#include "core/utils/AnnonceUtils.h"
#include "core/utils/Layouts.h"
#include "stores/StoreFixture.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "ui/MainContext.h"
#include "ui/views/components/Messages.h"
#include "ui/views/components/MobileComboBox.h"
#include "ui/views/components/SkinnableAlert.h"
#include "ui/views/components/Toaster.h"

#include <QDesktopServices>
#include <QFont>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// Waits until `screen` is on top of the stack and the stack has stopped moving.
bool shows(AppFixture &f, const QString &screen)
{
    // The name of the new screen can be on top while the transition is still running, so both
    // conditions are needed before anything is tapped. Returns false on timeout and leaves the
    // verdict to the caller.
    return QTest::qWaitFor(
        [&] {
            return f.screenName().startsWith(screen) &&
                   !f.item(u"navigator"_s)->property("busy").toBool();
        },
        AppFixture::Timeout);
}

/// The first page of the new ads, as the lists hand them to the details screen.
AnnonceRecords newAnnonces(AppFixture &f)
{
    MainContext &context = f.app().context();
    context.annoncesService().loadNewAnnonces();
    // The loading is asynchronous, and 25 entries count as the complete first page. On timeout it
    // warns and returns what is there, so the result can be shorter.
    if (!QTest::qWaitFor([&] { return context.newAnnoncesModel().entries()->size() >= 25; },
                         AppFixture::Timeout))
        qWarning("the new ads did not come");
    return context.newAnnoncesModel().entries()->records();
}

/// The row objects of the favourites list that are drawn, by row.
QList<QQuickItem *> rows(QQuickItem *screen)
{
    auto *list = AppFixture::annoncesList(screen);
    const auto *content = list->property("contentItem").value<QQuickItem *>();
    QList<QQuickItem *> found;
    for (QQuickItem *child : content->childItems()) {
        // The content item can have other children besides the rows, and undrawn ones as well. A
        // row is recognised by its "label" property.
        if (child->isVisible() && child->property("label").isValid())
            found.append(child);
    }
    // The order of childItems() need not be the order on the display, so the rows are sorted by
    // their own index.
    std::ranges::sort(found, {}, [](QQuickItem *row) { return row->property("rowIndex").toInt(); });
    return found;
}

bool msgShown(QQuickItem *screen)
{
    return screen->findChild<QQuickItem *>(u"msg"_s)->isVisible();
}

/// The dialog on the display, if any.
SkinnableAlert *shownDialog(AppFixture &f)
{
    const QList<SkinnableAlert *> all = f.window()->findChildren<SkinnableAlert *>();
    // When several dialogs are found, the last one counts. Callers poll this until it is no longer
    // null.
    return all.isEmpty() ? nullptr : all.last();
}

/// The first visible button drawn under `item` whose text is `text` (any text when empty),
/// depth first.
QQuickItem *buttonUnder(QQuickItem *item, const QString &text = {})
{
    // Accepting null lets a caller poll for a button before the popup that will hold it exists.
    if (!item)
        return nullptr;
    // The class is asked for by name, which avoids a private Qt header. The item itself is tested
    // before its children.
    if (item->inherits("QQuickAbstractButton") && item->isVisible() &&
        (text.isEmpty() || item->property("text").toString() == text))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *button = buttonUnder(child, text))
            return button;
    }
    return nullptr;
}

QQuickItem *dialogButton(SkinnableAlert *alert)
{
    // Takes the first button whatever its text, which suits dialogs with a single button. For a
    // question with two answers the tests search by text.
    return buttonUnder(alert->popupItem());
}

/// Scrolls the shown screen's page to its end and taps the control `name` there.
void tapAtTheEnd(AppFixture &f, const QString &name)
{
    QQuickItem *screen = f.currentScreen();
    QQuickItem *page = screen->findChild<QQuickItem *>(u"page"_s);
    // The largest scroll position is the content height minus the visible height: 1200 of content
    // in a page of 800 gives 400. For content shorter than the page the difference is negative,
    // and 0 keeps it at the top.
    page->setProperty("contentY",
                      std::max(0.0, page->property("contentHeight").toReal() - page->height()));
    QQuickItem *control = screen->findChild<QQuickItem *>(name);
    // A failing check leaves only this helper, not the calling test function. The same holds for
    // the checks in type() and in the lambdas below.
    QTRY_VERIFY(control->isVisible());
    f.click(control);
}

/// Types `text` into the field named `name`, as a finger and a keyboard would.
void type(AppFixture &f, QQuickItem *screen, const QString &name, const QString &text)
{
    QQuickItem *field = screen->findChild<QQuickItem *>(name);
    QVERIFY2(field, qPrintable(name));
    f.click(field);
    // The key events go to the window, which passes them to the item with the focus. Typing before
    // the field has it would lose characters.
    QTRY_VERIFY(field->hasActiveFocus());
    // Each character travels as the text of an event with an unknown key, so characters without a
    // key code of their own can be typed too.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, f.window(), Qt::Key_unknown, c, Qt::NoModifier);
}

/// Keeps the addresses handed to the platform for one scheme instead of opening them.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    explicit UrlRecorder(const QString &scheme) : m_scheme(scheme)
    {
        // The handler applies to the whole process, and Qt calls the slot by its name. Renaming
        // open() or making it an ordinary method would break this without a compile error.
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Without this, Qt would keep an entry for an object that no longer exists.
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(m_scheme); }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }

private:
    QString m_scheme;
};

/// An ad that an earlier run kept as a favourite, without pictures.
AnnoncePtr storedFavourite(int id)
{
    // With no thumbnail address set, storing the ad gives the picture store nothing to fetch.
    auto annonce = std::make_shared<Annonce>();
    annonce->id = id;
    annonce->title = u"Favori "_s + QString::number(id);
    annonce->prix = u"50 000 DH"_s;
    return annonce;
}

/// Lays ads in the storage folder `device` with `lay`, through the real stores as an earlier
/// run did.
template<typename Lay> void layOnDevice(const QString &device, Lay lay)
{
    // The objects live only for this call. `lay` gets references to them and must not keep any.
    // They are destroyed in reverse order, the writer before the pictures, so everything is gone
    // before a test starts the application on the same folder.
    QNetworkAccessManager network;
    TurnQueue turns;
    LocalPictures pictures(network, device, turns);
    StoreWriter writer(LocalDatabase::fileIn(device));
    lay(writer, pictures);
}

/// Lays in the storage folder `device` a "velora.db" with the favourites `ids`, then
/// `fillerBrands` brand rows: cutting the file in half loses brands, not favourites.
void layFavourites(const QString &device, const QList<int> &ids, int fillerBrands = 0)
{
    layOnDevice(device, [&](StoreWriter &writer, LocalPictures &pictures) {
        MaSelectionService store(writer, pictures);
        for (int id : ids)
            QVERIFY(store.addNewSelection(*storedFavourite(id)));
        // Written after the favourites, as the later part of the file is what the cut removes. The
        // count is captured by value, so the job does not depend on this function's frame. Each
        // row has a name of 100 characters, so 3000 rows bring 300,000 characters of names alone.
        writer.write([fillerBrands](const LocalDatabase &database) {
            for (int i = 0; i < fillerBrands; ++i) {
                database.run(u"INSERT INTO auto_marques (id, file_logo, name) VALUES (?, ?, ?)"_s,
                             {i, u"http://127.0.0.1:1/marques/logo.png"_s, QString(100, u'm')});
            }
        });
    });
}

/// Lays in the storage folder `device` the ads `ids` as recently viewed.
void layRecents(const QString &device, const QList<int> &ids)
{
    layOnDevice(device, [&](StoreWriter &writer, LocalPictures &pictures) {
        // The visits are recorded in the order of `ids`, so the last id is the most recent one.
        RecentlyViewedService store(writer, pictures);
        for (int id : ids)
            QVERIFY(store.record(*storedFavourite(id), QDateTime::currentDateTime()));
    });
}

/// Makes the storage folder `folder` and its files read-only for this process until it goes.
/// Root, whom permissions do not stop, acts as the user nobody meanwhile.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder) : m_folder(folder)
    {
        // The modes are changed before the switch of user below, because the user nobody does not
        // own these files and could not change them.
        for (const QString &file : filesUnder(folder))
            QFile::setPermissions(folder + u'/' + file, QFile::ReadOwner | QFile::ReadOther);
        // On a folder the execute right allows reaching the files in it by name. Without the write
        // right no file can be created or removed there.
        setFolderPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                             QFile::ExeOther);
        if (geteuid() == 0)
            m_asNobody = setegid(65534) == 0 && seteuid(65534) == 0;
        // The folder's parents let nobody through (a temporary folder in /tmp does).
        QFile database(LocalDatabase::fileIn(folder));
        // Proves that the database can still be read under the new identity. Otherwise a test
        // would see failures to read where it wants failures to write.
        QVERIFY2(database.open(QIODevice::ReadOnly), qPrintable(database.errorString()));
    }
    ~ReadOnlyFolder()
    {
        // The reverse order of the constructor: the user becomes root first, as only then may the
        // group be changed back. If this fails the run is aborted, because every later test would
        // act under the wrong user.
        if (m_asNobody && (seteuid(0) != 0 || setegid(0) != 0))
            qFatal("cannot act as root again");
        // Comes after the return to root, since nobody could not change the mode. The write right
        // on the folder is what deleting its files needs.
        setFolderPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A copy would restore the user and the permissions a second time, possibly while the other
    // object still relies on them.
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    void setFolderPermissions(QFile::Permissions permissions) const
    {
        QFile::setPermissions(m_folder, permissions);
    }

    QString m_folder;
    // True only when both the group and the user were switched. It stays false for an ordinary
    // user, who has nothing to undo.
    bool m_asNobody = false;
};

/// Opens the details screen of `annonce`, as a list does; false when it does not show.
bool openDetails(AppFixture &f, const AnnoncePtr &annonce)
{
    ScreenData data;
    data.annonce = annonce;
    // Goes through the navigator directly, so a test needs no list on the display and can also
    // open an ad the gateway does not know.
    f.app().context().navigatorManager().gotoView(ViewNames::AnnonceDetailsView, data);
    return shows(f, ViewNames::AnnonceDetailsView);
}

/// Opens the favourites screen from the footer.
QQuickItem *openFavourites(AppFixture &f)
{
    // The pause lets the previous screen change come to rest before the footer is tapped. The
    // result is null when the screen does not show, which callers have to check.
    QTest::qWait(300);
    f.click(f.item(u"favorisBtn"_s));
    return shows(f, ViewNames::MaSelectionView) ? f.currentScreen() : nullptr;
}

/// The favourites' titles, read from the real database file after its writes are done.
QStringList storedTitles(AppFixture &f)
{
    // Ordering by rowid gives the favourites in the order they were stored, so a newly added one
    // comes last.
    return DatabaseReader(f.app().context().storeWriter())
        .rows(u"SELECT title FROM ma_selection ORDER BY rowid"_s);
}

} // namespace

/// The favourites, the two mail forms and the about screen in the real app, offscreen,
/// against the demo gateway.
class TestForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before each test function and again for each data row, so every row
    // starts with warnings counted as failures.
    void init() { AppFixture::failOnQmlWarnings(); }

    /// Both mail forms keep their fields in a column narrow enough to read, the city box
    /// as high as the text fields; where the screen is wide enough for two columns, the
    /// send button stands beside the fields, in view without scrolling.
    void theMailFormsKeepAReadableColumn_data()
    {
        // The first entry completes "--profile" and the others follow as arguments of their own:
        // {phone-dpi240, --landscape} becomes "--profile phone-dpi240 --landscape".
        QTest::addColumn<QStringList>("profile");
        QTest::addColumn<bool>("sendInView");
        // A phone in portrait scrolls to its button where the fields need the height.
        QTest::newRow("phone-dpi240") << QStringList{u"phone-dpi240"_s} << false;
        QTest::newRow("phone-dpi240 landscape")
            << QStringList{u"phone-dpi240"_s, u"--landscape"_s} << true;
        QTest::newRow("phone-1080 landscape")
            << QStringList{u"phone-1080"_s, u"--landscape"_s} << true;
        QTest::newRow("tablet landscape") << QStringList{u"tablet"_s, u"--landscape"_s} << true;
    }
    void theMailFormsKeepAReadableColumn()
    {
        QFETCH(QStringList, profile);
        QFETCH(bool, sendInView);
        // Declared before the application and so destroyed after it: the gateway is there as long
        // as the application may call it. The other tests keep the same order.
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f(QStringList{u"--gateway"_s, gateway.url().toString(), u"--profile"_s} +
                     profile);
        ScreenData data;
        data.annonce = newAnnonces(f).first();
        NavigatorManager &navigator = f.app().context().navigatorManager();
        // The limit belongs to the size class the application has worked out for this profile, so
        // it is read only after the start.
        const int readable = Layouts::FormColumnWidth[f.app().context().annonceUtils().sizeClass()];
        for (const QString &view : {ViewNames::SendMailView, ViewNames::SendMailToFriendView}) {
            // Both forms start from the home screen. The change has to settle first, so that the
            // next gotoView() does not fall into a running one.
            navigator.goHome();
            QTRY_VERIFY(f.screenName().startsWith(u"HomeView"_s) && f.isSettled());
            navigator.gotoView(view, data);
            QVERIFY(shows(f, view));
            QQuickItem *form = f.currentScreen();
            QQuickItem *name = form->findChild<QQuickItem *>(u"fullname"_s);
            QVERIFY(name->width() <= readable);
            // A separate condition: on a narrow screen the column limit alone could be larger than
            // the form and would prove nothing.
            QVERIFY(name->width() < form->width());
            // Compared only on a form that has a city box; otherwise the pointer is null and the
            // check is left out.
            if (auto *ville = form->findChild<MobileComboBox *>(u"villeCB"_s))
                QCOMPARE(ville->height(), name->height());
            QQuickItem *send = form->findChild<QQuickItem *>(u"send"_s);
            // Mapped into the form, so the position includes the layout and scroll offset of
            // everything between the button and the form.
            const qreal sendBottom = send->mapToItem(form, QPointF(0, send->height())).y();
            if (sendInView)
                QVERIFY(sendBottom <= form->height());
        }
    }

    void favouritesOnlineThenOffline()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        QList<int> ids;
        // Both starts on the same device.
        const QTemporaryDir device;
        {
            // The block ends the first run before the second one opens the same folder. Only what
            // was stored on the device can carry over.
            AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
            const AnnonceRecords annonces = newAnnonces(f);
            QVERIFY(annonces.size() >= 2);
            MainContext &context = f.app().context();
            // Added on their details screens, as an ads list opens them.
            for (int i : {0, 1}) {
                QVERIFY(openDetails(f, annonces.at(i)));
                tapAtTheEnd(f, u"addToFavoris"_s);
                // The button changing its meaning is the visible sign that the ad has been stored.
                QTRY_VERIFY(
                    f.currentScreen()->findChild<QQuickItem *>(u"removeToFavoris"_s)->isVisible());
                ids.append(annonces.at(i)->id);
                f.pressBackKey();
                QVERIFY(shows(f, ViewNames::HomeView));
                QTest::qWait(300);
            }
            // Pictures still on their way when the application ends would be missing in the
            // offline part.
            QTRY_COMPARE_WITH_TIMEOUT(context.localPictures().pendingDownloads(), 0,
                                      AppFixture::Timeout);

            f.click(f.item(u"favorisBtn"_s));
            QVERIFY(shows(f, ViewNames::MaSelectionView));
            QQuickItem *screen = f.currentScreen();
            QTRY_COMPARE(AppFixture::rowCount(screen), 2);
            QVERIFY(!msgShown(screen));
            // The footer button of the screen on display is disabled, so it cannot open the same
            // screen twice.
            QTRY_VERIFY(!f.item(u"favorisBtn"_s)->isEnabled());
        }

        // A new start with no network: the favourites and their pictures are all there.
        gateway.stop();
        // The arguments are the same as before, but nothing answers at that address any more.
        AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
        f.click(f.item(u"favorisBtn"_s));
        QVERIFY(shows(f, ViewNames::MaSelectionView));
        QQuickItem *screen = f.currentScreen();
        QTRY_COMPARE(rows(screen).size(), 2);
        for (QQuickItem *row : rows(screen)) {
            // A local address shows that the row uses the stored copy; the status checked next
            // shows that the file could really be loaded.
            QVERIFY(row->property("iconSource").toUrl().isLocalFile());
            auto *icon = row->findChild<QQuickItem *>(u"icon"_s);
            QTRY_COMPARE(icon->property("status").toInt(), 1 /* Image.Ready */);
        }

        // Open one, remove it there: back here with one row; then the last: the message.
        for (int left : {1, 0}) {
            // As a person does: a row tapped within a few milliseconds of the return finds
            // the back key not yet armed again.
            QTest::qWait(300);
            f.click(rows(screen).first());
            QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
            const AnnoncePtr opened =
                f.currentScreen()->property("screenData").value<ScreenData>().annonce;
            QVERIFY(opened && opened->isFavoris);
            // The first row is the favourite added first, so the ids collected online are used up
            // from the front.
            QCOMPARE(opened->id, ids.takeFirst());
            tapAtTheEnd(f, u"removeToFavoris"_s);
            SkinnableAlert *question = nullptr;
            // The assignment inside the condition is repeated until a dialog exists, and leaves
            // the pointer set for the lines that follow.
            QTRY_VERIFY((question = shownDialog(f)));
            // A popup reports "opened" only once it is completely open. A tap during its opening
            // might miss the button.
            QTRY_VERIFY(question->popup()->property("opened").toBool());
            QCOMPARE(question->text(), Messages::SUPPRIMER_DE_LA_SELECTION);
            QQuickItem *oui = buttonUnder(question->popupItem(), Messages::OUI);
            QQuickItem *non = buttonUnder(question->popupItem(), Messages::NON);
            QVERIFY(oui && non);
            // The bar has laid its buttons out side by side.
            QTRY_VERIFY(oui->mapToScene({}).x() != non->mapToScene({}).x());
            f.click(oui);
            QVERIFY(shows(f, ViewNames::MaSelectionView));
            // `screen` is still the item from before: the favourites screen stayed on the stack
            // under the details and only refreshed its list.
            QTRY_COMPARE(AppFixture::rowCount(screen), left);
            QCOMPARE(msgShown(screen), left == 0);
        }
    }

    void aContactMessageIsSentAndLeadsBack()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        const AnnoncePtr annonce = newAnnonces(f).first();
        QVERIFY(openDetails(f, annonce));
        QQuickItem *details = f.currentScreen();
        tapAtTheEnd(f, u"mail"_s);
        QVERIFY(shows(f, ViewNames::SendMailView));
        QQuickItem *form = f.currentScreen();
        // The safety line stands under the fields, in the form's smaller text.
        auto *note = form->findChild<QQuickItem *>(u"safetyNote"_s);
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->property("text").toString(),
                 u"Ne versez jamais d'argent avant d'avoir vu le véhicule et ses papiers."_s);
        // Both sizes are in pixels and depend on the profile, so they are compared with each other
        // and not with fixed numbers.
        QCOMPARE_LT(note->property("font").value<QFont>().pixelSize(),
                    form->findChild<QQuickItem *>(u"fullname"_s)
                        ->property("font")
                        .value<QFont>()
                        .pixelSize());

        type(f, form, u"fullname"_s, u"Amine Alaoui"_s);
        type(f, form, u"email"_s, u"amine@example.ma"_s);
        type(f, form, u"tel"_s, u"0612345678"_s);
        type(f, form, u"message"_s, u"Est-elle toujours disponible ?"_s);
        f.click(form->findChild<QQuickItem *>(u"send"_s));
        // Read straight after the tap, without waiting: the toast appears while the tap is
        // handled, before the gateway can have answered.
        QCOMPARE(f.app().context().toaster().text(), Messages::ENVOI_EN_COURS);

        SkinnableAlert *alert = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((alert = shownDialog(f)), AppFixture::Timeout);
        QCOMPARE(alert->text(), Messages::MESSAGE_ENVOYE);
        QCOMPARE(alert->title(), Messages::TITRE_CONTACT_ANNONCEUR);
        // value(0) gives an empty string when there was no such call, so the test fails in the
        // next check, with the text printed, rather than on an invalid index.
        const QString sent = gateway.calls().filter(u"Mail.contacterAnnonceur"_s).value(0);
        // Only the beginning and the end are compared. The ad's title and price lie between them
        // and come from the gateway's data. Here null is the city left open and false the
        // subscription left off.
        QVERIFY2(
            sent.startsWith(
                u"Mail.contacterAnnonceur [\"Amine Alaoui\",\"amine@example.ma\",null,\"0612345678\",\"Est-elle toujours disponible ?\",false,\""_s +
                annonce->link),
            qPrintable(sent));
        QVERIFY(sent.endsWith(u","_s + QString::number(annonce->id) + u"]"_s));

        // The back key does not leave while the dialog is up; its button leads to the ad.
        f.pressBackKey();
        QTest::qWait(300);
        // The same item, not just a screen of the same name: the form was neither left nor built
        // again.
        QCOMPARE(f.currentScreen(), form);
        QTRY_VERIFY(dialogButton(alert));
        f.click(dialogButton(alert));
        QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
        // The details screen opened at the beginning is uncovered again instead of a second one
        // being created.
        QCOMPARE(f.currentScreen(), details);
    }

    void recentlyViewedOnlineThenOffline()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        const QTemporaryDir device;
        QList<int> opened;
        {
            AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
            const AnnonceRecords annonces = newAnnonces(f);
            for (int i : {0, 1}) {
                // Opening the details is enough to record the visit; no button is involved.
                QVERIFY(openDetails(f, annonces.at(i)));
                // Prepending keeps the expected order, newest first: after ads 0 and 1 the list
                // holds the id of ad 1, then that of ad 0.
                opened.prepend(annonces.at(i)->id);
                f.pressBackKey();
                QVERIFY(shows(f, ViewNames::HomeView));
                QTest::qWait(300);
            }
            // The offline part expects local pictures, so the first run may end only when they
            // have all been fetched.
            QTRY_COMPARE_WITH_TIMEOUT(f.app().context().localPictures().pendingDownloads(), 0,
                                      AppFixture::Timeout);
        }

        // A new start with no network: the footer's entry lists them, newest first.
        gateway.stop();
        AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
        f.click(f.item(u"recentsBtn"_s));
        QVERIFY(shows(f, ViewNames::RecentlyViewedView));
        QQuickItem *screen = f.currentScreen();
        QTRY_VERIFY(!f.item(u"recentsBtn"_s)->isEnabled());
        QTRY_COMPARE(rows(screen).size(), 2);
        for (QQuickItem *row : rows(screen)) {
            QVERIFY(row->property("iconSource").toUrl().isLocalFile());
            // The line with the date of the visit is filled and, as the next check shows, really
            // drawn in each row.
            QVERIFY(row->property("note").toString().startsWith(u"Consultée le "_s));
            QVERIFY(row->findChild<QQuickItem *>(u"note"_s)->isVisible());
        }

        // Opened, the snapshot says when it was seen, and shows its stored picture.
        QTest::qWait(300);
        f.click(rows(screen).first());
        QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
        QQuickItem *details = f.currentScreen();
        // The ad is read back from the data the screen was opened with, which ties the tapped row
        // to the recorded visit.
        const AnnoncePtr annonce = details->property("screenData").value<ScreenData>().annonce;
        QCOMPARE(annonce->id, opened.first());
        auto *snapshot = details->findChild<QQuickItem *>(u"snapshotLine"_s);
        QVERIFY(snapshot->isVisible());
        QVERIFY(snapshot->property("text").toString().startsWith(u"Consultée le "_s));
        // The picture may be set after the screen has appeared, so its source is polled.
        QTRY_VERIFY(details->findChild<QQuickItem *>(u"annonceImg"_s)
                        ->property("pictureSource")
                        .toUrl()
                        .isLocalFile());

        // Back, "Tout effacer" leaves the message.
        f.pressBackKey();
        QVERIFY(shows(f, ViewNames::RecentlyViewedView));
        QTest::qWait(300);
        f.click(screen->findChild<QQuickItem *>(u"clearRecents"_s));
        QTRY_VERIFY(msgShown(screen));
        // The message alone could come from the view, so the store is asked as well.
        QVERIFY(f.app().context().recentlyViewedService().visits().isEmpty());
    }

    void comparingThreeFavouritesSideBySide()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        const AnnonceRecords annonces = newAnnonces(f);
        MaSelectionService &favourites = f.app().context().maSelectionService();
        // Added through the service directly, since the way over the details screens has its own
        // test. The list then has the rows 0, 1 and 2 in this order.
        for (int i : {0, 1, 2})
            favourites.addNewSelection(*annonces.at(i));

        f.click(f.item(u"favorisBtn"_s));
        QVERIFY(shows(f, ViewNames::MaSelectionView));
        QQuickItem *screen = f.currentScreen();
        QTRY_COMPARE(rows(screen).size(), 3);
        QQuickItem *compare = screen->findChild<QQuickItem *>(u"compare"_s);
        QQuickItem *choose = screen->findChild<QQuickItem *>(u"chooseToCompare"_s);
        // The back key ends choosing and stays on the screen.
        f.click(choose);
        // The two buttons take turns: "compare" is visible while choosing and "chooseToCompare"
        // otherwise, so their visibility tells the current mode.
        QTRY_VERIFY(compare->isVisible());
        f.pressBackKey();
        QTRY_VERIFY(choose->isVisible());
        QVERIFY(!compare->isVisible());
        QVERIFY(f.screenName().startsWith(ViewNames::MaSelectionView));
        f.click(choose);
        QTRY_VERIFY(compare->isVisible());
        // Nothing has been chosen yet, so the button is visible but cannot be used.
        QVERIFY(!compare->isEnabled());
        for (QQuickItem *row : rows(screen))
            f.click(row);
        QTRY_VERIFY(compare->isEnabled());
        QCOMPARE(compare->property("text").toString(), u"Comparer (3)"_s);
        // Taps chose: nothing opened.
        QVERIFY(f.screenName().startsWith(ViewNames::MaSelectionView));
        f.click(compare);
        QVERIFY(shows(f, ViewNames::CompareView));

        QQuickItem *table = f.currentScreen()->findChild<QQuickItem *>(u"table"_s);
        QList<QQuickItem *> columns;
        for (int i : {0, 1, 2})
            columns.append(AppFixture::drawnItem(table, u"column"_s + QString::number(i)));
        QVERIFY(!columns.contains(nullptr));
        // The lowest price is marked in its column.
        qsizetype cheapest = 0;
        for (qsizetype i = 1; i < 3; ++i) {
            // The prices are texts such as "50 000 DH", so they are turned into amounts before
            // they are compared. With the strict comparison the first of equal prices is kept.
            if (ComparisonTable::amountOf(annonces.at(i)->prix) <
                ComparisonTable::amountOf(annonces.at(cheapest)->prix))
                cheapest = i;
        }
        // Looks for a cell named "marked" in the cheapest column and checks its value too, so a
        // mark on another line does not count.
        QVERIFY(std::ranges::any_of(columns.at(cheapest)->childItems(), [&](QQuickItem *cell) {
            return cell->objectName() == "marked"_L1 &&
                   cell->property("value").toString() == annonces.at(cheapest)->prix;
        }));

        // On a phone the three columns are wider than the screen: a drag moves them together.
        QVERIFY(table->property("contentWidth").toReal() > table->width());
        const auto sceneXs = [&] {
            QList<qreal> xs;
            for (QQuickItem *column : columns)
                xs.append(column->mapToScene({}).x());
            return xs;
        };
        const QList<qreal> before = sceneXs();
        // Starts at 80 % of the width, which leaves room for the way of 200 pixels to the left.
        const QPoint start =
            table->mapToScene({table->width() * 0.8, table->height() / 2}).toPoint();
        QTest::mousePress(f.window(), Qt::LeftButton, {}, start);
        // Ten moves of 20 pixels, 16 ms apart. One single jump would not look like a finger
        // dragging.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(f.window(), start - QPoint(step * 20, 0), 16);
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, start - QPoint(200, 0));
        // The table can glide on after the release. The positions may be compared only when it has
        // stopped.
        QTRY_VERIFY(!table->property("moving").toBool());
        const qreal moved = table->property("contentX").toReal();
        QVERIFY(moved > 0);
        const QList<qreal> after = sceneXs();
        // Each column has to have moved by exactly the scrolled distance: a column that was at 300
        // is at 150 after a scroll of 150.
        for (qsizetype i = 0; i < columns.size(); ++i)
            QCOMPARE(after[i], before[i] - moved);
    }

    /// Larger text widens the table's columns and rows, which then scroll, rather than
    /// cutting the compared values short.
    void theComparedValuesShowWhole_data()
    {
        QTest::addColumn<QString>("profile");
        // Kept as text because it is passed on as a command line argument.
        QTest::addColumn<QString>("textScale");
        QTest::newRow("tablet 100 %") << u"tablet"_s << u"100"_s;
        QTest::newRow("tablet 150 %") << u"tablet"_s << u"150"_s;
        QTest::newRow("phone-dpi160 150 %") << u"phone-dpi160"_s << u"150"_s;
    }
    void theComparedValuesShowWhole()
    {
        QFETCH(QString, profile);
        QFETCH(QString, textScale);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString(), u"--profile"_s, profile,
                      u"--text-scale"_s, textScale});
        ScreenData data;
        // mid() takes at most three ads, the most that can be compared at once.
        data.annonces = newAnnonces(f).mid(0, 3);
        f.app().context().navigatorManager().gotoView(ViewNames::CompareView, data);
        QVERIFY(shows(f, ViewNames::CompareView));
        QQuickItem *table = f.currentScreen()->findChild<QQuickItem *>(u"table"_s);
        // The last column being drawn is taken as the sign that the table is complete.
        QTRY_VERIFY(AppFixture::drawnItem(table, u"column2"_s));
        QStringList cut;
        // Walks through every item under the table with a list as its stack: one item is taken off
        // the end and its children are added, until none is left.
        QList<QQuickItem *> items{table};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeLast();
            // "truncated" is true when a text did not fit and was shortened. The cut texts are
            // collected so that the failure message names all of them.
            if (item->inherits("QQuickText") && item->property("truncated").toBool())
                cut.append(item->property("text").toString());
            items.append(item->childItems());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | "_s)));
    }

    void theBackKeyClosesTheCityListAlone()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        ScreenData data;
        data.annonce = newAnnonces(f).first();
        NavigatorManager &navigator = f.app().context().navigatorManager();
        navigator.gotoView(ViewNames::SendMailView, data);
        QVERIFY(shows(f, ViewNames::SendMailView));
        QQuickItem *form = f.currentScreen();
        auto *villes = form->findChild<MobileComboBox *>(u"villeCB"_s);
        // The cities come from the gateway after the form is shown. An earlier tap would open an
        // empty list.
        QTRY_COMPARE(villes->labels().size(), 40);

        f.click(villes);
        QTRY_VERIFY(f.item(u"villeCBList"_s)->isVisible());
        // The open list blocks leaving the form, and this is why the key pressed next closes only
        // the list.
        QVERIFY(!navigator.canPopView());
        f.pressBackKey();
        QTRY_VERIFY(!f.item(u"villeCBList"_s)->isVisible());
        QTRY_VERIFY(navigator.canPopView());
        // Gives a screen change set off by the same key press time to appear.
        QTest::qWait(300);
        QCOMPARE(f.currentScreen(), form);

        // Chosen: the list closes and shows the choice; the back key leaves again.
        f.click(villes);
        QTRY_VERIFY(f.item(u"villeCBList"_s)->isVisible());
        QQuickItem *rabat = nullptr;
        // The entries are created when the list opens, so the search is repeated. It matches the
        // exact text of a visible button.
        QTRY_VERIFY((rabat = buttonUnder(f.item(u"villeCBList"_s), u"Rabat"_s)));
        f.click(rabat);
        QTRY_VERIFY(!f.item(u"villeCBList"_s)->isVisible());
        QVERIFY(navigator.canPopView());
        QCOMPARE(villes->displayText(), u"Rabat"_s);
        f.pressBackKey();
        // The form was opened straight from the home screen, so that is where the key leads and
        // not to an ad's details.
        QVERIFY(shows(f, ViewNames::HomeView));
    }

    void aRefusedMessageStaysInTheForm()
    {
        GatewayProcess gateway;
        // Makes the gateway fail this one method. The new ads still load, which the test needs to
        // reach the form.
        QVERIFY2(gateway.start({u"--fail"_s, u"Mail.envoyerAUnAmi"_s}),
                 qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        QVERIFY(openDetails(f, newAnnonces(f).first()));
        tapAtTheEnd(f, u"mailShare"_s);
        QVERIFY(shows(f, ViewNames::SendMailToFriendView));
        QQuickItem *form = f.currentScreen();

        const QList<std::pair<QString, QString>> typed{{u"fullname"_s, u"Amine Alaoui"_s},
                                                       {u"email"_s, u"amine@example.ma"_s},
                                                       {u"friendFullname"_s, u"Sara Bennani"_s},
                                                       {u"friendEmail"_s, u"sara@example.ma"_s}};
        for (const auto &[name, text] : typed)
            type(f, form, name, text);
        QQuickItem *send = form->findChild<QQuickItem *>(u"send"_s);
        f.click(send);
        // The button is disabled while the answer is awaited, which prevents a second sending.
        QTRY_VERIFY(!send->isEnabled());
        Toaster &toaster = f.app().context().toaster();
        // The toast about the sending may still be on display with the failure queued behind it,
        // so both places are searched.
        QTRY_VERIFY_WITH_TIMEOUT(toaster.pending().contains(Messages::ECHEC_ENVOI) ||
                                     toaster.text() == Messages::ECHEC_ENVOI,
                                 AppFixture::Timeout);
        QTRY_VERIFY(send->isEnabled());
        QVERIFY(!shownDialog(f));
        for (const auto &[name, text] : typed)
            QCOMPARE(form->findChild<QQuickItem *>(name)->property("text").toString(), text);
        // The failed message is not sent again by itself; that is left to the user.
        QCOMPARE(gateway.calls().filter(u"Mail.envoyerAUnAmi"_s).size(), 1);
    }

    void theAboutScreenOpensItsLinksOutside()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        const QTemporaryDir device;
        const QUrl page(u"https://127.0.0.1/+maker"_s);
        // Written before the application starts, so it finds the value in its settings. The
        // temporary QSettings object saves the file when it is destroyed at the end of the
        // statement.
        QSettings(device.path() + u"/velora.ini"_s, QSettings::IniFormat)
            .setValue(u"maker/googlePlus"_s, page.toString());
        AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
        // In place before the taps; without them the links would be handed to programs of the
        // machine running the test.
        UrlRecorder mail(u"mailto"_s);
        UrlRecorder web(u"https"_s);
        f.click(f.item(u"aproposBtn"_s));
        QVERIFY(shows(f, ViewNames::AproposView));
        QQuickItem *screen = f.currentScreen();
        // This screen works without a mediator, unlike the forms and lists tested here.
        QVERIFY(!f.app().context().mediatorMap().mediatorOf(screen));
        QTRY_VERIFY(!f.item(u"aproposBtn"_s)->isEnabled());

        f.click(screen->findChild<QQuickItem *>(u"makerMail"_s));
        QCOMPARE(mail.opened, QList<QUrl>{QUrl(u"mailto:contact@velora.example"_s)});
        f.click(screen->findChild<QQuickItem *>(u"googleplus"_s));
        QCOMPARE(web.opened, QList<QUrl>{page});
        QTest::qWait(200);
        // Opening a link outside leaves the application on the same screen.
        QCOMPARE(f.currentScreen(), screen);
    }

    /// Pictures of the four screens for a look, taken only when VELORA_SCREENSHOT_DIR names a
    /// folder (under Xvfb: QT_QPA_PLATFORM=xcb xvfb-run ...).
    /// Where the screen is wide enough, the stored ads stand two by two and a tap on the
    /// second column opens its ad; on a phone in portrait one row takes the whole width.
    void theStoredListsUseTheWidth_data()
    {
        QTest::addColumn<QString>("footerButton");
        QTest::addColumn<QStringList>("profile");
        QTest::addColumn<int>("columns");
        // Two lists times three profiles give six rows. The button's name is part of the row name,
        // so that each one is unique.
        for (const QString &button : {u"favorisBtn"_s, u"recentsBtn"_s}) {
            QTest::addRow("%s phone-1080 landscape", qPrintable(button))
                << button << QStringList{u"phone-1080"_s, u"--landscape"_s} << 2;
            QTest::addRow("%s phone-dpi240 landscape", qPrintable(button))
                << button << QStringList{u"phone-dpi240"_s, u"--landscape"_s} << 2;
            QTest::addRow("%s phone-dpi320", qPrintable(button))
                << button << QStringList{u"phone-dpi320"_s} << 1;
        }
    }
    void theStoredListsUseTheWidth()
    {
        QFETCH(QString, footerButton);
        QFETCH(QStringList, profile);
        QFETCH(int, columns);
        const QTemporaryDir device;
        // Three ads, so that with two columns the second line is only half filled.
        if (footerButton == u"favorisBtn"_s)
            layFavourites(device.path(), {1, 2, 3});
        else
            layRecents(device.path(), {1, 2, 3});
        // With no gateway to reach, everything in the lists has to come from the folder prepared
        // above.
        AppFixture f(QStringList{u"--gateway"_s, unreachableBase(), u"--profile"_s} + profile,
                     device.path());
        QTest::qWait(300);
        f.click(f.item(footerButton));
        QTRY_VERIFY(!f.item(footerButton)->isEnabled() && f.isSettled());
        QQuickItem *screen = f.currentScreen();
        QTRY_COMPARE(rows(screen).size(), 3);
        auto *list = AppFixture::annoncesList(screen);
        QQuickItem *first = rows(screen).at(0);
        QQuickItem *second = rows(screen).at(1);
        // Rounded down to whole pixels: a list 853 wide with two columns gives rows of 426.
        QCOMPARE(first->width(), std::floor(list->width() / columns));
        // The second ad beside the first, or under it.
        QCOMPARE(second->x() > first->x(), columns == 2);
        QCOMPARE(second->y() == first->y(), columns == 2);
        // The row is at least as high as its content asks for, so nothing in it is squeezed when
        // the width is halved.
        QVERIFY(first->height() >= first->implicitHeight());

        // Read before the tap, because the row may no longer be drawn once the details are shown.
        const QString title = second->property("label").toString();
        f.click(second);
        QTRY_VERIFY(f.screenName().startsWith(u"AnnonceDetailsView"_s) && f.isSettled());
        QCOMPARE(f.currentScreen()->property("annonceTitle").toString(), title);
    }

    void aDamagedDatabaseKeepsTheFavouritesItCan_data()
    {
        QTest::addColumn<bool>("garbage");
        QTest::addColumn<QStringList>("rescued");
        QTest::newRow("garbage") << true << QStringList();
        QTest::newRow("cut in half")
            << false << QStringList{u"Favori 1"_s, u"Favori 2"_s, u"Favori 3"_s};
    }
    void aDamagedDatabaseKeepsTheFavouritesItCan()
    {
        QFETCH(bool, garbage);
        QFETCH(QStringList, rescued);
        const QTemporaryDir device;
        layFavourites(device.path(), {1, 2, 3}, 3000);
        const QString file = LocalDatabase::fileIn(device.path());
        // The damage is done after the stores have been closed and before the application starts,
        // so the application meets it on its first opening.
        garbage ? Damage::garbage(file) : Damage::cutInHalf(file);
        // Taken after the damage: the copy that is kept has to match the damaged bytes, not the
        // sound file.
        const QByteArray damaged = fileBytes(file);

        AppFixture f({u"--gateway"_s, unreachableBase()}, device.path());
        QQuickItem *screen = openFavourites(f);
        QVERIFY(screen);
        // Also waits for the rescue, whose result is the number of rows: none from garbage, three
        // from the file cut in half.
        QTRY_COMPARE(AppFixture::rowCount(screen), int(rescued.size()));
        QCOMPARE(msgShown(screen), rescued.isEmpty());
        QStringList shown;
        for (QQuickItem *row : rows(screen))
            shown.append(row->property("label").toString());
        QCOMPARE(shown, rescued);

        // The damaged file is kept beside the fresh one, as it was.
        const QStringList copies =
            QDir(device.path()).entryList({u"velora.db.damaged-*"_s}, QDir::Files);
        // Exactly one copy. The part of the name after the hyphen varies, hence the pattern.
        QCOMPARE(copies.size(), 1);
        QCOMPARE(fileBytes(device.filePath(copies.first())), damaged);

        // The app goes on with the fresh file: an ad added now is stored.
        QVERIFY(openDetails(f, storedFavourite(9)));
        tapAtTheEnd(f, u"addToFavoris"_s);
        QTRY_COMPARE(f.shownToast(), Messages::ANNONCE_AJOUTEE);
        // Read from the database file: the rescued favourites were written into the fresh one, and
        // the new ad follows them.
        QCOMPARE(storedTitles(f), rescued + QStringList{u"Favori 9"_s});
    }

    void aChangeThatCannotBeStoredIsReported_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("full disk") << false;
    }
    void aChangeThatCannotBeStoredIsReported()
    {
        QFETCH(bool, readOnly);
        const QTemporaryDir device;
        // Stored while the folder is still writable, so there is one favourite whose removal can
        // fail later.
        layFavourites(device.path(), {1});
        const QStringList arguments{u"--gateway"_s, unreachableBase()};
        {
            // Declared before the application, so the folder is read-only from its start until
            // after its end. The optional leaves it out for the full disk.
            std::optional<ReadOnlyFolder> readOnlyFolder;
            if (readOnly)
                readOnlyFolder.emplace(device.path());
            AppFixture f(arguments, device.path());
            // Nothing more fits on the disk from now on.
            std::optional<FileSizeLimit> fullDisk;
            if (!readOnly)
                fullDisk.emplace(0);

            // An ad added: the failure is told, and the button still offers to add it.
            QVERIFY(openDetails(f, storedFavourite(7)));
            tapAtTheEnd(f, u"addToFavoris"_s);
            QTRY_COMPARE(f.shownToast(), Messages::ANNONCE_NON_AJOUTEE);
            QVERIFY(f.currentScreen()->findChild<QQuickItem *>(u"addToFavoris"_s)->isVisible());
            QVERIFY(!f.currentScreen()->findChild<QQuickItem *>(u"removeToFavoris"_s)->isVisible());

            // A favourite removed: the failure is told, and the screen still holds it.
            f.pressBackKey();
            QVERIFY(shows(f, ViewNames::HomeView));
            QQuickItem *screen = openFavourites(f);
            QVERIFY(screen);
            // The one stored earlier. The ad that could not be added must not appear here either.
            QTRY_COMPARE(AppFixture::rowCount(screen), 1);
            QTest::qWait(300);
            f.click(rows(screen).first());
            QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
            tapAtTheEnd(f, u"removeToFavoris"_s);
            SkinnableAlert *question = nullptr;
            QTRY_VERIFY((question = shownDialog(f)));
            QTRY_VERIFY(question->popup()->property("opened").toBool());
            QQuickItem *oui = buttonUnder(question->popupItem(), Messages::OUI);
            QQuickItem *non = buttonUnder(question->popupItem(), Messages::NON);
            QVERIFY(oui && non);
            QTRY_VERIFY(oui->mapToScene({}).x() != non->mapToScene({}).x());
            f.click(oui);
            // The failed removal is told on the details screen, which stays open instead of
            // leading back as a successful one does.
            QTRY_COMPARE_WITH_TIMEOUT(f.shownToast(), Messages::ANNONCE_NON_RETIREE,
                                      AppFixture::Timeout);
            QVERIFY(f.screenName().startsWith(ViewNames::AnnonceDetailsView));
            QVERIFY(f.currentScreen()->findChild<QQuickItem *>(u"removeToFavoris"_s)->isVisible());
        }

        // Nothing was reported as stored that is not: the next start finds the store as it was.
        AppFixture f(arguments, device.path());
        // Neither the failed addition nor the failed removal left a trace in the file.
        QCOMPARE(storedTitles(f), QStringList{u"Favori 1"_s});
    }

    void screenshots()
    {
        // Skipped rather than passed, so the report shows that no pictures were taken.
        if (AppFixture::screenshotFolder().isEmpty())
            QSKIP("VELORA_SCREENSHOT_DIR is not set");
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString(), u"--profile"_s, u"phone-dpi240"_s});
        MainContext &context = f.app().context();
        const AnnonceRecords annonces = newAnnonces(f);
        for (int i : {0, 3, 7})
            context.maSelectionService().addNewSelection(*annonces.at(i));
        // The pictures of the favourites should be stored before the list is captured.
        QTRY_COMPARE_WITH_TIMEOUT(context.localPictures().pendingDownloads(), 0,
                                  AppFixture::Timeout);
        const auto save = [&](const QString &name) {
            // Running transitions and late pictures get this time to finish before the capture.
            QTest::qWait(800);
            QVERIFY(f.screenshot(name + u"-phone-dpi240"_s));
        };

        f.click(f.item(u"favorisBtn"_s));
        QVERIFY(shows(f, ViewNames::MaSelectionView));
        save(u"maselection"_s);
        f.click(f.item(u"aproposBtn"_s));
        QVERIFY(shows(f, ViewNames::AproposView));
        save(u"apropos"_s);

        ScreenData data;
        data.annonce = annonces.first();
        context.navigatorManager().gotoView(ViewNames::SendMailView, data);
        QVERIFY(shows(f, ViewNames::SendMailView));
        type(f, f.currentScreen(), u"fullname"_s, u"Amine Alaoui"_s);
        // The capital first letter is deliberate: the address is refused, and this brings up the
        // dialog for the next picture.
        type(f, f.currentScreen(), u"email"_s, u"Amine@example.ma"_s);
        f.click(f.currentScreen()->findChild<QQuickItem *>(u"send"_s));
        QTRY_VERIFY(shownDialog(f));
        save(u"sendmail-refused"_s);
        f.click(dialogButton(shownDialog(f)));
        // The dialog has to be gone before the same form is captured without it.
        QTRY_VERIFY(!shownDialog(f));
        save(u"sendmail"_s);

        context.navigatorManager().gotoView(ViewNames::SendMailToFriendView, data);
        QVERIFY(shows(f, ViewNames::SendMailToFriendView));
        save(u"sendmailtofriend"_s);
    }
};

// The moc output included below serves both classes with Q_OBJECT in this source file, UrlRecorder
// and TestForms.
QTEST_MAIN(TestForms)
#include "tst_window.moc"
