/*
 * Gathers one download at a time in memory and ends it with completed or failed. The readyRead
 * handler stops the transfer once it passes the size cap, and finish judges size, transport error
 * and status in that order. Starting another load silently drops a transfer still running.
 */
#include "core/services/ImageURLLoader.h"

#include "core/services/PictureWriter.h"
#include "core/utils/AnnonceUtils.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Qt::StringLiterals;

ImageURLLoader::ImageURLLoader(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent), m_network(network)
{
}

ImageURLLoader::~ImageURLLoader()
{
    if (m_reply)
        m_reply->deleteLater();
}

void ImageURLLoader::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
}

void ImageURLLoader::loadImage(const QString &url)
{
    // An unchanged address skips only the signal; the download starts again all the same.
    setUrl(url);
    m_data.clear();
    if (m_reply) {
        // Must come before abort(), which emits finished at once: finish() would otherwise report
        // the dropped download and clear m_reply under the next line.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_unreachable = false;
    const QUrl address = AnnonceUtils::webAddress(url);
    if (!m_network) {
        failLater(u"no network access"_s);
        return;
    }
    if (address.isEmpty()) {
        failLater(u"not an http or https address"_s);
        return;
    }
    m_reply = m_network->get(QNetworkRequest(address));
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        // Reads at most one byte past the cap: 33554433 bytes held prove the picture too large
        // without storing the rest.
        m_data.append(m_reply->read(qMin(m_reply->bytesAvailable(), MaxBytes + 1 - m_data.size())));
        // abort() runs finish() before it returns, leaving m_reply null, so nothing here may use
        // it afterwards.
        if (m_data.size() > MaxBytes)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &ImageURLLoader::finish);
}

void ImageURLLoader::finish()
{
    QNetworkReply *reply = m_reply;
    // Cleared before any signal, so a receiver may call loadImage() again at once.
    m_reply = nullptr;
    reply->deleteLater();
    if (m_data.size() <= MaxBytes && reply->isOpen()) // an aborted reply is closed
        m_data.append(reply->read(qMin(reply->bytesAvailable(), MaxBytes + 1 - m_data.size())));
    QString error;
    // A reply without a status gives 0, which the range test below turns into a failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_data.size() > MaxBytes)
        error = u"the picture exceeds %1 bytes"_s.arg(MaxBytes);
    else if (reply->error() != QNetworkReply::NoError)
        error = reply->errorString();
    else if (status < 200 || status > 299)
        error = u"HTTP status %1"_s.arg(status);
    if (!error.isEmpty()) {
        // Qt's transport errors are numbered below 100, answers from a server above.
        m_unreachable = reply->error() > QNetworkReply::NoError && reply->error() < 100;
        // Neither a partial picture nor a server's error page stays readable through data().
        m_data.clear();
        fail(error);
        return;
    }
    emit completed();
}

void ImageURLLoader::failLater(const QString &error)
{
    // Like a download that fails, on a later turn of the event loop.
    QMetaObject::invokeMethod(
        this, [this, error] { fail(error); }, Qt::QueuedConnection);
}

void ImageURLLoader::fail(const QString &error)
{
    qCWarning(lcPictures).noquote() << "download of" << m_url << "failed:" << error;
    emit failed(error);
}
