#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"

class IQuiControl;

// Implemented by the application: makes the real controls of the demander placeholders
// under a "supplier" or "supply_room" control. The item control is the asking demander's
// control, borrowed for the call. User-interface thread only.
class IQuiControlSupplier : public IQXVObjectRef
{
public:
    // A new control for the item; its reference passes to the toolkit. Null for none.
    virtual IQuiControl* CreateControl(IQuiControl* item) = 0;
    // A reused control (borrowed) is to show the item from now on.
    virtual void UpdateControl(IQuiControl* item, IQuiControl* control) = 0;
    // The item's size without a control; false when not answered.
    virtual bool MeasureItem(IQuiControl* item, int32_t* width, int32_t* height) = 0;

protected:
    ~IQuiControlSupplier() = default;
};
