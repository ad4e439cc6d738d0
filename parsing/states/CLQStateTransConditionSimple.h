#pragma once

#include <cstdint>

#include "EV/IEVTransCondition.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"

// A condition that matches one input value exactly. Starts with no reference: the
// transition that takes it owns it.
class CLQStateTransConditionSimple final : public CLQObjectImpl<IEVTransCondition>
{
public:
    explicit CLQStateTransConditionSimple(int32_t value) : m_value(value) {}

    void AddRef() override { m_count.AddRef(); }
    int Release() override;

    bool Match(int32_t input) override { return input == m_value; }
    bool IsCompound() override { return false; }
    bool IsSingleRange() override { return false; }

private:
    ~CLQStateTransConditionSimple() override = default;

    CLQRefCount m_count{0};
    int32_t m_value;
};
