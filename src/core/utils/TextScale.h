#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class SettingsStore;

/// How much larger than its size class says every text is drawn: the user's choice of the
/// about screen, kept in the settings; until there is one, the platform's own text scale
/// taken to the nearest choice. A choice on the command line holds for that run only.
class TextScale : public QObject
{
    Q_OBJECT

public:
    /// The sizes offered, in percent. Every screen is laid out to hold its texts at the last.
    static const QList<int> &choices();
    static constexpr char SettingKey[] = "display/textScale";

    /// `platformScale` is the platform's text scale (1 for its standard size).
    TextScale(SettingsStore &settings, double platformScale,
              std::optional<int> runPercent = std::nullopt, QObject *parent = nullptr);

    int percent() const { return m_percent; }
    double factor() const { return m_percent / 100.0; }
    /// Takes one of the choices and keeps it in the settings; any other value is refused.
    bool choose(int percent);

    /// The choice nearest to a scale (1 = 100 %), for a platform's scale or a stored value.
    static int nearestChoice(double scale);

Q_SIGNALS:
    void changed();

private:
    SettingsStore &m_settings;
    int m_percent;
};
