#pragma once

#include "wire/models/vo/SearchQuery.h"

#include <optional>

class SettingsStore;

/// The last search kept in the settings under "searchQuery", as compact JSON.
namespace SavedSearchQuery {

void save(const SearchQuery &query, SettingsStore &settings);
/// The saved query, or none when nothing (readable) was saved.
std::optional<SearchQuery> restore(const SettingsStore &settings);

} // namespace SavedSearchQuery
