#pragma once

#include "core/utils/SizeClass.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class ScreenMetrics;

/// What kind of device the app runs on and how large its text is: device type, size
/// class, the list font size sent with every request for ads, and the asset folder.
class AnnonceUtils : public QObject
{
    Q_OBJECT

public:
    static constexpr double TabletInches = 6.1;

    /// Fixes the list font size from the metrics of this moment.
    explicit AnnonceUtils(const ScreenMetrics &metrics, QObject *parent = nullptr);

    /// "tablet" or "phone", from the current application size.
    QString getDeviceType() const;
    QString getAssetsDir() const;
    int getAnnonceListFontSize() const { return m_annonceListFontSize; }
    SizeClass sizeClass() const;
    int densityClass() const;

    /// @p applicationSize in physical pixels, the unit of the density class.
    static bool isTablet(QSizeF applicationSize, int densityClass);
    /// Density classes other than 160/240/320 take the nearest row: up to 200 counts as
    /// 160, up to 280 as 240, anything above as 320.
    static SizeClass sizeClassOf(int screenWidth, QSizeF applicationSize, int densityClass);

    /// The three local picture folders under the private folder, one per store.
    enum class PictureFolder
    {
        MaSelection,
        BonnesAffaires,
        AutoMarques,
        VusRecemment
    };

    /// "maselection", "bonnes_affaires", "auto_marques" or "vus_recemment".
    static QString pictureFolderName(PictureFolder folder);
    /// The local file of a picture URL in `folder` under `privateFolder`: a pure derivation
    /// from the URL's "/"-separated segments (the last one for logos, the last two joined
    /// by "_" otherwise). A URL whose name would be empty, "." or "..", or would hold a
    /// separator, has no local file: it is never written, copied or deleted, so no URL
    /// can reach outside its folder.
    static std::optional<QString> localPictureFile(PictureFolder folder, const QString &url,
                                                   const QString &privateFolder);
    /// Where a brand logo is downloaded from: its high-resolution variant under
    /// "/marques/1080/" on screens 1080 pixels wide or more. It is stored under the name of
    /// `fileLogo` all the same.
    static QString logoDownloadUrl(const QString &fileLogo, bool highResolution);
    /// `address` when it is an http or https address, else empty: the only pictures the app
    /// fetches, so that no address a server sends can show a local file.
    static QUrl webAddress(const QString &address);
    /// What a screen reader says of an ad's picture: "Photo 2 sur 4, " and the ad's title.
    static QString pictureName(int index, int count, const QString &title);
    /// `text` with a no-break space for every blank inside a number ("176 000") and before
    /// its unit (" DH", " km"), so that a price or a mileage never breaks across lines.
    static QString keepNumbersTogether(QString text);
    /// The same in markup, where the no-break space is written "&nbsp;"; tags are left alone.
    static QString keepNumbersTogetherInMarkup(QString markup);

    static constexpr BySizeClass<int> ListFontSize{35, 21, 11, 16, 21};
    static constexpr BySizeClass<int> GlobalTextSize{35, 20, 12, 16, 20};
    static constexpr BySizeClass<int> DotStyleTextSize{40, 28, 12, 20, 28};

private:
    const ScreenMetrics &m_metrics;
    const int m_annonceListFontSize;
};
