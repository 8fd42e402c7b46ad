// The floors of the start-up benchmark, started like the app and traced like it
// (VELORA_TRACE), in the app's style and size:
//   velora-floor               an empty Qt Quick Controls window;
//   velora-floor --home --logo FILE... --picture FILE --deal-title T --prix P
//                [--screenshot FILE]
//                              a plain window that draws what the app's home screen draws,
//                              with the logos and the good deal that the app stored and
//                              shows first (not --title, which the window system's own
//                              options take); its trace's home is filled once every
//                              picture shows, and the picture of it is saved a moment later.

#include "ui/quick/StartupTrace.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

/// The values of every `name` option, in order, as local files.
QList<QUrl> filesOf(const QStringList &arguments, const QString &name)
{
    QList<QUrl> files;
    for (qsizetype at = arguments.indexOf(name); at > 0; at = arguments.indexOf(name, at + 1))
        files.append(QUrl::fromLocalFile(arguments.value(at + 1)));
    return files;
}

/// The family of the font file in the resources, which the app bundles the same way.
QString familyOf(const QString &file)
{
    return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file)).value(0);
}

/// Saves a picture of `window` once every picture in it shows and the frames after it are
/// drawn, then quits.
void saveOnceFilled(QQuickWindow *window, const QString &file)
{
    auto *poll = new QTimer(window);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, file] {
        if (!StartupTrace::picturesShown(window->contentItem()))
            return;
        poll->stop();
        QTimer::singleShot(500, window, [window, file] {
            window->grabWindow().save(file);
            QCoreApplication::quit();
        });
    });
    poll->start(20);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    const std::unique_ptr<StartupTrace> trace = StartupTrace::fromEnvironment();
    QQmlApplicationEngine engine;
    const QStringList arguments = app.arguments();
    const auto option = [&arguments](const QString &name) {
        const qsizetype at = arguments.indexOf(name);
        return at > 0 ? arguments.value(at + 1) : QString();
    };
    if (arguments.contains(u"--home"_s)) {
        const QString text = familyOf(u":/floor/fonts/LiberationSans-Regular.ttf"_s);
        familyOf(u":/floor/fonts/LiberationSans-Bold.ttf"_s);
        engine.setInitialProperties(
            {{u"logos"_s, QVariant::fromValue(filesOf(arguments, u"--logo"_s))},
             {u"picture"_s, QUrl::fromLocalFile(option(u"--picture"_s))},
             {u"dealTitle"_s, option(u"--deal-title"_s)},
             {u"prix"_s, option(u"--prix"_s)},
             {u"textFamily"_s, text},
             {u"iconFamily"_s, familyOf(u":/floor/fonts/MaterialIcons-Regular.ttf"_s)}});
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
    if (const QString screenshot = option(u"--screenshot"_s); !screenshot.isEmpty())
        saveOnceFilled(window, screenshot);
    return app.exec();
}
