// Start-up of the real app against the demo gateway beside an empty Qt Quick Controls window
// (velora-floor) started the same way, in paired rounds whose order alternates: the first
// start on an empty storage folder, then the second start on the data it stored. A plain
// window that draws the home screen's content from that data (velora-floor --home) tells
// what the content itself costs. Every process writes its start-up trace (VELORA_TRACE);
// the figures are read from it. Once the rounds are done, a picture of the app's home and
// one of that plain window are saved (in VELORA_BENCH_SHOTS, else a temporary folder) and
// compared, so that the floor is seen to draw what the home draws.
// Prints rows of the benchmarks' table. Usage: bench_startup [--rounds N] [--short]

#include "BenchTable.h"
#include "core/utils/AnnonceUtils.h"
#include "support/GatewayProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

using Trace = QHash<QString, QList<double>>;

// Reads CLOCK_MONOTONIC, which setting the wall clock does not move and which other processes on
// the same machine can read too. The seconds are widened to 64 bits before the multiplication: 12
// s and 345 ns give 12000000345.
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

/// Runs `program` until its trace ends (at most a minute), then stops it.
std::optional<Trace> traced(const QString &program, const QStringList &arguments)
{
    // A fresh folder for each call, so that a trace left by an earlier process can't be taken for
    // this one's. It is declared before the process and so is removed after it.
    QTemporaryDir folder;
    const QString file = folder.filePath(u"trace"_s);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"VELORA_TRACE"_s, file);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    // The stamp is taken after the folder and the process object are set up, so that their cost
    // falls before it and the creation of the process after it. It has to be inserted before
    // setProcessEnvironment(), which takes the environment as it is then.
    environment.insert(u"VELORA_TRACE_ORIGIN_NS"_s, QString::number(monotonicNs()));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Trace trace;
    QElapsedTimer clock;
    clock.start();
    while (!trace.contains(u"end"_s) && clock.elapsed() < 60000 &&
           process.state() != QProcess::NotRunning) {
        QThread::msleep(20);
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // Each poll reads the whole file again, so the values of the previous poll must go first;
        // otherwise they would be appended a second time.
        trace.clear();
        for (const QByteArray &line : in.readAll().split('\n')) {
            // A line is a name followed by numbers: "downloads 12 14" stores {12, 14} under
            // "downloads", and a repeated name adds to its list. A name without a number creates
            // no entry, so "end" too is found only with a value after it. The empty piece after
            // the last newline adds nothing.
            const QList<QByteArray> parts = line.trimmed().split(' ');
            for (qsizetype i = 1; i < parts.size(); ++i)
                trace[QString::fromUtf8(parts[0])].append(parts[i].toDouble());
        }
    }
    // The program is stopped even when its trace is complete, since its window would stay open.
    // Waiting for its exit keeps it from running beside the next process measured, which may use
    // the same data folder.
    process.kill();
    process.waitForFinished();
    if (!trace.contains(u"end"_s)) {
        std::fprintf(stderr, "%s: the trace did not end\n", qPrintable(program));
        return std::nullopt;
    }
    return trace;
}

/// The arguments of the plain window that draws the home's content from what the app
/// stored in `data`: the brands' logos in the home's order and the good deal it shows first.
QStringList contentArguments(const QString &data)
{
    QStringList arguments{u"--home"_s};
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bench"_s);
        database.setDatabaseName(data + u"/velora.db"_s);
        if (database.open()) {
            // The newest row first, as the home lists them.
            QSqlQuery logos(u"SELECT file_logo FROM auto_marques ORDER BY rowid DESC"_s, database);
            while (logos.next())
                arguments << u"--logo"_s
                          << AnnonceUtils::localPictureFile(
                                 AnnonceUtils::PictureFolder::AutoMarques,
                                 logos.value(0).toString(), data)
                                 .value_or(QString());
            QSqlQuery first(database);
            first.exec(u"SELECT b.title, b.prix, i.source FROM bonnes_affaires b "
                       "JOIN bonnes_affaires_images i ON i.annonce_id = b.id "
                       "ORDER BY b.rowid, i.rowid LIMIT 1"_s);
            if (first.next()) {
                arguments << u"--deal-title"_s << first.value(0).toString() << u"--prix"_s
                          << first.value(1).toString() << u"--picture"_s
                          << AnnonceUtils::localPictureFile(
                                 AnnonceUtils::PictureFolder::BonnesAffaires,
                                 first.value(2).toString(), data)
                                 .value_or(QString());
            }
        }
    }
    QSqlDatabase::removeDatabase(u"bench"_s);
    return arguments;
}

/// Runs `program` until it quits on its own, as it does once its picture is saved.
bool ranToTheEnd(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000);
    if (!ended)
        process.kill();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

/// How far apart two pictures of the same size are: the mean difference of their channels
/// (0 to 1) once both are shrunk to a grid of cells as wide as a small glyph, so that what
/// counts is what is drawn where, not the exact pixels of a text.
double pictureDifference(const QImage &a, const QImage &b)
{
    const QSize grid(a.width() / 8, a.height() / 8);
    const QImage x = a.scaled(grid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(grid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * 255 * grid.width() * grid.height());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = benchRounds(app.arguments(), 10);

    GatewayProcess gateway;
    if (!gateway.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(gateway.errorString()));
        return 1;
    }

    BenchRow firstFrame{u"first frame (second start)"_s, u"ms"_s, {}, {}, u"<= 1.1"_s};
    BenchRow homeReady{u"home ready (second start)"_s, u"ms"_s, {}, {}, u"-"_s};
    BenchRow splashGone{u"splash gone (second start)"_s, u"ms"_s, {}, {}, u"-"_s};
    BenchRow filled{u"filled home, splash gone (second start)"_s, u"ms"_s, {}, {}, u"<= 1.2"_s};
    BenchRow firstFrameCpu{
        u"processor time to the first frame (second start)"_s, u"ms"_s, {}, {}, u"-"_s};
    BenchRow filledCpu{
        u"processor time to the filled home (second start)"_s, u"ms"_s, {}, {}, u"-"_s};
    BenchRow memory{u"peak RSS at the filled home"_s, u"MB"_s, {}, {}, u"<= 1.2"_s};
    BenchRow firstFilled{u"filled home (first start)"_s, u"ms"_s, {}, {}, u"-"_s};
    BenchRow stall{u"longest UI stall (first start) / 16 ms"_s, u"ms"_s, {}, {16}, u"<= 1"_s};
    BenchRow secondStall{
        u"longest UI stall (second start) / 16 ms"_s, u"ms"_s, {}, {16}, u"<= 1"_s};
    BenchRow downloads{u"picture downloads / pictures (first start)"_s, u""_s, {}, {}, u"= 1"_s};
    BenchRow contentFilled{
        u"plain window with the home's content: filled / empty window"_s, u"ms"_s, {}, {}, u"-"_s};
    BenchRow contentMemory{u"plain window with the home's content: peak RSS / empty window"_s,
                           u"MB"_s,
                           {},
                           {},
                           u"-"_s};
    BenchRow filledOverContent{u"filled home (second start) / plain window with its content"_s,
                               u"ms"_s,
                               {},
                               {},
                               u"<= 1.0"_s};
    BenchRow cpuOverContent{
        u"processor time to the filled home (second start) / plain window with its content"_s,
        u"ms"_s,
        {},
        {},
        u"<= 1.1"_s};
    BenchRow framesOverContent{
        u"frames drawn to the filled home (second start) / plain window with its content"_s,
        u""_s,
        {},
        {},
        u"-"_s};
    BenchRow memoryOverContent{u"peak RSS at the filled home / plain window with its content"_s,
                               u"MB"_s,
                               {},
                               {},
                               u"<= 1.05"_s};

    const double loadAtStart = loadAverage();
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir data;
        const QStringList appArguments{u"--gateway"_s, gateway.url().toString(), u"--data-dir"_s,
                                       data.path()};
        std::optional<Trace> floor, first, second, content;
        // The floor goes first in even rounds and last in odd ones, so that a machine
        // getting busier or quieter weighs on both sides alike.
        if (round % 2 == 0)
            floor = traced(QStringLiteral(VELORA_FLOOR_BIN), {});
        first = traced(QStringLiteral(VELORA_APP_BIN), appArguments);
        if (first)
            second = traced(QStringLiteral(VELORA_APP_BIN), appArguments);
        if (second)
            content = traced(QStringLiteral(VELORA_FLOOR_BIN), contentArguments(data.path()));
        if (round % 2 == 1)
            floor = traced(QStringLiteral(VELORA_FLOOR_BIN), {});
        if (!floor || !first || !second || !content)
            return 1;
        const double floorFrame = floor->value(u"firstFrame"_s).value(0);
        const auto add = [floorFrame](BenchRow &row, const Trace &trace, const QString &name) {
            row.values.append(trace.value(name).value(0));
            row.anchors.append(floorFrame);
        };
        add(firstFrame, *second, u"firstFrame"_s);
        add(homeReady, *second, u"homeReady"_s);
        add(splashGone, *second, u"splashGone"_s);
        add(filled, *second, u"homeFilled"_s);
        add(firstFilled, *first, u"homeFilled"_s);
        const double floorCpu = floor->value(u"firstFrameCpuMs"_s).value(0);
        firstFrameCpu.values.append(second->value(u"firstFrameCpuMs"_s).value(0));
        firstFrameCpu.anchors.append(floorCpu);
        filledCpu.values.append(second->value(u"homeFilledCpuMs"_s).value(0));
        filledCpu.anchors.append(floorCpu);
        memory.values.append(second->value(u"peakRssKb"_s).value(0) / 1024);
        memory.anchors.append(floor->value(u"peakRssKb"_s).value(0) / 1024);
        stall.values.append(first->value(u"stallMs"_s).value(0));
        secondStall.values.append(second->value(u"stallMs"_s).value(0));
        downloads.values.append(first->value(u"downloads"_s).value(0));
        downloads.anchors.append(first->value(u"downloads"_s).value(1));
        add(contentFilled, *content, u"homeFilled"_s);
        contentMemory.values.append(content->value(u"peakRssKb"_s).value(0) / 1024);
        contentMemory.anchors.append(floor->value(u"peakRssKb"_s).value(0) / 1024);
        filledOverContent.values.append(second->value(u"homeFilled"_s).value(0));
        filledOverContent.anchors.append(content->value(u"homeFilled"_s).value(0));
        memoryOverContent.values.append(memory.values.last());
        memoryOverContent.anchors.append(contentMemory.values.last());
        framesOverContent.values.append(second->value(u"framesToFilled"_s).value(0));
        framesOverContent.anchors.append(content->value(u"framesToFilled"_s).value(0));
        cpuOverContent.values.append(filledCpu.values.last());
        cpuOverContent.anchors.append(content->value(u"homeFilledCpuMs"_s).value(0));
    }
    for (const BenchRow *row :
         {&firstFrame, &homeReady, &splashGone, &filled, &firstFrameCpu, &filledCpu, &memory,
          &firstFilled, &stall, &secondStall, &downloads, &contentFilled, &contentMemory,
          &filledOverContent, &cpuOverContent, &memoryOverContent, &framesOverContent})
        row->print();

    // A picture of the home at a second start and one of the plain window drawn from the
    // same data, before the carousel's first move.
    QTemporaryDir shotsFolder;
    const QString shots = qEnvironmentVariable("VELORA_BENCH_SHOTS", shotsFolder.path());
    QDir().mkpath(shots);
    QTemporaryDir data;
    const QStringList appArguments{u"--gateway"_s, gateway.url().toString(), u"--data-dir"_s,
                                   data.path()};
    const QString appShot = shots + u"/home-app.png"_s;
    const QString floorShot = shots + u"/home-floor.png"_s;
    if (!traced(QStringLiteral(VELORA_APP_BIN), appArguments) ||
        !ranToTheEnd(QStringLiteral(VELORA_APP_BIN),
                     appArguments + QStringList{u"--screenshot"_s, appShot, u"--screenshot-delay"_s,
                                                u"2000"_s}) ||
        !ranToTheEnd(QStringLiteral(VELORA_FLOOR_BIN),
                     contentArguments(data.path()) + QStringList{u"--screenshot"_s, floorShot})) {
        std::fprintf(stderr, "the pictures of the home were not taken\n");
        return 1;
    }
    const QImage appPicture(appShot);
    const QImage floorPicture(floorShot);
    if (appPicture.isNull() || appPicture.size() != floorPicture.size()) {
        std::fprintf(stderr, "the pictures of the home differ in size\n");
        return 1;
    }
    BenchRow likeness{u"plain window's picture against the home's: mean difference / 5 %"_s,
                      u""_s,
                      {pictureDifference(appPicture, floorPicture)},
                      {0.05},
                      u"<= 1"_s};
    likeness.print();
    if (shots != shotsFolder.path())
        std::fprintf(stderr, "pictures of the home: %s, %s\n", qPrintable(appShot),
                     qPrintable(floorShot));
    printLoad(u"start-up"_s, loadAtStart);
    return 0;
}
