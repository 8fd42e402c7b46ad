#pragma once

#include "core/platform/Clock.h"
#include "ui/AppOptions.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

#include <functional>
#include <memory>

class AppTheme;
class AddressOpener;
class Clipboard;
class BackKey;
class KeyboardNavigation;
class MainContext;
class QNetworkAccessManager;
class QQmlComponent;
class QQuickItem;
class ThumbnailCache;
class QQuickWindow;
class QtViewStack;
class ScreenMetrics;
class SplashScreen;
class SettingsStore;
class StartupTrace;
class TextScale;

/// The application object: the window with its header, view stack and footer, the
/// platform edges, and the context that owns everything else.
class VeloraMobile : public QObject
{
    Q_OBJECT

public:
    explicit VeloraMobile(AppOptions options, QObject *parent = nullptr);
    ~VeloraMobile() override;

    /// Shows the window; its screens are built and the context's start-up runs once the
    /// window's first frame is under way (screensBuilt). False when the window cannot be made.
    bool start();
    /// The screens are built: header, view stack with the home screen, footer.
    bool hasScreens() const;

    QQuickWindow *window() const { return m_window; }
    QQmlEngine &engine() { return m_engine; }
    MainContext &context() { return *m_context; }
    ScreenMetrics &metrics() { return *m_metrics; }
    BackKey &backKey() { return *m_backKey; }

    /// Replaces what "Oui" to the exit question does (quitting the application).
    void setExitAction(std::function<void()> exit) { m_exit = std::move(exit); }
    void exit();

Q_SIGNALS:
    void screensBuilt();

private:
    void buildScreens();
    /// Saves the picture asked for with --screenshot and quits: with status 1 and the reason
    /// on stderr when it cannot be saved.
    void saveScreenshot();
    void showScreens();
    void activate();
    void traceStart();

    // First, so that the trace sees everything the start does.
    std::unique_ptr<StartupTrace> m_trace;
    AppOptions m_options;
    std::unique_ptr<ScreenMetrics> m_metrics;
    std::unique_ptr<SettingsStore> m_settingsStore;
    // Before the theme replaces the platform's default font, which tells the platform's scale.
    std::unique_ptr<TextScale> m_textScale;
    SystemClock m_clock;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<BackKey> m_backKey;
    std::unique_ptr<AddressOpener> m_addressOpener;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<QtViewStack> m_viewStack;
    std::function<void()> m_exit;
    // Outlives the engine, which does not own it.
    std::unique_ptr<ThumbnailCache> m_thumbnailCache;
    QQmlEngine m_engine;
    std::unique_ptr<MainContext> m_context;
    std::unique_ptr<AppTheme> m_theme;
    std::unique_ptr<KeyboardNavigation> m_keyboard;
    QPointer<QQuickWindow> m_window;
    // Part of the window.
    SplashScreen *m_splash = nullptr;
    // The screens' container, compiled while the window's first frame is set up.
    std::unique_ptr<QQmlComponent> m_screens;
    bool m_firstFrameUnderWay = false;
    bool m_screensBuilt = false;
    bool m_screensShown = false;
    QPointer<QQuickItem> m_container;
};
