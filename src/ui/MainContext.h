#pragma once

#include "controllers/signals/Signals.h"
#include "device/DataStorage.h"
#include "framework/CommandMap.h"
#include "framework/Lazy.h"
#include "framework/MediatorMap.h"
#include "services/AppSettings.h"
#include "services/GatewayCalls.h"

#include <QObject>

#include <functional>
#include <memory>

class AddressOpener;
class Alerts;
class AnnonceSearchService;
class AnnoncesParMarqueService;
class AnnoncesService;
class AnnonceUtils;
class AproposLinks;
class AnnoncesParMarqueModel;
class AnnonceSearchModel;
class AutoMarqueModel;
class AutoMarqueServices;
class BackKey;
class BonneAffaireModel;
class BonneAffaireServices;
class EmbeddedWebView;
class LocalPictures;
class MaSelectionService;
class MeasurementClient;
class NavigatorManager;
class NewAnnoncesModel;
class QNetworkAccessManager;
class QQmlEngine;
class ScreenMetrics;
class SendMailService;
class SendMailToFriendService;
class SettingsStore;
class Toaster;
class TopOccasionModel;
class VeloraMobile;
class VeloraTracker;
class ViewStack;

/// The composition root: owns every singleton of the app for the whole run and hands
/// each object its dependencies. Nothing is torn down before exit.
class MainContext : public QObject
{
    Q_OBJECT

public:
    /// The platform edges the context builds on.
    struct Platform
    {
        ScreenMetrics &metrics;
        SettingsStore &settingsStore;
        QNetworkAccessManager &network;
        BackKey &backKey;
        AddressOpener &addressOpener;
        QQmlEngine &engine;
        AppSettings settings;
        DataStorage::Roots storageRoots;
    };

    MainContext(VeloraMobile &contextView, Platform platform, QObject *parent = nullptr);
    ~MainContext() override;

    /// The application's view stack, handed over by the application object before start-up.
    ViewStack *navigator = nullptr;

    /// Runs once, when the application object is on the display.
    void startup();

    AppSignals &appSignals() { return m_signals; }
    MediatorMap &mediatorMap() { return m_mediatorMap; }
    VeloraTracker &tracker();
    AnnonceUtils &annonceUtils() { return m_annonceUtils.get(); }
    NavigatorManager &navigatorManager() { return m_navigatorManager.get(); }
    NewAnnoncesModel &newAnnoncesModel() { return m_newAnnoncesModel.get(); }
    TopOccasionModel &topOccasionModel() { return m_topOccasionModel.get(); }
    AnnoncesParMarqueModel &annoncesParMarqueModel() { return m_annoncesParMarqueModel.get(); }
    AnnonceSearchModel &annonceSearchModel() { return m_annonceSearchModel.get(); }
    AutoMarqueModel &autoMarqueModel() { return m_autoMarqueModel.get(); }
    BonneAffaireModel &bonneAffaireModel() { return m_bonneAffaireModel.get(); }
    AnnoncesService &annoncesService() { return m_annoncesService.get(); }
    AnnoncesParMarqueService &annoncesParMarqueService()
    {
        return m_annoncesParMarqueService.get();
    }
    AnnonceSearchService &annonceSearchService() { return m_annonceSearchService.get(); }
    SendMailService &sendMailService() { return m_sendMailService.get(); }
    SendMailToFriendService &sendMailToFriendService() { return m_sendMailToFriendService.get(); }
    LocalPictures &localPictures() { return m_localPictures.get(); }
    MaSelectionService &maSelectionService() { return m_maSelectionService.get(); }
    AproposLinks &aproposLinks() { return m_aproposLinks.get(); }
    AutoMarqueServices &autoMarqueServices() { return m_autoMarqueServices.get(); }
    BonneAffaireServices &bonneAffaireServices() { return m_bonneAffaireServices.get(); }
    EmbeddedWebView &webViews() { return m_webViews.get(); }
    Alerts &alerts() { return m_alerts.get(); }
    Toaster &toaster() { return m_toaster.get(); }
    const Platform &platform() const { return m_platform; }

private:
    /// "velora.db", directly in the application storage folder.
    QString databaseFile() const;
    void mapCommands();
    void mapMediators();

    VeloraMobile &m_contextView;
    Platform m_platform;
    /// The real gateway that every service calls.
    GatewayCalls m_gateway;
    AppSignals m_signals;
    CommandMap m_commandMap;
    MediatorMap m_mediatorMap;
    std::unique_ptr<MeasurementClient> m_measurementClient;
    std::unique_ptr<VeloraTracker> m_tracker;

    Lazy<AnnonceUtils> m_annonceUtils;
    Lazy<NavigatorManager> m_navigatorManager;
    Lazy<NewAnnoncesModel> m_newAnnoncesModel;
    Lazy<TopOccasionModel> m_topOccasionModel;
    Lazy<AnnoncesParMarqueModel> m_annoncesParMarqueModel;
    Lazy<AnnonceSearchModel> m_annonceSearchModel;
    Lazy<AutoMarqueModel> m_autoMarqueModel;
    Lazy<BonneAffaireModel> m_bonneAffaireModel;
    Lazy<Alerts> m_alerts;
    Lazy<Toaster> m_toaster;
    Lazy<AnnoncesService> m_annoncesService;
    Lazy<AnnoncesParMarqueService> m_annoncesParMarqueService;
    Lazy<AnnonceSearchService> m_annonceSearchService;
    Lazy<SendMailService> m_sendMailService;
    Lazy<SendMailToFriendService> m_sendMailToFriendService;
    Lazy<LocalPictures> m_localPictures;
    Lazy<MaSelectionService> m_maSelectionService;
    Lazy<AproposLinks> m_aproposLinks;
    Lazy<AutoMarqueServices> m_autoMarqueServices;
    Lazy<BonneAffaireServices> m_bonneAffaireServices;
    Lazy<EmbeddedWebView> m_webViews;
};
