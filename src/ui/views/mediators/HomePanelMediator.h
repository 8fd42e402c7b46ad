#pragma once

#include "core/framework/Mediator.h"

#include <QMetaObject>

class HomePanel;
class LocalPictures;
class Signal;

/// What the mediators of the two home panels share. The panel's list is shown from its
/// model when this run has filled it already, otherwise a load starts and the mediator
/// waits once for its outcome: the list, or a failure, which shows the panel's retry. A
/// RETRY from the panel asks again in the same way. A list shown again asks once more for
/// the pictures that could not be fetched.
class HomePanelMediator : public Mediator
{
    Q_OBJECT

protected:
    HomePanelMediator(HomePanel *view, LocalPictures &pictures, Signal &complete, Signal &error);

    /// Listens to RETRY, then shows the list or loads it.
    void start();

    /// The model's entries have been set in this run.
    virtual bool isFilled() const = 0;
    /// Hands the model's entries to the panel.
    virtual void show() = 0;
    virtual void load() = 0;
    /// Puts the panel in its "noInternet" state.
    virtual void showFailure() = 0;

private:
    void showOrLoad();
    void listenRetry();

    HomePanel *m_panel;
    LocalPictures &m_pictures;
    Signal &m_complete;
    Signal &m_error;
    QMetaObject::Connection m_retry;
    QMetaObject::Connection m_onComplete;
    QMetaObject::Connection m_onError;
};

/// A home panel mediator over the panel `View` and its list model `Model`.
template<typename View, typename Model> class HomePanelMediatorOf : public HomePanelMediator
{
protected:
    HomePanelMediatorOf(View *view, Model &model, LocalPictures &pictures, Signal &complete,
                        Signal &error)
        : HomePanelMediator(view, pictures, complete, error), m_view(view), m_model(model)
    {
    }

    bool isFilled() const override { return m_model.notFirstAcces(); }
    void show() override { m_view->refresh(m_model.entries()); }

    View *const m_view;
    Model &m_model;
};
