#pragma once

#include "core/models/MarqueList.h"
#include "ui/views/components/HomePanel.h"

#include <memory>

/// The brand grid of the home screen: the brands' logos as tiles, in one line that scrolls
/// (a row in portrait, a column in landscape). A tap on a tile chooses that brand.
class AutoMarque : public HomePanel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AutoMarqueBase)
    /// The brands shown, the model's own list object; null until refresh.
    Q_PROPERTY(QAbstractItemModel *marqueList READ marqueList NOTIFY marqueListChanged)

public:
    using HomePanel::HomePanel;

    /// Shows the brands of `list` and removes the messages panel.
    void refresh(const std::shared_ptr<MarqueList> &list);
    /// "noInternet"; a tap anywhere on the grid retries.
    void showErrorMsg() { showRetry(); }

    QAbstractItemModel *marqueList() const { return m_list.get(); }
    MarquePtr marqueAt(int index) const;

    /// The user chose the tile at `index`.
    Q_INVOKABLE void selectMarque(int index);

Q_SIGNALS:
    /// A brand was chosen, the same one again too.
    void marqueSelected(int index);
    void marqueListChanged();

private:
    std::shared_ptr<MarqueList> m_list;
};
