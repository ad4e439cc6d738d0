#include "gui/painting/animators/CGPFlyerBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "GP/IGPWidgetPlacer.h"
#include "gui/painting/animators/CGPAnimatorFrame.h"
#include "gui/painting/animators/EaseValue.h"

// note [flyers]
// Arrange steps the counter, reads the widget size from the frame's current rectangle,
// reads the flight area again when the place says it changed (a seat's rectangle in the
// window, or the place's fixed rectangle; any other place keeps the area it had), shrinks
// it by the place's margins into the frame's work rectangle and moves the current
// rectangle's corner to the position the kind computes.
//
// Each axis keeps its own "placed" flag: an axis not placed yet starts at its start
// fraction of the area (start / 255 of its extent), and a wrap or exit clears the flag
// rather than setting the coordinate to 0, so that a flyer that really reaches 0 (an area
// starting at 0) stays there. Bit 12 set moves x towards the left, bit 13 y upwards.
//
// Bounce: an axis that leaves the area is put back at its edge and turns, one run counted
// per bounce. Wrap: an axis whose widget has wholly left by the left or top edge counts a
// run and is placed again on the next frame.

namespace {

constexpr char kSizeChanged[] = "sizechanged";
constexpr char kUnsizeChanged[] = "unsizechanged";
// What seats answer to IsTypeOf.
constexpr int kSeatType = 13;

IGPWidgetPlacer* AsSeat(IQXVObject* object)
{
    if (object == nullptr || !object->IsTypeOf(kSeatType))
        return nullptr;
    return static_cast<IGPWidgetPlacer*>(object);
}

int32_t StartOf(int32_t origin, uint8_t start, int32_t extent)
{
    const int64_t placed = origin + static_cast<int64_t>(start) * extent / 255;
    return static_cast<int32_t>(std::clamp<int64_t>(placed, INT32_MIN, INT32_MAX));
}

} // namespace

CGPFlyerBase::CGPFlyerBase(uint8_t direction, uint8_t curve) : CGPAnimatorXImpl<IGPFlyer>(direction, curve)
{
    PutBit(kSwitchBit, true);
}

CGPFlyerBase::~CGPFlyerBase()
{
    IQXVObject* seat = m_place.GetWidget();
    if (seat != nullptr && seat != m_subscribed.Get())
        seat->Call(kUnsizeChanged, nullptr, nullptr, static_cast<IGPFlyer*>(this), 0);
    Subscribe(nullptr);
}

bool CGPFlyerBase::OnEvent(IGPWidget2*, uint32_t, IBDPropBag*, IQXVObject**)
{
    m_place.SetChanged(true);
    return false;
}

void CGPFlyerBase::Arrange(IGPSurface*, CGPAnimatorFrame* frame)
{
    if (frame == nullptr || !Step())
        return;
    m_width = frame->current.Width();
    m_height = frame->current.Height();
    if (m_place.IsChanged()) {
        m_place.SetChanged(false);
        ReadArea();
    }
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    m_place.GetMargins(left, top, right, bottom);
    frame->work = m_area;
    frame->work.DeflateSides(left, top, right, bottom);
    int32_t x = 0;
    int32_t y = 0;
    if (ComputePosition(&x, &y, &frame->work)) {
        frame->current.MoveTo(x, y);
        frame->previous = frame->current;
    }
}

void CGPFlyerBase::ReadArea()
{
    if (m_place.GetKind() == CGPRelativePlace::kKindRect) {
        Subscribe(nullptr);
        m_place.GetRect(m_area);
        return;
    }
    IQXVObject* object = m_place.GetWidget();
    IGPWidgetPlacer* seat = AsSeat(object);
    if (seat == nullptr)
        return;
    seat->GetRectInWindow(nullptr, &m_area);
    Subscribe(object);
}

void CGPFlyerBase::Subscribe(IQXVObject* seat)
{
    IQXVObject* self = static_cast<IGPFlyer*>(this);
    if (m_subscribed.Get() != seat) {
        RefPtr<IQXVObject> left = std::move(m_subscribed);
        m_subscribed = seat;
        if (left)
            left->Call(kUnsizeChanged, nullptr, nullptr, self, 0);
    }
    if (seat != nullptr)
        seat->Call(kSizeChanged, nullptr, nullptr, self, 0);
}

int32_t CGPFlyerBase::FrameStep(int32_t distance) const
{
    const double reached = Ease(0, distance);
    const double before = Frame() == 0 ? 0.0 : EaseAt(0, distance, Frame() - 1u);
    return TruncateToInt(reached - before + 0.5);
}

void CGPFlyerBase::InitPosition(const CGPRect& area)
{
    InitPositionX(area);
    InitPositionY(area);
}

void CGPFlyerBase::InitPositionX(const CGPRect& area)
{
    if (m_placedX)
        return;
    m_x = StartOf(area.left, Start(true), area.Width());
    m_placedX = true;
}

void CGPFlyerBase::InitPositionY(const CGPRect& area)
{
    if (m_placedY)
        return;
    m_y = StartOf(area.top, Start(false), area.Height());
    m_placedY = true;
}

void CGPFlyerBase::ExitX()
{
    AddRun();
    m_placedX = false;
}

void CGPFlyerBase::ExitY()
{
    AddRun();
    m_placedY = false;
}

void CGPFlyerBase::KeepInArea(const CGPRect& area)
{
    if (!IsBounce()) {
        PutBit(kFirstToEndBit, true);
        PutBit(kSecondToEndBit, true);
        if (static_cast<int64_t>(m_x) + m_width < area.left)
            ExitX();
        if (static_cast<int64_t>(m_y) + m_height < area.top)
            ExitY();
        return;
    }
    Bounce(m_x, m_width, area.left, area.right, kFirstToEndBit);
    Bounce(m_y, m_height, area.top, area.bottom, kSecondToEndBit);
}

// One axis: back at the near edge turning away from it (to-end bit clear), or at the far
// edge less the size turning back (bit set).
void CGPFlyerBase::Bounce(int32_t& position, int32_t size, int32_t nearEdge, int32_t farEdge,
                          uint16_t toEndBit)
{
    if (position < nearEdge) {
        PutBit(toEndBit, false);
        position = nearEdge;
        AddRun();
    } else if (static_cast<int64_t>(position) + size > farEdge) {
        PutBit(toEndBit, true);
        position = Moved(farEdge, -static_cast<double>(size));
        AddRun();
    }
}

int32_t CGPFlyerBase::Moved(int32_t position, double by)
{
    return TruncateToInt(position + by);
}

bool CGPFlyerBase::Answer(int32_t* x, int32_t* y) const
{
    if (x != nullptr)
        *x = m_x;
    if (y != nullptr)
        *y = m_y;
    return true;
}
