#pragma once

#include "core/platform/AddressOpener.h"

#include <QList>

/// Keeps the addresses a screen asked to open instead of handing them to the platform.
class RecordingAddressOpener final : public AddressOpener
{
public:
    void open(const QUrl &address) override { opened.append(address); }

    QList<QUrl> opened;
};
