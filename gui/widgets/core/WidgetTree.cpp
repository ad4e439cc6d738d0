#include "gui/widgets/core/WidgetTree.h"

#include "common/object/IteratorGuard.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

// note [common ancestor]
// Every widget on a's chain that has a parent gets the transient mark (flag bit 30); the
// top of a's tree is never marked. b then climbs until it reaches a marked widget or a
// widget without a parent, and the marks are cleared again. So a widget and its parent
// give the parent, two widgets of one tree their nearest common ancestor (the top when
// that is the only one), and widgets of two trees the top of b's tree.
//
// Only widgets with a parent are marked, and only those can be child widgets: the window
// root, the one IGPWidget2 that is not an IGPWidgetImpl, is never owned by anything.

namespace {

IGPWidgetImpl* AsChildWidget(IGPWidget2* widget)
{
    return static_cast<IGPWidgetImpl*>(widget);
}

void MarkChain(IGPWidget2* widget, bool mark)
{
    for (IGPWidget2* parent = widget->GetParent(); parent != nullptr; parent = parent->GetParent()) {
        AsChildWidget(widget)->SetTransientMark(mark);
        widget = parent;
    }
}

bool IsMarked(IGPWidget2* widget)
{
    return widget->GetParent() != nullptr && AsChildWidget(widget)->GetTransientMark();
}

} // namespace

bool IsAncestorWidget(IGPWidget2* widget, IGPWidget2* candidate)
{
    if (candidate == nullptr)
        return false;
    for (; widget != nullptr; widget = widget->GetParent()) {
        if (widget == candidate)
            return true;
    }
    return false;
}

IGPWidget2* CommonAncestorWidget(IGPWidget2* a, IGPWidget2* b)
{
    if (a == nullptr)
        return b;
    if (b == nullptr || b == a)
        return a;
    MarkChain(a, true);
    while (!IsMarked(b) && b->GetParent() != nullptr)
        b = b->GetParent();
    MarkChain(a, false);
    return b;
}

IGPWidget2* TopWidgetOf(IGPWidget2* widget)
{
    if (widget == nullptr)
        return nullptr;
    while (IGPWidget2* parent = widget->GetParent())
        widget = parent;
    return widget;
}

IGPWidgetImpl* FindChildWhere(IGPWidgetImpl* widget, const std::function<bool(IGPWidgetImpl*)>& visit)
{
    IteratorGuard children(widget->NewChildIterator(1));
    if (!children)
        return nullptr;
    for (children->First(0); !children->IsEnd(0); children->Next()) {
        auto* child = static_cast<IGPWidgetImpl*>(children->GetCurrent());
        if (child != nullptr && visit(child))
            return child;
    }
    return nullptr;
}

void AttachChildWidget(RefPtr<IGPWidgetImpl>& slot, IGPWidgetImpl* widget, IQXVObject* owner)
{
    if (slot.Get() == widget) {
        if (widget != nullptr)
            widget->SetParent(owner);
        return;
    }
    // Held until the end: the old child is released only after the slot has changed.
    RefPtr<IGPWidgetImpl> old = slot;
    if (old)
        old->DetachFromParent();
    slot = widget;
    if (widget != nullptr)
        widget->SetParent(owner);
}

IGPWidget2* OwnerWidgetOf(IQXVObject* owner)
{
    if (owner == nullptr)
        return nullptr;
    if (owner->IsTypeOf(kKindSeat))
        return static_cast<IGPWidgetSeatBase*>(owner)->GetOwner();
    return static_cast<IGPWidget2*>(owner);
}
