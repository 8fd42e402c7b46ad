#pragma once

#include "views/ScreenData.h"

#include <QObject>
#include <QString>

/// The application's stack of screens. Changes take effect after the call returns;
/// depthChanged tells when the number of screens has changed.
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

Q_SIGNALS:
    void depthChanged();
};
