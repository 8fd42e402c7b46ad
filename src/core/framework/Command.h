#pragma once

/// A unit of work that a mapped signal runs: built for one dispatch, executed, dropped.
class Command
{
public:
    virtual ~Command() = default;
    virtual void execute() = 0;
};
