#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

// The hooks the library removes when it is unloaded. The two leading words stay 32-bit; the
// handles are pointer-sized, so the record is right at both word sizes. Any handle may be
// null. What the leading words mean is left to whoever makes a record; nothing in the
// system does.
struct QXVHookRecord
{
    uint32_t firstWord = 0;
    uint32_t secondWord = 0;
    HHOOK hooks[3] = {};
};

// Each hook that is set is removed (the results are not examined) and cleared, in field
// order; then the record is freed and the module's pointer cleared. Without a record it does
// nothing.
void ReleaseHookRecord();
// The module's record (owned by the module), null when there is none. A record set over
// another releases the other first.
void SetHookRecord(std::unique_ptr<QXVHookRecord> record);
QXVHookRecord* GetHookRecord();
