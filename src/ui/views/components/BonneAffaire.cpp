/*
 * Passes the good-deals list on to the carousel that the QML file sets.
 */
#include "ui/views/components/BonneAffaire.h"

#include "ui/views/components/ScrollingBonneAnnonces.h"

void BonneAffaire::setScrollingAnnonces(ScrollingBonneAnnonces *carousel)
{
    if (carousel == m_scrollingAnnonces)
        return;
    m_scrollingAnnonces = carousel;
    Q_EMIT scrollingAnnoncesChanged();
}

void BonneAffaire::refresh(const std::shared_ptr<AnnonceList> &list)
{
    removeMessages();
    // The QPointer is null before a carousel is set and after it is destroyed.
    if (!m_scrollingAnnonces)
        return;
    m_scrollingAnnonces->refresh(list);
}
