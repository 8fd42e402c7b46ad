#include "device/QtViewStack.h"

#include <QQuickItem>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

QtViewStack::QtViewStack(QString firstViewName, QObject *parent)
    : ViewStack(parent), m_names{std::move(firstViewName)}
{
}

void QtViewStack::attach(QQuickItem *stackView)
{
    m_stackView = stackView;
    connect(stackView, SIGNAL(busyChanged()), this, SLOT(busyChanged()));
    connect(stackView, SIGNAL(depthChanged()), this, SLOT(scheduleSettle()));
}

QUrl QtViewStack::urlOf(const QString &viewName)
{
    return QUrl(u"qrc:/Velora/views/"_s + viewName + u".qml"_s);
}

void QtViewStack::push(const QString &viewName, const ScreenData &data)
{
    m_names.append(viewName);
    QMetaObject::invokeMethod(m_stackView, "pushScreen", Q_ARG(QVariant, urlOf(viewName)),
                              Q_ARG(QVariant, QVariant::fromValue(data)));
    started();
}

void QtViewStack::pop()
{
    if (m_names.size() < 2)
        return;
    m_names.removeLast();
    QMetaObject::invokeMethod(m_stackView, "popScreen");
    started();
}

void QtViewStack::popToFirst()
{
    if (m_names.size() < 2)
        return;
    m_names.resize(1);
    QMetaObject::invokeMethod(m_stackView, "popToFirst");
    started();
}

int QtViewStack::depth() const
{
    return m_stackView ? m_stackView->property("depth").toInt() : 0;
}

QString QtViewStack::activeViewName() const
{
    return m_names.last();
}

bool QtViewStack::isBusy() const
{
    return m_stackView && m_stackView->property("busy").toBool();
}

void QtViewStack::started()
{
    changeStarted();
    // Once the StackView has started its transition, or at once when it runs none.
    scheduleSettle();
}

void QtViewStack::busyChanged()
{
    // At once at the end of a transition, so that no input slips in before the report.
    if (!isBusy())
        settled();
}

void QtViewStack::scheduleSettle()
{
    if (m_settleScheduled)
        return;
    m_settleScheduled = true;
    QTimer::singleShot(0, this, &QtViewStack::settle);
}

void QtViewStack::settle()
{
    m_settleScheduled = false;
    // A change that started a transition is reported at its end.
    if (!isBusy())
        settled();
}
