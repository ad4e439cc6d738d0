#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlY.h"

// The "fold" control: ranges of its wrapped control folded away, each shown as another
// control. Axis 1 folds columns (along x), 0 rows. The order of the operations is part of
// the contract between separately built libraries.
class IQuiFold : public IQuiControlY
{
public:
    // A fold of start .. start + length in the unit holding the control's widget (null: no
    // widget), counted without overflow; null, nothing added, when it touches or overlaps a
    // fold of the axis. The seat is borrowed, owned by the fold.
    virtual IGPWidgetSeat* AddFold(uint8_t axis, uint32_t start, uint32_t length, IQuiControl* control,
                                   int32_t flag) = 0;
    // Removes the fold and asks for arrangement; null does nothing.
    virtual void RemoveFold(IGPWidgetSeat* fold) = 0;
    // 0 pixels, 1 percent, 2 per mille, 3 per ten thousand; any other value a factor of 1.
    virtual uint8_t GetUnit() = 0;
    virtual void SetUnit(uint8_t unit) = 0;
    // The fold's folded flag: its widget is not measured; false for null or another seat.
    virtual bool IsFolded(IGPWidgetSeat* fold) = 0;
    virtual void SetFolded(IGPWidgetSeat* fold, bool folded) = 0;

protected:
    ~IQuiFold() = default;
};
