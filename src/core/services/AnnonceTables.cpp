/*
 * Stores ad records and their pictures as SQL rows and reads them back. One table, AdColumns, ties
 * each ad column to a field of Annonce, and creating, inserting and selecting all walk it in the
 * same order. columnValue and setField are the two directions of that mapping and have to agree
 * for each kind of field. Table and column names are joined into the SQL text, while values are
 * bound to placeholders. StoredAnnonces::rebuild finally brings ads and pictures together by the
 * ad's id.
 */
#include "core/services/AnnonceTables.h"

#include "core/services/LocalDatabase.h"

#include <QSqlRecord>

#include <array>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

// The description goes through its normalising setter; every other field is a member.
struct DescriptionField
{
};
using Field = std::variant<int Annonce::*, QString Annonce::*, bool Annonce::*, DescriptionField>;

// One column of the ad tables: its name, its declared SQL type and the field it is copied from and
// to.
struct AdColumn
{
    QLatin1StringView name;
    QLatin1StringView type;
    Field field;
};

constexpr auto Integer = "INTEGER"_L1;
constexpr auto Text = "TEXT"_L1;
constexpr auto Flag = "Boolean"_L1;

// The position of an entry is also its index in the SELECT result and in the bound values. The
// array size must match the number of entries: a larger one would leave trailing columns without a
// name. A new entry reaches new tables only, because an existing table is not created again.
const std::array<AdColumn, 22> AdColumns{{
    {"id"_L1, Integer, &Annonce::id},
    {"title"_L1, Text, &Annonce::title},
    {"prix"_L1, Text, &Annonce::prix},
    {"annee"_L1, Text, &Annonce::annee},
    {"energie"_L1, Text, &Annonce::energie},
    {"kilometrage"_L1, Text, &Annonce::kilometrage},
    {"puissance"_L1, Text, &Annonce::puissance},
    {"category"_L1, Text, &Annonce::category},
    {"modele"_L1, Text, &Annonce::modele},
    {"annonceur"_L1, Text, &Annonce::annonceur},
    {"vue"_L1, Text, &Annonce::vue},
    {"description"_L1, Text, DescriptionField{}},
    {"pubDate"_L1, Text, &Annonce::pubDate},
    {"ville"_L1, Text, &Annonce::ville},
    {"detailPreview"_L1, Text, &Annonce::detailPreview},
    {"typeAnnonceur"_L1, Text, &Annonce::typeAnnonceur},
    {"annonceurTel"_L1, Text, &Annonce::annonceurTel},
    {"equipement"_L1, Text, &Annonce::equipements},
    {"thumb"_L1, Text, &Annonce::thumb},
    {"is_vendu"_L1, Flag, &Annonce::is_vendu},
    {"is_new"_L1, Flag, &Annonce::is_new},
    {"link"_L1, Text, &Annonce::link},
}};

// Joins several lambdas into one callable, so that std::visit picks the one whose parameter fits
// the alternative held. A new alternative in Field without a lambda of its own in both visitors
// does not compile.
template<class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};

// A NULL column reads back as an absent (null) text, never as an empty one.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QVariant columnValue(const Annonce &annonce, const Field &field)
{
    // Flags are bound as integers: is_new = true is written as 1, and setField reads any number
    // but 0 back as true.
    return std::visit(Overloaded{
                          [&](int Annonce::*member) { return QVariant(annonce.*member); },
                          // A null text binds as NULL, an empty one as ''.
                          [&](QString Annonce::*member) { return QVariant(annonce.*member); },
                          [&](bool Annonce::*member) { return QVariant(int(annonce.*member)); },
                          [&](DescriptionField) { return QVariant(annonce.description()); },
                      },
                      field);
}

void setField(Annonce &annonce, const Field &field, const QVariant &value)
{
    // A NULL number converts to 0 and a NULL flag to false, so only texts keep the difference
    // between absent and empty. The description passes through its setter again on the way back.
    std::visit(Overloaded{
                   [&](int Annonce::*member) { annonce.*member = value.toInt(); },
                   [&](QString Annonce::*member) { annonce.*member = textOf(value); },
                   [&](bool Annonce::*member) { annonce.*member = value.toInt() != 0; },
                   [&](DescriptionField) { annonce.setDescription(textOf(value)); },
               },
               field);
}

QString columnList()
{
    QStringList names;
    for (const AdColumn &column : AdColumns)
        names.append(column.name);
    return names.join(", "_L1);
}

} // namespace

void AnnonceTable::create() const
{
    QList<LocalDatabase::Column> columns;
    for (const AdColumn &column : AdColumns)
        columns.append({column.name, column.type});
    m_database.createTable(m_name, columns);
}

void AnnonceTable::drop() const
{
    m_database.run("DROP TABLE IF EXISTS "_L1 + m_name);
}

AnnonceRecords AnnonceTable::selectAll() const
{
    // The columns are named instead of using SELECT *, so that value(i) belongs to AdColumns[i]
    // whatever the order of the columns in the table itself.
    QSqlQuery query =
        m_database.run("SELECT "_L1 + columnList() + " FROM "_L1 + m_name + " ORDER BY rowid"_L1);
    AnnonceRecords rows;
    while (query.next()) {
        auto annonce = std::make_shared<Annonce>();
        for (int i = 0; i < int(AdColumns.size()); ++i)
            setField(*annonce, AdColumns[i].field, query.value(i));
        rows.append(annonce);
    }
    return rows;
}

bool AnnonceTable::containsId(int id) const
{
    return m_database.run("SELECT id FROM "_L1 + m_name + " WHERE id = ?"_L1, {id}).next();
}

void AnnonceTable::insert(const Annonce &annonce) const
{
    QVariantList values;
    // The values are gathered in the order of columnList(), with one placeholder for each. No
    // check for a row with the same id is made here; containsId() answers that question.
    for (const AdColumn &column : AdColumns)
        values.append(columnValue(annonce, column.field));
    QStringList placeholders(values.size(), u"?"_s);
    m_database.run("INSERT INTO "_L1 + m_name + " ("_L1 + columnList() + ") VALUES ("_L1 +
                       placeholders.join(", "_L1) + u')',
                   values);
}

void AnnonceTable::deleteAll() const
{
    m_database.run("DELETE FROM "_L1 + m_name + " WHERE id IS NOT NULL"_L1);
}

void AnnonceTable::deleteById(int id) const
{
    m_database.run("DELETE FROM "_L1 + m_name + " WHERE id = ?"_L1, {id});
}

void PictureTable::create() const
{
    m_database.createTable(
        m_name,
        {{"source"_L1, "TEXT"_L1}, {m_flagColumn, "BOOLEAN"_L1}, {"annonce_id"_L1, "INTEGER"_L1}});
}

void PictureTable::insert(const QString &source, bool flag, int annonceId) const
{
    // The flag column's name differs between the picture tables, so it is joined into the
    // statement, and the flag itself is bound as 1 or 0.
    m_database.run("INSERT INTO "_L1 + m_name + " (source, "_L1 + m_flagColumn +
                       ", annonce_id) VALUES (?, ?, ?)"_L1,
                   {source, int(flag), annonceId});
}

QList<Image> PictureTable::select(int annonceId) const
{
    QSqlQuery query = m_database.run("SELECT source, "_L1 + m_flagColumn + " FROM "_L1 + m_name +
                                         " WHERE annonce_id = ? ORDER BY rowid"_L1,
                                     {annonceId});
    QList<Image> images;
    while (query.next()) {
        Image image;
        image.source = textOf(query.value(0));
        // The member pointer decides which flag of the picture is filled; with isFavoris, the
        // stored 1 sets that flag and the picture's other flags keep their defaults.
        image.*m_flag = query.value(1).toInt() != 0;
        images.append(image);
    }
    return images;
}

void PictureTable::deleteByAnnonceId(int annonceId) const
{
    m_database.run("DELETE FROM "_L1 + m_name + " WHERE annonce_id = ?"_L1, {annonceId});
}

AnnonceRecords StoredAnnonces::rebuild(const AnnonceRecords &rows) const
{
    AnnonceRecords records;
    records.reserve(rows.size());
    for (const AnnoncePtr &row : rows) {
        // Works on a copy, so the rows passed in keep their own pictures and marks. The pictures
        // are read with one query for each ad: 20 rows mean 20 selects. The order of the rows is
        // kept.
        auto record = std::make_shared<Annonce>(*row);
        record->images = pictures.select(record->id);
        (*record).*mark = true;
        records.append(record);
    }
    return records;
}
