#pragma once

#include "wire/amf/AmfValue.h"

#include <QList>
#include <QString>

#include <functional>

class Catalogue;

/// The remote methods of the gateway's services ("Nouvelles", "Top", "Marques",
/// "BonnesAffaires", "Search", "Mail"), answered from the catalogue. Like a PHP gateway it
/// checks the argument count against each method: optional arguments may be left out, extra
/// ones are refused.
class GatewayMethods
{
public:
    /// Fault codes sent as the ErrorMessage's faultCode.
    enum FaultCode
    {
        UnknownMethod = 1,
        WrongArgumentCount = 2,
        InvalidArgument = 3
    };

    struct Outcome
    {
        bool isFault = false;
        AmfValue result;
        int faultCode = 0;
        QString faultString;
    };

    explicit GatewayMethods(const Catalogue &catalogue);

    Outcome call(const QString &service, const QString &method,
                 const QList<AmfValue> &arguments) const;

private:
    /// Nothing when an argument has the wrong type.
    using Answer = std::function<std::optional<AmfValue>(const QList<AmfValue> &)>;
    struct Method
    {
        QString service;
        QString name;
        int requiredArguments;
        int totalArguments;
        Answer answer;
    };

    QList<Method> m_methods;
};
