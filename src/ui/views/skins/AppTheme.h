#pragma once

#include "core/utils/Layouts.h"
#include "core/utils/Skins.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AnnonceUtils;
class TextScale;
class QJSEngine;
class QQmlEngine;

/// The app-wide look that QML binds to: the typeface, the palette, the text sizes of the
/// size class and the skins' sizes (applied again at each activation), the device type and
/// the skins' state names. No QML file holds a colour or a size table of its own.
class AppTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    /// The typeface of the buttons' and marks' pictures (one glyph per picture).
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
    Q_PROPERTY(int globalTextSize READ globalTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(int dotTextSize READ dotTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(QString deviceType READ deviceType NOTIFY textSizesChanged)
    Q_PROPERTY(int sizeClass READ sizeClass NOTIFY textSizesChanged)
    /// What every text's size is multiplied by (1 at 100 %); glyphs that stand for pictures
    /// keep their size.
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(int textScalePercent READ textScalePercent NOTIFY textScaleChanged)
    Q_PROPERTY(QList<int> textScaleChoices READ textScaleChoices CONSTANT)

    // The palette.
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentLight READ accentLight CONSTANT)
    Q_PROPERTY(QColor barTop READ barTop CONSTANT)
    Q_PROPERTY(QColor barBottom READ barBottom CONSTANT)
    Q_PROPERTY(QColor barText READ barText CONSTANT)
    Q_PROPERTY(QColor barPressed READ barPressed CONSTANT)
    Q_PROPERTY(QColor page READ page CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor mutedText READ mutedText CONSTANT)
    Q_PROPERTY(QColor separator READ separator CONSTANT)
    Q_PROPERTY(QColor chrome READ chrome CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor mailButton READ mailButton CONSTANT)
    Q_PROPERTY(QColor telButton READ telButton CONSTANT)
    Q_PROPERTY(QColor prix READ prix CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)
    Q_PROPERTY(QColor decorator READ decorator CONSTANT)
    Q_PROPERTY(QColor link READ link CONSTANT)
    Q_PROPERTY(QColor pictureBackground READ pictureBackground CONSTANT)
    Q_PROPERTY(QColor viewer READ viewer CONSTANT)
    Q_PROPERTY(QColor splash READ splash CONSTANT)
    Q_PROPERTY(QColor rowDown READ rowDown CONSTANT)
    Q_PROPERTY(QColor rowHover READ rowHover CONSTANT)
    Q_PROPERTY(QColor rowAlternate READ rowAlternate CONSTANT)
    Q_PROPERTY(QColor pressedShade READ pressedShade CONSTANT)
    Q_PROPERTY(QColor captionShade READ captionShade CONSTANT)
    Q_PROPERTY(QColor toast READ toast CONSTANT)
    Q_PROPERTY(QColor toastShadow READ toastShadow CONSTANT)
    Q_PROPERTY(QColor facebook READ facebook CONSTANT)
    Q_PROPERTY(QColor twitter READ twitter CONSTANT)
    Q_PROPERTY(QColor googlePlus READ googlePlus CONSTANT)
    /// The keyboard focus ring: apart from every other colour of the screens and the bars.
    Q_PROPERTY(QColor focusRing READ focusRing CONSTANT)
    Q_PROPERTY(int focusRingWidth READ focusRingWidth NOTIFY textSizesChanged)

    // The skins' sizes in the current size class.
    // Bars, tiles and the texts over pictures in the current size class.
    Q_PROPERTY(int headerHeight READ headerHeight NOTIFY textSizesChanged)
    Q_PROPERTY(int footerHeight READ footerHeight NOTIFY textSizesChanged)
    Q_PROPERTY(int choiceRowHeight READ choiceRowHeight NOTIFY textSizesChanged)
    Q_PROPERTY(int brandTileSize READ brandTileSize NOTIFY textSizesChanged)
    Q_PROPERTY(int goodDealsHeadingSize READ goodDealsHeadingSize NOTIFY textSizesChanged)
    Q_PROPERTY(int goodDealTitleSize READ goodDealTitleSize NOTIFY textSizesChanged)
    Q_PROPERTY(int goodDealLoadingTextSize READ goodDealLoadingTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(int galleryLoadingTextSize READ galleryLoadingTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(int previewLoadingTextSize READ previewLoadingTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(int buttonMailTextSize READ buttonMailTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(int buttonTelTextSize READ buttonTelTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(int buttonBlackTextSize READ buttonBlackTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(int comboBoxTextSize READ comboBoxTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(double radioButtonTextSize READ radioButtonTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(int checkBoxGap READ checkBoxGap NOTIFY textSizesChanged)
    Q_PROPERTY(int checkBoxMinimumSize READ checkBoxMinimumSize NOTIFY textSizesChanged)
    Q_PROPERTY(int checkBoxBorderSize READ checkBoxBorderSize NOTIFY textSizesChanged)
    Q_PROPERTY(int slideSwitchMarkInset READ slideSwitchMarkInset NOTIFY textSizesChanged)
    Q_PROPERTY(int slideSwitchMinimumHeight READ slideSwitchMinimumHeight NOTIFY textSizesChanged)
    Q_PROPERTY(double menuLabelSize READ menuLabelSize NOTIFY textSizesChanged)
    Q_PROPERTY(double listShareBesideDetails READ listShareBesideDetails CONSTANT)
    Q_PROPERTY(double galleryShareBesideText READ galleryShareBesideText CONSTANT)
    Q_PROPERTY(double fieldHeightEm READ fieldHeightEm CONSTANT)
    Q_PROPERTY(double fieldPaddingEm READ fieldPaddingEm CONSTANT)
    Q_PROPERTY(double pressedOpacity READ pressedOpacity CONSTANT)
    Q_PROPERTY(double disabledOpacity READ disabledOpacity CONSTANT)

public:
    /// Loads the bundled typeface.
    AppTheme(const AnnonceUtils &utils, TextScale &textScale, QObject *parent = nullptr);

    QString fontFamily() const { return m_fontFamily; }
    QString iconFamily() const { return m_iconFamily; }
    int globalTextSize() const { return m_globalTextSize; }
    int dotTextSize() const { return m_dotTextSize; }
    QString deviceType() const;
    int sizeClass() const;
    double textScale() const;
    int textScalePercent() const;
    static QList<int> textScaleChoices();
    /// The user's choice of the about screen, kept in the settings.
    Q_INVOKABLE void chooseTextScale(int percent);

    static QColor accent() { return QColor(0xf5, 0xa6, 0x23); }
    static QColor accentLight() { return QColor(0xfb, 0xe0, 0xb0); }
    static QColor barTop() { return QColor(0x2b, 0x2b, 0x2b); }
    static QColor barBottom() { return QColor(0x11, 0x11, 0x11); }
    static QColor barText() { return QColor(0xff, 0xff, 0xff); }
    static QColor barPressed() { return QColor(0x44, 0x44, 0x44); }
    static QColor page() { return QColor(0xf4, 0xf4, 0xf4); }
    static QColor surface() { return QColor(0xff, 0xff, 0xff); }
    static QColor text() { return QColor(0x20, 0x20, 0x20); }
    static QColor mutedText() { return QColor(0x7a, 0x7a, 0x7a); }
    static QColor separator() { return QColor(0xdd, 0xdd, 0xdd); }
    static QColor chrome() { return QColor(0xe8, 0xe8, 0xe8); }
    static QColor shadow() { return QColor(0, 0, 0, 0x80); }
    static QColor error() { return QColor(0xe6, 0x32, 0x32); }
    static QColor mailButton() { return QColor(0x2f, 0x6f, 0xb5); }
    static QColor telButton() { return QColor(0x2e, 0x9a, 0x4b); }
    static QColor prix() { return QColor(0xd9, 0x82, 0x2b); }
    static QColor secondaryText() { return QColor(0x55, 0x55, 0x55); }
    static QColor decorator() { return QColor(0x9a, 0x9a, 0x9a); }
    static QColor link() { return QColor(0x00, 0x9a, 0xb1); }
    static QColor pictureBackground() { return QColor(0xee, 0xee, 0xee); }
    static QColor viewer() { return QColor(0, 0, 0); }
    static QColor splash() { return QColor(0x1e, 0x1e, 0x1e); }
    static QColor rowDown() { return QColor(0xf7, 0xc4, 0x6c); }
    static QColor rowHover() { return QColor(0xf3, 0xf3, 0xf3); }
    static QColor rowAlternate() { return QColor(0xf7, 0xf7, 0xf7); }
    static QColor pressedShade() { return QColor(0, 0, 0, 0x33); }
    static QColor captionShade() { return QColor(0, 0, 0, 0x99); }
    static QColor toast() { return QColor(0x32, 0x32, 0x32, 0xe6); }
    static QColor toastShadow() { return QColor(0, 0, 0, 0x55); }
    static QColor facebook() { return QColor(0x3b, 0x59, 0x98); }
    static QColor twitter() { return QColor(0x1d, 0xa1, 0xf2); }
    static QColor googlePlus() { return QColor(0xdd, 0x4b, 0x39); }
    static QColor focusRing() { return QColor(0x1a, 0x5f, 0xd6); }
    int focusRingWidth() const;

    int headerHeight() const;
    int footerHeight() const;
    int choiceRowHeight() const;
    int brandTileSize() const;
    int goodDealsHeadingSize() const;
    int goodDealTitleSize() const;
    int goodDealLoadingTextSize() const;
    int galleryLoadingTextSize() const;
    int previewLoadingTextSize() const;
    int buttonMailTextSize() const;
    int buttonTelTextSize() const;
    int buttonBlackTextSize() const;
    int comboBoxTextSize() const;
    double radioButtonTextSize() const;
    int checkBoxGap() const;
    int checkBoxMinimumSize() const;
    int checkBoxBorderSize() const;
    int slideSwitchMarkInset() const;
    int slideSwitchMinimumHeight() const;
    double menuLabelSize() const;
    static double listShareBesideDetails() { return Layouts::ListShareBesideDetails; }
    static double galleryShareBesideText() { return Layouts::GalleryShareBesideText; }
    static double fieldHeightEm() { return Skins::FieldHeightEm; }
    static double fieldPaddingEm() { return Skins::FieldPaddingEm; }
    static double pressedOpacity();
    static double disabledOpacity();

    /// The state names of the skins, for QML's `state`.
    Q_INVOKABLE static QString buttonState(bool enabled, bool down, bool hovered);
    // The result depends on the arguments alone, so a QML binding is worked out again when the
    // properties passed in change.
    Q_INVOKABLE static QString textFieldState(bool enabled, bool empty);
    Q_INVOKABLE static QString slideSwitchState(bool selected, bool dragging);

    /// The screens' breakpoints in the current size class (see Layouts).
    Q_INVOKABLE int columns(qreal width, qreal height) const;
    Q_INVOKABLE qreal formColumnWidth(qreal width) const;
    Q_INVOKABLE bool listBesideDetails(qreal width, qreal height) const;
    Q_INVOKABLE static bool isLandscape(qreal width, qreal height);
    /// Content pulled `pulled` past its top refreshes when let go, in this size class.
    Q_INVOKABLE bool pullRefreshes(qreal pulled) const;
    /// The home menu's button height in an area `width` x `height` between the bars.
    Q_INVOKABLE qreal menuButtonHeight(qreal width, qreal height, qreal margin) const;
    /// The cell length of the brand line that shows whole tiles in `length`.
    Q_INVOKABLE qreal wholeTileCell(qreal length) const;

    /// Works out the size class again and sets the global and "." text sizes.
    void applyTextSizes();

    /// Makes this the instance that QML of `engine` gets.
    void provideTo(QQmlEngine &engine);
    // The QML engine looks for this name and signature when a singleton type has no default
    // constructor, so neither may change, even though the second argument goes unused.
    static AppTheme *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

Q_SIGNALS:
    void textSizesChanged();
    void textScaleChanged();

private:
    const AnnonceUtils &m_utils;
    TextScale &m_textScale;
    // The name that the loaded font reports, or a fixed name when loading failed.
    QString m_fontFamily;
    QString m_iconFamily;
    // The 0 is replaced by the applyTextSizes() call in the constructor, before QML can read it.
    int m_globalTextSize = 0;
    int m_dotTextSize = 0;
};
