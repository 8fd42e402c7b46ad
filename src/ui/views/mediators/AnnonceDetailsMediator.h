#pragma once

#include "framework/Mediator.h"
#include "models/vo/Annonce.h"
#include "views/components/ImageFullInteractivePreview.h"
#include "views/components/SocialSharer.h"

#include <QPointer>
#include <QString>
#include <QUrl>

class AddressOpener;
class Alerts;
class Clipboard;
class AnnonceDetailsView;
class BackKey;
class EmbeddedWebView;
class LocalPictures;
class MaSelectionService;
class MainHeader;
class NavigatorManager;
class QQmlEngine;
class QQuickItem;
class RecentlyViewedService;
class Toaster;
class VeloraTracker;
struct AppSettings;
struct AppSignals;

/// Runs the ad details screen: the visit kept among the recently viewed (a snapshot opened
/// from there says when it was seen instead), the favourite state from the store and its add and remove
/// (after a question), calling, the two mail forms, the share panel, copying the ad's
/// address and the full-screen picture preview. While the panel, the preview or the question is open, canPopView is
/// clear, so back navigation closes the overlay instead of the screen.
class AnnonceDetailsMediator final : public Mediator
{
    Q_OBJECT

public:
    struct Dependencies
    {
        AppSignals &appSignals;
        NavigatorManager &navigator;
        VeloraTracker &tracker;
        MaSelectionService &maSelection;
        RecentlyViewedService &recents;
        LocalPictures &pictures;
        Alerts &alerts;
        Toaster &toaster;
        BackKey &backKey;
        AddressOpener &addressOpener;
        Clipboard &clipboard;
        EmbeddedWebView &webViews;
        QQmlEngine &engine;
        const AppSettings &settings;
        /// The header, whose back button the screen enables again; may be null.
        MainHeader *header;
        /// What the preview covers: the whole application.
        QQuickItem *stage;
    };

    enum class Network
    {
        Facebook,
        Twitter,
        GooglePlus
    };

    static inline const QString CATEGORY = QStringLiteral("annonceDetails");
    static inline const QString ANNONCE_ID = QStringLiteral("annonce_id");
    static inline const QUrl PreviewUrl{
        QStringLiteral("qrc:/Velora/views/components/ImageFullInteractivePreview.qml")};

    AnnonceDetailsMediator(AnnonceDetailsView *view, const Dependencies &dependencies);
    ~AnnonceDetailsMediator() override;

    void onRegister() override;
    void onRemove() override;

    /// The share page of `network` for `annonce`. Every value is percent-encoded, so an
    /// ad's link can never add or change a key of the page's query.
    static QUrl shareAddress(Network network, const AppSettings &settings, const Annonce &annonce);

    SocialSharer *sharePanel() const { return m_sharer; }
    ImageFullInteractivePreview *preview() const { return m_preview; }

private:
    void track(const QString &action);
    void addToFavoris();
    void askToRemove();
    void removed(quint32 detail);
    void call();
    void openMailForm(const QString &viewName);
    void share(Network network);
    /// The ad's address to the clipboard, with a toast that says so.
    void copyLink();
    void closeSharePanel();
    /// Gives the keyboard focus to the call button, when the record has one.
    void focusCallButton();
    void openPreview(bool fromGallery);
    void closePreview();
    void backPressed();

    AnnonceDetailsView *m_view;
    Dependencies m_deps;
    AnnoncePtr m_annonce;
    QPointer<SocialSharer> m_sharer;
    QPointer<ImageFullInteractivePreview> m_preview;
};
