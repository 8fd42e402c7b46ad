#pragma once

#include "ui/views/Screen.h"

/// The first screen: the brand grid, the good-deals panel and the main menu, laid out
/// by one of four states. The state follows the screen's own orientation (wider than
/// high is landscape) and the device type; the phone and tablet states look alike.
class HomeView : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(HomeViewBase)
    Q_PROPERTY(QString deviceType READ deviceType WRITE setDeviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(QString layoutState READ layoutState NOTIFY layoutStateChanged)

public:
    explicit HomeView(QQuickItem *parent = nullptr);

    QString deviceType() const { return m_deviceType; }
    void setDeviceType(const QString &type);
    QString layoutState() const { return m_layoutState; }

    static QString layoutStateFor(bool landscape, bool tablet);

    /// Both panels show their lists, and every picture of the screen in view is displayed:
    /// the brand tiles in view and the shown good-deals card.
    bool isFilled() const;

Q_SIGNALS:
    void deviceTypeChanged();
    void layoutStateChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updateLayoutState();

    QString m_deviceType;
    QString m_layoutState;
};
