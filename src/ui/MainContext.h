#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/framework/CommandMap.h"
#include "core/services/GatewayCalls.h"
#include "core/services/StorageService.h"
#include "ui/PlatformEdges.h"
#include "ui/mediation/MediatorMap.h"

#include <QObject>

#include <functional>
#include <memory>

class Alerts;
struct AppOptions;
class AppTheme;
class AnnonceSearchService;
class AnnoncesParMarqueService;
class AnnoncesService;
class AnnonceUtils;
class AproposLinks;
class AnnoncesParMarqueModel;
class AnnoncesRubriques;
class AnnonceSearchModel;
class AutoMarqueModel;
class AutoMarqueServices;
class BonneAffaireModel;
class BonneAffaireServices;
class EmbeddedWebView;
class KeyboardNavigation;
class LocalPictures;
class MaSelectionService;
class MeasurementClient;
class NavigatorManager;
class NewAnnoncesModel;
class NewSinceLastSearch;
class RecentlyViewedService;
class QQuickWindow;
class SendMailService;
class SendMailToFriendService;
class StoreWriter;
class TurnQueue;
class Toaster;
class TopOccasionModel;
class VeloraMobile;
class VeloraTracker;

/// The composition root: owns the platform edges and every singleton of the app for the
/// whole run and hands each object its dependencies. Everything is built with the context,
/// the edges first, then in the order of the start-up table; nothing is torn down before exit.
class MainContext : public QObject
{
    Q_OBJECT

public:
    /// Builds the platform edges of this run from its command line, then everything on them,
    /// and provides the QML singletons to the engine.
    MainContext(VeloraMobile &contextView, const AppOptions &options, QObject *parent = nullptr);
    ~MainContext() override;

    /// Joins the application's window: it takes the application's size, its views find their
    /// mediators, dialogs and toasts show over it, and its key presses reach the back key and
    /// the keyboard navigation.
    void attachTo(QQuickWindow &window);
    /// Runs once, when the application object is on the display.
    void startup();

    AppSignals &appSignals() { return m_signals; }
    MediatorMap &mediatorMap() { return m_mediatorMap; }
    const StorageService &storage() const { return m_storage; }
    VeloraTracker &tracker();
    AnnonceUtils &annonceUtils() { return *m_annonceUtils; }
    NavigatorManager &navigatorManager() { return *m_navigatorManager; }
    NewAnnoncesModel &newAnnoncesModel() { return *m_newAnnoncesModel; }
    TopOccasionModel &topOccasionModel() { return *m_topOccasionModel; }
    AnnoncesParMarqueModel &annoncesParMarqueModel() { return *m_annoncesParMarqueModel; }
    AnnonceSearchModel &annonceSearchModel() { return *m_annonceSearchModel; }
    AutoMarqueModel &autoMarqueModel() { return *m_autoMarqueModel; }
    BonneAffaireModel &bonneAffaireModel() { return *m_bonneAffaireModel; }
    AnnoncesService &annoncesService() { return *m_annoncesService; }
    AnnoncesParMarqueService &annoncesParMarqueService() { return *m_annoncesParMarqueService; }
    AnnonceSearchService &annonceSearchService() { return *m_annonceSearchService; }
    NewSinceLastSearch &newSinceLastSearch() { return *m_newSinceLastSearch; }
    const AnnoncesRubriques &annoncesRubriques() const { return *m_annoncesRubriques; }
    SendMailService &sendMailService() { return *m_sendMailService; }
    SendMailToFriendService &sendMailToFriendService() { return *m_sendMailToFriendService; }
    StoreWriter &storeWriter() { return *m_storeWriter; }
    LocalPictures &localPictures() { return *m_localPictures; }
    AutoMarqueServices &autoMarqueServices() { return *m_autoMarqueServices; }
    BonneAffaireServices &bonneAffaireServices() { return *m_bonneAffaireServices; }
    EmbeddedWebView &webViews() { return *m_webViews; }
    MaSelectionService &maSelectionService() { return *m_maSelectionService; }
    RecentlyViewedService &recentlyViewedService() { return *m_recentlyViewedService; }
    AproposLinks &aproposLinks() { return *m_aproposLinks; }
    Alerts &alerts() { return *m_alerts; }
    Toaster &toaster() { return *m_toaster; }
    AppTheme &theme() { return *m_theme; }
    const PlatformEdges &platform() const { return m_platform; }
    /// The database file was there before the stores opened it: not the app's first start.
    bool hadStoredData() const { return m_hadStoredData; }

private:
    /// "velora.db", directly in the application storage folder.
    QString databaseFile() const;
    void mapCommands();
    void mapMediators();

    VeloraMobile &m_contextView;
    // First: everything below works on the platform's edges.
    PlatformEdges m_platform;
    // Read before the stores open the file.
    bool m_hadStoredData;
    /// The real gateway that every service calls.
    GatewayCalls m_gateway;
    StorageService m_storage;
    AppSignals m_signals;
    CommandMap m_commandMap;
    MediatorMap m_mediatorMap;

    // Built in this order; each member takes those above it.
    std::unique_ptr<AnnonceUtils> m_annonceUtils;
    std::unique_ptr<NavigatorManager> m_navigatorManager;
    std::unique_ptr<BonneAffaireModel> m_bonneAffaireModel;
    std::unique_ptr<NewAnnoncesModel> m_newAnnoncesModel;
    std::unique_ptr<TopOccasionModel> m_topOccasionModel;
    std::unique_ptr<AnnoncesParMarqueModel> m_annoncesParMarqueModel;
    std::unique_ptr<AutoMarqueModel> m_autoMarqueModel;
    std::unique_ptr<AnnonceSearchModel> m_annonceSearchModel;
    /// The UI thread's, shared by all that posts work to its later turns.
    std::unique_ptr<TurnQueue> m_turns;
    std::unique_ptr<StoreWriter> m_storeWriter;
    std::unique_ptr<LocalPictures> m_localPictures;
    std::unique_ptr<BonneAffaireServices> m_bonneAffaireServices;
    std::unique_ptr<AnnoncesService> m_annoncesService;
    std::unique_ptr<AnnoncesParMarqueService> m_annoncesParMarqueService;
    std::unique_ptr<AutoMarqueServices> m_autoMarqueServices;
    std::unique_ptr<AnnonceSearchService> m_annonceSearchService;
    std::unique_ptr<NewSinceLastSearch> m_newSinceLastSearch;
    std::unique_ptr<AnnoncesRubriques> m_annoncesRubriques;
    std::unique_ptr<MaSelectionService> m_maSelectionService;
    std::unique_ptr<RecentlyViewedService> m_recentlyViewedService;
    std::unique_ptr<AproposLinks> m_aproposLinks;
    std::unique_ptr<SendMailService> m_sendMailService;
    std::unique_ptr<SendMailToFriendService> m_sendMailToFriendService;
    std::unique_ptr<Alerts> m_alerts;
    std::unique_ptr<Toaster> m_toaster;
    std::unique_ptr<EmbeddedWebView> m_webViews;
    std::unique_ptr<AppTheme> m_theme;
    std::unique_ptr<KeyboardNavigation> m_keyboard;

    // Created at start-up.
    std::unique_ptr<MeasurementClient> m_measurementClient;
    std::unique_ptr<VeloraTracker> m_tracker;
};
