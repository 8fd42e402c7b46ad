/*
 * Turns the frames of one window into timestamped lines of a trace file. Each swap is timed on the
 * render thread and handed to the UI thread, where frameShown() writes the first frame, the events
 * waiting in m_nextFrameEvents and, once the `filled` test holds, the home's figures. That last
 * step starts a timer whose end, finish(), writes the closing lines and drops the stall probe.
 * Times are taken on the monotonic clock and written relative to m_originNs.
 */
#include "ui/quick/StartupTrace.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <ctime>

#include <sys/resource.h>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

/// The process's start on the monotonic clock, from the kernel's record of it (in clock
/// ticks since boot, on the boot clock, which differs from the monotonic one by the time
/// spent suspended).
qint64 processStartNs()
{
#if defined(Q_OS_LINUX)
    QFile stat(u"/proc/self/stat"_s);
    if (!stat.open(QIODevice::ReadOnly))
        return monotonicNs();
    const QByteArray line = stat.readAll();
    // The command name may hold blanks: fields are counted after its closing parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // The start time is field 22, counted from 1. The list begins after the command name, at field
    // 3, so its index is 19.
    constexpr int StartTimeField = 22 - 3;
    if (fields.size() <= StartTimeField)
        return monotonicNs();
    // Ticks become seconds: 12345 ticks at 100 a second are 123.45 s since boot.
    const double startS = fields[StartTimeField].toDouble() / double(sysconf(_SC_CLK_TCK));
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const qint64 bootNowNs = qint64(boot.tv_sec) * 1'000'000'000 + boot.tv_nsec;
    // The process's age is taken on the boot clock, then subtracted from the monotonic one: with
    // 500.0 s since boot and a start at 499.8 s, the result lies 0.2 s before now.
    return monotonicNs() - (bootNowNs - qint64(startS * 1e9));
#else
    return monotonicNs();
#endif
}

// Reads one line of the kernel's status text: for "VmHWM:   81234 kB" the name is cut off, the
// blanks trimmed and the first word, 81234, returned. A file that does not open or a field that is
// not there gives 0.
qint64 statusFieldKb(const QByteArray &field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

std::unique_ptr<StartupTrace> StartupTrace::fromEnvironment()
{
    const QString file = qEnvironmentVariable("VELORA_TRACE");
    if (file.isEmpty())
        return nullptr;
    bool given = false;
    // `given` stays false for an unset variable and for text that is no number; both fall back to
    // the kernel's start time.
    const qint64 origin = qEnvironmentVariable("VELORA_TRACE_ORIGIN_NS").toLongLong(&given);
    bool settleGiven = false;
    const int settle = qEnvironmentVariableIntValue("VELORA_TRACE_SETTLE_MS", &settleGiven);
    return std::make_unique<StartupTrace>(file, given ? origin : processStartNs(),
                                          settleGiven ? settle : 1000);
}

// The probe starts with the object and posts its calls to it, so it measures the thread this
// object lives in.
StartupTrace::StartupTrace(const QString &file, qint64 originNs, int settleMs)
    : m_file(file), m_originNs(originNs), m_settleMs(settleMs),
      m_probe(std::make_unique<UiStallProbe>(this))
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        qWarning("VELORA_TRACE: cannot write %s", qPrintable(file));
}

StartupTrace::~StartupTrace() = default;

void StartupTrace::watch(QQuickWindow *window, std::function<bool()> filled)
{
    m_window = window;
    m_filled = std::move(filled);
    // Swaps are signalled on the render thread: the time is taken there, the rest is the
    // UI thread's.
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            // Taken before the call is queued, so that a busy UI thread does not make the frame
            // look later than it was.
            const qint64 now = monotonicNs();
            QMetaObject::invokeMethod(
                this, [this, now] { frameShown(now); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void StartupTrace::countDownloads(QNetworkAccessManager *network)
{
    // Replies that failed are counted too. The hash is keyed by address: one picture fetched twice
    // makes 2 downloads but 1 distinct address.
    connect(network, &QNetworkAccessManager::finished, this, [this](QNetworkReply *reply) {
        if (reply->operation() != QNetworkAccessManager::GetOperation)
            return;
        ++m_downloads;
        ++m_downloaded[reply->request().url()];
    });
}

void StartupTrace::markNextFrame(const QString &event)
{
    m_nextFrameEvents.append(event);
    // Asks for a frame, since an idle window draws none and the event would stay unwritten. Before
    // watch() the event just waits in the list.
    if (m_window)
        m_window->update();
}

void StartupTrace::frameShown(qint64 nowNs)
{
    if (m_ended)
        return;
    const double ms = msSinceOrigin(nowNs);
    // Counted before anything is written, so that framesToFilled includes the current frame.
    ++m_frames;
    if (m_firstFrame) {
        m_firstFrame = false;
        write(u"firstFrame"_s, ms);
        write(u"firstFrameCpuMs"_s, cpuMs());
        // Building the first frame is the start's own work, not a stall of a shown screen.
        m_probe->reset();
    }
    // The list is emptied as it is read: each event is written once, and those marked before the
    // same frame share its time.
    for (const QString &event : std::exchange(m_nextFrameEvents, {}))
        write(event, ms);
    // m_homeFilled lets this block run once, so finish() is scheduled a single time; after that
    // `filled` is no longer asked.
    if (!m_homeFilled && m_filled && m_filled()) {
        m_homeFilled = true;
        write(u"homeFilled"_s, ms);
        write(u"homeFilledCpuMs"_s, cpuMs());
        write(u"peakRssKb"_s, double(peakRssKb()));
        write(u"framesToFilled"_s, m_frames);
        QTimer::singleShot(m_settleMs, this, &StartupTrace::finish);
    }
}

void StartupTrace::finish()
{
    // Read while the probe still exists: it is destroyed at the end of this method. With m_ended
    // set, later frames return before they write anything.
    write(u"stallMs"_s, m_probe->longestMs());
    writeLine(u"downloads %1 %2"_s.arg(m_downloads).arg(m_downloaded.size()));
    write(u"end"_s, msSinceOrigin(monotonicNs()));
    m_ended = true;
    m_probe.reset();
}

double StartupTrace::msSinceOrigin(qint64 monotonicNs) const
{
    return (monotonicNs - m_originNs) / 1e6;
}

void StartupTrace::write(const QString &name, double value)
{
    // Fixed notation with one decimal, so large values never get an exponent; a count of 4 is
    // written as 4.0.
    writeLine(name + u' ' + QString::number(value, 'f', 1));
}

void StartupTrace::writeLine(const QString &line)
{
    m_file.write(line.toUtf8() + '\n');
    // Flushed line by line, so that what was measured is in the file even if the process is
    // killed.
    m_file.flush();
}

bool StartupTrace::picturesShown(const QQuickItem *root)
{
    constexpr int Ready = 1; // QQuickImageBase::Ready
    const QRectF view(QPointF(0, 0), root->window() ? root->window()->size() : QSizeF());
    QList<const QQuickItem *> items{root};
    while (!items.isEmpty()) {
        const QQuickItem *item = items.takeLast();
        // Skips the whole subtree: an item's own opacity says nothing of its parent's, so its
        // children could look opaque here.
        if (!item->isVisible() || item->opacity() == 0)
            continue;
        // Any status but Ready holds the answer back, so a picture that is loading or failed
        // counts as not shown. Pictures outside the window's area are not asked.
        if (item->inherits("QQuickImageBase") &&
            item->mapRectToScene(item->boundingRect()).intersects(view) &&
            item->property("status").toInt() != Ready)
            return false;
        for (const QQuickItem *child : item->childItems())
            items.append(child);
    }
    return true;
}

double StartupTrace::cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

qint64 StartupTrace::peakRssKb()
{
    return statusFieldKb("VmHWM:");
}

qint64 StartupTrace::rssKb()
{
    return statusFieldKb("VmRSS:");
}
