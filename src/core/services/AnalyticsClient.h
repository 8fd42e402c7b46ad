#pragma once

#include <QJsonObject>
#include <QString>

/// Where the tracker's events go: one named event with its parameters, sent later and never
/// while the caller waits.
class AnalyticsClient
{
public:
    virtual ~AnalyticsClient() = default;

    virtual void send(const QString &name, const QJsonObject &params) = 0;
};
