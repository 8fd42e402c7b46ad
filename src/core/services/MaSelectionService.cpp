#include "services/MaSelectionService.h"

#include "services/LocalPictures.h"

using namespace Qt::StringLiterals;

using Folder = AnnonceUtils::PictureFolder;

MaSelectionService::MaSelectionService(QString databaseFile, LocalPictures &pictures)
    : m_databaseFile(std::move(databaseFile)), m_pictures(pictures)
{
}

const StoredAnnonces &MaSelectionService::open()
{
    if (!m_tables) {
        m_database = std::make_unique<LocalDatabase>(m_databaseFile, u"ma_selection"_s);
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
    const bool copied =
        (annonce.isBonneAffaire &&
         m_pictures.copy(Folder::BonnesAffaires, Folder::MaSelection, url)) ||
        (annonce.isVuRecemment && m_pictures.copy(Folder::VusRecemment, Folder::MaSelection, url));
    if (!copied)
        m_pictures.download(Folder::MaSelection, url);
}

void MaSelectionService::addNewSelection(const Annonce &annonce)
{
    const StoredAnnonces &tables = open();
    m_database->atomically([&] {
        storePicture(annonce, annonce.thumb);
        for (const Image &image : annonce.images) {
            storePicture(annonce, image.source);
            // The picture now lies in the favourites folder, whatever its flags were.
            tables.pictures.insert(image.source, true, annonce.id);
        }
        tables.ads.insert(annonce);
    });
}

void MaSelectionService::removeSelection(const Annonce &annonce)
{
    const StoredAnnonces &tables = open();
    m_pictures.remove(Folder::MaSelection, annonce.thumb);
    for (const Image &image : annonce.images)
        m_pictures.remove(Folder::MaSelection, image.source);
    m_database->atomically([&] {
        tables.pictures.deleteByAnnonceId(annonce.id);
        tables.ads.deleteById(annonce.id);
    });
}

bool MaSelectionService::checkIfExistSelectionById(int id)
{
    return open().ads.containsId(id);
}

std::optional<AnnonceRecords> MaSelectionService::getAllSelections()
{
    AnnonceRecords selections = open().readAll();
    if (selections.isEmpty())
        return std::nullopt;
    return selections;
}
