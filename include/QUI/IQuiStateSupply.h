#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlY.h"

// The "state_supply" control: a state supplier decides the state its wrapped control is
// drawn with, whether it shows, and two timed changes (after the first delay it is drawn
// with mark 3, after the second it hides). The order of the operations is part of the
// contract between separately built libraries. Delays are steps of 60 ms, 12 bits.
class IQuiStateSupply : public IQuiControlY
{
public:
    // Borrowed; null without one.
    virtual IGPStateSupplier* GetStateSupplier() = 0;
    // Takes a reference on the new one (null: none) and releases the old one.
    virtual void SetStateSupplier(IGPStateSupplier* supplier) = 0;
    // Handed to the supplier with every question.
    virtual uint32_t GetSupplierValue() = 0;
    virtual void SetSupplierValue(uint32_t value) = 0;
    virtual uint16_t GetFirstDelay() = 0;
    // Keeps the low 12 bits.
    virtual void SetFirstDelay(int32_t delay) = 0;
    // The wrapped control is drawn with its own mark again.
    virtual void ResetFirstTimeout() = 0;
    virtual uint16_t GetSecondDelay() = 0;
    // Keeps the low 12 bits.
    virtual void SetSecondDelay(int32_t delay) = 0;
    // The wrapped control shows again.
    virtual void ResetSecondTimeout() = 0;
    // Whether the supplier is asked every 120 ms while arranged.
    virtual bool GetPolling() = 0;
    virtual void SetPolling(bool polling) = 0;

protected:
    ~IQuiStateSupply() = default;
};
