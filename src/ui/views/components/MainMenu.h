#pragma once

#include "ui/mediation/MediatedView.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

/// The main menu of the home screen: new ads, top ads, search.
class MainMenu : public MediatedView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MainMenuBase)
    Q_PROPERTY(QString selectedMenu READ selectedMenu NOTIFY selectedMenuChanged)

public:
    using MediatedView::MediatedView;

    QString selectedMenu() const { return m_selectedMenu; }
    /// Set by the mediator while it is registered.
    std::function<void(const QString &)> selectedMenuCallBack;

    Q_INVOKABLE void nouvellesPressed();
    Q_INVOKABLE void topOPressed();
    Q_INVOKABLE void searchPressed();

Q_SIGNALS:
    void selectedMenuChanged();

private:
    void select(const QString &item);

    QString m_selectedMenu;
};
