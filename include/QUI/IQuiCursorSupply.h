#pragma once

#include "QUI/IQuiControlY.h"

class CGPCursor;
class IGPCursorSupplier;

// The "cursor_supply" control: its wrapped control shows the held cursor while the
// pointer is over it. The order of the operations is part of the contract between
// separately built libraries.
class IQuiCursorSupply : public IQuiControlY
{
public:
    // The held cursor, borrowed until the next SetCursor; null without one.
    virtual const CGPCursor* GetCursor() = 0;
    // Copies the cursor (a copy holds its own reference; null: none) and lets the old go.
    virtual void SetCursor(const CGPCursor* cursor) = 0;
    // In place of a held cursor, the supplier the wrapped control's behaviours ask by the key
    // of what lies under the pointer (borrowed for the call; the control takes its own
    // reference; null: none) and lets the old go.
    virtual void SetCursorSupplier(IGPCursorSupplier* supplier) = 0;
    // The supplier in use, the one that answers a held cursor included; borrowed until the
    // next SetCursor or SetCursorSupplier; null without one.
    virtual IGPCursorSupplier* GetCursorSupplier() = 0;

protected:
    ~IQuiCursorSupply() = default;
};
