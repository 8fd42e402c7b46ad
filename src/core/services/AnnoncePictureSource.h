#pragma once

#include "core/models/AnnonceList.h"
#include "core/models/ImageList.h"
#include "core/utils/AnnonceUtils.h"
#include "wire/models/vo/Annonce.h"

#include <QList>

#include <memory>
#include <optional>

class LocalPictures;

/// Where an ad's pictures are shown from, by their flags: the local copy in the recently
/// viewed, good-deals or favourites folder when the picture is flagged for one (downloaded and
/// stored there first when missing), straight from the network when it is flagged for neither or
/// has no safe local name. Which flag counts first is the caller's: the gallery puts the good-deals
/// folder first, the single picture of the details screen the favourites folder.
namespace AnnoncePictureSource {

enum class FlagOrder
{
    BonneAffaireFirst,
    FavorisFirst
};

/// The folder of `image`'s local copy, none when it is read from the network.
std::optional<AnnonceUtils::PictureFolder> localFolder(const Image &image, FlagOrder order);

/// `images` as a list whose rows receive their picture address as it becomes available; a
/// failed download, or a network address that is not http or https, leaves it empty.
std::shared_ptr<ImageList> listOf(LocalPictures &pictures, const QList<Image> &images,
                                  FlagOrder order);

/// The pictures of the details screen of `annonce`: for two or more, the gallery's, good
/// deals first; a single picture by the record's own flags, favourites first.
std::shared_ptr<ImageList> ofAnnonce(LocalPictures &pictures, const Annonce &annonce);

/// Gives each row of `list` its icon as its picture: the copy of its thumbnail in `folder`
/// when it is there, else the thumbnail's web address (anything else shows none). Nothing is
/// downloaded: a remote thumbnail goes through the thumbnail cache.
void showThumbs(LocalPictures &pictures, AnnonceList &list, AnnonceUtils::PictureFolder folder);

} // namespace AnnoncePictureSource
