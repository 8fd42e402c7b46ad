#pragma once

#include "ui/mediation/MediatedView.h"

#include <QtQml/qqmlregistration.h>

/// The home's line that tells how many ads the saved search has gained since its results
/// were last seen; hidden while there are none. A tap opens the results.
class NewAdsBanner : public MediatedView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NewAdsBannerBase)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// "3 nouvelles annonces pour votre recherche"; empty while there are none.
    Q_PROPERTY(QString text READ text NOTIFY countChanged)

public:
    using MediatedView::MediatedView;

    static QString textFor(int count);

    int count() const { return m_count; }
    void setCount(int count);
    QString text() const { return textFor(m_count); }

Q_SIGNALS:
    /// The user tapped the line.
    void tapped();
    void countChanged();

private:
    int m_count = 0;
};
