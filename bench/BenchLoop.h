#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

/// Runs the event loop until `done` holds or `timeoutMs` have passed, checking every
/// `checkMs`, as the app's own loop runs: QTest's waits sleep the UI thread 10 ms at a time
/// between their turns, which a stall probe would count as the app's.
inline bool runUntil(const std::function<bool()> &done, int timeoutMs, int checkMs = 5)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(checkMs);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The value after `name` on a command line; empty when it is not there.
inline QString optionOf(const QStringList &arguments, const QString &name)
{
    const qsizetype at = arguments.indexOf(name);
    return at > 0 ? arguments.value(at + 1) : QString();
}

/// Runs this program again with `arguments`, for a measure in a process of its own, and
/// returns the fields it prints on standard output; none when it fails.
inline std::optional<QList<QByteArray>> fieldsOfChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return std::nullopt;
    return child.readAllStandardOutput().trimmed().split(' ');
}
