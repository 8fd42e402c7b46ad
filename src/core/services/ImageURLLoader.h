#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

/// A binary HTTP download that remembers the address it was last asked to load, so that its
/// completion tells which picture arrived. Several loaders run independently.
class ImageURLLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)

public:
    /// Larger downloads are stopped and reported as errors.
    static constexpr qint64 MaxBytes = 32 * 1024 * 1024;

    explicit ImageURLLoader(QNetworkAccessManager *network, QObject *parent = nullptr);
    ~ImageURLLoader() override;

    const QString &url() const { return m_url; }
    void setUrl(const QString &url);
    /// The bytes of the last completed download.
    const QByteArray &data() const { return m_data; }
    /// The last download failed because its server could not be reached (refused, reset,
    /// timed out), rather than by an answer.
    bool unreachable() const { return m_unreachable; }

    /// Records `url` and starts its download; a download still running is dropped. Only
    /// http and https addresses are fetched: any other fails, so that no address a server
    /// sends can read a local file.
    void loadImage(const QString &url);

Q_SIGNALS:
    void urlChanged();
    void completed();
    void failed(const QString &error);

private:
    void finish();
    void failLater(const QString &error);
    /// Leaves a trace of the failure in velora.pictures, then reports it.
    void fail(const QString &error);

    QPointer<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QString m_url;
    QByteArray m_data;
    bool m_unreachable = false;
};
