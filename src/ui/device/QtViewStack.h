#pragma once

#include "device/ViewStack.h"

#include <QPointer>
#include <QStringList>

class QQuickItem;

/// The view stack over a Qt Quick Controls StackView whose QML defines pushScreen(url, data).
/// The depth is reported changed once a transition has finished, as a device's navigator
/// does, so a second back press during a pop finds the handler still disarmed.
class QtViewStack final : public ViewStack
{
    Q_OBJECT

public:
    explicit QtViewStack(QQuickItem *stackView, QString firstViewName, QObject *parent = nullptr);

    void push(const QString &viewName, const ScreenData &data) override;
    void pop() override;
    void popToFirst() override;
    int depth() const override;
    QString activeViewName() const override;

    static QUrl urlOf(const QString &viewName);

private Q_SLOTS:
    void scheduleSettle();

private:
    void settle();
    bool isBusy() const;

    QPointer<QQuickItem> m_stackView;
    QStringList m_names;
    int m_reportedDepth = 1;
    bool m_settleScheduled = false;
};
