#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

/// One picture of an ad.
struct Image
{
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString source MEMBER source)
    Q_PROPERTY(bool isBonneAffaire MEMBER isBonneAffaire)
    Q_PROPERTY(bool isFavoris MEMBER isFavoris)

public:
    int id = 0;
    QString source;
    /// Stored in the good-deals picture folder.
    bool isBonneAffaire = false;
    /// Stored in the favourites picture folder.
    bool isFavoris = false;
    /// Stored in the recently viewed picture folder; a mark of this device, never sent.
    bool isVuRecemment = false;

    friend bool operator==(const Image &, const Image &) = default;
};
