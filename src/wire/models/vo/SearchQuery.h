#pragma once

#include "wire/models/vo/Criteria.h"
#include "wire/models/vo/Marque.h"

#include <QJsonObject>

#include <optional>

/// The criteria of one search; the last one is kept in the settings under "searchQuery".
struct SearchQuery
{
    std::optional<Marque> marque;
    std::optional<Modele> modele;
    std::optional<Energie> energie;
    std::optional<Category> category;
    std::optional<Ville> ville;
    std::optional<Budget> budget;
    bool avecPhoto = false;

    static inline const QString SettingsKey = QStringLiteral("searchQuery");

    QJsonObject toJson() const;
    static SearchQuery fromJson(const QJsonObject &json);

    friend bool operator==(const SearchQuery &, const SearchQuery &) = default;
};
