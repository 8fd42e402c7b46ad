#pragma once

#include "core/models/RecordList.h"
#include "wire/models/vo/Annonce.h"

#include <optional>

/// A list of ads as rows: what the ads lists and the good-deals carousel display.
class AnnonceList : public RecordList<Annonce>
{
    Q_OBJECT

public:
    enum Role
    {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        PrixRole,
        ThumbRole,
        DetailPreviewRole,
        IsLoadingRowRole,
        AnnonceRole,
        /// The ad has pictures; without any, nothing is ever loading for it.
        HasImagesRole,
        SpokenRole,
    };

    using RecordList::RecordList;

    /// The id of the last real ad, the page cursor of the next page: the entry at
    /// length - 2 while the loading row stands at the end.
    std::optional<int> pageCursor() const;

    /// The loading row (an ad with id -1) stands at the end for the next page on its way.
    /// The list's feed is its one owner: it puts it there and takes it away.
    bool showsLoadingRow() const { return !isEmpty() && last()->isLoadingRow(); }
    void setLoadingRow(bool shown);
    /// The ads, the loading row left out.
    qsizetype annonceCount() const { return size() - (showsLoadingRow() ? 1 : 0); }

    /// What a screen reader says of an ad's row, tile or card, in one name: its title, year,
    /// price, city and mileage, those it has ("Dacia Duster, 2021, 109 000 DH, Agadir,
    /// 24 500 km").
    static QString spokenName(const Annonce &annonce);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
