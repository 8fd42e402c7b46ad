/*
 * Keeps the records behind each combo box in the same order as the labels it hands to the box, so
 * a selected index leads back to its record. The refresh methods store the records and then the
 * labels, and the selected methods read the box's index when called. One string, the messages
 * state, decides between panel and form: while it is not empty, a search is not submitted. An
 * error arms a single retry, which the next tap uses up.
 */
#include "ui/views/AnnonceSearchView.h"

#include "ui/PrixSlider.h"
#include "ui/views/components/AnnoncesContentsMessages.h"
#include "ui/views/components/MobileComboBox.h"

namespace {

template<typename Record> QStringList namesOf(const QList<Record> &list)
{
    QStringList names;
    names.reserve(list.size());
    for (const Record &record : list)
        names.append(record.name);
    return names;
}

// A null brand gets an empty label instead of being skipped, so that positions still match: for A,
// null, B the labels are "A", "", "B", and index 2 still finds B.
QStringList namesOf(const MarqueRecords &list)
{
    QStringList names;
    names.reserve(list.size());
    for (const MarquePtr &marque : list)
        names.append(marque ? marque->name : QString());
    return names;
}

void fill(MobileComboBox *box, const QStringList &labels, int selected)
{
    if (box)
        box->setLabels(labels, selected);
}

// Gives no record for a missing box or for an index outside the list: with three records, 0 to 2
// give one, -1 and 3 give none.
template<typename Record>
std::optional<Record> chosen(const MobileComboBox *box, const QList<Record> &list)
{
    const int index = box ? box->selectedIndex() : -1;
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return list.at(index);
}

} // namespace

AnnonceSearchView::AnnonceSearchView(QQuickItem *parent) : Screen(parent)
{
    setMessagesState(AnnoncesContentsMessages::LOADING);
}

void AnnonceSearchView::componentComplete()
{
    if (m_budgetSlider)
        m_budgetSlider->layOut();
    for (MobileComboBox *box : boxes())
        box->setOffersAll(true);
    Screen::componentComplete();
}

void AnnonceSearchView::setSizeClass(int sizeClass)
{
    m_sizeClass = SizeClass(sizeClass);
    // The getters read this copy, not the table, so they return the member's initial sizes until
    // the first call.
    m_sizes = SizesByClass[m_sizeClass];
    Q_EMIT sizesChanged();
}

void AnnonceSearchView::refreshMarques(const MarqueRecords &list, int selected)
{
    m_marques = list;
    fill(m_marqueCB, namesOf(list), selected);
}

void AnnonceSearchView::refreshModeles(const QList<Modele> &list, int selected)
{
    // The records are replaced before the labels, so that code reading the selection while the box
    // is being filled looks it up in the new list.
    m_modeles = list;
    fill(m_modeleCB, namesOf(list), selected);
    if (!m_modeleEnabled) {
        m_modeleEnabled = true;
        Q_EMIT modeleEnabledChanged();
    }
}

void AnnonceSearchView::clearModeles()
{
    m_modeles.clear();
    fill(m_modeleCB, {}, -1);
    if (m_modeleEnabled) {
        m_modeleEnabled = false;
        Q_EMIT modeleEnabledChanged();
    }
}

void AnnonceSearchView::refreshEnergies(const QList<Energie> &list, int selected)
{
    m_energies = list;
    fill(m_energieCB, namesOf(list), selected);
}

void AnnonceSearchView::refreshCategories(const QList<Category> &list, int selected)
{
    m_categories = list;
    fill(m_categorieCB, namesOf(list), selected);
}

void AnnonceSearchView::refreshVilles(const QList<Ville> &list, int selected)
{
    m_villes = list;
    fill(m_villeCB, namesOf(list), selected);
}

void AnnonceSearchView::showErrorMsg()
{
    // Set before the state, because retryArmed has no signal of its own and is read again on
    // messagesStateChanged.
    m_retryArmed = true;
    setMessagesState(AnnoncesContentsMessages::NO_INTERNET);
}

void AnnonceSearchView::onReady()
{
    m_retryArmed = false;
    setMessagesState({});
}

MarquePtr AnnonceSearchView::selectedMarque() const
{
    const int index = m_marqueCB ? m_marqueCB->selectedIndex() : -1;
    return index >= 0 && index < m_marques.size() ? m_marques.at(index) : nullptr;
}

std::optional<Modele> AnnonceSearchView::selectedModele() const
{
    return chosen(m_modeleCB, m_modeles);
}

std::optional<Energie> AnnonceSearchView::selectedEnergie() const
{
    return chosen(m_energieCB, m_energies);
}

std::optional<Category> AnnonceSearchView::selectedCategory() const
{
    return chosen(m_categorieCB, m_categories);
}

std::optional<Ville> AnnonceSearchView::selectedVille() const
{
    return chosen(m_villeCB, m_villes);
}

// Boxes that are not set are left out, so a position in the result does not identify a box.
QList<MobileComboBox *> AnnonceSearchView::boxes() const
{
    QList<MobileComboBox *> all;
    for (MobileComboBox *box : {m_marqueCB.data(), m_modeleCB.data(), m_energieCB.data(),
                                m_categorieCB.data(), m_villeCB.data()}) {
        if (box)
            all.append(box);
    }
    return all;
}

void AnnonceSearchView::setPhoto(bool photo)
{
    if (photo == m_photo)
        return;
    m_photo = photo;
    Q_EMIT photoChanged();
}

void AnnonceSearchView::tapped()
{
    if (!m_retryArmed)
        return;
    // One tap retries: the next ones wait for the answer.
    m_retryArmed = false;
    setMessagesState(AnnoncesContentsMessages::LOADING);
    // Raised last: a listener that answers at once with onReady() or showErrorMsg() would
    // otherwise have its state overwritten by LOADING.
    Q_EMIT annoncesEvent(AnnoncesEvent{AnnoncesEvent::RETRY});
}

void AnnonceSearchView::submitSearch()
{
    if (isFormShown())
        Q_EMIT searchSubmitted();
}

void AnnonceSearchView::setMessagesState(const QString &state)
{
    if (state == m_messagesState)
        return;
    m_messagesState = state;
    Q_EMIT messagesStateChanged();
}
