#pragma once

#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"
#include "gui/widgets/anchorets/CLQAnchoret.h"

// An anchoret of kind 6 that carries a typed value, made on first use.
class CLQAnchoretValue final : public CLQAnchoret
{
public:
    explicit CLQAnchoretValue(uint32_t initialCount);

    // The value (kind 1, value 0 when made here); borrowed, valid while the anchoret lives.
    CLQValue* GetValue();

    // Value get: with a value and a clear flag, the carried value is copied into it.
    void ReportState(uint32_t flag, IBDValue* value) override;
    // Value set: with a value and a clear flag, it is copied into the carried value, made
    // first with its kind.
    void AcceptState(uint32_t flag, IBDValue* value) override;

private:
    ~CLQAnchoretValue() override = default;

    RefPtr<CLQValue> m_value; // null until asked for
};
