/*
 * Starts the app as from a command line and gives tests the means to find items, send input and
 * read what is shown. The constructor runs the whole start in order: options, app, window, then
 * screens. Items are found either through object parents or through the tree of drawn items, since
 * neither way reaches everything. Input calls return without waiting for its effect, except
 * openNouvelles(), which waits until the new screen is on top and settled.
 */
#include "support/AppFixture.h"

#include "core/models/AnnonceList.h"
#include "core/navigation/NavigatorManager.h"
#include "ui/MainContext.h"
#include "ui/views/components/Toaster.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Members are initialised in the order of their declaration, so m_ownDataDir must stay declared
// before m_dataDir, which takes its path. A folder passed in is not removed with the fixture,
// which lets a second one start on it.
AppFixture::AppFixture(const QStringList &arguments, const QString &dataDir,
                       const std::function<void(QQuickWindow *)> &shown)
    : m_ownDataDir(dataDir.isEmpty() ? std::make_unique<QTemporaryDir>() : nullptr),
      m_dataDir(m_ownDataDir ? m_ownDataDir->path() : dataDir)
{
    QString error;
    const std::optional<AppOptions> options = AppOptions::parse(
        QStringList{u"velora-mobile"_s, u"--data-dir"_s, m_dataDir} + arguments, &error);
    if (!options)
        qFatal("bad test arguments: %s", qPrintable(error));
    m_app = std::make_unique<VeloraMobile>(*options);
    // Set before start(), so that a request made during the start is counted as well.
    m_app->setExitAction([this] { ++m_exitRequests; });
    if (!m_app->start())
        qFatal("the app did not start");
    // Must come before the wait below, which runs the event loop and so lets the first frame be
    // drawn.
    if (shown)
        shown(m_app->window());
    // This wait and the next only warn when they time out, so a test can go on with a window that
    // lacks its screens.
    if (!QTest::qWaitForWindowExposed(m_app->window()))
        qWarning("the window was not exposed");
    if (!QTest::qWaitFor([this] { return m_app->hasScreens(); }, Timeout))
        qWarning("the screens were not built");
}

bool AppFixture::isSettled() const
{
    return !m_app->context().navigatorManager().isChanging();
}

QQuickItem *AppFixture::item(const QString &objectName) const
{
    return window()->findChild<QQuickItem *>(objectName);
}

QQuickItem *AppFixture::drawnItem(const QString &objectName) const
{
    return drawnItem(window()->contentItem(), objectName);
}

QQuickItem *AppFixture::drawnItem(QQuickItem *root, const QString &objectName)
{
    // Searches level by level, so of several items with the name the one nearest the root wins.
    // The root itself can match, and so can hidden items.
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (item->objectName() == objectName)
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

QQuickItem *AppFixture::currentScreen() const
{
    // Needs the navigator to exist, so call it only once the screens are built.
    return item(u"navigator"_s)->property("currentItem").value<QQuickItem *>();
}

QString AppFixture::screenName() const
{
    // QML adds a suffix to the class name of its types, as in "AnnoncesView_QMLTYPE_12", so
    // compare the start of the name, not the whole.
    return QString::fromLatin1(currentScreen()->metaObject()->className());
}

void AppFixture::click(QQuickItem *item) const
{
    // An item of 100 by 40 at (10, 20) in the window is clicked at (60, 40). The click goes to the
    // window, so an item lying on top receives it instead.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
}

QQuickItem *AppFixture::openNouvelles() const
{
    click(item(u"nouvelles"_s));
    // The new screen can be on top while its transition still runs and input is ignored, so both
    // conditions are needed.
    const bool shown = QTest::qWaitFor(
        [this] { return screenName().startsWith(u"AnnoncesView"_s) && isSettled(); }, Timeout);
    return shown ? currentScreen() : nullptr;
}

QList<QQuickItem *> AppFixture::dialogButtons() const
{
    QList<QQuickItem *> buttons;
    for (QQuickItem *bar : window()->findChildren<QQuickItem *>(u"controlBarGroup"_s)) {
        for (QQuickItem *child : bar->childItems()) {
            // Children of the bar without a text property, such as plain layout items, are not
            // buttons.
            if (child->property("text").isValid() && child->isVisible())
                buttons.append(child);
        }
    }
    return buttons;
}

QQuickItem *AppFixture::annoncesList(QQuickItem *screen)
{
    return screen->findChild<QQuickItem *>(u"annoncesList"_s);
}

int AppFixture::rowCount(QQuickItem *screen)
{
    return annoncesList(screen)->property("count").toInt();
}

bool AppFixture::holdsLoadingRow(QQuickItem *screen)
{
    const auto *model = annoncesList(screen)->property("model").value<QAbstractItemModel *>();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(AnnonceList::IsLoadingRowRole).toBool())
            return true;
    }
    return false;
}

void AppFixture::pressBackKey() const
{
    QTest::keyClick(window(), Qt::Key_Escape);
}

QString AppFixture::shownToast() const
{
    const QQuickItem *toast = m_app->context().toaster().item();
    // An item with opacity 0 still reports itself visible, so the opacity is checked separately.
    if (!toast || toast->window() != window() || !toast->isVisible() || toast->opacity() == 0)
        return {};
    const auto *text = toast->findChild<QQuickItem *>(u"toastText"_s);
    return text && text->isVisible() ? text->property("text").toString() : QString();
}

// The pattern needs a line number after the file name, so a warning without one does not fail the
// test.
void AppFixture::failOnQmlWarnings()
{
    // QML reports a warning with the file and line it comes from: "qrc:/…/X.qml:12:5: …".
    QTest::failOnWarning(QRegularExpression(u"\\.qml:\\d+"_s));
}

QString AppFixture::screenshotFolder()
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

bool AppFixture::screenshot(const QString &name) const
{
    // Call this only when screenshotFolder() is not empty; otherwise the path would begin at the
    // file system root.
    return window()->grabWindow().save(screenshotFolder() + u'/' + name + u".png"_s);
}
