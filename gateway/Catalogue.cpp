/*
 * Builds a fixed set of brands, cities and ads in memory, then answers feed, search, picture and
 * web page lookups from it. The constructor makes brands and cities first, then ads drawn from
 * them with a seeded generator, then a recipe for the picture paths these steps produced. Ads are
 * stored oldest first, and the feeds are lists of indexes into that store, so an ad is held once
 * however many feeds show it. Feeds and searches walk such a list through page(), which filters,
 * skips to the cursor and hands out copies made by record().
 */
#include "Catalogue.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;

namespace {

/// Draws from a fixed seed with plain modulo arithmetic, so the catalogue does not depend on
/// how a standard library implements its distributions.
class Dice
{
public:
    explicit Dice(quint32 seed) : m_engine(seed) {}
    // The bound must be above zero, since it is the divisor; for the same reason pick() needs a
    // list that is not empty.
    int below(int bound) { return int(m_engine() % quint32(bound)); }
    // Both ends are included: between(2, 5) is 2 + below(4), which gives 2 to 5.
    int between(int low, int high) { return low + below(high - low + 1); }
    // below(100) gives 0 to 99, so chance(35) is true for the 35 values 0 to 34.
    bool chance(int percent) { return below(100) < percent; }
    template<typename T> const T &pick(const QList<T> &list) { return list.at(below(list.size())); }

private:
    // The C++ standard fixes the number sequence of this engine for a given seed, unlike that of
    // the distributions.
    std::mt19937 m_engine;
};

// One row of the brand table. Its position gives the brand's id, and the position of a pair in
// models gives the model's id, so inserting a row or a pair in the middle renumbers what follows.
// Model names may hold neither a comma nor a colon, because the string is split on both.
struct MarqueData
{
    QString name;
    /// Price of the car new, in dirhams: the level its used prices start from.
    int newPrice;
    /// Share of the ads beyond the three every brand has.
    int weight;
    /// "Model:category code" pairs.
    QString models;
};

const QList<MarqueData> &marqueData()
{
    // Built at the first call and kept, so the references handed out stay valid.
    static const QList<MarqueData> data = {
        {u"Renault"_s, 190000, 10, u"Clio:2,Megane:1,Kangoo:4,Symbol:1,Captur:5"_s},
        {u"Peugeot"_s, 220000, 10, u"208:2,308:1,3008:5,Partner:4,508:1"_s},
        {u"Dacia"_s, 140000, 14, u"Logan:1,Sandero:2,Duster:5,Lodgy:4,Dokker:4"_s},
        {u"Citroën"_s, 200000, 6, u"C3:2,C4:1,Berlingo:4,C-Elysée:1"_s},
        {u"Volkswagen"_s, 260000, 9, u"Golf:2,Polo:2,Passat:1,Tiguan:5,Touareg:5"_s},
        {u"Toyota"_s, 280000, 6, u"Yaris:2,Corolla:1,Land Cruiser:5,Hilux:5,RAV4:5"_s},
        {u"Hyundai"_s, 200000, 7, u"i10:2,i20:2,Accent:1,Tucson:5,Santa Fe:3"_s},
        {u"Kia"_s, 190000, 5, u"Picanto:2,Rio:2,Sportage:5,Sorento:3"_s},
        {u"Fiat"_s, 150000, 7, u"Punto:2,Uno:2,Palio:3,500:2,Doblo:4"_s},
        {u"Ford"_s, 230000, 4, u"Fiesta:2,Focus:1,Kuga:5,Ranger:5"_s},
        {u"Mercedes-Benz"_s, 520000, 6, u"Classe C:1,Classe E:1,Classe A:2,GLC:5"_s},
        {u"BMW"_s, 540000, 4, u"Série 1:2,Série 3:1,Série 5:1,X3:5,X5:5"_s},
        {u"Audi"_s, 500000, 4, u"A3:2,A4:1,A6:1,Q5:5,Q7:5"_s},
        {u"Nissan"_s, 230000, 3, u"Micra:2,Qashqai:5,Juke:5,Navara:5"_s},
        {u"Opel"_s, 200000, 2, u"Corsa:2,Astra:1,Insignia:1"_s},
        {u"Seat"_s, 210000, 2, u"Ibiza:2,Leon:1,Ateca:5"_s},
        {u"Skoda"_s, 220000, 2, u"Fabia:2,Octavia:1,Superb:1"_s},
        {u"Suzuki"_s, 150000, 2, u"Swift:2,Alto:2,Vitara:5,Celerio:2"_s},
        {u"Honda"_s, 270000, 1, u"Civic:1,Jazz:2,CR-V:5,Accord:1"_s},
        {u"Mitsubishi"_s, 300000, 1, u"Pajero:5,L200:5,ASX:5"_s},
        {u"Chevrolet"_s, 170000, 1, u"Spark:2,Aveo:2,Cruze:1,Captiva:3"_s},
        {u"Land Rover"_s, 800000, 1, u"Range Rover:5,Discovery:5,Evoque:5,Defender:5"_s},
        {u"Jeep"_s, 450000, 1, u"Wrangler:5,Cherokee:5,Compass:5,Renegade:5"_s},
        {u"Mazda"_s, 260000, 1, u"2:2,3:1,6:1,CX-5:5"_s},
        {u"Volvo"_s, 480000, 1, u"S60:1,XC60:5,XC90:5,V40:3"_s},
        {u"Alfa Romeo"_s, 400000, 1, u"Giulietta:1,Giulia:1,Stelvio:5,MiTo:6"_s},
        {u"Mini"_s, 330000, 1, u"Cooper:6,Countryman:5,Clubman:3"_s},
        {u"Porsche"_s, 1200000, 1, u"Cayenne:5,Macan:5,911:6,Panamera:6"_s},
        {u"Chery"_s, 150000, 1, u"Tiggo:5,QQ:2,Arrizo:1"_s},
        {u"Lancia"_s, 210000, 1, u"Ypsilon:2,Delta:1,Musa:4"_s},
    };
    return data;
}

// The position gives the city's id, starting at 1. The first ten are also drawn more often than
// the rest, so the order here affects the ads.
const QStringList villeNames = {
    u"Casablanca"_s, u"Rabat"_s,      u"Marrakech"_s,    u"Fès"_s,           u"Tanger"_s,
    u"Agadir"_s,     u"Meknès"_s,     u"Oujda"_s,        u"Kénitra"_s,       u"Tétouan"_s,
    u"Safi"_s,       u"El Jadida"_s,  u"Nador"_s,        u"Béni Mellal"_s,   u"Mohammedia"_s,
    u"Khouribga"_s,  u"Settat"_s,     u"Larache"_s,      u"Ksar El Kébir"_s, u"Khémisset"_s,
    u"Guelmim"_s,    u"Berrechid"_s,  u"Taza"_s,         u"Errachidia"_s,    u"Ouarzazate"_s,
    u"Essaouira"_s,  u"Al Hoceïma"_s, u"Salé"_s,         u"Témara"_s,        u"Laâyoune"_s,
    u"Dakhla"_s,     u"Ifrane"_s,     u"Chefchaouen"_s,  u"Taroudant"_s,     u"Tiznit"_s,
    u"Berkane"_s,    u"Sidi Kacem"_s, u"Sidi Slimane"_s, u"Azrou"_s,         u"Midelt"_s,
};

// Fuel types and body categories by their search code (1-based), as the app names them.
const QStringList energieNames = {u"Essence"_s, u"Diesel"_s, u"GPL"_s, u"Electricité"_s,
                                  u"Hybrid"_s};
// Looked up with code - 1, so the order must follow the codes used in the brand table: 5 there
// means the 4x4 entry.
const QStringList categoryNames = {u"Berline"_s,        u"Citadine"_s, u"Familiale"_s,
                                   u"Monospace"_s,      u"4x4"_s,      u"Coupé et Cabriolet"_s,
                                   u"Véhicule Ancien"_s};
// The code of the last entry of categoryNames. No model in the table has it; ads get it from their
// year alone.
constexpr int VehiculeAncien = 7;

const QStringList particuliers = {
    u"Nadia L."_s, u"Youssef B."_s, u"Karim E."_s,  u"Salma T."_s, u"Omar A."_s,   u"Fatima Z."_s,
    u"Mehdi R."_s, u"Imane K."_s,   u"Hicham M."_s, u"Sanaa O."_s, u"Rachid H."_s, u"Khadija N."_s,
    u"Anas S."_s,  u"Zineb F."_s,   u"Amine D."_s,  u"Leila C."_s,
};
const QStringList professionnels = {
    u"Garage Atlas"_s,    u"Auto Prestige"_s,     u"Maroc Occasions"_s, u"Centre Auto Anfa"_s,
    u"Garage du Souss"_s, u"Espace Auto Agdal"_s, u"Garage Al Amal"_s,  u"Top Cars Maârif"_s,
};

// The first name doubles as the fallback for an ad whose draws chose nothing.
const QStringList equipementNames = {
    u"Climatisation"_s,
    u"ABS"_s,
    u"Airbags"_s,
    u"Vitres électriques"_s,
    u"Jantes alliage"_s,
    u"Radar de recul"_s,
    u"GPS"_s,
    u"Toit ouvrant"_s,
    u"Sièges cuir"_s,
    u"Régulateur de vitesse"_s,
    u"Caméra de recul"_s,
    u"Bluetooth"_s,
    u"Fermeture centralisée"_s,
    u"Direction assistée"_s,
    u"Ordinateur de bord"_s,
};

// The last text contains double quotes, so a description has to be escaped wherever it goes into
// markup.
const QStringList etats = {
    u"Première main, carnet d'entretien à jour."_s,
    u"Voiture en très bon état, jamais accidentée."_s,
    u"Dédouanée, vignette payée."_s,
    u"Entretien fait chez le concessionnaire."_s,
    u"Pneus neufs, vidange récente."_s,
    u"Quelques rayures sur le pare-chocs arrière."_s,
    u"Visite technique valide, aucun frais à prévoir."_s,
    u"Finition \"Premium\", intérieur \"comme neuf\"."_s,
};
const QStringList conclusions = {
    u"Prix à débattre."_s,
    u"Prix ferme."_s,
    u"Échange possible."_s,
    u"Affaire à saisir !"_s,
    u"Contactez-moi pour un essai."_s,
};

const QList<QColor> carColours = {
    QColor(0xf2f2f2), QColor(0x202020), QColor(0x8a8d91), QColor(0xb3202a), QColor(0x1f4e9c),
    QColor(0xc0c4c8), QColor(0x2e6b3a), QColor(0x7a4a2a), QColor(0xd9a520),
};

// Turns a name into a lower-case ASCII piece of a URL path: "Citroën" gives "citroen" and "Land
// Rover" gives "land-rover". Characters that are neither ASCII letters or digits, nor spaces or
// hyphens, are dropped.
QString slug(const QString &name)
{
    QString ascii;
    // Form D splits an accented letter into its base letter and a combining mark. The letter
    // passes the ASCII test below and the mark does not, so "ë" becomes "e" instead of vanishing.
    for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            ascii += c.toLower();
        else if (c.isSpace() || c == u'-')
            ascii += u'-';
    }
    return ascii;
}

/// 217500 → "217 500", the way the service writes prices and mileages.
QString grouped(qint64 value)
{
    QString digits = QString::number(value);
    // Going from right to left keeps the positions still to come valid: 1200000 becomes "1200 000"
    // at 4, then "1 200 000" at 1. The value must not be negative, as a minus sign would be
    // counted as a digit.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u' ');
    return digits;
}

} // namespace

// The order matters: the ads pick from the brands and cities, and the pictures are registered from
// the URLs and image lists stored in the brands and ads.
Catalogue::Catalogue(const QUrl &baseUrl) : m_baseUrl(baseUrl)
{
    buildMarques();
    buildVilles();
    buildAnnonces();
    registerPictures();
}

QString Catalogue::url(const QString &path) const
{
    QUrl url = m_baseUrl;
    // Replaces the whole path of the base URL, so only its scheme, host and port matter, and the
    // path given must start with a slash.
    url.setPath(path);
    return url.toString();
}

// Fills m_marques and m_marqueColours in the order of the table. Other steps use one index for all
// three, so they must stay aligned.
void Catalogue::buildMarques()
{
    int marqueId = 0;
    for (const MarqueData &data : marqueData()) {
        Marque marque;
        marque.id = ++marqueId;
        marque.name = data.name;
        marque.file_logo = url(u"/marques/"_s + slug(data.name) + u".png"_s);
        int modeleIndex = 0;
        for (const QString &pair : data.models.split(u',')) {
            const QString name = pair.section(u':', 0, 0);
            Modele modele;
            // Brand 3 gets models "301", "302" and so on. The ids stay unique as long as a brand
            // has fewer than 100 models.
            modele.id = QString::number(marque.id * 100 + ++modeleIndex);
            modele.name = name;
            modele.title = data.name + u' ' + name;
            modele.file = url(u"/modeles/"_s + slug(data.name) + u'_' + slug(name) + u".png"_s);
            marque.models.append(modele);
        }
        m_marques.append(marque);
        // 47 shares no factor with 360, so hues do not repeat before 360 brands, and neighbours in
        // the list lie far apart: brand 3 gets hue 141, brand 8 gets 376 - 360 = 16.
        m_marqueColours.append(QColor::fromHsv((marque.id * 47) % 360, 170, 200));
    }
}

void Catalogue::buildVilles()
{
    int villeId = 0;
    for (const QString &name : villeNames)
        m_villes.append(Ville{QString::number(++villeId), name});
}

void Catalogue::buildAnnonces()
{
    // All random choices come from this one sequence. Adding, removing or moving a draw shifts the
    // ones after it and so changes the ads that follow.
    Dice dice(20240601);

    // Every brand has three ads plus three per unit of weight, shuffled into one feed.
    QList<int> marqueOfSlot;
    // Renault, with weight 10, gets 3 + 30 = 33 slots and a brand of weight 1 gets 6. The whole
    // table makes 435 slots.
    for (qsizetype m = 0; m < m_marques.size(); ++m) {
        for (int i = 0; i < 3 + 3 * marqueData().at(m).weight; ++i)
            marqueOfSlot.append(int(m));
    }
    // A Fisher-Yates shuffle: each position from the end swaps with one at or before it. It is
    // written out because the standard does not fix how std::shuffle uses its engine.
    for (qsizetype i = marqueOfSlot.size() - 1; i > 0; --i)
        std::swap(marqueOfSlot[i], marqueOfSlot[dice.below(int(i + 1))]);

    // Slot 0 is the oldest ad; ids grow with the publication date.
    const QDateTime newest(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
    QDateTime published = newest;
    QList<QDateTime> dates(marqueOfSlot.size());
    // Filled backwards from the newest date, each older slot lying 37 to 157 minutes before the
    // next, so the 435 ads span about a month.
    for (qsizetype i = dates.size() - 1; i >= 0; --i) {
        dates[i] = published;
        published = published.addSecs(-60 * dice.between(37, 157));
    }

    for (qsizetype slot = 0; slot < marqueOfSlot.size(); ++slot) {
        const Marque &marque = m_marques.at(marqueOfSlot.at(slot));
        const MarqueData &data = marqueData().at(marqueOfSlot.at(slot));
        const int modeleIndex = dice.below(int(marque.models.size()));
        const Modele &modele = marque.models.at(modeleIndex);
        // The same index finds the model in m_marques and its pair in the table, because
        // buildMarques() appended the models in the order of this string.
        const int modeleCategory = data.models.split(u',').at(modeleIndex).section(u':', 1).toInt();

        Entry entry;
        Annonce &a = entry.annonce;
        a.id = 1001 + int(slot);
        const int annee = dice.chance(6) ? dice.between(1985, 1999) : dice.between(2004, 2023);
        const int age = 2024 - annee;
        // The car loses 12 % of its value each year, down to a floor of 12 % of the new price,
        // reached from 17 years on. A draw then moves the result by up to 15 % either way.
        double factor = 1.0;
        for (int y = 0; y < age; ++y)
            factor *= 0.88;
        factor = std::max(factor, 0.12) * (85 + dice.below(31)) / 100.0;
        // Rounded to the nearest 500, and never under 15000. A four-year-old Dacia with a neutral
        // draw: 140000 * 0.5997 is about 83957, which gives 84000.
        entry.price = std::max<qint64>(15000, qRound64(data.newPrice * factor / 500.0) * 500);
        const qint64 km =
            qint64(age == 0 ? dice.between(1, 12) : age * dice.between(8, 25)) * 1000 +
            dice.below(2) * 500;

        entry.marqueId = marque.id;
        entry.modeleId = modele.id;
        const int fuelRoll = dice.below(100);
        // The codes are positions in energieNames plus one: 50 % Diesel, 34 % Essence, 7 % Hybrid,
        // 4 % GPL and 5 % Electricité.
        entry.energie = fuelRoll < 50   ? 2
                        : fuelRoll < 84 ? 1
                        : fuelRoll < 91 ? 5
                        : fuelRoll < 95 ? 3
                                        : 4;
        // Age overrides the model's own category, so a Clio of 1992 is found under code 7 and not
        // under 2.
        entry.categorie = annee < 2000 ? VehiculeAncien : modeleCategory;
        // Half of the ads choose among the first ten cities and the others among all 40, so those
        // ten get about 62 % of the ads.
        const int villeIndex = dice.chance(50) ? dice.below(10) : dice.below(int(m_villes.size()));
        entry.villeId = m_villes.at(villeIndex).id;

        a.title = modele.title;
        a.prix = grouped(entry.price) + u" DH"_s;
        a.annee = QString::number(annee);
        a.energie = energieNames.at(entry.energie - 1);
        a.kilometrage = grouped(km) + u" km"_s;
        a.puissance =
            QString::number(std::min(4 + data.newPrice / 90000 + dice.below(3), 20)) + u" CV"_s;
        a.modele = modele.name;
        a.category = categoryNames.at(entry.categorie - 1);
        const bool professionnel = dice.chance(35);
        a.annonceur = dice.pick(professionnel ? professionnels : particuliers);
        a.typeAnnonceur = professionnel ? u"Professionnel"_s : u"Particulier"_s;
        // About 12 % of the ads keep annonceurTel as it was constructed, so readers must cope with
        // an ad that has no number.
        if (!dice.chance(12)) {
            const QString prefix = professionnel ? u"052"_s : (dice.chance(70) ? u"06"_s : u"07"_s);
            QString number = prefix;
            // The three-digit prefix is filled up to ten digits.
            while (number.size() < 10)
                number += QChar(u'0' + dice.below(10));
            a.annonceurTel = number;
        }
        // Reads the title, year, mileage and fuel back from the ad, so it has to come after they
        // are set.
        a.setDescription(u"Vends "_s + a.title + u' ' + a.annee + u", "_s + a.kilometrage +
                         u", "_s + a.energie.toLower() + u". "_s + dice.pick(etats) + u' ' +
                         dice.pick(conclusions));
        a.is_vendu = dice.chance(4);
        a.pubDate = dates.at(slot).toString(u"yyyy-MM-dd hh:mm:ss"_s);
        a.ville = m_villes.at(villeIndex).name;
        a.vue = QString::number(dice.between(3, 2400));
        // The field is never left empty: it holds the text "false", the chosen names, or the first
        // name when no draw succeeded.
        if (dice.chance(15)) {
            a.equipements = u"false"_s;
        } else {
            QStringList chosen;
            for (const QString &name : equipementNames) {
                if (dice.chance(45))
                    chosen.append(name);
            }
            a.equipements = chosen.isEmpty() ? equipementNames.constFirst() : chosen.join(u", "_s);
        }
        const QString photos = u"/photos/"_s + QString::number(a.id) + u'/';
        a.thumb = url(photos + u"thumb.jpg"_s);
        a.link = url(u"/annonce/"_s + QString::number(a.id) + u".html"_s);
        // An ad has no picture at all or 2 to 5, never a single one.
        const int pictureCount = dice.chance(10) ? 0 : dice.between(2, 5);
        for (int k = 0; k < pictureCount; ++k) {
            Image image;
            // Unique across ads, as k stays below 10: ad 1060 has images 10600, 10601 and so on.
            // The file names count from 1 instead.
            image.id = a.id * 10 + k;
            image.source = url(photos + QString::number(k + 1) + u".jpg"_s);
            a.images.append(image);
        }
        // Taken before the append, so the size is the index the entry is about to get.
        m_indexById.insert(a.id, int(m_entries.size()));
        m_entries.append(entry);
    }

    // Newest first; the 40 newest are flagged new.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i)
        m_newOrder.append(int(i));
    // Needs at least 40 ads in the store, which matters if the brand table is cut down.
    for (int i = 0; i < 40; ++i)
        m_entries[m_newOrder.at(i)].annonce.is_new = true;

    // The 200 most viewed ads, most viewed first.
    QList<int> byViews = m_newOrder;
    // The sort is stable and starts from the newest-first order, so ads with equal views stay
    // newest first and paging by cursor has one definite order.
    std::stable_sort(byViews.begin(), byViews.end(), [this](int a, int b) {
        return m_entries.at(a).annonce.vue.toInt() > m_entries.at(b).annonce.vue.toInt();
    });
    m_topOrder = byViews.mid(0, 200);

    // Good deals: the newest cheap unsold ads with at least three pictures.
    for (int index : std::as_const(m_newOrder)) {
        Entry &entry = m_entries[index];
        if (m_bonnesAffaires.size() < 8 && !entry.annonce.is_vendu &&
            entry.annonce.images.size() >= 3 && entry.price <= 150000) {
            for (Image &image : entry.annonce.images)
                image.isBonneAffaire = true;
            m_bonnesAffaires.append(index);
        }
    }
}

// Fills the map that picture() looks up. Its keys are paths without scheme and host, so they are
// cut from the absolute URLs stored in the records.
void Catalogue::registerPictures()
{
    for (qsizetype m = 0; m < m_marques.size(); ++m) {
        const Marque &marque = m_marques.at(m);
        const QString logo = u"/marques/"_s + slug(marque.name) + u".png"_s;
        PictureRecipe recipe{PictureRecipe::Kind::Logo,
                             QSize(120, 120),
                             marque.name,
                             {},
                             m_marqueColours.at(m),
                             0,
                             true};
        m_pictures.insert(logo, recipe);
        recipe.size = QSize(240, 240);
        // The map holds a copy of the small logo, so the recipe can be reused for the large one.
        // mid(9) drops "/marques/": "/marques/dacia.png" becomes "/marques/1080/dacia.png".
        m_pictures.insert(u"/marques/1080/"_s + logo.mid(9), recipe);
        for (const Modele &modele : marque.models) {
            m_pictures.insert(QUrl(modele.file).path(),
                              PictureRecipe{PictureRecipe::Kind::ModeleCard, QSize(240, 160),
                                            modele.title, marque.name, m_marqueColours.at(m), 0,
                                            true});
        }
    }
    for (const Entry &entry : std::as_const(m_entries)) {
        const Annonce &a = entry.annonce;
        // Chosen by id, so all pictures of an ad show the same colour: 1060 % 9 is 7, the eighth
        // entry.
        const QColor colour = carColours.at(a.id % carColours.size());
        const auto count = a.images.size();
        // The thumb is registered even for an ad without photos, because its record has a thumb
        // URL all the same.
        m_pictures.insert(
            QUrl(a.thumb).path(),
            PictureRecipe{count ? PictureRecipe::Kind::Thumb : PictureRecipe::Kind::NoPhoto,
                          QSize(160, 120), a.title, a.prix, colour, 0, false});
        for (qsizetype k = 0; k < count; ++k) {
            m_pictures.insert(QUrl(a.images.at(k).source).path(),
                              PictureRecipe{PictureRecipe::Kind::Photo, QSize(640, 480), a.title,
                                            u"Photo %1/%2"_s.arg(k + 1).arg(count), colour, int(k),
                                            false});
        }
    }
}

AnnoncePtr Catalogue::record(const Entry &entry, int fontSize) const
{
    // A copy, so the preview made for one font size does not end up in the stored ad.
    auto annonce = std::make_shared<Annonce>(entry.annonce);
    // All values go into a single arg() call, which replaces the markers in one pass: a "%2"
    // inside a title would stay text. The size is turned into a string first because this form
    // takes only strings.
    annonce->detailPreview =
        u"<font size=\"%1\"><b>%2</b> %3 - <font color=\"#c0392b\">%4</font>"
        "<br/>%5 - %6</font>"_s.arg(QString::number(fontSize), annonce->title.toHtmlEscaped(),
                                    annonce->annee, annonce->prix, annonce->ville.toHtmlEscaped(),
                                    annonce->kilometrage);
    return annonce;
}

// Walks the order once, from its start, and collects at most PageSize ads. With the newest ad
// being 1435, the first page is 1435 to 1411, and cursor 1411 then gives 1410 to 1386.
AnnonceRecords Catalogue::page(const QList<int> &order, int fontSize, std::optional<int> cursor,
                               const std::function<bool(const Entry &)> &keep) const
{
    AnnonceRecords records;
    bool started = !cursor;
    for (int index : order) {
        const Entry &entry = m_entries.at(index);
        // The filter comes before the cursor test, so a cursor ad that does not match the filter
        // is never found and the page stays empty.
        if (keep && !keep(entry))
            continue;
        if (!started) {
            // The cursor ad itself is skipped too, since the client already has it.
            started = entry.annonce.id == *cursor;
            continue;
        }
        records.append(record(entry, fontSize));
        if (records.size() == PageSize)
            break;
    }
    return records;
}

AnnonceRecords Catalogue::newAnnonces(int fontSize, std::optional<int> cursor) const
{
    return page(m_newOrder, fontSize, cursor);
}

AnnonceRecords Catalogue::topAnnonces(int fontSize, std::optional<int> cursor) const
{
    // This order holds 200 ads, so it ends after eight pages.
    return page(m_topOrder, fontSize, cursor);
}

AnnonceRecords Catalogue::annoncesByMarque(int marqueId, int fontSize,
                                           std::optional<int> cursor) const
{
    return page(m_newOrder, fontSize, cursor,
                [marqueId](const Entry &entry) { return entry.marqueId == marqueId; });
}

AnnonceRecords Catalogue::search(const SearchCriteria &criteria, int fontSize,
                                 std::optional<int> cursor) const
{
    // An unset criterion lets every ad through, and the set ones must all hold. Both budget bounds
    // are inclusive. The reference to criteria is used only while page() runs.
    return page(m_newOrder, fontSize, cursor, [&criteria](const Entry &entry) {
        return (!criteria.marque || entry.marqueId == *criteria.marque) &&
               (!criteria.modele || entry.modeleId == *criteria.modele) &&
               (!criteria.energie || entry.energie == *criteria.energie) &&
               (!criteria.categorie || entry.categorie == *criteria.categorie) &&
               (!criteria.ville || entry.villeId == *criteria.ville) &&
               (!criteria.avecPhoto || !entry.annonce.images.isEmpty()) &&
               (!criteria.budgetMin || entry.price >= *criteria.budgetMin) &&
               (!criteria.budgetMax || entry.price <= *criteria.budgetMax);
    });
}

// Not paged, as the list holds at most eight ads.
AnnonceRecords Catalogue::bonnesAffaires(int fontSize) const
{
    AnnonceRecords records;
    for (int index : m_bonnesAffaires)
        records.append(record(m_entries.at(index), fontSize));
    return records;
}

QList<Marque> Catalogue::marques(bool withModels) const
{
    QList<Marque> list = m_marques;
    if (!withModels) {
        // Works on the local list, which detaches from m_marques when changed, so the stored
        // models remain.
        for (Marque &marque : list)
            marque.models.clear();
    }
    return list;
}

std::optional<PictureRecipe> Catalogue::picture(const QString &path) const
{
    const auto found = m_pictures.constFind(path);
    if (found == m_pictures.cend())
        return std::nullopt;
    return *found;
}

std::optional<QByteArray> Catalogue::annoncePage(const QString &path) const
{
    static const QRegularExpression pattern(u"^/annonce/(\\d+)\\.html$"_s);
    const auto match = pattern.match(path);
    // A number too large for an int converts to 0, which is no ad's id, so it ends as not found
    // like any unknown id.
    const auto found =
        match.hasMatch() ? m_indexById.constFind(match.captured(1).toInt()) : m_indexById.cend();
    if (found == m_indexById.cend())
        return std::nullopt;
    const Annonce &a = m_entries.at(*found).annonce;
    QString html = u"<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>"_s +
                   a.title.toHtmlEscaped() + u"</title></head><body><h1>"_s +
                   a.title.toHtmlEscaped() + u"</h1><p><b>"_s + a.prix + u"</b> - "_s + a.annee +
                   u" - "_s + a.kilometrage + u" - "_s + a.ville.toHtmlEscaped() + u"</p>"_s;
    for (const Image &image : a.images)
        html += u"<img src=\""_s + image.source.toHtmlEscaped() + u"\" width=\"320\">"_s;
    html += u"<p>"_s + a.description().toHtmlEscaped() + u"</p></body></html>"_s;
    // The encoding has to match the charset declared in the head.
    return html.toUtf8();
}
