#pragma once

#include "core/models/BonneAffaireModel.h"
#include "ui/views/components/BonneAffaire.h"
#include "ui/views/mediators/HomePanelMediator.h"

#include <QString>

class BonneAffaireServices;
class LocalPictures;
class NavigatorManager;
class Toaster;
class VeloraTracker;
struct AppSignals;

/// Runs the home good-deals panel: shows the good deals (loading them from the good-deals
/// cache until this run has them), retries on a tap after a failure, reloads them on a pull
/// of the home, and opens the details of the good deal the user chooses.
class BonneAffaireMediator final : public HomePanelMediatorOf<BonneAffaire, BonneAffaireModel>
{
    Q_OBJECT

public:
    struct Dependencies
    {
        AppSignals &appSignals;
        BonneAffaireModel &model;
        BonneAffaireServices &services;
        NavigatorManager &navigator;
        VeloraTracker &tracker;
        LocalPictures &pictures;
        Toaster &toaster;
        /// The fixed label of the selection event, the same for every good deal.
        QString goodDealEventLabel;
    };

    static inline const QString CATEGORY = QStringLiteral("bonnes-affaires");
    static inline const QString SELECTION_ANNONCE = QStringLiteral("selection-annonce");

    BonneAffaireMediator(BonneAffaire *view, const Dependencies &dependencies);

    void onRegister() override;

private:
    void load() override;
    void reload() override;
    void showFailure() override;
    void onAnnonceSelected(int index);

    Dependencies m_deps;
};
