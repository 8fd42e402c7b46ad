/*
 * Holds the parts that the QML hands over and reports which are still absent. Each setter sends
 * the one signal shared by the three properties, even when the same part is set again.
 */
#include "ui/MainContainer.h"

using namespace Qt::StringLiterals;

void MainContainer::setHeader(MainHeader *header)
{
    m_header = header;
    Q_EMIT partsChanged();
}

void MainContainer::setNavigator(QQuickItem *navigator)
{
    m_navigator = navigator;
    Q_EMIT partsChanged();
}

void MainContainer::setHome(HomeView *home)
{
    m_home = home;
    Q_EMIT partsChanged();
}

QStringList MainContainer::missingParts() const
{
    // The parts are held by QPointer, so one that is destroyed later counts as missing again.
    QStringList missing;
    if (!m_header)
        missing.append(u"header"_s);
    if (!m_navigator)
        missing.append(u"navigator"_s);
    if (!m_home)
        missing.append(u"home"_s);
    return missing;
}
