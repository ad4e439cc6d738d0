#include "gui/widgets/external/CLQExternalSeat.h"

#include <algorithm>
#include <new>

#include "GP/IGPSeatRecorder.h"
#include "gui/widgets/arrange/ArrangeRunObjects.h"
#include "gui/widgets/arrange/CSeatRecorderPolymorphic.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [external snapshot]
// The seat takes part in a pass by keeping the pass' context, and arranges its content
// again later, when that pass has long ended. So the snapshot keeps values only: every
// pointer into the finished arrangement (state, style sheets, beginnings, stacker, hover
// counters, break points, the restricted range, the adjuster, the window and surface) is
// cleared when it is taken, and Rearrange supplies its own for the call, as ArrangeWidget
// does: the widget's window context and surface, a fresh stacker, no hover counters,
// fresh beginnings, style-sheet stack and state. The recorders are kept
// only when they are polymorphic recorders (their spans live in their own tables, owned by
// a reference widget): the snapshot holds each with a reference until it is replaced or
// the seat is destroyed. Any other recorder (the normal ones of the pass, the break-point
// recorders of a wrapping trial) lived on the pass' stack, and fresh normal recorders run
// instead.

namespace {

constexpr int32_t kMaxSpanLength = 65535;

uint16_t SaturateSpan(int32_t start, int32_t end)
{
    const int64_t length = static_cast<int64_t>(end) - start;
    return static_cast<uint16_t>(std::clamp<int64_t>(length, 0, kMaxSpanLength));
}

} // namespace

CLQExternalSeat::CLQExternalSeat(uint8_t axis, bool flag)
    : CLQWidgetIncarnate(static_cast<IGPWidgetImpl*>(nullptr), 1),
      m_mode(static_cast<uint8_t>((axis & kExternalAxisMask) | (flag ? kExternalFlag : 0)))
{
}

CLQExternalSeat::CLQExternalSeat(CLQExternalSeat& source)
    : CLQWidgetIncarnate(source, 1), m_mode(source.m_mode & (kExternalAxisMask | kExternalFlag))
{
}

CLQExternalSeat::~CLQExternalSeat() = default;

IQXVObject* CLQExternalSeat::Clone(uint32_t)
{
    return new (std::nothrow) CLQExternalSeat(*this);
}

bool CLQExternalSeat::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return CLQWidgetIncarnate::Draw(surface, context);
    const CGPPoint origin = context->origin;
    const bool drawn = CLQWidgetIncarnate::Draw(surface, context);
    context->origin = origin;
    return drawn;
}

bool CLQExternalSeat::MatchesAxis(uint8_t axis) const
{
    const uint8_t own = m_mode & kExternalAxisMask;
    return own <= 1 && axis <= 1 && own == axis;
}

bool CLQExternalSeat::TakeContext(IGPWidgetSeatImpl* seat, uint8_t axis, const CGPRect* rect,
                                  const ArrangeContext* context)
{
    if (!MatchesAxis(axis) || context == nullptr)
        return false;
    m_snapshot = *context;
    m_snapshot.windowContext = nullptr;
    m_snapshot.gpWindow = nullptr;
    m_snapshot.surface = nullptr;
    m_snapshot.state = nullptr;
    m_snapshot.inheritedAdjuster = nullptr;
    m_snapshot.beginnings = nullptr;
    m_snapshot.hoverCounters = nullptr;
    m_snapshot.stacker = nullptr;
    m_snapshot.breakPoints = nullptr;
    m_snapshot.rangeFirst = nullptr;
    m_snapshot.rangeEnd = nullptr;
    m_snapshot.recorders = {};
    m_rect = rect != nullptr ? *rect : CGPRect();
    m_mode |= kExternalSnapshot;
    KeepRecorders(context);
    if ((m_mode & kExternalSpan) != 0 && seat != nullptr) {
        RefPtr<IGPWidgetImpl> protector(this);
        ArrangeContext pass = *context;
        ArrangeText(seat, &pass);
    }
    return true;
}

void CLQExternalSeat::KeepRecorders(const ArrangeContext* context)
{
    IGPSeatRecorder* asked =
        (m_mode & kExternalAxisMask) == 0 ? context->recorders.horizontal : context->recorders.vertical;
    const bool keeps = asked != nullptr && asked->KeepsPositions();
    m_mode =
        static_cast<uint8_t>(keeps ? m_mode | kExternalKeepsPositions : m_mode & ~kExternalKeepsPositions);
    m_kept[0] = keeps ? dynamic_cast<CSeatRecorderPolymorphic*>(context->recorders.horizontal) : nullptr;
    m_kept[1] = keeps ? dynamic_cast<CSeatRecorderPolymorphic*>(context->recorders.vertical) : nullptr;
}

void CLQExternalSeat::ArrangeText(IGPWidgetSeatImpl* seat, ArrangeContext* context)
{
    if (seat == nullptr || context == nullptr)
        return;
    const uint8_t axis = m_mode & kExternalAxisMask;
    const int32_t end =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(m_spanStart) + m_spanLength, INT32_MAX));
    const CGPRect span(m_spanStart, m_spanStart, end, end);
    PlaceSeatAligned(seat, axis, span, context);
    ArrangeContext pass = *context;
    if (axis == 1)
        ArrangeSeatAtVert(seat, m_rect, context, &pass);
    else
        ArrangeSeatAt(seat, m_rect, context, &pass);
}

void CLQExternalSeat::Rearrange(IGPWidgetSeatImpl* seat)
{
    if ((m_mode & kExternalSnapshot) == 0 || seat == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    // Held for the call: the content's pass may replace the snapshot.
    RefPtr<CSeatRecorderPolymorphic> kept[2] = {m_kept[0], m_kept[1]};
    ArrangeRunObjects run;
    ArrangeContext context = m_snapshot;
    run.Bind(&context);
    context.windowContext = GetWindowContext();
    context.gpWindow = context.windowContext != nullptr ? context.windowContext->gpWindow : nullptr;
    context.surface = GetSurface();
    if (kept[0])
        context.recorders.horizontal = kept[0].Get();
    if (kept[1])
        context.recorders.vertical = kept[1].Get();
    FillArrangedState(&run.state);
    ArrangeText(seat, &context);
}

void CLQExternalSeat::SetSpanRange(int32_t start, int32_t end)
{
    m_mode |= kExternalSpan;
    m_spanStart = start;
    m_spanLength = SaturateSpan(start, end);
}
