#pragma once

#include "core/navigation/ScreenData.h"

#include <QObject>
#include <QString>

/// The application's stack of screens. Changes take effect after the call returns and are
/// reported by `changed` once the stack has settled (its transition over): one report for
/// every settled state reached by changes since the last one, even when they leave the
/// stack as deep as it was (a push and a pop inside one transition).
class ViewStack : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void push(const QString &viewName, const ScreenData &data) = 0;
    virtual void pop() = 0;
    virtual void popToFirst() = 0;
    virtual int depth() const = 0;
    /// The class name of the screen on top.
    virtual QString activeViewName() const = 0;

    /// From a change until the stack has settled and reported it.
    bool isChanging() const { return m_changes != m_reportedChanges; }

Q_SIGNALS:
    void changed();

protected:
    /// Implementations call this for every change they start...
    void changeStarted() { ++m_changes; }
    /// ... and this once the stack has settled after them.
    void settled()
    {
        if (!isChanging())
            return;
        m_reportedChanges = m_changes;
        Q_EMIT changed();
    }

private:
    quint64 m_changes = 0;
    quint64 m_reportedChanges = 0;
};
