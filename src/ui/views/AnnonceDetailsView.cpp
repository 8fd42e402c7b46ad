/*
 * Holds the state and actions behind the details screen of one ad. The text getters read the ad
 * directly and give an empty string when there is none, while fill() works out once the lines,
 * pictures and visible buttons, then signals that they are ready. The gallery, the single image,
 * the preview component and its layer are handed in through setters, so the picture parts have to
 * be set before fill() to receive their pictures. The preview and the share panel are built on
 * request and belong to this view.
 */
#include "ui/views/AnnonceDetailsView.h"

#include "core/utils/AnnonceUtils.h"
#include "ui/views/components/ImageFullInteractivePreview.h"
#include "ui/views/components/SocialSharer.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QStyleHints>
#include <QVariantMap>

#include <utility>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcDetails, "velora.details", QtWarningMsg)

AnnonceDetailsView::AnnonceDetailsView(QQuickItem *parent) : Screen(parent) {}

void AnnonceDetailsView::setSizeClass(int sizeClass)
{
    // The new value is stored first and the old one compared afterwards, so a handler of the
    // signal already reads the new class.
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT sizeClassChanged();
}

QString AnnonceDetailsView::annonceTitle() const
{
    return annonce() ? annonce()->title : QString();
}

QString AnnonceDetailsView::prix() const
{
    return annonce() ? AnnonceUtils::keepNumbersTogether(annonce()->prix) : QString();
}

QString AnnonceDetailsView::description() const
{
    return annonce() ? annonce()->description() : QString();
}

QString AnnonceDetailsView::equipements() const
{
    return annonce() ? annonce()->equipements : QString();
}

QString AnnonceDetailsView::pubLine(const Annonce &a) const
{
    // The fields go in as they are; the blank before the comma is the service's own.
    return u"Annonce voiture d'occasion publiée le "_s + a.pubDate + u" par un "_s +
           a.typeAnnonceur + u" , à "_s + a.ville;
}

void AnnonceDetailsView::fill(std::shared_ptr<ImageList> pictures)
{
    const AnnoncePtr a = annonce();
    // Without an ad the call leaves m_filled unset, so that a later one can still do the work; a
    // second call after success would append every line again.
    if (m_filled || !a)
        return;
    m_filled = true;
    m_pub = pubLine(*a);
    const std::pair<QString, QString> lines[] = {{u"Marque / modèle"_s, a->modele},
                                                 {u"Année"_s, a->annee},
                                                 {u"Kilométrage"_s, a->kilometrage},
                                                 {u"Carburant"_s, a->energie},
                                                 {u"Puissance"_s, a->puissance},
                                                 {u"Catégorie"_s, a->category},
                                                 {u"Ville"_s, a->ville},
                                                 {u"Annonceur"_s, a->annonceur},
                                                 {u"Vues"_s, a->vue}};
    for (const auto &[caption, value] : lines) {
        // Blank values get no line, but the others are kept untrimmed. The order of the table is
        // the order in m_fields.
        if (!value.trimmed().isEmpty())
            m_fields.append(QVariantMap{{u"caption"_s, caption}, {u"value"_s, value}});
    }

    // Two or more pictures go to the gallery, exactly one to the single image, and with none both
    // are left alone.
    if (pictures && pictures->size() > 1) {
        m_galleryShown = true;
        if (m_scrollingImages)
            m_scrollingImages->refresh(std::move(pictures));
    } else if (pictures && pictures->size() == 1 && m_annonceImg) {
        // Kept in a member because `show` reads the list again each time its data changes, long
        // after this method has returned.
        m_single = std::move(pictures);
        const auto show = [this] {
            if (m_annonceImg)
                m_annonceImg->setPictureSource(m_single->pictureAt(0));
        };
        connect(m_single.get(), &QAbstractItemModel::dataChanged, this, show);
        show();
    }
    m_appelerVisible = !a->annonceurTel.isEmpty();
    m_copyLinkVisible = !a->link.trimmed().isEmpty();
    // A text, not a flag: the exact word "false" hides the equipment.
    m_equipementsVisible = a->equipements != "false"_L1;
    // Emitted last, so that handlers find all the values above in place.
    Q_EMIT filled();
}

void AnnonceDetailsView::setSnapshotLine(const QString &line)
{
    if (line == m_snapshotLine)
        return;
    m_snapshotLine = line;
    Q_EMIT snapshotLineChanged();
}

void AnnonceDetailsView::setFavori(bool favori)
{
    if (favori == m_favori)
        return;
    m_favori = favori;
    Q_EMIT favoriChanged();
}

void AnnonceDetailsView::favoriTapped()
{
    // Drops the second tap of a double tap, which would undo the first. With an interval of 400
    // ms, a tap 250 ms after a change is ignored and one after 450 ms counts. The timer is invalid
    // until a tap has changed something.
    if (m_favoriChangedByTap.isValid() &&
        m_favoriChangedByTap.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return;
    const bool before = m_favori;
    if (before)
        Q_EMIT removeToFavorisClicked();
    else
        Q_EMIT addToFavorisClicked();
    // The signal's handlers decide whether the state changes, through setFavori(). If it has not
    // changed by now, the timer is not started and the next tap is taken at once.
    if (m_favori != before)
        m_favoriChangedByTap.start();
}

void AnnonceDetailsView::setScrollingImages(ScrollingAnnonceImages *gallery)
{
    if (gallery == m_scrollingImages)
        return;
    m_scrollingImages = gallery;
    Q_EMIT partsChanged();
}

void AnnonceDetailsView::setAnnonceImg(AnnoncePictureRenderer *image)
{
    if (image == m_annonceImg)
        return;
    m_annonceImg = image;
    Q_EMIT partsChanged();
}

QUrl AnnonceDetailsView::annonceImgSource() const
{
    return m_annonceImg ? m_annonceImg->pictureSource() : QUrl();
}

QRectF AnnonceDetailsView::shareArea() const
{
    const QQuickWindow *stage = window();
    if (!stage)
        return {0, 0, width(), height()};
    // Header and footer are what the window has above and below this view. In a window 400 wide
    // and 800 high, with the view from y 56 to 740, they are 56 and 60, and the area is 400 by 684
    // at y 56.
    const qreal headerHeight = mapToScene(QPointF(0, 0)).y();
    const qreal footerHeight = stage->height() - mapToScene(QPointF(0, height())).y();
    return {0, headerHeight, qreal(stage->width()), stage->height() - headerHeight - footerHeight};
}

void AnnonceDetailsView::setPreviewComponent(QQmlComponent *component)
{
    if (component == m_previewComponent)
        return;
    m_previewComponent = component;
    Q_EMIT partsChanged();
}

void AnnonceDetailsView::setPreviewLayer(QQuickItem *layer)
{
    if (layer == m_previewLayer)
        return;
    m_previewLayer = layer;
    Q_EMIT partsChanged();
}

QQuickItem *AnnonceDetailsView::previewLayer() const
{
    if (m_previewLayer)
        return m_previewLayer;
    // Without a layer of its own the preview goes into the window's root item; before the view is
    // in a window there is neither.
    return window() ? window()->contentItem() : nullptr;
}

ImageFullInteractivePreview *AnnonceDetailsView::makePreview()
{
    QQuickItem *layer = previewLayer();
    if (!m_previewComponent || !m_previewComponent->isReady() || !layer) {
        qCWarning(lcDetails).noquote()
            << "no picture preview:"
            << (m_previewComponent ? m_previewComponent->errorString() : u"no component"_s)
            << (layer ? "" : "(no layer)");
        return nullptr;
    }
    // The visual parent is given as an initial property, so it is already set when the preview's
    // bindings are first evaluated.
    QObject *made = m_previewComponent->createWithInitialProperties(
        {{u"parent"_s, QVariant::fromValue(layer)}}, qmlContext(this));
    auto *preview = qobject_cast<ImageFullInteractivePreview *>(made);
    if (!preview) {
        qCWarning(lcDetails).noquote()
            << "no picture preview:" << m_previewComponent->errorString();
        // `made` is null when the creation failed, which delete accepts, or an object of another
        // type, which nobody else would free.
        delete made;
        return nullptr;
    }
    // The layer only draws the preview; as its QObject parent, this view deletes it.
    preview->setParent(this);
    return preview;
}

SocialSharer *AnnonceDetailsView::makeSharePanel(EmbeddedWebView &webViews, const QUrl &address)
{
    auto *panel = new SocialSharer(webViews, this);
    // Above the share buttons, which it covers while it is open.
    panel->setZ(1);
    const QRectF area = shareArea();
    // A panel that could not start is closed and deleted here, so the caller gets either a running
    // panel, owned by this view, or null.
    if (!panel->init(address, area.x(), area.y(), area.width(), area.height())) {
        panel->close();
        delete panel;
        return nullptr;
    }
    return panel;
}
