#pragma once

#include "core/navigation/ScreenData.h"
#include "ui/views/HomeView.h"
#include "ui/views/components/MainHeader.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

/// The screens under the window: the header, the view stack and the footer. Its QML hands
/// the application object the parts it works with: the header, the StackView of the view
/// stack and the home screen, its first; and it pushes and pops the StackView's screens when
/// asked to.
class MainContainer : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MainContainerBase)
    Q_PROPERTY(MainHeader *header READ header WRITE setHeader NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *navigator READ navigator WRITE setNavigator NOTIFY partsChanged)
    Q_PROPERTY(HomeView *home READ home WRITE setHome NOTIFY partsChanged)

public:
    using QQuickItem::QQuickItem;

    MainHeader *header() const { return m_header; }
    void setHeader(MainHeader *header);
    QQuickItem *navigator() const { return m_navigator; }
    void setNavigator(QQuickItem *navigator);
    HomeView *home() const { return m_home; }
    void setHome(HomeView *home);

    /// The parts its QML has not handed over, by their property names; none once it is
    /// complete and whole.
    QStringList missingParts() const;

    /// Pushes the screen of the QML file `url` with its data on the StackView.
    void pushScreen(const QUrl &url, const ScreenData &data)
    {
        Q_EMIT pushRequested(url, QVariant::fromValue(data));
    }
    void popScreen() { Q_EMIT popRequested(); }
    /// Pops every screen above the first.
    void popToFirst() { Q_EMIT popToFirstRequested(); }

Q_SIGNALS:
    void partsChanged();
    /// What the QML does on the StackView; `screenData` holds a ScreenData.
    void pushRequested(const QUrl &url, const QVariant &screenData);
    void popRequested();
    void popToFirstRequested();

private:
    QPointer<MainHeader> m_header;
    QPointer<QQuickItem> m_navigator;
    QPointer<HomeView> m_home;
};
