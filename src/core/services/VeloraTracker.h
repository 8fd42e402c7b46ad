#pragma once

#include <QString>

#include <optional>

class AnalyticsClient;

/// Reports the app's page views and user actions; one for the whole run, owned by the context.
class VeloraTracker
{
public:
    /// The label of an event about one ad, whose value is the ad's id.
    static inline const QString ANNONCE_ID = QStringLiteral("annonce_id");

    /// @p versionText is the runtime's version text ("AND 6.4.2"); its platform code and the
    /// density class (160, 240 or 320) make the platform details of every page path.
    VeloraTracker(AnalyticsClient &client, const QString &versionText, int densityClass);

    /// Reports the page "/<platform details>::<pageName>", e.g. "/AND240::home".
    void trackPageView(const QString &pageName);
    /// Reports the four values unchanged; an omitted label or value is left out.
    void trackEvent(const QString &category, const QString &action,
                    const std::optional<QString> &label = std::nullopt,
                    std::optional<double> value = std::nullopt);

private:
    AnalyticsClient &m_client;
    const QString m_platformDetails;
};
