/*
 * Turns the argument list into an AppOptions, or into none with a text for the user. The parser
 * first checks the syntax, then help and stray arguments are dealt with, and last each value is
 * checked in turn. The first mistake ends the parsing, so a returned AppOptions has passed every
 * check.
 */
#include "ui/AppOptions.h"

#include "core/utils/TextScale.h"

#include <QCommandLineParser>
#include <QFileInfo>

using namespace Qt::StringLiterals;

std::optional<AppOptions> AppOptions::parse(const QStringList &arguments, QString *error,
                                            bool *helpAsked)
{
    // Cleared first, so that the caller can tell a mistake from a request for help on every path
    // out.
    if (helpAsked)
        *helpAsked = false;
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Velora Mobile: the used-car classified ads."_s);
    parser.addHelpOption();
    const QCommandLineOption gateway(u"gateway"_s, u"The service's web host."_s, u"URL"_s);
    const QCommandLineOption dataDir(u"data-dir"_s, u"The application storage folder."_s, u"DIR"_s);
    const QCommandLineOption profile(
        u"profile"_s, u"Imitate a device: "_s + DeviceProfile::names().join(u", "_s), u"NAME"_s);
    const QCommandLineOption landscape(u"landscape"_s, u"Start turned on its side."_s);
    const QCommandLineOption screenshot(
        u"screenshot"_s, u"Save a picture of the window to FILE, then quit."_s, u"FILE"_s);
    const QCommandLineOption delay(u"screenshot-delay"_s, u"Milliseconds before the picture."_s,
                                   u"MS"_s, u"2000"_s);
    const QCommandLineOption textScale(
        u"text-scale"_s, u"Draw every text at PERCENT of its size, for this run."_s, u"PERCENT"_s);
    parser.addOptions({gateway, dataDir, profile, landscape, screenshot, delay, textScale});
    // parse() reports a failure to the caller, where process() would print it and end the program.
    // It also works without an application object.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Reached only when the syntax is right: an unknown option together with --help gives the
    // error, not the usage text.
    if (parser.isSet(u"help"_s)) {
        if (helpAsked)
            *helpAsked = true;
        // Read before any application object, which is where the parser finds the name.
        *error = parser.helpText().replace(u"<executable_name>"_s,
                                           QFileInfo(arguments.value(0)).fileName());
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = u"Unexpected argument: "_s + parser.positionalArguments().constFirst();
        return std::nullopt;
    }

    AppOptions options;
    if (parser.isSet(gateway)) {
        options.gateway = QUrl(parser.value(gateway), QUrl::StrictMode);
        if (!options.gateway.isValid() || options.gateway.scheme().isEmpty()) {
            *error = u"Not a web address: "_s + parser.value(gateway);
            return std::nullopt;
        }
    }
    // Without the option, value() gives an empty string, which stays in dataDir as "not set"; the
    // same goes for screenshot below.
    options.dataDir = parser.value(dataDir);
    if (parser.isSet(profile)) {
        options.profile = DeviceProfile::byName(parser.value(profile));
        if (!options.profile) {
            *error = u"Unknown profile "_s + parser.value(profile) + u"; known: "_s +
                     DeviceProfile::names().join(u", "_s);
            return std::nullopt;
        }
    }
    options.landscape = parser.isSet(landscape);
    options.screenshot = parser.value(screenshot);
    bool isNumber = false;
    // The option's default of "2000" passes through here too, so no isSet() test is needed. "1.5",
    // "abc" and "-1" are refused.
    options.screenshotDelayMs = parser.value(delay).toInt(&isNumber);
    if (!isNumber || options.screenshotDelayMs < 0) {
        *error = u"--screenshot-delay takes a whole number of milliseconds (0 or more): "_s +
                 parser.value(delay);
        return std::nullopt;
    }
    if (parser.isSet(textScale)) {
        // Text that is no number becomes 0, which is not among the choices, so one test covers
        // both mistakes.
        const int percent = parser.value(textScale).toInt();
        if (!TextScale::choices().contains(percent)) {
            QStringList known;
            for (int choice : TextScale::choices())
                known.append(QString::number(choice));
            *error = u"Not a text size: "_s + parser.value(textScale) + u"; known: "_s +
                     known.join(u", "_s);
            return std::nullopt;
        }
        // Stays empty without the option, which leaves the stored or the platform's size in force.
        options.textScalePercent = percent;
    }
    return options;
}
