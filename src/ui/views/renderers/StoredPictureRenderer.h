#pragma once

#include "utils/AnnonceUtils.h"

#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class LocalPictures;

/// A tile that shows one picture from its local copy: the file derived from the picture's
/// URL when it exists, otherwise the picture is downloaded, stored under that name and
/// shown from the stored file. A URL with no safe local name is shown from the network.
/// A failed download leaves the tile without its picture.
class StoredPictureRenderer : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS
    /// What the QML Image shows; empty until the picture is on disk.
    Q_PROPERTY(QUrl pictureSource READ pictureSource NOTIFY pictureSourceChanged)

public:
    using QQuickItem::QQuickItem;

    QUrl pictureSource() const { return m_source; }

Q_SIGNALS:
    void pictureSourceChanged();

protected:
    /// `url` names the local file in `folder`; `downloadUrl` is what is fetched when the
    /// file is missing (the same picture, possibly a variant with the same file name).
    void showStoredPicture(LocalPictures *pictures, AnnonceUtils::PictureFolder folder,
                           const QString &url, const QString &downloadUrl);

private:
    void setPictureSource(const QUrl &source);

    QUrl m_source;
    QMetaObject::Connection m_waiting;
};
