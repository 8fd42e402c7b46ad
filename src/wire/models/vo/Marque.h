#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

/// A car model of a brand; its id is text, unlike the brand's.
struct Modele
{
    Q_GADGET
    Q_PROPERTY(QString file MEMBER file)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString title MEMBER title)

public:
    QString file;
    QString id;
    QString name = QStringLiteral("modele");
    QString title = QStringLiteral("titre");

    friend bool operator==(const Modele &, const Modele &) = default;
};

/// A car brand with its models (empty when read back from the local brand table).
struct Marque
{
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString file_logo MEMBER file_logo)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QList<Modele> models MEMBER models)

public:
    int id = 0;
    QString file_logo;
    QString name;
    QList<Modele> models;

    friend bool operator==(const Marque &, const Marque &) = default;
};

using MarquePtr = std::shared_ptr<Marque>;
using MarqueRecords = QList<MarquePtr>;

Q_DECLARE_METATYPE(MarquePtr)
