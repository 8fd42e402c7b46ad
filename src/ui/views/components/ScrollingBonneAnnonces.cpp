#include "views/components/ScrollingBonneAnnonces.h"

#include "views/renderers/BonneAffaireCardRenderer.h"

void ScrollingBonneAnnonces::refresh(const std::shared_ptr<AnnonceList> &list)
{
    const bool newList = list != m_list;
    if (newList) {
        m_list = list;
        m_cards.clear();
        Q_EMIT annoncesListChanged();
    }
    restart(newList);
}

AnnoncePtr ScrollingBonneAnnonces::annonceAt(int index) const
{
    return m_list && index >= 0 && index < m_list->size() ? m_list->at(index) : nullptr;
}

void ScrollingBonneAnnonces::addCard(BonneAffaireCardRenderer *card)
{
    m_cards.removeAll(nullptr);
    if (m_cards.contains(card))
        return;
    m_cards.append(card);
    connect(card, &BonneAffaireCardRenderer::annoncesEvent, this,
            [this, card](const AnnoncesEvent &event) {
                if (event.type == AnnoncesEvent::BONNE_AFFIRE_IMAGE_COMPLETE)
                    pageReady(card->index());
            });
}

BonneAffaireCardRenderer *ScrollingBonneAnnonces::cardAt(int index) const
{
    for (const QPointer<BonneAffaireCardRenderer> &card : m_cards) {
        if (card && card->index() == index)
            return card;
    }
    return nullptr;
}

AutoScrollingPages::Page ScrollingBonneAnnonces::pageAt(int index) const
{
    if (!annonceAt(index))
        return Page::Missing;
    // A card not drawn yet holds the carousel too: its picture completes once it is.
    const BonneAffaireCardRenderer *card = cardAt(index);
    return card && card->isImgLoaded() ? Page::Ready : Page::Loading;
}

void ScrollingBonneAnnonces::selectCard(int index)
{
    if (annonceAt(index))
        Q_EMIT annonceSelected(index);
}
