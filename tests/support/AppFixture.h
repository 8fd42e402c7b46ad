#pragma once

#include "VeloraMobile.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

/// The real app in an offscreen window. Its storage folder is resolved once per run, so
/// every app of one test process shares one temporary data folder: a second fixture is
/// a second start of the app on the same device.
class AppFixture
{
public:
    explicit AppFixture(const QStringList &arguments = {});

    VeloraMobile &app() { return *m_app; }
    QQuickWindow *window() const { return m_app->window(); }
    static QString dataDir();
    int exitRequests() const { return m_exitRequests; }

    /// The item named `objectName`, anywhere in the window.
    QQuickItem *item(const QString &objectName) const;
    /// The screen on top of the view stack.
    QQuickItem *currentScreen() const;
    /// Clicks the middle of an item, as a finger would.
    void click(QQuickItem *item) const;
    void pressBackKey() const;

    /// Makes any QML warning printed during the current test function fail it; call it
    /// from init() so that it holds for every function of a suite.
    static void failOnQmlWarnings();

private:
    std::unique_ptr<VeloraMobile> m_app;
    int m_exitRequests = 0;
};
