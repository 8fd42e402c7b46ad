/*
 * Keeps the favourites as database rows and picture files that follow them. Every operation goes
 * through open(), which builds the connection and its tables once and hands back the same pair
 * afterwards. Adding and removing change the rows in one transaction first, and touch the picture
 * folder only when it succeeded.
 */
#include "core/services/MaSelectionService.h"

#include "core/services/LocalPictures.h"
#include "core/services/StoreWriter.h"

using namespace Qt::StringLiterals;

using Folder = AnnonceUtils::PictureFolder;

MaSelectionService::MaSelectionService(StoreWriter &writer, LocalPictures &pictures)
    : m_writer(writer), m_pictures(pictures)
{
}

const StoredAnnonces &MaSelectionService::open()
{
    // m_tables also serves as the mark that opening is done, so it is filled after the database
    // its tables are built on.
    if (!m_tables) {
        // The file is checked and migrated before anything reads it.
        m_writer.wait();
        m_database = std::make_unique<LocalDatabase>(m_writer.databaseFile(), u"ma_selection"_s);
        m_tables.emplace(StoredAnnonces{
            AnnonceTable(*m_database, "ma_selection"_L1),
            PictureTable(*m_database, "ma_selection_images"_L1, "isFavoris"_L1, &Image::isFavoris),
            &Annonce::isFavoris});
        m_tables->create();
    }
    return *m_tables;
}

void MaSelectionService::storePicture(const Annonce &annonce, const QString &url)
{
    // The copies are tried in turn and stop at the first that succeeds. An ad with neither flag,
    // or whose copies fail, ends in the download below.
    const bool copied =
        (annonce.isBonneAffaire &&
         m_pictures.copy(Folder::BonnesAffaires, Folder::MaSelection, url)) ||
        (annonce.isVuRecemment && m_pictures.copy(Folder::VusRecemment, Folder::MaSelection, url));
    if (!copied)
        m_pictures.download(Folder::MaSelection, url);
}

bool MaSelectionService::addNewSelection(const Annonce &annonce)
{
    const StoredAnnonces &tables = open();
    const bool stored = m_database->atomically([&] {
        for (const Image &image : annonce.images) {
            // The picture now lies in the favourites folder, whatever its flags were.
            tables.pictures.insert(image.source, true, annonce.id);
        }
        tables.ads.insert(annonce);
    });
    // Only a favourite that is stored gets its pictures: none are left without a row.
    if (stored) {
        storePicture(annonce, annonce.thumb);
        for (const Image &image : annonce.images)
            storePicture(annonce, image.source);
    }
    return stored;
}

bool MaSelectionService::removeSelection(const Annonce &annonce)
{
    const StoredAnnonces &tables = open();
    const bool removed = m_database->atomically([&] {
        tables.pictures.deleteByAnnonceId(annonce.id);
        tables.ads.deleteById(annonce.id);
    });
    // A favourite that stays keeps its pictures.
    if (removed) {
        // The rows went by id alone, but the files go by the addresses of the ad passed in, so it
        // must carry the thumbnail and pictures it was stored with.
        m_pictures.remove(Folder::MaSelection, annonce.thumb);
        for (const Image &image : annonce.images)
            m_pictures.remove(Folder::MaSelection, image.source);
    }
    return removed;
}

bool MaSelectionService::checkIfExistSelectionById(int id)
{
    return open().ads.containsId(id);
}

std::optional<AnnonceRecords> MaSelectionService::getAllSelections()
{
    AnnonceRecords selections = open().readAll();
    // An empty list becomes nullopt, so a list that is returned holds at least one ad.
    if (selections.isEmpty())
        return std::nullopt;
    return selections;
}
