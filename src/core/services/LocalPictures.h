#pragma once

#include "utils/AnnonceUtils.h"

#include <QObject>
#include <QString>

#include <optional>

class QNetworkAccessManager;

/// The picture files of the three local folders under the private folder. Every file is
/// derived from its remote URL by the naming rule of its folder; a URL with no safe local
/// name is never downloaded, written, copied or deleted, and its readers use the network.
class LocalPictures : public QObject
{
    Q_OBJECT

public:
    using Folder = AnnonceUtils::PictureFolder;

    LocalPictures(QNetworkAccessManager &network, QString privateFolder, QObject *parent = nullptr);

    std::optional<QString> fileOf(Folder folder, const QString &url) const;

    /// Downloads `url` and, when it arrives, replaces the file derived from the URL the
    /// loader loaded with all its bytes (creating the folder when missing). A failed
    /// download writes nothing and is not reported or retried.
    void download(Folder folder, const QString &url);
    /// Copies the file of `url` in `from` over the one in `to`; false, with nothing done,
    /// when there is no source file.
    bool copy(Folder from, Folder to, const QString &url) const;
    /// Deletes the file of `url` in `folder`; a missing file is skipped.
    void remove(Folder folder, const QString &url) const;

    /// Downloads started and not yet finished.
    int pendingDownloads() const { return m_pending; }

Q_SIGNALS:
    /// A downloaded picture has been written to `file`.
    void stored(const QString &file);

private:
    void write(Folder folder, const QString &url, const QByteArray &bytes);

    QNetworkAccessManager &m_network;
    QString m_privateFolder;
    int m_pending = 0;
};
