#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"

class IQuiControlSupplier;

// The "supply_room" control: supplies the demanders inside it through the application's
// supplier and reuses their controls: it keeps the most recently supplied ones and a pool of
// displaced ones per item kind. The order of the operations is part of the contract between
// separately built libraries.
class IQuiSupplyRoom : public IQuiControlY
{
public:
    // Borrowed (no reference added); null when none is set.
    virtual IQuiControlSupplier* GetSupplier() = 0;
    // Takes a reference on the new supplier (null allowed) and releases the old one.
    virtual void SetSupplier(IQuiControlSupplier* supplier) = 0;
    virtual int32_t GetPoolCapacity(uint8_t key) = 0;
    // Clamped to 1..2047.
    virtual void SetPoolCapacity(uint8_t key, int32_t count) = 0;
    // Asks for a new arrangement of the content under all behaviour layers; nothing without.
    virtual void Refresh() = 0;
    // The demander's control (borrowed) leaves the recent list and is released; the demander
    // gets a new control when it next asks. Nothing for null or a demander without one.
    virtual void ReleaseDemand(IQuiControl* demander) = 0;

protected:
    ~IQuiSupplyRoom() = default;
};
