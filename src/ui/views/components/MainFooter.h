#pragma once

#include "ui/mediation/MediatedView.h"

#include <QtQml/qqmlregistration.h>

/// The footer bar with the search, favourites, recently viewed and about buttons.
class MainFooter : public MediatedView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MainFooterBase)
    Q_PROPERTY(QString currentButton READ currentButton NOTIFY currentButtonChanged)

public:
    using MediatedView::MediatedView;

    /// "searchBtn", "favorisBtn", "recentsBtn", "aproposBtn" or empty: the button of the shown
    /// screen, drawn disabled and half transparent.
    QString currentButton() const { return m_currentButton; }
    void setCurrentButton(const QString &button)
    {
        if (button == m_currentButton)
            return;
        m_currentButton = button;
        Q_EMIT currentButtonChanged();
    }

Q_SIGNALS:
    void searchPressed();
    void favorisPressed();
    void recentsPressed();
    void aproposPressed();
    void currentButtonChanged();

private:
    QString m_currentButton;
};
