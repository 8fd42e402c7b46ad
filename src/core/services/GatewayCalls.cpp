#include "services/GatewayCalls.h"

#include "services/VeloraService.h"

GatewayCalls::GatewayCalls(QNetworkAccessManager *network, QUrl endpoint)
    : m_network(network), m_endpoint(std::move(endpoint))
{
}

void GatewayCalls::call(const QString &service, const QString &method,
                        const QList<AmfValue> &arguments, ResultHandler onResult,
                        FaultHandler onFault)
{
    VeloraService call(m_network, m_endpoint);
    call.initCall(service, std::move(onResult),
                  [onFault = std::move(onFault)](const QString &, const QString &) { onFault(); });
    call.remotingObject()->call(method, arguments);
}
