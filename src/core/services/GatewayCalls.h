#pragma once

#include "amf/AmfValue.h"

#include <QList>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

/// Where the app's gateway calls go: the one network access of the app and the endpoint
/// (the service's web host + "/amfphp/gateway.php"). Every call makes its own call object.
struct GatewayCalls
{
    using ResultHandler = std::function<void(const AmfValue &result)>;
    using FaultHandler = std::function<void()>;

    QNetworkAccessManager *network = nullptr;
    QUrl endpoint;

    /// One remoting call through a new VeloraService; exactly one handler runs, later.
    void call(const QString &service, const QString &method, const QList<AmfValue> &arguments,
              ResultHandler onResult, FaultHandler onFault) const;
};
