#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiFlipBase.h"

// The "flip" control: pages shown one at a time, which it can play in turn. Pages are
// counted from 0; each page seat keeps a value, the display time in milliseconds the play
// shows the page for (0: the flip's default). The order of the operations is part of the
// contract between separately built libraries.
class IQuiFlip : public IQuiFlipBase
{
public:
    // The control's widget (null: an empty page, which keeps no value) as the last page,
    // keeping the value in its seat; answers the seat, borrowed. userValue: a seat with a user value.
    virtual IGPWidgetSeat* AddItem(IQuiControl* control, uint16_t value, bool userValue) = 0;
    // The same at the index (below 0 the first, past the end the last).
    virtual IGPWidgetSeat* InsertItem(int32_t index, IQuiControl* control, uint16_t value,
                                      bool userValue) = 0;
    // Nothing for an index without page.
    virtual void RemoveItem(int32_t index) = 0;
    // The control of the page at the index, borrowed; null without one (none is made).
    virtual IQuiControl* GetItem(int32_t index) = 0;
    // The page at the index takes the control's widget; null empties it.
    virtual void SetItem(int32_t index, IQuiControl* control) = 0;
    // Borrowed; null past the last page.
    virtual IGPWidgetSeat* GetItemSeat(int32_t index) = 0;
    virtual bool IsPlaying() = 0;
    // Shows the pages in turn from the start index up to the last index (negative: the
    // last page), again from the start with loop; each page for its seat's value.
    virtual void Play(int32_t start, int32_t last, bool loop) = 0;
    virtual void Stop() = 0;
    // Made on request; borrowed.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    virtual bool IsAutoSize() = 0;
    virtual void SetAutoSize(bool autoSize) = 0;

protected:
    ~IQuiFlip() = default;
};
