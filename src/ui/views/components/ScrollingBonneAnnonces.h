#pragma once

#include "models/AnnonceList.h"
#include "services/LocalPictures.h"
#include "views/components/AutoScrollingPages.h"

#include <QPointer>

#include <memory>

class BonneAffaireCardRenderer;

/// The good-deals carousel: one card fills the view and the list scrolls sideways a whole
/// card at a time, moving on by itself as AutoScrollingPages says. A card whose picture is
/// not displayed yet, or not drawn yet, holds it.
class ScrollingBonneAnnonces : public AutoScrollingPages
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollingBonneAnnoncesBase)
    /// The good deals shown, the model's own list object; null until refresh.
    Q_PROPERTY(QAbstractItemModel *annoncesList READ annoncesList NOTIFY annoncesListChanged)

public:
    using AutoScrollingPages::AutoScrollingPages;

    /// Shows the good deals and starts the auto-scroll.
    void refresh(const std::shared_ptr<AnnonceList> &list);

    QAbstractItemModel *annoncesList() const { return m_list.get(); }
    AnnoncePtr annonceAt(int index) const;

    /// Where the cards find and store their pictures.
    LocalPictures *pictures() const { return m_pictures; }
    void setPictures(LocalPictures *pictures) { m_pictures = pictures; }

    /// A card on the display; the carousel waits for its picture when it holds on it.
    void addCard(BonneAffaireCardRenderer *card);

    /// The user chose the card at `index`.
    Q_INVOKABLE void selectCard(int index);

Q_SIGNALS:
    /// A good deal was chosen, the same one again too.
    void annonceSelected(int index);
    void annoncesListChanged();

protected:
    int pageCount() const override { return m_list ? int(m_list->size()) : 0; }
    Page pageAt(int index) const override;

private:
    BonneAffaireCardRenderer *cardAt(int index) const;

    std::shared_ptr<AnnonceList> m_list;
    QPointer<LocalPictures> m_pictures;
    QList<QPointer<BonneAffaireCardRenderer>> m_cards;
};
