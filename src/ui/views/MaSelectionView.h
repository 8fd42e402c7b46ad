#pragma once

#include "ui/views/StoredAnnoncesView.h"

#include <QList>

/// The favourites screen. Besides opening a favourite, the user can choose two or three of
/// them and compare them side by side: while choosing, a tap on a row adds it to the
/// choice or takes it out.
class MaSelectionView : public StoredAnnoncesView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MaSelectionViewBase)
    /// Taps choose ads to compare instead of opening them.
    Q_PROPERTY(bool choosing READ isChoosing NOTIFY choiceChanged)
    /// The rows chosen, in the order they were tapped.
    Q_PROPERTY(QList<int> chosenRows READ chosenRows NOTIFY choiceChanged)
    /// By row: whether it is chosen.
    Q_PROPERTY(QList<bool> chosenFlags READ chosenFlags NOTIFY choiceChanged)
    Q_PROPERTY(bool canCompare READ canCompare NOTIFY choiceChanged)
    /// There are enough favourites to compare.
    Q_PROPERTY(bool compareOffered READ isCompareOffered NOTIFY annoncesListChanged)

public:
    static constexpr int MinimumCompared = 2;
    static constexpr int MaximumCompared = 3;

    explicit MaSelectionView(QQuickItem *parent = nullptr);

    bool isChoosing() const { return m_choosing; }
    QList<int> chosenRows() const { return m_chosen; }
    QList<bool> chosenFlags() const;
    bool canCompare() const
    {
        return m_chosen.size() >= MinimumCompared && m_chosen.size() <= MaximumCompared;
    }
    bool isCompareOffered() const { return shownList() && shownList()->size() >= MinimumCompared; }

    /// Starts or ends choosing; ending forgets the choice.
    Q_INVOKABLE void setChoosing(bool choosing);
    /// A tap on the row at `index`: opens it, or while choosing, adds it to the choice (up
    /// to three) or takes it out.
    Q_INVOKABLE void tapRow(int index);
    /// Asks to compare the chosen rows, when two or three are.
    Q_INVOKABLE void compare();

Q_SIGNALS:
    void choiceChanged();
    void compareRequested(const QList<int> &rows);

private:
    bool m_choosing = false;
    QList<int> m_chosen;
};
