#pragma once

#include "QUI/IQuiControl.h"

class IQuiControlSupplier;

// The "supplier" control: makes the real control of each demander below it, once per
// demander, through the application's supplier. The order of the operations is part of the
// contract between separately built libraries.
class IQuiSupplier : public IQuiControl
{
public:
    // Borrowed (no reference added); null when none is set.
    virtual IQuiControlSupplier* GetSupplier() = 0;
    // Takes a reference on the new supplier (null allowed) and releases the old one.
    virtual void SetSupplier(IQuiControlSupplier* supplier) = 0;
    // Asks for a new arrangement of the supplier widget.
    virtual void Refresh() = 0;

protected:
    ~IQuiSupplier() = default;
};
