#pragma once

#include "core/framework/Signal.h"

#include <memory>

/// What the six list models share: the entries list, the completion signal and the
/// `notFirstAcces` flag, always in the order store, signal, flag, so that a listener
/// running during the first setting still reads the flag false.
template<typename List> class ListModelBase
{
public:
    std::shared_ptr<List> entries() const { return m_entries; }
    bool notFirstAcces() const { return m_notFirstAcces; }
    bool hasEntries() const { return m_entries && !m_entries->isEmpty(); }

protected:
    explicit ListModelBase(Signal &complete, std::shared_ptr<List> entries = {})
        : m_complete(complete), m_entries(std::move(entries))
    {
    }

    void replace(std::shared_ptr<List> entries)
    {
        m_entries = std::move(entries);
        announce();
    }
    /// The rows of the model's own list object replaced by `records`.
    void refill(const QList<typename List::RecordPtr> &records)
    {
        if (!m_entries)
            m_entries = std::make_shared<List>();
        m_entries->replaceAll(records);
        announce();
    }
    void append(const QList<typename List::RecordPtr> &records)
    {
        if (!m_entries)
            m_entries = std::make_shared<List>();
        m_entries->append(records);
        announce();
    }

private:
    void announce()
    {
        m_complete.dispatch();
        m_notFirstAcces = true;
    }

    Signal &m_complete;
    std::shared_ptr<List> m_entries;
    bool m_notFirstAcces = false;
};
