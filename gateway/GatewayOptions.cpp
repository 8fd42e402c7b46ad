/*
 * Parses the command line into GatewayOptions and tells whether a call is among those an option
 * named. parse() stops at the first stage that fails: syntax, help, stray arguments, then number
 * ranges, so options are returned when all of them pass. Help also returns nothing and puts its
 * text in error, so the caller needs helpAsked to tell it from a mistake.
 */
#include "GatewayOptions.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

// Entries are compared whole and with case: "Search" covers all its methods, "Search.getVilles"
// that one, and "Search.get" matches neither.
bool CallSelector::matches(const QString &service, const QString &method) const
{
    const QString call = service + u'.' + method;
    return m_targets.contains(service) || m_targets.contains(call);
}

namespace {

// toInt() fails on empty, partly numeric and overflowing text, so "12x" gives nothing rather than
// 12.
std::optional<int> wholeNumber(const QString &text, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<GatewayOptions> GatewayOptions::parse(const QStringList &arguments, QString *error,
                                                    bool *helpAsked)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Demo AMF remoting gateway of Velora Mobile: a sample catalogue on loopback."_s);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Show this help."_s);
    const QCommandLineOption port(u"port"_s, u"Listen on 127.0.0.1:N (0: a free port)."_s, u"N"_s,
                                  u"0"_s);
    const QCommandLineOption latency(u"latency"_s, u"Delay every answer by MS milliseconds."_s,
                                     u"MS"_s, u"0"_s);
    const QCommandLineOption fail(u"fail"_s,
                                  u"Answer calls of SERVICE (or one METHOD) with a fault."_s,
                                  u"SERVICE[.METHOD]"_s);
    const QCommandLineOption drop(u"drop"_s, u"Close the connection without answering."_s,
                                  u"SERVICE[.METHOD]"_s);
    const QCommandLineOption garbage(u"garbage"_s, u"Answer 200 with bytes that are not AMF."_s,
                                     u"SERVICE[.METHOD]"_s);
    const QCommandLineOption failAfter(
        u"fail-after"_s, u"Answer every call after the first N with a fault."_s, u"N"_s);
    const QCommandLineOption noLength(
        u"no-content-length"_s,
        u"Send answers without Content-Length, ending them by closing the connection."_s);
    const QCommandLineOption idleTimeout(
        u"idle-timeout"_s, u"Close a connection after MS milliseconds without traffic."_s, u"MS"_s,
        u"30000"_s);
    const QCommandLineOption logPictures(
        u"log-pictures"_s,
        u"Print a line on stdout for every picture asked for: GET, the path and the status."_s);
    parser.addOptions(
        {help, port, latency, fail, drop, garbage, failAfter, noLength, idleTimeout, logPictures});

    *helpAsked = false;
    // parse() reports failure to us, where process() would print and exit by itself. Qt takes the
    // first entry of arguments as the program name and skips it.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Comes before the value checks, so --help works even beside a bad --port.
    if (parser.isSet(help)) {
        *helpAsked = true;
        *error = parser.helpText();
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = u"Unexpected argument: "_s + parser.positionalArguments().constFirst();
        return std::nullopt;
    }

    GatewayOptions options;
    // An option left out yields its declared default, which passes through the same check.
    const auto portValue = wholeNumber(parser.value(port), 0, 65535);
    const auto latencyValue = wholeNumber(parser.value(latency), 0, 600000);
    // -1 marks the option as not given and bypasses the range. Typed by the user it is refused,
    // while 0 makes even the first call fail.
    const auto failAfterValue =
        parser.isSet(failAfter) ? wholeNumber(parser.value(failAfter), 0, 1 << 30) : -1;
    const auto idleValue = wholeNumber(parser.value(idleTimeout), 1, 3'600'000);
    if (!portValue || !latencyValue || !failAfterValue) {
        *error = u"--port, --latency and --fail-after take a whole number (0 or more)."_s;
        return std::nullopt;
    }
    if (!idleValue) {
        *error = u"--idle-timeout takes a whole number of milliseconds (1 or more)."_s;
        return std::nullopt;
    }
    options.idleTimeoutMs = *idleValue;
    options.port = quint16(*portValue);
    options.latencyMs = *latencyValue;
    options.failAfter = *failAfterValue;
    options.noContentLength = parser.isSet(noLength);
    options.logPictures = parser.isSet(logPictures);
    // The pairs hold references, so add() fills options itself and not a copy. values() returns
    // each occurrence: --fail Top --fail Mail selects both services.
    const std::pair<const QCommandLineOption &, CallSelector &> selectors[] = {
        {fail, options.fail}, {drop, options.drop}, {garbage, options.garbage}};
    for (const auto &[option, selector] : selectors) {
        for (const QString &target : parser.values(option))
            selector.add(target);
    }
    return options;
}
