/*
 * Gives a view the data it presents and a title read from it.
 */
#pragma once

#include "core/navigation/ScreenData.h"
#include "ui/mediation/MediatedView.h"

#include <QtQml/qqmlregistration.h>

/// A screen of the view stack: a mediated view that reads its screen data.
class Screen : public MediatedView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScreenBase)
    Q_PROPERTY(ScreenData screenData READ screenData WRITE setScreenData NOTIFY screenDataChanged)
    Q_PROPERTY(QString title READ title NOTIFY screenDataChanged)

public:
    using MediatedView::MediatedView;

    // A reference to the member: what it shows changes with the next setScreenData().
    const ScreenData &screenData() const { return m_screenData; }
    void setScreenData(const ScreenData &data)
    {
        // Not compared with the old data: setting equal data emits again, and everything bound to
        // screenDataChanged, such as the title, is read anew.
        m_screenData = data;
        Q_EMIT screenDataChanged();
    }
    QString title() const { return m_screenData.title; }

Q_SIGNALS:
    void screenDataChanged();

private:
    ScreenData m_screenData;
};
