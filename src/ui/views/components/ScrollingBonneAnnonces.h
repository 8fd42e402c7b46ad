#pragma once

#include "core/models/AnnonceList.h"
#include "ui/views/components/AutoScrollingPages.h"

#include <memory>

/// The good-deals carousel: one card fills the view and the list scrolls sideways a whole
/// card at a time, moving on by itself as AutoScrollingPages says.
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

    /// The user chose the card at `index`.
    Q_INVOKABLE void selectCard(int index);

Q_SIGNALS:
    /// A good deal was chosen, the same one again too.
    void annonceSelected(int index);
    void annoncesListChanged();

protected:
    int pageCount() const override { return m_list ? int(m_list->size()) : 0; }

private:
    std::shared_ptr<AnnonceList> m_list;
};
