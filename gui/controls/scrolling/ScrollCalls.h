#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QUI/ForwardQUI.h"

class IGPScroller;
class IGPScrollControllerImpl;

// What the scroll kinds' calls by name and scroller links share.

// Links (or unlinks) the scroller in the controller's list of the axis.
void LinkOnAxis(IGPScrollControllerImpl* controller, bool horizontal, IGPScroller* scroller, bool link);

// One text argument (or a text property value): apply receives the text once accepted;
// the answer is the status.
int OneTextMethod(IQuiControl* control, IBDValueList* arguments, void (*apply)(IQuiControl*, const char*));
int OneTextProperty(IQuiControl* control, IBDValue* value, void (*apply)(IQuiControl*, const char*));
// One object argument as a control (null for a null or foreign object): apply receives it.
int OneControlMethod(IQuiControl* control, IBDValueList* arguments,
                     void (*apply)(IQuiControl*, IQuiControl*));
// "SetScroller" of the scroll parts: IQuiScrollBase::SetScroller with the one object.
int SetScrollerMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t extra);
