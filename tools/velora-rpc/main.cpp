// velora-rpc --gateway URL [--timeout MS] SERVICE METHOD [ARG...]
// Calls one remote method of a gateway and prints its result as JSON. Arguments are JSON
// values (14, 2.5, "texte", [1, 2], {"marque": 3}); whole numbers go as AMF3 integers and
// object keys keep their order. A fault prints its code and text and exits with status 1.

#include "wire/amf/AmfJson.h"
#include "wire/remoting/RemotingObject.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Returns 2 so that main can hand the result straight back as the exit status, which keeps a
// refused argument apart from a fault's 1.
int usageError(const QString &message)
{
    std::fprintf(stderr, "velora-rpc: %s\n", qPrintable(message));
    return 2;
}

} // namespace

// Checks every argument before anything is sent, then starts one asynchronous call and waits in
// the event loop. Whichever of the two handlers runs ends the loop, and the number it passes to
// exit becomes the process status.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"velora-rpc"_s);
    // A fault is printed below, once; QT_LOGGING_RULES can still turn the category on.
    QLoggingCategory::setFilterRules(u"velora.gateway.warning=false"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Calls one method of a Velora gateway and prints the result as JSON."_s);
    parser.addHelpOption();
    const QCommandLineOption gateway(
        u"gateway"_s, u"The service's web host; calls go to URL/amfphp/gateway.php."_s, u"URL"_s);
    parser.addOption(gateway);
    const QCommandLineOption timeout(
        u"timeout"_s, u"Fail when the gateway sends nothing for MS milliseconds (30000)."_s,
        u"MS"_s, u"30000"_s);
    parser.addOption(timeout);
    parser.addPositionalArgument(u"SERVICE"_s, u"The service, e.g. Nouvelles."_s);
    parser.addPositionalArgument(u"METHOD"_s, u"The method, e.g. getNewAnnonces."_s);
    parser.addPositionalArgument(u"ARG"_s, u"The arguments in order, as JSON."_s, u"[ARG...]"_s);
    // Ends the process itself on --help or an unknown option, so the code below sees only options
    // declared above.
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (!parser.isSet(gateway) || positional.size() < 2)
        return usageError(u"usage: velora-rpc --gateway URL SERVICE METHOD [ARG...]"_s);
    const QUrl webHost(parser.value(gateway), QUrl::StrictMode);
    // QUrl accepts relative addresses even in strict mode: "myhost/app" is valid but has no
    // scheme, so that is tested separately.
    if (!webHost.isValid() || webHost.scheme().isEmpty())
        return usageError(u"not a web address: "_s + parser.value(gateway));

    bool timeoutIsNumber = false;
    const int timeoutMs = parser.value(timeout).toInt(&timeoutIsNumber);
    // Text such as "30s" fails the conversion. Zero is refused too, because it would switch Qt's
    // transfer timeout off.
    if (!timeoutIsNumber || timeoutMs <= 0)
        return usageError(u"--timeout takes a whole number of milliseconds: "_s +
                          parser.value(timeout));

    QList<AmfValue> arguments;
    // Positions 0 and 1 hold the service and method. The message counts from the first real
    // argument, so a bad value at position 3 is reported as argument 2.
    for (qsizetype i = 2; i < positional.size(); ++i) {
        QString error;
        const std::optional<AmfValue> value = Amf::fromJson(positional[i].toUtf8(), &error);
        if (!value)
            return usageError(
                u"argument %1 is not JSON (%2): %3"_s.arg(i - 1).arg(error, positional[i]));
        arguments.append(*value);
    }

    QNetworkAccessManager network;
    // Has to come before the call, since it applies to requests started afterwards.
    network.setTransferTimeout(timeoutMs);
    const std::shared_ptr<RemotingObject> remote =
        RemotingObject::create(&network, RemotingObject::gatewayEndpoint(webHost), positional[0]);
    QObject::connect(remote.get(), &RemotingObject::result, [](const AmfValue &result) {
        const QByteArray json = Amf::toJson(result) + '\n';
        // Written by length to stdout, while faults go to stderr, so piped output holds nothing
        // but the JSON.
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        QCoreApplication::exit(0);
    });
    QObject::connect(remote.get(), &RemotingObject::fault,
                     [](const QString &code, const QString &text) {
                         std::fprintf(stderr, "fault %s: %s\n", qPrintable(code), qPrintable(text));
                         QCoreApplication::exit(1);
                     });
    // Both handlers are connected by now, so neither outcome can be missed.
    remote->call(positional[1], arguments);
    return app.exec();
}
