/*
 * Serves pictures to views under one role, answering with an empty value for a row or role it does
 * not have.
 */
#include "core/models/ImageList.h"

QUrl ImageList::pictureAt(int row) const
{
    return row >= 0 && row < size() ? picture(*at(row)) : QUrl();
}

QVariant ImageList::data(const QModelIndex &index, int role) const
{
    const Image *image = recordAt(index);
    return image && role == PictureRole ? QVariant(picture(*image)) : QVariant();
}

QHash<int, QByteArray> ImageList::roleNames() const
{
    return {{PictureRole, "picture"}};
}
