#pragma once

#include <cstdint>
#include <new>

#include "BD/ForwardBD.h"
#include "QUI/ForwardQUI.h"
#include "QXV/ForwardQXV.h"

// What the creators of the control kinds share.

// The control of the kind attached to a new widget: the control's inner interface with the
// widget's one reference; null when either cannot be made (the widget is released then).
template <typename Control, typename Widget> IQuiControl* AttachNewControl(Widget* widget)
{
    if (widget == nullptr)
        return nullptr;
    auto* control = new (std::nothrow) Control(widget);
    if (control == nullptr) {
        widget->Release();
        return nullptr;
    }
    return control->GetInner();
}

// The value at the index of a creator's argument list read as a byte or a bool; 0 and
// false for a missing list or value, since creators run with a null list when forms load.
uint8_t CreatorByteArgument(IBDValueList* arguments, int index);
bool CreatorBoolArgument(IBDValueList* arguments, int index);
// The same read as an object; null also for a value that holds none. No reference is added.
IQXVObject* CreatorObjectArgument(IBDValueList* arguments, int index);
