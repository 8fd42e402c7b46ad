/*
 * Starts the real application with one of its shell QML files swapped for a faulty one, then
 * checks what it logs and which parts it refuses to make. A test makes the replacement first, then
 * the device folder and the app, and gives the replacement to the app's engine before start()
 * loads any QML. The outcome is read from the lines logged under velora.shell and from the app's
 * window and screens.
 */
#include "support/LogCapture.h"
#include "ui/AppOptions.h"
#include "ui/MainContext.h"
#include "ui/VeloraMobile.h"

#include <QFile>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// Gives the app's engine a QML file of the test's own in place of one of the shell's; it
/// outlives the app whose engine it is given to.
class ShellFileReplaced final : public QQmlAbstractUrlInterceptor
{
public:
    ShellFileReplaced(QString shellFile, const QByteArray &qml) : m_shellFile(std::move(shellFile))
    {
        // The name is joined straight onto the temporary folder and no subfolder is made, so it
        // must be a plain file name. The file closes at the end of the constructor, which puts the
        // whole text on disk before the engine reads it.
        QFile file(m_folder.filePath(m_shellFile));
        if (!file.open(QIODevice::WriteOnly) || file.write(qml) != qml.size())
            qFatal("cannot write the test's QML");
    }
    QUrl intercept(const QUrl &url, DataType type) override
    {
        // Both the kind and the full address must match: "MainContainer.qml" replaces
        // qrc:/Velora/MainContainer.qml alone, and other requests get their own address back.
        return type == QmlFile && url == QUrl(u"qrc:/Velora/"_s + m_shellFile)
                   ? QUrl::fromLocalFile(m_folder.filePath(m_shellFile))
                   : url;
    }

private:
    QTemporaryDir m_folder;
    QString m_shellFile;
};

// The app keeps its data in the folder of `device`, which is deleted with that object, so the
// caller must declare `device` before the app.
std::unique_ptr<VeloraMobile> appOn(const QTemporaryDir &device)
{
    const std::optional<AppOptions> options =
        AppOptions::parse({u"velora-mobile"_s, u"--data-dir"_s, device.path()}, nullptr);
    return std::make_unique<VeloraMobile>(*options);
}

QStringList shellLines(const LogCapture &log)
{
    QStringList lines;
    for (const LogCapture::Line &line : log.of(u"velora.shell"_s))
        lines.append(line.text);
    return lines;
}

} // namespace

/// The application object takes the parts it works with from the shell's QML: a shell that
/// lacks one does not start, and says which part is missing, rather than crash on it.
class TestShellParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aWindowWithoutItsSplashDoesNotStart()
    {
        ShellFileReplaced window(u"VeloraMobile.qml"_s, "import QtQuick.Controls\n"
                                                        "ApplicationWindow {}\n");
        const QTemporaryDir device;
        const auto app = appOn(device);
        app->context().platform().engine().addUrlInterceptor(&window);
        const LogCapture log;
        QVERIFY(!app->start());
        QVERIFY(!app->window());
        QCOMPARE(shellLines(log), (QStringList{u"the window cannot be made: it has no splash"_s}));
    }

    // Last: a failed build asks the application to exit.
    void screensWithoutAPartAreNotBuilt_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("header") << u"header"_s;
        QTest::newRow("navigator") << u"navigator"_s;
        QTest::newRow("home") << u"home"_s;
    }
    void screensWithoutAPartAreNotBuilt()
    {
        QFETCH(QString, part);
        QString qml = u"import QtQuick\nimport QtQuick.Controls\nimport Velora\n"
                      "MainContainerBase {\n"
                      "    anchors.fill: parent\n"
                      "    header: mainHeader\n"
                      "    navigator: stack\n"
                      "    home: homeView\n"
                      "    MainHeader { id: mainHeader }\n"
                      "    StackView { id: stack; initialItem: HomeView { id: homeView } }\n"
                      "}\n"_s;
        // For "home" this drops the line "    home: homeView" and nothing else: the HomeView item
        // stays, so what is missing is the container's property and not the item behind it.
        qml.remove(QRegularExpression(u"    "_s + part + u": \\w+\n"_s));
        ShellFileReplaced screens(u"MainContainer.qml"_s, qml.toUtf8());
        const QTemporaryDir device;
        const auto app = appOn(device);
        app->context().platform().engine().addUrlInterceptor(&screens);
        const LogCapture log;
        // The window is intact here, so the start succeeds; the screens are built later, hence the
        // wait for the log line.
        QVERIFY(app->start());
        QTRY_VERIFY_WITH_TIMEOUT(!shellLines(log).isEmpty(), 15000);
        QCOMPARE(shellLines(log),
                 (QStringList{u"the screens cannot be built: their container has no "_s + part}));
        QVERIFY(!app->screens());
        QVERIFY(!app->hasScreens());
    }
};

QTEST_MAIN(TestShellParts)
#include "tst_parts.moc"
