#pragma once

#include "core/platform/DeviceProfile.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

/// The command line of velora-mobile.
struct AppOptions
{
    /// Replaces the service's web host of the settings.
    QUrl gateway;
    /// An isolated storage root: the database, pictures and settings go there.
    QString dataDir;
    /// Imitates a device on a desktop; none means the real screen's metrics.
    std::optional<DeviceProfile> profile;
    bool landscape = false;
    /// Saves a picture of the window after `screenshotDelayMs` and quits: for visual checks.
    QString screenshot;
    int screenshotDelayMs = 2000;
    /// The text size in percent for this run (one of the about screen's choices), in place
    /// of the one kept in the settings.
    std::optional<int> textScalePercent;

    /// Parses the arguments; on a mistake returns none and fills `error`, also with the usage
    /// text when help is asked for (then `helpAsked` is set). Needs no application object.
    static std::optional<AppOptions> parse(const QStringList &arguments, QString *error,
                                           bool *helpAsked = nullptr);
};
