#include "gui/layouts/scrolling/CLMMoveSlider.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "GP/GPLayouterParams.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/layouters/CLQSliderLayouterDefault.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/lists/CLQWidgetArrayIterator.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [slider track]
// The track is the room the thumb's start can take: the content length along the direction
// plus both overhangs less the thumb. pos lies in 0..trackLen; ratio is pos / trackLen at the
// last change, so a resized track keeps the thumb's relative place.
//
// Each arrangement along the direction:
//   1. thumb = GetThumbLength; track = available + overhangs - thumb.
//   2. scale > 0: when the scale or scale position was set since the last pass, pos =
//      trunc(scalePos / scale * track) clamped to the track, and ratio follows that place
//      (else a scale position set before the first pass would be replaced in that same pass
//      by the old ratio); the page length = trunc(pageSize / scale * track), clamped.
//   3. A thumb away from the start on a track that had a length and changed it: pos =
//      trunc(track * ratio) with a scale, else trunc(track / old track * pos + 0.5); the hook
//      hears (min(old pos, track), new pos, at end, not by the user). Otherwise a changed
//      track with a scale puts pos at trunc(track * ratio).
//   4. pos is never negative; a track that would be negative (thumb longer than the room)
//      counts as 0.
// SetPos clamps to the track; the same position again does nothing and calls no hook.

namespace {

constexpr uint8_t kSliderDirectionInherit = 2;
constexpr int32_t kSliderLeastThumb = 8;

int32_t SliderTrunc(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

int32_t SliderAlong(const CGPPoint& point, uint8_t axis)
{
    return axis == 0 ? point.x : point.y;
}

} // namespace

CLMMoveSlider::CSliderPart::CSliderPart(CLMMoveSlider* slider, uint8_t index)
    : CLQMouser(static_cast<IGPWidgetImpl*>(nullptr), 1u, kMouserEnabled), m_slider(slider), m_index(index)
{
    SetIgnorePresses(false);
}

bool CLMMoveSlider::CSliderPart::OnClickAction(IGPWindow*, CWidgetInputEvent* event, const CGPPoint* point)
{
    if (m_slider == nullptr || event == nullptr || point == nullptr || m_index == kSliderThumb)
        return false;
    // The press recorded the part's seat in window coordinates; the slider's corner lies at
    // the seat's place less the seat's own offset in the slider.
    CWidgetInputEvent atSlider = *event;
    CGPRect own;
    if (IGPWidgetSeatImpl* seat = m_slider->GetPartSeat(m_index))
        seat->GetOwnRect(&own);
    atSlider.origin = CGPPoint(event->rect.left - own.left, event->rect.top - own.top);
    RefPtr<IGPWidgetImpl> protector(m_slider);
    if (m_index == kSliderBefore)
        m_slider->MoveToPoint(&atSlider, point);
    else
        m_slider->MoveToPointAfter(&atSlider, point);
    return false;
}

// Each step of the drag moves the thumb by the pointer's move since the step before: moving
// it by the whole way from the drag's start at every step would add the early moves again
// and again, and the thumb would run ahead of the pointer to the end of the track.
void CLMMoveSlider::CSliderPart::OnDragMove(IGPWindow*, const CGPPoint& previous, const CGPPoint& point,
                                            const CGPPoint&, CMouserTrackInfo*)
{
    if (m_slider != nullptr && m_index == kSliderThumb)
        (void)m_slider->DragThumb(&previous, &point);
}

bool CLMMoveSlider::CSliderPart::OnDragEnd(IGPWindow*, const CGPPoint& last, const CGPPoint& end,
                                           const CGPPoint&, CMouserTrackInfo*)
{
    if (m_slider == nullptr || m_index != kSliderThumb)
        return false;
    (void)m_slider->DragThumb(&last, &end);
    return true;
}

CLMMoveSlider::CLMMoveSlider(uint8_t direction, int8_t thumbInset)
    : CLQWidgetRect(1), m_direction(direction), m_thumbInset(thumbInset)
{
    for (uint8_t index = 0; index < 3; ++index) {
        m_seats[index] = MakeRef<IGPWidgetSeatImpl>(static_cast<IGPWidget2*>(this), 1u);
        m_seatList[index] = m_seats[index].Get();
        RefPtr<CSliderPart> part = MakeRef<CSliderPart>(this, index);
        if (!m_seats[index] || !part)
            continue;
        m_parts[index] = part.Get();
        m_seats[index]->SetWidget(part.Get());
        if (index != kSliderThumb)
            m_seats[index]->SetBothModes(kModeFill, 0);
    }
}

CLMMoveSlider::~CLMMoveSlider()
{
    for (CSliderPart* part : m_parts) {
        if (part != nullptr)
            part->Forget();
    }
    for (RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
        if (seat)
            seat->ClearChild();
        seat.Reset();
    }
    if (m_ownsLayouter)
        delete m_layouter;
}

IQXVObjectIterator* CLMMoveSlider::NewChildIterator(uint32_t)
{
    return new (std::nothrow) CLQWidgetArray2Iterator(m_seatList, 3, true, false);
}

IQXVObjectIterator* CLMMoveSlider::NewSeatIterator(uint32_t)
{
    return new (std::nothrow) CLQWidgetArray2Iterator(m_seatList, 3, true, true);
}

uint8_t CLMMoveSlider::Axis()
{
    if (m_direction == kSliderDirectionInherit)
        return RowDirection(this);
    return m_direction != 0 ? 1 : 0;
}

void CLMMoveSlider::SetScale(int16_t scale)
{
    m_scale = scale;
    m_scaleDirty = 1;
    MarkArrangementChanged(this);
}

void CLMMoveSlider::SetScalePos(int16_t scalePos)
{
    m_scalePos = scalePos;
    m_scaleDirty = 1;
    MarkArrangementChanged(this);
}

void CLMMoveSlider::SetOverhang(int8_t start, int8_t end)
{
    m_overhangStart = start;
    m_overhangEnd = end;
}

IGPWidgetSeatImpl* CLMMoveSlider::GetPartSeat(int32_t index)
{
    return index >= 0 && index <= 2 ? m_seatList[index] : nullptr;
}

IGPWidgetImpl* CLMMoveSlider::GetPartWidget(int32_t index)
{
    IGPWidgetSeatImpl* seat = GetPartSeat(index);
    IGPWidgetImpl* part = seat != nullptr ? seat->GetWidget() : nullptr;
    return part != nullptr ? part->GetInnerWidget() : nullptr;
}

void CLMMoveSlider::SetPartWidget(int32_t index, IGPWidgetImpl* widget)
{
    if (index < 0 || index > 2 || m_parts[index] == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    m_parts[index]->SetInnerWidget(widget);
}

uint8_t CLMMoveSlider::GetPartState(int32_t index) const
{
    return index >= 0 && index <= 2 ? m_partStates[index] : 0;
}

void CLMMoveSlider::SetPartState(int32_t index, uint8_t state)
{
    if (index >= 0 && index <= 2)
        m_partStates[index] = state;
}

IGPLayouterSlider* CLMMoveSlider::GetLayouter()
{
    if (m_layouter == nullptr) {
        m_layouter = new (std::nothrow) CLQSliderLayouterDefault();
        m_ownsLayouter = true;
    }
    return m_layouter;
}

void CLMMoveSlider::SetLayouter(IGPLayouterSlider* layouter)
{
    if (layouter == m_layouter)
        return;
    if (m_ownsLayouter)
        delete m_layouter;
    m_layouter = layouter;
    m_ownsLayouter = false;
    (void)RequestArrange();
}

int32_t CLMMoveSlider::MeasureThumb(ArrangeContext* context)
{
    IGPWidgetSeatImpl* thumb = m_seatList[kSliderThumb];
    if (thumb == nullptr)
        return kSliderLeastThumb;
    ArrangeContext blank;
    int32_t size[2] = {0, 0};
    thumb->MeasureSeat(context != nullptr ? context : &blank, &size[0], &size[1]);
    const int32_t length = size[Axis()];
    return length < 1 ? kSliderLeastThumb : length;
}

int32_t CLMMoveSlider::GetThumbLength(bool*)
{
    return MeasureThumb(nullptr);
}

bool CLMMoveSlider::SetPos(int32_t pixels, bool notify)
{
    const int32_t p = std::clamp(pixels, 0, std::max(m_trackLen, 0));
    if (p == m_pos)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    BeginArrangeBatch();
    if (notify)
        OnPosChanged(m_pos, p, p == m_trackLen, true);
    if (m_trackLen > 0) {
        m_ratio = static_cast<float>(p) / static_cast<float>(m_trackLen);
        m_scalePos = static_cast<int16_t>(SliderTrunc(static_cast<double>(m_scale) * m_ratio));
    }
    m_pos = p;
    RequestArrange();
    EndArrangeBatch(false);
    return true;
}

void CLMMoveSlider::MoveToPoint(const CWidgetInputEvent* event, const CGPPoint* point)
{
    if (point == nullptr)
        return;
    const uint8_t axis = Axis();
    const int64_t start = event != nullptr ? SliderAlong(event->origin, axis) : 0;
    const int64_t offset = static_cast<int64_t>(SliderAlong(*point, axis)) - start;
    (void)SetPos(static_cast<int32_t>(std::clamp<int64_t>(offset, 0, std::max(m_trackLen, 0))), true);
}

uint8_t CLMMoveSlider::DragThumb(const CGPPoint* start, const CGPPoint* current)
{
    if (m_partStates[kSliderThumb] == kSliderPartDisabled)
        return kSliderPartDisabled;
    if (start == nullptr || current == nullptr)
        return 0;
    const uint8_t axis = Axis();
    const int64_t moved = static_cast<int64_t>(SliderAlong(*current, axis)) - SliderAlong(*start, axis);
    (void)SetPos(ClampToCoord(m_pos + moved), true);
    return 0;
}

bool CLMMoveSlider::Step(int32_t amount)
{
    (void)SetPos(ClampToCoord(static_cast<int64_t>(m_pos) + amount), true);
    return true;
}

// See note [slider track].
void CLMMoveSlider::ComputeTrack(int32_t available)
{
    bool changed = false;
    const int32_t thumbLength = GetThumbLength(&changed);
    const int32_t track = std::max(
        0, ClampToCoord(static_cast<int64_t>(available) + m_overhangStart + m_overhangEnd - thumbLength));
    m_pageLength = 0;
    if (m_scale > 0) {
        if (m_scaleDirty != 0) {
            const double fraction = std::clamp(static_cast<double>(m_scalePos) / m_scale, 0.0, 1.0);
            m_pos = std::clamp(SliderTrunc(fraction * track), 0, track);
            m_ratio = static_cast<float>(fraction);
        }
        m_pageLength = std::clamp(SliderTrunc(static_cast<double>(m_pageSize) / m_scale * track), 0, track);
    }
    m_scaleDirty = 0;
    if (m_pos >= 1 && m_trackLen >= 1 && track != m_trackLen) {
        const int32_t moved = m_scale > 0
                                  ? SliderTrunc(static_cast<double>(static_cast<float>(track) * m_ratio))
                                  : SliderTrunc(static_cast<double>(track) / m_trackLen * m_pos + 0.5);
        const int32_t old = m_pos;
        m_pos = std::min(moved, track);
        m_trackLen = track;
        RefPtr<IGPWidgetImpl> protector(this);
        OnPosChanged(std::min(old, track), m_pos, m_pos == track, false);
    } else if (track != m_trackLen) {
        if (m_scale > 0)
            m_pos = SliderTrunc(static_cast<double>(static_cast<float>(track) * m_ratio));
        m_trackLen = track;
    }
    m_pos = std::clamp(m_pos, 0, m_trackLen);
}

SliderLayouterParams CLMMoveSlider::MakeParams(int32_t thumbLength) const
{
    SliderLayouterParams params;
    params.thumbPosition = m_pos;
    params.thumbLength = std::max(0, thumbLength - m_thumbInset);
    params.origin = m_overhangStart;
    params.before = m_seatList[kSliderBefore];
    params.thumb = m_seatList[kSliderThumb];
    params.after = m_seatList[kSliderAfter];
    return params;
}

int32_t CLMMoveSlider::ArrangePass(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent,
                                   uint8_t axis)
{
    IGPLayouterSlider* layouter = GetLayouter();
    if (layouter == nullptr || content == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    if (axis == Axis()) {
        const int64_t available = axis == 0 ? static_cast<int64_t>(content->right) - content->left
                                            : static_cast<int64_t>(content->bottom) - content->top;
        m_available = ClampToCoord(available);
        ComputeTrack(m_available);
    }
    bool changed = false;
    const SliderLayouterParams params = MakeParams(GetThumbLength(&changed));
    return axis == 0 ? layouter->ArrangeHorz(this, content, &params, context, parent)
                     : layouter->ArrangeVert(this, content, &params, context, parent);
}

int32_t CLMMoveSlider::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    return ArrangePass(content, context, parent, 0);
}

int32_t CLMMoveSlider::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    return ArrangePass(content, context, parent, 1);
}

bool CLMMoveSlider::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    IGPLayouterSlider* layouter = GetLayouter();
    if (layouter == nullptr)
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    bool changed = false;
    const SliderLayouterParams params = MakeParams(GetThumbLength(&changed));
    layouter->Measure(this, context, width, height, &params);
    return true;
}

IGPWidgetImpl* CLMMoveSlider::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    if (point == nullptr)
        return nullptr;
    for (IGPWidgetSeatImpl* seat : m_seatList) {
        if (seat != nullptr && seat->GetWidget() != nullptr && seat->HitTest(point, event, nullptr))
            return FindDeepestChildAt(seat->GetWidgetInPlace(), point, deep, event);
    }
    return nullptr;
}

bool CLMMoveSlider::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    if (SkipChildrenOnce(context))
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    const CGPRect savedClip = context->clip;
    if (Axis() == 0) {
        context->clip.left = ClampToCoord(static_cast<int64_t>(context->clip.left) - m_overhangStart);
        context->clip.right = ClampToCoord(static_cast<int64_t>(context->clip.right) + m_overhangEnd);
    } else {
        context->clip.top = ClampToCoord(static_cast<int64_t>(context->clip.top) - m_overhangStart);
        context->clip.bottom = ClampToCoord(static_cast<int64_t>(context->clip.bottom) + m_overhangEnd);
    }
    const CGPRect widened = context->clip;
    for (IGPWidgetSeatImpl* seat : m_seatList) {
        if (seat == nullptr)
            continue;
        context->clip = widened;
        (void)seat->Draw(surface, &context->clip, context, false);
    }
    context->clip = savedClip;
    return true;
}
