#include "views/skins/AppTheme.h"

#include "utils/AnnonceUtils.h"

#include <QFontDatabase>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace {
constexpr char ThemeProperty[] = "_velora_theme";
}

AppTheme::AppTheme(const AnnonceUtils &utils, QObject *parent) : QObject(parent), m_utils(utils)
{
    const int font =
        QFontDatabase::addApplicationFont(u":/Velora/assets/fonts/LiberationSans-Regular.ttf"_s);
    QFontDatabase::addApplicationFont(u":/Velora/assets/fonts/LiberationSans-Bold.ttf"_s);
    const QStringList families = QFontDatabase::applicationFontFamilies(font);
    m_fontFamily = families.isEmpty() ? u"Liberation Sans"_s : families.first();
    applyTextSizes();
}

QString AppTheme::deviceType() const
{
    return m_utils.getDeviceType();
}

int AppTheme::sizeClass() const
{
    return int(m_utils.sizeClass());
}

double AppTheme::pick(double width1080, double tablet, double dpi160, double dpi240,
                      double dpi320) const
{
    return BySizeClass<double>{width1080, tablet, dpi160, dpi240, dpi320}[m_utils.sizeClass()];
}

void AppTheme::applyTextSizes()
{
    const SizeClass sizeClass = m_utils.sizeClass();
    m_globalTextSize = AnnonceUtils::GlobalTextSize[sizeClass];
    m_dotTextSize = AnnonceUtils::DotStyleTextSize[sizeClass];
    Q_EMIT textSizesChanged();
}

void AppTheme::provideTo(QQmlEngine &engine)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    engine.setProperty(ThemeProperty, QVariant::fromValue<QObject *>(this));
}

AppTheme *AppTheme::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return qobject_cast<AppTheme *>(qmlEngine->property(ThemeProperty).value<QObject *>());
}
