#include "gui/painting/animators/CGPAnimatorX.h"

#include "gui/painting/animators/EaseValue.h"

// note [counting]
// Step adds 1 to the frame counter; past frames per run it goes back to 0 and a run is
// counted (not for an endless repeat count). A run of N frames thus shows 1..N, then 0 at
// the start of the next. An endless animator never finishes, even when a flyer's wraps
// and bounces count runs, and the runs stop at 0xFFFF rather than wrap to 0.

namespace {

constexpr uint16_t kDirectionMask = 0x0007;
constexpr uint16_t kCurveMask = 0x00F8;
constexpr uint16_t kModeMask = 0x0700;
constexpr uint8_t kHighestDirection = 2;
constexpr uint8_t kHighestCurve = 11;
constexpr uint16_t kMostRuns = 0xFFFF;

} // namespace

CGPAnimatorX::CGPAnimatorX(uint8_t direction, uint8_t curve) : m_flags(kFirstToEndBit | kSecondToEndBit)
{
    PutDirection(direction);
    PutCurve(curve);
}

uint8_t CGPAnimatorX::Normalise(uint8_t value, uint8_t highest)
{
    if ((value & 0x80) != 0)
        return 0;
    return value > highest ? highest : value;
}

bool CGPAnimatorX::Step()
{
    if (IsDone())
        return false;
    const uint32_t next = m_frame + 1u;
    if (next > m_framesPerRun) {
        m_frame = 0;
        if (m_repeat != kEndless)
            AddRun();
    } else {
        m_frame = static_cast<uint16_t>(next);
    }
    return true;
}

bool CGPAnimatorX::IsDone() const
{
    return m_repeat != kEndless && m_runs >= m_repeat;
}

void CGPAnimatorX::AddRun()
{
    if (m_runs != kMostRuns)
        ++m_runs;
}

void CGPAnimatorX::PutDirection(uint8_t direction)
{
    m_flags = static_cast<uint16_t>((m_flags & ~kDirectionMask) | Normalise(direction, kHighestDirection));
}

void CGPAnimatorX::PutCurve(uint8_t curve)
{
    m_flags = static_cast<uint16_t>((m_flags & ~kCurveMask) | (Normalise(curve, kHighestCurve) << 3));
}

void CGPAnimatorX::PutMode(uint8_t mode)
{
    m_flags = static_cast<uint16_t>((m_flags & ~kModeMask) | ((mode & 0x07) << 8));
}

void CGPAnimatorX::PutBit(uint16_t bit, bool on)
{
    m_flags = static_cast<uint16_t>(on ? (m_flags | bit) : (m_flags & ~bit));
}

double CGPAnimatorX::Ease(int32_t b, int32_t c) const
{
    return EaseAt(b, c, m_frame);
}

double CGPAnimatorX::EaseAt(int32_t b, int32_t c, uint32_t frame) const
{
    return EaseValue(Direction(), Curve(), b, c, frame, m_framesPerRun);
}
