#include <cstdint>
#include <vector>

#include "GP/IGPWidget2Chooser.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/widgets/arrange/CHelperDrawFloating.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/drawing/CLayeredSeatLists.h"
#include "gui/widgets/lists/CListHitFilter.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"

// note [box drawing]
// Unless the draw context skips the children this time, the clip and rectangle are limited
// to the content (less the margins) and the seats of the context's range (the whole ring
// when the range is not this box's) are drawn in two sweeps, with the seat flag 0 (the seat
// itself) and then 1 (through its tie). Each sweep draws the seats of a negative draw level,
// then those of level 0 in list order, then those of a positive level; within the levels by
// index, a negative level v at v + 128 (so -128 first), a positive one at its own value.
// Levels are read only when the box has any (option bit 0). A seat of pass mode 3 is queued
// instead, with the sweep's flag, and the queue is drawn after both sweeps. The clip and
// rectangle are put back; then, with option bit 1, while the chooser has a current seat or
// the box an anchor widget, a marked rectangle the drawn rectangle does not contain is cut
// to it.
//
// note [box hit testing]
// The point is offered first to the ellipsis seat the passes place (the first), while it is
// placed; then two sweeps run the other way round from drawing, through the ties (flag 1)
// and then the seats themselves (flag 0), each trying the positive levels, level 0 in list
// order and the negative levels. The first seat that the point hits answers, passed on into
// its deepest child when asked; a seat that stops the walk (the event's first stop byte)
// answers nothing, and the second stop byte ends the walk. The event records the seats as
// HitTestChildSeats does.

namespace {

// The seats of the level lists in level order, each held while it is visited, until the
// visit answers true; answers whether one did.
template <typename Visit> bool VisitLevels(const CLayeredSeatLists& levels, const Visit& visit)
{
    const auto visitLevel = [&](uint8_t level) {
        const std::vector<RefPtr<IGPWidgetSeatImpl>> seats = levels.GetLevel(level);
        for (const RefPtr<IGPWidgetSeatImpl>& seat : seats) {
            if (visit(seat.Get()))
                return true;
        }
        return false;
    };
    for (uint8_t level = 0; level <= levels.GetHighestLevel(); ++level) {
        if (visitLevel(level))
            return true;
    }
    return visitLevel(CLayeredSeatLists::kLastLevel);
}

template <typename Visit>
bool VisitSeats(const std::vector<RefPtr<IGPWidgetSeatImpl>>& seats, const Visit& visit)
{
    for (const RefPtr<IGPWidgetSeatImpl>& seat : seats) {
        if (visit(seat.Get()))
            return true;
    }
    return false;
}

// The seats of a box sorted by draw level: below 0, 0 in list order, above 0.
struct LevelledSeats
{
    CLayeredSeatLists below;
    std::vector<RefPtr<IGPWidgetSeatImpl>> flat;
    CLayeredSeatLists above;
};

// The nodes from the first to before the end (or the sentinel), sorted by the box's levels.
// An end that is the sentinel itself spares asking every node whether it is.
void SortByLevel(CLKLayoutBox* box, CWidgetSeatListNode* first, CWidgetSeatListNode* end,
                 LevelledSeats* seats)
{
    const bool levelled = box->HasDrawLevels();
    const bool toSentinel = end != nullptr && end->IsSentinel();
    for (CWidgetSeatListNode* node = first; node != end && (toSentinel || !node->IsSentinel());
         node = node->Next()) {
        const int8_t level = levelled ? box->GetSeatDrawLevel(node) : int8_t{0};
        if (level < 0)
            seats->below.Add(static_cast<uint8_t>(level + 128), node);
        else if (level > 0)
            seats->above.Add(static_cast<uint8_t>(level), node);
        else
            seats->flat.emplace_back(node);
    }
}

} // namespace

// See note [box drawing].
bool CLKLayoutBox::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    if (SkipChildrenOnce(context))
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    const CGPRect savedClip = context->clip;
    const CGPRect savedRect = context->rect;
    CGPRect previousClip;
    ClipToContent(&previousClip, &context->clip, &context->rect, rect);
    DrawLevels(surface, context);
    context->clip = savedClip;
    context->rect = savedRect;
    ClipMarkedRect(rect, context);
    return true;
}

void CLKLayoutBox::DrawLevels(IGPSurface* surface, WidgetDrawContext* context)
{
    CWidgetSeatList& list = SeatList();
    auto* first = dynamic_cast<CWidgetSeatListNode*>(context->firstSeat);
    auto* end = dynamic_cast<CWidgetSeatListNode*>(context->endSeat);
    if (first == nullptr || !list.Contains(first))
        first = list.GetSentinel()->Next();
    if (end == nullptr || !list.Contains(end))
        end = list.GetSentinel();
    LevelledSeats seats;
    SortByLevel(this, first, end, &seats);
    std::vector<CHelperDrawFloating> queued;
    for (uint8_t flag = 0; flag < 2; ++flag) {
        const auto draw = [&](IGPWidgetSeatImpl* seat) {
            if (seat->GetPassMode() == 3)
                queued.emplace_back(seat, flag);
            else
                seat->Draw(surface, &context->clip, context, flag != 0);
            return false;
        };
        VisitLevels(seats.below, draw);
        VisitSeats(seats.flat, draw);
        VisitLevels(seats.above, draw);
    }
    for (CHelperDrawFloating& entry : queued)
        entry.Draw(surface, &context->clip, context);
}

void CLKLayoutBox::ClipMarkedRect(const CGPRect* rect, WidgetDrawContext* context)
{
    if ((m_options & kBoxKeepMarkedRect) == 0)
        return;
    const bool current = m_chooser != nullptr && m_chooser->GetCurrentSeat() != nullptr;
    if (!current && GetAnchorWidget() == nullptr)
        return;
    if (!rect->Contains(context->markedRect))
        context->markedRect.Intersect(*rect);
}

IGPWidgetImpl* CLKLayoutBox::HitAt(IGPWidgetSeatImpl* seat, const CGPPoint* point, bool deep,
                                   CWidgetInputEvent* event, bool throughTie)
{
    IGPWidgetSeatImpl* tested = throughTie ? seat->GetTie() : seat;
    if (tested == nullptr)
        return nullptr;
    event->floatingSeat = nullptr;
    const bool hit = tested->HitTest(point, event, nullptr);
    if (event->floatingSeat != nullptr)
        event->floatingSeats.push_back(event->floatingSeat);
    if (hit) {
        event->hitSeat = tested;
        return FindDeepestChildAt(tested->GetWidgetInPlace(), point, deep, event);
    }
    if (event->stop[0] != 0)
        event->stoppingSeat = tested;
    else
        event->lastSeat = tested;
    return nullptr;
}

// See note [box hit testing].
IGPWidgetImpl* CLKLayoutBox::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    event->stop[0] = event->stop[1] = 0;
    event->hitSeat = event->stoppingSeat = event->lastSeat = nullptr;
    IGPWidgetImpl* found = nullptr;
    RefPtr<CWidgetSeatEllipsis> ellipsis = m_ellipsisSeats[0];
    if (ellipsis && ellipsis->IsLinked()) {
        found = HitAt(ellipsis.Get(), point, deep, event, false);
        if (HitWalkEnded(event))
            return found;
    }
    // Without any tie the sweep through the ties finds nothing and records nothing.
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetSeatTie* ties = registry != nullptr ? registry->GetSeatTies() : nullptr;
    const int firstFlag = ties != nullptr && !ties->IsEmpty() ? 1 : 0;
    if (!HasDrawLevels()) {
        for (int flag = firstFlag; flag >= 0; --flag) {
            if (HitInListOrder(point, deep, event, flag != 0, &found))
                return event->hitSeat != nullptr ? found : nullptr;
        }
        return nullptr;
    }
    LevelledSeats seats;
    CWidgetSeatListNode* sentinel = SeatList().GetSentinel();
    SortByLevel(this, sentinel->Next(), sentinel, &seats);
    for (int flag = firstFlag; flag >= 0; --flag) {
        const auto test = [&](IGPWidgetSeatImpl* seat) {
            found = HitAt(seat, point, deep, event, flag != 0);
            return HitWalkEnded(event);
        };
        if (VisitLevels(seats.above, test) || VisitSeats(seats.flat, test) || VisitLevels(seats.below, test))
            return event->hitSeat != nullptr ? found : nullptr;
    }
    return nullptr;
}

// A box without draw levels tests its nodes in list order, straight along the ring: most
// lie far from the point, and the filter passes those over without a call (see note
// [passing nodes over] in CListHitFilter.cpp). A node offered the point is held meanwhile;
// should it leave the ring, the sweep ends there.
bool CLKLayoutBox::HitInListOrder(const CGPPoint* point, bool deep, CWidgetInputEvent* event, bool throughTie,
                                  IGPWidgetImpl** found)
{
    CWidgetSeatListNode* sentinel = SeatList().GetSentinel();
    CListHitFilter filter(point, event, !throughTie);
    for (CWidgetSeatListNode* node = sentinel->Next(); node != sentinel;) {
        if (filter.PassOver(node)) {
            node = node->Next();
            continue;
        }
        filter.Settle();
        RefPtr<CWidgetSeatListNode> held(node);
        *found = HitAt(node, point, deep, event, throughTie);
        if (HitWalkEnded(event))
            return true;
        if (node->GetRingSentinel() != sentinel)
            return false;
        node = node->Next();
    }
    filter.Settle();
    return false;
}

bool CLKLayoutBox::HitWalkEnded(const CWidgetInputEvent* event)
{
    return event->hitSeat != nullptr || event->stop[0] != 0 || event->stop[1] != 0;
}
