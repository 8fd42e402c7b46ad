// The command lines of velora-mobile and scripts/demo, run as processes: what they say and
// the status they end with when something is wrong, also where no display is to be had.

#include "support/LoopbackPort.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end and collects both output streams. One that still runs after 60 seconds
// is killed; its exit code then reads -1, as after a crash, and cannot pass for the 0, 1 or 2 that
// the tests expect.
Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    // After a kill the process still has to end before its status and remaining output are read;
    // for one that has already finished this returns at once.
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

/// As on a machine with no display: an application object made here would abort.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    // Naming the platform keeps Qt from choosing another one that would start without an X
    // display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    return env;
}

} // namespace

// Each test judges a child process by its exit code and a piece of its output. The rows expect 2
// for a command line that is refused and 1 for a run that could not do its work.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void optionsNeedNoDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        // Only a part of the output has to match, so a row may stop early, as the one for the
        // unknown profile does after the first known name.
        QTest::addColumn<QByteArray>("said"); // on stdout for the help, else on stderr
        QTest::newRow("help") << QStringList{u"--help"_s} << 0
                              << "Usage: velora-mobile [options]"_ba;
        QTest::newRow("delay not a number")
            << QStringList{u"--screenshot"_s, u"x.png"_s, u"--screenshot-delay"_s, u"abc"_s} << 2
            << "--screenshot-delay takes a whole number of milliseconds (0 or more): abc"_ba;
        // The value starts with a dash, yet it has to be read as the delay and refused as such,
        // not taken for another option.
        QTest::newRow("negative delay") << QStringList{u"--screenshot-delay"_s, u"-5"_s} << 2
                                        << "--screenshot-delay takes a whole number"_ba;
        QTest::newRow("unknown profile") << QStringList{u"--profile"_s, u"watch"_s} << 2
                                         << "Unknown profile watch; known: phone-dpi160"_ba;
        QTest::newRow("gateway not an address") << QStringList{u"--gateway"_s, u"127.0.0.1"_s} << 2
                                                << "Not a web address: 127.0.0.1"_ba;
        // 140 lies between two known sizes and is refused, not rounded to 130 or 150.
        QTest::newRow("text size not a choice")
            << QStringList{u"--text-scale"_s, u"140"_s} << 2
            << "Not a text size: 140; known: 100, 115, 130, 150"_ba;
        // The misspelling is what the row tests; the message repeats the name as typed, without
        // its dashes.
        QTest::newRow("unknown option")
            << QStringList{u"--landscpae"_s} << 2 << "Unknown option 'landscpae'"_ba;
        QTest::newRow("stray argument")
            << QStringList{u"tablet"_s} << 2 << "Unexpected argument: tablet"_ba;
    }
    void optionsNeedNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, said);
        // The options have to be dealt with before an application object needs the display: an
        // abort there gives -1 and fails the comparison below.
        const Run r = run(QStringLiteral(VELORA_APP_BIN), arguments, withoutDisplay());
        QCOMPARE(r.exitCode, exitCode);
        const QByteArray &text = exitCode == 0 ? r.out : r.err;
        QVERIFY2(text.contains(said), QByteArray(r.out + r.err).constData());
    }

    void screenshot_data()
    {
        QTest::addColumn<QString>("file"); // in the test's folder
        QTest::addColumn<int>("exitCode");
        // The reason stays empty for the saved row, which returns before it is used.
        QTest::addColumn<QString>("reason"); // DIR: the test's folder
        QTest::newRow("saved") << u"home.png"_s << 0 << QString();
        QTest::newRow("folder missing")
            << u"missing/home.png"_s << 1 << u"the folder DIR/missing does not exist"_s;
        QTest::newRow("unknown format") << u"home.xyz"_s << 1 << u"Unsupported image format"_s;
    }
    void screenshot()
    {
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(file);
        // No gateway answers: the home shows its loading state, which is enough to draw.
        const QString gateway = u"http://127.0.0.1:%1"_s.arg(unusedLoopbackPort());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // This platform draws into memory, so the picture can be taken on a machine without a
        // display.
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        // The data folder lies in the temporary folder, so each row starts with nothing stored and
        // leaves nothing behind.
        const Run r = run(QStringLiteral(VELORA_APP_BIN),
                          {u"--data-dir"_s, dir.filePath(u"data"_s), u"--gateway"_s, gateway,
                           u"--screenshot"_s, path, u"--screenshot-delay"_s, u"300"_s},
                          env);
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode == 0) {
            // An image that is missing or unreadable loads as a null one of size 0 x 0, so this
            // also checks that the file was written.
            QCOMPARE(QImage(path).size(), QSize(480, 800));
            return;
        }
        // A failed save must not leave an empty or partial file either.
        QVERIFY(!QFile::exists(path));
        // With the test's folder at /tmp/t, the missing folder gives "cannot save the screenshot
        // /tmp/t/missing/home.png: the folder /tmp/t/missing does not exist". The closing line
        // break makes sure that nothing follows the reason.
        const QString said = u"velora-mobile: cannot save the screenshot "_s + path + u": "_s +
                             reason.replace(u"DIR"_s, dir.path()) + u'\n';
        QVERIFY2(r.err.contains(said.toUtf8()), r.err.constData());
    }

    void demoWithoutADisplaySaysWhatToDo()
    {
        QProcessEnvironment env = withoutDisplay();
        // withoutDisplay() names a platform; it is removed here so that the script finds neither a
        // display nor a platform chosen in its place.
        env.remove(u"QT_QPA_PLATFORM"_s);
        const Run r =
            run(u"bash"_s,
                {QStringLiteral(VELORA_SCRIPTS_DIR "/demo"), u"--profile"_s, u"tablet"_s}, env);
        QCOMPARE(r.exitCode, 1);
        // The advice has to repeat the arguments the script was given, so that the line can be run
        // as it stands.
        QVERIFY2(r.err.contains("run it under xvfb-run: xvfb-run -a scripts/demo --profile tablet"),
                 r.err.constData());
    }
};

// The test needs no display itself: windows exist only in the child processes, and QImage loads
// without a GUI application.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
