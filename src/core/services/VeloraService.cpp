#include "services/VeloraService.h"

VeloraService::VeloraService(GatewayCalls calls) : m_calls(std::move(calls)) {}

void VeloraService::initCall(const QString &serviceName, ResultHandler resultHandler,
                             FaultHandler faultHandler)
{
    m_remotingObject = RemotingObject::create(m_calls.network, m_calls.endpoint, serviceName);
    RemotingObject *remote = m_remotingObject.get();
    if (resultHandler)
        QObject::connect(remote, &RemotingObject::result, remote, std::move(resultHandler));
    if (faultHandler)
        QObject::connect(remote, &RemotingObject::fault, remote, std::move(faultHandler));
}
