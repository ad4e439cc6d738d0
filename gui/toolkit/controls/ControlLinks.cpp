/*
 * Finds its way between public controls, outer objects and widgets through the links they already
 * hold: a control's attachment leads to the outer object, which knows the widget, and a widget's
 * stored control leads back to the outer object and its inner interface. The parent, seat and
 * event id lookups are built from these steps and ask for no wrapper, so they create no objects.
 * The steps hand null on, which lets them be chained without checks in between.
 */
#include "gui/toolkit/controls/ControlLinks.h"

#include <new>

#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiWindow.h"
#include "gui/toolkit/controls/CQuiAny.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/controls/CQuiControlIteratorImpl.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

IGPWidgetImpl* WidgetFromControl(IQuiControl* control)
{
    CQuiControl* outer = OuterFromInterface(control);
    return outer != nullptr ? outer->GetWidget() : nullptr;
}

CQuiControl* OuterFromInterface(IQuiControl* control)
{
    return control != nullptr ? dynamic_cast<CQuiControl*>(control->GetAttachment(nullptr)) : nullptr;
}

CQuiControl* GetOwnerControl(IGPWidgetImpl* widget)
{
    return widget != nullptr ? dynamic_cast<CQuiControl*>(widget->GetControl()) : nullptr;
}

IQuiControl* ControlFromWidget(IGPWidgetImpl* widget, bool wrap)
{
    if (widget == nullptr)
        return nullptr;
    if (CQuiControl* outer = GetOwnerControl(widget))
        return outer->GetInner();
    if (!wrap)
        return nullptr;
    // A failed allocation gives null, which the caller can't tell from a widget without a control.
    CQuiAny* any = new (std::nothrow) CQuiAny(widget);
    return any != nullptr ? any->GetInner() : nullptr;
}

IQuiControl* FindParentControl(IGPWidget2* widget)
{
    // The cast below is unchecked, so each widget on the parent chain has to be an IGPWidgetImpl.
    for (IGPWidget2* at = widget; at != nullptr; at = at->GetParent()) {
        if (IQuiControl* control = ControlFromWidget(static_cast<IGPWidgetImpl*>(at), false))
            return control;
    }
    return nullptr;
}

int32_t RaisedEventId(IGPWidget2* sender, IQuiControl* senderControl)
{
    if (sender != nullptr) {
        if (const auto own = static_cast<int32_t>(sender->GetId()); own != 0)
            return own;
    }
    IQuiControl* at = senderControl != nullptr ? senderControl : FindParentControl(sender);
    // Climbs one wrapper at a time: a face with id 0 in a wrapper with id 7 gives 7. The climb
    // ends with 0 at a parent whose GetControl is not this very control, since that parent only
    // contains it.
    while (at != nullptr) {
        if (const int32_t id = at->GetID(); id != 0)
            return id;
        IGPWidgetImpl* widget = WidgetFromControl(at);
        IQuiControl* outer = widget != nullptr ? FindParentControl(widget->GetParent()) : nullptr;
        auto* wrapper = dynamic_cast<IQuiControlY*>(outer);
        if (wrapper == nullptr || wrapper->GetControl() != at)
            return 0;
        at = outer;
    }
    return 0;
}

IGPWidgetSeatImpl* SeatImplOf(IGPWidgetSeat* seat)
{
    return seat != nullptr ? dynamic_cast<IGPWidgetSeatImpl*>(seat) : nullptr;
}

IQuiControl* SeatControlOf(IGPWidgetSeat* seat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    return impl != nullptr ? ControlFromWidget(impl->GetWidget(), false) : nullptr;
}

void SeatSetControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    // A control that leads to no widget gives null here, so it empties the seat just as a null
    // control does.
    if (IGPWidgetSeatImpl* impl = SeatImplOf(seat))
        impl->SetWidget(WidgetFromControl(control));
}

IQuiControlIterator* CreateControlIterator(IQXVObjectIterator* children)
{
    auto* iterator = new (std::nothrow) CQuiControlIteratorImpl(children);
    // Ownership passes in with the call, so the children are freed even when no iterator could be
    // made to hold them.
    if (iterator == nullptr)
        delete children;
    return iterator;
}

IQuiWindow* QuiWindowOf(IQuiBase* control)
{
    return control != nullptr ? dynamic_cast<IQuiWindow*>(control->GetWindow()) : nullptr;
}
