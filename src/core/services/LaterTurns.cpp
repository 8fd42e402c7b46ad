#include "services/LaterTurns.h"

#include <QList>
#include <QTimer>

namespace {

struct Work
{
    std::weak_ptr<int> owner;
    std::function<void()> run;
};

/// The line of one thread.
struct Line
{
    QList<Work> waiting;
    /// The first in line has been called, or runs: the next waits for it.
    bool called = false;
};

Line &line()
{
    thread_local Line line;
    return line;
}

void callFirst()
{
    line().called = true;
    QTimer::singleShot(0, [] {
        Line &current = line();
        const Work work = current.waiting.takeFirst();
        if (!work.owner.expired())
            work.run();
        // Called only now: the events that came while it ran go first.
        current.called = false;
        if (!current.waiting.isEmpty())
            callFirst();
    });
}

} // namespace

void LaterTurns::post(std::function<void()> work)
{
    line().waiting.append({m_alive, std::move(work)});
    if (!line().called)
        callFirst();
}
