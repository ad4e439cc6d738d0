#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "CP/ICPIdData.h"

// A variable of an identity table: its data part, a word the model only keeps for its
// users, its value and a flag byte. Counted; one thread at a time.
class ICPIdVariable : public ICPIdData
{
public:
    virtual uint32_t GetWord() = 0;
    virtual void SetWord(uint32_t word) = 0;
    // Borrowed; null when the variable has no value.
    virtual IBDValue* GetValue() = 0;
    // Takes a reference on the value (may be null) and releases the old one.
    virtual void SetValue(IBDValue* value) = 0;
    virtual uint8_t GetFlag() = 0;
    virtual void SetFlag(uint8_t flag) = 0;

protected:
    ~ICPIdVariable() = default;
};
