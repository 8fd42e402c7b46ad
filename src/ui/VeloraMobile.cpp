#include "ui/VeloraMobile.h"

#include "core/navigation/ViewNames.h"
#include "core/platform/AddressOpener.h"
#include "core/platform/BackKey.h"
#include "core/platform/Clipboard.h"
#include "core/platform/Clock.h"
#include "core/platform/Platform.h"
#include "core/platform/ScreenMetrics.h"
#include "core/platform/SettingsStore.h"
#include "core/utils/TextScale.h"
#include "ui/MainContext.h"
#include "ui/mediation/MediatedView.h"
#include "ui/quick/KeyboardNavigation.h"
#include "ui/quick/QtViewStack.h"
#include "ui/quick/StartupTrace.h"
#include "ui/quick/ThumbnailCache.h"
#include "ui/views/HomeView.h"
#include "ui/views/components/AproposLinks.h"
#include "ui/views/components/SplashScreen.h"
#include "ui/views/skins/AppTheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<ScreenMetrics> metricsFor(const AppOptions &options)
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    if (!options.profile) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return ScreenMetrics::ofScreen(screen->size(), screen->devicePixelRatio(),
                                       Platform::densityClassOf(screen->physicalDotsPerInch()),
                                       Platform::versionText());
    }
#endif
    DeviceProfile profile = options.profile.value_or(DeviceProfile::defaultProfile());
    if (options.landscape)
        profile = profile.landscape();
    return std::make_unique<ScreenMetrics>(profile.screenWidth, profile.densityClass,
                                           QSizeF(profile.windowSize), Platform::versionText());
}

QString settingsFile(const AppOptions &options)
{
    const QString folder = options.dataDir.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                               : options.dataDir;
    QDir().mkpath(folder);
    return folder + u"/velora.ini"_s;
}

} // namespace

VeloraMobile::VeloraMobile(AppOptions options, QObject *parent)
    : QObject(parent), m_trace(StartupTrace::fromEnvironment()), m_options(std::move(options)),
      m_metrics(metricsFor(m_options)),
      m_settingsStore(std::make_unique<QSettingsStore>(settingsFile(m_options))),
      m_textScale(std::make_unique<TextScale>(*m_settingsStore, Platform::textScale(),
                                              m_options.textScalePercent)),
      m_network(std::make_unique<QNetworkAccessManager>()),
      m_backKey(std::make_unique<BackKey>([this] { exit(); })),
      m_addressOpener(std::make_unique<QtAddressOpener>()),
      m_clipboard(std::make_unique<QtClipboard>()),
      m_viewStack(std::make_unique<QtViewStack>(ViewNames::HomeView)),
      m_exit([] { QCoreApplication::quit(); })
{
    if (m_trace)
        m_trace->countDownloads(m_network.get());
    AppSettings settings = AppSettings::load(*m_settingsStore);
    if (m_options.gateway.isValid())
        settings.webHost = m_options.gateway;
    m_network->setTransferTimeout(settings.timeoutMs);
    const DataStorage::Roots storageRoots = DataStorage::Roots::fromPlatform(m_options.dataDir);
    m_thumbnailCache =
        std::make_unique<ThumbnailCache>(storageRoots.applicationStorageFolder, settings.timeoutMs);
    m_engine.setNetworkAccessManagerFactory(m_thumbnailCache.get());
    m_context = std::make_unique<MainContext>(
        *this, MainContext::Platform{*m_metrics, *m_settingsStore, m_clock, *m_network, *m_backKey,
                                     *m_addressOpener, *m_clipboard, m_engine, *m_viewStack,
                                     settings, storageRoots});
}

VeloraMobile::~VeloraMobile()
{
    // Views and their mediators go before the context that they refer to; the screens go
    // before the window whose size their bindings read.
    delete m_container;
    delete m_window;
}

void VeloraMobile::exit()
{
    m_exit();
}

bool VeloraMobile::start()
{
    m_engine.addImportPath(u"qrc:/"_s);
    m_theme = std::make_unique<AppTheme>(m_context->annonceUtils(), *m_textScale);
    m_theme->provideTo(m_engine);
    m_keyboard = std::make_unique<KeyboardNavigation>(nullptr);
    m_keyboard->provideTo(m_engine);
    m_context->aproposLinks().provideTo(m_engine);

    QQmlComponent windowComponent(&m_engine, QUrl(u"qrc:/Velora/VeloraMobile.qml"_s));
    m_window = qobject_cast<QQuickWindow *>(windowComponent.create());
    m_splash = m_window ? m_window->findChild<SplashScreen *>() : nullptr;
    if (!m_splash) {
        qWarning().noquote() << windowComponent.errorString();
        return false;
    }
    m_window->resize(m_metrics->applicationSize().toSize());
    connect(m_window, &QQuickWindow::widthChanged, this,
            [this] { m_metrics->setApplicationSize(m_window->size()); });
    connect(m_window, &QQuickWindow::heightChanged, this,
            [this] { m_metrics->setApplicationSize(m_window->size()); });
    m_context->attachTo(*m_window);
    m_keyboard->watch(m_window);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && hasScreens())
                    activate();
            });

    // The window shows at once. Its first frame sets up the graphics, which holds the UI
    // thread; the screens are built after it (below), from a container compiled meanwhile on
    // the QML engine's loading thread.
    m_screens = std::make_unique<QQmlComponent>(&m_engine, QUrl(u"qrc:/Velora/MainContainer.qml"_s),
                                                QQmlComponent::Asynchronous);
    connect(m_screens.get(), &QQmlComponent::statusChanged, this, &VeloraMobile::buildScreens);
    const auto onceSynchronised = [this](std::function<void()> then) {
        connect(m_window, &QQuickWindow::afterSynchronizing, this, std::move(then),
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    };
    // The frame after the first readies the home screen's pipelines. With data stored, the
    // screens are built while it is drawn, so that what the stores hold shows soonest. On a
    // first start, with only loading panels to show, they are built once it is drawn: the UI
    // thread then never waits for the pipelines to be readied before it can draw again.
    onceSynchronised([this, onceSynchronised] {
        m_splash->warmUp();
        const auto build = [this] {
            m_firstFrameUnderWay = true;
            buildScreens();
        };
        if (m_context->hadStoredData())
            onceSynchronised(build);
        else
            connect(
                m_window, &QQuickWindow::frameSwapped, this, build,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    });
    if (m_trace)
        traceStart();
    m_window->show();
    if (!m_options.screenshot.isEmpty()) {
        QTimer::singleShot(m_options.screenshotDelayMs, this, &VeloraMobile::saveScreenshot);
    }
    return true;
}

void VeloraMobile::saveScreenshot()
{
    const QString file = m_options.screenshot;
    const QDir folder = QFileInfo(file).absoluteDir();
    QImageWriter writer(file);
    QString reason;
    if (!folder.exists())
        reason = u"the folder "_s + QDir::toNativeSeparators(folder.path()) + u" does not exist"_s;
    else if (!writer.write(m_window->grabWindow()))
        reason = writer.errorString();
    if (reason.isEmpty()) {
        QCoreApplication::quit();
        return;
    }
    // Told whatever the logging rules say: it is the outcome the command asked for.
    std::fprintf(stderr, "velora-mobile: cannot save the screenshot %s: %s\n", qPrintable(file),
                 qPrintable(reason));
    QCoreApplication::exit(1);
}

void VeloraMobile::buildScreens()
{
    if (m_screensBuilt || !m_firstFrameUnderWay || m_screens->isLoading())
        return;
    // Kept until the end: the component may still be emitting the change that calls this.
    m_screensBuilt = true;
    QQmlComponent *component = m_screens.get();
    // The views complete only after start-up, so that each finds its mediator's mapping.
    auto *container = qobject_cast<QQuickItem *>(component->beginCreate(m_engine.rootContext()));
    auto *stackView = container ? container->findChild<QQuickItem *>(u"navigator"_s) : nullptr;
    if (!stackView) {
        qCritical().noquote() << component->errorString();
        delete container;
        QCoreApplication::exit(1);
        return;
    }
    m_container = container;
    container->setParent(m_window->contentItem());
    container->setParentItem(m_window->contentItem());
    m_viewStack->attach(stackView);
    m_context->startup();
    component->completeCreate();
    // Filled on a later turn: building the screens and filling them are two shorter holds of
    // the UI thread. The splash covers the frame between.
    QMetaObject::invokeMethod(this, &VeloraMobile::showScreens, Qt::QueuedConnection);
}

void VeloraMobile::showScreens()
{
    // The home screen is ready: its panels show what the stores hold, or their loading state.
    MediatedView::settleAll(m_window);
    m_screensShown = true;
    m_splash->dismiss();
    if (m_trace)
        m_trace->markNextFrame(u"homeReady"_s);
    activate();
    Q_EMIT screensBuilt();
}

bool VeloraMobile::hasScreens() const
{
    return m_screensShown && m_container;
}

void VeloraMobile::traceStart()
{
    connect(m_splash, &SplashScreen::phaseChanged, m_trace.get(), [this] {
        if (m_splash->isGone())
            m_trace->markNextFrame(u"splashGone"_s);
    });
    m_trace->watch(m_window, [this] {
        const HomeView *home = m_container ? m_container->findChild<HomeView *>() : nullptr;
        return home && home->isFilled() && m_splash->isGone();
    });
}

void VeloraMobile::activate()
{
    m_theme->applyTextSizes();
    if (auto *header = m_window->findChild<QQuickItem *>(u"header"_s))
        QMetaObject::invokeMethod(header, "focusHomeRequested");
}
