/*
 * Passes addresses to QDesktopServices and does not report whether opening succeeded.
 */
#include "device/AddressOpener.h"

#include <QDesktopServices>

void QtAddressOpener::open(const QUrl &address)
{
    QDesktopServices::openUrl(address);
}
