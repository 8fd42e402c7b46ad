#pragma once

#include "core/services/AnalyticsClient.h"

#include <QList>
#include <QStringList>

/// A double of the analytics client: keeps every event the tracker sends, in order.
class RecordingAnalytics final : public AnalyticsClient
{
public:
    struct Event
    {
        QString name;
        QJsonObject params;
    };

    void send(const QString &name, const QJsonObject &params) override
    {
        m_events.append({name, params});
    }

    const QList<Event> &events() const { return m_events; }

    /// One text per event: a page view's location, or an event's category, action, label
    /// and value.
    QStringList texts() const
    {
        QStringList lines;
        for (const Event &event : m_events) {
            if (event.name == QLatin1StringView("page_view")) {
                lines.append(event.params.value(QLatin1StringView("page_location")).toString());
                continue;
            }
            lines.append(
                event.params.value(QLatin1StringView("event_category")).toString() + u' ' +
                event.params.value(QLatin1StringView("event_action")).toString() + u' ' +
                event.params.value(QLatin1StringView("event_label")).toString() + u' ' +
                QString::number(event.params.value(QLatin1StringView("value")).toDouble()));
        }
        return lines;
    }

private:
    QList<Event> m_events;
};
