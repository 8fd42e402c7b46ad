/*
 * Keeps the choice as an index into the labels and converts it to and from list rows, which shift
 * by one when the prompt comes first. tap opens the list, and pick or dismiss ends it through
 * closeList, so an opened list reports either itemPicked or closed, not both.
 */
#include "ui/views/components/MobileComboBox.h"

#include "core/navigation/NavigatorManager.h"

#include <utility>

MobileComboBox::MobileComboBox(QQuickItem *parent) : QQuickItem(parent)
{
    setActiveFocusOnTab(true);
}

void MobileComboBox::setLabels(const QStringList &labels, int selectedIndex)
{
    if (labels != m_labels) {
        m_labels = labels;
        Q_EMIT labelsChanged();
        Q_EMIT rowsChanged();
    }
    setSelectedIndex(selectedIndex >= 0 && selectedIndex < labels.size() ? selectedIndex : -1);
    // Emitted even when the index stays the same, since it may now stand for another label.
    Q_EMIT displayTextChanged();
}

void MobileComboBox::setOffersAll(bool offersAll)
{
    if (std::exchange(m_offersAll, offersAll) != offersAll)
        Q_EMIT rowsChanged();
}

QStringList MobileComboBox::rows() const
{
    return m_offersAll ? QStringList{m_prompt} + m_labels : m_labels;
}

int MobileComboBox::selectedRow() const
{
    // With the prompt first, label 2 is row 3, and no choice (-1) is row 0, the prompt itself.
    return m_offersAll ? m_selectedIndex + 1 : m_selectedIndex;
}

void MobileComboBox::setPrompt(const QString &prompt)
{
    if (prompt == m_prompt)
        return;
    m_prompt = prompt;
    Q_EMIT promptChanged();
    Q_EMIT displayTextChanged();
    if (m_offersAll)
        Q_EMIT rowsChanged();
}

QString MobileComboBox::displayText() const
{
    return m_selectedIndex >= 0 ? m_labels.at(m_selectedIndex) : m_prompt;
}

void MobileComboBox::tap()
{
    if (!isEnabled() || m_listOpen)
        return;
    m_listOpen = true;
    // With no navigator, or once the owner has gone, the list still opens but without an overlay.
    if (m_navigator && m_owner) {
        m_overlay = m_navigator->openOverlay(m_owner);
        // Closed by a back request, a screen change or the owner's end.
        connect(m_overlay, &Overlay::closed, this, &MobileComboBox::dismiss);
    }
    Q_EMIT listOpenChanged();
    Q_EMIT tapped();
}

void MobileComboBox::pick(int row)
{
    const int index = m_offersAll ? row - 1 : row;
    // With three labels and the prompt, rows 0 to 3 give -1 to 2; without the prompt, only rows 0
    // to 2 are accepted.
    if (!m_listOpen || index < (m_offersAll ? -1 : 0) || index >= m_labels.size())
        return;
    // Closing first means itemPicked handlers find the list shut and the new choice in place.
    closeList();
    setSelectedIndex(index);
    Q_EMIT displayTextChanged();
    Q_EMIT itemPicked(index);
}

void MobileComboBox::dismiss()
{
    if (!m_listOpen)
        return;
    closeList();
    Q_EMIT closed();
}

void MobileComboBox::setSelectedIndex(int index)
{
    if (std::exchange(m_selectedIndex, index) != index)
        Q_EMIT selectedIndexChanged();
}

void MobileComboBox::openListsOn(NavigatorManager &navigator, QObject *owner)
{
    m_navigator = &navigator;
    m_owner = owner;
}

void MobileComboBox::closeList()
{
    if (m_overlay) {
        // m_listOpen is still true here, so a closed signal from the overlay would run dismiss and
        // report a pick as a dismissal.
        disconnect(m_overlay, nullptr, this, nullptr);
        m_overlay->close();
    }
    m_listOpen = false;
    Q_EMIT listOpenChanged();
}
