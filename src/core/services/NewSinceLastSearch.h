#pragma once

#include "wire/models/vo/Annonce.h"
#include "wire/models/vo/SearchQuery.h"

#include <QObject>
#include <QString>

#include <optional>

class AnnonceSearchModel;
class AnnonceUtils;
class Gateway;
class PagedFeed;
class SettingsStore;

/// How many ads the saved search has gained since the user last saw its results. The mark
/// is the highest ad id of the last first page of results shown (ids grow as ads are
/// published), kept in the settings under "searchSeenNewestId"; the count is the number of
/// ads above it on the search's first page, run once per start at most. Nothing is sent
/// while no search is saved; a failed answer counts nothing.
class NewSinceLastSearch : public QObject
{
    Q_OBJECT

public:
    static inline const QString MarkKey = QStringLiteral("searchSeenNewestId");

    /// `searchFeed` and `searchModel` are the results' feed and model: a first page of
    /// results shown moves the mark.
    NewSinceLastSearch(Gateway &gateway, SettingsStore &settings, const AnnonceUtils &utils,
                       PagedFeed &searchFeed, AnnonceSearchModel &searchModel,
                       QObject *parent = nullptr);

    /// Runs the saved search's first page, the first time it is called in the run with a
    /// search saved.
    void check();
    /// The ads newer than the mark; 0 until an answer counted some.
    int count() const { return m_count; }
    /// The search that was run.
    const std::optional<SearchQuery> &query() const { return m_query; }

Q_SIGNALS:
    void countChanged();

private:
    std::optional<int> mark() const;
    void setMark(const AnnonceRecords &page);
    void counted(const AnnonceRecords &page);
    void setCount(int count);

    Gateway &m_gateway;
    SettingsStore &m_settings;
    const AnnonceUtils &m_utils;
    AnnonceSearchModel &m_searchModel;
    std::optional<SearchQuery> m_query;
    bool m_checked = false;
    int m_count = 0;
};
