#pragma once

#include <cstdint>

#include "EV/IEVTransCondition.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// A condition that matches one input value exactly. Starts with no reference: the
// transition that takes it owns it.
class CLQStateTransConditionSimple final
    : public CLQRefCountImpl<CLQStateTransConditionSimple, CLQObjectImpl<IEVTransCondition>>
{
public:
    static constexpr int kRefCountAtCreation = 0;

    explicit CLQStateTransConditionSimple(int32_t value) : m_value(value) {}

    bool Match(int32_t input) override { return input == m_value; }
    bool IsCompound() override { return false; }
    bool IsSingleRange() override { return false; }

private:
    friend CLQRefCountImpl;

    ~CLQStateTransConditionSimple() override = default;

    CLQRefCount m_count{0};
    int32_t m_value;
};
