#pragma once

#include "core/models/RecordList.h"
#include "wire/models/vo/Image.h"

/// An ad's pictures as rows, each with the address its picture is shown from (`picture`,
/// empty until it is there): what the details gallery and the preview display.
class ImageList : public RecordList<Image>
{
    Q_OBJECT

public:
    using RecordList::RecordList;

    /// The picture address of the row at `row`, empty when none.
    QUrl pictureAt(int row) const;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
