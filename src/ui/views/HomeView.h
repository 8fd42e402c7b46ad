#pragma once

#include "core/utils/SizeClass.h"
#include "ui/views/Screen.h"

/// The first screen: the brand grid, the good-deals panel and the main menu, laid out
/// by one of four states. The state follows the screen's own orientation (wider than
/// high is landscape) and the device type; the phone and tablet states look alike. Pulled
/// down and let go past the refresh distance, the home reloads both panels.
class HomeView : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(HomeViewBase)
    Q_PROPERTY(QString deviceType READ deviceType WRITE setDeviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(QString layoutState READ layoutState NOTIFY layoutStateChanged)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass).
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizeClassChanged)
    /// How far down the home is pulled to be refreshed.
    Q_PROPERTY(int refreshDistance READ refreshDistance NOTIFY sizeClassChanged)

public:
    explicit HomeView(QQuickItem *parent = nullptr);

    QString deviceType() const { return m_deviceType; }
    void setDeviceType(const QString &type);
    QString layoutState() const { return m_layoutState; }

    static QString layoutStateFor(bool landscape, bool tablet);

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);
    int refreshDistance() const;

    /// The finger left the home `distance` below where it took it: from refreshDistance on,
    /// each panel reloads its list (HomePanel::pulled).
    Q_INVOKABLE void pulledDown(qreal distance);

    /// Both panels show their lists, and every picture of the screen in view is displayed:
    /// the brand tiles in view and the shown good-deals card.
    bool isFilled() const;

Q_SIGNALS:
    void deviceTypeChanged();
    void layoutStateChanged();
    void sizeClassChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updateLayoutState();

    QString m_deviceType;
    QString m_layoutState;
    SizeClass m_sizeClass = SizeClass::Dpi240;
};
