#pragma once

#include <cstdint>

#include "EV/IEVTransCondition.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "parsing/states/EVSelection.h"

// A condition over one range of input values, compared as given (no byte folding), that
// can be changed after it was added, as building interfaces do.
class RangeCondition final : public CLQRefCountImpl<RangeCondition, CLQObjectImpl<IEVTransCondition>>
{
public:
    static constexpr int kRefCountAtCreation = 0;

    RangeCondition(int32_t low, int32_t high) : m_low(low), m_high(high) {}

    bool Match(int32_t input) override { return input >= m_low && input <= m_high; }
    bool IsCompound() override { return false; }
    bool IsSingleRange() override { return true; }

    void SetRange(int32_t low, int32_t high)
    {
        m_low = low;
        m_high = high;
        NoteSelectionChanged();
    }

private:
    friend CLQRefCountImpl;

    ~RangeCondition() override = default;

    CLQRefCount m_count{0};
    int32_t m_low;
    int32_t m_high;
};
