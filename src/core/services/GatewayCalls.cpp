/*
 * Turns each gateway request into one remoting exchange: newCall makes the object and connects the
 * fault handler, then the public method connects the handler for its kind of answer. Only after
 * that is the request sent, so no answer can find its handler missing. Between calls only the
 * network access and the endpoint are kept.
 */
#include "core/services/GatewayCalls.h"

#include "wire/remoting/RemotingObject.h"

GatewayCalls::GatewayCalls(QNetworkAccessManager *network, QUrl endpoint)
    : m_network(network), m_endpoint(std::move(endpoint))
{
}

std::shared_ptr<RemotingObject> GatewayCalls::newCall(const QString &service,
                                                      FaultHandler onFault) const
{
    // A new remoting object per call, nothing reused; once sent, the call keeps it alive until
    // its answer has come.
    std::shared_ptr<RemotingObject> remote = RemotingObject::create(m_network, m_endpoint, service);
    // The object is its own context, so the connection ends with it. The fault's two strings are
    // dropped, since the handler takes no arguments.
    QObject::connect(
        remote.get(), &RemotingObject::fault, remote.get(),
        [onFault = std::move(onFault)](const QString &, const QString &) { onFault(); });
    return remote;
}

void GatewayCalls::call(const QString &service, const QString &method,
                        const QList<AmfValue> &arguments, ResultHandler onResult,
                        FaultHandler onFault)
{
    const std::shared_ptr<RemotingObject> remote = newCall(service, std::move(onFault));
    QObject::connect(remote.get(), &RemotingObject::result, remote.get(), std::move(onResult));
    remote->call(method, arguments);
}

void GatewayCalls::callForAnnonces(const QString &service, const QString &method,
                                   const QList<AmfValue> &arguments, PageHandler onPage,
                                   FaultHandler onFault)
{
    const std::shared_ptr<RemotingObject> remote = newCall(service, std::move(onFault));
    // Callers get pages here, through annonces; result is not connected.
    QObject::connect(remote.get(), &RemotingObject::annonces, remote.get(), std::move(onPage));
    remote->callForAnnonces(method, arguments);
}
