/*
 * Turns picture flags into addresses on list rows. localFolder picks the folder for one picture,
 * listOf applies that choice to a whole list, and ofAnnonce prepares the input of listOf when an
 * ad has a single picture. Rows of listOf may get their address later, through a callback from
 * LocalPictures, while showThumbs settles each row on the spot.
 */
#include "core/services/AnnoncePictureSource.h"

#include "core/services/LocalPictures.h"

using Folder = AnnonceUtils::PictureFolder;

namespace AnnoncePictureSource {

std::optional<Folder> localFolder(const Image &image, FlagOrder order)
{
    // A snapshot's pictures lie in its own folder alone.
    if (image.isVuRecemment)
        return Folder::VusRecemment;
    const bool favorisFirst = order == FlagOrder::FavorisFirst;
    // With both flags set, FavorisFirst gives MaSelection, while BonneAffaireFirst falls through
    // to BonnesAffaires. With only the favourite flag set, either order gives MaSelection.
    if (image.isFavoris && (favorisFirst || !image.isBonneAffaire))
        return Folder::MaSelection;
    if (image.isBonneAffaire)
        return Folder::BonnesAffaires;
    return std::nullopt;
}

std::shared_ptr<ImageList> listOf(LocalPictures &pictures, const QList<Image> &images,
                                  FlagOrder order)
{
    QList<ImageList::RecordPtr> records;
    for (const Image &image : images)
        records.append(std::make_shared<Image>(image));
    auto list = std::make_shared<ImageList>(std::move(records));
    for (const ImageList::RecordPtr &image : list->records()) {
        if (image->source.isEmpty())
            continue;
        const std::optional<Folder> folder = localFolder(*image, order);
        if (!folder || !pictures.fileOf(*folder, image->source)) {
            list->setPicture(image.get(), AnnonceUtils::webAddress(image->source));
            continue;
        }
        // The callback holds plain pointers and does not keep the list alive, so it must not run
        // once the list is gone.
        pictures.watch(*folder, image->source, image->source, list.get(),
                       [list = list.get(), image = image.get()](const QUrl &stored) {
                           list->setPicture(image, stored);
                       });
    }
    return list;
}

std::shared_ptr<ImageList> ofAnnonce(LocalPictures &pictures, const Annonce &annonce)
{
    if (annonce.images.size() != 1)
        return listOf(pictures, annonce.images, FlagOrder::BonneAffaireFirst);
    // The copy takes the record's flags in place of its own: a picture not flagged itself is still
    // read from MaSelection when its ad is a favourite.
    Image single = annonce.images.constFirst();
    single.isFavoris = annonce.isFavoris;
    single.isBonneAffaire = annonce.isBonneAffaire;
    single.isVuRecemment = annonce.isVuRecemment;
    return listOf(pictures, {single}, FlagOrder::FavorisFirst);
}

void showThumbs(LocalPictures &pictures, AnnonceList &list, Folder folder)
{
    for (const AnnoncePtr &annonce : list.records()) {
        const std::optional<QString> file = pictures.wholeFile(folder, annonce->thumb);
        list.setPicture(annonce.get(), file ? QUrl::fromLocalFile(*file)
                                            : AnnonceUtils::webAddress(annonce->thumb));
    }
}

} // namespace AnnoncePictureSource
