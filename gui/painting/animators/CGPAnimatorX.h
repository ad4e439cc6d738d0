#pragma once

#include <cstdint>

#include "common/object/CLQRefCount.h"

// The counting core every animator but the group holds: the flag word, two start values,
// frames per run, the frame counter, the repeat count (0xFFFF endless) and the runs done.
//
//   flag word: bits 0-2 direction, 3-7 curve, 8-10 mode, 11 the kind's switch,
//              12 the first axis's to-end flag, 13 the second's
class CGPAnimatorX
{
public:
    static constexpr uint16_t kEndless = 0xFFFF;
    static constexpr uint16_t kSwitchBit = 1u << 11;
    static constexpr uint16_t kFirstToEndBit = 1u << 12;
    static constexpr uint16_t kSecondToEndBit = 1u << 13;

    // Bytes with bit 7 set count as 0; a direction above 2 is 2, a curve above 11 is 11.
    CGPAnimatorX(uint8_t direction, uint8_t curve);
    virtual ~CGPAnimatorX() = default;
    CGPAnimatorX(const CGPAnimatorX&) = delete;
    CGPAnimatorX& operator=(const CGPAnimatorX&) = delete;

    // See note [counting] in CGPAnimatorX.cpp. False, changing nothing, once finished.
    [[nodiscard]] bool Step();
    bool IsDone() const;
    // Counts one run; the count stops at 0xFFFF.
    void AddRun();

    uint8_t Direction() const { return m_flags & 0x07; }
    void PutDirection(uint8_t direction);
    uint8_t Curve() const { return (m_flags >> 3) & 0x1F; }
    void PutCurve(uint8_t curve);
    uint8_t Mode() const { return (m_flags >> 8) & 0x07; }
    void PutMode(uint8_t mode);
    bool HasBit(uint16_t bit) const { return (m_flags & bit) != 0; }
    void PutBit(uint16_t bit, bool on);
    uint8_t Start(bool firstAxis) const { return m_start[firstAxis ? 0 : 1]; }
    void PutStart(bool firstAxis, uint8_t start) { m_start[firstAxis ? 0 : 1] = start; }

    uint16_t FramesPerRun() const { return m_framesPerRun; }
    void PutFramesPerRun(uint16_t frames) { m_framesPerRun = frames; }
    uint16_t Frame() const { return m_frame; }
    uint16_t RepeatCount() const { return m_repeat; }
    void PutRepeatCount(uint16_t repeat) { m_repeat = repeat; }
    uint16_t RunsDone() const { return m_runs; }

    // EaseValue of b + c with this animator's direction and curve at its frame.
    double Ease(int32_t b, int32_t c) const;
    double EaseAt(int32_t b, int32_t c, uint32_t frame) const;

    // A direction, curve or mode byte as the setters take it.
    static uint8_t Normalise(uint8_t value, uint8_t highest);

protected:
    // Serves the whole animator object; the last release deletes it.
    CLQRefCount m_count{1};

private:
    uint16_t m_flags;
    uint8_t m_start[2] = {0, 0};
    uint16_t m_framesPerRun = 0;
    uint16_t m_frame = 0;
    uint16_t m_repeat = 1;
    uint16_t m_runs = 0;
};
