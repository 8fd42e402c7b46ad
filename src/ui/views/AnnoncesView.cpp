#include "views/AnnoncesView.h"

#include "views/components/AnnoncesContentsMessages.h"
#include "views/components/Messages.h"

#include <utility>

AnnoncesView::AnnoncesView(QQuickItem *parent) : Screen(parent)
{
    setMessagesState(AnnoncesContentsMessages::LOADING);
}

void AnnoncesView::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT sizeClassChanged();
}

bool AnnoncesView::isRetryArmed() const
{
    return m_messagesState == AnnoncesContentsMessages::NO_INTERNET;
}

void AnnoncesView::refrech(const std::shared_ptr<AnnonceList> &list)
{
    if (!list || list->isEmpty()) {
        onNoAnnoncesFound();
        return;
    }
    showList(list);
    setMessagesState({});
    // Loading rows never outlive a refresh: the one that waited for this page, and any left
    // by a page that arrived while another rubric was shown.
    removeLoadingRows();
    m_isThereMoreAnnoncesToLoad = list->size() % PageSize == 0;
    m_scrollTriggerArmed = true;
}

void AnnoncesView::showErrorMsg()
{
    if (isListShown() && !m_list->isEmpty() && loadingRowWaits()) {
        // A later page failed: the ads shown stay, and no further page is asked for here.
        removeLoadingRows();
        Q_EMIT toastRequested(Messages::ERREUR_CHARGEMENT_ANNONCES);
        return;
    }
    setMessagesState(AnnoncesContentsMessages::NO_INTERNET);
}

void AnnoncesView::onNoMoreAnnoncesFound()
{
    if (isListShown() && !m_list->isEmpty() && loadingRowWaits())
        removeLoadingRows();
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
    if (lastRowInView + 1 < m_list->size())
        return;
    m_scrollTriggerArmed = false;
    if (m_isThereMoreAnnoncesToLoad) {
        // Where the loading row is about to stand.
        annonceIdToRemove = int(m_list->size());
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

void AnnoncesView::selectRow(int index)
{
    if (!m_list || index < 0 || index >= m_list->size())
        return;
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        Q_EMIT selectedIndexChanged();
    }
    Q_EMIT rowSelected(index);
}

void AnnoncesView::showList(const std::shared_ptr<AnnonceList> &list)
{
    if (list == m_list)
        return;
    m_list = list;
    m_selectedIndex = -1;
    Q_EMIT selectedIndexChanged();
    Q_EMIT annoncesListChanged();
}

void AnnoncesView::removeList()
{
    if (!m_list)
        return;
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

bool AnnoncesView::loadingRowWaits() const
{
    return annonceIdToRemove != -1;
}

void AnnoncesView::removeLoadingRows()
{
    // Removed one row at a time, so that the rows around them stay where they are.
    for (qsizetype i = m_list->size() - 1; i >= 0; --i) {
        if (!m_list->at(i) || m_list->at(i)->isLoadingRow())
            m_list->removeAt(i);
    }
    resetAnnonceIdToRemove();
}

void AnnoncesView::raise(const QString &type)
{
    Q_EMIT annoncesEvent(AnnoncesEvent{type});
}
