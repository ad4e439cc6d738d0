#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"

// The "gray" control: draws its wrapped control grey with one of four (amount, parameter)
// settings chosen by the state it is drawn in: 1 while the window is inactive, 2 and 3 for
// marks 2 and 3, else 0. The order of the operations is part of the contract between
// separately built libraries. Each getter answers the amount and writes the parameter
// into *parameter when it is not null.
class IQuiGray : public IQuiControlY
{
public:
    virtual uint8_t GetGrayNormal(uint8_t* parameter) = 0;
    virtual void SetGrayNormal(uint8_t amount, uint8_t parameter) = 0;
    virtual uint8_t GetGrayDisabled(uint8_t* parameter) = 0;
    virtual void SetGrayDisabled(uint8_t amount, uint8_t parameter) = 0;
    virtual uint8_t GetGrayState2(uint8_t* parameter) = 0;
    virtual void SetGrayState2(uint8_t amount, uint8_t parameter) = 0;
    virtual uint8_t GetGrayState3(uint8_t* parameter) = 0;
    virtual void SetGrayState3(uint8_t amount, uint8_t parameter) = 0;

protected:
    ~IQuiGray() = default;
};
