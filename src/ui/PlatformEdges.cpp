/*
 * Turns one run's command-line options into the concrete objects the rest of the app works on: a
 * given screen profile, data folder or valid gateway wins over what the device or the settings
 * file says. The constructor builds the members in the order they are declared, so the settings
 * store exists before the text scale and the settings that read it, and the settings and storage
 * roots before the thumbnail cache. Its body then sets the network's timeout and hooks the cache
 * into the engine.
 */
#include "ui/PlatformEdges.h"

#include "core/navigation/ViewNames.h"
#include "core/platform/AddressOpener.h"
#include "core/platform/BackKey.h"
#include "core/platform/Clipboard.h"
#include "core/platform/Platform.h"
#include "core/platform/ScreenMetrics.h"
#include "core/platform/SettingsStore.h"
#include "core/utils/TextScale.h"
#include "ui/AppOptions.h"
#include "ui/quick/QtViewStack.h"
#include "ui/quick/ThumbnailCache.h"

#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QScreen>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The landscape option turns only a profile, so it has no effect on a measured screen.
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

// The gateway goes into the returned copy only; the settings file keeps its own host.
AppSettings settingsOf(const SettingsStore &store, const AppOptions &options)
{
    AppSettings settings = AppSettings::load(store);
    if (options.gateway.isValid())
        settings.webHost = options.gateway;
    return settings;
}

} // namespace

PlatformEdges::PlatformEdges(const AppOptions &options, std::function<void()> exit)
    : m_metrics(metricsFor(options)),
      m_settingsStore(std::make_unique<QSettingsStore>(settingsFile(options))),
      m_textScale(std::make_unique<TextScale>(*m_settingsStore, Platform::textScale(),
                                              options.textScalePercent)),
      m_network(std::make_unique<QNetworkAccessManager>()),
      m_backKey(std::make_unique<BackKey>(std::move(exit))),
      m_addressOpener(std::make_unique<QtAddressOpener>()),
      m_clipboard(std::make_unique<QtClipboard>()),
      m_navigator(std::make_unique<QtViewStack>(ViewNames::HomeView)),
      m_settings(settingsOf(*m_settingsStore, options)),
      m_storageRoots(DataStorage::Roots::fromPlatform(options.dataDir)),
      m_thumbnailCache(std::make_unique<ThumbnailCache>(m_storageRoots.applicationStorageFolder,
                                                        m_settings.timeoutMs)),
      m_engine(std::make_unique<QQmlEngine>())
{
    m_network->setTransferTimeout(m_settings.timeoutMs);
    // Set before any QML is loaded, because the engine creates its network manager through the
    // factory on first need and then keeps it.
    m_engine->setNetworkAccessManagerFactory(m_thumbnailCache.get());
    m_engine->addImportPath(u"qrc:/"_s);
}

// Defined here, where the types the header only forward-declares are complete, as the unique_ptr
// members need to delete them.
PlatformEdges::~PlatformEdges() = default;
