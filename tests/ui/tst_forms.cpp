/*
 * Runs whole user journeys through the app and checks what the screens show and what the gateway
 * was asked. Each test that runs starts a GatewayProcess first and then an AppFixture pointed at
 * its URL, so the app is destroyed before the gateway it talks to. Input goes in as clicks and key
 * events, while MainContext is used to prepare data, jump to a screen or read a service's state.
 * The free functions find items by object name and wait for navigation to settle, which has to
 * happen before the next tap. Tests about stored data run the app twice on one temporary folder
 * and stop the gateway in between.
 */
#include "MainContext.h"
#include "models/ComparisonTable.h"
#include "models/NewAnnoncesModel.h"
#include "services/AnnoncesService.h"
#include "services/LocalPictures.h"
#include "services/MaSelectionService.h"
#include "services/RecentlyViewedService.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "views/NavigatorManager.h"
#include "views/ViewNames.h"
#include "views/components/Messages.h"
#include "views/components/MobileComboBox.h"
#include "views/components/SkinnableAlert.h"
#include "views/components/Toaster.h"

#include <QDesktopServices>
#include <QFont>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

// Links in the statically built QML module; nothing else here refers to the plugin, so without
// this the linker could drop it and the QML import would fail at run time.
Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// Waits until `screen` is on top of the stack and the stack has stopped moving.
bool shows(AppFixture &f, const QString &screen)
{
    // Both conditions sit in one predicate because the name can already match while the transition
    // is still running. The prefix match accepts a class name that carries a suffix. The result is
    // returned, not checked here, so that the caller's QVERIFY stops the test itself.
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
    // The wait ends as soon as 25 entries are in the model. On a timeout this only warns and
    // returns what is there, possibly fewer or none, so the favourites test checks the size before
    // it indexes.
    MainContext &context = f.app().context();
    context.annoncesService().loadNewAnnonces();
    if (!QTest::qWaitFor([&] { return context.newAnnoncesModel().entries()->size() >= 25; },
                         AppFixture::Timeout))
        qWarning("the new ads did not come");
    return context.newAnnoncesModel().entries()->records();
}

/// The row objects of the favourites list that are drawn, by row.
QList<QQuickItem *> rows(QQuickItem *screen)
{
    // The content item can hold children that are not rows, so only visible ones with a `label`
    // property count. A row that the list has not created, for instance far out of view, is
    // missing here; rowCount() gives the full number.
    auto *list = screen->findChild<QQuickItem *>(u"annoncesList"_s);
    const auto *content = list->property("contentItem").value<QQuickItem *>();
    QList<QQuickItem *> found;
    for (QQuickItem *child : content->childItems()) {
        if (child->isVisible() && child->property("label").isValid())
            found.append(child);
    }
    // childItems() does not promise row order, so the rows are put in order by their own index:
    // children with rowIndex 2, 0, 1 come back as 0, 1, 2. Callers rely on this when they tap
    // first().
    std::ranges::sort(found, {}, [](QQuickItem *row) { return row->property("rowIndex").toInt(); });
    return found;
}

/// The item named `objectName` in the item tree under `root`, delegates included, which
/// their views do not own as QObject children.
QQuickItem *drawnItem(QQuickItem *root, const QString &objectName)
{
    // Searches level by level: the front item is tested and its children join the end of the
    // queue, so the match nearest to `root` wins. `root` itself may match but must not be null; no
    // match gives null.
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (item->objectName() == objectName)
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

// Reads the list's own count, which does not depend on which rows are drawn, unlike the size of
// rows().
int rowCount(QQuickItem *screen)
{
    return screen->findChild<QQuickItem *>(u"annoncesList"_s)->property("count").toInt();
}

// An item also counts as invisible when one of its parents is hidden, so the answer means
// something only while `screen` is on display.
bool msgShown(QQuickItem *screen)
{
    return screen->findChild<QQuickItem *>(u"msg"_s)->isVisible();
}

/// The dialog on the display, if any.
SkinnableAlert *shownDialog(AppFixture &f)
{
    // Goes by the existence of the object, not by its visibility: a dialog is found while it is
    // still opening, and it stops being found once its object is gone. Tests therefore poll this,
    // and wait for the popup's `opened` before they aim at a button that may still move.
    const QList<SkinnableAlert *> all = f.window()->findChildren<SkinnableAlert *>();
    return all.isEmpty() ? nullptr : all.last();
}

/// The first visible button drawn under `item` whose text is `text` (any text when empty),
/// depth first.
QQuickItem *buttonUnder(QQuickItem *item, const QString &text = {})
{
    // Accepting null lets callers pass a popup item that does not exist yet and simply poll until
    // a button turns up.
    if (!item)
        return nullptr;
    // The class is tested by name because QQuickAbstractButton is declared only in Qt's private
    // headers. The text must match in full, so "Oui" does not find a longer label that contains
    // it.
    if (item->inherits("QQuickAbstractButton") && item->isVisible() &&
        (text.isEmpty() || item->property("text").toString() == text))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *button = buttonUnder(child, text))
            return button;
    }
    return nullptr;
}

// Takes the first visible button whatever its text, which suits dialogs with a single button.
// Where there is a choice, the tests call buttonUnder() with the label.
QQuickItem *dialogButton(SkinnableAlert *alert)
{
    return buttonUnder(alert->popupItem());
}

/// Scrolls the shown screen's page to its end and taps the control `name` there.
void tapAtTheEnd(AppFixture &f, const QString &name)
{
    // Returns nothing because QTRY_VERIFY leaves its function by a plain return.
    QQuickItem *screen = f.currentScreen();
    QQuickItem *page = screen->findChild<QQuickItem *>(u"page"_s);
    // Setting the position directly avoids a flick animation. The end is content height minus view
    // height: 1400 in a view of 800 gives 600, while 500 in 800 would give -300 and is raised to
    // 0, as a short page has nowhere to scroll.
    page->setProperty("contentY",
                      std::max(0.0, page->property("contentHeight").toReal() - page->height()));
    QQuickItem *control = screen->findChild<QQuickItem *>(name);
    QTRY_VERIFY(control->isVisible());
    f.click(control);
}

/// Types `text` into the field named `name`, as a finger and a keyboard would.
void type(AppFixture &f, QQuickItem *screen, const QString &name, const QString &text)
{
    QQuickItem *field = screen->findChild<QQuickItem *>(name);
    QVERIFY2(field, qPrintable(name));
    f.click(field);
    // Key events are sent to the window, which passes them to the item with active focus; typing
    // before the click has moved the focus would put the text elsewhere.
    QTRY_VERIFY(field->hasActiveFocus());
    // Each character travels as the event's text with an unknown key code, so signs such as "@" or
    // "?" need no key mapping or modifier.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, f.window(), Qt::Key_unknown, c, Qt::NoModifier);
}

/// Keeps the addresses handed to the platform for one scheme instead of opening them.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // The handler is registered by slot name, so "open" has to stay a slot with exactly that name.
    // From here on, openUrl() calls for the scheme arrive in this object.
    explicit UrlRecorder(const QString &scheme) : m_scheme(scheme)
    {
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The registration is global to the process, so it is given back here; later tests then get
    // the platform's normal handling for the scheme.
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(m_scheme); }

    // Kept in order of arrival. Comparing the whole list checks the address and also that it was
    // opened exactly once.
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }

private:
    QString m_scheme;
};

} // namespace

/// The favourites, the two mail forms and the about screen in the real app, offscreen,
/// against the demo gateway.
class TestForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init() before every test function, so the rule applies to each of them and not
    // only to the first.
    void init() { AppFixture::failOnQmlWarnings(); }

    // Two app runs share one storage folder. The first adds two ads online; the second starts with
    // the gateway stopped, so whatever it lists must come from the folder. It then removes the ads
    // one by one down to the empty message.
    void favouritesOnlineThenOffline()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        QList<int> ids;
        // Both starts on the same device.
        const QTemporaryDir device;
        {
            // The enclosing braces destroy this first app before the second one opens the same
            // folder.
            AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
            const AnnonceRecords annonces = newAnnonces(f);
            QVERIFY(annonces.size() >= 2);
            MainContext &context = f.app().context();
            // Added on their details screens, as an ads list opens them.
            for (int i : {0, 1}) {
                ScreenData data;
                data.annonce = annonces.at(i);
                context.navigatorManager().gotoView(ViewNames::AnnonceDetailsView, data);
                QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
                tapAtTheEnd(f, u"addToFavoris"_s);
                // The remove button taking the place of the add button is the visible sign that
                // the ad was accepted; only then does the test leave the screen.
                QTRY_VERIFY(
                    f.currentScreen()->findChild<QQuickItem *>(u"removeToFavoris"_s)->isVisible());
                // Kept in the order of adding, which is also the row order expected after the
                // restart.
                ids.append(annonces.at(i)->id);
                f.pressBackKey();
                QVERIFY(shows(f, ViewNames::HomeView));
                QTest::qWait(300);
            }
            // The pictures are fetched in the background. If the gateway stopped while one was
            // still pending, the offline run would have no file to show for it.
            QTRY_COMPARE_WITH_TIMEOUT(context.localPictures().pendingDownloads(), 0,
                                      AppFixture::Timeout);

            f.click(f.item(u"favorisBtn"_s));
            QVERIFY(shows(f, ViewNames::MaSelectionView));
            QQuickItem *screen = f.currentScreen();
            QTRY_COMPARE(rowCount(screen), 2);
            QVERIFY(!msgShown(screen));
            QTRY_VERIFY(!f.item(u"favorisBtn"_s)->isEnabled());
        }

        // A new start with no network: the favourites and their pictures are all there.
        gateway.stop();
        AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
        f.click(f.item(u"favorisBtn"_s));
        QVERIFY(shows(f, ViewNames::MaSelectionView));
        QQuickItem *screen = f.currentScreen();
        QTRY_COMPARE(rows(screen).size(), 2);
        for (QQuickItem *row : rows(screen)) {
            // A local address only tells where the picture should be; the Ready status checked
            // below proves that the file exists and could be decoded.
            QVERIFY(row->property("iconSource").toUrl().isLocalFile());
            auto *icon = row->findChild<QQuickItem *>(u"icon"_s);
            QTRY_COMPARE(icon->property("status").toInt(), 1 /* Image.Ready */);
        }

        // Open one, remove it there: back here with one row; then the last: the message.
        for (int left : {1, 0}) {
            // As a person does: a row tapped within a few milliseconds of the return finds
            // the back key not yet armed again.
            QTest::qWait(300);
            // `left` is the number of rows after this pass: 2 rows become 1 and the message stays
            // hidden, then 1 becomes 0 and it appears. The top row is tapped both times, so the
            // second pass opens the ad that moved up.
            f.click(rows(screen).first());
            QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
            const AnnoncePtr opened =
                f.currentScreen()->property("screenData").value<ScreenData>().annonce;
            QVERIFY(opened && opened->isFavoris);
            // With ids {a, b} the first pass takes a and leaves {b}, which is what the top row
            // must be in the second pass.
            QCOMPARE(opened->id, ids.takeFirst());
            tapAtTheEnd(f, u"removeToFavoris"_s);
            SkinnableAlert *question = nullptr;
            // The assignment inside the macro is repeated on each poll, so `question` holds the
            // dialog as soon as one exists.
            QTRY_VERIFY((question = shownDialog(f)));
            QTRY_VERIFY(question->popup()->property("opened").toBool());
            QCOMPARE(question->text(), Messages::SUPPRIMER_DE_LA_SELECTION);
            QQuickItem *oui = buttonUnder(question->popupItem(), Messages::OUI);
            QQuickItem *non = buttonUnder(question->popupItem(), Messages::NON);
            QVERIFY(oui && non);
            // The bar has laid its buttons out side by side.
            QTRY_VERIFY(oui->mapToScene({}).x() != non->mapToScene({}).x());
            // Before the bar is laid out both buttons share one position, and this click could
            // have landed on the other answer.
            f.click(oui);
            QVERIFY(shows(f, ViewNames::MaSelectionView));
            // `screen` is still the object found before the loop, as the details screen was
            // stacked on top of it. The list must therefore have updated in place, without being
            // rebuilt.
            QTRY_COMPARE(rowCount(screen), left);
            QCOMPARE(msgShown(screen), left == 0);
        }
    }

    // Follows one message from the ad to the form, through the gateway call and the confirmation,
    // and back to the ad.
    void aContactMessageIsSentAndLeadsBack()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        const AnnoncePtr annonce = newAnnonces(f).first();
        NavigatorManager &navigator = f.app().context().navigatorManager();
        ScreenData data;
        data.annonce = annonce;
        navigator.gotoView(ViewNames::AnnonceDetailsView, data);
        QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
        // Remembered so that the last check can compare pointers: the way back must lead to this
        // very screen, not to a new one for the same ad.
        QQuickItem *details = f.currentScreen();
        tapAtTheEnd(f, u"mail"_s);
        QVERIFY(shows(f, ViewNames::SendMailView));
        QQuickItem *form = f.currentScreen();
        // The safety line stands under the fields, in the form's smaller text.
        auto *note = form->findChild<QQuickItem *>(u"safetyNote"_s);
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->property("text").toString(),
                 u"Ne versez jamais d'argent avant d'avoir vu le véhicule et ses papiers."_s);
        QCOMPARE_LT(note->property("font").value<QFont>().pixelSize(),
                    form->findChild<QQuickItem *>(u"fullname"_s)->property("font").value<QFont>().pixelSize());

        type(f, form, u"fullname"_s, u"Amine Alaoui"_s);
        type(f, form, u"email"_s, u"amine@example.ma"_s);
        type(f, form, u"tel"_s, u"0612345678"_s);
        type(f, form, u"message"_s, u"Est-elle toujours disponible ?"_s);
        f.click(form->findChild<QQuickItem *>(u"send"_s));
        // Compared at once, without polling: the notice has to be set by the time the click has
        // been handled, before any answer from the gateway.
        QCOMPARE(f.app().context().toaster().text(), Messages::ENVOI_EN_COURS);

        SkinnableAlert *alert = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((alert = shownDialog(f)), AppFixture::Timeout);
        QCOMPARE(alert->text(), Messages::MESSAGE_ENVOYE);
        QCOMPARE(alert->title(), Messages::TITRE_CONTACT_ANNONCEUR);
        // value(0) yields an empty string when no such call was made, so the check below fails
        // with a message where first() on an empty list would be invalid.
        const QString sent = gateway.calls().filter(u"Mail.contacterAnnonceur"_s).value(0);
        // Arguments are checked by position, including those the test did not fill in: null in
        // third place and false in sixth. The prefix ends inside the link, so whatever follows it
        // up to the id is left open.
        QVERIFY2(
            sent.startsWith(
                u"Mail.contacterAnnonceur [\"Amine Alaoui\",\"amine@example.ma\",null,\"0612345678\",\"Est-elle toujours disponible ?\",false,\""_s +
                annonce->link),
            qPrintable(sent));
        // The comma is part of the match so that only the whole number counts: for id 42 the call
        // must end in ",42]", which ",142]" does not.
        QVERIFY(sent.endsWith(u","_s + QString::number(annonce->id) + u"]"_s));

        // The back key does not leave while the dialog is up; its button leads to the ad.
        f.pressBackKey();
        // A fixed wait, because the expected result is that nothing happens and there is no change
        // to poll for.
        QTest::qWait(300);
        QCOMPARE(f.currentScreen(), form);
        QTRY_VERIFY(dialogButton(alert));
        f.click(dialogButton(alert));
        QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
        QCOMPARE(f.currentScreen(), details);
    }

    // Opening an ad is enough to record it here, with no button involved. As with the favourites,
    // a second run without the gateway must show what the first one stored.
    void recentlyViewedOnlineThenOffline()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        const QTemporaryDir device;
        QList<int> opened;
        {
            AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
            const AnnonceRecords annonces = newAnnonces(f);
            MainContext &context = f.app().context();
            for (int i : {0, 1}) {
                ScreenData data;
                data.annonce = annonces.at(i);
                context.navigatorManager().gotoView(ViewNames::AnnonceDetailsView, data);
                QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
                // Prepended because the screen lists the latest visit first: after ads 0 and 1 are
                // opened, the list holds the id of ad 1 and then that of ad 0, so first() belongs
                // to the top row.
                opened.prepend(annonces.at(i)->id);
                f.pressBackKey();
                QVERIFY(shows(f, ViewNames::HomeView));
                QTest::qWait(300);
            }
            QTRY_COMPARE_WITH_TIMEOUT(context.localPictures().pendingDownloads(), 0,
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
            // Only the fixed start of the note is compared, since the rest depends on when the
            // test runs.
            QVERIFY(row->property("note").toString().startsWith(u"Consultée le "_s));
            QVERIFY(row->findChild<QQuickItem *>(u"note"_s)->isVisible());
        }

        // Opened, the snapshot says when it was seen, and shows its stored picture.
        QTest::qWait(300);
        f.click(rows(screen).first());
        QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
        QQuickItem *details = f.currentScreen();
        const AnnoncePtr annonce = details->property("screenData").value<ScreenData>().annonce;
        QCOMPARE(annonce->id, opened.first());
        auto *snapshot = details->findChild<QQuickItem *>(u"snapshotLine"_s);
        QVERIFY(snapshot->isVisible());
        QVERIFY(snapshot->property("text").toString().startsWith(u"Consultée le "_s));
        QTRY_VERIFY(details->findChild<QQuickItem *>(u"annonceImg"_s)
                        ->property("pictureSource").toUrl().isLocalFile());

        // Back, "Tout effacer" leaves the message.
        f.pressBackKey();
        QVERIFY(shows(f, ViewNames::RecentlyViewedView));
        QTest::qWait(300);
        f.click(screen->findChild<QQuickItem *>(u"clearRecents"_s));
        QTRY_VERIFY(msgShown(screen));
        // The service is asked as well, so that a list which merely looks empty would not pass.
        QVERIFY(f.app().context().recentlyViewedService().visits().isEmpty());
    }

    // The ads go straight into the favourites service, which skips the details screens; choosing,
    // comparing and dragging are what is checked here.
    void comparingThreeFavouritesSideBySide()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        const AnnonceRecords annonces = newAnnonces(f);
        MaSelectionService &favourites = f.app().context().maSelectionService();
        for (int i : {0, 1, 2})
            favourites.addNewSelection(*annonces.at(i));

        f.click(f.item(u"favorisBtn"_s));
        QVERIFY(shows(f, ViewNames::MaSelectionView));
        QQuickItem *screen = f.currentScreen();
        QTRY_COMPARE(rows(screen).size(), 3);
        QQuickItem *compare = screen->findChild<QQuickItem *>(u"compare"_s);
        f.click(screen->findChild<QQuickItem *>(u"chooseToCompare"_s));
        QTRY_VERIFY(compare->isVisible());
        // The button appears with the choosing mode but stays disabled while nothing is chosen. It
        // must become enabled after the three taps below, with the count in its label.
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
        // Columns are named "column0" to "column2" and have to be looked up through the item tree,
        // as findChild() follows QObject parents only.
        for (int i : {0, 1, 2})
            columns.append(drawnItem(table, u"column"_s + QString::number(i)));
        // One check covers all three lookups before any column is dereferenced.
        QVERIFY(!columns.contains(nullptr));
        // The lowest price is marked in its column.
        qsizetype cheapest = 0;
        // Amounts are compared, not price texts, which would sort "100" before "90". The strict
        // comparison keeps the first of equal prices: 90, 70, 70 ends with index 1.
        for (qsizetype i = 1; i < 3; ++i) {
            if (ComparisonTable::amountOf(annonces.at(i)->prix) <
                ComparisonTable::amountOf(annonces.at(cheapest)->prix))
                cheapest = i;
        }
        QVERIFY(std::ranges::any_of(columns.at(cheapest)->childItems(), [&](QQuickItem *cell) {
            return cell->objectName() == "marked"_L1 &&
                   cell->property("value").toString() == annonces.at(cheapest)->prix;
        }));

        // On a phone the three columns are wider than the screen: a drag moves them together.
        QVERIFY(table->property("contentWidth").toReal() > table->width());
        // Scene coordinates include the table's scroll offset, which a column's own x does not, so
        // they show where a column really stands.
        const auto sceneXs = [&] {
            QList<qreal> xs;
            for (QQuickItem *column : columns)
                xs.append(column->mapToScene({}).x());
            return xs;
        };
        const QList<qreal> before = sceneXs();
        // Starting at 80 % of the width leaves room for a 200 pixel drag to the left: in a table
        // 480 wide it runs from 384 to 184.
        const QPoint start = table->mapToScene({table->width() * 0.8, table->height() / 2}).toPoint();
        QTest::mousePress(f.window(), Qt::LeftButton, {}, start);
        // Ten moves of 20 pixels, 16 ms apart, look like a finger dragging rather than one jump.
        // The last one ends 200 pixels from the start, exactly where the button is released.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(f.window(), start - QPoint(step * 20, 0), 16);
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, start - QPoint(200, 0));
        QTRY_VERIFY(!table->property("moving").toBool());
        // The distance is read back, not assumed to be 200, because the drag threshold and any
        // movement after the release change it. With an offset of 180, a column that stood at 240
        // must now be at 60.
        const qreal moved = table->property("contentX").toReal();
        QVERIFY(moved > 0);
        const QList<qreal> after = sceneXs();
        for (qsizetype i = 0; i < columns.size(); ++i)
            QCOMPARE(after[i], before[i] - moved);
    }

    // While the list is open canPopView is false, so the back key closes the list and leaves the
    // form alone. The test closes the list once by the key and once by a choice, and each time
    // leaving must be possible again.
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
        QTRY_COMPARE(villes->labels().size(), 40);

        f.click(villes);
        QTRY_VERIFY(f.item(u"villeCBList"_s)->isVisible());
        QVERIFY(!navigator.canPopView);
        f.pressBackKey();
        QTRY_VERIFY(!f.item(u"villeCBList"_s)->isVisible());
        QTRY_VERIFY(navigator.canPopView);
        // Gives a late pop time to show itself before the form is checked to be still there.
        QTest::qWait(300);
        QCOMPARE(f.currentScreen(), form);

        // Chosen: the list closes and shows the choice; the back key leaves again.
        f.click(villes);
        QTRY_VERIFY(f.item(u"villeCBList"_s)->isVisible());
        QQuickItem *rabat = nullptr;
        QTRY_VERIFY((rabat = buttonUnder(f.item(u"villeCBList"_s), u"Rabat"_s)));
        f.click(rabat);
        QTRY_VERIFY(!f.item(u"villeCBList"_s)->isVisible());
        QVERIFY(navigator.canPopView);
        QCOMPARE(villes->displayText(), u"Rabat"_s);
        f.pressBackKey();
        QVERIFY(shows(f, ViewNames::HomeView));
    }

    // The gateway is told to fail this one call. The user must lose nothing: the failure is
    // reported by a toast, no dialog appears, the texts stay and the button works again.
    void aRefusedMessageStaysInTheForm()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--fail"_s, u"Mail.envoyerAUnAmi"_s}),
                 qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        ScreenData data;
        data.annonce = newAnnonces(f).first();
        f.app().context().navigatorManager().gotoView(ViewNames::AnnonceDetailsView, data);
        QVERIFY(shows(f, ViewNames::AnnonceDetailsView));
        tapAtTheEnd(f, u"mailShare"_s);
        QVERIFY(shows(f, ViewNames::SendMailToFriendView));
        QQuickItem *form = f.currentScreen();

        // Used twice, to fill the fields and to compare them after the failure, so both sides stay
        // in step.
        const QList<std::pair<QString, QString>> typed{{u"fullname"_s, u"Amine Alaoui"_s},
                                                       {u"email"_s, u"amine@example.ma"_s},
                                                       {u"friendFullname"_s, u"Sara Bennani"_s},
                                                       {u"friendEmail"_s, u"sara@example.ma"_s}};
        for (const auto &[name, text] : typed)
            type(f, form, name, text);
        QQuickItem *send = form->findChild<QQuickItem *>(u"send"_s);
        f.click(send);
        // The button is blocked while the answer is awaited and must come back after the failure,
        // or the user could not try again.
        QTRY_VERIFY(!send->isEnabled());
        Toaster &toaster = f.app().context().toaster();
        // The failure text may be on display already or still queued behind the earlier notice, so
        // both places count.
        QTRY_VERIFY_WITH_TIMEOUT(toaster.pending().contains(Messages::ECHEC_ENVOI) ||
                                     toaster.text() == Messages::ECHEC_ENVOI,
                                 AppFixture::Timeout);
        QTRY_VERIFY(send->isEnabled());
        QVERIFY(!shownDialog(f));
        for (const auto &[name, text] : typed)
            QCOMPARE(form->findChild<QQuickItem *>(name)->property("text").toString(), text);
        // Exactly one call: the app must not repeat a failed message by itself.
        QCOMPARE(gateway.calls().filter(u"Mail.envoyerAUnAmi"_s).size(), 1);
    }

    void theAboutScreenOpensItsLinksOutside()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        const QTemporaryDir device;
        const QUrl page(u"https://127.0.0.1/+maker"_s);
        // The temporary QSettings object is destroyed at the end of this statement, which writes
        // the file before the app starts and reads it.
        QSettings(device.path() + u"/velora.ini"_s, QSettings::IniFormat)
            .setValue(u"maker/googlePlus"_s, page.toString());
        AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
        UrlRecorder mail(u"mailto"_s);
        UrlRecorder web(u"https"_s);
        f.click(f.item(u"aproposBtn"_s));
        QVERIFY(shows(f, ViewNames::AproposView));
        QQuickItem *screen = f.currentScreen();
        // Unlike a screen with a mediator, this one must have none registered in the map.
        QVERIFY(!f.app().context().mediatorMap().mediatorOf(screen));
        QTRY_VERIFY(!f.item(u"aproposBtn"_s)->isEnabled());

        f.click(screen->findChild<QQuickItem *>(u"makerMail"_s));
        // Compared right after the click, so the address must be handed over while the click is
        // being handled.
        QCOMPARE(mail.opened, QList<QUrl>{QUrl(u"mailto:contact@velora.example"_s)});
        f.click(screen->findChild<QQuickItem *>(u"googleplus"_s));
        QCOMPARE(web.opened, QList<QUrl>{page});
        QTest::qWait(200);
        QCOMPARE(f.currentScreen(), screen);
    }

    /// Pictures of the four screens for a look, taken only when VELORA_SCREENSHOT_DIR names a
    /// folder (under Xvfb: QT_QPA_PLATFORM=xcb xvfb-run ...).
    void screenshots()
    {
        // Skipped before any process or window is started, so an ordinary run costs nothing.
        if (AppFixture::screenshotFolder().isEmpty())
            QSKIP("VELORA_SCREENSHOT_DIR is not set");
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString(), u"--profile"_s, u"phone-dpi240"_s});
        MainContext &context = f.app().context();
        const AnnonceRecords annonces = newAnnonces(f);
        for (int i : {0, 3, 7})
            context.maSelectionService().addNewSelection(*annonces.at(i));
        // Waits for the stored pictures, so that the favourites are not photographed with
        // downloads still running.
        QTRY_COMPARE_WITH_TIMEOUT(context.localPictures().pendingDownloads(), 0,
                                  AppFixture::Timeout);
        const auto save = [&](const QString &name) {
            // Leaves time for transitions to end before the picture is taken.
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
        type(f, f.currentScreen(), u"email"_s, u"Amine@example.ma"_s);
        // This click is expected to bring up a dialog. It is photographed over the form, then
        // closed, and the form is taken again without it.
        f.click(f.currentScreen()->findChild<QQuickItem *>(u"send"_s));
        QTRY_VERIFY(shownDialog(f));
        save(u"sendmail-refused"_s);
        f.click(dialogButton(shownDialog(f)));
        // The dialog object must be gone first, or it could still be in the next picture.
        QTRY_VERIFY(!shownDialog(f));
        save(u"sendmail"_s);

        context.navigatorManager().gotoView(ViewNames::SendMailToFriendView, data);
        QVERIFY(shows(f, ViewNames::SendMailToFriendView));
        save(u"sendmailtofriend"_s);
    }
};

// The .moc include that follows is required because classes with Q_OBJECT are defined in this
// source file and not in a header.
QTEST_MAIN(TestForms)
#include "tst_forms.moc"
