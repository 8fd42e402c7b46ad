#pragma once

#include "core/framework/Mediator.h"
#include "core/services/PagedFeed.h"

#include <QString>

#include <memory>

class AnnoncesEvent;
class AnnoncesRubriques;
class AnnoncesView;
class NavigatorManager;
class Toaster;
class VeloraTracker;
struct AnnoncesRubrique;

/// Runs an ads list screen: finds the screen's rubric in the table of lists, asks for the
/// first page or shows what its model already holds, pages on LOAD_NEXT, asks again on
/// RETRY and opens the ad that the user chooses: on a screen of its own, or beside the list
/// where the layout puts the details there.
///
/// It hears the answers of its own rubric's feed only, so a page of another feed never
/// changes this screen, and a page asked for by an earlier screen of the same rubric (the
/// user opened an ad meanwhile) reaches the screen that shows the rubric now.
class AnnoncesViewMediator final : public Mediator
{
    Q_OBJECT

public:
    struct Dependencies
    {
        const AnnoncesRubriques &rubriques;
        NavigatorManager &navigator;
        VeloraTracker &tracker;
        Toaster &toaster;
    };

    static inline const QString SELECTION_ANNONCE = QStringLiteral("selection-annonce");

    AnnoncesViewMediator(AnnoncesView *view, const Dependencies &dependencies);
    ~AnnoncesViewMediator() override;

    void onRegister() override;

    /// The list name of the rubric, the tracker's category.
    QString currentList() const;
    /// The rubric's feed has a request on its way.
    bool isWaiting() const;

private:
    void open();
    /// Asks the rubric's feed for a page: the first one again, or the next one.
    void ask(bool firstPage);
    void showModel();
    bool shownAgainAfterDetails() const;

    void onAnswer(PagedFeed::Answer answer);
    void onEvent(const AnnoncesEvent &event);
    /// The first page again, in place of the list (a pull at its top).
    void refresh();
    void chooseRow(int index);

    AnnoncesView *m_view;
    Dependencies m_deps;
    /// Null when the screen data names no list.
    const AnnoncesRubrique *m_rubrique = nullptr;
};
