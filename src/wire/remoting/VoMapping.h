#pragma once

#include "wire/amf/AmfCodec.h"
#include "wire/amf/AmfValue.h"
#include "wire/models/vo/Annonce.h"
#include "wire/models/vo/Criteria.h"
#include "wire/models/vo/Marque.h"

#include <QVariant>

#include <optional>

/// The records as they travel to and from the gateway: AMF3 typed objects with the aliases
/// "vo.Annonce", "vo.Image", "vo.Marque", "vo.Modele", "vo.Ville", fields named as the records'.
///
/// Reading is lenient like the PHP side: an anonymous object with the same fields reads the
/// same, an ArrayCollection reads as its array, and a field may come as a number or a text.
/// Writing sends whole numbers of the AMF3 integer range as integers, others as doubles.
namespace VoMapping {

inline const QString AnnonceClass = QStringLiteral("vo.Annonce");
inline const QString ImageClass = QStringLiteral("vo.Image");
inline const QString MarqueClass = QStringLiteral("vo.Marque");
inline const QString ModeleClass = QStringLiteral("vo.Modele");
inline const QString VilleClass = QStringLiteral("vo.Ville");

AmfValue toAmf(const Annonce &annonce);
AmfValue toAmf(const Image &image);
AmfValue toAmf(const Marque &marque);
AmfValue toAmf(const Modele &modele);
AmfValue toAmf(const Ville &ville);

/// One record from an object with the record's alias or none; nothing for anything else.
std::optional<Annonce> annonce(const AmfValue &value);
std::optional<Image> image(const AmfValue &value);
std::optional<Marque> marque(const AmfValue &value);
std::optional<Modele> modele(const AmfValue &value);
std::optional<Ville> ville(const AmfValue &value);

/// A list of records from an array or an ArrayCollection; nothing when the value is not such
/// a list or holds anything but such records. An empty list is an empty list.
std::optional<AnnonceRecords> annonces(const AmfValue &value);
std::optional<MarqueRecords> marques(const AmfValue &value);
std::optional<QList<Ville>> villes(const AmfValue &value);

/// A page of ads: the elements of the list that are ads, in order. The others (a null, a
/// record of another kind) are left out, so that one bad element does not lose the page.
struct AnnoncePage
{
    AnnonceRecords annonces;
    /// Elements left out.
    qsizetype unreadable = 0;
};
/// Nothing when the value is not a list.
std::optional<AnnoncePage> annoncePage(const AmfValue &value);

/// The answer to a call whose result is a page of ads.
struct PageReply
{
    bool isFault = false;
    QString faultCode; // as text: "42" for the number 42
    QString faultString;
    /// A result's page; nothing when the result is not a list.
    std::optional<AnnoncePage> page;
};
/// What Flex::decodeReply and then annoncePage() make of a reply's bytes, in every case, faults
/// and failures included, through the values (AnnoncePageReader::decode reads the usual
/// layout straight into the records).
std::optional<PageReply> decodePageReplyAsValues(QByteArrayView bytes, const QString &responseUri,
                                                 QString *error = nullptr, AmfLimits limits = {});

/// The elements of an array or ArrayCollection; nothing for any other value.
std::optional<QList<AmfValue>> list(const AmfValue &value);

/// An argument from a QVariant: numbers, texts, booleans, lists, maps (keys sorted, as
/// QVariantMap keeps them), the records and AmfValue itself.
AmfValue fromVariant(const QVariant &value);

} // namespace VoMapping
