#pragma once

#include "core/services/LaterTurns.h"
#include "core/services/PictureWriter.h"
#include "core/utils/AnnonceUtils.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

/// The picture files of the three local folders under the private folder, and the one
/// source of the pictures the stores keep: a picture is shown from its stored file when it
/// is there, else downloaded once, stored, and shown from the file. Every file is derived
/// from its remote URL by the naming rule of its folder; a URL with no safe local name is
/// never downloaded, written, copied or deleted, and its readers use the network.
///
/// However many stores and views ask for one picture, one download of it runs at a time;
/// its file is written on a thread of its own (PictureWriter). A
/// download that failed is tried again by retryFailed() (a panel shown again), at once when
/// the network is back (the platform's reachability says so, or anything gets through the
/// network after a picture could not reach its server), and, while a screen still waits for
/// it, after a pause that grows from two seconds to a minute (retryTimer).
class LocalPictures : public QObject
{
    Q_OBJECT

public:
    using Folder = AnnonceUtils::PictureFolder;
    /// Receives the address of the stored file.
    using Show = std::function<void(const QUrl &)>;

    /// Sends its downloads on later turns of `turns`.
    LocalPictures(QNetworkAccessManager &network, QString privateFolder, TurnQueue &turns,
                  QObject *parent = nullptr);

    std::optional<QString> fileOf(Folder folder, const QString &url) const;
    /// The stored file of `url` in `folder` when it holds a whole picture
    /// (PictureWriter::isWhole); a file cut short counts as missing.
    std::optional<QString> wholeFile(Folder folder, const QString &url) const;

    /// Calls `show` with the stored file of `url` in `folder`: now when it is there whole, else
    /// once a download of `downloadUrl` (the same picture, possibly a variant with the same
    /// file name) has stored it. Nothing is called for a URL with no local file, nor after
    /// `context` has gone.
    void watch(Folder folder, const QString &url, const QString &downloadUrl,
               const QObject *context, Show show);

    /// Hands `list` the picture of each of its records as it becomes available (its picture
    /// role); `urls` gives a record's picture URL and the URL it is downloaded from.
    template<typename List, typename Urls>
    void showIn(const std::shared_ptr<List> &list, Folder folder, Urls urls)
    {
        for (const auto &record : list->records()) {
            const auto [url, downloadUrl] = urls(*record);
            watch(folder, url, downloadUrl, list.get(),
                  [list = list.get(), record = record.get()](const QUrl &address) {
                      list->setPicture(record, address);
                  });
        }
    }

    /// Downloads `url` and, when it arrives, replaces the file derived from the URL the
    /// loader loaded with all its bytes (creating the folder when missing), unless that
    /// download runs already. Of two URLs with one file, the download that completes last
    /// leaves its bytes. Only http and https addresses are fetched. The
    /// file is written whole or not at all: a failed download or write leaves the previous
    /// file, or none.
    void download(Folder folder, const QString &url);
    /// Starts again every download that failed.
    void retryFailed();
    /// Starts again the failed downloads that a screen still waits for: what retryTimer()
    /// runs when its pause is over. The next pause is twice as long, up to a minute.
    void retryWaited();
    /// Runs while a failed picture has a screen waiting for it; its interval is the pause.
    const QTimer &retryTimer() const { return m_retryTimer; }

    /// The pause before the first timed retry, and the longest one.
    static constexpr int FirstRetryPauseMs = 2000;
    static constexpr int LongestRetryPauseMs = 60000;

    /// Copies the file of `url` in `from` over the one in `to`; false, with nothing done,
    /// when there is no whole source file.
    bool copy(Folder from, Folder to, const QString &url) const;
    /// Deletes the file of `url` in `folder`; a missing file is skipped. Safe from any
    /// thread (the stores' writes call it): it only derives the name and deletes the file.
    void remove(Folder folder, const QString &url) const;

    /// Downloads started and not yet finished.
    int pendingDownloads() const;

    /// Downloads sent on one turn of the event loop: as many as the network opens
    /// connections to one host, so that no turn builds dozens of requests.
    static constexpr qsizetype SendsPerTurn = 6;

Q_SIGNALS:
    /// A downloaded picture has been written to `file`.
    void stored(const QString &file);

private:
    struct Waiter
    {
        QPointer<const QObject> context;
        Show show;
    };
    /// One local file and what is known of its downloads.
    struct Picture
    {
        /// What the last reader or store asked to download.
        QString downloadUrl;
        /// The addresses being downloaded into this file.
        QSet<QString> running;
        bool failed = false;
        QList<Waiter> waiters;
    };

    /// Counts the download as running and sends it on a later turn.
    void start(const QString &file, Picture &picture);
    /// Sends the first SendsPerTurn downloads waiting, and the rest on later turns.
    void sendSome();
    void send(const QString &file, const QString &url);
    /// The picture of `url` has been written to `file`, or its download or write failed
    /// (`unreachable`: its server could not be reached).
    void finished(const QString &file, const QString &url, bool written, bool unreachable);
    /// The network is back: every failed download starts again, and the pauses start short.
    void networkBack();
    /// Follows the platform's reachability, where it has a backend: loaded with the first
    /// picture that cannot reach its server, so a start that needs none never pays for it.
    void watchReachability();
    static bool isWaitedFor(const Picture &picture);
    QNetworkAccessManager &m_network;
    QString m_privateFolder;
    /// By local file: pictures being downloaded, or whose download failed.
    QHash<QString, Picture> m_pictures;
    /// A download failed for want of a network since the last answer that got through.
    bool m_failedUnreachable = false;
    bool m_watchingReachability = false;
    QTimer m_retryTimer;
    int m_retryPauseMs = FirstRetryPauseMs;
    /// Downloads started and not sent yet, with their files.
    QList<std::pair<QString, QString>> m_toSend;
    LaterTurns m_turns;
    // Last: it goes first, finishing its writes while the rest is still whole.
    PictureWriter m_writer;
};
