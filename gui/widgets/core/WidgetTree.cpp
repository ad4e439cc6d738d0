#include "gui/widgets/core/WidgetTree.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "GP/IGPArrangeAdjuster.h"
#include "GP/IGPPainter.h"
#include "GP/IGPSurface.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPRectList.h"
#include "common/graphics/GPCoord.h"
#include "common/object/IteratorGuard.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/SeatStackRecord.h"
#include "gui/widgets/core/CLQWidget.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetCast.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [common ancestor]
// Every widget on a's chain that has a parent gets the transient mark (flag bit 30); the
// top of a's tree is never marked. b then climbs until it reaches a marked widget or a
// widget without a parent, and the marks are cleared again. So a widget and its parent
// give the parent, two widgets of one tree their nearest common ancestor (the top when
// that is the only one), and widgets of two trees the top of b's tree.
//
// note [hit testing seats]
// The event's stop bytes and result seats are cleared; the seats are asked in iterator
// order, each with the event's floating-seat slot cleared first:
//   - a hit: the seat is the hit seat; the widget it tested (the alert widget in its
//     place, else its own) is the answer, or with deep the deepest child under the point;
//     a seat that forwarded the hit to another widget (a tree node to its subtree) names it
//     in the event, and that widget, told by its forwarding hook first, takes its place;
//   - no hit, first stop byte set: the seat is the stopping seat and the answer is null;
//   - no hit otherwise: the seat is the last seat visited; the second stop byte ends the
//     walk.
// A floating seat that a seat's hit test left in the slot joins the event's gathered
// floating seats, which stay in the event for the probe (see CLQWidgetRect::OnMouse).
//
// note [measuring children]
// Every seated widget whose painter has an arrange adjuster counts: a widget whose
// adjuster size is cached counts with its cached size; any other is measured by the
// adjuster (from (0, 0)), and the size is cached and marked so. Adding up sums the
// sizes; otherwise the largest width and the largest height are added once at the end.
// Counting a cached size as (0, 0), as a literal reading would, loses the children's
// sizes whenever an auto-size widget measures again before its children's caches drop.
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

// The last interface pointer WidgetBaseOf found the widget base for; both null when none.
// Only answers of live widgets are kept (ForgetWidgetBase), so a pointer that matches names
// the same object: no class record is trusted, and a foreign object is never kept.
// User-interface thread only, like the registry.
struct WidgetBaseMemo
{
    IGPWidget2* asked = nullptr;
    IGPWidgetImpl* found = nullptr;
};

WidgetBaseMemo s_widgetBaseMemo;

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

namespace {

// Starts above 0, so that a stamp of 0 never matches.
uint64_t s_ownersStamp = 1;

} // namespace

void NoteWidgetOwnersChanged()
{
    ++s_ownersStamp;
}

uint64_t GetWidgetOwnersStamp()
{
    return s_ownersStamp;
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

void MarkArrangementChanged(IGPWidgetImpl* widget)
{
    for (IGPWidgetImpl* current = widget; current != nullptr;) {
        if (auto* laidOut = WidgetAs<CLQWidget>(current))
            laidOut->ForgetKeptArrangement();
        IQXVObject* owner = current->GetOwner();
        if (owner != nullptr && owner->IsTypeOf(kKindSeat)) {
            current->DropSizeCache(true);
            static_cast<IGPWidgetSeatBase*>(owner)->MarkDirty(true);
        }
        current = WidgetBaseOf(OwnerWidgetOf(owner));
    }
}

void DropSubtreeSizeCaches(IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return;
    widget->DropSizeCache(false);
    (void)FindChildWhere(widget, [](IGPWidgetImpl* child) {
        DropSubtreeSizeCaches(child);
        return false;
    });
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
    if (old) {
        old->DetachFromParent();
        old->ForgetOwner(owner);
    }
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

IGPWidgetImpl* WidgetBaseOf(IGPWidget2* widget)
{
    if (widget == nullptr)
        return nullptr;
    if (widget == s_widgetBaseMemo.asked)
        return s_widgetBaseMemo.found;
    auto* found = dynamic_cast<IGPWidgetImpl*>(widget);
    if (found != nullptr)
        s_widgetBaseMemo = WidgetBaseMemo{widget, found};
    return found;
}

void ForgetWidgetBase(IGPWidgetImpl* widget)
{
    if (s_widgetBaseMemo.found == widget)
        s_widgetBaseMemo = WidgetBaseMemo{};
}

void ComputeSeatRectLocal(IGPWidgetImpl* widget, const SeatStackRecord* record, CGPRect* out,
                          IGPWidgetSeatBase* seat)
{
    if (out == nullptr)
        return;
    *out = CGPRect();
    if (seat == nullptr && widget != nullptr)
        seat = widget->GetEnclosingSeat();
    if (seat == nullptr)
        return;
    ArrangeContext frame;
    if (record != nullptr) {
        frame.origin = record->origin;
        frame.rect = record->rect;
        frame.pair[0] = record->words[0];
        frame.pair[1] = record->words[1];
    }
    seat->GetRect(out, &frame, widget, 1);
}

void ComputeSeatRect(IGPWidgetImpl* widget, const SeatStackRecord* record, CGPRect* out,
                     IGPWidgetSeatBase* seat)
{
    ComputeSeatRectLocal(widget, record, out, seat);
    if (out != nullptr && record != nullptr && !out->IsNull())
        out->Offset(record->origin.x, record->origin.y);
}

void GetWidgetSeatRect(IGPWidgetImpl* widget, CGPRect* out)
{
    if (out == nullptr)
        return;
    *out = CGPRect();
    IGPWidgetSeatImpl* seat = widget != nullptr ? widget->GetEnclosingSeat() : nullptr;
    if (seat != nullptr)
        seat->GetRect(out, nullptr, widget, 1);
}

IGPWidgetImpl* FindDeepestChildAt(IGPWidgetImpl* widget, const CGPPoint* point, bool deep,
                                  CWidgetInputEvent* event)
{
    if (!deep || widget == nullptr)
        return widget;
    // A widget that answers itself for the point is the deepest.
    while (IGPWidgetImpl* child = widget->ChildAt(point, false, event)) {
        if (child == widget)
            break;
        widget = child;
    }
    return widget;
}

// See note [hit testing seats].
IGPWidgetImpl* HitTestChildSeats(IQXVObjectIterator* seats, const CGPPoint* point, bool deep,
                                 CWidgetInputEvent* event)
{
    if (seats == nullptr || event == nullptr)
        return nullptr;
    event->stop[0] = event->stop[1] = 0;
    event->hitSeat = event->stoppingSeat = event->lastSeat = nullptr;
    for (seats->First(0); !seats->IsEnd(0); seats->Next()) {
        auto* seat = static_cast<IGPWidgetSeatImpl*>(seats->GetCurrent());
        if (seat == nullptr)
            continue;
        event->floatingSeat = nullptr;
        event->forwardTarget = nullptr;
        CGPRect rect;
        const bool hit = seat->HitTest(point, event, &rect);
        if (event->floatingSeat != nullptr)
            event->floatingSeats.push_back(event->floatingSeat);
        IGPWidgetImpl* forwarded = event->forwardTarget;
        event->forwardTarget = nullptr;
        if (hit) {
            event->hitSeat = seat;
            if (forwarded == nullptr)
                return FindDeepestChildAt(seat->GetWidgetInPlace(), point, deep, event);
            forwarded->OnForwardedHit(point, event);
            return FindDeepestChildAt(forwarded, point, deep, event);
        }
        if (event->stop[0] != 0) {
            event->stoppingSeat = seat;
            return nullptr;
        }
        event->lastSeat = seat;
        if (event->stop[1] != 0)
            break;
    }
    return nullptr;
}

GPClipToken* PushSurfaceClip(IGPSurface* surface, const CGPRect* rect, bool push)
{
    if (!push || surface == nullptr || rect == nullptr)
        return nullptr;
    const CGPRectList region(*rect);
    return surface->BeginClipRegion(&region, true);
}

std::unique_ptr<char[]> GetWidgetPathPart(const char** text)
{
    if (text == nullptr || *text == nullptr)
        return nullptr;
    const char* start = *text;
    const size_t length = std::strlen(start);
    size_t cut = length;
    for (size_t i = 1; i < length; ++i) {
        if (start[i] == '/' || start[i] == '\\') {
            cut = i;
            break;
        }
    }
    std::unique_ptr<char[]> part(new (std::nothrow) char[cut + 1]);
    if (part == nullptr)
        return nullptr;
    std::memcpy(part.get(), start, cut);
    part[cut] = '\0';
    *text = cut < length ? start + cut + 1 : start + length;
    return part;
}

void NotifyArrangeSettings(IGPWidgetImpl* widget, WidgetStateRecord* state, IGPStyleSheetStack* styles)
{
    if (state != nullptr)
        state->styleSheets = styles;
    if (widget != nullptr)
        widget->NotifyParentShort(kNoticeArrangeSettings, state, 0);
}

void InitArrangeContext(IGPWidgetImpl* widget, WidgetStateRecord* state, IGPStyleSheetStack* styles,
                        ArrangeContext* out)
{
    NotifyArrangeSettings(widget, state, styles);
    if (out == nullptr)
        return;
    *out = ArrangeContext();
    out->passResult[0] = out->passResult[1] = 0;
    out->availableWidth = 0;
    out->state = state;
    out->inheritedAdjuster = widget != nullptr ? widget->GetInheritedAdjuster() : nullptr;
}

IGPArrangeAdjuster* ArrangeAdjusterOf(IGPWidgetImpl* widget)
{
    IGPPainter* painter = widget != nullptr ? widget->GetPainter(0, nullptr) : nullptr;
    return painter != nullptr ? painter->GetArrangeAdjuster() : nullptr;
}

// See note [measuring children].
void MeasureChildSizes(IQXVObjectIterator* seats, ArrangeContext* context, bool addUp, int32_t* width,
                       int32_t* height)
{
    if (seats == nullptr || width == nullptr || height == nullptr)
        return;
    int32_t largest[2] = {0, 0};
    for (seats->First(0); !seats->IsEnd(0); seats->Next()) {
        auto* seat = static_cast<IGPWidgetSeatImpl*>(seats->GetCurrent());
        IGPWidgetImpl* widget = seat != nullptr ? seat->GetWidget() : nullptr;
        IGPArrangeAdjuster* adjuster = ArrangeAdjusterOf(widget);
        if (adjuster == nullptr)
            continue;
        int32_t size[2] = {0, 0};
        if (widget->IsSizeCached()) {
            widget->GetCachedSize(&size[0], &size[1], false);
        } else {
            adjuster->AdjustPreferredSize(widget, context, &size[0], &size[1]);
            widget->SetCachedSize(size[0], size[1], false);
            widget->SetSizeCached(true);
        }
        if (addUp) {
            *width = AddCoord(*width, size[0]);
            *height = AddCoord(*height, size[1]);
        } else {
            largest[0] = std::max(largest[0], size[0]);
            largest[1] = std::max(largest[1], size[1]);
        }
    }
    if (!addUp) {
        *width = AddCoord(*width, largest[0]);
        *height = AddCoord(*height, largest[1]);
    }
}

IGPWidgetImpl* ListSelfOrChild(IGPWidgetImpl* list, uint32_t flags, bool selfAllowed)
{
    if (list == nullptr)
        return nullptr;
    if (selfAllowed && list->IsTypeOf(static_cast<int>(flags)))
        return list;
    return list->FindChild(0, "", "", flags);
}
