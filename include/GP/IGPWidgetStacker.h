#pragma once

#include "GP/ForwardGP.h"

// The stack of widgets an arrangement is inside of, carried by every arrange context:
// layouts push a widget before its children run and pop it after them. Lives for one
// arrangement, on the stack of its starter. User-interface thread only.
class IGPWidgetStacker
{
public:
    // Pushes the widget (borrowed; the stack takes one reference); null is ignored.
    virtual void Push(IGPWidget2* widget) = 0;
    // Unlinks the top entry and answers its widget with the stack's reference, which the
    // caller adopts; null for an empty stack.
    virtual IGPWidget2* Pop() = 0;
    virtual ~IGPWidgetStacker() = default;
};
