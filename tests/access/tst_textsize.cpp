/*
 * Runs the app at two text sizes and compares the pixel size of each text found on a screen, then
 * checks that a size picked on the about screen survives a restart. open() brings the app to a
 * screen through the same navigation calls each time, and textSizes() collects what is drawn
 * there. The gateway process is shared by all tests, while each text size gets an app of its own.
 * The restart test links its two apps only through a common data folder.
 */
#include "core/models/NewAnnoncesModel.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/utils/TextScale.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "ui/MainContext.h"

#include <QFont>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// The pixel size of every visible text of `root` that is words, not a picture's glyph, by
/// its text (the first one of each text).
QHash<QString, qreal> textSizes(QQuickItem *root)
{
    // Keyed by the words themselves, so that the same text can be looked up again in an app run at
    // another size.
    QHash<QString, qreal> sizes;
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        // Taking from the front while children go to the back walks the tree level by level, so
        // for a repeated text the one nearest to `root` is kept.
        QQuickItem *item = items.takeFirst();
        // Skips the children too, as they are queued only after this check.
        if (!item->isVisible())
            continue;
        items.append(item->childItems());
        if (!item->inherits("QQuickText") && !item->inherits("QQuickTextInput"))
            continue;
        const QString text = item->property("text").toString().trimmed();
        const QFont font = item->property("font").value<QFont>();
        // Glyphs of the icon typeface stand for pictures; rich text sizes its own words.
        if (text.isEmpty() || font.family().contains(u"Material"_s) || text.contains(u'<'))
            continue;
        if (!sizes.contains(text))
            sizes.insert(text, font.pixelSize());
    }
    return sizes;
}

/// The app with the demo gateway on the screen `view` (the first new ad's where it shows one).
void open(AppFixture &f, const QString &view)
{
    // The QTRY macros return from this function only, not from the test that called it; callers
    // have to check QTest::currentTestFailed() afterwards.
    MainContext &context = f.app().context();
    NavigatorManager &navigator = context.navigatorManager();
    const ScreenData list = ScreenData::list(u"LES NOUVELLES ANNONCES"_s, u"NOUVELLES_ANNONCES"_s);
    navigator.gotoView(ViewNames::AnnoncesView, list);
    // The list is opened whatever `view` is, because it loads the ads that later screens take
    // their data from; entries()->at(0) needs at least one.
    QTRY_VERIFY_WITH_TIMEOUT(context.newAnnoncesModel().hasEntries(), AppFixture::Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
    if (view == ViewNames::AnnoncesView)
        return;
    navigator.goHome();
    QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
    if (view == ViewNames::HomeView)
        return;
    ScreenData data;
    // Set for every remaining screen, including those that may have no use for an ad; mid(0, 3)
    // takes fewer when the list is shorter.
    data.annonce = context.newAnnoncesModel().entries()->at(0);
    data.annonces = context.newAnnoncesModel().entries()->records().mid(0, 3);
    navigator.gotoView(view, data);
    QTRY_VERIFY_WITH_TIMEOUT(f.screenName().startsWith(view + u'_'), AppFixture::Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
}

} // namespace

/// The user's text size: every text of every screen drawn at it, chosen on the about screen
/// and kept for the next start.
class TestTextSize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_gateway.start(), qPrintable(m_gateway.errorString())); }
    void init() { AppFixture::failOnQmlWarnings(); }

    void everyTextOfAScreenGrows_data()
    {
        QTest::addColumn<QString>("view");
        for (const QString &view :
             {ViewNames::HomeView, ViewNames::AnnoncesView, ViewNames::AnnonceDetailsView,
              ViewNames::AnnonceSearchView, ViewNames::MaSelectionView,
              ViewNames::RecentlyViewedView, ViewNames::CompareView, ViewNames::AproposView,
              ViewNames::SendMailView, ViewNames::SendMailToFriendView})
            QTest::newRow(qPrintable(view)) << view;
    }
    void everyTextOfAScreenGrows()
    {
        QFETCH(QString, view);
        QHash<QString, qreal> sizes[2];
        const QStringList scales{u"100"_s, u"150"_s};
        // The app is destroyed at the end of each pass, so the two sizes never run side by side.
        // Index 0 holds the sizes at 100 percent, index 1 those at 150.
        for (int i = 0; i < 2; ++i) {
            AppFixture f(
                {u"--gateway"_s, m_gateway.url().toString(), u"--text-scale"_s, scales[i]});
            open(f, view);
            // Without this, a failure inside open() would go on to measure the wrong screen.
            if (QTest::currentTestFailed())
                return;
            sizes[i] = textSizes(f.currentScreen());
            // Inserting a hash replaces entries with the same key, so a text found both on the
            // screen and in the header counts with the header's size, in both passes alike.
            sizes[i].insert(textSizes(f.item(u"header"_s)));
            sizes[i].insert(textSizes(f.item(u"footer"_s)));
        }
        // An empty scan would let the loop below pass without having compared anything.
        QVERIFY(!sizes[0].isEmpty());
        QStringList unscaled;
        for (auto it = sizes[0].cbegin(); it != sizes[0].cend(); ++it) {
            // A text missing at 150 percent, such as one whose content differs between the runs,
            // is passed over. A 16 pixel text found in both must reach at least 16 * 1.5 - 1 = 23.
            const auto larger = sizes[1].constFind(it.key());
            // 1 pixel for the rounding of a whole-number size.
            if (larger != sizes[1].cend() && *larger < it.value() * 1.5 - 1)
                unscaled.append(u"%1 (%2 -> %3)"_s.arg(it.key()).arg(it.value()).arg(*larger));
        }
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u", "_s)));
    }

    void theAboutScreensChoiceIsKept()
    {
        QTemporaryDir dataDir;
        {
            // The inner scope ends the first app before its settings file is read and before a
            // second app opens the same folder.
            AppFixture f({u"--gateway"_s, m_gateway.url().toString()}, dataDir.path());
            // The default profile's text size is 16 pixels.
            QCOMPARE(f.window()->property("font").value<QFont>().pixelSize(), 16);
            f.app().context().navigatorManager().gotoView(ViewNames::AproposView);
            QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
            QQuickItem *choice = f.drawnItem(u"textScale150"_s);
            QVERIFY(choice);
            QTRY_VERIFY_WITH_TIMEOUT(choice->isVisible(), AppFixture::Timeout);
            QQuickItem *standard = f.drawnItem(u"textScale100"_s);
            QVERIFY(standard->property("checked").toBool());
            // Gives the choice the focus as Tab would, so that Space presses it.
            choice->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(f.window(), Qt::Key_Space);
            // 16 pixels at 150 percent make 24.
            QTRY_COMPARE(f.window()->property("font").value<QFont>().pixelSize(), 24);
            QVERIFY(choice->property("checked").toBool());
            QVERIFY(!standard->property("checked").toBool());
        }
        QSettings file(dataDir.path() + u"/velora.ini"_s, QSettings::IniFormat);
        QCOMPARE(file.value(QString::fromLatin1(TextScale::SettingKey)).toInt(), 150);
        // Started without --text-scale, which would override the stored choice, so the 24 pixels
        // below can only come from the file.
        AppFixture again({u"--gateway"_s, m_gateway.url().toString()}, dataDir.path());
        QCOMPARE(again.window()->property("font").value<QFont>().pixelSize(), 24);
    }

private:
    GatewayProcess m_gateway;
};

QTEST_MAIN(TestTextSize)
#include "tst_textsize.moc"
