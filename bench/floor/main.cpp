// The floors of the start-up benchmark, started like the app and traced like it
// (VELORA_TRACE), in the app's style and size:
//   velora-floor               an empty Qt Quick Controls window;
//   velora-floor --home DIR    a plain window that draws what the app's home screen draws,
//                              with the logos and a good-deal picture stored in DIR by the
//                              app; its trace's home is filled once every picture shows.

#include "device/StartupTrace.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QList<QUrl> filesIn(const QString &folder, const QString &pattern)
{
    QList<QUrl> files;
    for (const QFileInfo &file : QDir(folder).entryInfoList({pattern}, QDir::Files, QDir::Name))
        files.append(QUrl::fromLocalFile(file.absoluteFilePath()));
    return files;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    const std::unique_ptr<StartupTrace> trace = StartupTrace::fromEnvironment();
    QQmlApplicationEngine engine;
    const qsizetype home = app.arguments().indexOf(u"--home"_s);
    if (home > 0) {
        const QString data = app.arguments().value(home + 1);
        const QList<QUrl> pictures = filesIn(data + u"/bonnes_affaires"_s, u"*.jpg"_s);
        engine.setInitialProperties(
            {{u"logos"_s, QVariant::fromValue(filesIn(data + u"/auto_marques"_s, u"*.png"_s))},
             {u"picture"_s, pictures.value(0)}});
        engine.load(u"qrc:/floor/HomeLookalike.qml"_s);
    } else {
        engine.loadData("import QtQuick.Controls\n"
                        "ApplicationWindow { width: 480; height: 800; visible: true }\n");
    }
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (trace)
        trace->watch(window,
                     [window] { return StartupTrace::picturesShown(window->contentItem()); });
    return app.exec();
}
