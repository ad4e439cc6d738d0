#pragma once

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "combo" control: a text part and a drop button side by side; the button opens a
// popup holding a list inside a background inside a border, at least as wide as the combo.
// Every part's control is made on request and bound to its widget, so that repeated
// requests answer the same control; all are borrowed. User-interface thread only. The
// order of the operations is part of the contract between separately built libraries.
class IQuiCombo : public IQuiControlX
{
public:
    // Borrowed.
    virtual IGPWidgetSeat* GetTextSeat() = 0;
    // The text part's control ("text").
    virtual IQuiControl* GetTextControl() = 0;
    // The control's widget takes the text part's seat; nothing for null.
    virtual void SetTextControl(IQuiControl* control) = 0;
    virtual IGPWidgetSeat* GetButtonSeat() = 0;
    // The control of the drop button's content, none made.
    virtual IQuiControl* GetButtonContentControl() = 0;
    virtual void SetButtonContentControl(IQuiControl* control) = 0;
    // The list in the popup ("list"); null when the drop button has no popupper or the
    // popupper was given another body.
    virtual IQuiControl* GetListControl() = 0;
    // The popup body ("border") and the background inside it ("background").
    virtual IQuiControl* GetBorderControl() = 0;
    virtual IQuiControl* GetBackgroundControl() = 0;
    // The background wraps the control's widget instead of the list (the same conditions
    // as GetListControl).
    virtual void SetListControl(IQuiControl* control) = 0;
    // The drop button's "dropdown" control ("popuper").
    virtual IQuiControl* GetDropdownControl() = 0;
    // Closes the open popup; false, making nothing, when none is open.
    virtual bool ClosePopup() = 0;

protected:
    ~IQuiCombo() = default;
};
