#pragma once

#include "support/AppFixture.h"
#include "support/GatewayProcess.h"

#include <QTemporaryDir>

#include <memory>

/// Starts of the real app on one device, one after the other, against a demo gateway that
/// logs the pictures it serves: what the first start stored is what the next one finds.
class TwoStarts
{
public:
    /// Starts the gateway; false, with its error string, when it cannot start.
    bool startGateway() { return m_gateway.start({QStringLiteral("--log-pictures")}); }
    GatewayProcess &gateway() { return m_gateway; }

    /// A start of the app on the device; the app stops when the fixture goes. `shown` as in
    /// AppFixture.
    std::unique_ptr<AppFixture> start(const std::function<void(QQuickWindow *)> &shown = {}) const
    {
        return std::make_unique<AppFixture>(
            QStringList{QStringLiteral("--gateway"), m_gateway.url().toString()}, m_device.path(),
            shown);
    }
    QString device() const { return m_device.path(); }

private:
    GatewayProcess m_gateway;
    const QTemporaryDir m_device;
};
