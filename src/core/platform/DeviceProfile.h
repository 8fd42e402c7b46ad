#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

/// A device to imitate on a desktop: its screen width, density class and window size.
struct DeviceProfile
{
    QString name;
    int screenWidth = 0;
    int densityClass = 0;
    QSize windowSize;

    static const DeviceProfile &defaultProfile();
    static std::optional<DeviceProfile> byName(const QString &name);
    static QStringList names();

    /// The same device turned on its side.
    DeviceProfile landscape() const;
};
