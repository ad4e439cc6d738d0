#pragma once

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "empty_tip" control: a tip shown over a content control only while the content (or
// a watched control) is empty. The order of the operations is part of the contract between
// separately built libraries. Controls and seats answered are borrowed.
class IQuiEmptyTip : public IQuiControlX
{
public:
    // The layer's arrangement setting, made when first asked; null when memory runs out.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    virtual IQuiControl* GetContent() = 0;
    // The control's widget goes into the content seat (null empties it).
    virtual void SetContent(IQuiControl* control) = 0;
    virtual IGPWidgetSeat* GetContentSeat() = 0;
    // Null while the content is watched.
    virtual IQuiControl* GetWatchedControl() = 0;
    // The control's widget is watched instead of the content; null watches the content.
    virtual void SetWatchedControl(IQuiControl* control) = 0;
    virtual IQuiControl* GetTipControl() = 0;
    virtual void SetTipControl(IQuiControl* control) = 0;
    virtual IGPWidgetSeat* GetTipSeat() = 0;
    // The layer-seat option of mask 64 on the tip's seat; false without one.
    virtual bool GetTipSeatOption() = 0;
    virtual void SetTipSeatOption(bool option) = 0;

protected:
    ~IQuiEmptyTip() = default;
};
