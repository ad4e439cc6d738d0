#pragma once

#include "QXV/IQXVObject.h"

// An undoable command. Counted; a command starts with no reference, so its first holder
// (normally the history) takes the first one. User-interface thread only.
class IPATCommand : public IQXVObject
{
public:
    virtual void Do() = 0;
    // Reverts what Do did.
    virtual void Undo() = 0;
    // True when the command would change nothing; the history refuses such a command.
    virtual bool IsEmpty() = 0;
    // A macro appends the sub-command, taking a reference; other commands do nothing.
    virtual void AddCommand(IPATCommand* command) = 0;
    // A macro unlinks the first node holding the sub-command and releases it; other
    // commands do nothing.
    virtual void RemoveCommand(IPATCommand* command) = 0;

protected:
    ~IPATCommand() = default;
};
