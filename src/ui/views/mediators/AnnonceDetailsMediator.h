#pragma once

#include "core/framework/Mediator.h"
#include "core/navigation/Overlay.h"
#include "ui/views/components/ImageFullInteractivePreview.h"
#include "ui/views/components/SocialSharer.h"
#include "wire/models/vo/Annonce.h"

#include <QPointer>
#include <QString>
#include <QUrl>

class AddressOpener;
class Alerts;
class AnnonceDetailsView;
class Clipboard;
class EmbeddedWebView;
class LocalPictures;
class MaSelectionService;
class NavigatorManager;
class RecentlyViewedService;
class Toaster;
class VeloraTracker;
struct AppSettings;
struct AppSignals;

/// Runs the ad details screen: the visit kept among the recently viewed (a snapshot opened
/// from there says when it was seen instead), the favourite state from the store and its add
/// and remove (after a question), calling, the two mail forms, the share panel, copying the
/// ad's address and the full-screen picture preview. The panel, the preview and the question
/// are overlays of the navigator, so back navigation closes the open one (or waits for the
/// answer) instead of the screen.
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
        AddressOpener &addressOpener;
        Clipboard &clipboard;
        EmbeddedWebView &webViews;
        const AppSettings &settings;
    };

    enum class Network
    {
        Facebook,
        Twitter,
        GooglePlus
    };

    static inline const QString CATEGORY = QStringLiteral("annonceDetails");

    AnnonceDetailsMediator(AnnonceDetailsView *view, const Dependencies &dependencies);

    void onRegister() override;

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
    void sharePanelClosed(Overlay::ClosedBy by);
    /// Gives the keyboard focus to the call button, when the record has one.
    void focusCallButton();
    void openPreview(bool fromGallery);
    void previewClosed(Overlay::ClosedBy by);

    AnnonceDetailsView *m_view;
    Dependencies m_deps;
    AnnoncePtr m_annonce;
    QPointer<SocialSharer> m_sharer;
    QPointer<ImageFullInteractivePreview> m_preview;
};
