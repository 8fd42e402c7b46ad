/*
 * Keeps a bounded history of opened ads in three tables and one picture folder. record() reads the
 * present history through visits(), works out which rows and files must go, changes the rows in
 * one transaction and only then touches the files; clear() keeps the same order. visits() joins
 * the ads with their visit times in memory. The connection is made by open(), which has to run
 * before m_database is used.
 */
#include "core/services/RecentlyViewedService.h"

#include "core/services/LocalPictures.h"
#include "core/services/StoreWriter.h"

using namespace Qt::StringLiterals;

using Folder = AnnonceUtils::PictureFolder;

namespace {

// A fixed name, so it can be joined into the SQL text; ids and times are bound as parameters
// instead.
constexpr auto Visites = "vus_recemment_visites"_L1;

/// The pictures a visit keeps: the thumbnail and the first picture.
QStringList storedUrls(const Annonce &annonce)
{
    QStringList urls{annonce.thumb};
    // The first picture is listed only when it differs from the thumbnail, so the same file is not
    // handled twice.
    if (!annonce.images.isEmpty() && annonce.images.constFirst().source != annonce.thumb)
        urls.append(annonce.images.constFirst().source);
    // A null QString equals an empty one, so both go; an ad without addresses gives an empty list.
    urls.removeAll(QString());
    return urls;
}

} // namespace

RecentlyViewedService::RecentlyViewedService(StoreWriter &writer, LocalPictures &pictures)
    : m_writer(writer), m_pictures(pictures)
{
}

const StoredAnnonces &RecentlyViewedService::open()
{
    if (!m_tables) {
        // The file is checked and migrated, these tables made, before anything reads it.
        m_writer.wait();
        // The tables are built on this connection, so it has to exist first. Once m_tables is set,
        // later calls reuse both.
        m_database = std::make_unique<LocalDatabase>(m_writer.databaseFile(), u"vus_recemment"_s);
        m_tables.emplace(StoredAnnonces{AnnonceTable(*m_database, "vus_recemment"_L1),
                                        PictureTable(*m_database, "vus_recemment_images"_L1,
                                                     "isVuRecemment"_L1, &Image::isVuRecemment),
                                        &Annonce::isVuRecemment});
    }
    return *m_tables;
}

void RecentlyViewedService::storePicture(const Annonce &annonce, const QString &url)
{
    // Kept from an earlier visit, or with no local name: nothing to store.
    if (!m_pictures.fileOf(Folder::VusRecemment, url) ||
        m_pictures.wholeFile(Folder::VusRecemment, url))
        return;
    // The favourites folder is tried first, then the good-deals folder; the download is left for
    // when neither gives a copy.
    const bool copied =
        (annonce.isFavoris && m_pictures.copy(Folder::MaSelection, Folder::VusRecemment, url)) ||
        (annonce.isBonneAffaire &&
         m_pictures.copy(Folder::BonnesAffaires, Folder::VusRecemment, url));
    if (!copied)
        m_pictures.download(Folder::VusRecemment, url);
}

// Deletes from all three tables without a transaction of its own. record() and clear() call it
// inside atomically(), so that an ad does not lose its rows in one table and keep them in another.
void RecentlyViewedService::forget(int id)
{
    const StoredAnnonces &tables = open();
    tables.pictures.deleteByAnnonceId(id);
    tables.ads.deleteById(id);
    m_database->run("DELETE FROM "_L1 + Visites + " WHERE annonce_id = ?"_L1, {id});
}

bool RecentlyViewedService::record(const Annonce &annonce, const QDateTime &viewedAt)
{
    // A loading row stands for ads still to come, so it is refused before the database is opened.
    if (annonce.isLoadingRow())
        return false;
    const StoredAnnonces &tables = open();
    const QStringList files = storedUrls(annonce);
    // Read before the transaction writes: the earlier visit of this ad and the visits
    // beyond the bound once this one comes first, with the files they take along.
    const QList<Visit> kept = visits();
    QList<int> dropped;
    QStringList droppedFiles;
    // Counts the visits of other ads, newest first. This visit takes one of the Capacity places,
    // so with 30 the first 29 others stay and the 30th and later ones are dropped.
    qsizetype others = 0;
    for (const Visit &visit : kept) {
        const QStringList oldFiles = storedUrls(*visit.annonce);
        if (visit.annonce->id == annonce.id) {
            dropped.append(annonce.id);
            // The files this visit keeps stay.
            for (const QString &url : oldFiles) {
                if (!files.contains(url))
                    droppedFiles.append(url);
            }
        } else if (++others >= Capacity) {
            dropped.append(visit.annonce->id);
            droppedFiles.append(oldFiles);
        }
    }
    const bool stored = m_database->atomically([&] {
        for (int id : std::as_const(dropped))
            forget(id);
        if (!annonce.images.isEmpty())
            tables.pictures.insert(annonce.images.constFirst().source, true, annonce.id);
        tables.ads.insert(annonce);
        // The row is inserted anew, not updated in place: visits() orders by rowid, and an update
        // would leave a reopened ad at its old position. The time is stored in UTC, so its text
        // does not depend on the device's time zone.
        m_database->run("INSERT INTO "_L1 + Visites + " (annonce_id, consulte_le) VALUES (?, ?)"_L1,
                        {annonce.id, viewedAt.toUTC().toString(Qt::ISODateWithMs)});
    });
    // The files follow the rows: none without a row, none kept for a row that went.
    if (stored) {
        // Removal has to come before storing. A dropped ad may share an address with this one; its
        // file is removed here and stored again by the next loop.
        for (const QString &url : std::as_const(droppedFiles))
            m_pictures.remove(Folder::VusRecemment, url);
        for (const QString &url : files)
            storePicture(annonce, url);
    }
    return stored;
}

QList<RecentlyViewedService::Visit> RecentlyViewedService::visits()
{
    const StoredAnnonces &tables = open();
    QHash<int, QDateTime> times;
    QList<int> order;
    // The order comes from the insertion of the rows, not from the stored time, so a changed
    // device clock does not reorder the history.
    QSqlQuery query = m_database->run("SELECT annonce_id, consulte_le FROM "_L1 + Visites +
                                      " ORDER BY rowid DESC"_L1);
    while (query.next()) {
        const int id = query.value(0).toInt();
        order.append(id);
        times.insert(id, QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs));
    }
    // The ads are indexed by id because their own reading order does not matter here: visits 7
    // then 3 come out as 7, 3 even if the ads were read as 3, 7.
    QHash<int, AnnoncePtr> ads;
    for (const AnnoncePtr &annonce : tables.readAll())
        ads.insert(annonce->id, annonce);
    QList<Visit> result;
    for (int id : std::as_const(order)) {
        // A visit whose ad row is not found gives a null pointer and is left out of the result.
        if (const AnnoncePtr annonce = ads.value(id))
            result.append({annonce, times.value(id).toLocalTime()});
    }
    return result;
}

std::optional<QDateTime> RecentlyViewedService::viewedAt(int id)
{
    // Called only for its effect: m_database is null until the first open().
    open();
    QSqlQuery query =
        m_database->run("SELECT consulte_le FROM "_L1 + Visites + " WHERE annonce_id = ?"_L1, {id});
    if (!query.next())
        return std::nullopt;
    return QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs).toLocalTime();
}

bool RecentlyViewedService::clear()
{
    // Read before the rows go, since the addresses of the files to remove are known only from
    // them.
    const QList<Visit> all = visits();
    const bool cleared = m_database->atomically([&] {
        for (const Visit &visit : all)
            forget(visit.annonce->id);
    });
    // When the deletion fails the files stay too, so the visits still listed keep their pictures.
    if (cleared) {
        for (const Visit &visit : all) {
            for (const QString &url : storedUrls(*visit.annonce))
                m_pictures.remove(Folder::VusRecemment, url);
        }
    }
    return cleared;
}
