#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "task_panel" control: a column of "openshut" sections, which can be limited to one
// open section at a time. The order of the operations is part of the contract between
// separately built libraries.
class IQuiTaskPanel : public IQuiControlX
{
public:
    // A new section named "openshut" whose content is the control, as the panel's last
    // item; answers its seat, borrowed; null for a null control.
    virtual IGPWidgetSeat* AddSection(IQuiControl* content, bool userValue) = 0;
    virtual void RemoveSection(IGPWidgetSeat* seat) = 0;
    // The section's "openshut" control, borrowed.
    virtual IQuiControl* GetSectionControl(IGPWidgetSeat* seat) = 0;
    // 0 horizontal, 1 vertical.
    virtual uint8_t GetDirection() = 0;
    // The box's mode byte.
    virtual void SetBoxMode(uint8_t mode) = 0;
    virtual int16_t GetSpacing() = 0;
    virtual void SetSpacing(int16_t spacing) = 0;
    // Made on request; borrowed.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    virtual bool IsSingleOpen() = 0;
    // True: the sections, those made before too, share one chooser, so one is open at a
    // time; false lets it go.
    virtual void SetSingleOpen(bool single) = 0;
    // 0 puts the sections side by side, any other value stacks them; requests arrangement.
    virtual void SetDirection(uint8_t direction) = 0;

protected:
    ~IQuiTaskPanel() = default;
};
