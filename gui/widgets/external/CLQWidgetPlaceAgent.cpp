/*
 * Keeps an ordered list of counted seats for flowing content and sizes, places, draws and
 * hit-tests them. Seats enter through Add, or through Attach once their external widget has a
 * span, and leave through TakeFirst or ResetAll. A seat's own rectangle carries state between
 * steps: Measure writes it at (0, 0), MoveSeat shifts it, and Arrange reads it as the final place,
 * so measuring again drops an earlier move. Both drawing methods also use the agent's rectangle
 * and draw context, which must be set beforehand.
 */
#include "gui/widgets/external/CLQWidgetPlaceAgent.h"

#include <algorithm>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/external/CLQExternalSeat.h"
#include "gui/widgets/external/CWidgetSeatTextNodeRoot.h"
#include "gui/widgets/layouters/SeatSpace.h"

namespace {

// Sizes of a seat in compress mode are held to the flow's limit.
constexpr uint8_t kModeCompress = 5;
constexpr int32_t kMaxReported = 65535;

// Clamps before narrowing, so -5 gives 0 and 70000 gives 65535 instead of wrapping to 4464.
uint16_t Saturate16(int32_t value)
{
    return static_cast<uint16_t>(std::clamp(value, 0, kMaxReported));
}

// Null for a null seat, a seat without a widget, or a widget of another class; callers test only
// the result.
CLQExternalSeat* ExternalOf(IGPWidgetSeatImpl* seat)
{
    return seat != nullptr ? dynamic_cast<CLQExternalSeat*>(seat->GetWidget()) : nullptr;
}

void ResetRingOf(IGPWidgetSeatImpl* seat)
{
    if (auto* node = dynamic_cast<CWidgetSeatTextNode*>(seat))
        node->ResetRing();
}

} // namespace

CLQWidgetPlaceAgent::~CLQWidgetPlaceAgent() = default;

// Duplicates are not looked for: a seat added twice stands twice and is moved twice by MoveAll.
void CLQWidgetPlaceAgent::Add(IGPWidgetSeatImpl* seat)
{
    if (seat != nullptr)
        m_seats.emplace_back(seat);
}

IGPWidgetSeatImpl* CLQWidgetPlaceAgent::TakeFirst()
{
    if (m_seats.empty())
        return nullptr;
    RefPtr<IGPWidgetSeatImpl> first = std::move(m_seats.front());
    m_seats.erase(m_seats.begin());
    ResetRingOf(first.Get());
    // The list's reference passes to the caller, who must release it.
    return first.Leak();
}

void CLQWidgetPlaceAgent::ResetAll()
{
    // Rings are reset while the list still holds its references, since clearing may end a seat.
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats)
        ResetRingOf(seat.Get());
    m_seats.clear();
}

// The cursor is an index that starts at 0, and the seat returned is borrowed. Taking the first
// seat in mid-walk shifts the rest down: with the cursor at 1, the next call would skip the old
// second seat.
IGPWidgetSeatImpl* CLQWidgetPlaceAgent::Next(uint32_t* cursor)
{
    if (cursor == nullptr || *cursor >= m_seats.size())
        return nullptr;
    return m_seats[(*cursor)++].Get();
}

IGPWidgetSeatImpl* CLQWidgetPlaceAgent::RingAdd(IGPWidgetSeatImpl* seat)
{
    // Only a text node root has a ring to extend; any other seat, or null, gives null.
    auto* root = dynamic_cast<CWidgetSeatTextNodeRoot*>(seat);
    return root != nullptr ? root->RingAdd() : nullptr;
}

IGPWidgetSeatImpl* CLQWidgetPlaceAgent::RingNext(IGPWidgetSeatImpl* seat)
{
    auto* root = dynamic_cast<CWidgetSeatTextNodeRoot*>(seat);
    return root != nullptr ? root->RingNext() : nullptr;
}

void CLQWidgetPlaceAgent::FinishAll()
{
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
        if (auto* node = dynamic_cast<CWidgetSeatTextNode*>(seat.Get()))
            node->FinishWalk();
    }
}

uint8_t CLQWidgetPlaceAgent::GetExternalFlag(IGPWidgetSeatImpl* seat)
{
    CLQExternalSeat* external = ExternalOf(seat);
    // Answers the mode bit itself, 0x10 or 0, not 1 or 0.
    return external != nullptr && external->GetFlag() ? kExternalFlag : 0;
}

void CLQWidgetPlaceAgent::GetSeatRect(IGPWidgetSeatImpl* seat, CGPRect* out)
{
    if (out == nullptr)
        return;
    *out = CGPRect();
    if (seat != nullptr)
        seat->GetOwnRect(out);
}

void CLQWidgetPlaceAgent::MoveAll(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats)
        MoveSeat(seat.Get(), dx, dy);
}

void CLQWidgetPlaceAgent::MoveSeat(IGPWidgetSeatImpl* seat, int32_t dx, int32_t dy)
{
    if (seat == nullptr)
        return;
    CGPRect rect;
    seat->GetOwnRect(&rect);
    rect.Offset(dx, dy);
    seat->SetOwnRect(rect);
}

void CLQWidgetPlaceAgent::Measure(IGPWidgetSeatImpl* seat, ArrangeContext* context, const int32_t* limits,
                                  uint16_t* width, uint16_t* height, uint8_t* baseline)
{
    // Index 0 is the width and 1 the height, matching the axis numbers used below and the order of
    // limits.
    int32_t size[2] = {0, 0};
    uint8_t tag = 0;
    if (seat != nullptr) {
        seat->MeasureSeat(context, &size[0], &size[1]);
        // A seat measures its widget's size whatever its mode, but a fixed axis is arranged
        // at its fixed size: the flow leaves it that room, so the widget fits what it is given.
        for (uint8_t axis = 0; axis < 2; ++axis)
            (void)seat->GetFixedModeSize(axis, &size[axis]);
        tag = seat->GetTag(false);
        // The tag is added after the fixed size is applied, so a fixed height grows by it too.
        size[1] = AddCoord(size[1], tag);
        for (uint8_t axis = 0; axis < 2; ++axis) {
            if (limits != nullptr && seat->GetArrangeType(axis) == kModeCompress)
                size[axis] = std::min(size[axis], limits[axis]);
        }
        // The limit may have cut the height below the tag, which would make the rectangle's height
        // negative. With measured height 20 and tag 4 the total is 24 and the rectangle is 20
        // high; a limit of 2 gives total 4 and rectangle height 0.
        size[1] = std::max<int32_t>(size[1], tag);
        seat->SetOwnRect(CGPRect(0, 0, Saturate16(size[0]), Saturate16(size[1]) - tag));
    }
    if (width != nullptr)
        *width = Saturate16(size[0]);
    if (height != nullptr)
        *height = Saturate16(size[1]);
    if (baseline != nullptr)
        *baseline = tag;
}

bool CLQWidgetPlaceAgent::Arrange(IGPWidgetSeatImpl* seat, ArrangeContext* context)
{
    if (seat == nullptr || context == nullptr)
        return false;
    // An external seat arranges its content from its own snapshot, so the given context goes
    // unused and the answer is false.
    if (CLQExternalSeat* external = ExternalOf(seat)) {
        external->Rearrange(seat);
        return false;
    }
    CGPRect rect;
    seat->GetOwnRect(&rect);
    // A flow text node is aligned inside its rectangle on each axis; other seats take the
    // rectangle's position and length as they are.
    if ((seat->GetFlagWord() & kTextNodeFlow) != 0 && dynamic_cast<CWidgetSeatTextNode*>(seat) != nullptr) {
        PlaceSeatAligned(seat, 0, rect, context);
        PlaceSeatAligned(seat, 1, rect, context);
        return true;
    }
    if (context->recorders.horizontal != nullptr)
        context->recorders.horizontal->Place(seat, rect.left, rect.right - rect.left);
    if (context->recorders.vertical != nullptr)
        context->recorders.vertical->Place(seat, rect.top, rect.bottom - rect.top);
    return true;
}

void CLQWidgetPlaceAgent::Attach(IGPWidgetSeatImpl* seat, int32_t, int32_t start, int32_t end)
{
    CLQExternalSeat* external = ExternalOf(seat);
    if (external == nullptr)
        return;
    // The span is set before the seat is listed; seats without an external widget are ignored.
    external->SetSpanRange(start, end);
    Add(seat);
}

bool CLQWidgetPlaceAgent::Draw(IGPSurface* surface, IGPWidgetSeatImpl* seat)
{
    return seat != nullptr && seat->Draw(surface, &m_rect, m_drawContext, false);
}

// The seat is placed first where it stands after the drawing: by the pair, moved by
// (x, y) less the agent's corner, in its owner's coordinates, where input finds it (at
// (0, 0) without a pair). It then draws with the context's origin moved so that its corner
// lands on (x, y) whatever its owner's corner. Placed once, a seat that keeps its place
// tells its span's listeners nothing. An axis without a recorder keeps the seat's own
// rectangle.
bool CLQWidgetPlaceAgent::DrawAt(IGPSurface* surface, IGPWidgetSeatImpl* seat, int32_t x, int32_t y,
                                 const CGPPoint* pair)
{
    if (seat == nullptr || m_drawContext == nullptr)
        return false;
    // With the agent's left at 10, x at 30 and pair x at 5, the seat is placed at 5 + 30 - 10 =
    // 25.
    const CGPPoint at = pair != nullptr ? CGPPoint(AddCoord(pair->x, int64_t{x} - m_rect.left),
                                                   AddCoord(pair->y, int64_t{y} - m_rect.top))
                                        : CGPPoint(0, 0);
    const SeatRecorderPair& recorders = m_drawContext->recorders;
    CGPRect rect;
    seat->GetOwnRect(&rect);
    const int32_t width = ClampToCoord(int64_t{rect.right} - rect.left);
    const int32_t height = ClampToCoord(int64_t{rect.bottom} - rect.top);
    if (recorders.horizontal != nullptr)
        recorders.horizontal->Place(seat, at.x, width);
    else
        rect = CGPRect(at.x, rect.top, AddCoord(at.x, width), rect.bottom);
    if (recorders.vertical != nullptr)
        recorders.vertical->Place(seat, at.y, height);
    else
        rect = CGPRect(rect.left, at.y, rect.right, AddCoord(at.y, height));
    if (recorders.horizontal == nullptr || recorders.vertical == nullptr)
        seat->SetOwnRect(rect);
    CGPRect area = m_rect;
    area.MoveTo(x, y);
    const CGPPoint origin = m_drawContext->origin;
    // Continuing that example, the origin becomes 30 - 25 = 5, so a seat standing at 25 is drawn
    // at 30.
    m_drawContext->origin = CGPPoint(AddCoord(x, -int64_t{at.x}), AddCoord(y, -int64_t{at.y}));
    const bool drawn = seat->Draw(surface, &area, m_drawContext, false);
    // The context is shared with later draws, so the shifted origin must not outlast this one.
    m_drawContext->origin = origin;
    return drawn;
}

IGPWidgetImpl* CLQWidgetPlaceAgent::FindWidgetAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
        // The first seat hit in list order decides, even when the search below it finds null;
        // later seats are not asked.
        if (seat->HitTest(point, event, nullptr))
            return FindDeepestChildAt(seat->GetWidget(), point, deep, event);
    }
    return nullptr;
}
