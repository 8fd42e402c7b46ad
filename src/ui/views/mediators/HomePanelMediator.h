#pragma once

#include "core/framework/Mediator.h"

#include <QMetaObject>
#include <QString>

#include <functional>

class HomePanel;
class LocalPictures;
class Signal;
class Toaster;
class VeloraTracker;

/// What the mediators of the two home panels share. The panel's list is shown from its
/// model when this run has filled it already, otherwise a load starts and the mediator
/// waits once for its outcome: the list, or a failure, which shows the panel's retry. A
/// RETRY from the panel asks again in the same way. A list shown again asks once more for
/// the pictures that could not be fetched. A REFRESH (the home pulled) reports the action
/// and reloads the list from the gateway; its failure keeps the list shown, with a toast and
/// a warning in velora.home.
class HomePanelMediator : public Mediator
{
    Q_OBJECT

public:
    /// The action of the usage event of a reload, under the panel's category.
    static inline const QString ACTUALISER = QStringLiteral("actualiser");

protected:
    struct Panel
    {
        HomePanel *view;
        /// The usage events' category of the panel.
        QString category;
        Signal &complete;
        Signal &error;
    };

    HomePanelMediator(const Panel &panel, LocalPictures &pictures, Toaster &toaster,
                      VeloraTracker &tracker);

    /// Listens to RETRY and REFRESH, then shows the list or loads it.
    void start();

    /// The model's entries have been set in this run.
    virtual bool isFilled() const = 0;
    /// Hands the model's entries to the panel.
    virtual void show() = 0;
    virtual void load() = 0;
    /// Asks the gateway for the list again, whatever the device holds.
    virtual void reload() = 0;
    /// Puts the panel in its "noInternet" state.
    virtual void showFailure() = 0;

private:
    void showOrLoad();
    void refresh();
    /// Shows the list on the next completion, or runs `failed` on the next error, whichever
    /// comes first.
    void awaitOutcome(std::function<void()> failed);
    void listenRetry();

    Panel m_panel;
    LocalPictures &m_pictures;
    Toaster &m_toaster;
    VeloraTracker &m_tracker;
    QMetaObject::Connection m_retry;
    QMetaObject::Connection m_onComplete;
    QMetaObject::Connection m_onError;
};

/// A home panel mediator over the panel `View` and its list model `Model`.
template<typename View, typename Model> class HomePanelMediatorOf : public HomePanelMediator
{
protected:
    HomePanelMediatorOf(const Panel &panel, View *view, Model &model, LocalPictures &pictures,
                        Toaster &toaster, VeloraTracker &tracker)
        : HomePanelMediator(panel, pictures, toaster, tracker), m_view(view), m_model(model)
    {
    }

    bool isFilled() const override { return m_model.notFirstAcces(); }
    void show() override { m_view->refresh(m_model.entries()); }

    View *const m_view;
    Model &m_model;
};
