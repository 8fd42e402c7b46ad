#pragma once

#include "ui/VeloraMobile.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

/// The real app in an offscreen window, with its own storage folder: a temporary one, or
/// `dataDir` when given, so that a second fixture on the same folder is a second start of
/// the app on the same device.
class AppFixture
{
public:
    /// How long a test waits for the app to reach a state, in milliseconds.
    static constexpr int Timeout = 15000;

    /// `shown`, when given, is called with the window as soon as it is shown, before its first
    /// frame.
    explicit AppFixture(const QStringList &arguments = {}, const QString &dataDir = {},
                        const std::function<void(QQuickWindow *)> &shown = {});

    VeloraMobile &app() { return *m_app; }
    QQuickWindow *window() const { return m_app->window(); }
    /// The storage root given to the app (--data-dir).
    QString dataDir() const { return m_dataDir; }
    int exitRequests() const { return m_exitRequests; }

    /// The view stack has settled: no transition runs, its last change is reported. Input
    /// is ignored until then, as a finger's is.
    bool isSettled() const;
    /// The item named `objectName`, anywhere in the window.
    QQuickItem *item(const QString &objectName) const;
    /// The item named `objectName` among the items drawn in the window, also those a view or
    /// a repeater made, which have no object parent to find them by.
    QQuickItem *drawnItem(const QString &objectName) const;
    /// The same among the items drawn under `root`.
    static QQuickItem *drawnItem(QQuickItem *root, const QString &objectName);
    /// The screen on top of the view stack.
    QQuickItem *currentScreen() const;
    /// The QML type name of the screen on top; a screen's type is named after its C++ view.
    QString screenName() const;
    /// Clicks the middle of an item, as a finger would.
    void click(QQuickItem *item) const;
    /// Taps "nouvelles" on the home and waits for the new ads screen, settled; null when it
    /// does not show within Timeout.
    QQuickItem *openNouvelles() const;
    /// The buttons of the dialogs on the display, in bar order.
    QList<QQuickItem *> dialogButtons() const;
    /// The ads list of a list screen ("annoncesList"), its rows drawn, and whether its model
    /// holds the loading row.
    static QQuickItem *annoncesList(QQuickItem *screen);
    static int rowCount(QQuickItem *screen);
    static bool holdsLoadingRow(QQuickItem *screen);
    void pressBackKey() const;
    /// The text of the toast drawn in the window, if one is.
    QString shownToast() const;

    /// The folder VELORA_SCREENSHOT_DIR names, made if missing; empty when it is not set.
    static QString screenshotFolder();
    /// Saves the window as `name`.png in screenshotFolder().
    bool screenshot(const QString &name) const;

    /// Makes any QML warning printed during the current test function fail it; call it
    /// from init() so that it holds for every function of a suite.
    static void failOnQmlWarnings();

private:
    std::unique_ptr<QTemporaryDir> m_ownDataDir;
    QString m_dataDir;
    std::unique_ptr<VeloraMobile> m_app;
    int m_exitRequests = 0;
};
