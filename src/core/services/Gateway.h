#pragma once

#include "wire/amf/AmfValue.h"
#include "wire/remoting/VoMapping.h"

#include <QList>
#include <QString>

#include <functional>

/// The remote gateway as the services see it: call SERVICE.METHOD with positional
/// arguments, and later exactly one of the handlers runs, on a later turn of the event loop,
/// never inside call().
class Gateway
{
public:
    using ResultHandler = std::function<void(const AmfValue &result)>;
    /// No operation reads a fault's details.
    using FaultHandler = std::function<void()>;

    virtual ~Gateway() = default;

    virtual void call(const QString &service, const QString &method,
                      const QList<AmfValue> &arguments, ResultHandler onResult,
                      FaultHandler onFault) = 0;
    /// The answer of a method that answers a page of ads; nothing when it is not a list.
    using PageHandler = std::function<void(const std::optional<VoMapping::AnnoncePage> &page)>;
    /// The same for such a method: the page comes as records, read straight from the reply.
    virtual void callForAnnonces(const QString &service, const QString &method,
                                 const QList<AmfValue> &arguments, PageHandler onPage,
                                 FaultHandler onFault) = 0;
};
