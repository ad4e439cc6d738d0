/*
 * Makes a flip act as a scroller by finding the scroller of the page shown now and passing each
 * request to it. The lookup is repeated at every call and nothing is cached, so a page change
 * counts from the next call on. Notifications go the other way: those of the current scroller are
 * retold to the observers with the flip as their source, and a page change sends position and
 * range for both axes. Without a scroller, queries answer neutral values and moves do nothing.
 */
#include "gui/layouts/scrolling/CLKLayoutFlipScrollerSupplier.h"

#include "GP/IGPScrollController.h"
#include "common/object/RefPtr.h"

CLKLayoutFlipScrollerSupplier::CLKLayoutFlipScrollerSupplier() : CLKLayoutFlip(false, false, 1u) {}

IGPScroller* CLKLayoutFlipScrollerSupplier::GetCurrentScroller()
{
    // Walks inward from the page, so a scroller wrapped in other widgets is still found; the
    // outermost one that answers wins. With no widget at the index the loop does not run and the
    // answer is null.
    for (IGPWidgetImpl* widget = GetWidgetAt(GetIndex()); widget != nullptr;
         widget = widget->GetInnerWidget()) {
        if (IGPScroller* scroller = widget->GetScroller())
            return scroller;
    }
    return nullptr;
}

// The sender is passed on unchanged, here and in the other moves, because OnChildPositionChanged
// compares it with the observers when it comes back with a notification.
float CLKLayoutFlipScrollerSupplier::ScrollByScaled(const void* sender, int32_t axis, float part, float scale,
                                                    bool redraw)
{
    IGPScroller* scroller = GetCurrentScroller();
    return scroller != nullptr ? scroller->ScrollByScaled(sender, axis, part, scale, redraw) : 0.0f;
}

float CLKLayoutFlipScrollerSupplier::ScrollBy(const void* sender, int32_t axis, float delta, bool redraw)
{
    IGPScroller* scroller = GetCurrentScroller();
    return scroller != nullptr ? scroller->ScrollBy(sender, axis, delta, redraw) : 0.0f;
}

void CLKLayoutFlipScrollerSupplier::ScrollToScaled(const void* sender, int32_t axis, float part, float scale,
                                                   bool redraw)
{
    if (IGPScroller* scroller = GetCurrentScroller())
        scroller->ScrollToScaled(sender, axis, part, scale, redraw);
}

void CLKLayoutFlipScrollerSupplier::ScrollTo(const void* sender, int32_t axis, float position, bool redraw)
{
    if (IGPScroller* scroller = GetCurrentScroller())
        scroller->ScrollTo(sender, axis, position, redraw);
}

void CLKLayoutFlipScrollerSupplier::ScrollToFraction(const void* sender, int32_t axis, float fraction,
                                                     bool redraw)
{
    if (IGPScroller* scroller = GetCurrentScroller())
        scroller->ScrollToFraction(sender, axis, fraction, redraw);
}

void CLKLayoutFlipScrollerSupplier::QueueArrange(ArrangeContext* context)
{
    if (IGPScroller* scroller = GetCurrentScroller())
        scroller->QueueArrange(context);
}

bool CLKLayoutFlipScrollerSupplier::HasRange(int32_t axis)
{
    IGPScroller* scroller = GetCurrentScroller();
    // False without a scroller, which agrees with the 0 from GetRange.
    return scroller != nullptr && scroller->HasRange(axis);
}

int32_t CLKLayoutFlipScrollerSupplier::GetRange(int32_t axis)
{
    IGPScroller* scroller = GetCurrentScroller();
    return scroller != nullptr ? scroller->GetRange(axis) : 0;
}

float CLKLayoutFlipScrollerSupplier::GetFraction(int32_t axis)
{
    IGPScroller* scroller = GetCurrentScroller();
    return scroller != nullptr ? scroller->GetFraction(axis) : 0.0f;
}

float CLKLayoutFlipScrollerSupplier::GetPosition(int32_t axis)
{
    IGPScroller* scroller = GetCurrentScroller();
    return scroller != nullptr ? scroller->GetPosition(axis) : 0.0f;
}

void CLKLayoutFlipScrollerSupplier::SplitStep(int16_t step, float* horizontal, float* vertical)
{
    if (IGPScroller* scroller = GetCurrentScroller()) {
        scroller->SplitStep(step, horizontal, vertical);
        return;
    }
    // Without a scroller both outputs are still written, so the caller does not read unset values;
    // either pointer may be null here.
    if (horizontal != nullptr)
        *horizontal = 0.0f;
    if (vertical != nullptr)
        *vertical = 0.0f;
}

void CLKLayoutFlipScrollerSupplier::RequestRedraw(void* unused1, void* unused2, bool redraw)
{
    if (IGPScroller* scroller = GetCurrentScroller())
        scroller->RequestRedraw(unused1, unused2, redraw);
}

void CLKLayoutFlipScrollerSupplier::NotifyRewind(const void* sender, int32_t axis, bool redraw)
{
    if (IGPScroller* scroller = GetCurrentScroller())
        scroller->NotifyRewind(sender, axis, redraw);
}

IGPWidgetImpl* CLKLayoutFlipScrollerSupplier::GetScrolledWidget(int32_t* seatIndex, bool mark)
{
    IGPScroller* scroller = GetCurrentScroller();
    if (scroller != nullptr)
        return scroller->GetScrolledWidget(seatIndex, mark);
    // The index is written here too: -1 goes with the null answer.
    if (seatIndex != nullptr)
        *seatIndex = -1;
    return nullptr;
}

void CLKLayoutFlipScrollerSupplier::SetPosition(const void* sender, int32_t axis, float position)
{
    if (IGPScroller* scroller = GetCurrentScroller())
        scroller->SetPosition(sender, axis, position);
}

void CLKLayoutFlipScrollerSupplier::OnChildRangeChanged(IGPScroller* scroller, ArrangeContext* context,
                                                        int32_t axis, int32_t oldRange, int32_t newRange,
                                                        int32_t)
{
    // A page that is not shown may report as well; its change is dropped, and OnCurrentChanged
    // sends its values once it is shown. The null test is needed because GetCurrentScroller may
    // also answer null, and two nulls would compare equal.
    if (scroller == nullptr || scroller != GetCurrentScroller())
        return;
    // An observer may release the flip while it is being told, so a reference is held until the
    // telling ends.
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    TellObservers(
        [&](IGPScrollController* o) { o->OnRangeChanged(this, context, axis, oldRange, newRange); });
}

void CLKLayoutFlipScrollerSupplier::OnChildPositionChanged(IGPScroller* scroller, int32_t axis,
                                                           float oldPosition, float newPosition,
                                                           const void* sender, int32_t)
{
    if (scroller == nullptr || scroller != GetCurrentScroller())
        return;
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    TellObservers([&](IGPScrollController* o) {
        // The last argument is true for the observer that asked for the move itself. The match is
        // by address, so a sender must pass its IGPScrollController pointer; a pointer to another
        // base of the same object could differ.
        o->OnPositionChanged(this, axis, oldPosition, newPosition, static_cast<const void*>(o) == sender);
    });
}

// Ignores its arguments and reads through GetIndex, so the index must already be the new one when
// this runs.
void CLKLayoutFlipScrollerSupplier::OnCurrentChanged(int32_t, int32_t, bool)
{
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    for (int32_t axis = 0; axis < 2; ++axis) {
        // Read once per axis before the telling, so the observers of an axis get the same pair. A
        // page without a scroller sends position 0 and range 0, which replaces the values of the
        // former page.
        const float position = GetPosition(axis);
        const int32_t range = GetRange(axis);
        TellObservers([&](IGPScrollController* o) { o->SyncPosition(this, axis, position, range); });
    }
}
