/*
 * Converts a search to a JSON object and back. Each criterion that is set becomes a nested object
 * under its own key, and one that is not set has no key at all. The two directions name their keys
 * separately, so a key changed in one must change in the other. Reading reports no error: what is
 * absent or of the wrong type becomes an unset criterion or a default value.
 */
#include "wire/models/vo/SearchQuery.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

QJsonObject modeleToJson(const Modele &m)
{
    return {{u"file"_s, m.file}, {u"id"_s, m.id}, {u"name"_s, m.name}, {u"title"_s, m.title}};
}

Modele modeleFromJson(const QJsonObject &o)
{
    Modele m;
    m.file = o.value(u"file"_s).toString();
    m.id = o.value(u"id"_s).toString();
    // The defaults of a new Modele stand in for a name or title that is missing or no text:
    // without "name" it reads "modele". An empty text is kept as it is.
    m.name = o.value(u"name"_s).toString(m.name);
    m.title = o.value(u"title"_s).toString(m.title);
    return m;
}

QJsonObject marqueToJson(const Marque &m)
{
    QJsonArray models;
    for (const Modele &modele : m.models)
        models.append(modeleToJson(modele));
    return {
        {u"id"_s, m.id}, {u"file_logo"_s, m.file_logo}, {u"name"_s, m.name}, {u"models"_s, models}};
}

Marque marqueFromJson(const QJsonObject &o)
{
    Marque m;
    m.id = o.value(u"id"_s).toInt();
    m.file_logo = o.value(u"file_logo"_s).toString();
    m.name = o.value(u"name"_s).toString();
    // An element that is no object still adds a model, one with the default values.
    for (const QJsonValue &modele : o.value(u"models"_s).toArray())
        m.models.append(modeleFromJson(modele.toObject()));
    return m;
}

QJsonObject codedToJson(const CodedChoice &c)
{
    return {{u"name"_s, c.name}, {u"code"_s, c.code}};
}

// A template because Energie and Category are types of their own with the same members. A code
// that is no whole number reads as 0.
template<typename Coded> Coded codedFromJson(const QJsonObject &o)
{
    Coded c;
    c.name = o.value(u"name"_s).toString();
    c.code = o.value(u"code"_s).toInt();
    return c;
}

template<typename T, typename ToJson>
void putOptional(QJsonObject &json, const QString &key, const std::optional<T> &value,
                 ToJson toJson)
{
    if (value)
        json.insert(key, toJson(*value));
}

template<typename T, typename FromJson>
std::optional<T> takeOptional(const QJsonObject &json, const QString &key, FromJson fromJson)
{
    const QJsonValue value = json.value(key);
    // An absent key, a null or a plain value leaves the criterion unset, while an empty object
    // still gives one that is set.
    if (!value.isObject())
        return std::nullopt;
    return fromJson(value.toObject());
}

} // namespace

QJsonObject SearchQuery::toJson() const
{
    QJsonObject json;
    putOptional(json, u"marque"_s, marque, marqueToJson);
    putOptional(json, u"modele"_s, modele, modeleToJson);
    putOptional(json, u"energie"_s, energie, codedToJson);
    putOptional(json, u"category"_s, category, codedToJson);
    putOptional(json, u"ville"_s, ville, [](const Ville &v) {
        return QJsonObject{{u"id"_s, v.id}, {u"name"_s, v.name}};
    });
    putOptional(json, u"budget"_s, budget, [](const Budget &b) {
        return QJsonObject{{u"min"_s, b.min}, {u"max"_s, b.max}, {u"label"_s, b.label}};
    });
    // Written even when false, unlike the criteria above, which leave no key when unset.
    json.insert(u"avecPhoto"_s, avecPhoto);
    return json;
}

SearchQuery SearchQuery::fromJson(const QJsonObject &json)
{
    SearchQuery q;
    q.marque = takeOptional<Marque>(json, u"marque"_s, marqueFromJson);
    q.modele = takeOptional<Modele>(json, u"modele"_s, modeleFromJson);
    q.energie = takeOptional<Energie>(json, u"energie"_s, codedFromJson<Energie>);
    q.category = takeOptional<Category>(json, u"category"_s, codedFromJson<Category>);
    q.ville = takeOptional<Ville>(json, u"ville"_s, [](const QJsonObject &o) {
        return Ville{o.value(u"id"_s).toString(), o.value(u"name"_s).toString()};
    });
    q.budget = takeOptional<Budget>(json, u"budget"_s, [](const QJsonObject &o) {
        // A bound that is no number reads as NaN, so that whoever uses it can leave it out.
        return Budget{o.value(u"min"_s).toDouble(qQNaN()), o.value(u"max"_s).toDouble(qQNaN()),
                      o.value(u"label"_s).toString()};
    });
    q.avecPhoto = json.value(u"avecPhoto"_s).toBool();
    return q;
}
