#pragma once

#include "wire/amf/FlexMessaging.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

/// What the gateway reads from the body of a POST: the calls it answers, or the one command
/// it answers (a CommandMessage ping), or why it answers neither. The body comes from anyone
/// who can reach the port, so what it may ask for is bounded here, before any work is done.
struct DecodedRequest
{
    struct Ping
    {
        QString responseUri;
        QString messageId;
    };

    /// A body larger than this is refused unread: a call of the app takes a few hundred bytes.
    static constexpr qsizetype MaxBodyBytes = 1024 * 1024;
    /// Calls one request may batch: each answer may be a page of ads, so a batch of
    /// thousands would make a reply of hundreds of megabytes.
    static constexpr qsizetype MaxCalls = 25;

    QList<Flex::IncomingCall> calls;
    std::optional<Ping> ping;
    /// Set when there is neither a call nor a ping.
    QString error;

    static DecodedRequest decode(QByteArrayView body);
};
