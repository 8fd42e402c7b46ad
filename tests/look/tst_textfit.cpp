#include "core/controllers/MainMenuItems.h"
#include "core/models/AnnonceList.h"
#include "core/models/NewAnnoncesModel.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "support/LoopbackPort.h"
#include "support/Profiles.h"
#include "ui/MainContext.h"
#include "ui/views/components/AnnoncesContentsMessages.h"
#include "ui/views/components/AutoMarque.h"
#include "ui/views/skins/AppTheme.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QQuickItem>
#include <QResource>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// The texts drawn inside `root` that are wider than their own box, and so cut; a text that
/// ends in an ellipsis where it is too long is not.
QStringList cutTexts(QQuickItem *root)
{
    constexpr int ElideNone = 3; // Text.ElideNone
    QStringList cut;
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (!item->isVisible())
            continue;
        if (item->inherits("QQuickText") && item->property("elide").toInt() == ElideNone &&
            item->property("contentWidth").toReal() > item->width() + 0.5)
            cut.append(item->property("text").toString());
        items.append(item->childItems());
    }
    return cut;
}

} // namespace

/// Text that fits where the layout is narrow: the home screen's brand column in landscape,
/// with no server to reach, in every size class.
class TestTextFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { AppFixture::failOnQmlWarnings(); }

    /// Every screen, filled from the demo gateway, in each size class and orientation.
    void everyScreenFits_data() { addProfileRows(); }
    void everyScreenFits()
    {
        QFETCH(QStringList, profile);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f(QStringList{u"--gateway"_s, gateway.url().toString()} + profile);
        NavigatorManager &navigator = f.app().context().navigatorManager();
        QTRY_VERIFY_WITH_TIMEOUT(f.screenName().startsWith(u"HomeView"_s) && f.isSettled(),
                                 AppFixture::Timeout);
        // The home's panels filled, and the first page of new ads there for the screens of
        // an ad.
        navigator.gotoView(
            ViewNames::AnnoncesView,
            ScreenData::list(u"LES NOUVELLES ANNONCES"_s, MainMenuItems::NOUVELLES_ANNONCES));
        QTRY_VERIFY(f.screenName().startsWith(ViewNames::AnnoncesView) && f.isSettled());
        QTRY_VERIFY_WITH_TIMEOUT(f.app().context().newAnnoncesModel().entries() &&
                                     f.app().context().newAnnoncesModel().entries()->size() > 0,
                                 AppFixture::Timeout);
        ScreenData ad;
        ad.annonce = f.app().context().newAnnoncesModel().entries()->at(0);

        const QList<std::pair<QString, ScreenData>> screens{
            {ViewNames::AnnoncesView,
             ScreenData::list(u"LES NOUVELLES ANNONCES"_s, MainMenuItems::NOUVELLES_ANNONCES)},
            {ViewNames::AnnonceDetailsView, ad},
            {ViewNames::AnnonceSearchView, {}},
            {ViewNames::MaSelectionView, {}},
            {ViewNames::AproposView, {}},
            {ViewNames::SendMailView, ad},
            {ViewNames::SendMailToFriendView, ad},
        };
        navigator.goHome();
        QTRY_VERIFY(f.screenName().startsWith(u"HomeView"_s) && f.isSettled());
        QTRY_VERIFY_WITH_TIMEOUT(cutTexts(f.window()->contentItem()).isEmpty() &&
                                     f.item(u"marqueList"_s)->property("count").toInt() > 0,
                                 AppFixture::Timeout);
        for (const auto &[view, data] : screens) {
            navigator.goHome();
            QTRY_VERIFY(f.screenName().startsWith(u"HomeView"_s) && f.isSettled());
            navigator.gotoView(view, data);
            QTRY_VERIFY(f.screenName().startsWith(view) && f.isSettled());
            // What the screen waits for has come: its panel of messages has gone.
            QTRY_VERIFY_WITH_TIMEOUT(
                f.currentScreen()->property("messagesState").toString().isEmpty() ||
                    !f.currentScreen()->property("messagesState").isValid(),
                AppFixture::Timeout);
            QTest::qWait(100);
            const QStringList cut = cutTexts(f.window()->contentItem());
            QVERIFY2(cut.isEmpty(), qPrintable(view + u": "_s + cut.join(u" | "_s)));
        }
    }

    void theBrandColumnsMessageFits_data()
    {
        QTest::addColumn<QString>("profile");
        for (const char *profile :
             {"phone-dpi160", "phone-dpi240", "phone-dpi320", "phone-1080", "tablet"})
            QTest::newRow(profile) << QString::fromLatin1(profile);
    }
    void theBrandColumnsMessageFits()
    {
        QFETCH(QString, profile);
        AppFixture f({u"--gateway"_s, u"http://127.0.0.1:%1"_s.arg(unusedLoopbackPort()),
                      u"--profile"_s, profile, u"--landscape"_s});
        auto *grid = qobject_cast<AutoMarque *>(f.item(u"carousel"_s));
        QTRY_COMPARE_WITH_TIMEOUT(grid->messagesState(), AnnoncesContentsMessages::NO_INTERNET,
                                  15000);
        QVERIFY(grid->width() < grid->height());
        const QStringList cut = cutTexts(grid);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | "_s)));
    }

    /// The typefaces the app bundles are registered from the program's own bytes: stored
    /// uncompressed, they are read in place, with no copy of them kept on the heap.
    void bundledTypefacesAreReadInPlace()
    {
        for (const QString &file : {u"LiberationSans-Regular.ttf"_s, u"LiberationSans-Bold.ttf"_s,
                                    u"MaterialIcons-Regular.ttf"_s}) {
            const QResource resource(u":/Velora/assets/fonts/"_s + file);
            QVERIFY2(resource.isValid(), qPrintable(file));
            QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        }
        AppFixture f({u"--gateway"_s, u"http://127.0.0.1:%1"_s.arg(unusedLoopbackPort())});
        const AppTheme &theme = f.app().context().theme();
        QCOMPARE(theme.fontFamily(), u"Liberation Sans"_s);
        // Not installed on the system: only the bundled bytes can give it.
        QVERIFY(QFontDatabase::families().contains(theme.iconFamily()));
        const QFontInfo icons(QFont(theme.iconFamily()));
        QCOMPARE(icons.family(), theme.iconFamily());
    }

    void aWordNeverOutgrowsTheWidth_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("room enough") << 25 << 2000.0 << false;
        QTest::newRow("a narrow column") << 25 << 90.0 << true;
        QTest::newRow("narrower than any size") << 25 << 1.0 << true;
    }
    void aWordNeverOutgrowsTheWidth()
    {
        QFETCH(int, size);
        QFETCH(qreal, width);
        QFETCH(bool, shrinks);
        const QString family = u"Liberation Sans"_s;
        const QStringList texts{AnnoncesContentsMessages::noInternetLabel(),
                                AnnoncesContentsMessages::ressayerLabel()};
        const int fitted = AnnoncesContentsMessages::fittedTextSize(size, width, family, texts);
        QCOMPARE(fitted < size, shrinks);
        QVERIFY(fitted >= 1);
        // The widest word at a size: it fits at the size chosen, and not at one more.
        const auto widestWord = [&](int pixelSize) {
            QFont font(family);
            font.setPixelSize(pixelSize);
            const QFontMetricsF metrics(font);
            qreal widest = 0;
            for (const QString &word : texts.join(u' ').split(u' ', Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(word));
            return widest;
        };
        if (fitted > 1)
            QVERIFY(widestWord(fitted) <= width);
        if (shrinks && fitted > 1)
            QVERIFY(widestWord(fitted + 1) > width);
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
