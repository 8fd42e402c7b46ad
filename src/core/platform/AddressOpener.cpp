/*
 * Hands addresses to QDesktopServices without reporting whether one could be opened.
 */
#include "core/platform/AddressOpener.h"

#include <QDesktopServices>

void QtAddressOpener::open(const QUrl &address)
{
    QDesktopServices::openUrl(address);
}
