#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// A visitor of a widget subtree (IGPWidgetImpl::Visit). Each call receives the widget
// (borrowed) and the four values the visit was started with. Called on the
// user-interface thread.
class IGPWidgetVisiter
{
public:
    // True once the visit is to end: nothing more is entered.
    virtual bool IsStopped() = 0;
    // Answers whether to descend into the widget's children.
    virtual bool Enter(IGPWidgetImpl* widget, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) = 0;
    virtual void AfterEnter(IGPWidgetImpl* widget, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) = 0;
    virtual void BeforeLeave(IGPWidgetImpl* widget, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) = 0;
    virtual void Leave(IGPWidgetImpl* widget, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) = 0;

protected:
    ~IGPWidgetVisiter() = default;
};
