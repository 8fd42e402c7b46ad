#pragma once

#include "core/platform/Clock.h"
#include "core/platform/DataStorage.h"
#include "core/services/AppSettings.h"

#include <functional>
#include <memory>

struct AppOptions;
class AddressOpener;
class BackKey;
class Clipboard;
class QNetworkAccessManager;
class QQmlEngine;
class QtViewStack;
class ScreenMetrics;
class SettingsStore;
class TextScale;
class ThumbnailCache;

/// The platform edges of one run, built from its command line in the order of the members
/// below, before anything that works on them: the screen, the settings with the text size,
/// the clock, the network, the back key, the open-address and clipboard edges, the view
/// stack, the storage folders, and the QML engine with its pictures' disk cache.
class PlatformEdges
{
public:
    /// `exit` is the back key's own action, leaving the app.
    PlatformEdges(const AppOptions &options, std::function<void()> exit);
    ~PlatformEdges();
    PlatformEdges(const PlatformEdges &) = delete;
    PlatformEdges &operator=(const PlatformEdges &) = delete;

    ScreenMetrics &metrics() const { return *m_metrics; }
    SettingsStore &settingsStore() const { return *m_settingsStore; }
    TextScale &textScale() const { return *m_textScale; }
    /// The time of the usage reports.
    const Clock &clock() const { return m_clock; }
    QNetworkAccessManager &network() const { return *m_network; }
    BackKey &backKey() const { return *m_backKey; }
    AddressOpener &addressOpener() const { return *m_addressOpener; }
    Clipboard &clipboard() const { return *m_clipboard; }
    /// The application's view stack: every NavigatorManager and mediator works on it.
    QtViewStack &navigator() const { return *m_navigator; }
    /// The settings file's values, with the command line's web host.
    const AppSettings &settings() const { return m_settings; }
    /// The storage root of this run, from the command line.
    const DataStorage::Roots &storageRoots() const { return m_storageRoots; }
    QQmlEngine &engine() const { return *m_engine; }

private:
    std::unique_ptr<ScreenMetrics> m_metrics;
    std::unique_ptr<SettingsStore> m_settingsStore;
    // Before the theme replaces the platform's default font, which tells the platform's scale.
    std::unique_ptr<TextScale> m_textScale;
    SystemClock m_clock;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<BackKey> m_backKey;
    std::unique_ptr<AddressOpener> m_addressOpener;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<QtViewStack> m_navigator;
    AppSettings m_settings;
    DataStorage::Roots m_storageRoots;
    // Outlives the engine, which does not own it.
    std::unique_ptr<ThumbnailCache> m_thumbnailCache;
    std::unique_ptr<QQmlEngine> m_engine;
};
