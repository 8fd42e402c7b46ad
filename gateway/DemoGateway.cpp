#include "DemoGateway.h"

#include "Catalogue.h"
#include "DecodedRequest.h"
#include "GatewayMethods.h"
#include "HttpEndpoint.h"
#include "PictureRenderer.h"

#include "wire/amf/AmfJson.h"
#include "wire/amf/FlexMessaging.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>

#include <random>

using namespace Qt::StringLiterals;

namespace {

/// faultCode of the faults asked for on the command line.
constexpr int InjectedFaultCode = 500;
/// The type of every AMF answer. A PHP gateway answers with the type of the request, which
/// for AMF is this one; the request's own bytes never go into a header of the answer.
const QByteArray AmfContentType = "application/x-amf";
// When the fixed catalogue's pictures last changed: the newest ad's publication.
constexpr char CatalogueDate[] = "Sat, 01 Jun 2024 12:00:00 GMT";

/// An HTTP date ("Sat, 01 Jun 2024 12:00:00 GMT"); invalid when it is none.
QDateTime httpDate(const QByteArray &text)
{
    QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(text).trimmed(),
                                             u"ddd, dd MMM yyyy hh:mm:ss 'GMT'"_s);
    date.setTimeZone(QTimeZone::utc());
    return date;
}

/// Several answers of one request packet as one reply packet.
QByteArray mergeReplies(const QList<QByteArray> &replies)
{
    if (replies.size() == 1)
        return replies.constFirst();
    AmfPacket merged;
    merged.version = 0;
    for (const QByteArray &reply : replies)
        merged.messages += AmfPacket::decode(reply)->messages;
    return merged.encode();
}

/// Bytes that look random but are the same on every run, and are no AMF packet.
QByteArray garbageBytes()
{
    std::mt19937 engine(0x6a7ba9e);
    QByteArray bytes(777, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(engine() & 0xff);
    // A version no gateway speaks, so no reader takes it for a packet.
    bytes[0] = char(0xfe);
    return bytes;
}

} // namespace

DemoGateway::DemoGateway(GatewayOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options)),
      m_clientId(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
{
    m_endpoint = std::make_unique<HttpEndpoint>(
        [this](HttpExchange exchange) { handle(std::move(exchange)); }, !m_options.noContentLength,
        // A request waits its latency before the answer: that is not idleness.
        m_options.idleTimeoutMs + m_options.latencyMs,
        // The largest body read, and room for the request's head.
        DecodedRequest::MaxBodyBytes + 64 * 1024);
}

DemoGateway::~DemoGateway() = default;

bool DemoGateway::start()
{
    const quint16 port = m_endpoint->listen(m_options.port);
    if (port == 0)
        return false;
    m_baseUrl.setScheme(u"http"_s);
    m_baseUrl.setHost(u"127.0.0.1"_s);
    m_baseUrl.setPort(port);
    m_catalogue = std::make_unique<Catalogue>(m_baseUrl);
    m_methods = std::make_unique<GatewayMethods>(*m_catalogue);
    return true;
}

void DemoGateway::handle(HttpExchange exchange)
{
    const HttpRequest &request = exchange.request();
    Response response;
    if (request.path == GatewayPath) {
        response = request.method == "POST" ? answerGateway(request.body)
                                            : Response{405, "text/plain", "POST only\n"};
    } else if (request.method == "GET" || request.method == "HEAD") {
        response = answerGet(request);
        if (request.method == "HEAD")
            response.body.clear();
    } else {
        response = Response{405, "text/plain", "GET only\n"};
    }

    const auto deliver = [response](HttpExchange &exchange) {
        if (response.drop)
            exchange.drop();
        else
            exchange.reply(response.status, response.contentType, response.body, response.headers);
    };
    if (m_options.latencyMs <= 0) {
        deliver(exchange);
        return;
    }
    auto pending = std::make_shared<HttpExchange>(std::move(exchange));
    QTimer::singleShot(m_options.latencyMs, this, [pending, deliver] { deliver(*pending); });
}

DemoGateway::Response DemoGateway::answerGateway(const QByteArray &body)
{
    const DecodedRequest request = DecodedRequest::decode(body);
    if (!request.error.isEmpty())
        return {400, "text/plain; charset=utf-8",
                (u"Requête AMF illisible : "_s + request.error).toUtf8()};

    QList<CallAnswer> answers;
    for (const Flex::IncomingCall &call : request.calls) {
        answers.append(answerCall(call.responseUri, call.request.messageId, call.request.source,
                                  call.request.operation, call.request.arguments));
    }
    if (request.ping) {
        const Flex::ReplyContext context{request.ping->responseUri,
                                         request.ping->messageId,
                                         m_clientId,
                                         {},
                                         double(QDateTime::currentMSecsSinceEpoch())};
        answers.append({CallAnswer::Kind::Packet, Flex::encodeResult(context, AmfValue::null())});
    }

    QList<QByteArray> packets;
    for (const CallAnswer &answer : std::as_const(answers)) {
        if (answer.kind == CallAnswer::Kind::Drop)
            return {0, {}, {}, true};
        if (answer.kind == CallAnswer::Kind::Garbage)
            return {200, AmfContentType, garbageBytes()};
        packets.append(answer.packet);
    }
    return {200, AmfContentType, mergeReplies(packets)};
}

DemoGateway::CallAnswer DemoGateway::answerCall(const QString &responseUri,
                                                const QString &messageId, const QString &service,
                                                const QString &method,
                                                const QList<AmfValue> &arguments)
{
    Q_EMIT callReceived(service + u'.' + method + u' ' +
                        QString::fromUtf8(Amf::toJson(AmfValue::array(arguments), false)));
    ++m_callCount;

    if (m_options.drop.matches(service, method))
        return {CallAnswer::Kind::Drop, {}};
    if (m_options.garbage.matches(service, method))
        return {CallAnswer::Kind::Garbage, {}};

    const Flex::ReplyContext context{
        responseUri, messageId, m_clientId, {}, double(QDateTime::currentMSecsSinceEpoch())};
    const auto fault = [&context](int code, const QString &text) {
        return CallAnswer{CallAnswer::Kind::Packet,
                          Flex::encodeFault(context, AmfValue::number(code), text)};
    };
    if (m_options.fail.matches(service, method))
        return fault(InjectedFaultCode, u"Panne simulée de "_s + service + u'.' + method);
    if (m_options.failAfter >= 0 && m_callCount > m_options.failAfter)
        return fault(InjectedFaultCode,
                     u"Panne simulée après %1 appels"_s.arg(m_options.failAfter));

    const GatewayMethods::Outcome outcome = m_methods->call(service, method, arguments);
    if (outcome.isFault)
        return fault(outcome.faultCode, outcome.faultString);
    return {CallAnswer::Kind::Packet, Flex::encodeResult(context, outcome.result)};
}

DemoGateway::Response DemoGateway::answerGet(const HttpRequest &request)
{
    const QString &path = request.path;
    if (const auto page = m_catalogue->annoncePage(path))
        return {200, "text/html; charset=utf-8", *page};
    const auto recipe = m_catalogue->picture(path);
    if (!recipe)
        return {404, "text/plain", "Not found\n"};
    auto cached = m_pictures.find(path);
    if (cached == m_pictures.end())
        cached = m_pictures.insert(path, PictureRenderer::render(*recipe));

    // What a picture server sends for files that never change under their address: a week
    // of freshness, then a revalidation that costs no body while the picture is the same.
    const QByteArray etag =
        '"' + QCryptographicHash::hash(*cached, QCryptographicHash::Sha1).toHex().left(16) + '"';
    const QByteArray headers = "Cache-Control: public, max-age=604800\r\nETag: " + etag +
                               "\r\nLast-Modified: " + CatalogueDate + "\r\n";
    const QDateTime since = httpDate(request.ifModifiedSince);
    const bool unchanged = request.ifNoneMatch.isEmpty()
                               ? since.isValid() && since >= httpDate(CatalogueDate)
                               : request.ifNoneMatch == etag || request.ifNoneMatch == "*";
    const int status = unchanged ? 304 : 200;
    if (m_options.logPictures)
        Q_EMIT pictureServed(u"GET "_s + path + u' ' + QString::number(status));
    if (unchanged)
        return {304, {}, {}, false, headers};
    return {200, recipe->png ? "image/png" : "image/jpeg", *cached, false, headers};
}
