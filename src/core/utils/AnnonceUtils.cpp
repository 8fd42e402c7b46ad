/*
 * Derives layout and asset choices from the screen's metrics, and holds stateless helpers for
 * picture files, web addresses and display text. Size class and device type are worked out anew at
 * each call, while the list font size is read once at construction and stays fixed.
 */
#include "core/utils/AnnonceUtils.h"

#include "core/platform/ScreenMetrics.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

// sizeClass() reads m_metrics, so that member must stay declared before the font size.
AnnonceUtils::AnnonceUtils(const ScreenMetrics &metrics, QObject *parent)
    : QObject(parent), m_metrics(metrics), m_annonceListFontSize(ListFontSize[sizeClass()])
{
}

bool AnnonceUtils::isTablet(QSizeF applicationSize, int densityClass)
{
    const double longSide = std::max(applicationSize.width(), applicationSize.height());
    // Pixels divided by the density class give inches: 1280 at 160 is 8, a tablet; 1280 at 240 is
    // about 5.3, a phone. A class of 0 or less never counts as a tablet, which also avoids
    // dividing by zero.
    return densityClass > 0 && longSide / densityClass >= TabletInches;
}

SizeClass AnnonceUtils::sizeClassOf(int screenWidth, QSizeF applicationSize, int densityClass)
{
    // Width is tested first, so a tablet 1080 pixels wide or more gets Width1080, not Tablet.
    if (screenWidth >= 1080)
        return SizeClass::Width1080;
    if (isTablet(applicationSize, densityClass))
        return SizeClass::Tablet;
    if (densityClass <= 200)
        return SizeClass::Dpi160;
    if (densityClass <= 280)
        return SizeClass::Dpi240;
    return SizeClass::Dpi320;
}

SizeClass AnnonceUtils::sizeClass() const
{
    return sizeClassOf(m_metrics.screenWidth(), m_metrics.applicationPixelSize(),
                       m_metrics.densityClass());
}

int AnnonceUtils::densityClass() const
{
    return m_metrics.densityClass();
}

QString AnnonceUtils::getDeviceType() const
{
    return isTablet(m_metrics.applicationPixelSize(), m_metrics.densityClass()) ? u"tablet"_s
                                                                                : u"phone"_s;
}

QString AnnonceUtils::getAssetsDir() const
{
    static constexpr BySizeClass<const char16_t *> folders{u"assets/width1080/", u"assets/dpi320/",
                                                           u"assets/dpi160/", u"assets/dpi240/",
                                                           u"assets/dpi320/"};
    return QString::fromUtf16(folders[sizeClass()]);
}

QString AnnonceUtils::pictureFolderName(PictureFolder folder)
{
    switch (folder) {
    case PictureFolder::MaSelection:
        return u"maselection"_s;
    case PictureFolder::BonnesAffaires:
        return u"bonnes_affaires"_s;
    case PictureFolder::VusRecemment:
        return u"vus_recemment"_s;
    case PictureFolder::AutoMarques:
        break;
    }
    return u"auto_marques"_s;
}

std::optional<QString> AnnonceUtils::localPictureFile(PictureFolder folder, const QString &url,
                                                      const QString &privateFolder)
{
    // The split yields at least one segment even for an empty URL, so last() is valid. For
    // "pics/12/a.jpg" a logo is named "a.jpg", other pictures "12_a.jpg". Outside the logo folder,
    // a URL without "/" leaves the name empty and so has no file.
    const QStringList segments = url.split(u'/');
    QString name;
    if (folder == PictureFolder::AutoMarques)
        name = segments.last();
    else if (segments.size() >= 2)
        name = segments.at(segments.size() - 2) + u'_' + segments.last();
    // "/" cannot survive the split; "\\" is a separator on some platforms.
    if (name.isEmpty() || name == "."_L1 || name == ".."_L1 || name.contains(u'\\'))
        return std::nullopt;
    return privateFolder + u'/' + pictureFolderName(folder) + u'/' + name;
}

QString AnnonceUtils::logoDownloadUrl(const QString &fileLogo, bool highResolution)
{
    QString url = fileLogo;
    // A URL without "/marques/" passes through unchanged.
    if (highResolution)
        url.replace("/marques/"_L1, "/marques/1080/"_L1);
    return url;
}

namespace {

const QRegularExpression &blankInNumber()
{
    // The digits around the blank are looked at but not consumed, so in "1 2 3" both blanks match.
    // The word boundary keeps "5 kms" from matching.
    static const QRegularExpression blank(u"(?<=\\d) (?=\\d|DH\\b|km\\b)"_s);
    return blank;
}

} // namespace

QString AnnonceUtils::keepNumbersTogether(QString text)
{
    return text.replace(blankInNumber(), QString(QChar::Nbsp));
}

QString AnnonceUtils::keepNumbersTogetherInMarkup(QString markup)
{
    return markup.replace(blankInNumber(), u"&nbsp;"_s);
}

QString AnnonceUtils::pictureName(int index, int count, const QString &title)
{
    // The index counts from 0. The title is appended rather than filled in, so a "%1" inside it
    // stays as written.
    const QString page = QStringLiteral("Photo %1 sur %2").arg(index + 1).arg(count);
    return title.isEmpty() ? page : page + QStringLiteral(", ") + title;
}

QUrl AnnonceUtils::webAddress(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // A relative address has no scheme and so comes back empty.
    return url.isValid() && (scheme == "http"_L1 || scheme == "https"_L1) ? url : QUrl();
}
