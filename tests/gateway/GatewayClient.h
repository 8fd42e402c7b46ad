#pragma once

// Plain HTTP and AMF calls for the gateway tests: the real codec over a real socket, waited
// for synchronously so each test reads top to bottom.

#include "wire/amf/FlexMessaging.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

struct HttpResult
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray contentType;
    bool hasContentLength = false;
    QByteArray body;
    qint64 elapsedMs = 0;
    bool timedOut = false;
};

inline HttpResult httpRequest(const QUrl &url, const QByteArray *postBody, int timeoutMs = 15000)
{
    static QNetworkAccessManager manager;
    QNetworkRequest request(url);
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply;
    if (postBody) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-amf"));
        reply = manager.post(request, *postBody);
    } else {
        reply = manager.get(request);
    }
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();

    HttpResult result;
    result.timedOut = !reply->isFinished();
    if (result.timedOut)
        reply->abort();
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->rawHeader("Content-Type");
    result.hasContentLength = reply->hasRawHeader("Content-Length");
    result.body = reply->readAll();
    result.elapsedMs = clock.elapsed();
    reply->deleteLater();
    return result;
}

inline HttpResult httpGet(const QUrl &url)
{
    return httpRequest(url, nullptr);
}

inline QByteArray callBody(const QString &service, const QString &method,
                           const QList<AmfValue> &arguments)
{
    Flex::Request request;
    request.source = service;
    request.operation = method;
    request.arguments = arguments;
    request.messageId = Flex::newMessageId();
    return Flex::encodeRequest(request, 1);
}

/// One remoting call as the app makes it; nothing when the HTTP exchange or the decoding fails.
inline std::optional<Flex::Reply> amfCall(const QUrl &gateway, const QString &service,
                                          const QString &method, const QList<AmfValue> &arguments,
                                          QString *error = nullptr)
{
    const QByteArray body = callBody(service, method, arguments);
    const HttpResult http = httpRequest(gateway, &body);
    if (http.error != QNetworkReply::NoError || http.status != 200) {
        if (error)
            *error = QStringLiteral("HTTP %1, error %2").arg(http.status).arg(int(http.error));
        return std::nullopt;
    }
    return Flex::decodeReply(http.body, QStringLiteral("/1"), error);
}

/// The result list of a successful call; empty when the call failed or answered no list.
inline QList<AmfValue> resultList(const std::optional<Flex::Reply> &reply)
{
    if (!reply || reply->isFault || !reply->result.isArray())
        return {};
    return reply->result.elements();
}
