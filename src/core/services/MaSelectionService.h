#pragma once

#include "core/services/AnnonceTables.h"
#include "core/services/LocalDatabase.h"
#include "wire/models/vo/Annonce.h"

#include <QString>

#include <memory>
#include <optional>

class LocalPictures;
class StoreWriter;

/// The user's favourites, kept on the device so that they can be listed and opened with
/// no network: one `ma_selection` row per ad, one `ma_selection_images` row per picture,
/// and copies of the thumbnail and pictures in the favourites folder. Its one connection
/// opens at the first operation of the run and stays open to the end. The ad's `id` is
/// the only key. Rows are written before each call returns; pictures arrive later. Its first
/// operation waits until the store writer has prepared the file.
class MaSelectionService
{
public:
    /// Uses the file of `writer`.
    MaSelectionService(StoreWriter &writer, LocalPictures &pictures);

    /// Stores `annonce` with its pictures: copied from the good-deals or recently viewed
    /// folder when it is a good deal or a snapshot whose copy is there, downloaded otherwise.
    /// Does not look for a favourite with the same `id`. True once its rows are in the file;
    /// false, with nothing stored, when they could not be written.
    bool addNewSelection(const Annonce &annonce);
    /// Deletes every row that carries `annonce`'s `id`, then the picture files named after its
    /// own thumbnail and pictures. False, with nothing deleted, when the rows could not be.
    bool removeSelection(const Annonce &annonce);
    bool checkIfExistSelectionById(int id);
    /// Every favourite in stored order, each marked `isFavoris` with its pictures; nothing
    /// (not an empty list) when the store holds none.
    std::optional<AnnonceRecords> getAllSelections();

private:
    const StoredAnnonces &open();
    void storePicture(const Annonce &annonce, const QString &url);

    StoreWriter &m_writer;
    LocalPictures &m_pictures;
    std::unique_ptr<LocalDatabase> m_database;
    std::optional<StoredAnnonces> m_tables;
};
