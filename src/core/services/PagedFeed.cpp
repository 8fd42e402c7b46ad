/*
 * Runs the paging of one feed. loadFirstPage() and loadNextPage() set the state and go through
 * send(), which numbers the request; the answer comes back to take() or fail(), which end the busy
 * state, remove the loading row and report the outcome. An answer whose number is not the latest
 * is ignored, so an older request cannot disturb a newer one.
 */
#include "core/services/PagedFeed.h"

#include "core/controllers/signals/Signals.h"
#include "core/models/AnnoncePagesModel.h"
#include "core/services/Gateway.h"
#include "core/utils/AnnonceUtils.h"

#include <QPointer>

#include <utility>

PagedFeed::PagedFeed(Gateway &gateway, AnnoncePagesModel &model, const AnnonceUtils &utils,
                     AppSignals &appSignals, Config config)
    : m_gateway(gateway), m_model(model), m_utils(utils), m_signals(appSignals),
      m_config(std::move(config))
{
}

PagedFeed::~PagedFeed() = default;

void PagedFeed::loadFirstPage(QList<AmfValue> leadingArguments)
{
    m_leadingArguments = std::move(leadingArguments);
    m_loadingMore = false;
    m_atEnd = false;
    send(m_leadingArguments);
}

bool PagedFeed::loadNextPage()
{
    if (m_busy || m_atEnd || !m_model.hasEntries())
        return false;
    const std::shared_ptr<AnnonceList> list = m_model.entries();
    // The cursor is checked before any state changes, so a list without one leaves the feed as it
    // was.
    const std::optional<int> cursor = list->pageCursor();
    if (!cursor)
        return false;
    m_loadingMore = true;
    // The list itself is kept, so the loading row is later taken off the list that got it, even if
    // the model holds another by then.
    m_loadingList = list;
    list->setLoadingRow(true);
    send(m_leadingArguments + QList<AmfValue>{AmfValue::integer(*cursor)});
    return true;
}

bool PagedFeed::hasMore() const
{
    // With pages of 25, 50 ads may have more after them and 60 do not. A list that ends at exactly
    // 50 costs one more request, whose empty page sets m_atEnd.
    return !m_atEnd && m_model.hasEntries() && m_model.entries()->annonceCount() % PageSize == 0;
}

// Takes the leading arguments, plus the cursor for a later page, and puts the font size between
// them: two leading arguments give first, second, font size, cursor.
void PagedFeed::send(QList<AmfValue> arguments)
{
    // The list font size sizes the markup of the previews; it follows the leading arguments.
    arguments.insert(m_leadingArguments.size(),
                     AmfValue::integer(m_utils.getAnnonceListFontSize()));
    // A later page's loading row goes with the request it stood for.
    if (!m_loadingMore)
        dropLoadingRow();
    m_busy = true;
    // An outdated callback returns without touching m_busy, which belongs to the newer request by
    // then.
    const quint64 request = ++m_request;
    const QPointer<PagedFeed> self(this);
    m_gateway.callForAnnonces(
        m_config.service, m_config.method, arguments,
        [self, request](const std::optional<VoMapping::AnnoncePage> &page) {
            if (self && self->m_request == request)
                self->take(page);
        },
        [self, request] {
            if (self && self->m_request == request)
                self->fail();
        });
}

void PagedFeed::take(const std::optional<VoMapping::AnnoncePage> &page)
{
    // Cleared before any signal goes out, so listeners find the feed idle.
    m_busy = false;
    dropLoadingRow();
    if (!page) {
        Q_EMIT answered(Answer::NotAList);
        return;
    }
    if (page->annonces.isEmpty() && page->unreadable > 0) {
        // Elements came, and none of them is an ad: that is no answer the screen can show.
        fail();
        return;
    }
    // A page that mixes ads with unreadable elements is accepted here with the ads it has.
    if (!page->annonces.isEmpty()) {
        m_model.takePage(page->annonces, !m_loadingMore);
        Q_EMIT answered(Answer::Page);
    } else if (m_loadingMore) {
        m_atEnd = true;
        m_signals.noMoreAnnoncesFoundSignal.dispatch();
        Q_EMIT answered(Answer::NoMoreAnnonces);
    } else {
        m_signals.noAnnoncesFoundSignal.dispatch();
        Q_EMIT answered(Answer::NoAnnonces);
    }
}

void PagedFeed::fail()
{
    m_busy = false;
    dropLoadingRow();
    m_config.errorSignal.dispatch();
    Q_EMIT answered(Answer::Failed);
}

void PagedFeed::dropLoadingRow()
{
    // The member is emptied as the row is removed, so calling this again does nothing.
    if (m_loadingList)
        std::exchange(m_loadingList, {})->setLoadingRow(false);
}
