#include "views/mediators/AnnonceDetailsMediator.h"

#include "controllers/signals/Signals.h"
#include "device/AddressOpener.h"
#include "device/BackKey.h"
#include "device/Clipboard.h"
#include "services/AnnoncePictureSource.h"
#include "services/AppSettings.h"
#include "services/MaSelectionService.h"
#include "services/RecentlyViewedService.h"
#include "services/VeloraTracker.h"
#include "views/AnnonceDetailsView.h"
#include "views/NavigatorManager.h"
#include "views/RecentlyViewedView.h"
#include "views/ViewNames.h"
#include "views/components/Alerts.h"
#include "views/components/ImageFullInteractivePreview.h"
#include "views/components/MainHeader.h"
#include "views/components/Messages.h"
#include "views/components/SocialSharer.h"
#include "views/components/Toaster.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

AnnonceDetailsMediator::AnnonceDetailsMediator(AnnonceDetailsView *view,
                                               const Dependencies &dependencies)
    : m_view(view), m_deps(dependencies), m_annonce(view->annonce())
{
}

AnnonceDetailsMediator::~AnnonceDetailsMediator()
{
    // An overlay never outlives the screen's mediator, nor leaves back navigation blocked.
    if (m_sharer || m_preview)
        m_deps.navigator.canPopView = true;
    if (m_sharer)
        m_sharer->close();
    delete m_sharer.data();
    delete m_preview.data();
}

void AnnonceDetailsMediator::onRegister()
{
    if (!m_annonce)
        return;
    m_deps.tracker.trackPageView(CATEGORY);
    if (!m_view->isFilled())
        m_view->fill(AnnoncePictureSource::ofAnnonce(m_deps.pictures, *m_annonce));
    m_view->setFavori(m_deps.maSelection.checkIfExistSelectionById(m_annonce->id));
    // A snapshot opened again stays as it was seen, and says when that was.
    if (!m_annonce->isVuRecemment)
        m_deps.recents.record(*m_annonce, QDateTime::currentDateTime());
    else if (const std::optional<QDateTime> seen = m_deps.recents.viewedAt(m_annonce->id))
        m_view->setSnapshotLine(RecentlyViewedView::visitLine(*seen) +
                                u" : ses informations ont pu changer depuis."_s);

    connect(m_view, &AnnonceDetailsView::addToFavorisClicked, this,
            &AnnonceDetailsMediator::addToFavoris);
    connect(m_view, &AnnonceDetailsView::removeToFavorisClicked, this,
            &AnnonceDetailsMediator::askToRemove);
    connect(m_view, &AnnonceDetailsView::appelerClicked, this, &AnnonceDetailsMediator::call);
    connect(m_view, &AnnonceDetailsView::mailClicked, this,
            [this] { openMailForm(ViewNames::SendMailView); });
    connect(m_view, &AnnonceDetailsView::mailShareClicked, this,
            [this] { openMailForm(ViewNames::SendMailToFriendView); });
    connect(m_view, &AnnonceDetailsView::facebookClicked, this,
            [this] { share(Network::Facebook); });
    connect(m_view, &AnnonceDetailsView::twitterClicked, this, [this] { share(Network::Twitter); });
    connect(m_view, &AnnonceDetailsView::googleplusClicked, this,
            [this] { share(Network::GooglePlus); });
    connect(m_view, &AnnonceDetailsView::copyLinkClicked, this, &AnnonceDetailsMediator::copyLink);
    connect(m_view, &AnnonceDetailsView::annonceImgClicked, this,
            [this] { openPreview(false); });
    if (ScrollingAnnonceImages *gallery = m_view->scrollingImages()) {
        connect(gallery, &ScrollingAnnonceImages::selectedIndexChanged, this, [this, gallery] {
            if (gallery->selectedIndex() >= 0)
                openPreview(true);
        });
    }

    connect(&m_deps.backKey, &BackKey::pressed, this, &AnnonceDetailsMediator::backPressed);
    // Back from the background, the call button has the keyboard focus.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    focusCallButton();
            });
    m_deps.appSignals.viewChangingSignal.listen(this, [this] { closeSharePanel(); });
    m_deps.appSignals.navigationBackCalledSignal.listen(this, [this] {
        if (!m_deps.navigator.canPopView && m_deps.header)
            m_deps.header->setBackEnabled(true);
    });
    // After the header's own handling, which could not leave while the panel is open.
    if (m_deps.header)
        connect(m_deps.header, &MainHeader::backPressed, this,
                &AnnonceDetailsMediator::closeSharePanel);
}

void AnnonceDetailsMediator::onRemove()
{
    closeSharePanel();
    closePreview();
}

void AnnonceDetailsMediator::track(const QString &action)
{
    m_deps.tracker.trackEvent(CATEGORY, action, ANNONCE_ID, m_annonce->id);
}

void AnnonceDetailsMediator::addToFavoris()
{
    if (m_view->isFavori())
        return;
    track(u"ajouter-favoris"_s);
    m_deps.maSelection.addNewSelection(*m_annonce);
    m_view->setFavori(true);
    m_deps.toaster.show(Messages::ANNONCE_AJOUTEE);
}

void AnnonceDetailsMediator::askToRemove()
{
    if (!m_view->isFavori())
        return;
    m_deps.navigator.canPopView = false;
    const QPointer<AnnonceDetailsMediator> self(this);
    const SkinnableAlert *alert = m_deps.alerts.show(
        Messages::SUPPRIMER_DE_LA_SELECTION, {}, SkinnableAlert::YES | SkinnableAlert::NO, m_view,
        [self](quint32 detail) {
            if (self)
                self->removed(detail);
        },
        Messages::OUI_NON);
    if (!alert)
        m_deps.navigator.canPopView = true;
}

void AnnonceDetailsMediator::removed(quint32 detail)
{
    m_deps.navigator.canPopView = true;
    if (detail != SkinnableAlert::YES)
        return;
    track(u"suuprimer-favoris"_s);
    m_deps.maSelection.removeSelection(*m_annonce);
    m_view->setFavori(false);
    m_deps.toaster.show(Messages::ANNONCE_SUPPRIMEE);
    // Opened from the favourites, which no longer list it.
    if (m_annonce->isFavoris)
        m_deps.navigator.goBack();
}

void AnnonceDetailsMediator::call()
{
    track(u"appeler-annonceur"_s);
    // One number for every ad: the service's own.
    m_deps.addressOpener.open(QUrl(u"tel:"_s + m_deps.settings.callNumber));
}

void AnnonceDetailsMediator::openMailForm(const QString &viewName)
{
    ScreenData data;
    data.annonce = m_annonce;
    m_deps.navigator.gotoView(viewName, data);
}

QUrl AnnonceDetailsMediator::shareAddress(Network network, const AppSettings &settings,
                                          const Annonce &annonce)
{
    QUrl address;
    QList<std::pair<QString, QString>> pairs;
    switch (network) {
    case Network::Facebook:
        address = settings.facebookShare;
        pairs = {{u"u"_s, annonce.link}, {u"t"_s, u"velora"_s}};
        break;
    case Network::Twitter: {
        address = settings.twitterShare;
        pairs = {{u"original_referer"_s, settings.webHost.toString() + u"?mobileapp"_s},
                 {u"source"_s, u"mobileapp"_s},
                 {u"text"_s, u"velora"_s},
                 {u"url"_s, annonce.link}};
        break;
    }
    case Network::GooglePlus:
        address = settings.googlePlusShare;
        pairs = {{u"url"_s, annonce.link}};
        break;
    }
    QString query;
    for (const auto &[key, value] : pairs) {
        if (!query.isEmpty())
            query += u'&';
        query += key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    address.setQuery(query, QUrl::StrictMode);
    return address;
}

void AnnonceDetailsMediator::share(Network network)
{
    static const QString actions[] = {u"partager-facebook"_s, u"partager-twitter"_s,
                                      u"partager-googlePlus"_s};
    track(actions[int(network)]);
    if (m_sharer)
        return;
    const QUrl address = shareAddress(network, m_deps.settings, *m_annonce);
    auto *sharer = new SocialSharer(m_deps.webViews, m_view);
    sharer->setZ(1);
    const QRectF area = m_view->shareArea();
    if (!sharer->init(address, area.x(), area.y(), area.width(), area.height())) {
        // No web view here: the page opens in the system browser, and the screen holds nothing.
        sharer->close();
        delete sharer;
        m_deps.addressOpener.open(address);
        return;
    }
    m_sharer = sharer;
    m_deps.navigator.canPopView = false;
}

void AnnonceDetailsMediator::copyLink()
{
    if (!m_view->copyLinkVisible())
        return;
    track(u"copier-lien"_s);
    m_deps.clipboard.setText(m_annonce->link);
    m_deps.toaster.show(Messages::LIEN_COPIE);
}

void AnnonceDetailsMediator::closeSharePanel()
{
    if (!m_sharer)
        return;
    m_sharer->close();
    m_sharer->deleteLater();
    m_sharer.clear();
    m_deps.navigator.canPopView = true;
}

void AnnonceDetailsMediator::openPreview(bool fromGallery)
{
    if (m_preview)
        return;
    ScrollingAnnonceImages *gallery = m_view->scrollingImages();
    if (fromGallery && !gallery)
        return;
    track(u"zoom-image"_s);
    QQmlComponent component(&m_deps.engine, PreviewUrl);
    auto *preview = qobject_cast<ImageFullInteractivePreview *>(
        component.createWithInitialProperties({{u"parent"_s, QVariant::fromValue(m_deps.stage)}}));
    if (!preview) {
        qWarning().noquote() << component.errorString();
        if (gallery)
            gallery->clearSelection();
        return;
    }
    m_preview = preview;
    preview->setParent(this);
    preview->setParentItem(m_deps.stage);
    connect(preview, &ImageFullInteractivePreview::fermer, this,
            &AnnonceDetailsMediator::closePreview);
    if (fromGallery)
        preview->refresh(gallery->annoncesList(), gallery->selectedIndex());
    else
        preview->setImgSource(m_view->annonceImgSource());
    m_deps.navigator.canPopView = false;
}

void AnnonceDetailsMediator::closePreview()
{
    if (!m_preview)
        return;
    m_deps.navigator.canPopView = true;
    m_preview->setParentItem(nullptr);
    m_preview->deleteLater();
    m_preview.clear();
    Q_EMIT m_view->focusRequested(u"mail"_s);
    if (ScrollingAnnonceImages *gallery = m_view->scrollingImages())
        gallery->clearSelection();
}

void AnnonceDetailsMediator::focusCallButton()
{
    if (m_view->appelerVisible())
        Q_EMIT m_view->focusRequested(u"appeler"_s);
}

void AnnonceDetailsMediator::backPressed()
{
    // The key closes an open overlay and goes no further: the shell does nothing while
    // canPopView is clear.
    if (m_preview) {
        m_deps.backKey.suppressDefault();
        closePreview();
    } else if (m_sharer) {
        m_deps.backKey.suppressDefault();
        closeSharePanel();
        focusCallButton();
    }
}
