#include "core/models/NewAnnoncesModel.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "ui/MainContext.h"

#include <QAccessible>
#include <QQmlExpression>

#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

bool isIgnored(QQuickItem *item)
{
    QQmlContext *context = qmlContext(item);
    if (!context)
        return false;
    QQmlExpression ignored(context, item, u"Accessible.ignored"_s);
    return ignored.evaluate().toBool();
}

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

/// What a screen reader must be able to announce: buttons, fields, choice lists, sliders,
/// list rows and pictures with a source.
bool needsName(QQuickItem *item)
{
    static const char *const interactive[] = {"QQuickAbstractButton", "QQuickTextInput",
                                              "QQuickTextEdit",       "QQuickComboBox",
                                              "QQuickSlider",         "QQuickRangeSlider"};
    for (const char *type : interactive) {
        if (item->inherits(type))
            return true;
    }
    if (item->inherits("QQuickImage"))
        return !item->property("source").toUrl().isEmpty();
    // A row sits in the view's content item; the view's highlight and scroll indicator do not
    // speak for themselves.
    QQuickItem *parent = item->parentItem();
    QQuickItem *view = parent ? parent->parentItem() : nullptr;
    return view && view->inherits("QQuickItemView") &&
           parent == view->property("contentItem").value<QQuickItem *>() &&
           item != view->property("highlightItem").value<QQuickItem *>();
}

/// Items on the display that need a name and have none; an ignored item and its children
/// are left out, as a screen reader leaves them out.
QStringList unnamed(QQuickItem *root)
{
    QStringList found;
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (!item->isVisible() || isIgnored(item))
            continue;
        // The text inside a text field is the field's own.
        const bool field = item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        // A glyph of the icon typeface (the private use area) says nothing to a listener.
        const QString spoken = accessibleName(item);
        if (std::ranges::any_of(spoken,
                                [](QChar c) { return c.category() == QChar::Other_PrivateUse; }))
            found.append(u"a glyph: "_s + spoken);
        if (needsName(item) && accessibleName(item).isEmpty()) {
            const QString name = item->objectName();
            found.append(QString::fromLatin1(item->metaObject()->className()) +
                         (name.isEmpty() ? QString() : u" \""_s + name + u'"'));
        }
        if (!field)
            items.append(item->childItems());
    }
    return found;
}

/// The items of `root` that assistive technology sees (accessible and not ignored).
QStringList spokenItems(QQuickItem *root)
{
    QStringList heard;
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        items.append(item->childItems());
        for (QObject *child : item->children()) {
            if (child->inherits("QQuickAccessibleAttached") && !child->property("ignored").toBool())
                heard.append(accessibleName(item));
        }
    }
    return heard;
}

} // namespace

/// Every screen of the app, as a screen reader meets it: nothing that can be pressed,
/// typed into or looked at is left without a name.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QAccessible::setActive(true);
        QVERIFY2(m_gateway.start(), qPrintable(m_gateway.errorString()));
    }
    void init() { AppFixture::failOnQmlWarnings(); }

    void everyScreenNamesWhatItShows_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("withAd");
        QTest::newRow("home") << ViewNames::HomeView << false;
        QTest::newRow("ads list") << ViewNames::AnnoncesView << false;
        QTest::newRow("details") << ViewNames::AnnonceDetailsView << true;
        QTest::newRow("search") << ViewNames::AnnonceSearchView << false;
        QTest::newRow("favourites") << ViewNames::MaSelectionView << false;
        QTest::newRow("recently viewed") << ViewNames::RecentlyViewedView << false;
        QTest::newRow("comparison") << ViewNames::CompareView << true;
        QTest::newRow("about") << ViewNames::AproposView << false;
        QTest::newRow("contact form") << ViewNames::SendMailView << true;
        QTest::newRow("send to a friend") << ViewNames::SendMailToFriendView << true;
    }
    void everyScreenNamesWhatItShows()
    {
        QFETCH(QString, view);
        QFETCH(bool, withAd);
        AppFixture f({u"--gateway"_s, m_gateway.url().toString()});
        MainContext &context = f.app().context();
        // The ads list holds the ad that the details and the forms show.
        NavigatorManager &navigator = context.navigatorManager();
        navigator.gotoView(ViewNames::AnnoncesView,
                           ScreenData::list(u"LES NOUVELLES ANNONCES"_s, u"NOUVELLES_ANNONCES"_s));
        QTRY_VERIFY_WITH_TIMEOUT(context.newAnnoncesModel().hasEntries(), AppFixture::Timeout);
        // A screen asked for while the stack still changes is ignored.
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
        navigator.goHome();
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
        if (view != ViewNames::HomeView) {
            ScreenData data =
                view == ViewNames::AnnoncesView
                    ? ScreenData::list(u"LES NOUVELLES ANNONCES"_s, u"NOUVELLES_ANNONCES"_s)
                    : ScreenData{};
            if (withAd) {
                data.annonce = context.newAnnoncesModel().entries()->at(0);
                data.annonces = context.newAnnoncesModel().entries()->records().mid(0, 3);
            }
            navigator.gotoView(view, data);
        }
        // A screen's QML type is named after its C++ view.
        QTRY_VERIFY_WITH_TIMEOUT(f.screenName().startsWith(view + u'_'), AppFixture::Timeout);
        // Let pictures and lists arrive, and the transition settle.
        QTest::qWait(1500);
        const QStringList missing = unnamed(f.window()->contentItem());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
        // The screens under the one on top are not read at all.
        for (QQuickItem *screen : f.item(u"navigator"_s)->childItems()) {
            if (screen != f.currentScreen() && screen->inherits("Screen")) {
                const QStringList heard = spokenItems(screen);
                QVERIFY2(heard.isEmpty(), qPrintable(heard.join(u", "_s)));
            }
        }
    }

private:
    GatewayProcess m_gateway;
};

QTEST_MAIN(TestAccessibility)
#include "tst_names.moc"
