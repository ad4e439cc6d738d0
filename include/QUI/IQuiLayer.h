#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class IGPLayouterLayer;

// The "layer" control: children stacked over one rectangle, the first seat the bottom
// layer, the last on top, with rolling between layers by keys or drags. Per-layer
// operations take a seat of this layer; a null seat or a seat of another layout reads as
// 0 or false and changes nothing. The order of the operations is part of the contract
// between separately built libraries.
class IQuiLayer : public IQuiControlX
{
public:
    // Borrowed; made by the layout when missing.
    virtual IGPLayouterLayer* GetLayouter() = 0;
    // Borrowed: it outlives the control.
    virtual void SetLayouter(IGPLayouterLayer* layouter) = 0;
    // The control's widget as a new top layer (AddItemFront: bottom layer); answers the
    // seat, borrowed; null for a null control.
    virtual IGPWidgetSeat* AddItem(IQuiControl* control, bool userValue) = 0;
    virtual IGPWidgetSeat* AddItemFront(IQuiControl* control, bool userValue) = 0;
    // Right above the seat (null: as the bottom layer).
    virtual IGPWidgetSeat* InsertItem(IGPWidgetSeat* after, IQuiControl* control, bool userValue) = 0;
    // Borrowed; none is made.
    virtual IQuiControl* GetSeatControl(IGPWidgetSeat* seat) = 0;
    virtual void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // Counted from the bottom; null below 0 or past the top.
    virtual IGPWidgetSeat* GetSeatAt(int32_t index) = 0;
    virtual void RemoveItem(IGPWidgetSeat* seat) = 0;
    virtual void RemoveAllItems() = 0;
    // Made on request; borrowed.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    // The roll options: bit 0 the horizontal roll axis, bit 1 rolling enabled, bit 2 the
    // top layer follows the roll offset.
    virtual bool IsRollHorizontal() = 0;
    virtual void SetRollHorizontal(bool horizontal) = 0;
    virtual bool IsRollEnabled() = 0;
    virtual bool IsRollLive() = 0;
    virtual void SetRollOptions(bool enabled, bool live) = 0;
    virtual bool IsAutoSize() = 0;
    virtual void SetAutoSize(bool autoSize) = 0;
    // The layer seat's mode (0..3): 0 it covers its rectangle, 1 the whole layer, 2 nothing.
    virtual uint8_t GetLayerSetting(IGPWidgetSeat* seat) = 0;
    virtual void SetLayerSetting(IGPWidgetSeat* seat, uint8_t mode) = 0;
    virtual bool GetLayerOption(IGPWidgetSeat* seat) = 0;
    virtual void SetLayerOption(IGPWidgetSeat* seat, bool option) = 0;
    // Every layer from the first (null: the bottom) up to and including the last gets the
    // show mode; the walk also ends at the top.
    virtual void SetShowModeRange(uint8_t mode, IGPWidgetSeat* first, IGPWidgetSeat* last) = 0;
    // The same by index; nothing when the first index has no seat.
    virtual void SetShowModeRangeByIndex(uint8_t mode, int32_t first, int32_t last) = 0;

protected:
    ~IQuiLayer() = default;
};
