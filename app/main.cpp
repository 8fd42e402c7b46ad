/*
 * Turns the command line into options, does the setup that has to precede the QGuiApplication,
 * then starts VeloraMobile and runs the event loop, whose result becomes the exit status.
 */
#include "core/platform/TerminationSignals.h"
#include "ui/AppOptions.h"
#include "ui/VeloraMobile.h"
#include "ui/quick/EmbeddedWebView.h"
#include "ui/quick/FontConfigPreload.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

int main(int argc, char *argv[])
{
    // Read before the application object, which needs a display: the usage text and a
    // mistake in the options need none.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    bool helpAsked = false;
    const std::optional<AppOptions> options = AppOptions::parse(arguments, &error, &helpAsked);
    if (!options) {
        // The same string carries either text: help that was asked for goes to stdout with status
        // 0, a mistake to stderr with status 2.
        std::fprintf(helpAsked ? stdout : stderr, "%s\n", qPrintable(error));
        return helpAsked ? 0 : 2;
    }

    FontConfigPreload fonts;
    QtEmbeddedWebView::prepare();
    QGuiApplication app(argc, argv);
    const TerminationSignals endsCleanly;
    fonts.wait();
    QGuiApplication::setApplicationName(QStringLiteral("velora-mobile"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velora"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // Declared after `app`, so that it is destroyed first when main returns.
    VeloraMobile veloraMobile(*options);
    if (!veloraMobile.start())
        return 1;
    return app.exec();
}
