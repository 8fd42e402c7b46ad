#include "views/SendMailView.h"

void SendMailView::refreshVilles(const QList<Ville> &villes)
{
    m_villes = villes;
    m_villeNames.clear();
    for (const Ville &ville : villes)
        m_villeNames.append(ville.name);
    Q_EMIT villesChanged();
    if (m_villeIndex != -1) {
        m_villeIndex = -1;
        Q_EMIT villeIndexChanged();
    }
}

std::optional<Ville> SendMailView::ville() const
{
    if (m_villeIndex < 0 || m_villeIndex >= m_villes.size())
        return std::nullopt;
    return m_villes.at(m_villeIndex);
}

void SendMailView::setVilleListOpen(bool open)
{
    if (open == m_villeListOpen)
        return;
    m_villeListOpen = open;
    Q_EMIT villeListOpenChanged();
}

void SendMailView::openVilles()
{
    if (m_villeListOpen || !isFormEnabled())
        return;
    setVilleListOpen(true);
    Q_EMIT villeListOpened();
}

void SendMailView::chooseVille(int index)
{
    if (index >= 0 && index < m_villes.size() && index != m_villeIndex) {
        m_villeIndex = index;
        Q_EMIT villeIndexChanged();
    }
    setVilleListOpen(false);
    Q_EMIT villeChosen();
}

void SendMailView::dismissVilles()
{
    if (!m_villeListOpen)
        return;
    setVilleListOpen(false);
    Q_EMIT villeListDismissed();
}
