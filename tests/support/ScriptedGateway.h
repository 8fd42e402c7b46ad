#pragma once

#include "support/RawHttpServer.h"
#include "wire/amf/FlexMessaging.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QStringList>

/// A gateway on loopback that speaks the real wire protocol over HTTP and answers each
/// method with what the test set for it, so that the real app in a window meets answers the
/// demo gateway never sends. A method with no answer set is answered with a fault; every GET
/// is answered with a small picture.
///
///     ScriptedGateway gateway;
///     gateway.answer(u"Nouvelles.getNewAnnonces"_s, AmfValue::boolean(false));
///     AppFixture f({u"--gateway"_s, gateway.url().toString()});
class ScriptedGateway
{
public:
    ScriptedGateway()
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGray);
        QBuffer png(&m_picture);
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        m_server.handler = [this](const RawHttpServer::Request &request) {
            if (request.method == "GET")
                return RawHttpServer::Response{200, m_picture, RawHttpServer::Ending::ContentLength,
                                               "image/png"};
            const std::optional<QList<Flex::IncomingCall>> calls =
                Flex::decodeRequest(request.body);
            if (!calls || calls->isEmpty())
                return RawHttpServer::Response{400, "no call", RawHttpServer::Ending::ContentLength,
                                               "text/plain"};
            const Flex::IncomingCall &call = calls->constFirst();
            const QString method = call.request.source + u'.' + call.request.operation;
            m_calls.append(method);
            const Flex::ReplyContext context{call.responseUri, call.request.messageId, {}, {}, 0};
            const auto answer = m_answers.constFind(method);
            if (answer == m_answers.cend())
                return RawHttpServer::Response{200, Flex::encodeFault(context, AmfValue::integer(1),
                                                                      QStringLiteral("scripted"))};
            return RawHttpServer::Response{200, Flex::encodeResult(context, *answer)};
        };
    }

    /// From now on every call of `serviceMethod` ("Service.method") is answered with `result`.
    void answer(const QString &serviceMethod, const AmfValue &result)
    {
        m_answers.insert(serviceMethod, result);
    }

    /// The web host to give the app.
    QUrl url() const { return m_server.url({}); }
    /// An address of a picture this server serves.
    QString pictureUrl(const QString &path) const { return m_server.url(path).toString(); }
    /// The methods called so far, in order, as "Service.method".
    const QStringList &calls() const { return m_calls; }

private:
    RawHttpServer m_server;
    QByteArray m_picture;
    QHash<QString, AmfValue> m_answers;
    QStringList m_calls;
};
