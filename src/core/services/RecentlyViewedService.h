#pragma once

#include "core/services/AnnonceTables.h"
#include "core/services/LocalDatabase.h"
#include "wire/models/vo/Annonce.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class LocalPictures;
class StoreWriter;

/// The ads the user opened last, newest first, kept on the device so that they can be
/// listed and opened again with no network: one `vus_recemment` row per ad with its text,
/// one `vus_recemment_images` row for its first picture, one `vus_recemment_visites` row
/// with the moment it was opened, and copies of its thumbnail and first picture in the
/// recently viewed folder. What is read back is a snapshot of the ad at that moment.
class RecentlyViewedService
{
public:
    /// How many ads are kept; opening one more drops the one opened longest ago.
    static constexpr int Capacity = 30;

    struct Visit
    {
        AnnoncePtr annonce;
        QDateTime viewedAt;
    };

    /// Uses the file of `writer`.
    RecentlyViewedService(StoreWriter &writer, LocalPictures &pictures);

    /// Keeps `annonce` first, as seen at `viewedAt`, in place of an earlier visit of the
    /// same `id`. Its pictures are copied from the favourites or good-deals folder when
    /// they lie there, downloaded otherwise, once its rows are written; false, with nothing
    /// changed, when they could not be.
    bool record(const Annonce &annonce, const QDateTime &viewedAt);
    /// Every visit, newest first, each ad marked `isVuRecemment` with its first picture.
    QList<Visit> visits();
    /// When the ad `id` was opened, if it is kept.
    std::optional<QDateTime> viewedAt(int id);
    /// Forgets every visit, with its picture files; false, with nothing forgotten, when the
    /// rows could not be deleted.
    bool clear();

private:
    const StoredAnnonces &open();
    /// Deletes the rows of the ad `id`.
    void forget(int id);
    void storePicture(const Annonce &annonce, const QString &url);

    StoreWriter &m_writer;
    LocalPictures &m_pictures;
    std::unique_ptr<LocalDatabase> m_database;
    std::optional<StoredAnnonces> m_tables;
};
