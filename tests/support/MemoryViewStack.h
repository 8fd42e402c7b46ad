#pragma once

#include "core/platform/ViewStack.h"

#include <QStringList>
#include <QTimer>

/// A view stack in memory that changes like the real one: the change is reported after the
/// call returns, from the event loop, and changes made before that are reported together.
class MemoryViewStack final : public ViewStack
{
    Q_OBJECT

public:
    explicit MemoryViewStack(QString firstViewName = QStringLiteral("HomeView"))
        : m_names{std::move(firstViewName)}
    {
    }

    void push(const QString &viewName, const ScreenData &data) override
    {
        m_names.append(viewName);
        lastData = data;
        started();
    }
    void pop() override
    {
        if (m_names.size() < 2)
            return;
        m_names.removeLast();
        started();
    }
    void popToFirst() override
    {
        if (m_names.size() < 2)
            return;
        m_names.resize(1);
        started();
    }
    int depth() const override { return int(m_names.size()); }
    QString activeViewName() const override { return m_names.last(); }

    QStringList names() const { return m_names; }
    ScreenData lastData;

private:
    void started()
    {
        changeStarted();
        QTimer::singleShot(0, this, [this] { settled(); });
    }

    QStringList m_names;
};
