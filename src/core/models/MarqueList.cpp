/*
 * Presents brands to item views, one role per field, with an empty value for an unknown row or
 * role.
 */
#include "core/models/MarqueList.h"

QVariant MarqueList::data(const QModelIndex &index, int role) const
{
    const Marque *marque = recordAt(index);
    if (!marque)
        return {};
    switch (role) {
    case IdRole:
        return marque->id;
    case Qt::DisplayRole:
    case NameRole:
        return marque->name;
    case FileLogoRole:
        return marque->file_logo;
    case PictureRole:
        return picture(*marque);
    }
    return {};
}

QHash<int, QByteArray> MarqueList::roleNames() const
{
    // The picture role is named "logo" here, unlike "picture" in the ad list.
    return {{IdRole, "marqueId"},
            {NameRole, "name"},
            {FileLogoRole, "fileLogo"},
            {PictureRole, "logo"}};
}
