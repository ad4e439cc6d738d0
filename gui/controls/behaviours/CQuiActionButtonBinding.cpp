/*
 * Turns the public bind and unbind calls, which come for objects, widgets and controls, into calls
 * on one action-button widget. A bind call picks a list number and reduces its target to an object
 * pointer; BindTarget then looks up the widget and chooses the operation for that list. Unbinding
 * uses the same conversions, so a target bound through its control can be unbound through its
 * widget.
 */
#include "gui/controls/behaviours/CQuiActionButtonBinding.h"

#include "QUI/IQuiControl.h"
#include "gui/layouts/behaviours/CLQActionButton.h"
#include "gui/layouts/behaviours/IGPActionButtonBinding.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// note [binding identity]
// The lists compare targets by their object pointer, so every widget target goes in as
// its IGPWidget: a widget bound directly and the same widget reached through its control
// are one target, and the second bind is refused.

namespace {

IQXVObject* BindingWidgetTarget(IGPWidget* widget)
{
    return widget;
}

IQXVObject* BindingControlTarget(IQuiControl* control)
{
    // The step through IGPWidget picks the same base pointer as a widget bound directly. A null
    // widget stays null through the cast and is refused later in BindTarget.
    return static_cast<IGPWidget*>(WidgetFromControl(control));
}

} // namespace

CLQActionButton* CQuiActionButtonBinding::ButtonWidget()
{
    // Looked up on every call, since nothing is cached here; a missing widget or one of another
    // class gives null.
    return dynamic_cast<CLQActionButton*>(GetActionButtonWidget());
}

bool CQuiActionButtonBinding::BindTarget(uint8_t list, IQXVObject* target, uint32_t argument, bool isWidget)
{
    CLQActionButton* button = ButtonWidget();
    // The one null check for all bind calls: the callers pass converted targets on unchecked.
    if (button == nullptr || target == nullptr)
        return false;
    // Only the low 31 bits reach the widget: 0x80000005 is bound as 5.
    const uint32_t kept = argument & 0x7FFFFFFFu;
    switch (list) {
    case 0:
        return button->BindIncrement(target, kept, isWidget);
    case 1:
        return button->BindDecrement(target, kept, isWidget);
    default:
        // Lists 2 and 3 become halves 0 and 1. Nothing here stops a larger number, so callers must
        // check the direction first.
        return button->BindHalves(static_cast<uint8_t>(list - 2), target, kept, isWidget);
    }
}

bool CQuiActionButtonBinding::BindNext(IGPActionButtonBinding* object, uint32_t argument)
{
    return BindTarget(0, object, argument, false);
}

bool CQuiActionButtonBinding::BindNextWidget(IGPWidget* widget, uint32_t argument)
{
    return BindTarget(0, BindingWidgetTarget(widget), argument, true);
}

bool CQuiActionButtonBinding::BindNextControl(IQuiControl* control, uint32_t argument)
{
    return BindTarget(0, BindingControlTarget(control), argument, true);
}

bool CQuiActionButtonBinding::BindPrevious(IGPActionButtonBinding* object, uint32_t argument)
{
    return BindTarget(1, object, argument, false);
}

bool CQuiActionButtonBinding::BindPreviousWidget(IGPWidget* widget, uint32_t argument)
{
    return BindTarget(1, BindingWidgetTarget(widget), argument, true);
}

bool CQuiActionButtonBinding::BindPreviousControl(IQuiControl* control, uint32_t argument)
{
    return BindTarget(1, BindingControlTarget(control), argument, true);
}

bool CQuiActionButtonBinding::BindDirection(uint8_t direction, IGPActionButtonBinding* object,
                                            uint32_t argument)
{
    // The check comes before the addition: direction 1 gives list 3, while direction 2 would give
    // list 4 and is answered with false before the widget is looked up.
    return direction <= 1 && BindTarget(static_cast<uint8_t>(2 + direction), object, argument, false);
}

bool CQuiActionButtonBinding::BindDirectionWidget(uint8_t direction, IGPWidget* widget, uint32_t argument)
{
    return direction <= 1 &&
           BindTarget(static_cast<uint8_t>(2 + direction), BindingWidgetTarget(widget), argument, true);
}

bool CQuiActionButtonBinding::BindDirectionControl(uint8_t direction, IQuiControl* control, uint32_t argument)
{
    return direction <= 1 &&
           BindTarget(static_cast<uint8_t>(2 + direction), BindingControlTarget(control), argument, true);
}

void CQuiActionButtonBinding::Unbind(IQXVObject* target)
{
    CLQActionButton* button = ButtonWidget();
    // A missing widget or null target is ignored silently, as there is no result to report it.
    if (button != nullptr && target != nullptr)
        button->Unbind(target);
}

void CQuiActionButtonBinding::UnbindWidget(IGPWidget* widget)
{
    Unbind(BindingWidgetTarget(widget));
}

void CQuiActionButtonBinding::UnbindControl(IQuiControl* control)
{
    Unbind(BindingControlTarget(control));
}
