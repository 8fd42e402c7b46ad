#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

/// The event that the ads screens and panels raise towards their mediators: a type. It
/// neither bubbles nor can be cancelled: a view raises it as a plain Qt signal carrying
/// this value.
class AnnoncesEvent
{
    Q_GADGET
    Q_PROPERTY(QString type MEMBER type)

public:
    /// The user tapped the "noInternet" message: ask again.
    static inline const QString RETRY = QStringLiteral("RETRY");
    /// The user reached the end of a list that may hold more.
    static inline const QString LOAD_NEXT = QStringLiteral("LOAD_NEXT");
    /// The user pulled the list down past its top: its first page again.
    static inline const QString REFRESH = QStringLiteral("REFRESH");

    QString type;

    friend bool operator==(const AnnoncesEvent &, const AnnoncesEvent &) = default;
};

Q_DECLARE_METATYPE(AnnoncesEvent)
