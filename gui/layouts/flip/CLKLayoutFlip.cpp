#include "gui/layouts/flip/CLKLayoutFlip.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "GP/IGPLayouterFlip.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/flip/CWidgetSeatFlipNodeUserPtr.h"
#include "gui/layouts/lists/LayouterSlot.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/layouters/CLQFlipLayouterDefault.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [flip]
// The children sit in the array by index; the current index may name no child (an empty
// flip, SetCurrent out of range, the current child removed), in which case hit testing,
// key forwarding and drawing find nothing. The stacked flag and the first constructor
// argument are option bits, never bits of the flag word, whose low bits are the id.
//
// note [flip change]
// Every move stores the new index, then runs the change: nothing when the index did not
// change or the flip is in no platform window. Otherwise event 17 goes out with the old
// child as sender and a bag of "old_index" and "new_index" (an event nobody handles climbs
// to the parent, so a container over the flip hears it whether or not the flip has
// subscribers), both children are measured under a fresh style stack, the old child gets
// OnStateChanged(8, 0, 2) and the new one (8, 2, 0), and OnCurrentChanged runs. With
// notify: children of equal size in a stacked flip only need a deferred redraw, anything
// else an arrangement; then event 18 like 17.
//
// note [flip keys]
// With keys disabled every key goes to the current child. Otherwise Home and End go to the
// first and last child; along the roll axis back (Left or Up) is previous and forward
// (Right or Down) next, wrapping only while Shift (0x20) is held; the arrows across the
// axis are swallowed; any other key goes to the current child.
//
// note [flip rolling]
// The roll offset follows the drag within the flip's measured length (FlipDragState). On
// release beyond half backwards the previous child comes (wrapping to the last), beyond
// half forwards the next (wrapping to the first).
//
// note [flip play]
// StartPlay makes start current and shows it for its seat's display time; each timer tick
// while playing steps to the next index up to end (the last index for a negative end), then
// back to start with loop, or ends the play (timer stopped) without it. A child without a display time
// (no user value, or 0) is shown kFlipDefaultShowMs: a zero interval would start no timer
// and leave play stopped for good while marked playing. Times above 65535 ms are kept as
// 65535, the width of the play settings.

namespace {

inline constexpr uint32_t kFlipKeyEnd = 0x7f000023;
inline constexpr uint32_t kFlipKeyHome = 0x7f000024;
inline constexpr uint32_t kFlipKeyLeft = 0x7f000025;
inline constexpr uint32_t kFlipKeyUp = 0x7f000026;
inline constexpr uint32_t kFlipKeyRight = 0x7f000027;
inline constexpr uint32_t kFlipKeyDown = 0x7f000028;
inline constexpr uint32_t kFlipKeyShift = 0x20;
inline constexpr uint32_t kFlipStateKind = 8;

uint16_t ClampShowTime(uintptr_t value)
{
    if (value == 0)
        return kFlipDefaultShowMs;
    return static_cast<uint16_t>(std::min<uintptr_t>(value, 0xFFFF));
}

bool SubtreeHoldsId(IGPWidgetImpl* widget, uint32_t id)
{
    return FindChildWhere(widget, [id](IGPWidgetImpl* child) {
               return child->GetId() == id || SubtreeHoldsId(child, id);
           }) != nullptr;
}

} // namespace

CLKLayoutFlip::CLKLayoutFlip(bool firstArgument, bool stacked, uint32_t initialCount)
    : CLQWidgetArray(initialCount)
{
    SetOption(kFlipFirstArgument, firstArgument);
    SetOption(kFlipStacked, stacked);
}

CLKLayoutFlip::CLKLayoutFlip(CLKLayoutFlip& source, uint32_t initialCount)
    : CLQWidgetArray(source, initialCount), m_roll(source.m_roll), m_current(source.m_current),
      m_playStart(source.m_playStart), m_playEnd(source.m_playEnd),
      m_playFlags(static_cast<uint16_t>(source.m_playFlags & ~(kFlipPlaying | kFlipTimerRunning))),
      m_showMs(source.m_showMs)
{
    CopyLayouterSlot(*this, source, m_layouter, source.m_layouter);
}

CLKLayoutFlip::~CLKLayoutFlip()
{
    SetLayouter(nullptr);
}

IQXVObject* CLKLayoutFlip::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutFlip(*this, 1);
}

IGPLayouterFlip* CLKLayoutFlip::GetLayouter()
{
    return EnsureLayouter<CLQFlipLayouterDefault>(*this, m_layouter);
}

void CLKLayoutFlip::SetLayouter(IGPLayouterFlip* layouter)
{
    if (layouter == m_layouter)
        return;
    ReplaceLayouter(*this, m_layouter, layouter);
    if (layouter != nullptr)
        (void)RequestArrange();
}

void CLKLayoutFlip::SetStacked(bool stacked)
{
    SetOption(kFlipStacked, stacked);
}

IGPWidgetSeatImpl* CLKLayoutFlip::NewSeat(bool userPointer)
{
    if (userPointer)
        return new (std::nothrow) CWidgetSeatFlipNodeUserPtr(this, 1);
    return new (std::nothrow) CWidgetSeatFlipNode(this, 1);
}

uint16_t CLKLayoutFlip::ShowTimeAt(int32_t position)
{
    auto* seat = dynamic_cast<CWidgetSeatFlipNodeUserPtr*>(GetSeatAt(position));
    return seat != nullptr ? ClampShowTime(seat->GetUserValue()) : kFlipDefaultShowMs;
}

IGPWidgetSeatImpl* CLKLayoutFlip::InsertChildTimed(IGPWidgetImpl* widget, uint32_t showMs, bool)
{
    IGPWidgetSeatImpl* seat = InsertChild(widget, true);
    if (auto* timed = dynamic_cast<CWidgetSeatFlipNodeUserPtr*>(seat))
        timed->SetUserValue(showMs);
    return seat;
}

int32_t CLKLayoutFlip::InsertChildTimedAt(int32_t position, IGPWidgetImpl* widget, uint32_t showMs, bool)
{
    const int32_t at = InsertChildAt(position, widget, true);
    if (auto* timed = dynamic_cast<CWidgetSeatFlipNodeUserPtr*>(GetSeatAt(at)))
        timed->SetUserValue(showMs);
    return at;
}

int32_t CLKLayoutFlip::MoveTo(int32_t index, bool notify)
{
    const int32_t old = m_current;
    m_current = index;
    ChangeCurrent(old, index, notify);
    return old;
}

int32_t CLKLayoutFlip::SetCurrent(int32_t index, bool notify)
{
    if (IsEmpty())
        return m_current;
    return MoveTo(index, notify);
}

void CLKLayoutFlip::SetValue(int32_t index, bool notify)
{
    const int32_t count = GetSeatCount();
    if (count <= 0)
        return;
    int32_t wrapped = index % count;
    if (wrapped < 0)
        wrapped += count;
    (void)MoveTo(wrapped, notify);
}

int32_t CLKLayoutFlip::Last(bool notify)
{
    return SetCurrent(std::max(GetSeatCount() - 1, 0), notify);
}

int32_t CLKLayoutFlip::Next(bool wrap, bool notify)
{
    const int32_t count = GetSeatCount();
    if (count <= 0)
        return m_current;
    if (m_current < count - 1)
        return MoveTo(std::max(m_current + 1, 0), notify);
    return MoveTo(wrap ? 0 : count - 1, notify);
}

int32_t CLKLayoutFlip::Previous(bool wrap, bool notify)
{
    const int32_t count = GetSeatCount();
    if (count <= 0)
        return m_current;
    if (m_current > 0)
        return MoveTo(std::min(m_current - 1, count - 1), notify);
    return MoveTo(wrap ? count - 1 : 0, notify);
}

void CLKLayoutFlip::RaiseChange(uint32_t code, int32_t oldIndex, int32_t newIndex, IGPWidgetImpl* sender)
{
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (bag) {
        bag->SetInt("old_index", &oldIndex);
        bag->SetInt("new_index", &newIndex);
    }
    (void)FireEvent(sender != nullptr ? static_cast<IGPWidget2*>(sender) : this, code, bag.Get(), false);
}

// See note [flip change].
void CLKLayoutFlip::ChangeCurrent(int32_t oldIndex, int32_t newIndex, bool notify)
{
    if (oldIndex == newIndex)
        return;
    WindowWidgetContext* window = GetWindowContext();
    if (window == nullptr || window->gpWindow == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> oldChild(GetWidgetAt(oldIndex));
    RefPtr<IGPWidgetImpl> newChild(GetWidgetAt(newIndex));
    RaiseChange(kFlipEventChanging, oldIndex, newIndex, oldChild.Get());
    int32_t oldSize[2] = {0, 0};
    int32_t newSize[2] = {0, 0};
    {
        ArrangeContext fresh;
        if (oldChild)
            oldChild->MeasureSize(&fresh, &oldSize[0], &oldSize[1]);
        if (newChild)
            newChild->MeasureSize(&fresh, &newSize[0], &newSize[1]);
    }
    if (oldChild)
        oldChild->OnStateChanged(kFlipStateKind, 0, 2);
    if (newChild)
        newChild->OnStateChanged(kFlipStateKind, 2, 0);
    OnCurrentChanged(oldIndex, newIndex, notify);
    if (!notify)
        return;
    FlipLayouterParams params = LayouterParams();
    IGPLayouterFlip* layouter = GetLayouter();
    const bool stacked = layouter != nullptr && layouter->IsStacked(&params);
    if (stacked && oldSize[0] == newSize[0] && oldSize[1] == newSize[1])
        RedrawLater();
    else
        (void)RequestArrange();
    RaiseChange(kFlipEventChanged, oldIndex, newIndex, oldChild.Get());
}

void CLKLayoutFlip::SelectById(uint32_t id, bool* found)
{
    // Id 0 names no widget.
    if (id == 0)
        return;
    const int32_t count = GetSeatCount();
    for (int32_t index = 0; index < count; ++index) {
        IGPWidgetImpl* child = GetWidgetAt(index);
        if (child == nullptr)
            continue;
        bool inside = false;
        if (auto* flip = dynamic_cast<CLKLayoutFlip*>(child))
            flip->SelectById(id, &inside);
        else
            inside = SubtreeHoldsId(child, id);
        if (inside) {
            if (found != nullptr)
                *found = true;
            return;
        }
        if (child->GetId() == id) {
            (void)MoveTo(index, true);
            if (found != nullptr)
                *found = true;
            return;
        }
    }
}

// See note [flip keys].
bool CLKLayoutFlip::OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> current(CurrentWidget());
    const auto toChild = [&] { return current && current->OfferKey(code, flags, extra, record); };
    if ((m_roll.GetFlags() & kFlipDragEnabled) == 0)
        return toChild();
    const bool wrap = (flags & kFlipKeyShift) != 0;
    const bool horizontal = (m_roll.GetFlags() & kFlipDragHorizontal) != 0;
    const uint32_t back = horizontal ? kFlipKeyLeft : kFlipKeyUp;
    const uint32_t forward = horizontal ? kFlipKeyRight : kFlipKeyDown;
    const uint32_t acrossA = horizontal ? kFlipKeyUp : kFlipKeyLeft;
    const uint32_t acrossB = horizontal ? kFlipKeyDown : kFlipKeyRight;
    if (code == kFlipKeyHome)
        (void)First(true);
    else if (code == kFlipKeyEnd)
        (void)Last(true);
    else if (code == back)
        (void)Previous(wrap, true);
    else if (code == forward)
        (void)Next(wrap, true);
    else if (code != acrossA && code != acrossB)
        return toChild();
    return true;
}

void CLKLayoutFlip::ForwardKey(uintptr_t value, uint8_t* stop)
{
    if (stop == nullptr)
        return;
    RefPtr<IGPWidgetImpl> current(CurrentWidget());
    if (current)
        current->ForwardKey(value, stop);
}

void CLKLayoutFlip::OnStateChanged(uint32_t kind, uint32_t oldValue, uint32_t newValue)
{
    RefPtr<IGPWidgetImpl> protector(this);
    FindChildWhere(this, [&](IGPWidgetImpl* child) {
        child->OnStateChanged(kind, oldValue, newValue);
        return false;
    });
}

void CLKLayoutFlip::PassStateToChildren(uint32_t oldValue, uint32_t newValue, int32_t* counter)
{
    RefPtr<IGPWidgetImpl> current(CurrentWidget());
    if (current)
        current->OnStateChangedQuiet(oldValue, newValue, counter);
}

// See note [flip rolling].
bool CLKLayoutFlip::ScrollBy(float dx, float dy, bool release)
{
    if ((m_roll.GetFlags() & kFlipDragEnabled) == 0)
        return false;
    const auto whole = [](float value) {
        if (!std::isfinite(value))
            return 0;
        return static_cast<int32_t>(std::clamp(value, -2147483520.0f, 2147483520.0f));
    };
    RefPtr<IGPWidgetImpl> protector(this);
    ArrangeContext context;
    const int step = m_roll.Accumulate(this, &context, whole(dx), whole(dy), release);
    if (!release) {
        if ((m_roll.GetFlags() & kFlipDragMovesDrawing) != 0)
            RedrawLater();
        return false;
    }
    if (step < 0)
        (void)Previous(true, true);
    else if (step > 0)
        (void)Next(true, true);
    return step != 0;
}

IGPWidgetImpl* CLKLayoutFlip::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return nullptr;
    event->stop[0] = event->stop[1] = 0;
    event->hitSeat = event->stoppingSeat = event->lastSeat = nullptr;
    IGPWidgetSeatImpl* seat = GetSeatAt(m_current);
    if (seat == nullptr)
        return nullptr;
    event->floatingSeat = nullptr;
    CGPRect rect;
    if (!seat->HitTest(point, event, &rect))
        return nullptr;
    event->hitSeat = seat;
    return FindDeepestChildAt(seat->GetWidgetInPlace(), point, deep, event);
}

void CLKLayoutFlip::SetTimerRunning(uint16_t, bool running)
{
    m_playFlags = static_cast<uint16_t>(running ? (m_playFlags | kFlipTimerRunning)
                                                : (m_playFlags & ~kFlipTimerRunning));
}

void CLKLayoutFlip::SetPlayValue(uint8_t value)
{
    m_playFlags = static_cast<uint16_t>((m_playFlags & ~0x00F0) | ((value & 0x0F) << 4));
}

void CLKLayoutFlip::RestartPlayTimer()
{
    m_showMs = ShowTimeAt(m_current);
    SetOrRestartTimer(nullptr, m_showMs, 1);
}

// See note [flip play].
void CLKLayoutFlip::StartPlay(int32_t start, int32_t end, bool loop)
{
    m_playStart = start;
    m_playEnd = end;
    m_playFlags =
        static_cast<uint16_t>((m_playFlags & ~kFlipPlayLoop) | (loop ? kFlipPlayLoop : 0) | kFlipPlaying);
    RefPtr<IGPWidgetImpl> protector(this);
    (void)SetCurrent(start, true);
    RestartPlayTimer();
}

void CLKLayoutFlip::StopPlay()
{
    m_playFlags = static_cast<uint16_t>(m_playFlags & ~kFlipPlaying);
    StopTimer(nullptr, 1);
}

// See note [flip play].
void CLKLayoutFlip::OnTimer(uint16_t timerId, uint64_t)
{
    if (timerId != 1 || !IsPlaying())
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const int32_t last = GetSeatCount() - 1;
    const int32_t end = m_playEnd < 0 ? last : std::min(m_playEnd, last);
    if (last < 0) {
        StopPlay();
        return;
    }
    if (m_current < end)
        (void)SetCurrent(m_current + 1, true);
    else if ((m_playFlags & kFlipPlayLoop) != 0)
        (void)SetCurrent(std::clamp(m_playStart, 0, last), true);
    else {
        StopPlay();
        return;
    }
    RestartPlayTimer();
}

bool CLKLayoutFlip::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    IGPLayouterFlip* layouter = GetLayouter();
    if (layouter == nullptr || width == nullptr || height == nullptr)
        return true;
    FlipLayouterParams params = LayouterParams();
    layouter->Measure(this, context, width, height, &params);
    return true;
}

FlipLayouterParams CLKLayoutFlip::LayouterParams()
{
    FlipLayouterParams params;
    params.stacked = IsStacked() ? 1 : 0;
    params.reserves = GetReserves();
    params.current = GetSeatAt(m_current);
    return params;
}

int32_t CLKLayoutFlip::ArrangeAlong(bool vertical, const CGPRect* content, ArrangeContext* context,
                                    ArrangeContext* parent)
{
    IGPLayouterFlip* layouter = GetLayouter();
    if (content == nullptr || layouter == nullptr)
        return 0;
    FlipLayouterParams params = LayouterParams();
    return vertical ? layouter->ArrangeVert(this, content, &params, context, parent)
                    : layouter->ArrangeHorz(this, content, &params, context, parent);
}

int32_t CLKLayoutFlip::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    return ArrangeAlong(false, content, context, parent);
}

int32_t CLKLayoutFlip::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    return ArrangeAlong(true, content, context, parent);
}

bool CLKLayoutFlip::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    IGPWidgetSeatImpl* current = GetSeatAt(m_current);
    if (current == nullptr || SkipChildrenOnce(context))
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    const CGPRect savedClip = context->clip;
    const CGPRect savedRect = context->rect;
    const WidgetStateRecord savedState = context->state;
    CGPRect previousClip;
    ClipToContent(&previousClip, &context->clip, &context->rect, rect);
    const CGPRect content = context->rect;
    m_roll.Draw(surface, &content, context, current, GetNextSeatWrapped(m_current),
                GetPrevSeatWrapped(m_current));
    context->state = savedState;
    context->clip = savedClip;
    context->rect = savedRect;
    // A timer lost with a closed window starts again once the flip shows.
    if (IsPlaying())
        (void)StartTimer(nullptr, ShowTimeAt(m_current), 1);
    return true;
}
