#pragma once

#include <QObject>
#include <QString>

/// A typed app signal without values. Dispatch is synchronous: listeners run before
/// dispatch returns, in the order they were added. A listener added with a context
/// object goes away with it; a listen-once listener is removed before it runs.
class Signal : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void dispatch() { Q_EMIT dispatched(); }

    template<typename Functor> QMetaObject::Connection listen(const QObject *context, Functor &&f)
    {
        return connect(this, &Signal::dispatched, context, std::forward<Functor>(f),
                       Qt::DirectConnection);
    }
    template<typename Functor>
    QMetaObject::Connection listenOnce(const QObject *context, Functor &&f)
    {
        return connect(this, &Signal::dispatched, context, std::forward<Functor>(f),
                       Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    }
    static void stopListening(const QMetaObject::Connection &connection)
    {
        QObject::disconnect(connection);
    }

Q_SIGNALS:
    void dispatched();
};

/// A typed app signal that carries one text.
class TextSignal : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void dispatch(const QString &text) { Q_EMIT dispatched(text); }

    template<typename Functor> QMetaObject::Connection listen(const QObject *context, Functor &&f)
    {
        return connect(this, &TextSignal::dispatched, context, std::forward<Functor>(f),
                       Qt::DirectConnection);
    }

Q_SIGNALS:
    void dispatched(const QString &text);
};
