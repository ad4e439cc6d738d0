#pragma once

#include "common/containers/CLQObjectList.h"
#include "common/patterns/IPATCommandImpl.h"

// The macro command: does and undoes its sub-commands in the order they were added (undo
// is not reversed: every macro the system builds holds independent parts). Starts with one
// reference, its creator's. Never empty, so the history accepts an empty macro.
class CPATCommands final : public IPATCommandImpl
{
public:
    CPATCommands() : IPATCommandImpl(1) {}

    void Do() override;
    void Undo() override;
    void AddCommand(IPATCommand* command) override;
    void RemoveCommand(IPATCommand* command) override;

private:
    ~CPATCommands() override = default;

    template <typename Step> void ForEachCommand(Step step);

    CLQObjectList m_commands; // one reference per sub-command
};
