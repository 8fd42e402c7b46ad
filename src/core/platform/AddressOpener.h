#pragma once

#include <QUrl>

/// The platform's open-address operation: the dialler for "tel:", the mail composer for
/// "mailto:", the browser for web pages.
class AddressOpener
{
public:
    virtual ~AddressOpener() = default;
    virtual void open(const QUrl &address) = 0;
};

/// Opens addresses through QDesktopServices, so a URL handler registered for a scheme
/// (QDesktopServices::setUrlHandler) sees them first.
class QtAddressOpener final : public AddressOpener
{
public:
    void open(const QUrl &address) override;
};
