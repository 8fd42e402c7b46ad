#include "services/GatewayCalls.h"

#include "services/VeloraService.h"

void GatewayCalls::call(const QString &service, const QString &method,
                        const QList<AmfValue> &arguments, ResultHandler onResult,
                        FaultHandler onFault) const
{
    VeloraService call(*this);
    // No operation reads a fault's details.
    call.initCall(service, std::move(onResult),
                  [onFault = std::move(onFault)](const QString &, const QString &) { onFault(); });
    call.remotingObject()->call(method, arguments);
}
