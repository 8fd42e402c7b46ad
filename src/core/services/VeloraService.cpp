/*
 * Prepares a remoting object for one call and ties the caller's handlers to it.
 */
#include "services/VeloraService.h"

VeloraService::VeloraService(QNetworkAccessManager *network, QUrl endpoint)
    : m_network(network), m_endpoint(std::move(endpoint))
{
}

void VeloraService::initCall(const QString &serviceName, ResultHandler resultHandler,
                             FaultHandler faultHandler)
{
    m_remotingObject = RemotingObject::create(m_network, m_endpoint, serviceName);
    RemotingObject *remote = m_remotingObject.get();
    // An empty handler must stay unconnected, since calling an empty std::function throws. The
    // remote is its own context, so the connection does not depend on this service.
    if (resultHandler)
        QObject::connect(remote, &RemotingObject::result, remote, std::move(resultHandler));
    if (faultHandler)
        QObject::connect(remote, &RemotingObject::fault, remote, std::move(faultHandler));
}
