/*
 * Sends every gateway call through a VeloraService of its own and adapts the handlers to what it
 * expects. Plain results reach their handler through initCall(), whereas pages of ads arrive by a
 * signal of the remoting object.
 */
#include "services/GatewayCalls.h"

#include "services/VeloraService.h"

GatewayCalls::GatewayCalls(QNetworkAccessManager *network, QUrl endpoint)
    : m_network(network), m_endpoint(std::move(endpoint))
{
}

namespace {

// Drops the two texts that come with a fault, as the Gateway handler takes none.
VeloraService::FaultHandler anyFault(Gateway::FaultHandler onFault)
{
    return [onFault = std::move(onFault)](const QString &, const QString &) { onFault(); };
}

} // namespace

void GatewayCalls::call(const QString &service, const QString &method,
                        const QList<AmfValue> &arguments, ResultHandler onResult,
                        FaultHandler onFault)
{
    VeloraService call(m_network, m_endpoint);
    call.initCall(service, std::move(onResult), anyFault(std::move(onFault)));
    call.remotingObject()->call(method, arguments);
}

void GatewayCalls::callForAnnonces(const QString &service, const QString &method,
                                   const QList<AmfValue> &arguments, PageHandler onPage,
                                   FaultHandler onFault)
{
    VeloraService call(m_network, m_endpoint);
    call.initCall(service, nullptr, anyFault(std::move(onFault)));
    RemotingObject *remote = call.remotingObject();
    // Connected before the call is sent, with the remoting object as context: the local service
    // object ends with this function, ahead of the answer.
    QObject::connect(remote, &RemotingObject::annonces, remote, std::move(onPage));
    remote->callForAnnonces(method, arguments);
}
