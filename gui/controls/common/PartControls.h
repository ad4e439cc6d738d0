#pragma once

#include <new>

#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/controls/ControlLinks.h"

// The public control of a part widget that a composite control made: the control the
// widget already has, else a new Control(widget) of the kind and name, which the widget
// then owns, so that every request answers the same control and it dies with the widget.
// Null for a null widget or when memory runs out.
template <typename Control, typename Widget>
IQuiControl* PartControlOf(Widget* widget, const char* kind, const char* name)
{
    if (widget == nullptr)
        return nullptr;
    if (IQuiControl* existing = ControlFromWidget(widget, false))
        return existing;
    auto* control = new (std::nothrow) Control(widget);
    if (control == nullptr)
        return nullptr;
    control->SetKindName(kind);
    control->SetName(name);
    return control->GetInner();
}
