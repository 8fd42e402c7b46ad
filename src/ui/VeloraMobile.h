#pragma once

#include "ui/AppOptions.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <memory>

class MainContainer;
class MainContext;
class QQmlComponent;
class SplashScreen;
class StartupTrace;

/// The application object: the window with the splash, then the screens (header, view
/// stack, footer) built into it, over the context that builds and owns everything else.
class VeloraMobile : public QObject
{
    Q_OBJECT

public:
    explicit VeloraMobile(AppOptions options, QObject *parent = nullptr);
    ~VeloraMobile() override;

    /// Shows the window; its screens are built and the context's start-up runs once the
    /// window's first frame is under way (screensBuilt). False, with the reason logged, when
    /// the window cannot be made.
    bool start();
    /// The screens are built: header, view stack with the home screen, footer.
    bool hasScreens() const;

    QQuickWindow *window() const { return m_window; }
    /// The screens, once built.
    MainContainer *screens() const;
    MainContext &context() { return *m_context; }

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
    std::function<void()> m_exit;
    std::unique_ptr<MainContext> m_context;
    QPointer<QQuickWindow> m_window;
    // Part of the window.
    SplashScreen *m_splash = nullptr;
    // The screens' container, compiled while the window's first frame is set up.
    std::unique_ptr<QQmlComponent> m_screens;
    bool m_firstFrameUnderWay = false;
    bool m_screensBuilt = false;
    bool m_screensShown = false;
    QPointer<MainContainer> m_container;
};
