/*
 * Stores a query as one compact JSON string under a single settings key and reads it back, so each
 * save replaces the one before.
 */
#include "core/models/SavedSearchQuery.h"

#include "core/platform/SettingsStore.h"

#include <QJsonDocument>

namespace SavedSearchQuery {

void save(const SearchQuery &query, SettingsStore &settings)
{
    settings.setValue(
        SearchQuery::SettingsKey,
        QString::fromUtf8(QJsonDocument(query.toJson()).toJson(QJsonDocument::Compact)));
}

std::optional<SearchQuery> restore(const SettingsStore &settings)
{
    const QJsonDocument doc =
        QJsonDocument::fromJson(settings.value(SearchQuery::SettingsKey).toString().toUtf8());
    // A missing key arrives as empty text, which parses to a null document and ends here.
    if (!doc.isObject())
        return std::nullopt;
    return SearchQuery::fromJson(doc.object());
}

} // namespace SavedSearchQuery
