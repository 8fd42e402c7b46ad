/*
 * Drives the list screen from two pieces of state, the list shown and the messages state. A page
 * arriving through refrech() shows the list, clears the message and arms the scroll trigger.
 * Reaching the end of the list uses the trigger up, and it stays off until refrech() is called
 * again. Retry and refresh both switch to the loading message before raising their event, so a
 * second tap or pull has no effect meanwhile.
 */
#include "ui/views/AnnoncesView.h"

#include "ui/views/components/AnnoncesContentsMessages.h"
#include "ui/views/components/Messages.h"

#include <algorithm>
#include <utility>

AnnoncesView::AnnoncesView(QQuickItem *parent) : Screen(parent)
{
    setMessagesState(AnnoncesContentsMessages::LOADING);
}

void AnnoncesView::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass)) {
        Q_EMIT sizeClassChanged();
        // The row height is worked out from the icon height, which follows the size class.
        Q_EMIT rowHeightChanged();
    }
}

qreal AnnoncesView::rowHeight() const
{
    return m_rowHeight.height(iconHeight());
}

void AnnoncesView::rowMeasured(qreal height)
{
    if (m_rowHeight.measured(iconHeight(), height))
        Q_EMIT rowHeightChanged();
}

void AnnoncesView::setBesideDetails(bool beside)
{
    if (beside == m_besideDetails)
        return;
    m_besideDetails = beside;
    // The details are cleared before besideDetailsChanged goes out, so its listeners find none
    // left over.
    if (!beside && !m_shownDetails.isEmpty()) {
        m_shownDetails.clear();
        Q_EMIT shownDetailsChanged();
    }
    Q_EMIT besideDetailsChanged();
}

void AnnoncesView::showDetails(const ScreenData &data)
{
    m_shownDetails = {QVariant::fromValue(data)};
    Q_EMIT shownDetailsChanged();
}

bool AnnoncesView::isRetryArmed() const
{
    return m_messagesState == AnnoncesContentsMessages::NO_INTERNET;
}

void AnnoncesView::refrech(const std::shared_ptr<AnnonceList> &list, bool moreToLoad)
{
    if (!list || list->annonceCount() == 0) {
        onNoAnnoncesFound();
        return;
    }
    // The list is set before the message goes, so the screen is never without both.
    showList(list);
    setMessagesState({});
    m_isThereMoreAnnoncesToLoad = moreToLoad;
    // Armed on every call, even when showList() returns early because the page was appended to the
    // same list object.
    m_scrollTriggerArmed = true;
}

void AnnoncesView::showErrorMsg()
{
    if (isListShown()) {
        // A later page failed: the ads shown stay, and no further page is asked for here.
        Q_EMIT toastRequested(Messages::ERREUR_CHARGEMENT_ANNONCES);
        return;
    }
    setMessagesState(AnnoncesContentsMessages::NO_INTERNET);
}

void AnnoncesView::onNoMoreAnnoncesFound()
{
    Q_EMIT toastRequested(Messages::PLUS_D_ANNONCES);
}

void AnnoncesView::onNoAnnoncesFound()
{
    setMessagesState(AnnoncesContentsMessages::NO_ANNONCES);
    removeList();
}

void AnnoncesView::listScrolled(int firstRowInView, int lastRowInView)
{
    if (!m_scrollTriggerArmed || !m_list)
        return;
    // Rows that all fit on the screen never ask for more: the first one must have gone.
    if (firstRowInView <= 0 || lastRowInView < 0)
        return;
    // Row numbers start at 0: with 20 rows, a last row of 18 returns here and 19 goes on.
    if (lastRowInView + 1 < m_list->size())
        return;
    // Disarmed before the event, so that a listener calling refrech() at once leaves the trigger
    // armed.
    m_scrollTriggerArmed = false;
    if (m_isThereMoreAnnoncesToLoad) {
        raise(AnnoncesEvent::LOAD_NEXT);
    } else {
        Q_EMIT toastRequested(Messages::PLUS_D_ANNONCES);
    }
}

void AnnoncesView::tapped()
{
    if (!isRetryArmed())
        return;
    setMessagesState(AnnoncesContentsMessages::LOADING);
    raise(AnnoncesEvent::RETRY);
}

void AnnoncesView::pulledDown(qreal distance)
{
    if (!PullToRefresh::refreshes(distance, m_sizeClass) || !isListShown() ||
        !m_messagesState.isEmpty())
        return;
    removeList();
    setMessagesState(AnnoncesContentsMessages::LOADING);
    raise(AnnoncesEvent::REFRESH);
}

void AnnoncesView::selectRow(int index)
{
    if (!m_list || index < 0 || index >= m_list->size() || m_list->at(index)->isLoadingRow())
        return;
    // Done before the signal, so listeners of rowSelected already read the new index.
    setSelectedIndex(index);
    Q_EMIT rowSelected(index);
}

void AnnoncesView::clearSelection()
{
    setSelectedIndex(-1);
}

void AnnoncesView::showList(const std::shared_ptr<AnnonceList> &list)
{
    // The same object keeps its selection and position. After removeList() the pointer is null, so
    // even the same object counts as new and the selection is reset.
    if (list == m_list)
        return;
    m_list = list;
    setSelectedIndex(-1);
    Q_EMIT annoncesListChanged();
}

void AnnoncesView::removeList()
{
    if (!m_list)
        return;
    // Gives up this screen's share only; the list lives on while another owner holds it.
    m_list.reset();
    m_scrollTriggerArmed = false;
    Q_EMIT annoncesListChanged();
}

void AnnoncesView::setMessagesState(const QString &state)
{
    if (state == m_messagesState)
        return;
    m_messagesState = state;
    Q_EMIT messagesStateChanged();
}

void AnnoncesView::setSelectedIndex(int index)
{
    if (std::exchange(m_selectedIndex, index) != index)
        Q_EMIT selectedIndexChanged();
}

void AnnoncesView::raise(const QString &type)
{
    Q_EMIT annoncesEvent(AnnoncesEvent{type});
}
