#pragma once

#include "core/framework/Command.h"

#include <QObject>

#include <memory>

/// Maps signals to commands: each dispatch builds a fresh command from the factory,
/// hands it the dispatched values, runs it and drops it. No state survives a dispatch.
class CommandMap : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// `makeCommand` receives the values of the dispatch and returns a std::unique_ptr<Command>.
    template<typename SignalType, typename Factory>
    void map(SignalType *signal, Factory makeCommand)
    {
        connect(
            signal, &SignalType::dispatched, this,
            [makeCommand](const auto &...values) {
                std::unique_ptr<Command> command = makeCommand(values...);
                command->execute();
            },
            Qt::DirectConnection);
    }
};
