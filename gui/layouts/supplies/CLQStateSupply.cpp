#include "gui/layouts/supplies/CLQStateSupply.h"

#include <new>

#include "GP/IGPStateSupplier.h"
#include "GP/WidgetStateRecord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/state/WidgetStateFill.h"

// note [state supply]
// The draw and both arrange passes run the inner widget inside the supplied state: the
// context's record is saved, its display, selected and mark bytes are filled from the
// source (a 0 answer leaves a byte), then a fired timer 1 forces the mark to 3 and a fired
// timer 2 the display to 2 (hidden); the record is put back after the inner widget.
// The draw starts timer 1 (delay 1 x 60 ms) while the mark is 1 and timer 2 (delay 2 x 60
// ms) while the display is 0, each only with a non-zero delay and unless it runs; the
// horizontal pass starts the 120-ms poll first while polling is on. The poll asks the
// source for the three bytes and asks for arrangement when one changed since the last
// poll; timers 1 and 2 fire once, stopping themselves.
//
// A supply taken from its parent or destroyed stops all three timers, whatever their
// marks: the window's timer list holds a reference to a widget whose timer runs.

namespace {

constexpr uint32_t kStateSupplyDelay1Shift = 7;
constexpr uint32_t kStateSupplyDelay2Shift = 19;
constexpr uint32_t kStateSupplyDelayMask = 0xFFF;
constexpr uint32_t kStateSupplyRunningBits =
    kStateSupplyTimer1Running | kStateSupplyTimer2Running | kStateSupplyPollRunning;
constexpr uint32_t kStateSupplyAsked = kFillDisplay | kFillSelected | kFillMark;

} // namespace

CLQStateSupply::CLQStateSupply(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQWidgetIncarnate(inner, initialCount)
{
}

CLQStateSupply::CLQStateSupply(CLQStateSupply& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_lastState0(source.m_lastState0),
      m_lastState9(source.m_lastState9), m_options(source.m_options & ~kStateSupplyRunningBits),
      m_userValue(source.m_userValue)
{
    SetStateSource(source.m_source);
}

CLQStateSupply::~CLQStateSupply()
{
    SetStateSource(nullptr);
}

IQXVObject* CLQStateSupply::Clone(uint32_t)
{
    return new (std::nothrow) CLQStateSupply(*this, 1);
}

void CLQStateSupply::Destroy()
{
    // The timer list's node may hold the last reference: the one taken here keeps its
    // removal from freeing the supply before the destruction does.
    AddRef();
    StopTimers();
    CLQWidgetIncarnate::Destroy();
}

IGPWidget2* CLQStateSupply::SetParent(IQXVObject* owner)
{
    if (owner == nullptr) {
        RefPtr<IGPWidgetImpl> protector(this);
        StopTimers();
        return CLQWidgetIncarnate::SetParent(owner);
    }
    return CLQWidgetIncarnate::SetParent(owner);
}

void CLQStateSupply::StopTimers()
{
    StopTimer(nullptr, kStateSupplyTimer1);
    StopTimer(nullptr, kStateSupplyTimer2);
    StopTimer(nullptr, kStateSupplyPoll);
}

uint32_t CLQStateSupply::RunningBit(uint16_t timerId)
{
    if (timerId == kStateSupplyTimer1)
        return kStateSupplyTimer1Running;
    if (timerId == kStateSupplyTimer2)
        return kStateSupplyTimer2Running;
    return kStateSupplyPollRunning;
}

void CLQStateSupply::SetTimerRunning(uint16_t timerId, bool running)
{
    const uint32_t bit = RunningBit(timerId);
    m_options = running ? m_options | bit : m_options & ~bit;
}

void CLQStateSupply::SetPolling(bool polling)
{
    m_options = polling ? m_options | kStateSupplyPolling : m_options & ~kStateSupplyPolling;
}

void CLQStateSupply::SetDelay1(uint16_t count)
{
    m_options = (m_options & ~(kStateSupplyDelayMask << kStateSupplyDelay1Shift)) |
                ((count & kStateSupplyDelayMask) << kStateSupplyDelay1Shift);
}

void CLQStateSupply::SetDelay2(uint16_t count)
{
    m_options = (m_options & ~(kStateSupplyDelayMask << kStateSupplyDelay2Shift)) |
                ((count & kStateSupplyDelayMask) << kStateSupplyDelay2Shift);
}

uint16_t CLQStateSupply::GetDelay1() const
{
    return static_cast<uint16_t>((m_options >> kStateSupplyDelay1Shift) & kStateSupplyDelayMask);
}

uint16_t CLQStateSupply::GetDelay2() const
{
    return static_cast<uint16_t>((m_options >> kStateSupplyDelay2Shift) & kStateSupplyDelayMask);
}

void CLQStateSupply::ResetFired(uint16_t timerId)
{
    if (timerId == kStateSupplyTimer1)
        m_options &= ~kStateSupplyTimer1Fired;
    else if (timerId == kStateSupplyTimer2)
        m_options &= ~kStateSupplyTimer2Fired;
}

void CLQStateSupply::SetStateSource(IGPStateSupplier* source)
{
    if (source == m_source)
        return;
    if (source != nullptr)
        source->AddRef();
    IGPStateSupplier* old = m_source;
    m_source = source;
    if (old != nullptr)
        old->Release();
}

bool CLQStateSupply::IsShown()
{
    if ((m_options & kStateSupplyTimer2Fired) != 0)
        return false;
    return m_source == nullptr || m_source->GetDisplayValue(GetId(), m_userValue) != 2;
}

void CLQStateSupply::Supply(WidgetStateRecord* state)
{
    uint32_t asked = kStateSupplyAsked;
    FillWidgetStateMasked(&asked, state, this, m_userValue, m_source);
    if ((m_options & kStateSupplyTimer1Fired) != 0)
        state->mark = 3;
    if ((m_options & kStateSupplyTimer2Fired) != 0)
        state->display = 2;
}

void CLQStateSupply::StartDelays(const WidgetStateRecord* state)
{
    const uint32_t delay1 = GetDelay1();
    const uint32_t delay2 = GetDelay2();
    if (state->mark == 1 && delay1 != 0)
        (void)StartTimer(nullptr, delay1 * kStateSupplyDelayUnitMs, kStateSupplyTimer1);
    if (state->display == 0 && delay2 != 0)
        (void)StartTimer(nullptr, delay2 * kStateSupplyDelayUnitMs, kStateSupplyTimer2);
}

void CLQStateSupply::NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value)
{
    if (code != 0 && record != nullptr)
        FillWidgetStateMasked(&code, static_cast<WidgetStateRecord*>(record), this, m_userValue, m_source);
    CLQWidgetIncarnate::NotifyParent(code, record, detail, value);
}

bool CLQStateSupply::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return CLQWidgetIncarnate::Draw(surface, context);
    RefPtr<IGPWidgetImpl> protector(this);
    const WidgetStateRecord saved = context->state;
    Supply(&context->state);
    StartDelays(&context->state);
    const bool drawn = CLQWidgetIncarnate::Draw(surface, context);
    context->state = saved;
    return drawn;
}

void CLQStateSupply::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    if ((m_options & kStateSupplyPolling) != 0)
        (void)StartTimer(nullptr, kStateSupplyPollMs, kStateSupplyPoll);
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    if (state == nullptr) {
        CLQWidgetIncarnate::DoHorzArrange(context, parent);
        return;
    }
    const WidgetStateRecord saved = *state;
    Supply(state);
    CLQWidgetIncarnate::DoHorzArrange(context, parent);
    *state = saved;
}

void CLQStateSupply::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    if (state == nullptr) {
        CLQWidgetIncarnate::DoVertArrange(context, parent);
        return;
    }
    const WidgetStateRecord saved = *state;
    Supply(state);
    CLQWidgetIncarnate::DoVertArrange(context, parent);
    *state = saved;
}

void CLQStateSupply::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    if (IsShown()) {
        CLQWidgetIncarnate::MeasureSize(context, width, height);
        return;
    }
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
}

void CLQStateSupply::OnTimer(uint16_t timerId, uint64_t)
{
    RefPtr<IGPWidgetImpl> protector(this);
    if (timerId == kStateSupplyTimer1 || timerId == kStateSupplyTimer2) {
        StopTimer(nullptr, timerId);
        m_options |= timerId == kStateSupplyTimer1 ? kStateSupplyTimer1Fired : kStateSupplyTimer2Fired;
        (void)RequestArrange();
        return;
    }
    // The poll: the bytes seen last time stand where the source gives no answer.
    WidgetStateRecord seen;
    seen.display = m_lastState0;
    seen.selected = (m_options & kStateSupplySelectedSeen) != 0 ? 1 : 0;
    seen.mark = m_lastState9;
    uint32_t asked = kStateSupplyAsked;
    FillWidgetStateMasked(&asked, &seen, this, m_userValue, m_source);
    bool changed = false;
    if ((seen.selected != 0) != ((m_options & kStateSupplySelectedSeen) != 0)) {
        m_options ^= kStateSupplySelectedSeen;
        changed = true;
    }
    if (seen.display != m_lastState0) {
        m_lastState0 = seen.display;
        changed = true;
    }
    if (seen.mark != m_lastState9) {
        m_lastState9 = seen.mark;
        changed = true;
    }
    if (changed)
        (void)RequestArrange();
}
