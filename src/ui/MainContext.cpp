/*
 * Builds and wires the application's object graph. The constructor creates models, services and
 * helpers on top of the platform; attachTo() ties them to the window; startup() creates the
 * tracker and then maps signals to commands and view types to mediators. From then on a signal
 * builds its command and a view its mediator, each handed references to the shared objects held
 * here. The context must therefore outlive the commands and mediators it makes.
 */
#include "ui/MainContext.h"

#include "core/controllers/commands/MainMenuChangeCommand.h"
#include "core/controllers/commands/StartUpCommands.h"
#include "core/models/AnnonceSearchModel.h"
#include "core/models/AnnoncesParMarqueModel.h"
#include "core/models/AutoMarqueModel.h"
#include "core/models/BonneAffaireModel.h"
#include "core/models/NewAnnoncesModel.h"
#include "core/models/TopOccasionModel.h"
#include "core/navigation/NavigatorManager.h"
#include "core/platform/AddressOpener.h"
#include "core/platform/BackKey.h"
#include "core/platform/ScreenMetrics.h"
#include "core/services/AnnonceSearchService.h"
#include "core/services/AnnoncesParMarqueService.h"
#include "core/services/AnnoncesRubriques.h"
#include "core/services/AnnoncesService.h"
#include "core/services/AutoMarqueServices.h"
#include "core/services/BonneAffaireServices.h"
#include "core/services/LaterTurns.h"
#include "core/services/LocalDatabase.h"
#include "core/services/LocalPictures.h"
#include "core/services/MaSelectionService.h"
#include "core/services/NewSinceLastSearch.h"
#include "core/services/RecentlyViewedService.h"
#include "core/services/SendMailService.h"
#include "core/services/SendMailToFriendService.h"
#include "core/services/StorageService.h"
#include "core/services/StoreWriter.h"
#include "core/services/VeloraTracker.h"
#include "core/services/analytics/MeasurementClient.h"
#include "core/utils/AnnonceUtils.h"
#include "ui/VeloraMobile.h"
#include "ui/quick/EmbeddedWebView.h"
#include "ui/quick/KeyboardNavigation.h"
#include "ui/quick/QtViewStack.h"
#include "ui/views/AnnonceDetailsView.h"
#include "ui/views/AnnonceSearchView.h"
#include "ui/views/AnnoncesView.h"
#include "ui/views/CompareView.h"
#include "ui/views/MaSelectionView.h"
#include "ui/views/RecentlyViewedView.h"
#include "ui/views/SendMailToFriendView.h"
#include "ui/views/SendMailView.h"
#include "ui/views/components/Alerts.h"
#include "ui/views/components/AproposLinks.h"
#include "ui/views/components/AutoMarque.h"
#include "ui/views/components/BonneAffaire.h"
#include "ui/views/components/MainFooter.h"
#include "ui/views/components/MainHeader.h"
#include "ui/views/components/MainMenu.h"
#include "ui/views/components/NewAdsBanner.h"
#include "ui/views/components/Toaster.h"
#include "ui/views/mediators/AnnonceDetailsMediator.h"
#include "ui/views/mediators/AnnonceSearchViewMediator.h"
#include "ui/views/mediators/AnnoncesViewMediator.h"
#include "ui/views/mediators/AutoMarqueMediator.h"
#include "ui/views/mediators/BonneAffaireMediator.h"
#include "ui/views/mediators/CompareViewMediator.h"
#include "ui/views/mediators/MaSelectionViewMediator.h"
#include "ui/views/mediators/MainFooterMediator.h"
#include "ui/views/mediators/MainHeaderMediator.h"
#include "ui/views/mediators/MainMenuMediator.h"
#include "ui/views/mediators/NewAdsBannerMediator.h"
#include "ui/views/mediators/RecentlyViewedViewMediator.h"
#include "ui/views/mediators/SendMailToFriendViewMediator.h"
#include "ui/views/mediators/SendMailViewMediator.h"
#include "ui/views/mediators/VeloraMobileMediator.h"
#include "ui/views/skins/AppTheme.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>

// Members are initialised in the order the class declares them, not in the order of this list.
// Many take references to earlier ones, so the declarations must keep the platform first, then the
// gateway and storage, the models, the turn queue, store writer and local pictures, and last the
// services that use them. NavigatorManager has both a unique_ptr and a QObject parent, the back
// key: the pointer must let go of it before the back key is destroyed, or it would be deleted
// twice. Declaring the platform earlier ensures that, as members are destroyed in reverse.
MainContext::MainContext(VeloraMobile &contextView, const AppOptions &options, QObject *parent)
    : QObject(parent), m_contextView(contextView),
      m_platform(options, [&contextView] { contextView.exit(); }),
      m_hadStoredData(QFileInfo::exists(databaseFile())),
      m_gateway(&m_platform.network(), m_platform.settings().gatewayUrl()),
      m_storage(m_platform.storageRoots()),
      // The first request of the device profile: the list font size is fixed here.
      m_annonceUtils(std::make_unique<AnnonceUtils>(m_platform.metrics())),
      m_navigatorManager(std::make_unique<NavigatorManager>(m_platform.navigator(), m_signals,
                                                            &m_platform.backKey())),
      m_bonneAffaireModel(
          std::make_unique<BonneAffaireModel>(m_signals.bonneAffairesCompleteSignal)),
      m_newAnnoncesModel(std::make_unique<NewAnnoncesModel>(m_signals.annoncesCompleteSignal)),
      m_topOccasionModel(std::make_unique<TopOccasionModel>(m_signals.annoncesCompleteSignal)),
      m_annoncesParMarqueModel(
          std::make_unique<AnnoncesParMarqueModel>(m_signals.annoncesCompleteSignal)),
      m_autoMarqueModel(std::make_unique<AutoMarqueModel>(m_signals.autoMarqueCompleteSignal)),
      m_annonceSearchModel(std::make_unique<AnnonceSearchModel>(m_signals)),
      m_turns(std::make_unique<TurnQueue>()),
      m_storeWriter(std::make_unique<StoreWriter>(databaseFile())),
      m_localPictures(
          std::make_unique<LocalPictures>(m_platform.network(), m_storage.filePrivate(), *m_turns)),
      m_bonneAffaireServices(std::make_unique<BonneAffaireServices>(
          m_gateway, *m_turns, *m_storeWriter, *m_localPictures, *m_annonceUtils,
          *m_bonneAffaireModel, m_signals.bonneAffairesErrorSignal)),
      m_annoncesService(std::make_unique<AnnoncesService>(
          m_gateway, *m_newAnnoncesModel, *m_topOccasionModel, *m_annonceUtils, m_signals)),
      m_annoncesParMarqueService(std::make_unique<AnnoncesParMarqueService>(
          m_gateway, *m_annoncesParMarqueModel, *m_annonceUtils, m_signals)),
      m_autoMarqueServices(std::make_unique<AutoMarqueServices>(
          m_gateway, *m_turns, *m_storeWriter, *m_localPictures, *m_annonceUtils,
          *m_autoMarqueModel, m_signals.autoMarqueErrorSignal)),
      m_annonceSearchService(std::make_unique<AnnonceSearchService>(
          m_gateway, *m_annonceSearchModel, *m_annonceUtils, m_signals)),
      m_newSinceLastSearch(std::make_unique<NewSinceLastSearch>(
          m_gateway, m_platform.settingsStore(), *m_annonceUtils, m_annonceSearchService->feed(),
          *m_annonceSearchModel)),
      m_annoncesRubriques(std::make_unique<AnnoncesRubriques>(
          *m_annoncesService, *m_newAnnoncesModel, *m_topOccasionModel, *m_annoncesParMarqueService,
          *m_annoncesParMarqueModel, *m_annonceSearchService, *m_annonceSearchModel)),
      m_maSelectionService(std::make_unique<MaSelectionService>(*m_storeWriter, *m_localPictures)),
      m_recentlyViewedService(
          std::make_unique<RecentlyViewedService>(*m_storeWriter, *m_localPictures)),
      m_aproposLinks(
          std::make_unique<AproposLinks>(m_platform.settings(), m_platform.addressOpener())),
      m_sendMailService(std::make_unique<SendMailService>(m_gateway, m_signals)),
      m_sendMailToFriendService(std::make_unique<SendMailToFriendService>(m_gateway, m_signals)),
      m_alerts(std::make_unique<Alerts>(m_platform.engine(), *m_annonceUtils,
                                        m_platform.metrics().versionText(), &m_platform.backKey())),
      m_toaster(std::make_unique<Toaster>(m_platform.engine(), *m_annonceUtils)),
      m_webViews(std::make_unique<QtEmbeddedWebView>(m_platform.engine())),
      m_theme(std::make_unique<AppTheme>(*m_annonceUtils, m_platform.textScale())),
      m_keyboard(std::make_unique<KeyboardNavigation>(nullptr))
{
    // These three give the QML engine what the screens bind to, so they belong before any QML that
    // uses them is loaded.
    m_theme->provideTo(m_platform.engine());
    m_keyboard->provideTo(m_platform.engine());
    m_aproposLinks->provideTo(m_platform.engine());
}

// Defined here because unique_ptr needs the complete type of what it deletes, and the includes
// above supply those types.
MainContext::~MainContext() = default;

// The constructor's initialiser list calls this while most members do not exist yet, so it may use
// nothing but m_platform. The check for stored data and the store writer share this path and must
// agree on it.
QString MainContext::databaseFile() const
{
    return LocalDatabase::fileIn(m_platform.storageRoots().applicationStorageFolder);
}

// Joins the context to its window: size, mediators, alerts, toasts, back key and keyboard. The
// window is borrowed, not owned.
void MainContext::attachTo(QQuickWindow &window)
{
    ScreenMetrics &metrics = m_platform.metrics();
    // The metrics give the window its first size. The handlers are connected afterwards, so this
    // resize is not reported back to the metrics; later ones are.
    window.resize(metrics.applicationSize().toSize());
    const auto resized = [&metrics, &window] { metrics.setApplicationSize(window.size()); };
    // Width and height have separate signals, so one resize in both directions can run the handler
    // twice; it reads the window's size afresh each time. With this object as the connection's
    // context, the handler is dropped when the context is destroyed, before its reference to the
    // metrics could dangle.
    connect(&window, &QQuickWindow::widthChanged, this, resized);
    connect(&window, &QQuickWindow::heightChanged, this, resized);
    m_mediatorMap.attachTo(&window);
    m_alerts->setDefaultParent(window.contentItem());
    // The layer is looked up by its property name in the window's QML. If the name is changed
    // there, value() gives null here and the toaster gets no parent item.
    m_toaster->setParentItem(window.property("toastLayer").value<QQuickItem *>());
    m_platform.backKey().watch(&window);
    m_keyboard->watch(&window);
}

// Precondition: startup() has created the tracker. The assertion checks this in debug builds. The
// mediator factories below call this when a view appears, not when they are mapped.
VeloraTracker &MainContext::tracker()
{
    Q_ASSERT_X(m_tracker, "MainContext", "the tracker is created at start-up");
    return *m_tracker;
}

// Takes the steps that must wait until the context is built. The order matters: the measurement
// client comes before the tracker that refers to it, and the tracker before the mediators, since
// mapMediators() makes one mediator at once and that one asks for the tracker.
void MainContext::startup()
{
    // 1. The storage folders were resolved with the context, before any store existed.

    // 2. The tracker, with the platform details of every page path.
    const AppSettings &settings = m_platform.settings();
    // The queue file lies in the same application storage folder as the database, so a run with
    // its own data folder keeps its own queue.
    m_measurementClient = std::make_unique<MeasurementClient>(
        &m_platform.network(), m_platform.settingsStore(), m_platform.clock(),
        MeasurementClient::Config{settings.analyticsEndpoint, settings.analyticsMeasurementId,
                                  settings.analyticsApiSecret,
                                  m_platform.storageRoots().applicationStorageFolder +
                                      QStringLiteral("/analytics-queue.json")});
    // The tracker is given a reference to the client, so replacing or releasing the client alone
    // would leave it dangling.
    m_tracker =
        std::make_unique<VeloraTracker>(*m_measurementClient, m_platform.metrics().versionText(),
                                        m_platform.metrics().densityClass());

    // 3. The singletons were built with the context.
    // 4. and 5.
    mapCommands();
    mapMediators();
}

// Ties three signals to factories. Each call of a factory builds a new command, owned by whoever
// receives the unique_ptr, while the services it works on are the shared ones of this context.
void MainContext::mapCommands()
{
    m_commandMap.map(&m_signals.bonneAffaireStartUpSignal, [this] {
        return std::make_unique<BonneAffaireStartUpCommand>(bonneAffaireServices());
    });
    m_commandMap.map(&m_signals.autoMarqueStartUpSignal, [this] {
        return std::make_unique<AutoMarqueStartUpCommand>(autoMarqueServices());
    });
    // The signal's argument reaches the factory, so the chosen menu entry travels with the
    // command. This is the other end of the signal handed to MainMenuMediator below.
    m_commandMap.map(&m_signals.mainMenuChangeSignal, [this](const QString &selectedMenu) {
        return std::make_unique<MainMenuChangeCommand>(navigatorManager(), selectedMenu);
    });
}

// Registers one factory per view type. The lambdas run when a view of that type is added, so the
// objects they ask for are fetched then, and each view gets its own mediator. A new kind of
// mediated view needs its entry here.
void MainContext::mapMediators()
{
    m_mediatorMap.map<BonneAffaire>([this](BonneAffaire *view) {
        return std::make_unique<BonneAffaireMediator>(
            view, BonneAffaireMediator::Dependencies{m_signals, bonneAffaireModel(),
                                                     bonneAffaireServices(), navigatorManager(),
                                                     tracker(), localPictures(), toaster(),
                                                     m_platform.settings().goodDealEventLabel});
    });
    m_mediatorMap.map<AutoMarque>([this](AutoMarque *view) {
        return std::make_unique<AutoMarqueMediator>(
            view, AutoMarqueMediator::Dependencies{m_signals, autoMarqueModel(),
                                                   autoMarqueServices(), navigatorManager(),
                                                   tracker(), localPictures(), toaster()});
    });
    // The menu's mediator gets just the signal and no navigator: a choice goes from the signal to
    // MainMenuChangeCommand, which is given the navigator.
    m_mediatorMap.map<MainMenu>([this](MainMenu *view) {
        return std::make_unique<MainMenuMediator>(view, m_signals.mainMenuChangeSignal);
    });
    m_mediatorMap.map<NewAdsBanner>([this](NewAdsBanner *view) {
        return std::make_unique<NewAdsBannerMediator>(view, newSinceLastSearch(),
                                                      navigatorManager(), tracker());
    });
    // The list screen gets its ads through the one AnnoncesRubriques object, which the constructor
    // built over the services and models of the new ads, top deals, brand and search lists.
    m_mediatorMap.map<AnnoncesView>([this](AnnoncesView *view) {
        return std::make_unique<AnnoncesViewMediator>(
            view, AnnoncesViewMediator::Dependencies{annoncesRubriques(), navigatorManager(),
                                                     tracker(), toaster()});
    });
    // The settings store is shared with NewSinceLastSearch and the measurement client, so a key
    // used by this mediator must not clash with theirs.
    m_mediatorMap.map<AnnonceSearchView>([this](AnnonceSearchView *view) {
        return std::make_unique<AnnonceSearchViewMediator>(
            view, AnnonceSearchViewMediator::Dependencies{
                      m_signals, annonceSearchModel(), annonceSearchService(), navigatorManager(),
                      tracker(), m_platform.settingsStore()});
    });
    m_mediatorMap.map<AnnonceDetailsView>([this](AnnonceDetailsView *view) {
        return std::make_unique<AnnonceDetailsMediator>(
            view, AnnonceDetailsMediator::Dependencies{
                      m_signals, navigatorManager(), tracker(), maSelectionService(),
                      recentlyViewedService(), localPictures(), alerts(), toaster(),
                      m_platform.addressOpener(), m_platform.clipboard(), webViews(),
                      m_platform.settings()});
    });
    m_mediatorMap.map<MainHeader>([this](MainHeader *view) {
        return std::make_unique<MainHeaderMediator>(view, navigatorManager(),
                                                    m_signals.viewChangingSignal);
    });
    m_mediatorMap.map<MainFooter>([this](MainFooter *view) {
        return std::make_unique<MainFooterMediator>(view, navigatorManager());
    });
    // This mapping has to stand before the viewAdded() call that follows, which looks for the
    // factory of the application object. The factory uses the tracker and the navigator, so both
    // must exist by now.
    m_mediatorMap.map<VeloraMobile>([this](VeloraMobile *view) {
        return std::make_unique<VeloraMobileMediator>(view, m_platform.backKey(),
                                                      navigatorManager(), tracker(), alerts());
    });
    // The application object is already on the display: its mediator registers now.
    m_mediatorMap.viewAdded(&m_contextView);
    // The mappings from here on come after that call, which is harmless as they concern other view
    // types.
    m_mediatorMap.map<MaSelectionView>([this](MaSelectionView *view) {
        return std::make_unique<MaSelectionViewMediator>(
            view, MaSelectionViewMediator::Dependencies{maSelectionService(), localPictures(),
                                                        navigatorManager(), tracker()});
    });
    m_mediatorMap.map<RecentlyViewedView>([this](RecentlyViewedView *view) {
        return std::make_unique<RecentlyViewedViewMediator>(
            view, RecentlyViewedViewMediator::Dependencies{recentlyViewedService(), localPictures(),
                                                           navigatorManager(), tracker()});
    });
    m_mediatorMap.map<CompareView>([this](CompareView *view) {
        return std::make_unique<CompareViewMediator>(view, localPictures(), tracker());
    });
    // Both mail forms fill the same MailFormMediator::Dependencies, so a field added there must be
    // supplied in both factories. This form also takes the search model and service.
    m_mediatorMap.map<SendMailView>([this](SendMailView *view) {
        return std::make_unique<SendMailViewMediator>(
            view,
            MailFormMediator::Dependencies{m_signals, navigatorManager(), alerts(), toaster()},
            sendMailService(), annonceSearchModel(), annonceSearchService());
    });
    m_mediatorMap.map<SendMailToFriendView>([this](SendMailToFriendView *view) {
        return std::make_unique<SendMailToFriendViewMediator>(
            view,
            MailFormMediator::Dependencies{m_signals, navigatorManager(), alerts(), toaster()},
            sendMailToFriendService());
    });
}
