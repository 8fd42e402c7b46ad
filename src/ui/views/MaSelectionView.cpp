/*
 * Keeps the rows chosen for comparison beside the list of favourites. Taps come in through
 * tapRow(), which opens the ad or edits the choice, and compare() hands the rows on by signal.
 */
#include "ui/views/MaSelectionView.h"

MaSelectionView::MaSelectionView(QQuickItem *parent) : StoredAnnoncesView(parent)
{
    // A new list has new rows: a choice among the old ones means nothing.
    connect(this, &StoredAnnoncesView::annoncesListChanged, this, [this] { setChoosing(false); });
}

QList<bool> MaSelectionView::chosenFlags() const
{
    QList<bool> flags(shownList() ? shownList()->size() : 0, false);
    for (int row : m_chosen)
        flags[row] = true;
    return flags;
}

void MaSelectionView::setChoosing(bool choosing)
{
    if (choosing && !isCompareOffered())
        return;
    // Starting again while choosing keeps the rows already chosen; ending has an effect as long as
    // the mode or a row is left to clear.
    if (choosing == m_choosing && (choosing || m_chosen.isEmpty()))
        return;
    m_choosing = choosing;
    m_chosen.clear();
    Q_EMIT choiceChanged();
}

void MaSelectionView::tapRow(int index)
{
    if (!m_choosing) {
        selectRow(index);
        return;
    }
    if (!shownList() || index < 0 || index >= shownList()->size())
        return;
    // With rows 4, 1 and 7 chosen, a tap on 1 leaves 4 and 7, while a tap on a fourth row changes
    // nothing and emits nothing.
    if (m_chosen.contains(index))
        m_chosen.removeOne(index);
    else if (m_chosen.size() < MaximumCompared)
        m_chosen.append(index);
    else
        return;
    Q_EMIT choiceChanged();
}

void MaSelectionView::compare()
{
    if (m_choosing && canCompare())
        Q_EMIT compareRequested(m_chosen);
}
