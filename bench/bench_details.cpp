// Opening an ad from the new ads list in the real app against the demo gateway, beside a
// floor: a plain Qt Quick Controls window of the same size whose StackView pushes a plain
// page with one picture, the same ad's first picture from the same gateway. Both are
// tapped as a finger would (a mouse click on the window) and timed from the tap to the
// frame that shows the settled screen with its picture; each round opens another ad with
// pictures, in a process of its own, the app and the floor in turns whose order alternates. Then,
// in one more process, the memory of the app back on its home after the first ad's details and
// after twenty. Prints rows of the benchmarks' table.
//
// Usage: bench_details [--rounds N] [--short]. bench_details --tap app|floor --row R
// --gateway URL runs one tap and prints its milliseconds; bench_details --visits N
// --gateway URL prints the memory after the first visit and after N.

#include "AppBench.h"
#include "Catalogue.h"
#include "ui/quick/StartupTrace.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>

#include <atomic>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int Visits = 20;
constexpr int ShortRunVisits = 3;

/// The rows of the new ads' first page whose ad has pictures, as the gateway serves them.
QList<int> rowsWithPictures(const QUrl &gateway)
{
    const AnnonceRecords ads = Catalogue(gateway).newAnnonces(16, std::nullopt);
    QList<int> rows;
    for (int row = 0; row < ads.size(); ++row) {
        if (!ads[row]->images.isEmpty())
            rows.append(row);
    }
    return rows;
}

/// Milliseconds from a tap at `point` of `window` to the frame swapped once `shown` holds:
/// that frame is the first that can show it.
std::optional<double> tapToFrame(QQuickWindow *window, QPoint point,
                                 const std::function<bool()> &shown)
{
    QElapsedTimer clock;
    std::atomic<bool> armed{false};
    std::atomic<qint64> swappedNs{-1};
    const QMetaObject::Connection swaps = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (armed.load() && swappedNs.load() < 0)
                swappedNs.store(clock.nsecsElapsed());
        },
        Qt::DirectConnection);
    clock.start();
    QTest::mouseClick(window, Qt::LeftButton, {}, point);
    const bool done = runUntil(
        [&] {
            if (!armed.load() && shown()) {
                armed.store(true);
                window->update();
            }
            return swappedNs.load() >= 0;
        },
        30000, 1);
    QObject::disconnect(swaps);
    if (!done)
        return std::nullopt;
    return swappedNs.load() / 1e6;
}

/// A visible picture under `item` that is ready to draw.
bool showsAPicture(const QQuickItem *item)
{
    for (const QQuickItem *child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->inherits("QQuickImage") && child->property("status").toInt() == 1 &&
            !child->property("source").toUrl().isEmpty())
            return true;
        if (showsAPicture(child))
            return true;
    }
    return false;
}

/// The centre of the row object drawing row `index`, in the window.
std::optional<QPoint> rowCentre(QQuickItem *list, int index)
{
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index),
                              Q_ARG(int, 0 /* ListView.Beginning */));
    const auto *content = list->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *row : content->childItems()) {
        if (row->isVisible() && row->property("rowIndex").toInt() == index &&
            row->property("label").isValid())
            return row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    }
    return std::nullopt;
}

bool detailsShown(AppFixture &f)
{
    if (!f.screenName().startsWith(u"AnnonceDetailsView"_s) || !f.isSettled())
        return false;
    const auto *pictures = f.currentScreen()->findChild<QQuickItem *>(u"imagesPreviewContainer"_s);
    return pictures && showsAPicture(pictures);
}

/// The app: the new ads list, then a tap on row `row`.
std::optional<double> tapInApp(const QUrl &gateway, int row)
{
    AppFixture f({u"--gateway"_s, gateway.toString()});
    QQuickItem *list = openNewAds(f);
    const std::optional<QPoint> centre = list ? rowCentre(list, row) : std::nullopt;
    if (!centre)
        return std::nullopt;
    return tapToFrame(f.window(), *centre, [&f] { return detailsShown(f); });
}

/// The floor: a StackView that pushes a plain page with the ad's first picture, as large as
/// the details' picture area, on a tap where the app's row would be.
std::optional<double> tapInFloor(const QUrl &gateway, int row)
{
    const AnnonceRecords ads = Catalogue(gateway).newAnnonces(16, std::nullopt);
    if (row >= ads.size() || ads[row]->images.isEmpty())
        return std::nullopt;
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{u"picture"_s, QUrl(ads[row]->images.first().source)}});
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    id: window
    width: 480
    height: 800
    visible: true
    required property url picture
    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        initialItem: Item {
            TapHandler { onTapped: stack.push(page) }
        }
    }
    Component {
        id: page
        Item {
            Image {
                objectName: "picture"
                width: parent.width
                height: 240
                source: window.picture
                asynchronous: true
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
            }
        }
    }
}
)");
    if (engine.rootObjects().isEmpty())
        return std::nullopt;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!QTest::qWaitForWindowExposed(window))
        return std::nullopt;
    runFor(SettleMs);
    auto *stack = window->findChild<QQuickItem *>(u"stack"_s);
    return tapToFrame(window, QPoint(240, 200), [window, stack] {
        const auto *picture = window->findChild<QQuickItem *>(u"picture"_s);
        return stack->property("depth").toInt() == 2 && !stack->property("busy").toBool() &&
               picture && picture->property("status").toInt() == 1;
    });
}

/// Resident memory back on the home after the first ad's details and after `visits`: each
/// visit opens the new ads, taps another row, waits for its picture and goes back home.
std::optional<std::pair<double, double>> memoryAfterVisits(const QUrl &gateway, int visits)
{
    const QList<int> rows = rowsWithPictures(gateway);
    if (rows.size() < visits)
        return std::nullopt;
    AppFixture f({u"--gateway"_s, gateway.toString()});
    double afterFirst = 0;
    for (int visit = 0; visit < visits; ++visit) {
        QQuickItem *list = openNewAds(f);
        const std::optional<QPoint> centre = list ? rowCentre(list, rows[visit]) : std::nullopt;
        const auto back = [&f](const QString &screen) {
            f.pressBackKey();
            return runUntil([&] { return f.screenName().startsWith(screen) && f.isSettled(); },
                            AppFixture::Timeout);
        };
        const char *failure = !centre ? "the list did not show the row"
                              : !tapToFrame(f.window(), *centre, [&f] { return detailsShown(f); })
                                  ? "the details did not show"
                              : !back(u"AnnoncesView"_s) ? "the list did not come back"
                              : !back(u"HomeView"_s)     ? "the home did not come back"
                                                         : nullptr;
        if (failure) {
            std::fprintf(stderr, "visit %d: %s (on %s)\n", visit + 1, failure,
                         qPrintable(f.screenName()));
            return std::nullopt;
        }
        runFor(SettleMs);
        if (visit == 0)
            afterFirst = double(StartupTrace::rssKb());
    }
    return std::make_pair(afterFirst, double(StartupTrace::rssKb()));
}

/// Runs this program with `arguments` and returns the numbers it prints.
std::optional<QList<double>> inOwnProcess(const QStringList &arguments)
{
    const std::optional<QList<QByteArray>> fields = fieldsOfChild(arguments);
    if (!fields)
        return std::nullopt;
    QList<double> numbers;
    for (const QByteArray &field : *fields)
        numbers.append(field.toDouble());
    return numbers;
}

/// The one measure a child process is asked for, printed on standard output.
int runChild(const QStringList &arguments)
{
    const QUrl gateway(optionOf(arguments, u"--gateway"_s));
    if (arguments.contains(u"--visits"_s)) {
        const auto memory = memoryAfterVisits(gateway, optionOf(arguments, u"--visits"_s).toInt());
        if (!memory)
            return 1;
        std::printf("%.0f %.0f\n", memory->first, memory->second);
        return 0;
    }
    const int row = optionOf(arguments, u"--row"_s).toInt();
    const std::optional<double> ms = optionOf(arguments, u"--tap"_s) == u"app"_s
                                         ? tapInApp(gateway, row)
                                         : tapInFloor(gateway, row);
    if (!ms) {
        std::fprintf(stderr, "the tap on row %d showed nothing\n", row);
        return 1;
    }
    std::printf("%.3f\n", *ms);
    return 0;
}

/// The rounds, each tap in a process of its own, then the visits, and their rows.
int runRounds(const QStringList &arguments, const QUrl &gateway)
{
    const bool quick = arguments.contains(u"--short"_s);
    const int rounds = benchRounds(arguments, 6);
    BenchRow tap{u"tap on a list row to the details drawn with its first picture / a StackView "
                 "pushing a page with one picture"_s,
                 u"ms"_s,
                 {},
                 {},
                 u"<= 1.2"_s};
    const QStringList common{u"--gateway"_s, gateway.toString()};
    const QList<int> rows = rowsWithPictures(gateway);
    for (int round = 0; round < rounds; ++round) {
        const QStringList row{u"--row"_s, QString::number(rows.value(round % rows.size()))};
        const auto sides = floorAndApp(round, [&](const QString &side) {
            return inOwnProcess(common + row + QStringList{u"--tap"_s, side});
        });
        if (!sides) {
            std::fprintf(stderr, "a tap failed\n");
            return 1;
        }
        tap.values.append(sides->second.value(0));
        tap.anchors.append(sides->first.value(0));
    }
    const int visits = quick ? ShortRunVisits : Visits;
    const std::optional<QList<double>> memory =
        inOwnProcess(common + QStringList{u"--visits"_s, QString::number(visits)});
    if (!memory || memory->size() != 2) {
        std::fprintf(stderr, "the visits failed\n");
        return 1;
    }
    BenchRow afterVisits{
        u"memory back home after %1 ad details - after the first / 3 MB"_s.arg(visits),
        u"MB"_s,
        {(memory->value(1) - memory->value(0)) / 1024},
        {3},
        u"<= 1"_s};
    tap.print();
    afterVisits.print();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runAppBench(argc, argv, {u"--tap"_s, u"--visits"_s}, runChild, u"ad details"_s,
                       runRounds);
}
