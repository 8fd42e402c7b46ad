#include "core/services/LocalPictures.h"

#include "core/services/ImageURLLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>

#include <algorithm>
#include <utility>

LocalPictures::LocalPictures(QNetworkAccessManager &network, QString privateFolder,
                             TurnQueue &turns, QObject *parent)
    : QObject(parent), m_network(network), m_privateFolder(std::move(privateFolder)), m_turns(turns)
{
    // Anything that gets through after a picture could not reach its server, a gateway call
    // or another picture: the network is back.
    connect(&m_network, &QNetworkAccessManager::finished, this, [this](QNetworkReply *reply) {
        if (m_failedUnreachable && reply->error() == QNetworkReply::NoError)
            networkBack();
    });
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &LocalPictures::retryWaited);
}

void LocalPictures::networkBack()
{
    m_failedUnreachable = false;
    m_retryPauseMs = FirstRetryPauseMs;
    m_retryTimer.stop();
    retryFailed();
}

void LocalPictures::watchReachability()
{
    if (std::exchange(m_watchingReachability, true))
        return;
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                if (reachability == QNetworkInformation::Reachability::Online)
                    networkBack();
            });
}

bool LocalPictures::isWaitedFor(const Picture &picture)
{
    return std::any_of(picture.waiters.cbegin(), picture.waiters.cend(),
                       [](const Waiter &waiter) { return !waiter.context.isNull(); });
}

std::optional<QString> LocalPictures::fileOf(Folder folder, const QString &url) const
{
    return AnnonceUtils::localPictureFile(folder, url, m_privateFolder);
}

std::optional<QString> LocalPictures::wholeFile(Folder folder, const QString &url) const
{
    std::optional<QString> file = fileOf(folder, url);
    if (!file || !QFileInfo::exists(*file))
        return std::nullopt;
    if (!PictureWriter::isWhole(*file)) {
        qCWarning(lcPictures).noquote() << *file << "is not a whole picture";
        return std::nullopt;
    }
    return file;
}

void LocalPictures::watch(Folder folder, const QString &url, const QString &downloadUrl,
                          const QObject *context, Show show)
{
    const std::optional<QString> file = fileOf(folder, url);
    if (!file)
        return;
    // A picture cut short is fetched again; the download replaces it whole.
    if (wholeFile(folder, url)) {
        show(QUrl::fromLocalFile(*file));
        return;
    }
    Picture &picture = m_pictures[*file];
    picture.waiters.append({context, std::move(show)});
    if (!picture.running.isEmpty())
        return;
    picture.downloadUrl = downloadUrl;
    start(*file, picture);
}

void LocalPictures::download(Folder folder, const QString &url)
{
    const std::optional<QString> file = fileOf(folder, url);
    if (!file)
        return;
    Picture &picture = m_pictures[*file];
    picture.downloadUrl = url;
    // Unlike watch(), this compares addresses: a second address for the same file gets its own
    // download beside the first.
    if (!picture.running.contains(url))
        start(*file, picture);
}

void LocalPictures::retryFailed()
{
    // start() changes only the entry's fields and m_pictures keeps its keys, so the iterator stays
    // valid.
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        if (it->failed && it->running.isEmpty())
            start(it.key(), *it);
    }
}

void LocalPictures::retryWaited()
{
    m_retryTimer.stop();
    bool retried = false;
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        // Those whose screens have all gone wait for the next screen that wants them.
        it->waiters.removeIf([](const Waiter &waiter) { return waiter.context.isNull(); });
        if (it->failed && it->running.isEmpty() && !it->waiters.isEmpty()) {
            start(it.key(), *it);
            retried = true;
        }
    }
    // Nothing waited any more: the next screen's first failure waits the shortest pause.
    m_retryPauseMs =
        retried ? std::min(m_retryPauseMs * 2, LongestRetryPauseMs) : FirstRetryPauseMs;
}

int LocalPictures::pendingDownloads() const
{
    // Counts files, so two addresses loading into one file count once.
    return int(std::count_if(m_pictures.cbegin(), m_pictures.cend(),
                             [](const Picture &picture) { return !picture.running.isEmpty(); }));
}

void LocalPictures::start(const QString &file, Picture &picture)
{
    picture.running.insert(picture.downloadUrl);
    picture.failed = false;
    // Sent on later turns, a few at a time: a store asks for dozens at once, and building
    // each request takes a while.
    if (m_toSend.isEmpty())
        m_turns.post([this] { sendSome(); });
    m_toSend.append({file, picture.downloadUrl});
}

void LocalPictures::sendSome()
{
    const qsizetype count = std::min(m_toSend.size(), SendsPerTurn);
    const QList<std::pair<QString, QString>> sending = m_toSend.first(count);
    m_toSend.remove(0, count);
    if (!m_toSend.isEmpty())
        m_turns.post([this] { sendSome(); });
    for (const auto &[file, url] : sending)
        send(file, url);
}

void LocalPictures::send(const QString &file, const QString &url)
{
    auto *loader = new ImageURLLoader(&m_network, this);
    connect(loader, &ImageURLLoader::completed, this, [this, loader, file] {
        loader->deleteLater();
        // The download counts as running until its file is written.
        m_writer.write(file, loader->data(), [this, file, url = loader->url()](bool written) {
            finished(file, url, written, false);
        });
    });
    connect(loader, &ImageURLLoader::failed, this, [this, loader, file] {
        loader->deleteLater();
        finished(file, loader->url(), false, loader->unreachable());
    });
    loader->loadImage(url);
}

void LocalPictures::finished(const QString &file, const QString &url, bool written,
                             bool unreachable)
{
    const auto it = m_pictures.find(file);
    if (it == m_pictures.end())
        return;
    it->running.remove(url);
    if (!written) {
        it->failed = it->running.isEmpty();
        if (unreachable) {
            m_failedUnreachable = true;
            watchReachability();
        }
        // Tried again after a pause while a screen waits for it; one timer serves every
        // picture, so retries never come closer together than the pause.
        if (it->failed && isWaitedFor(*it) && !m_retryTimer.isActive())
            m_retryTimer.start(m_retryPauseMs);
        return;
    }
    // Pictures get through again: the next failure waits the shortest pause.
    m_retryPauseMs = FirstRetryPauseMs;
    // Taken out first: a waiter may ask for pictures again.
    const QList<Waiter> waiters = std::exchange(it->waiters, {});
    it->failed = false;
    if (it->running.isEmpty())
        m_pictures.erase(it);
    Q_EMIT stored(file);
    for (const Waiter &waiter : waiters) {
        if (waiter.context)
            waiter.show(QUrl::fromLocalFile(file));
    }
}

bool LocalPictures::copy(Folder from, Folder to, const QString &url) const
{
    const std::optional<QString> source = wholeFile(from, url);
    const std::optional<QString> target = fileOf(to, url);
    if (!source || !target)
        return false;
    QFile in(*source);
    return in.open(QIODevice::ReadOnly) && PictureWriter::writeWhole(*target, in.readAll());
}

void LocalPictures::remove(Folder folder, const QString &url) const
{
    if (const std::optional<QString> file = fileOf(folder, url))
        QFile::remove(*file);
}
