#pragma once

#include "amf/AmfValue.h"
#include "remoting/RemotingObject.h"

#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;

/// One gateway call. initCall makes a fresh remoting object for the service and attaches the
/// handlers; the caller then invokes the method by name on remotingObject(). Nothing is
/// reused between calls, and the answer still reaches its handlers if this object is gone.
///
/// The result handler gets the decoded result; VoMapping turns lists of objects into lists
/// of records (VoMapping::annonces, marques, villes).
class VeloraService
{
public:
    using ResultHandler = std::function<void(const AmfValue &result)>;
    using FaultHandler = std::function<void(const QString &code, const QString &text)>;

    VeloraService(QNetworkAccessManager *network, QUrl endpoint);

    void initCall(const QString &serviceName, ResultHandler resultHandler,
                  FaultHandler faultHandler);

    /// The remoting object of this call: none before initCall.
    RemotingObject *remotingObject() const { return m_remotingObject.get(); }

private:
    QNetworkAccessManager *m_network;
    QUrl m_endpoint;
    std::shared_ptr<RemotingObject> m_remotingObject;
};
