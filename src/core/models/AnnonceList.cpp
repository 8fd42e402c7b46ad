/*
 * Presents ads to item views and manages the placeholder row that stands at the end while a page
 * loads. data() answers per role, formatting prices and addresses on the way out so that the
 * records keep their raw text. pageCursor() and setLoadingRow() both rely on isLoadingRow() to
 * tell the placeholder from a real ad.
 */
#include "core/models/AnnonceList.h"

#include "core/utils/AnnonceUtils.h"

QVariant AnnonceList::data(const QModelIndex &index, int role) const
{
    const Annonce *annonce = recordAt(index);
    if (!annonce)
        return {};
    switch (role) {
    case IdRole:
        return annonce->id;
    case Qt::DisplayRole:
    case TitleRole:
        return annonce->title;
    case PrixRole:
        return AnnonceUtils::keepNumbersTogether(annonce->prix);
    case ThumbRole:
        return AnnonceUtils::webAddress(annonce->thumb).toString();
    case DetailPreviewRole:
        return AnnonceUtils::keepNumbersTogetherInMarkup(annonce->detailPreview);
    case IsLoadingRowRole:
        return annonce->isLoadingRow();
    case AnnonceRole:
        return QVariant::fromValue(*annonce);
    case HasImagesRole:
        return !annonce->images.isEmpty();
    case SpokenRole:
        return spokenName(*annonce);
    case PictureRole:
        return picture(*annonce);
    }
    return {};
}

QHash<int, QByteArray> AnnonceList::roleNames() const
{
    // These names are what views bind to. DisplayRole is answered by data() but gets no name here.
    return {{IdRole, "annonceId"},
            {TitleRole, "title"},
            {PrixRole, "prix"},
            {ThumbRole, "thumb"},
            {DetailPreviewRole, "detailPreview"},
            {IsLoadingRowRole, "isLoadingRow"},
            {AnnonceRole, "annonce"},
            {HasImagesRole, "hasImages"},
            {SpokenRole, "spokenName"},
            {PictureRole, "picture"}};
}

QString AnnonceList::spokenName(const Annonce &annonce)
{
    QStringList parts;
    for (const QString &part :
         {annonce.title, annonce.annee, annonce.prix, annonce.ville, annonce.kilometrage}) {
        // Blank fields are left out, so the joined name never has two commas in a row.
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts.join(QStringLiteral(", "));
}

std::optional<int> AnnonceList::pageCursor() const
{
    // Walks back from the end: ids 12, 9, -1 give 9. An empty list, or one holding just the
    // loading row, gives no cursor.
    for (qsizetype i = size() - 1; i >= 0; --i) {
        if (!at(i)->isLoadingRow())
            return at(i)->id;
    }
    return std::nullopt;
}

void AnnonceList::setLoadingRow(bool shown)
{
    // Without this check a repeated true would add a second loading row, and a repeated false
    // would remove a real ad.
    if (shown == showsLoadingRow())
        return;
    if (shown)
        append(Annonce::loadingRow());
    else
        removeLast();
}
