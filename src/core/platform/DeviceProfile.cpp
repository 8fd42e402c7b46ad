/*
 * Keeps a fixed table of device profiles, built on first use, and answers lookups by position or
 * exact, case-sensitive name.
 */
#include "core/platform/DeviceProfile.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

const QList<DeviceProfile> &profiles()
{
    static const QList<DeviceProfile> all = {
        {u"phone-dpi160"_s, 320, 160, {320, 480}},  {u"phone-dpi240"_s, 480, 240, {480, 800}},
        {u"phone-dpi320"_s, 720, 320, {720, 1280}}, {u"phone-1080"_s, 1080, 320, {1080, 1920}},
        {u"tablet"_s, 600, 160, {600, 1024}},
    };
    return all;
}

} // namespace

const DeviceProfile &DeviceProfile::defaultProfile()
{
    // Position 1 is "phone-dpi240", so reordering the table changes the default.
    return profiles().at(1);
}

std::optional<DeviceProfile> DeviceProfile::byName(const QString &name)
{
    for (const DeviceProfile &profile : profiles()) {
        if (profile.name == name)
            return profile;
    }
    return std::nullopt;
}

QStringList DeviceProfile::names()
{
    QStringList names;
    for (const DeviceProfile &profile : profiles())
        names.append(profile.name);
    return names;
}

DeviceProfile DeviceProfile::landscape() const
{
    DeviceProfile turned = *this;
    // Just the window turns: "phone-dpi240" goes from 480x800 to 800x480 while screenWidth stays
    // 480, since that is the upright width.
    turned.windowSize.transpose();
    return turned;
}
