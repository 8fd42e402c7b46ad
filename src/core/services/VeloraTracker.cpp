/*
 * Shapes page views and user actions into named events with JSON parameters and passes them to the
 * analytics client.
 */
#include "core/services/VeloraTracker.h"

#include "core/services/AnalyticsClient.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

// Three characters of the text are kept: "AND 6.4.2" with class 240 gives "AND240".
VeloraTracker::VeloraTracker(AnalyticsClient &client, const QString &versionText, int densityClass)
    : m_client(client), m_platformDetails(versionText.left(3) + QString::number(densityClass))
{
}

void VeloraTracker::trackPageView(const QString &pageName)
{
    const QString path = u'/' + m_platformDetails + u"::" + pageName;
    m_client.send(u"page_view"_s, {{u"page_location"_s, path}});
}

void VeloraTracker::trackEvent(const QString &category, const QString &action,
                               const std::optional<QString> &label, std::optional<double> value)
{
    QJsonObject params{{u"event_category"_s, category}, {u"event_action"_s, action}};
    // Presence is tested, not content, so a value of 0 is still sent.
    if (label)
        params.insert(u"event_label"_s, *label);
    if (value)
        params.insert(u"value"_s, *value);
    m_client.send(u"ui_event"_s, params);
}
