#pragma once

#include <cstdint>

#include "BD/IBDValue.h"
#include "CP/ICPIdVariable.h"
#include "common/object/CLQRefCountImpl.h"
#include "resource/forms/program/CCPDataBase.h"

// A variable: its data part, a word kept for its users and its value (one reference).
class CCPIdVariable final : public CLQRefCountImpl<CCPIdVariable, CCPDataBase<ICPIdVariable>>
{
    friend CLQRefCountImpl<CCPIdVariable, CCPDataBase<ICPIdVariable>>;

public:
    // value: borrowed, a reference is taken; may be null.
    CCPIdVariable(uint8_t mark, uint8_t flag, IBDValue* value);

    bool IsTypeOf(int type) override { return type == kCPIdentityVariable; }
    uint32_t GetWord() override { return m_word; }
    void SetWord(uint32_t word) override { m_word = word; }
    IBDValue* GetValue() override { return m_value.Get(); }
    void SetValue(IBDValue* value) override { m_value = RefPtr<IBDValue>(value); }
    uint8_t GetFlag() override { return m_flag; }
    void SetFlag(uint8_t flag) override { m_flag = flag; }

private:
    ~CCPIdVariable() = default;

    int m_count = 1;
    uint32_t m_word = 0;
    RefPtr<IBDValue> m_value;
};
