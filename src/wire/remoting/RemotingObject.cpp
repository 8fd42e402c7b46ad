#include "wire/remoting/RemotingObject.h"

#include "wire/amf/FlexMessaging.h"
#include "wire/remoting/AnnoncePageReader.h"
#include "wire/remoting/SendOnceBody.h"
#include "wire/remoting/VoMapping.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

// Warnings by default. Never log the endpoint: a web host may carry credentials.
Q_LOGGING_CATEGORY(lcGateway, "velora.gateway", QtWarningMsg)

QUrl RemotingObject::gatewayEndpoint(const QUrl &webHost)
{
    QUrl gateway = webHost;
    QString path = gateway.path();
    if (path.endsWith(u'/'))
        path.chop(1);
    gateway.setPath(path + u"/amfphp/gateway.php"_s);
    return gateway;
}

std::shared_ptr<RemotingObject> RemotingObject::create(QNetworkAccessManager *network,
                                                       QUrl endpoint, QString source)
{
    return std::shared_ptr<RemotingObject>(
        new RemotingObject(network, std::move(endpoint), std::move(source)));
}

RemotingObject::RemotingObject(QNetworkAccessManager *network, QUrl endpoint, QString source)
    : m_network(network), m_endpoint(std::move(endpoint)), m_source(std::move(source))
{
}

RemotingObject::~RemotingObject() = default;

void RemotingObject::call(const QString &method, const QVariantList &arguments)
{
    QList<AmfValue> values;
    values.reserve(arguments.size());
    for (const QVariant &argument : arguments)
        values.append(VoMapping::fromVariant(argument));
    call(method, values);
}

void RemotingObject::call(const QString &method, const QList<AmfValue> &arguments)
{
    send(method, arguments, Answer::Value);
}

void RemotingObject::callForAnnonces(const QString &method, const QList<AmfValue> &arguments)
{
    send(method, arguments, Answer::Annonces);
}

void RemotingObject::send(const QString &method, const QList<AmfValue> &arguments, Answer answer)
{
    const Call call{method, m_nextResponse++, answer};
    ++m_pending;
    if (!m_network) {
        // Answer later all the same: callers never see a handler run inside their call.
        QMetaObject::invokeMethod(
            this, [self = shared_from_this(), call] { self->finish(nullptr, {}, call); },
            Qt::QueuedConnection);
        return;
    }

    Flex::Request request;
    request.destination = DefaultDestination;
    request.source = m_source;
    request.operation = method;
    request.arguments = arguments;
    request.messageId = Flex::newMessageId();
    qCDebug(lcGateway).noquote() << m_source + u'.' + method
                                 << u"sent as /"_s + QString::number(call.responseIndex);
    post(m_endpoint, Flex::encodeRequest(request, call.responseIndex), call, MaxRedirects);
}

void RemotingObject::post(const QUrl &url, const QByteArray &bytes, const Call &call,
                          int redirectsLeft)
{
    QNetworkRequest http(url);
    http.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-amf"_s);
    http.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
    http.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // Qt would post the body again to a new address; that is done below, as a new request.
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    // Calls go before the picture downloads waiting for a connection to the same host.
    http.setPriority(QNetworkRequest::HighPriority);
    auto *upload = new SendOnceBody(bytes);
    QNetworkReply *reply = m_network->post(http, upload);
    upload->setParent(reply);

    // The body is gathered as it comes, so that an oversized reply is stopped early.
    auto body = std::make_shared<QByteArray>();
    connect(reply, &QNetworkReply::readyRead, reply, [reply, body] {
        body->append(reply->read(qMin(reply->bytesAvailable(), MaxReplyBytes + 1 - body->size())));
        if (body->size() > MaxReplyBytes)
            reply->abort();
    });
    // The connection holds the object alive until its reply is handled.
    connect(reply, &QNetworkReply::finished, reply,
            [self = shared_from_this(), reply, body, bytes, call, redirectsLeft] {
                // An aborted reply (stopped, or out of time) is closed and has nothing left.
                if (body->size() <= MaxReplyBytes && reply->isOpen())
                    body->append(reply->read(
                        qMin(reply->bytesAvailable(), MaxReplyBytes + 1 - body->size())));
                reply->deleteLater();
                // A gateway moved with 307 or 308 has not run the call: it goes to the new
                // address, never from https to http.
                const int status =
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                const QUrl target = reply->url().resolved(
                    reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
                const bool follow =
                    (status == 307 || status == 308) && redirectsLeft > 0 &&
                    (target.scheme() == u"https"_s ||
                     (target.scheme() == u"http"_s && reply->url().scheme() == u"http"_s));
                // The close after the answer may leave Qt wanting to send again (see finish).
                const bool answered = reply->error() == QNetworkReply::NoError ||
                                      reply->error() == QNetworkReply::ContentReSendError;
                if (follow && answered) {
                    qCDebug(lcGateway).noquote()
                        << self->m_source + u'.' + call.method << "moved with status" << status;
                    self->post(target, bytes, call, redirectsLeft - 1);
                    return;
                }
                self->finish(reply, *body, call);
            });
}

void RemotingObject::finish(QNetworkReply *reply, const QByteArray &body, const Call &call)
{
    --m_pending;
    if (!reply) {
        reportFault(call, TransportFault, u"no network access"_s);
        return;
    }
    if (body.size() > MaxReplyBytes) {
        reportFault(call, ReplyFault, u"the reply exceeds %1 bytes"_s.arg(MaxReplyBytes));
        return;
    }
    // A body without a length ends when the server closes; Qt may take that close for a lost
    // connection and want to send the call again, which the body refuses. What came is then
    // the answer, and decoding tells whether it is whole.
    const bool closedAfterAnswer =
        reply->error() == QNetworkReply::ContentReSendError && !body.isEmpty();
    if (reply->error() != QNetworkReply::NoError && !closedAfterAnswer) {
        reportFault(call, TransportFault, transportError(*reply));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        reportFault(call, TransportFault, u"HTTP status %1"_s.arg(status));
        return;
    }
    report(body, call);
}

QString RemotingObject::transportError(const QNetworkReply &reply) const
{
    switch (reply.error()) {
    case QNetworkReply::RemoteHostClosedError:
    // The close came before any byte of the answer, and the body refused to go again.
    case QNetworkReply::ContentReSendError:
        return u"connection closed by the gateway before it answered"_s;
    case QNetworkReply::OperationCanceledError:
        // Nothing else aborts a reply that is not too large: the transfer timeout ran out.
        if (m_network && m_network->transferTimeout() > 0)
            return u"no answer within %1 ms"_s.arg(m_network->transferTimeout());
        break;
    default:
        break;
    }
    return reply.errorString();
}

void RemotingObject::reportFault(const Call &call, const QString &code, const QString &text)
{
    qCWarning(lcGateway).noquote()
        << m_source + u'.' + call.method << "fault" << code + u':' << text;
    emit fault(code, text);
}

void RemotingObject::report(const QByteArray &body, const Call &call)
{
    const QString responseUri = u'/' + QString::number(call.responseIndex);
    QString error;
    if (call.answer == Answer::Annonces) {
        const std::optional<VoMapping::PageReply> page =
            AnnoncePageReader::decode(body, responseUri, &error);
        if (!page)
            reportFault(call, ReplyFault, u"undecodable reply: "_s + error);
        else if (page->isFault)
            reportFault(call, page->faultCode, page->faultString);
        else
            emit annonces(page->page);
        return;
    }
    const std::optional<Flex::Reply> decoded = Flex::decodeReply(body, responseUri, &error);
    if (!decoded)
        reportFault(call, ReplyFault, u"undecodable reply: "_s + error);
    else if (decoded->isFault)
        reportFault(call, decoded->faultCodeText(), decoded->faultString);
    else
        emit result(decoded->result);
}
