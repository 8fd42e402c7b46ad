#pragma once

#include "core/models/RecordList.h"
#include "wire/models/vo/Marque.h"

/// A list of brands as rows: what the home brand grid displays.
class MarqueList : public RecordList<Marque>
{
    Q_OBJECT

public:
    enum Role
    {
        IdRole = Qt::UserRole + 1,
        NameRole,
        FileLogoRole,
    };

    using RecordList::RecordList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
