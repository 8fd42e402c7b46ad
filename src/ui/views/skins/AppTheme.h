#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AnnonceUtils;
class QJSEngine;
class QQmlEngine;

/// The app-wide look that QML binds to: the typeface, the text sizes of the size class
/// (applied again at each activation) and the device type.
class AppTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(int globalTextSize READ globalTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(int dotTextSize READ dotTextSize NOTIFY textSizesChanged)
    Q_PROPERTY(QString deviceType READ deviceType NOTIFY textSizesChanged)
    Q_PROPERTY(int sizeClass READ sizeClass NOTIFY textSizesChanged)

public:
    /// Loads the bundled typeface.
    explicit AppTheme(const AnnonceUtils &utils, QObject *parent = nullptr);

    QString fontFamily() const { return m_fontFamily; }
    int globalTextSize() const { return m_globalTextSize; }
    int dotTextSize() const { return m_dotTextSize; }
    QString deviceType() const;
    int sizeClass() const;

    /// One of five values by the current size class, in the cascade's order.
    Q_INVOKABLE double pick(double width1080, double tablet, double dpi160, double dpi240,
                            double dpi320) const;

    /// Works out the size class again and sets the global and "." text sizes.
    void applyTextSizes();

    /// Makes this the instance that QML of `engine` gets.
    void provideTo(QQmlEngine &engine);
    static AppTheme *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

Q_SIGNALS:
    void textSizesChanged();

private:
    const AnnonceUtils &m_utils;
    QString m_fontFamily;
    int m_globalTextSize = 0;
    int m_dotTextSize = 0;
};
