#pragma once

#include "core/models/AnnonceList.h"
#include "ui/views/components/HomePanel.h"
#include "ui/views/components/ScrollingBonneAnnonces.h"

#include <QPointer>

#include <memory>

/// The good-deals panel of the home screen: a heading over the good-deals carousel.
class BonneAffaire : public HomePanel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BonneAffaireBase)
    /// The carousel, a child declared in the QML file.
    Q_PROPERTY(ScrollingBonneAnnonces *scrollingAnnonces READ scrollingAnnonces WRITE
                   setScrollingAnnonces NOTIFY scrollingAnnoncesChanged)

public:
    using HomePanel::HomePanel;

    ScrollingBonneAnnonces *scrollingAnnonces() const { return m_scrollingAnnonces; }
    void setScrollingAnnonces(ScrollingBonneAnnonces *carousel);

    /// Removes the messages panel and hands the list to the carousel.
    void refresh(const std::shared_ptr<AnnonceList> &list);
    /// "noInternet"; a tap anywhere on the panel retries.
    void showMsg() { showRetry(); }

Q_SIGNALS:
    void scrollingAnnoncesChanged();

private:
    QPointer<ScrollingBonneAnnonces> m_scrollingAnnonces;
};
