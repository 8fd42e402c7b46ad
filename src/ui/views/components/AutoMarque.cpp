/*
 * Swaps the brand list shown by the grid and reports valid choices by index.
 */
#include "ui/views/components/AutoMarque.h"

void AutoMarque::refresh(const std::shared_ptr<MarqueList> &list)
{
    // Comes before the comparison, so a reload answering with the same list still clears
    // "loading".
    removeMessages();
    if (list == m_list)
        return;
    m_list = list;
    Q_EMIT marqueListChanged();
}

MarquePtr AutoMarque::marqueAt(int index) const
{
    return m_list && index >= 0 && index < m_list->size() ? m_list->at(index) : nullptr;
}

void AutoMarque::selectMarque(int index)
{
    if (marqueAt(index))
        Q_EMIT marqueSelected(index);
}
