#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControl.h"

// The "section" control: an invisible marker in a list layout whose items are the seats
// right after it in the same parent, so that a run of siblings is added, removed and
// dropped as one group. Seats answered are the parent's, borrowed. The order of the
// operations is part of the contract between separately built libraries.
class IQuiSection : public IQuiControl
{
public:
    // After the last item (after the section without items); the new seat becomes the
    // last item. Null without a parent or when the parent takes nothing.
    virtual IGPWidgetSeat* AddItem(IQuiControl* control, bool userValue) = 0;
    // After a seat that is not the last item: there, the last item unchanged; after the
    // last item or null: as AddItem.
    virtual IGPWidgetSeat* InsertItem(IGPWidgetSeat* after, IQuiControl* control, bool userValue) = 0;
    virtual void RemoveItem(IGPWidgetSeat* seat) = 0;
    // The section's own seat and every item.
    virtual void RemoveWithItems() = 0;
    // A value the section keeps for the application.
    virtual uint16_t GetValue() = 0;
    virtual void SetValue(uint16_t value) = 0;

protected:
    ~IQuiSection() = default;
};
