/*
 * Shows the stored favourites and leads from them to one ad's details or to a comparison of
 * several. Registration hands the list to the view before connecting its signals; the slots then
 * read the ads back from the view's shown list by row. While the user is choosing ads, an overlay
 * is held open on the navigator, and the two states are kept in step in both directions.
 */
#include "ui/views/mediators/MaSelectionViewMediator.h"

#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/AnnoncePictureSource.h"
#include "core/services/LocalPictures.h"
#include "core/services/MaSelectionService.h"
#include "core/services/VeloraTracker.h"
#include "ui/views/MaSelectionView.h"

using namespace Qt::StringLiterals;

MaSelectionViewMediator::MaSelectionViewMediator(MaSelectionView *view,
                                                 const Dependencies &dependencies)
    : m_view(view), m_deps(dependencies)
{
}

void MaSelectionViewMediator::onRegister()
{
    m_deps.tracker.trackPageView(u"maSelection"_s);
    const std::optional<AnnonceRecords> favourites = m_deps.maSelection.getAllSelections();
    // No result from the service gives a null list, which the view receives as such, distinct from
    // an empty one.
    auto list = favourites ? std::make_shared<AnnonceList>(*favourites) : nullptr;
    if (list)
        AnnoncePictureSource::showThumbs(m_deps.pictures, *list,
                                         AnnonceUtils::PictureFolder::MaSelection);
    m_view->refrech(std::move(list));
    connect(m_view, &MaSelectionView::selectionChanged, this, &MaSelectionViewMediator::choose);
    connect(m_view, &MaSelectionView::compareRequested, this, &MaSelectionViewMediator::compare);
    connect(m_view, &MaSelectionView::choiceChanged, this,
            &MaSelectionViewMediator::followChoosing);
}

void MaSelectionViewMediator::followChoosing()
{
    if (m_view->isChoosing() && !m_choosing) {
        m_choosing = m_deps.navigator.openOverlay(this);
        connect(m_choosing, &Overlay::closed, this, [this] {
            // Cleared first: if setChoosing(false) leads back into followChoosing, no overlay is
            // found there and none is closed a second time.
            m_choosing.clear();
            m_view->setChoosing(false);
        });
    } else if (!m_view->isChoosing() && m_choosing) {
        m_choosing->close();
    }
}

// The rows must be positions in the shown list, and their order is kept: rows 2 and 0 send the
// third ad, then the first, and report a count of 2.
void MaSelectionViewMediator::compare(const QList<int> &rows)
{
    ScreenData data;
    for (int row : rows)
        data.annonces.append(m_view->shownList()->at(row));
    m_deps.tracker.trackEvent(u"maSelection"_s, u"comparer-annonces"_s, u"nombre"_s,
                              int(rows.size()));
    m_deps.navigator.gotoView(ViewNames::CompareView, data);
}

void MaSelectionViewMediator::choose(int index)
{
    const AnnoncePtr annonce = m_view->shownList()->at(index);
    m_deps.tracker.trackEvent(u"maSelection"_s, u"selection-annonce"_s, u"annonce_id"_s,
                              annonce->id);
    ScreenData data;
    data.annonce = annonce;
    m_deps.navigator.gotoView(ViewNames::AnnonceDetailsView, data);
}
