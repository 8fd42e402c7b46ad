#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

/// SIGTERM and SIGINT end the application as a quit does: the event loop returns, pending
/// writes finish and every destructor runs, the temporary folders' among them. Without it
/// the process would end at once and leave them behind. One per process, on Unix; elsewhere
/// it does nothing.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
