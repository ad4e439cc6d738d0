#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiBoxBase.h"

class IGPLayouterBox;

// The "box" control: a row or column of items with a gap between them. Seats named to the
// operations must be this box's own; a seat of another layout reads as 0 and changes
// nothing. The order of the operations is part of the contract between separately built
// libraries. IQuiControlX already has operations named GetOptionA to GetOptionC, so the
// box's option bits are read through the "Box" names, and the four slots that repeat an
// earlier operation carry "Again".
class IQuiBox : public IQuiBoxBase
{
public:
    // Borrowed; a default box layouter, owned by the box, is made on first call.
    virtual IGPLayouterBox* GetLayouter() = 0;
    // Borrowed: it outlives the box. A default layouter the box made is deleted and a new
    // arrangement is requested; the layouter in use changes nothing.
    virtual void SetLayouter(IGPLayouterBox* layouter) = 0;
    // The gap between items.
    virtual int16_t GetInterval() = 0;
    virtual void SetInterval(int16_t interval) = 0;
    // The seat's fill weight; 0 for null or a seat of another layout.
    virtual uint8_t GetSeatWeight(IGPWidgetSeat* seat) = 0;
    virtual void SetSeatWeight(IGPWidgetSeat* seat, uint8_t weight) = 0;
    // Option bit 0x02 (the marked rectangle is kept).
    virtual bool GetBoxOptionA() = 0;
    virtual void SetBoxOptionA(bool option) = 0;
    // The negation of option bit 0x04 (the chooser is enabled); setting it requests a new
    // arrangement.
    virtual bool GetBoxOptionB() = 0;
    virtual void SetBoxOptionB(bool option) = 0;
    // The overflow mode of the ellipsis pair the box places: 0 none, 1 cut, 2 the ellipsis
    // seat at the head, 3 in the middle, 4 at the end.
    virtual uint8_t GetEllipsisByte() = 0;
    virtual void SetEllipsisByte(uint8_t mode) = 0;
    // Borrowed; null until a control was put there.
    virtual IGPWidgetSeat* GetEllipsisSeat() = 0;
    // The control in the ellipsis seat, borrowed; none is made.
    virtual IQuiControl* GetEllipsisControl() = 0;
    // Seats the control's widget in the ellipsis seat, made when missing; answers whether
    // the widget stands there. Null empties an existing seat and answers false.
    virtual bool SetEllipsisControl(IQuiControl* control) = 0;
    virtual bool IsAutoSize() = 0;
    virtual void SetAutoSize(bool autoSize) = 0;
    // IQuiControlX::SetHorzHint again.
    virtual void SetHorzHintAgain(uintptr_t value) = 0;
    // GetBoxOptionC again.
    virtual bool GetBoxOptionCAgain() = 0;
    // IQuiControlX::ReservedF again.
    virtual void ReservedFAgain() = 0;
    // CreateItemIterator again.
    virtual IQuiControlIterator* CreateItemIteratorAgain(int32_t flag, int32_t reserved) = 0;
    // Option bit 0x10 (the items did not fit at the last arrangement).
    virtual bool GetBoxOptionC() = 0;
    // A new iterator over the items' controls, owned by the caller.
    virtual IQuiControlIterator* CreateItemIterator(int32_t flag, int32_t reserved) = 0;

protected:
    ~IQuiBox() = default;
};
