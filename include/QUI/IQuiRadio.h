#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CQuiRadioChooser;
class IQuiActionButtonBinding;

// The "radio" control: a row of a first control, a two-page flip (page 0 the unchecked
// look, page 1 the checked look) and a last control, in a radio group kept by its radio
// chooser. The order of the operations is part of the contract between separately built
// libraries.
class IQuiRadio : public IQuiControlX
{
public:
    // The chooser the control holds, borrowed; null when none.
    virtual CQuiRadioChooser* GetRadioChooser() = 0;
    // The widget takes the chooser's group (none for null); the control then holds the
    // new chooser (a reference) and releases the old one.
    virtual void SetRadioChooser(CQuiRadioChooser* chooser) = 0;
    // The controls of flip page 1 and page 0, borrowed; null for none.
    virtual IQuiControl* GetCheckedControl() = 0;
    virtual void SetCheckedControl(IQuiControl* control) = 0;
    virtual IQuiControl* GetUncheckedControl() = 0;
    virtual void SetUncheckedControl(IQuiControl* control) = 0;
    // The controls of the row's first and last seats, borrowed.
    virtual IQuiControl* GetFirstControl() = 0;
    virtual void SetFirstControl(IQuiControl* control) = 0;
    virtual IQuiControl* GetLastControl() = 0;
    virtual void SetLastControl(IQuiControl* control) = 0;
    // The row's effective direction / own direction byte.
    virtual uint8_t GetDirection() = 0;
    virtual void SetDirection(uint8_t direction) = 0;
    // The spacing between the row's seats.
    virtual int16_t GetInterval() = 0;
    virtual void SetInterval(int16_t interval) = 0;
    // The row's seats-arrange setting, made when missing; borrowed.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    // Whether the flip shows page 1.
    virtual bool IsChecked() = 0;
    // The flip shows page 1 or 0, with notification.
    virtual void SetChecked(bool checked) = 0;
    // The widget's count word: the count in bits 8-31, the class flags in the low byte.
    virtual uint32_t GetWidgetFlags() = 0;
    // Replaces the low byte only.
    virtual void SetWidgetFlags(uint8_t flags) = 0;
    // The binding mix-in, borrowed: it lives as long as the control.
    virtual IQuiActionButtonBinding* GetBinding() = 0;

protected:
    ~IQuiRadio() = default;
};
