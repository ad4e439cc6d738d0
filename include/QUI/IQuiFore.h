#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class IGPLayouterFore;

// The "fore" control: floating children like windows on a desktop inside one control.
// Each child stands in a seat (the "item"), with a position or rectangle, an anchor, and
// shown, active, maximized and minimized states. Per-item operations take a seat of this
// control: a null seat, a divider or a seat of another layout reads as 0, false or null
// and changes nothing. Axes: 0 horizontal, 1 vertical, 7 both. The order of the operations
// is part of the contract between separately built libraries.
class IQuiFore : public IQuiControlX
{
public:
    // Borrowed; made by the layout when missing.
    virtual IGPLayouterFore* GetLayouter() = 0;
    // Borrowed: it outlives the control.
    virtual void SetLayouter(IGPLayouterFore* layouter) = 0;
    // The control's widget in a new seat at the end; answers the seat, borrowed; null for a
    // null control.
    virtual IGPWidgetSeat* AddItem(IQuiControl* control, int32_t userValue) = 0;
    virtual void RemoveItem(IGPWidgetSeat* seat) = 0;
    virtual void SetItemRect(IGPWidgetSeat* seat, int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    // The rectangle (left, top, right, bottom; borrowed) as a position and size; a right
    // below the left or a bottom above the top gives the size 0.
    virtual void SetItemRectFrom(IGPWidgetSeat* seat, const CGPRect* rect) = 0;
    virtual void ResetItemRect(IGPWidgetSeat* seat) = 0;
    virtual void SetItemPosition(IGPWidgetSeat* seat, int32_t x, int32_t y) = 0;
    virtual void ClearItemPosition(IGPWidgetSeat* seat) = 0;
    virtual void SetItemAnchor(IGPWidgetSeat* seat, uint8_t anchor, bool fill) = 0;
    virtual void ClearItemAnchor(IGPWidgetSeat* seat) = 0;
    virtual bool IsItemTopGroup(IGPWidgetSeat* seat) = 0;
    virtual void SetItemTopGroup(IGPWidgetSeat* seat, bool topGroup) = 0;
    virtual bool IsItemExclusive(IGPWidgetSeat* seat) = 0;
    virtual void SetItemExclusive(IGPWidgetSeat* seat, bool exclusive) = 0;
    virtual bool IsItemMinimized(IGPWidgetSeat* seat) = 0;
    virtual bool IsItemMaximized(IGPWidgetSeat* seat, uint8_t axis) = 0;
    virtual bool IsItemShown(IGPWidgetSeat* seat) = 0;
    virtual bool IsItemActive(IGPWidgetSeat* seat) = 0;
    virtual void MinimizeItem(IGPWidgetSeat* seat) = 0;
    virtual void UnminimizeItem(IGPWidgetSeat* seat) = 0;
    virtual void MaximizeItem(IGPWidgetSeat* seat, uint8_t axis) = 0;
    virtual void RestoreItem(IGPWidgetSeat* seat, uint8_t axis) = 0;
    virtual void ShowItem(IGPWidgetSeat* seat, bool show) = 0;
    virtual void ActivateItem(IGPWidgetSeat* seat, bool activate) = 0;
    // The bar minimized items show their icons in, borrowed; none is made.
    virtual IQuiControl* GetMinimizedBar() = 0;
    // The layout holds the bar's widget; null clears it.
    virtual void SetMinimizedBar(IQuiControl* bar) = 0;
    // The control of the item's icon, borrowed; none is made.
    virtual IQuiControl* GetItemIcon(IGPWidgetSeat* seat) = 0;
    virtual void SetItemIcon(IGPWidgetSeat* seat, IQuiControl* icon) = 0;
    // The front-most active item; null when none is active.
    virtual IGPWidgetSeat* GetActiveItem() = 0;
    // The item whose icon is the control's widget; null when none.
    virtual IGPWidgetSeat* FindItemByIcon(IQuiControl* icon) = 0;

protected:
    ~IQuiFore() = default;
};
