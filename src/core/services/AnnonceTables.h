#pragma once

#include "wire/models/vo/Annonce.h"

#include <QLatin1StringView>

class LocalDatabase;

/// A table of ad rows: `bonnes_affaires`, `bonnes_affaires_trash` or `ma_selection`, all
/// with the same 22 columns. A row holds every field of an `Annonce` but its pictures and
/// store marks (`equipements` goes to the column `equipement`); absent texts are NULL,
/// flags 1 and 0. Rows read back are new records without pictures or marks.
class AnnonceTable
{
public:
    AnnonceTable(const LocalDatabase &database, QLatin1StringView name)
        : m_database(database), m_name(name)
    {
    }

    void create() const;
    void drop() const;
    /// Every row, in stored order.
    AnnonceRecords selectAll() const;
    bool containsId(int id) const;
    void insert(const Annonce &annonce) const;
    /// Deletes every row whose `id` is not null.
    void deleteAll() const;
    void deleteById(int id) const;

private:
    const LocalDatabase &m_database;
    QLatin1StringView m_name;
};

/// A table of picture rows (`source`, a flag, `annonce_id`): `bonnes_affaires_images` with
/// `isBonneAffaire`, or `ma_selection_images` with `isFavoris`.
class PictureTable
{
public:
    PictureTable(const LocalDatabase &database, QLatin1StringView name,
                 QLatin1StringView flagColumn, bool Image::*flag)
        : m_database(database), m_name(name), m_flagColumn(flagColumn), m_flag(flag)
    {
    }

    void create() const;
    void insert(const QString &source, bool flag, int annonceId) const;
    /// The pictures of one ad in stored order, each with `source` and the table's flag.
    QList<Image> select(int annonceId) const;
    void deleteByAnnonceId(int annonceId) const;

private:
    const LocalDatabase &m_database;
    QLatin1StringView m_name;
    QLatin1StringView m_flagColumn;
    bool Image::*m_flag;
};

/// The ad rows of one store with their picture rows, and the mark the store sets on every
/// record it reads back (`isBonneAffaire` or `isFavoris`).
struct StoredAnnonces
{
    AnnonceTable ads;
    PictureTable pictures;
    bool Annonce::*mark;

    /// The ad table, then the picture table, each if it does not exist.
    void create() const
    {
        ads.create();
        pictures.create();
    }
    /// New records of `rows`, each with its stored pictures and the store's mark.
    AnnonceRecords rebuild(const AnnonceRecords &rows) const;
    AnnonceRecords readAll() const { return rebuild(ads.selectAll()); }
};
