#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/ForwardQUI.h"
#include "QXV/ForwardQXV.h"

class IGPActionButtonBinding;

// The public face of an action button's four change lists (0 next: +1 per firing, 1
// previous: -1, 2 vertical: -1 in the upper half and +1 in the lower, 3 horizontal: -1 in the
// left half and +1 in the right). A mix-in of the outer object of the kinds that step bound
// targets: not counted, it lives as long as its control. Each bind answers true when the
// target was added, false when it is null or bound already to one of the four lists (then
// nothing changes); the list holds the target with a reference until it is unbound or the
// button goes. A control target is its internal widget, so a widget and its control are
// one target. Arguments keep their low 31 bits. User-interface thread only. The order of
// the operations is part of the contract between separately built libraries.
class IQuiActionButtonBinding
{
public:
    // A binding object is told at once that it was bound (list, argument, current value).
    virtual bool BindNext(IGPActionButtonBinding* object, uint32_t argument) = 0;
    virtual bool BindNextWidget(IGPWidget* widget, uint32_t argument) = 0;
    virtual bool BindNextControl(IQuiControl* control, uint32_t argument) = 0;
    virtual bool BindPrevious(IGPActionButtonBinding* object, uint32_t argument) = 0;
    virtual bool BindPreviousWidget(IGPWidget* widget, uint32_t argument) = 0;
    virtual bool BindPreviousControl(IQuiControl* control, uint32_t argument) = 0;
    // direction 0: the vertical list, 1: the horizontal list; any other direction is refused.
    virtual bool BindDirection(uint8_t direction, IGPActionButtonBinding* object, uint32_t argument) = 0;
    virtual bool BindDirectionWidget(uint8_t direction, IGPWidget* widget, uint32_t argument) = 0;
    virtual bool BindDirectionControl(uint8_t direction, IQuiControl* control, uint32_t argument) = 0;
    // The target leaves whichever list holds it (a binding object is told first) and its
    // reference goes; nothing for a target bound nowhere.
    virtual void Unbind(IQXVObject* target) = 0;
    virtual void UnbindWidget(IGPWidget* widget) = 0;
    virtual void UnbindControl(IQuiControl* control) = 0;
    virtual ~IQuiActionButtonBinding() = default;

protected:
    // The action-button widget whose lists these are, borrowed; null when the control has
    // none.
    virtual IGPWidget* GetActionButtonWidget() = 0;
};
