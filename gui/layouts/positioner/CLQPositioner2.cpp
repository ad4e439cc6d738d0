/*
 * Draws the frame of a positioner through its painter, at rest and during a drag. Both paths
 * describe the frame in a property bag made by one helper. DrawFrame hands that bag straight to
 * the painter, while a drag works through a draw agent: MakeDragAgent sets it up with the painter,
 * and DrawDragFeedback gives it a new bag before it draws.
 */
#include "gui/layouts/positioner/CLQPositioner2.h"

#include <new>

#include "GP/IGPPainterProvider.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/LQDebug.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/drawing/CLQDrawAgent.h"

QXV_DEBUG_CHANNEL("layouts")

namespace {

constexpr int8_t kPositionerFrameStyle = 7;

// Answers null when the bag cannot be made, so both drawing methods test the result before they
// use it.
RefPtr<IBDPropBag> PositionerFrameBag(const CGPRect& frame)
{
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (bag) {
        bag->SetChar("style", &kPositionerFrameStyle);
        bag->SetRect("brect", frame);
    }
    return bag;
}

} // namespace

CLQPositioner2::CLQPositioner2(uint32_t initialCount) : CLQPositioner(initialCount)
{
    SetDraggable(true);
}

CLQPositioner2::CLQPositioner2(CLQPositioner2& source, uint32_t initialCount)
    : CLQPositioner(source, initialCount), CGPPainterManager(source)
{
}

IQXVObject* CLQPositioner2::Clone(uint32_t)
{
    return new (std::nothrow) CLQPositioner2(*this, 1);
}

void CLQPositioner2::DrawFrame(IGPSurface* surface, const CGPRect& rect, const CGPRect& place,
                               WidgetDrawContext* context)
{
    // With the corner at (10, 20) and an offset of (30, 5) the frame is (10, 20, 40, 25).
    CWidgetSeatPosition* seat = GetPositionSeat();
    // From the corner to the offset point: an offset never set draws as 0.
    const CGPRect frame(rect.left, rect.top, AddCoord(rect.left, seat->OffsetOn(0)),
                        AddCoord(rect.top, seat->OffsetOn(1)));
    RefPtr<IBDPropBag> bag = PositionerFrameBag(frame);
    if (!bag)
        return;
    // The painter's rectangle is the buddy's place; the frame itself travels only as "brect" in
    // the bag.
    DrawWithPainter(surface, this, &place, &context->state, nullptr, bag.Get());
    if (LQDebugChannelHere::s_channel.IsOn())
        DebugPrint(true, "OnDraw l=%d   r=%d\n", frame.left, frame.right);
}

void CLQPositioner2::DrawDragFeedback(IGPSurface* surface, const CGPRect& rect, const CGPPoint& previous,
                                      const CGPPoint& point, const CGPPoint& start, CMouserTrackInfo* record)
{
    // The casts are unchecked: the record's first object must be null or a CLQDrawAgent, the type
    // MakeDragAgent makes.
    auto* agent = static_cast<CLQDrawAgent*>(static_cast<IGPWidget2*>(record->objects[0].Get()));
    RefPtr<IBDPropBag> bag = PositionerFrameBag(rect);
    if (agent == nullptr || !bag)
        return;
    bag->SetPoint("old_point", previous);
    bag->SetPoint("point", point);
    bag->SetPoint("origin", start);
    agent->SetState(WidgetStateRecord(), bag.Get());
    agent->DrawInRect(surface, &rect, nullptr);
}

RefPtr<IGPWidgetImpl> CLQPositioner2::MakeDragAgent()
{
    // The empty rectangle only fills the slot, as DrawDragFeedback supplies a bag with the real
    // one.
    auto agent = RefPtr<CLQDrawAgent>::Adopt(
        new (std::nothrow) CLQDrawAgent(GetInnerWidget(), PositionerFrameBag(CGPRect()).Get(), 0));
    if (agent) {
        agent->SetDrawer(GetPainter(0, nullptr));
        agent->SetOwner(this);
    }
    // The returned pointer takes its own reference before the local one is dropped, so the agent
    // outlives this scope.
    return RefPtr<IGPWidgetImpl>(agent.Get());
}
