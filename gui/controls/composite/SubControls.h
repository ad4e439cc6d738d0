#pragma once

#include <new>

#include "QUI/IQuiControl.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/toolkit/controls/ControlLinks.h"

// The sub-control getters of the composite kinds: the widget's own public control when it
// has one, else the outer object that make answers, made over the widget (which then owns
// it), given the name. Null for a null widget or when memory runs out. The caller gets no
// reference.
template <typename Make>
IQuiControl* NamedSubControlMadeBy(IGPWidgetImpl* widget, const char* name, Make make)
{
    if (widget == nullptr)
        return nullptr;
    if (IQuiControl* existing = ControlFromWidget(widget, false))
        return existing;
    CQuiControl* control = make();
    if (control == nullptr)
        return nullptr;
    control->GetInner()->SetName(name);
    return control->GetInner();
}

// The same with the kind's outer class constructed over the widget.
template <typename Control, typename Widget> IQuiControl* NamedSubControl(Widget* widget, const char* name)
{
    return NamedSubControlMadeBy(widget, name, [widget] { return new (std::nothrow) Control(widget); });
}
