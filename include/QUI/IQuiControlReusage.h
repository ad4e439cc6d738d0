#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"

class IQuiControl;

// Pools of controls kept for reuse, one per reuse key, and a list of the controls supplied
// most recently. Each pool and the recent list hold one reference of their own on every
// control they keep. Counted; user-interface thread only. The order of the operations is
// part of the contract between separately built libraries.
class IQuiControlReusage : public IQXVObjectRef
{
public:
    // Keeps the control (borrowed; a reference is taken) in the key's pool; false when the
    // pool is disabled or full, or for null (no reference taken then).
    virtual bool Keep(uint8_t key, IQuiControl* control) = 0;
    // The control kept last in the key's pool, whose reference passes to the caller; null
    // when the pool is disabled or empty.
    virtual IQuiControl* Take(uint8_t key) = 0;
    virtual int32_t GetCapacity(uint8_t key) = 0;
    // Clamped to 1..2047; controls already kept stay.
    virtual void SetCapacity(uint8_t key, int32_t count) = 0;
    // Stores the control (a reference is taken) at the next position, starting again at 0
    // after the last; *displaced receives the control that was there (or null) with the
    // list's reference, which passes to the caller. Answers the position, -1 for a null
    // control or without a list.
    virtual int16_t AddRecent(IQuiControl* control, IQuiControl** displaced) = 0;
    // Borrowed; null for a position with bit 15 set or beyond the list.
    virtual IQuiControl* GetRecent(uint16_t position) = 0;
    // Releases the control at the position and closes the gap towards the next position;
    // ignored for a position with bit 15 set or beyond the list.
    virtual void RemoveRecent(uint16_t position) = 0;

protected:
    ~IQuiControlReusage() = default;
};
