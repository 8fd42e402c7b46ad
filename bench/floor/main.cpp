// The floor of the start-up benchmark: an empty Qt Quick Controls window in the app's
// style and size, started like the app and traced like it (VELORA_TRACE).

#include "device/StartupTrace.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const std::unique_ptr<StartupTrace> trace = StartupTrace::fromEnvironment();
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick.Controls\n"
                    "ApplicationWindow { width: 480; height: 800; visible: true }\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    if (trace)
        trace->watch(qobject_cast<QQuickWindow *>(engine.rootObjects().first()),
                     [] { return true; });
    return app.exec();
}
