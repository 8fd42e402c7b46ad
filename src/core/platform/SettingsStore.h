#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

/// Persistent key/value settings of the app (web host, analytics ids, the last search...).
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual QVariant value(const QString &key, const QVariant &fallback = {}) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
};

/// Settings kept in an INI file through QSettings.
class QSettingsStore final : public SettingsStore
{
public:
    explicit QSettingsStore(const QString &fileName) : m_settings(fileName, QSettings::IniFormat) {}

    QVariant value(const QString &key, const QVariant &fallback = {}) const override
    {
        return m_settings.value(key, fallback);
    }
    void setValue(const QString &key, const QVariant &value) override
    {
        m_settings.setValue(key, value);
        m_settings.sync();
    }

private:
    QSettings m_settings;
};

/// Settings held in memory only: for tests and for runs that must leave no trace.
class MemorySettingsStore final : public SettingsStore
{
public:
    QVariant value(const QString &key, const QVariant &fallback = {}) const override
    {
        return m_values.value(key, fallback);
    }
    void setValue(const QString &key, const QVariant &value) override
    {
        m_values.insert(key, value);
    }

private:
    QVariantMap m_values;
};
