#pragma once

#include "core/services/Gateway.h"

#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class RemotingObject;

/// The real gateway: every call goes through a new remoting object, over the app's one
/// network access, to the endpoint (the service's web host + "/amfphp/gateway.php").
class GatewayCalls final : public Gateway
{
public:
    GatewayCalls(QNetworkAccessManager *network, QUrl endpoint);

    void call(const QString &service, const QString &method, const QList<AmfValue> &arguments,
              ResultHandler onResult, FaultHandler onFault) override;
    void callForAnnonces(const QString &service, const QString &method,
                         const QList<AmfValue> &arguments, PageHandler onPage,
                         FaultHandler onFault) override;

private:
    /// The remoting object of one call to `service`, which reports any fault to `onFault`.
    std::shared_ptr<RemotingObject> newCall(const QString &service, FaultHandler onFault) const;

    QNetworkAccessManager *m_network;
    QUrl m_endpoint;
};
