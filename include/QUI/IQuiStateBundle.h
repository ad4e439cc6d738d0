#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiFlipBase.h"

struct WidgetStateRecord;

// The "state_bundle" control: a flip with one page per state variant of its style scheme,
// showing the page of the state it is drawn in. Each setter puts the control's widget on
// the page of a state record built from its values (others 0) and answers the page's seat
// (borrowed; null when the control is null or the page is not held). The order of the
// operations is part of the contract between separately built libraries.
class IQuiStateBundle : public IQuiFlipBase
{
public:
    virtual IGPWidgetSeat* SetMouseStateControl(uint8_t mouse, IQuiControl* control) = 0;
    virtual IGPWidgetSeat* SetSelectionControl(uint8_t selection, IQuiControl* control) = 0;
    virtual IGPWidgetSeat* SetFocusControl(uint8_t focus, IQuiControl* control) = 0;
    virtual IGPWidgetSeat* SetMouseClickControl(uint8_t mouse, uint8_t clicked, IQuiControl* control) = 0;
    // Enable state 0 counts as 1.
    virtual IGPWidgetSeat* SetEnableSelectionControl(uint8_t enable, uint8_t selection,
                                                     IQuiControl* control) = 0;
    virtual IGPWidgetSeat* SetInactiveSelectionFocusControl(uint8_t selection, uint8_t focus,
                                                            IQuiControl* control) = 0;
    // Enable state 2 when disabled is true, else 3; the window inactive.
    virtual IGPWidgetSeat* SetDisabledSelectionControl(bool disabled, uint8_t selection,
                                                       IQuiControl* control) = 0;
    // The caller's record (borrowed; null counts as all 0).
    virtual IGPWidgetSeat* SetStateControl(const WidgetStateRecord* state, IQuiControl* control) = 0;
    virtual IGPWidgetSeat* SetInactiveMouseSelectionFocusControl(uint8_t mouse, uint8_t selection,
                                                                 uint8_t focus, IQuiControl* control) = 0;
    // The public control on the record's page; null when the page holds nothing.
    virtual IQuiControl* GetStateControl(const WidgetStateRecord* state) = 0;
    virtual IGPWidgetSeat* GetStateSeat(const WidgetStateRecord* state) = 0;
    // The flip's arrangement setting, made when asked; null when memory runs out.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;

protected:
    ~IQuiStateBundle() = default;
};
