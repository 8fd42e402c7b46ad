#pragma once

#include "ui/mediation/MediatedView.h"

#include <QtQml/qqmlregistration.h>

/// The header bar: a picture, the back button and the home button.
class MainHeader : public MediatedView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MainHeaderBase)
    Q_PROPERTY(bool buttonsVisible READ buttonsVisible NOTIFY changed)
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY changed)
    Q_PROPERTY(bool homeEnabled READ homeEnabled NOTIFY changed)

public:
    using MediatedView::MediatedView;

    bool buttonsVisible() const { return m_buttonsVisible; }
    bool backEnabled() const { return m_backEnabled; }
    bool homeEnabled() const { return m_homeEnabled; }

    void setButtonsVisible(bool visible) { update(m_buttonsVisible, visible); }
    void setBackEnabled(bool enabled) { update(m_backEnabled, enabled); }
    void setHomeEnabled(bool enabled) { update(m_homeEnabled, enabled); }
    /// Gives the keyboard focus to the home button, through the QML.
    void focusHome() { Q_EMIT focusHomeRequested(); }

Q_SIGNALS:
    /// The user's intents, forwarded by the QML.
    void backPressed();
    void homePressed();
    /// Asks the QML to give the keyboard focus to the home button.
    void focusHomeRequested();
    void changed();

private:
    void update(bool &field, bool value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

    bool m_buttonsVisible = false;
    bool m_backEnabled = true;
    bool m_homeEnabled = true;
};
