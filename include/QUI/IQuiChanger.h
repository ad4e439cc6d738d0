#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class IQuiActionButtonBinding;

// The "changer" control: an action button that shows its faces in turn, one step per click,
// raising the click event (2) after each change. An outer flip shows the changer (position
// 0) or an alternate control (position 1). The order of the operations is part of the
// contract between separately built libraries.
//
// Names some callers use: AddState is AddFace; TieOpenState (control, 2) is binding the
// node or row seat that holds the changer through GetBinding (a seat target), so that a
// click toggles the seat's open state.
class IQuiChanger : public IQuiControlX
{
public:
    // Appends the control's widget as the last face; answers its seat (borrowed), null for
    // a null control.
    virtual IGPWidgetSeat* AddFace(IQuiControl* face) = 0;
    // A face seat leaves; the later faces move up. Nothing for a seat that is no face.
    virtual void RemoveFace(IGPWidgetSeat* seat) = 0;
    // Set: bound targets have no say over the changer's drawing.
    virtual bool GetDrawAlways() = 0;
    virtual void SetDrawAlways(bool always) = 0;
    // Whether the outer flip shows the alternate control.
    virtual bool IsAlternateShown() = 0;
    // Shows position 0 (the changer) or 1 (the alternate); answers the previous position.
    virtual int32_t ShowPosition(uint8_t position) = 0;
    // The alternate's public control, borrowed; null when the widget there has none.
    virtual IQuiControl* GetAlternate() = 0;
    virtual void SetAlternate(IQuiControl* alternate) = 0;
    // The binding mix-in, borrowed: it lives as long as the control.
    virtual IQuiActionButtonBinding* GetBinding() = 0;

protected:
    ~IQuiChanger() = default;
};
