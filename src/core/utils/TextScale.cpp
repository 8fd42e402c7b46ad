/*
 * Settles the text size in percent from three sources, each overriding the one before: the
 * platform's scale, the stored setting, the value for this run. Later choices go through choose(),
 * which stores them and signals a change.
 */
#include "core/utils/TextScale.h"

#include "core/platform/SettingsStore.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcTextScale, "velora.settings", QtWarningMsg)

const QList<int> &TextScale::choices()
{
    static const QList<int> percents{100, 115, 130, 150};
    return percents;
}

int TextScale::nearestChoice(double scale)
{
    // Infinity or NaN counts as 100 %. A scale of 1.2 becomes 120, whose nearest choice is 115.
    const double percent = std::isfinite(scale) ? scale * 100 : 100;
    return *std::ranges::min_element(choices(), {},
                                     [percent](int choice) { return std::abs(choice - percent); });
}

TextScale::TextScale(SettingsStore &settings, double platformScale, std::optional<int> runPercent,
                     QObject *parent)
    : QObject(parent), m_settings(settings), m_percent(nearestChoice(platformScale))
{
    const QVariant stored = settings.value(QString::fromLatin1(SettingKey));
    bool isNumber = false;
    const int storedPercent = stored.toInt(&isNumber);
    if (stored.isValid() && isNumber && choices().contains(storedPercent))
        m_percent = storedPercent;
    else if (stored.isValid())
        qCWarning(lcTextScale) << "ignoring the text size" << stored.toString()
                               << "of the settings; the choices are" << choices();
    // Applied last and not written to the settings, so the stored size returns on the next run.
    if (runPercent && choices().contains(*runPercent))
        m_percent = *runPercent;
}

bool TextScale::choose(int percent)
{
    if (!choices().contains(percent))
        return false;
    m_settings.setValue(QString::fromLatin1(SettingKey), percent);
    // The setting is written even when the size stays the same, because the current one may come
    // from the platform or the command line. The signal is sent after storing, and only for a real
    // change.
    if (std::exchange(m_percent, percent) != percent)
        Q_EMIT changed();
    return true;
}
