#pragma once

#include "wire/amf/AmfCodec.h"

/// An AMF remoting packet: the envelope of one HTTP body, requests and replies alike.
struct AmfPacket
{
    using Encoding = AmfEncoding;

    struct Header
    {
        QString name;
        bool mustUnderstand = false;
        AmfValue value;
        Encoding encoding = Encoding::Amf0;
    };

    struct Message
    {
        QString target;
        QString response;
        AmfValue value;
        Encoding encoding = Encoding::Amf3;
    };

    quint16 version = 3;
    QList<Header> headers;
    QList<Message> messages;

    QByteArray encode() const;
    /// The whole buffer must be one packet: truncation and trailing bytes are errors.
    static std::optional<AmfPacket> decode(QByteArrayView bytes, QString *error = nullptr,
                                           AmfLimits limits = {});
};
