#pragma once

#include "models/vo/Annonce.h"
#include "services/AnnonceTables.h"
#include "services/LocalDatabase.h"

#include <QString>

#include <memory>
#include <optional>

class LocalPictures;

/// The user's favourites, kept on the device so that they can be listed and opened with
/// no network: one `ma_selection` row per ad, one `ma_selection_images` row per picture,
/// and copies of the thumbnail and pictures in the favourites folder. Its one connection
/// opens at the first operation of the run and stays open to the end. The ad's `id` is
/// the only key. Rows are written before each call returns; pictures arrive later.
class MaSelectionService
{
public:
    MaSelectionService(QString databaseFile, LocalPictures &pictures);

    /// Stores `annonce` with its pictures: copied from the good-deals or recently viewed
    /// folder when it is a good deal or a snapshot whose copy is there, downloaded otherwise. Does not look for a favourite
    /// with the same `id`.
    void addNewSelection(const Annonce &annonce);
    /// Deletes the picture files named after `annonce`'s own thumbnail and pictures, and
    /// every row that carries its `id`.
    void removeSelection(const Annonce &annonce);
    bool checkIfExistSelectionById(int id);
    /// Every favourite in stored order, each marked `isFavoris` with its pictures; nothing
    /// (not an empty list) when the store holds none.
    std::optional<AnnonceRecords> getAllSelections();

private:
    const StoredAnnonces &open();
    void storePicture(const Annonce &annonce, const QString &url);

    QString m_databaseFile;
    LocalPictures &m_pictures;
    std::unique_ptr<LocalDatabase> m_database;
    std::optional<StoredAnnonces> m_tables;
};
