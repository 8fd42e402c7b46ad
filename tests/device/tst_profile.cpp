/*
 * Checks how a screen's width, density and size become a device type, size class, fonts and asset
 * folder, and how a version text selects the storage folders. Apart from
 * listFontFixedAtConstruction, each test is table-driven: Qt Test runs it once per row of its
 * _data partner, and a row's values must follow the order of the addColumn calls. These checks
 * pass plain numbers and strings to the classes, so they need no real screen. The last test
 * instead starts the built app as a child process, signals it, then inspects its exit status and
 * leftover files.
 */
#include "core/platform/DataStorage.h"
#include "core/platform/ScreenMetrics.h"
#include "core/utils/AnnonceUtils.h"
#include "support/LoopbackPort.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

using namespace Qt::StringLiterals;

/// The device profile: device type, the size-class cascade and what derives from it; and the
/// app's clean end on a termination signal.
class TestDevice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two rules explain the expected values. The long side of appSize over density gives inches,
    // and 6.1 or more is a tablet. The class then goes by a wide screen first, a tablet next, and
    // the density last.
    void sizeClass_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QSizeF>("appSize");
        QTest::addColumn<int>("density");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<int>("listFont");
        QTest::addColumn<QString>("assets");

        QTest::newRow("1080 phone")
            << 1080 << QSizeF(1080, 1920) << 320 << u"phone"_s << 35 << u"assets/width1080/"_s;
        // 1920 / 160 = 12 inches makes this a tablet, yet its 1200-pixel width decides the font
        // and assets, so width has to be tested before type.
        QTest::newRow("1080 tablet")
            << 1200 << QSizeF(1200, 1920) << 160 << u"tablet"_s << 35 << u"assets/width1080/"_s;
        QTest::newRow("tablet 160")
            << 600 << QSizeF(600, 1024) << 160 << u"tablet"_s << 21 << u"assets/dpi320/"_s;
        QTest::newRow("tablet 240")
            << 800 << QSizeF(800, 1280) << 200 << u"tablet"_s << 21 << u"assets/dpi320/"_s;
        // 976 / 160 = 6.1, and the limit itself counts as a tablet. The measure is the long side:
        // by the diagonal, about 1055 / 160 = 6.6, the next row would be a tablet too.
        QTest::newRow("exactly 6.1 in")
            << 480 << QSizeF(400, 976) << 160 << u"tablet"_s << 21 << u"assets/dpi320/"_s;
        // One pixel less gives 975 / 160 = 6.09, a phone, so density 160 picks font 11 instead of
        // the tablet's 21.
        QTest::newRow("just under 6.1 in")
            << 480 << QSizeF(400, 975) << 160 << u"phone"_s << 11 << u"assets/dpi160/"_s;
        QTest::newRow("dpi160") << 320 << QSizeF(320, 480) << 160 << u"phone"_s << 11
                                << u"assets/dpi160/"_s;
        QTest::newRow("dpi240") << 480 << QSizeF(480, 800) << 240 << u"phone"_s << 16
                                << u"assets/dpi240/"_s;
        QTest::newRow("dpi320") << 720 << QSizeF(720, 1280) << 320 << u"phone"_s << 21
                                << u"assets/dpi320/"_s;
        // The application is 1280 wide while the screen width stays 720. Classing by the
        // application's width would give font 35 here.
        QTest::newRow("landscape keeps type")
            << 720 << QSizeF(1280, 720) << 320 << u"phone"_s << 21 << u"assets/dpi320/"_s;
        // Classes the design does not know take the nearest row.
        QTest::newRow("120 as 160")
            << 240 << QSizeF(240, 320) << 120 << u"phone"_s << 11 << u"assets/dpi160/"_s;
        QTest::newRow("480 as 320")
            << 720 << QSizeF(720, 1280) << 480 << u"phone"_s << 21 << u"assets/dpi320/"_s;
    }
    void sizeClass()
    {
        QFETCH(int, screenWidth);
        QFETCH(QSizeF, appSize);
        QFETCH(int, density);
        ScreenMetrics metrics(screenWidth, density, appSize, u"AND 6.4.2"_s);
        AnnonceUtils utils(metrics);
        // QTEST looks up the expected column by name, so only the inputs are fetched above.
        QTEST(utils.getDeviceType(), "deviceType");
        QTEST(utils.getAnnonceListFontSize(), "listFont");
        QTEST(utils.getAssetsDir(), "assets");
    }

    void sameAnswersTurnedAndAtAnyRatio_data()
    {
        // A screen as its platform reports it upright: physical pixels and density class.
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("density");
        QTest::addColumn<QString>("deviceType");
        // The enum travels as an int and is cast back before the comparison.
        QTest::addColumn<int>("sizeClass");
        QTest::addColumn<int>("listFont");
        QTest::newRow("phone 240")
            << QSize(480, 800) << 240 << u"phone"_s << int(SizeClass::Dpi240) << 16;
        QTest::newRow("phone 320")
            << QSize(720, 1280) << 320 << u"phone"_s << int(SizeClass::Dpi320) << 21;
        // 1600 pixels long on its side must not make it a 1080-wide screen.
        QTest::newRow("phone 320, long")
            << QSize(900, 1600) << 320 << u"phone"_s << int(SizeClass::Dpi320) << 21;
        // At ratio 2 this arrives as 540 x 960. Without multiplying the ratio back in, the width
        // would miss the 1080 class and density 320 would give font 21.
        QTest::newRow("phone 1080")
            << QSize(1080, 1920) << 320 << u"phone"_s << int(SizeClass::Width1080) << 35;
        QTest::newRow("tablet 160")
            << QSize(600, 1024) << 160 << u"tablet"_s << int(SizeClass::Tablet) << 21;
        QTest::newRow("tablet 240")
            << QSize(800, 1600) << 240 << u"tablet"_s << int(SizeClass::Tablet) << 21;
        // 2048 / 320 = 6.4 inches is a tablet, but the short side of 1536 puts it in Width1080
        // ahead of Tablet.
        QTest::newRow("tablet 320, wide")
            << QSize(1536, 2048) << 320 << u"tablet"_s << int(SizeClass::Width1080) << 35;
    }
    void sameAnswersTurnedAndAtAnyRatio()
    {
        QFETCH(QSize, pixels);
        QFETCH(int, density);
        QFETCH(QString, deviceType);
        QFETCH(int, sizeClass);
        QFETCH(int, listFont);
        for (const bool landscape : {false, true}) {
            for (const qreal ratio : {1.0, 2.0}) {
                const QSize turned = landscape ? pixels.transposed() : pixels;
                // The size is passed in logical pixels, hence the division. QSize rounds when
                // divided; the sides in the table are even, so halving them loses nothing.
                const auto metrics =
                    ScreenMetrics::ofScreen(turned / ratio, ratio, density, u"AND 6.4.2"_s);
                const AnnonceUtils utils(*metrics);
                // A failure names the data row but not the loop pass, so this text adds it, as in
                // "landscape at ratio 2".
                const QByteArray where = (landscape ? "landscape" : "portrait") + " at ratio "_ba +
                                         QByteArray::number(ratio);
                QVERIFY2(utils.getDeviceType() == deviceType, where);
                QVERIFY2(utils.sizeClass() == SizeClass(sizeClass), where);
                QVERIFY2(utils.getAnnonceListFontSize() == listFont, where);
            }
        }
    }

    void textSizes_data()
    {
        QTest::addColumn<int>("sizeClass");
        QTest::addColumn<int>("global");
        QTest::addColumn<int>("dot");
        QTest::newRow("width1080") << int(SizeClass::Width1080) << 35 << 40;
        // These sizes are separate from the list font: a tablet has 20 here but 21 in the list.
        QTest::newRow("tablet") << int(SizeClass::Tablet) << 20 << 28;
        QTest::newRow("dpi160") << int(SizeClass::Dpi160) << 12 << 12;
        QTest::newRow("dpi240") << int(SizeClass::Dpi240) << 16 << 20;
        QTest::newRow("dpi320") << int(SizeClass::Dpi320) << 20 << 28;
    }
    void textSizes()
    {
        QFETCH(int, sizeClass);
        QTEST(AnnonceUtils::GlobalTextSize[SizeClass(sizeClass)], "global");
        QTEST(AnnonceUtils::DotStyleTextSize[SizeClass(sizeClass)], "dot");
    }

    void listFontFixedAtConstruction()
    {
        // 800 / 240 = 3.3 inches: a phone of class Dpi240, whose list font is 16.
        ScreenMetrics metrics(480, 240, QSizeF(480, 800), u"AND 6.4.2"_s);
        AnnonceUtils utils(metrics);
        metrics.setApplicationSize(QSizeF(480, 2000)); // would now be a tablet
        // The type is worked out again from the changed metrics, 2000 / 240 = 8.3 inches, so the
        // metrics object must outlive the utils.
        QCOMPARE(utils.getDeviceType(), u"tablet"_s);
        // A tablet's list font would be 21; the 16 chosen at construction stays.
        QCOMPARE(utils.getAnnonceListFontSize(), 16);
    }

    void firstWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::newRow("code and version") << u"IOS 6.4.2"_s << u"IOS"_s;
        QTest::newRow("no blank") << u"AND"_s << u"AND"_s;
        // With the blank at position 0 there is no word before it, and the whole text comes back,
        // blank included.
        QTest::newRow("leading blank") << u" AND 6"_s << u" AND 6"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void firstWord()
    {
        QFETCH(QString, text);
        QTEST(DataStorage::returnFirstWord(text), "word");
    }

    void storageFolders_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("iOS") << u"IOS 6.4.2"_s
                             << QStringList{u"/u/Documents"_s, u"/u/Library/PrivateDocuments"_s,
                                            u"/u/Library/Caches"_s, u"/u/tmp"_s};
        QTest::newRow("Android") << u"AND 6.4.2"_s
                                 << QStringList{u"/docs"_s, u"/app"_s, u"/app/Caches"_s,
                                                u"/t123/tmp"_s};
        QTest::newRow("IOS without blank")
            << u"IOS"_s
            << QStringList{u"/u/Documents"_s, u"/u/Library/PrivateDocuments"_s,
                           u"/u/Library/Caches"_s, u"/u/tmp"_s};
        // The match is case-sensitive: this text gets the same folders as AND, not those under /u.
        QTest::newRow("lower-case ios is another platform")
            << u"ios 6"_s << QStringList{u"/docs"_s, u"/app"_s, u"/app/Caches"_s, u"/t123/tmp"_s};
    }
    void storageFolders()
    {
        QFETCH(QString, version);
        const DataStorage::Folders f =
            DataStorage::resolve({version, u"/u"_s, u"/docs"_s, u"/app"_s, u"/t123"_s, {}});
        QTEST((QStringList{f.filePublic, f.filePrivate, f.fileCache, f.fileTemp}), "folders");
    }

    void aTerminationSignalEndsTheAppCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void aTerminationSignalEndsTheAppCleanly()
    {
        QFETCH(int, signal);
        const QTemporaryDir temporary;
        const QTemporaryDir data;
        const QTemporaryDir runtime;
        // Declared after the folders, so it is destroyed first: if a check fails early, QProcess
        // kills the app before its folders are removed.
        QProcess app;
        // Starts from the inherited environment, because setProcessEnvironment replaces all of it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TMPDIR"_s, temporary.path());
        // Else Qt makes its runtime folder in TMPDIR, which is not the app's to remove.
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(VELORA_APP_BIN),
                  {u"--data-dir"_s, data.path(), u"--gateway"_s,
                   u"http://127.0.0.1:"_s + QString::number(unusedLoopbackPort())});
        QVERIFY(app.waitForStarted());
        // Running: its temporary folder is made and its database prepared.
        QTRY_COMPARE_WITH_TIMEOUT(
            QDir(temporary.path()).entryList({u"velora-mobile-*"_s}, QDir::Dirs).size(), 1, 15000);
        // The signal must wait for this: sent before the app handles it, it would end the process
        // by its default action.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(data.filePath(u"velora.db"_s)), 15000);

        ::kill(pid_t(app.processId()), signal);
        QVERIFY(app.waitForFinished(15000));
        // On Unix, a process killed by an unhandled signal reports CrashExit, so NormalExit with
        // code 0 shows that the app ended itself.
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        // Hidden entries are listed too, so a leftover dot file also fails the test. The database
        // lives in the data folder and does not count here.
        QCOMPARE(QDir(temporary.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

// Creates a QCoreApplication only, so this test program itself needs no display.
QTEST_GUILESS_MAIN(TestDevice)
#include "tst_profile.moc"
