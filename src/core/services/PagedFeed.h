#pragma once

#include "wire/amf/AmfValue.h"
#include "wire/remoting/VoMapping.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class AnnonceList;
class AnnoncePagesModel;
class AnnonceUtils;
class Gateway;
class Signal;
struct AppSignals;

/// One paged feed of ads: a gateway method that answers the page of ads after a cursor.
/// Configured per rubric (service, method, the arguments before the list font size, and the
/// model that says whether a first page replaces or appends), it is the one owner of the
/// feed's paging state: its busy flag, its end of list, its cursor and the loading row.
///
/// Only the latest request counts: a first page asked for while another answer is on its way
/// drops that answer (another brand, another search), and a later page is never asked for
/// twice: while one is on its way, or once the list has ended, the ask does nothing.
///
/// Every answer dispatches the app's signals (the model's completion, the failure signal,
/// NoAnnoncesFoundSignal, NoMoreAnnoncesFoundSignal), then answered() for the screen that
/// shows this feed.
class PagedFeed : public QObject
{
    Q_OBJECT

public:
    /// A full page; fewer ads than a multiple of it means the last page has come.
    static constexpr int PageSize = 25;

    enum class Answer
    {
        Page,           ///< a page of ads went into the model
        NoAnnonces,     ///< the first page was empty: there are no ads
        NoMoreAnnonces, ///< a later page was empty: the list has ended
        Failed,         ///< the request failed, or no element of the page was an ad
        NotAList,       ///< the answer was not a list: nothing changed
    };
    Q_ENUM(Answer)

    struct Config
    {
        QString service;
        QString method;
        /// AnnoncesErrorSignal or AnnonceSearchErrorSignal.
        Signal &errorSignal;
    };

    PagedFeed(Gateway &gateway, AnnoncePagesModel &model, const AnnonceUtils &utils,
              AppSignals &appSignals, Config config);
    ~PagedFeed() override;

    /// Asks for the first page, with `leadingArguments` before the list font size; they stay
    /// the arguments of the later pages. An answer still on its way is dropped.
    void loadFirstPage(QList<AmfValue> leadingArguments = {});
    /// Asks for the page after the last ad of the model, with the loading row at the end of
    /// the list while it comes. Does nothing (and answers false) while a request is on its
    /// way, with no ads yet, or once the list has ended.
    bool loadNextPage();

    /// A request is on its way.
    bool isBusy() const { return m_busy; }
    /// The latest request asks for a later page.
    bool isLoadingMore() const { return m_loadingMore; }
    /// Reaching the end of the list may ask for another page: the model's ads fill whole
    /// pages and no later page came back empty.
    bool hasMore() const;

Q_SIGNALS:
    void answered(PagedFeed::Answer answer);

private:
    void send(QList<AmfValue> arguments);
    void take(const std::optional<VoMapping::AnnoncePage> &page);
    void fail();
    void dropLoadingRow();

    Gateway &m_gateway;
    AnnoncePagesModel &m_model;
    const AnnonceUtils &m_utils;
    AppSignals &m_signals;
    const Config m_config;
    QList<AmfValue> m_leadingArguments;
    /// The list that shows the loading row while its page comes.
    std::shared_ptr<AnnonceList> m_loadingList;
    /// Tells the answer of the latest request from older ones.
    quint64 m_request = 0;
    bool m_busy = false;
    bool m_loadingMore = false;
    bool m_atEnd = false;
};
