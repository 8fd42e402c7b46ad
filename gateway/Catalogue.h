#pragma once

#include "wire/models/vo/Annonce.h"
#include "wire/models/vo/Criteria.h"
#include "wire/models/vo/Marque.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

/// The criteria map of a search, as the gateway reads it; an absent key filters nothing.
struct SearchCriteria
{
    std::optional<int> marque;
    std::optional<QString> modele;
    std::optional<int> energie;
    std::optional<int> categorie;
    std::optional<QString> ville;
    bool avecPhoto = false;
    std::optional<double> budgetMin;
    std::optional<double> budgetMax;
};

/// What one picture URL of the catalogue shows; the picture itself is drawn on demand.
struct PictureRecipe
{
    enum class Kind
    {
        Photo,
        Thumb,
        NoPhoto,
        Logo,
        ModeleCard
    };
    Kind kind = Kind::Photo;
    QSize size;
    QString caption;
    QString detail;
    QColor colour;
    /// Varies the drawing between the pictures of one ad.
    int variant = 0;
    bool png = false;
};

/// The sample catalogue of the demo gateway: brands with models and logos, a few hundred ads
/// with pictures, good deals and cities. Built from a fixed seed, so every run serves the same
/// data; every URL in it is absolute, under the base URL the gateway listens on.
class Catalogue
{
public:
    /// Ads per page of a feed or a search.
    static constexpr int PageSize = 25;

    explicit Catalogue(const QUrl &baseUrl);

    /// Pages of a feed: the first without a cursor, else the ads after the ad `cursor` in the
    /// feed's order; empty past the end or when the cursor is not in the feed. Every record is
    /// a fresh copy whose preview markup is sized by `fontSize`.
    AnnonceRecords newAnnonces(int fontSize, std::optional<int> cursor) const;
    AnnonceRecords topAnnonces(int fontSize, std::optional<int> cursor) const;
    AnnonceRecords annoncesByMarque(int marqueId, int fontSize, std::optional<int> cursor) const;
    AnnonceRecords search(const SearchCriteria &criteria, int fontSize,
                          std::optional<int> cursor) const;
    AnnonceRecords bonnesAffaires(int fontSize) const;

    QList<Marque> marques(bool withModels) const;
    QList<Ville> villes() const { return m_villes; }

    /// The picture at a URL path ("/photos/1060/2.jpg", "/marques/1080/dacia.png"...).
    std::optional<PictureRecipe> picture(const QString &path) const;
    /// The web page of an ad ("/annonce/1060.html"), as HTML.
    std::optional<QByteArray> annoncePage(const QString &path) const;

private:
    struct Entry
    {
        Annonce annonce;
        int marqueId = 0;
        QString modeleId;
        int energie = 0;
        int categorie = 0;
        QString villeId;
        qint64 price = 0;
    };

    void buildMarques();
    void buildVilles();
    void buildAnnonces();
    void registerPictures();
    QString url(const QString &path) const;
    AnnonceRecords page(const QList<int> &order, int fontSize, std::optional<int> cursor,
                        const std::function<bool(const Entry &)> &keep = {}) const;
    AnnoncePtr record(const Entry &entry, int fontSize) const;

    QUrl m_baseUrl;
    QList<Marque> m_marques;
    QList<QColor> m_marqueColours;
    QList<Ville> m_villes;
    QList<Entry> m_entries;
    QHash<int, int> m_indexById;
    QList<int> m_newOrder;
    QList<int> m_topOrder;
    QList<int> m_bonnesAffaires;
    QHash<QString, PictureRecipe> m_pictures;
};
