/*
 * Counts the ads of the saved search whose id lies above a mark kept in the settings. Two paths
 * meet here: a first page shown by the results feed moves the mark and clears the count, while
 * check() asks the gateway for the saved search's first page and has counted() compare it with the
 * mark. Both skip loading rows, which are no ads.
 */
#include "core/services/NewSinceLastSearch.h"

#include "core/models/AnnonceSearchModel.h"
#include "core/models/SavedSearchQuery.h"
#include "core/platform/SettingsStore.h"
#include "core/services/AnnonceSearchService.h"
#include "core/services/Gateway.h"
#include "core/services/PagedFeed.h"
#include "core/utils/AnnonceUtils.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcGateway, "velora.gateway", QtWarningMsg)

std::optional<int> newestId(const AnnonceRecords &page)
{
    // Stays empty when the page has no real ad, which lets callers leave the mark alone. Ads 3, 9
    // and 7 give 9, whatever their order.
    std::optional<int> newest;
    for (const AnnoncePtr &annonce : page) {
        if (!annonce->isLoadingRow() && (!newest || annonce->id > *newest))
            newest = annonce->id;
    }
    return newest;
}

} // namespace

NewSinceLastSearch::NewSinceLastSearch(Gateway &gateway, SettingsStore &settings,
                                       const AnnonceUtils &utils, PagedFeed &searchFeed,
                                       AnnonceSearchModel &searchModel, QObject *parent)
    : QObject(parent), m_gateway(gateway), m_settings(settings), m_utils(utils),
      m_searchModel(searchModel)
{
    // This relies on the feed filling the model before it emits answered(). Later pages are passed
    // over: only a first page moves the mark.
    connect(&searchFeed, &PagedFeed::answered, this, [this, &searchFeed](PagedFeed::Answer answer) {
        if (answer == PagedFeed::Answer::Page && !searchFeed.isLoadingMore() &&
            m_searchModel.entries())
            setMark(m_searchModel.entries()->records());
    });
}

std::optional<int> NewSinceLastSearch::mark() const
{
    bool ok = false;
    // The ok flag tells a stored 0, which is a valid mark, from a value that is missing or no
    // number.
    const int id = m_settings.value(MarkKey).toInt(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

void NewSinceLastSearch::setMark(const AnnonceRecords &page)
{
    // The mark belongs to the search shown last, whatever the one before had.
    if (const std::optional<int> newest = newestId(page))
        m_settings.setValue(MarkKey, *newest);
    // The results are seen: nothing is new any more.
    setCount(0);
}

void NewSinceLastSearch::check()
{
    if (m_checked)
        return;
    m_query = SavedSearchQuery::restore(m_settings);
    // A search saved later in the run is counted when the home shows again.
    if (!m_query)
        return;
    // Set before the answer comes and not reset on failure, so a failed request is not repeated in
    // this run.
    m_checked = true;
    // The answer may come after this object is gone; the guarded pointer is null by then.
    const QPointer<NewSinceLastSearch> self(this);
    m_gateway.callForAnnonces(
        u"Search"_s, u"submitSearch"_s,
        {AnnonceSearchService::criteria(*m_query),
         AmfValue::integer(m_utils.getAnnonceListFontSize())},
        [self](const std::optional<VoMapping::AnnoncePage> &page) {
            if (!self)
                return;
            if (page)
                self->counted(page->annonces);
            else
                qCWarning(lcGateway) << "the saved search's first page is no list";
        },
        [] { qCWarning(lcGateway) << "the saved search's first page failed"; });
}

void NewSinceLastSearch::counted(const AnnonceRecords &page)
{
    // The mark is read when the answer comes, not when the request left, so results shown in
    // between already count as seen.
    const std::optional<int> seen = mark();
    if (!seen) {
        // Nothing seen yet to count from: what is there now is the start.
        if (const std::optional<int> newest = newestId(page))
            m_settings.setValue(MarkKey, *newest);
        return;
    }
    // The comparison is strict: with a mark of 100, ads 98, 100, 103 and 105 give 2.
    setCount(int(std::ranges::count_if(page, [&](const AnnoncePtr &annonce) {
        return !annonce->isLoadingRow() && annonce->id > *seen;
    })));
}

void NewSinceLastSearch::setCount(int count)
{
    // The new value is in place before the signal goes out, so a listener reading count() gets it;
    // an unchanged count stays silent.
    if (std::exchange(m_count, count) != count)
        Q_EMIT countChanged();
}
