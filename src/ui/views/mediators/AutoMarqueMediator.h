#pragma once

#include "core/models/AutoMarqueModel.h"
#include "ui/views/components/AutoMarque.h"
#include "ui/views/mediators/HomePanelMediator.h"

#include <QString>

class AutoMarqueServices;
class LocalPictures;
class NavigatorManager;
class Toaster;
class VeloraTracker;
struct AppSignals;

/// Runs the home brand grid: shows the brand catalogue (asking for it with
/// AutoMarqueStartUpSignal until this run has it), retries on a tap after a failure, asks
/// the gateway for it again on a pull of the home, and opens the ads of the brand the user
/// chooses.
class AutoMarqueMediator final : public HomePanelMediatorOf<AutoMarque, AutoMarqueModel>
{
    Q_OBJECT

public:
    struct Dependencies
    {
        AppSignals &appSignals;
        AutoMarqueModel &model;
        AutoMarqueServices &services;
        NavigatorManager &navigator;
        VeloraTracker &tracker;
        LocalPictures &pictures;
        Toaster &toaster;
    };

    static inline const QString CATEGORY = QStringLiteral("auto-marques");
    static inline const QString SELECTION_MARQUE = QStringLiteral("selection-marque");
    static inline const QString MARQUE_ID = QStringLiteral("marque_id");
    static inline const QString TITLE_PREFIX = QStringLiteral("Les annonces de la marque ");

    AutoMarqueMediator(AutoMarque *view, const Dependencies &dependencies);

    void onRegister() override;

private:
    void load() override;
    void reload() override;
    void showFailure() override;
    void onMarqueSelected(int index);

    Dependencies m_deps;
};
