#pragma once

#include "core/models/ImageList.h"
#include "core/utils/SizeClass.h"
#include "ui/views/Screen.h"
#include "ui/views/components/ScrollingAnnonceImages.h"
#include "ui/views/renderers/AnnoncePictureRenderer.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QRectF>
#include <QString>
#include <QVariantList>

#include <memory>

class EmbeddedWebView;
class ImageFullInteractivePreview;
class SocialSharer;

/// The details of one ad, the screen's data: its title and price, the publication line,
/// the descriptive fields, the picture area (the gallery for two pictures or more, the
/// single picture otherwise), the equipment block, and the buttons of every action on the
/// ad. The QML file draws the properties below and forwards the user's taps; the
/// mediator decides what they do.
class AnnonceDetailsView : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnonceDetailsViewBase)
    Q_PROPERTY(QString annonceTitle READ annonceTitle NOTIFY filled)
    Q_PROPERTY(QString prix READ prix NOTIFY filled)
    /// The publication line.
    Q_PROPERTY(QString pub READ pub NOTIFY filled)
    /// Caption and value lines, as maps with "caption" and "value"; empty values are left out.
    Q_PROPERTY(QVariantList fields READ fields NOTIFY filled)
    Q_PROPERTY(QString description READ description NOTIFY filled)
    Q_PROPERTY(QString equipements READ equipements NOTIFY filled)
    Q_PROPERTY(bool equipementsVisible READ equipementsVisible NOTIFY filled)
    Q_PROPERTY(bool appelerVisible READ appelerVisible NOTIFY filled)
    /// The ad has an address to copy.
    Q_PROPERTY(bool copyLinkVisible READ copyLinkVisible NOTIFY filled)
    /// Whether the gallery stands in the picture area (otherwise the single picture does).
    Q_PROPERTY(bool galleryShown READ galleryShown NOTIFY filled)
    Q_PROPERTY(int pictureCount READ pictureCount NOTIFY filled)
    /// Set when the screen shows a stored snapshot: when it was seen; empty otherwise.
    Q_PROPERTY(QString snapshotLine READ snapshotLine NOTIFY snapshotLineChanged)
    /// The ad is a favourite: the remove button shows and acts, else the add button.
    Q_PROPERTY(bool favori READ isFavori NOTIFY favoriChanged)
    /// The gallery and the single picture, children declared in the QML file.
    Q_PROPERTY(ScrollingAnnonceImages *scrollingImages READ scrollingImages WRITE setScrollingImages
                   NOTIFY partsChanged)
    Q_PROPERTY(
        AnnoncePictureRenderer *annonceImg READ annonceImg WRITE setAnnonceImg NOTIFY partsChanged)
    /// The full-screen picture preview, made when it opens, over `previewLayer`.
    Q_PROPERTY(QQmlComponent *previewComponent READ previewComponent WRITE setPreviewComponent
                   NOTIFY partsChanged)
    /// What the preview covers: the window's root item, the whole application, unless set.
    Q_PROPERTY(QQuickItem *previewLayer READ previewLayer WRITE setPreviewLayer NOTIFY partsChanged)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass).
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizeClassChanged)
    Q_PROPERTY(int labelTextSize READ labelTextSize NOTIFY sizeClassChanged)
    Q_PROPERTY(int loadingTextSize READ loadingTextSize NOTIFY sizeClassChanged)
    Q_PROPERTY(int pictureAreaHeight READ pictureAreaHeight NOTIFY sizeClassChanged)

public:
    static constexpr BySizeClass<int> LabelTextSize{38, 23, 12, 18, 23};
    static constexpr BySizeClass<int> LoadingTextSize{28, 20, 12, 16, 18};
    static constexpr BySizeClass<int> PictureAreaHeight{420, 320, 160, 240, 320};

    explicit AnnonceDetailsView(QQuickItem *parent = nullptr);

    AnnoncePtr annonce() const { return screenData().annonce; }

    /// Fills the screen from its ad, once; `pictures` are its pictures with their addresses.
    void fill(std::shared_ptr<ImageList> pictures);
    bool isFilled() const { return m_filled; }

    QString annonceTitle() const;
    QString prix() const;
    QString pub() const { return m_pub; }
    QVariantList fields() const { return m_fields; }
    QString description() const;
    QString equipements() const;
    bool equipementsVisible() const { return m_equipementsVisible; }
    bool appelerVisible() const { return m_appelerVisible; }
    bool copyLinkVisible() const { return m_copyLinkVisible; }
    bool galleryShown() const { return m_galleryShown; }
    int pictureCount() const { return annonce() ? int(annonce()->images.size()) : 0; }

    QString snapshotLine() const { return m_snapshotLine; }
    void setSnapshotLine(const QString &line);

    bool isFavori() const { return m_favori; }
    void setFavori(bool favori);
    /// A tap on the favourite button, whichever face it shows: asks to add or to remove. The
    /// second tap of a double tap on the add face would land on the remove face that took
    /// its place, so a tap within a double tap's time of one that changed the face is
    /// ignored.
    Q_INVOKABLE void favoriTapped();

    ScrollingAnnonceImages *scrollingImages() const { return m_scrollingImages; }
    void setScrollingImages(ScrollingAnnonceImages *gallery);
    AnnoncePictureRenderer *annonceImg() const { return m_annonceImg; }
    void setAnnonceImg(AnnoncePictureRenderer *image);
    /// The address the single picture shows: its local file or its network address.
    QUrl annonceImgSource() const;

    QQmlComponent *previewComponent() const { return m_previewComponent; }
    void setPreviewComponent(QQmlComponent *component);
    QQuickItem *previewLayer() const;
    void setPreviewLayer(QQuickItem *layer);
    /// A new picture preview over the whole application, which the caller closes (it is the
    /// screen's child); null, with a warning, when it cannot be made.
    ImageFullInteractivePreview *makePreview();
    /// A new share panel over the area between header and footer, loading `address`; null
    /// when the platform has no web view.
    SocialSharer *makeSharePanel(EmbeddedWebView &webViews, const QUrl &address);

    /// The window's area between the header and the footer: where this screen stands.
    QRectF shareArea() const;

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);
    int labelTextSize() const { return LabelTextSize[m_sizeClass]; }
    int loadingTextSize() const { return LoadingTextSize[m_sizeClass]; }
    int pictureAreaHeight() const { return PictureAreaHeight[m_sizeClass]; }

Q_SIGNALS:
    /// The user's taps, forwarded by the QML file.
    void appelerClicked();
    void mailClicked();
    void mailShareClicked();
    void facebookClicked();
    void twitterClicked();
    void googleplusClicked();
    void copyLinkClicked();
    void addToFavorisClicked();
    void removeToFavorisClicked();
    void annonceImgClicked();
    /// Asks the QML file to give the keyboard focus to the control of that name.
    void focusRequested(const QString &control);

    void filled();
    void favoriChanged();
    void snapshotLineChanged();
    void partsChanged();
    void sizeClassChanged();

private:
    QString pubLine(const Annonce &annonce) const;

    QPointer<ScrollingAnnonceImages> m_scrollingImages;
    QPointer<AnnoncePictureRenderer> m_annonceImg;
    QPointer<QQmlComponent> m_previewComponent;
    QPointer<QQuickItem> m_previewLayer;
    /// The single picture's row, when the ad has one picture.
    std::shared_ptr<ImageList> m_single;
    QString m_pub;
    QString m_snapshotLine;
    QVariantList m_fields;
    bool m_filled = false;
    bool m_equipementsVisible = true;
    bool m_appelerVisible = true;
    bool m_copyLinkVisible = false;
    bool m_galleryShown = false;
    bool m_favori = false;
    /// Since a tap changed the favourite button's face; invalid until one has.
    QElapsedTimer m_favoriChangedByTap;
    SizeClass m_sizeClass = SizeClass::Dpi240;
};
