#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>

/// What the app knows of its screen: the platform's horizontal resolution and density
/// class, the current size of the application area, and the runtime's version text.
/// Filled from QScreen on a device, from a device profile on a desktop, by hand in tests.
class ScreenMetrics : public QObject
{
    Q_OBJECT

public:
    ScreenMetrics(int screenWidth, int densityClass, QSizeF applicationSize, QString versionText,
                  QObject *parent = nullptr)
        : QObject(parent), m_screenWidth(screenWidth), m_densityClass(densityClass),
          m_applicationSize(applicationSize), m_versionText(std::move(versionText))
    {
    }

    int screenWidth() const { return m_screenWidth; }
    int densityClass() const { return m_densityClass; }
    QSizeF applicationSize() const { return m_applicationSize; }
    QString versionText() const { return m_versionText; }

    void setApplicationSize(QSizeF size)
    {
        if (size == m_applicationSize)
            return;
        m_applicationSize = size;
        Q_EMIT applicationSizeChanged();
    }

Q_SIGNALS:
    void applicationSizeChanged();

private:
    int m_screenWidth;
    int m_densityClass;
    QSizeF m_applicationSize;
    QString m_versionText;
};
