#include "AppOptions.h"
#include "VeloraMobile.h"
#include "device/EmbeddedWebView.h"
#include "device/FontConfigPreload.h"
#include "device/TerminationSignals.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

int main(int argc, char *argv[])
{
    FontConfigPreload fonts;
    QtEmbeddedWebView::prepare();
    QGuiApplication app(argc, argv);
    const TerminationSignals endsCleanly;
    fonts.wait();
    QGuiApplication::setApplicationName(QStringLiteral("velora-mobile"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velora"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QString error;
    const std::optional<AppOptions> options = AppOptions::parse(app.arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return error.startsWith(QLatin1StringView("Usage")) ? 0 : 2;
    }
    VeloraMobile veloraMobile(*options);
    if (!veloraMobile.start())
        return 1;
    return app.exec();
}
