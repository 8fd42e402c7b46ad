#pragma once

#include "ui/views/HomeView.h"
#include "ui/views/components/MainHeader.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

/// The screens under the window: the header, the view stack and the footer. Its QML hands
/// the application object the parts it works with: the header, the StackView of the view
/// stack and the home screen, its first.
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

Q_SIGNALS:
    void partsChanged();

private:
    QPointer<MainHeader> m_header;
    QPointer<QQuickItem> m_navigator;
    QPointer<HomeView> m_home;
};
