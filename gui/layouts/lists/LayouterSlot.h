#pragma once

#include <new>

#include "gui/widgets/core/CLQWidget.h"

// The layouter a layout keeps: made on first use and then owned (the widget's option bit
// 3), or handed in from outside and borrowed (it outlives the layout). One definition for
// every layout with a layouter slot, so that none frees a layouter it did not make.

// The slot's layouter, a new Default made and owned when there is none; null when memory
// runs out.
template <typename Default, typename Layouter> Layouter* EnsureLayouter(CLQWidget& layout, Layouter*& slot)
{
    if (slot == nullptr) {
        slot = new (std::nothrow) Default();
        layout.SetOwnsLayouter(slot != nullptr);
    }
    return slot;
}

// Replaces the slot's layouter, deleting the old one only when the layout made it. Setting
// the one in use changes nothing; the new one is borrowed.
template <typename Layouter> void ReplaceLayouter(CLQWidget& layout, Layouter*& slot, Layouter* layouter)
{
    if (layouter == slot)
        return;
    if (layout.OwnsLayouter())
        delete slot;
    slot = layouter;
    layout.SetOwnsLayouter(false);
}

// The copy step of a layout: a layouter handed in from outside is shared with the source,
// one the source made stays the source's (the copy makes its own when it needs one).
template <typename Layouter>
void CopyLayouterSlot(CLQWidget& copy, CLQWidget& source, Layouter*& slot, Layouter* sourceSlot)
{
    slot = source.OwnsLayouter() ? nullptr : sourceSlot;
    copy.SetOwnsLayouter(false);
}
