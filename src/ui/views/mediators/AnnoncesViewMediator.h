#pragma once

#include "framework/Mediator.h"

#include <QMetaObject>
#include <QString>

#include <memory>

class AnnonceList;
class AnnonceSearchModel;
class AnnonceSearchService;
class AnnoncesParMarqueModel;
class AnnoncesParMarqueService;
class AnnoncesService;
class AnnoncesView;
class NavigatorManager;
class NewAnnoncesModel;
class Signal;
class Toaster;
class TopOccasionModel;
class VeloraTracker;
class AnnoncesEvent;
struct AppSignals;

/// Runs an ads list screen: picks the feed and model of the screen's rubric, asks for the
/// first page or shows what the model already holds, pages on LOAD_NEXT, asks again on
/// RETRY and opens the ad that the user chooses.
///
/// The three ad feeds share one completion signal, and every feed and the search share the
/// empty-answer signals. The screen tells its own answers apart like this: a completion is
/// its own when the rubric's model list is no longer the one it last saw (another list
/// object, or another length); any other completion is another feed's and is ignored, so a
/// screen whose first page is on its way keeps waiting. A failure or an empty answer is
/// taken only while the screen waits for an answer of its own.
class AnnoncesViewMediator final : public Mediator
{
    Q_OBJECT

public:
    struct Dependencies
    {
        AppSignals &appSignals;
        NewAnnoncesModel &newAnnonces;
        TopOccasionModel &topOccasion;
        AnnoncesParMarqueModel &annoncesParMarque;
        AnnonceSearchModel &annonceSearch;
        AnnoncesService &annoncesService;
        AnnoncesParMarqueService &annoncesParMarqueService;
        AnnonceSearchService &annonceSearchService;
        NavigatorManager &navigator;
        VeloraTracker &tracker;
        Toaster &toaster;
    };

    static inline const QString SELECTION_ANNONCE = QStringLiteral("selection-annonce");
    static inline const QString ANNONCE_ID = QStringLiteral("annonce_id");

    AnnoncesViewMediator(AnnoncesView *view, const Dependencies &dependencies);
    ~AnnoncesViewMediator() override;

    void onRegister() override;

    /// The list name of the rubric, the tracker's category.
    QString currentList() const { return m_currentList; }
    /// An answer of this screen's own is awaited.
    bool isWaiting() const { return m_waiting; }

private:
    enum class Rubrique
    {
        None,
        NouvellesAnnonces,
        TopOcasions,
        AnnoncesParMarque,
        Search
    };

    void registerRubrique();
    void listenToFeed(Signal &complete, Signal &error);
    /// Asks the rubric's feed for a page: the first one again, or the next one.
    void ask(bool firstPage);
    void showModel();
    std::shared_ptr<AnnonceList> entries() const;
    bool shownAgainAfterDetails() const;

    void onComplete();
    /// A failure or an empty answer of this screen's own: the view shows it.
    void takeAnswer(void (AnnoncesView::*show)());
    void onEvent(const AnnoncesEvent &event);
    void loadNext();
    void chooseRow(int index);

    /// The model's list as this screen last left it.
    void remember();
    bool modelChanged() const;
    /// Drops the listen-once end-of-list listener of a page asked for.
    void answered();

    AnnoncesView *m_view;
    Dependencies m_deps;
    Rubrique m_rubrique = Rubrique::None;
    QString m_currentList;
    bool m_listeningForLoadNext = true;
    bool m_waiting = false;
    QMetaObject::Connection m_noMoreListener;
    std::shared_ptr<AnnonceList> m_seenList;
    qsizetype m_seenLength = 0;
};
