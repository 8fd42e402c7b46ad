#include "AppBench.h"

#include "support/GatewayProcess.h"
#include "ui/quick/EmbeddedWebView.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

int runAppBench(int argc, char **argv, const QStringList &childOptions,
                const std::function<int(const QStringList &arguments)> &child, const QString &group,
                const std::function<int(const QStringList &arguments, const QUrl &gateway)> &bench)
{
    // As the app does: what the share panel's web view needs is set before the application.
    QtEmbeddedWebView::prepare();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    const QStringList arguments = app.arguments();
    for (const QString &option : childOptions) {
        if (arguments.contains(option))
            return child(arguments);
    }
    GatewayProcess gateway;
    if (!gateway.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(gateway.errorString()));
        return 1;
    }
    const double loadAtStart = loadAverage();
    const int status = bench(arguments, gateway.url());
    if (status == 0)
        printLoad(group, loadAtStart);
    return status;
}

QQuickItem *openNewAds(AppFixture &f)
{
    QQuickItem *screen = f.openNouvelles();
    QQuickItem *list = screen ? screen->findChild<QQuickItem *>(u"annoncesList"_s) : nullptr;
    const auto firstPage = [list] { return list->property("count").toInt() >= NewAdsFirstPage; };
    if (!list || !runUntil(firstPage, AppFixture::Timeout)) {
        std::fprintf(stderr, "the new ads list did not show its first page\n");
        return nullptr;
    }
    runFor(SettleMs);
    return list;
}
