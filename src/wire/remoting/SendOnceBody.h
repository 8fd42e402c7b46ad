#pragma once

#include <QByteArray>
#include <QIODevice>

/// A request body that can be read only once. Qt sends a request again, on a new connection,
/// when its connection closes before the answer starts; a body that cannot be rewound makes
/// that a transport error instead, so a call reaches the gateway at most once.
///
/// Post it with QNetworkRequest::DoNotBufferUploadDataAttribute and a Content-Length, or Qt
/// copies it into a buffer of its own that it can rewind.
class SendOnceBody final : public QIODevice
{
public:
    explicit SendOnceBody(QByteArray bytes, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
    qint64 m_read = 0;
};
