/*
 * Answers QML's questions about the look by taking the current size class, density or device type
 * from AnnonceUtils and looking up Skins or Layouts with it. Only the font families and two text
 * sizes are stored; the other sizes are read afresh at each call, so QML sees a new size class
 * once applyTextSizes() has sent textSizesChanged. The text scale lives in TextScale, whose
 * changed signal is passed on. provideTo() has to run before an engine's QML first uses the theme,
 * because create() only finds the instance left there.
 */
#include "ui/views/skins/AppTheme.h"

#include "core/utils/AnnonceUtils.h"
#include "core/utils/Layouts.h"
#include "core/utils/PullToRefresh.h"
#include "core/utils/Skins.h"
#include "core/utils/TextScale.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QResource>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The key under which provideTo() leaves the theme on an engine and create() looks it up; both
// have to use the same one.
constexpr char ThemeProperty[] = "_velora_theme";

/// Registers the bundled typeface of the resource `path`. Stored uncompressed, its bytes are
/// read where the program holds them: no copy of the file stays on the heap, and only the
/// pages that the glyphs drawn come from are read.
int addBundledFont(const QString &path)
{
    const QResource resource(path);
    // The same value that Qt returns for font data it cannot load, so a missing file and a bad one
    // look alike to the caller.
    if (!resource.isValid())
        return -1;
    // fromRawData() copies nothing, so the resource has to stay registered as long as the font is
    // in use. Compressed data has no such bytes to point at and is unpacked into an array of its
    // own.
    return QFontDatabase::addApplicationFontFromData(
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                      resource.size())
            : resource.uncompressedData());
}
} // namespace

AppTheme::AppTheme(const AnnonceUtils &utils, TextScale &textScale, QObject *parent)
    : QObject(parent), m_utils(utils), m_textScale(textScale)
{
    connect(&textScale, &TextScale::changed, this, &AppTheme::textScaleChanged);
    const int font = addBundledFont(u":/Velora/assets/fonts/LiberationSans-Regular.ttf"_s);
    // Its id is not needed: registering the bold face is enough, and the family name is taken from
    // the regular one.
    addBundledFont(u":/Velora/assets/fonts/LiberationSans-Bold.ttf"_s);
    const QStringList families = QFontDatabase::applicationFontFamilies(font);
    // A font that failed to load has no families; the fixed name then lets Qt look for an
    // installed typeface.
    m_fontFamily = families.isEmpty() ? u"Liberation Sans"_s : families.first();
    const QStringList icons = QFontDatabase::applicationFontFamilies(
        addBundledFont(u":/Velora/assets/fonts/MaterialIcons-Regular.ttf"_s));
    m_iconFamily = icons.isEmpty() ? u"Material Icons"_s : icons.first();
    // The default of every text, also of those laid out before a control passes the window's
    // font on to them (list delegates are made before they have a parent): no text is laid
    // out, and no font looked up, in a typeface that it does not show.
    QGuiApplication::setFont(QFont(m_fontFamily));
    // Gives the two stored sizes their first values, so that they are not still 0 when QML first
    // reads them.
    applyTextSizes();
}

QString AppTheme::deviceType() const
{
    return m_utils.getDeviceType();
}

// Goes out as a plain int, which ListIconItemRenderer::setSizeClass() turns back into a SizeClass.
int AppTheme::sizeClass() const
{
    return int(m_utils.sizeClass());
}

bool AppTheme::pullRefreshes(qreal pulled) const
{
    return PullToRefresh::refreshes(pulled, m_utils.sizeClass());
}

double AppTheme::textScale() const
{
    return m_textScale.factor();
}

int AppTheme::textScalePercent() const
{
    return m_textScale.percent();
}

QList<int> AppTheme::textScaleChoices()
{
    return TextScale::choices();
}

// Sends no signal itself: QML hears of a new scale through the connection to TextScale::changed
// made in the constructor.
void AppTheme::chooseTextScale(int percent)
{
    m_textScale.choose(percent);
}

// The whole-number division gives 3 pixels at a density of 240 and 4 at 320. At 120 it gives 1,
// which the lower bound raises to 2.
int AppTheme::focusRingWidth() const
{
    // 2 pixels at 160 dpi, as thick to the eye at every density.
    return std::max(2, m_utils.densityClass() / 80);
}

int AppTheme::headerHeight() const
{
    return Skins::HeaderHeight[m_utils.sizeClass()];
}

int AppTheme::footerHeight() const
{
    return Skins::FooterHeight[m_utils.sizeClass()];
}

int AppTheme::choiceRowHeight() const
{
    return Skins::ChoiceRowHeight[m_utils.sizeClass()];
}

int AppTheme::brandTileSize() const
{
    return Skins::BrandTileSize[m_utils.sizeClass()];
}

int AppTheme::goodDealsHeadingSize() const
{
    return Skins::GoodDealsHeadingSize[m_utils.sizeClass()];
}

int AppTheme::goodDealTitleSize() const
{
    return Skins::GoodDealTitleSize[m_utils.sizeClass()];
}

int AppTheme::goodDealLoadingTextSize() const
{
    return Skins::GoodDealLoadingTextSize[m_utils.sizeClass()];
}

int AppTheme::galleryLoadingTextSize() const
{
    return Skins::GalleryLoadingTextSize[m_utils.sizeClass()];
}

int AppTheme::previewLoadingTextSize() const
{
    return Skins::PreviewLoadingTextSize[m_utils.sizeClass()];
}

int AppTheme::buttonMailTextSize() const
{
    return Skins::ButtonMailTextSize[m_utils.sizeClass()];
}

int AppTheme::buttonTelTextSize() const
{
    return Skins::ButtonTelTextSize[m_utils.sizeClass()];
}

int AppTheme::buttonBlackTextSize() const
{
    return Skins::ButtonBlackTextSize[m_utils.sizeClass()];
}

int AppTheme::comboBoxTextSize() const
{
    return Skins::ComboBoxTextSize[m_utils.sizeClass()];
}

double AppTheme::radioButtonTextSize() const
{
    return Skins::RadioButtonTextSize[m_utils.sizeClass()];
}

// The gap, the minimum size and the border size come from the same table entry, so a new size
// class changes them together.
int AppTheme::checkBoxGap() const
{
    return Skins::CheckBox[m_utils.sizeClass()].gap;
}

int AppTheme::checkBoxMinimumSize() const
{
    return Skins::CheckBox[m_utils.sizeClass()].minimumSize;
}

int AppTheme::checkBoxBorderSize() const
{
    return Skins::CheckBox[m_utils.sizeClass()].borderSize;
}

// The switch goes by device type and density, not by the size class, yet its properties also rely
// on textSizesChanged to be read again.
int AppTheme::slideSwitchMarkInset() const
{
    return Skins::slideSwitch(m_utils.getDeviceType() == u"tablet", m_utils.densityClass())
        .markInset;
}

int AppTheme::slideSwitchMinimumHeight() const
{
    return Skins::slideSwitch(m_utils.getDeviceType() == u"tablet", m_utils.densityClass())
        .minimumHeight;
}

int AppTheme::columns(qreal width, qreal height) const
{
    return Layouts::columns(m_utils.sizeClass(), QSizeF(width, height));
}

qreal AppTheme::formColumnWidth(qreal width) const
{
    return Layouts::formColumnWidth(m_utils.sizeClass(), width);
}

bool AppTheme::listBesideDetails(qreal width, qreal height) const
{
    return Layouts::listBesideDetails(m_utils.getDeviceType() == u"tablet", QSizeF(width, height));
}

bool AppTheme::isLandscape(qreal width, qreal height)
{
    return Layouts::isLandscape(QSizeF(width, height));
}

// Adds the bars' heights and the tile size of the current size class, so that QML passes only its
// area and the margin.
qreal AppTheme::menuButtonHeight(qreal width, qreal height, qreal margin) const
{
    return Layouts::menuButtonHeight(QSizeF(width, height), headerHeight() + footerHeight(),
                                     brandTileSize(), margin);
}

qreal AppTheme::wholeTileCell(qreal length) const
{
    return Layouts::wholeTileCell(length, brandTileSize());
}

double AppTheme::menuLabelSize() const
{
    return Skins::menuLabelSize(m_utils.sizeClass(), m_utils.densityClass());
}

// Declared CONSTANT to QML, which reads it without watching for changes, so it must not come to
// depend on the size class.
double AppTheme::pressedOpacity()
{
    return Skins::PressedOpacity;
}

double AppTheme::disabledOpacity()
{
    return Skins::DisabledOpacity;
}

QString AppTheme::buttonState(bool enabled, bool down, bool hovered)
{
    return Skins::buttonState(enabled, down, hovered);
}

QString AppTheme::textFieldState(bool enabled, bool empty)
{
    return Skins::textFieldState(enabled, empty);
}

QString AppTheme::slideSwitchState(bool selected, bool dragging)
{
    return Skins::slideSwitchState(selected, dragging);
}

// To be called whenever the size class, density or device type may have changed; without it,
// bindings keep their old sizes. Both members are set before the signal, because bindings read
// them while it is being sent. It goes out even when these two stay the same, as the sizes that
// are not stored may differ.
void AppTheme::applyTextSizes()
{
    const SizeClass sizeClass = m_utils.sizeClass();
    m_globalTextSize = AnnonceUtils::GlobalTextSize[sizeClass];
    m_dotTextSize = AnnonceUtils::DotStyleTextSize[sizeClass];
    Q_EMIT textSizesChanged();
}

void AppTheme::provideTo(QQmlEngine &engine)
{
    // Without this the engine would take ownership of the singleton that create() returns and
    // delete it, though C++ code made it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    engine.setProperty(ThemeProperty, QVariant::fromValue<QObject *>(this));
}

// QML calls this for the singleton, as the constructor needs arguments that the engine cannot
// supply. It makes nothing: on an engine that provideTo() has not seen, the property is empty and
// the result is null.
AppTheme *AppTheme::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return qobject_cast<AppTheme *>(qmlEngine->property(ThemeProperty).value<QObject *>());
}
