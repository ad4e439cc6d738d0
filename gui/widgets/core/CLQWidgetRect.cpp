#include "gui/widgets/core/CLQWidgetRect.h"

#include <algorithm>

#include "GP/IGPArrangeAdjuster.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "common/object/IteratorGuard.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CArrangeBreakPointProxy.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/registry/CWidgetMouseShower.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [measuring]
// A widget measures its content (GetContentSize), adds its margins and, when the content
// allows it, scales each axis by the context's percent pair (the seat's scale bytes); the
// conversions saturate at the ends of the 32-bit range. The result is kept: in the current
// break point while a wrapping layout's trial has break points bound to the context, else
// in the widget's size cache. A kept size is answered again without measuring until it is
// dropped (request 15 climbing through the widget, or DropSizeCache).
//
// Before scaling, when the enclosing seat lets it, the painter's arrange adjuster measures
// the widget, and with auto size the children measured by their adjusters are added (or
// the largest taken, see MeasureChildSizes). While a widget measures, the state's hover
// byte tells whether the pointer is over it (hover-tracked widgets only).
//
// note [widget passes]
// Each entry of a pass, the same for both axes:
//   1. The repeat flag and the repeat requests are saved; the requests start at 0. The
//      state's hover byte takes the widget's hover state.
//   2. The content rectangle is the widget's rectangle from the context, moved to the
//      origin, less the margins; the painter's adjuster, when there is one, adjusts it
//      for the axis and, when the context holds a measured size, to that size.
//   3. The context's measured size is saved; with auto size the widget measures itself
//      into it, else it reads (-1, -1) while the hook runs.
//   4. The context's option byte takes option 12.
//   5. The vertical entry installs a fresh pair of hover counters for its children.
//   6. The hook answers the length it needed. The horizontal entry leaves, as the pass
//      result, the overflow of the width (0 when none) and -1; the vertical one the
//      available width beyond the content width (-1 when none) and the overflow of the
//      height (0 when none).
//   7. The measured size is put back.
//   8. When some child seat of pass mode 3 asked for it in the first run, no arrangement
//      batch is open and this is not already the second run, the hook runs once more with
//      the repeat flag set (those seats then stay out). A hook runs at most twice.
//   9. The vertical entry derives the hover level from its children's counts (2 when one
//      needs a new arrangement, 1 when one needs a redraw) and, unless the widget tracks
//      the hover itself, adds the counts to the parent's pair when there is one.
//  10. Hover byte, repeat flag and requests are restored.

namespace {

int32_t Overflow(int32_t needed, int32_t available)
{
    const int64_t over = static_cast<int64_t>(needed) - available;
    return over < 1 ? 0 : ClampToCoord(over);
}

// The window root's arrangement batches come with the root; until then no window has an
// open batch, and a context without window never has one.
bool IsBatchOpen(const ArrangeContext*)
{
    return false;
}

CWidgetMouseShower* MouseShower(bool create)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    if (registry == nullptr)
        return nullptr;
    return create ? registry->GetMouseShower(true) : registry->PeekMouseShower();
}

} // namespace

uint8_t TakeHoverState(CLQWidgetRect* widget, uint8_t* hover)
{
    CWidgetMouseShower* shower = MouseShower(false);
    return shower != nullptr ? shower->GetHoverState(widget, hover) : *hover;
}

CLQWidgetRect::~CLQWidgetRect()
{
    if (CWidgetMouseShower* shower = MouseShower(false))
        shower->Remove(this);
}

bool CLQWidgetRect::IsHoverTracked()
{
    CWidgetMouseShower* shower = MouseShower(false);
    return shower != nullptr && shower->Find(this) != nullptr;
}

void CLQWidgetRect::SetHoverTracked(bool tracked)
{
    if (tracked == IsHoverTracked())
        return;
    if (CWidgetMouseShower* shower = MouseShower(tracked)) {
        if (tracked)
            shower->Add(this);
        else
            shower->Remove(this);
    }
}

void CLQWidgetRect::AddHoverLevel(ArrangeContext* context)
{
    if (context == nullptr || context->hoverCounters == nullptr)
        return;
    const uint8_t level = GetHoverLevel();
    if (level == 1 || level == 2)
        context->hoverCounters[level - 1] = AddCoord(context->hoverCounters[level - 1], 1);
}

void CLQWidgetRect::OnStateChangedQuiet(uint32_t oldValue, uint32_t newValue, int32_t* counter)
{
    if (IsHoverTracked() || GetHoverLevel() != 2)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    int32_t handled = 0;
    OnHoverChanged(nullptr, oldValue, newValue, &handled);
    if (oldValue != newValue) {
        if (counter != nullptr)
            *counter = AddCoord(*counter, 1);
        if (handled == 0)
            RequestArrange();
    }
    if (counter != nullptr)
        *counter = AddCoord(*counter, handled);
}

void CLQWidgetRect::MeasureContent(ArrangeContext* context, int32_t size[2])
{
    const uint8_t scale[2] = {context != nullptr ? context->scale[0] : uint8_t{100},
                              context != nullptr ? context->scale[1] : uint8_t{100}};
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    const uint8_t hover = state != nullptr ? TakeHoverState(this, &state->hover) : 0;
    size[0] = 0;
    size[1] = 0;
    const bool scalable = GetContentSize(context, &size[0], &size[1]);
    int8_t margins[4];
    GetMargins(margins);
    size[0] = AddCoord(size[0], static_cast<int64_t>(margins[0]) + margins[2]);
    size[1] = AddCoord(size[1], static_cast<int64_t>(margins[1]) + margins[3]);
    MeasureWithAdjuster(context, size);
    for (int axis = 0; axis < 2 && scalable; ++axis) {
        if (scale[axis] != 100)
            size[axis] = ClampToCoord(scale[axis] / 100.0 * size[axis]);
    }
    if (state != nullptr)
        state->hover = hover;
}

// The enclosing seat may let the painter's adjuster measure; with auto size the children
// measured through their adjusters count too.
void CLQWidgetRect::MeasureWithAdjuster(ArrangeContext* context, int32_t size[2])
{
    IGPWidgetSeatImpl* seat = GetSeat(true);
    uint8_t byAdjuster = 1;
    if (seat != nullptr && !seat->IsNotSubtree(this, &byAdjuster))
        return;
    IGPArrangeAdjuster* adjuster = GetArrangeAdjuster();
    if (byAdjuster == 0 || adjuster == nullptr)
        return;
    MeasureByAdjuster(adjuster, context, &size[0], &size[1]);
    if (!IsAutoSize())
        return;
    IteratorGuard seats(NewSeatIterator(1));
    MeasureChildSizes(seats.Get(), context, SumsChildSizes(), &size[0], &size[1]);
}

void CLQWidgetRect::MeasureByAdjuster(IGPArrangeAdjuster* adjuster, ArrangeContext* context, int32_t* width,
                                      int32_t* height)
{
    if (adjuster != nullptr)
        adjuster->AdjustPreferredSize(this, context, width, height);
}

IGPArrangeAdjuster* CLQWidgetRect::GetArrangeAdjuster()
{
    return ArrangeAdjusterOf(this);
}

IGPWidgetImpl* CLQWidgetRect::GetTiedWidget(IGPWidgetSeatImpl* seat, bool isTieSeat)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetSeatTie* ties = registry != nullptr ? registry->GetSeatTies() : nullptr;
    return ties != nullptr && seat != nullptr ? ties->GetTiedWidget(seat, isTieSeat) : nullptr;
}

CWidgetSeatTieNode* CLQWidgetRect::TieSeat(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetSeatTie* ties = registry != nullptr ? registry->GetSeatTies() : nullptr;
    return ties != nullptr ? ties->Set(seat, this, widget) : nullptr;
}

void CLQWidgetRect::AdjustContentRect(CGPRect* content, ArrangeContext* context, bool vertical)
{
    IGPArrangeAdjuster* adjuster = GetArrangeAdjuster();
    if (adjuster == nullptr)
        return;
    adjuster->AdjustItemRect(this, vertical ? 0 : 1, content);
    if (context->measured[0] == -1 && context->measured[1] == -1)
        return;
    int32_t added = 0;
    adjuster->AdjustItemSizes(this, context, context->measured[0], context->measured[1], content, &added);
}

// See note [measuring].
void CLQWidgetRect::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    CArrangeBreakPointProxy* breakPoints = context != nullptr ? context->breakPoints : nullptr;
    ArrangeBreakPointRecord* entry = breakPoints != nullptr ? breakPoints->GetCurrent() : nullptr;
    int32_t size[2] = {CachedWidth(), CachedHeight()};
    if (entry != nullptr) {
        if (entry->measured.IsUnset()) {
            MeasureContent(context, size);
            entry->measured.Set(size[0], size[1]);
        }
        size[0] = entry->measured.x;
        size[1] = entry->measured.y;
    } else if (HasNoCachedSize()) {
        MeasureContent(context, size);
        SetCachedSize(size[0], size[1], false);
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

void CLQWidgetRect::ContentRect(ArrangeContext* context, CGPRect* content)
{
    const CGPRect& rect = context->rect;
    content->left = 0;
    content->top = 0;
    content->right = AddCoord(0, static_cast<int64_t>(rect.right) - rect.left);
    content->bottom = AddCoord(0, static_cast<int64_t>(rect.bottom) - rect.top);
    ApplyMargins(content);
}

void CLQWidgetRect::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RunPass(context, parent, false);
}

void CLQWidgetRect::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RunPass(context, parent, true);
}

int32_t CLQWidgetRect::RunHook(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent,
                               bool vertical)
{
    return vertical ? OnVertArrange(content, context, parent) : OnHorzArrange(content, context, parent);
}

// See note [widget passes].
void CLQWidgetRect::RunPass(ArrangeContext* context, ArrangeContext* parent, bool vertical)
{
    if (context == nullptr)
        return;
    if (context->keptRoot != this)
        ForgetKeptArrangement();
    RefPtr<IGPWidgetImpl> protector(this);
    const uint8_t savedFlag = context->repeatFlag;
    const int32_t savedRequests = context->repeatRequests;
    context->repeatRequests = 0;
    WidgetStateRecord* state = context->state;
    const uint8_t hover = state != nullptr ? TakeHoverState(this, &state->hover) : 0;
    CGPRect content;
    ContentRect(context, &content);
    AdjustContentRect(&content, context, vertical);
    int32_t savedMeasured[2];
    std::copy_n(context->measured, 2, savedMeasured);
    if (IsAutoSize())
        MeasureSize(context, &context->measured[0], &context->measured[1]);
    else
        std::fill_n(context->measured, 2, -1);
    context->widgetOptions = (context->widgetOptions & ~0xFFu) | (GetOption12() ? 1u : 0u);
    int32_t counters[2] = {0, 0};
    int32_t* parentCounters = context->hoverCounters;
    if (vertical)
        context->hoverCounters = counters;
    const int32_t needed = RunHook(&content, context, parent, vertical);
    if (vertical) {
        const int64_t spare = static_cast<int64_t>(context->availableWidth) - content.Width();
        context->passResult[0] = spare < 1 ? -1 : ClampToCoord(spare);
        context->passResult[1] = Overflow(needed, content.Height());
    } else {
        context->passResult[0] = Overflow(needed, content.Width());
        context->passResult[1] = -1;
    }
    std::copy_n(savedMeasured, 2, context->measured);
    if (!IsBatchOpen(context) && savedFlag == 0 && context->repeatRequests > 0) {
        context->repeatFlag = 1;
        context->repeatRequests = 0;
        RunHook(&content, context, parent, vertical);
    }
    if (vertical) {
        CountHover(counters, parentCounters);
        context->hoverCounters = parentCounters;
    }
    if (state != nullptr)
        state->hover = hover;
    context->repeatFlag = savedFlag;
    context->repeatRequests = savedRequests;
}

void CLQWidgetRect::CountHover(const int32_t counters[2], int32_t* parentCounters)
{
    SetHoverLevel(counters[1] >= 1 ? 2 : (counters[0] > 0 ? 1 : 0));
    if (IsHoverTracked() || parentCounters == nullptr)
        return;
    parentCounters[0] = AddCoord(parentCounters[0], counters[0]);
    parentCounters[1] = AddCoord(parentCounters[1], counters[1]);
}
