#pragma once

#include "ui/quick/UiStallProbe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QQuickItem;
class QQuickWindow;

/// What a benchmark needs to see of a start, without a debugger: when the environment
/// variable VELORA_TRACE names a file, one line "name value" per fact goes there, times in
/// milliseconds since the process started (VELORA_TRACE_ORIGIN_NS, the CLOCK_MONOTONIC time
/// at which a launcher started the process, or else the kernel's start time of the process,
/// which is only as fine as the scheduler's tick).
///
///     firstFrame 212.4          the window's first frame is on the screen
///     firstFrameCpuMs 190.2     the processor time the process had used by then, all threads
///     homeReady 230.1           the first frame that shows the home screen ready
///     splashGone 230.1          the first frame without the splash
///     homeFilled 251.0          the first frame in which `filled` holds
///     homeFilledCpuMs 240.7     the processor time used by then
///     peakRssKb 81234           the peak resident memory when the home filled
///     framesToFilled 4          the frames drawn up to the filled home's, that one included
///     stallMs 9.8               the longest UI-thread stall from the first frame to the end
///     downloads 38 38           pictures fetched, and distinct addresses among them
///     end 1751.0                the last line: nothing more comes
///
/// The trace ends `settleMs` (VELORA_TRACE_SETTLE_MS, 1000 by default) after the home
/// filled, so that the downloads and stores started meanwhile are counted in.
class StartupTrace : public QObject
{
    Q_OBJECT

public:
    /// The trace the environment asks for, or none.
    static std::unique_ptr<StartupTrace> fromEnvironment();
    StartupTrace(const QString &file, qint64 originNs, int settleMs);
    ~StartupTrace() override;

    /// Follows `window`'s frames; `filled` tells, after each frame, whether that frame showed
    /// the filled home screen (a floor window passes one that always holds).
    void watch(QQuickWindow *window, std::function<bool()> filled);
    /// Counts the pictures fetched through `network` (GET requests that finished).
    void countDownloads(QNetworkAccessManager *network);
    /// `event` is written with the time of the next frame, the one that shows it.
    void markNextFrame(const QString &event);

    /// Every picture that `root` holds and that is visible in its window is displayed (a
    /// picture with no address yet is not).
    static bool picturesShown(const QQuickItem *root);
    /// Processor time this process has used so far, every thread's, in milliseconds: on a
    /// busy machine steadier than the time on the clock.
    static double cpuMs();
    /// Peak resident memory of this process so far, in kB (0 where unknown).
    static qint64 peakRssKb();
    /// Resident memory of this process now, in kB (0 where unknown).
    static qint64 rssKb();

private:
    void frameShown(qint64 nowNs);
    void write(const QString &name, double value);
    void writeLine(const QString &line);
    void finish();
    double msSinceOrigin(qint64 monotonicNs) const;

    QFile m_file;
    qint64 m_originNs;
    int m_settleMs;
    QPointer<QQuickWindow> m_window;
    std::function<bool()> m_filled;
    std::unique_ptr<UiStallProbe> m_probe;
    QStringList m_nextFrameEvents;
    bool m_firstFrame = true;
    bool m_homeFilled = false;
    bool m_ended = false;
    /// Frames shown so far.
    int m_frames = 0;
    int m_downloads = 0;
    QHash<QUrl, int> m_downloaded;
};
