#pragma once

#include "QUI/IQuiControlY.h"

class CGPCursor;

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

protected:
    ~IQuiCursorSupply() = default;
};
