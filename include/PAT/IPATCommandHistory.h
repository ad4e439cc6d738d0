#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class IPATCommand;

// Whether Add runs the command's Do once it holds the command.
enum class PATExecute : uint8_t
{
    No,
    Yes,
};

// Whether Add releases a command it refuses (the caller gives up its reference either way).
enum class PATRefused : uint8_t
{
    Keep,
    Release,
};

// The undo/redo history: a chain of commands with a current position. Commands newer than
// the current one are the redo side and are dropped on every add; at most the maximum
// depth of commands are held (8 at first). Counted, starting at one reference for the
// creator. User-interface thread only.
class IPATCommandHistory : public IQXVObject
{
public:
    // Takes a reference to the command and makes it current, dropping the redo side and,
    // past the depth, the oldest command. Refused, and nothing held, while locked or for a
    // null or empty command. Asked to release a refused command, the history takes it and
    // lets it go at once: a command nobody else holds is freed.
    virtual void Add(IPATCommand* command, PATExecute execute, PATRefused refused) = 0;
    // A new empty macro command with one reference for the caller; the history does not
    // hold it.
    virtual IPATCommand* CreateMacro() = 0;
    virtual uint8_t GetMaxDepth() = 0;
    // 0 is stored as 1; commands already held are not dropped at once.
    virtual void SetMaxDepth(uint8_t depth) = 0;
    virtual bool CanUndo() = 0;
    // Undoes the current command and steps back; false with nothing to undo.
    virtual bool Undo() = 0;
    virtual bool CanRedo() = 0;
    // Steps forward and does that command again; false with nothing to redo.
    virtual bool Redo() = 0;
    virtual bool IsLocked() = 0;
    // While locked every add is refused; undo and redo still work.
    virtual void SetLocked(bool locked) = 0;
    // True when every bit of the mask is set; the bits belong to the history's user.
    virtual bool TestFlags(uint8_t mask) = 0;
    virtual void SetFlags(bool set, uint8_t mask) = 0;
    // Afterwards nothing can be undone or redone.
    virtual void Clear() = 0;

protected:
    ~IPATCommandHistory() = default;
};
