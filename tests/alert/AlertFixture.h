#pragma once

#include "core/platform/ScreenMetrics.h"
#include "core/platform/SettingsStore.h"
#include "core/utils/AnnonceUtils.h"
#include "core/utils/TextScale.h"
#include "ui/views/skins/AppTheme.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

/// A device of one of the desktop profiles: its metrics and the profile read from them.
struct Device
{
    explicit Device(int screenWidth = 480, int densityClass = 240, QSizeF size = {480, 800},
                    const QString &versionText = QStringLiteral("AND 6.4.2"))
        : metrics(screenWidth, densityClass, size, versionText), utils(metrics)
    {
    }

    ScreenMetrics metrics;
    AnnonceUtils utils;
};

/// The app's QML module in an engine, with the app's look at the standard text size, and an
/// offscreen window of the device's size whose content item is what dialogs and toasts are
/// shown over.
struct Screen
{
    explicit Screen(QSizeF size = {480, 800})
    {
        static const bool styled = (QQuickStyle::setStyle(QStringLiteral("Material")), true);
        Q_UNUSED(styled);
        engine.addImportPath(QStringLiteral("qrc:/"));
        theme.provideTo(engine);
        window.resize(size.toSize());
        window.show();
    }

    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    QQuickItem *content() const { return window.contentItem(); }

    // The palette and the text scale; the sizes come from the dialog's and toasts' device.
    Device themeDevice;
    MemorySettingsStore settings;
    TextScale textScale{settings, 1.0};
    AppTheme theme{themeDevice.utils, textScale};
    QQmlEngine engine;
    QQuickWindow window;
};

/// Every item under `root` (itself included) that passes `test`, depth first.
inline QList<QQuickItem *> findItems(QQuickItem *root,
                                     const std::function<bool(QQuickItem *)> &test)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (test(root))
        found.append(root);
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        found.append(findItems(child, test));
    return found;
}

inline QQuickItem *findNamed(QQuickItem *root, const QString &objectName)
{
    const QList<QQuickItem *> items =
        findItems(root, [&](QQuickItem *item) { return item->objectName() == objectName; });
    return items.isEmpty() ? nullptr : items.first();
}

inline QPointF sceneCentre(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

inline void clickItem(QQuickWindow *window, const QQuickItem *item)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(item).toPoint());
}
