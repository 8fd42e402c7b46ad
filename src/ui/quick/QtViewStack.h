#pragma once

#include "core/platform/ViewStack.h"
#include "ui/quick/FocusTrail.h"

#include <QPointer>
#include <QStringList>

class MainContainer;
class QQuickItem;

/// The view stack over the Qt Quick Controls StackView of the screens' container, which
/// pushes and pops its screens. It exists before the window that draws it: the container is
/// attached once the screens are built. Changes are reported once the StackView's transition
/// is over, as a device's navigator does, so input during a transition finds it changing.
/// Once settled, the screen on top has the keyboard focus (back on the item that opened the
/// screen above, when that one closed) and is the only one assistive technology sees.
/// Once a popped screen is gone, the window gives back what only it used (see
/// releaseGraphics()).
class QtViewStack final : public ViewStack
{
    Q_OBJECT

public:
    explicit QtViewStack(QString firstViewName, QObject *parent = nullptr);

    /// The screens whose StackView draws the stack; its first screen is the first view.
    void attach(MainContainer &screens);

    void push(const QString &viewName, const ScreenData &data) override;
    void pop() override;
    void popToFirst() override;
    int depth() const override;
    QString activeViewName() const override;

    static QUrl urlOf(const QString &viewName);

private Q_SLOTS:
    void busyChanged();
    void scheduleSettle();
    void releaseGraphics();

private:
    void started();
    void settle();
    void finishChanges();
    bool isBusy() const;
    void releaseOnceGone(QQuickItem *screen);

    QPointer<MainContainer> m_screens;
    QPointer<QQuickItem> m_stackView;
    QStringList m_names;
    bool m_settleScheduled = false;
    bool m_releaseScheduled = false;
    FocusTrail m_focusTrail;
    /// Where the focus goes once the stack has settled; none: the screen on top.
    QPointer<QQuickItem> m_focusReturn;
};
