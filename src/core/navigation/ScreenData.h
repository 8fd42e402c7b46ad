#pragma once

#include "wire/models/vo/Annonce.h"
#include "wire/models/vo/Marque.h"
#include "wire/models/vo/SearchQuery.h"

#include <QMetaType>
#include <QString>

#include <optional>

/// What a pushed screen reads as its data; each screen uses the fields it knows.
struct ScreenData
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString itemTitle MEMBER itemTitle)

public:
    QString title;
    /// The MainMenuItems identifier of the list an ads list screen shows.
    QString itemTitle;
    MarquePtr selectedMarque;
    std::optional<SearchQuery> query;
    AnnoncePtr annonce;
    /// The ads a comparison shows side by side, in their columns' order.
    AnnonceRecords annonces;

    static ScreenData list(QString title, QString itemTitle)
    {
        ScreenData data;
        data.title = std::move(title);
        data.itemTitle = std::move(itemTitle);
        return data;
    }
};

Q_DECLARE_METATYPE(ScreenData)
