/*
 * Fills the city box and turns its selected index back into a Ville.
 */
#include "ui/views/SendMailView.h"

void SendMailView::refreshVilles(const QList<Ville> &villes)
{
    // Kept in the order of the labels, so an index in the box is an index here.
    m_villes = villes;
    QStringList names;
    for (const Ville &ville : villes)
        names.append(ville.name);
    if (m_villeCB)
        m_villeCB->setLabels(names);
}

std::optional<Ville> SendMailView::ville() const
{
    const int index = m_villeCB ? m_villeCB->selectedIndex() : -1;
    if (index < 0 || index >= m_villes.size())
        return std::nullopt;
    return m_villes.at(index);
}
