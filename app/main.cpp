#include "AppOptions.h"
#include "VeloraMobile.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#ifdef VELORA_HAS_WEBVIEW
#include <QtWebView/QtWebView>
#endif

#include <cstdio>

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

int main(int argc, char *argv[])
{
#ifdef VELORA_HAS_WEBVIEW
    // The share panel's web view shares the graphics context: set up before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebView::initialize();
#endif
    QGuiApplication app(argc, argv);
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
