#pragma once

#include <QMetaType>
#include <QString>

// The small records a search is made of.

/// A city; its id is sent as a search criterion.
struct Ville
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)

public:
    QString id;
    QString name;

    friend bool operator==(const Ville &, const Ville &) = default;
};

/// A choice of the search form that is sent by its code.
struct CodedChoice
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int code MEMBER code)

public:
    QString name;
    int code = 0;

    friend bool operator==(const CodedChoice &, const CodedChoice &) = default;
};

/// A fuel type; built on the device.
struct Energie : CodedChoice
{
};

/// A body category; built on the device.
struct Category : CodedChoice
{
};

/// A price range in dirhams.
struct Budget
{
    Q_GADGET
    Q_PROPERTY(double min MEMBER min)
    Q_PROPERTY(double max MEMBER max)
    Q_PROPERTY(QString label MEMBER label)

public:
    double min = 0;
    double max = 0;
    QString label;

    friend bool operator==(const Budget &, const Budget &) = default;
};
