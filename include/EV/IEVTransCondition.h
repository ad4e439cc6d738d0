#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// The condition of a linked machine's transition. Counted; a condition starts with no
// reference and belongs to the transitions that take one. Drivers remember which
// transitions a state's conditions select, so Match answers from the input alone, and a
// condition that can change afterwards announces every change (the parsing library's
// NoteSelectionChanged). Used on one thread at a time.
class IEVTransCondition : public IQXVObject
{
public:
    // Whether the input value meets the condition.
    virtual bool Match(int32_t input) = 0;
    // Whether the condition is more than one plain range of values.
    virtual bool IsCompound() = 0;
    // Whether the condition is exactly one range, not negated.
    virtual bool IsSingleRange() = 0;

protected:
    virtual ~IEVTransCondition() = default;
};
