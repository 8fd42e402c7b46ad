#pragma once

#include <QDesktopServices>
#include <QUrl>

/// The platform's open-address operation: dialler, mail composer, browser.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl &url) = 0;
};

class DesktopUrlOpener final : public UrlOpener
{
public:
    void open(const QUrl &url) override { QDesktopServices::openUrl(url); }
};
