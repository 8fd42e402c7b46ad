/*
 * Shows a list of good deals and passes on card choices that match an ad in it.
 */
#include "ui/views/components/ScrollingBonneAnnonces.h"

void ScrollingBonneAnnonces::refresh(const std::shared_ptr<AnnonceList> &list)
{
    const bool newList = list != m_list;
    if (newList) {
        m_list = list;
        Q_EMIT annoncesListChanged();
    }
    // The same list object is not announced again, but the movement restarts either way.
    restart(newList);
}

AnnoncePtr ScrollingBonneAnnonces::annonceAt(int index) const
{
    return m_list && index >= 0 && index < m_list->size() ? m_list->at(index) : nullptr;
}

void ScrollingBonneAnnonces::selectCard(int index)
{
    if (annonceAt(index))
        Q_EMIT annonceSelected(index);
}
