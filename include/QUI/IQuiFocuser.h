#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlY.h"

// The "focuser" control: its wrapped control takes part in keyboard focus and shows a focus
// mark; it raises the focus events 26 and 27. The order of the operations is part of the
// contract between separately built libraries.
class IQuiFocuser : public IQuiControlY
{
public:
    // The focuser's painter when it is a "focuser" painter, else null; borrowed.
    virtual IGPPainter* GetPainter() = 0;
    // Borrowed: it lives in the widget.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The focus is on this focuser, disabled or not.
    virtual bool GetFocusBit() = 0;
    // The focus is on it and it is not disabled.
    virtual bool HasFocus() = 0;
    virtual bool IsDisabled() = 0;
    // Enabling a focuser that holds the focus gives it a new stamp and announces it to the
    // window as a focuser.
    virtual void SetDisabled(bool disabled) = 0;
    // The order within the window's focus list (255 when made).
    virtual uint8_t GetFocusOrder() = 0;
    // A different order is reported up to the window's focus list.
    virtual void SetFocusOrder(uint8_t order) = 0;
    // Set: the focus mark is drawn around the wrapped control while it has the focus.
    virtual bool GetDrawMark() = 0;
    virtual void SetDrawMark(bool draw) = 0;
    // Set (when made): a press on the wrapped control takes the focus before the control
    // sees the press.
    virtual bool GetFocusOnPress() = 0;
    virtual void SetFocusOnPress(bool onPress) = 0;

protected:
    ~IQuiFocuser() = default;
};
