#pragma once

#include <QObject>

#include <functional>

class QWindow;

/// The hardware back key of a device. On a desktop Esc and Alt+Left stand for it.
/// Listeners of `pressed` may suppress the platform's default action (leaving the app);
/// when none does, the default action runs.
class BackKey : public QObject
{
    Q_OBJECT

public:
    explicit BackKey(std::function<void()> defaultAction, QObject *parent = nullptr);

    /// Watches the key presses of a window.
    void watch(QWindow *window);
    /// One press of the key: what the window's key events come to.
    void press();
    /// Called by a listener of `pressed` while it runs.
    void suppressDefault() { m_suppressed = true; }

Q_SIGNALS:
    void pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_defaultAction;
    bool m_suppressed = false;
};
