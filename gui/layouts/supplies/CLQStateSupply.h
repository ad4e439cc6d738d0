#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

class IGPStateSupplier;

// Bits of the state supply's options word.
inline constexpr uint32_t kStateSupplyTimer1Running = 1u << 0;
inline constexpr uint32_t kStateSupplyTimer1Fired = 1u << 1;
inline constexpr uint32_t kStateSupplyTimer2Running = 1u << 2;
inline constexpr uint32_t kStateSupplyTimer2Fired = 1u << 3;
inline constexpr uint32_t kStateSupplyPollRunning = 1u << 4;
inline constexpr uint32_t kStateSupplyPolling = 1u << 5;
inline constexpr uint32_t kStateSupplySelectedSeen = 1u << 6;
// Its timers: the two delays and the poll.
inline constexpr uint16_t kStateSupplyTimer1 = 1;
inline constexpr uint16_t kStateSupplyTimer2 = 2;
inline constexpr uint16_t kStateSupplyPoll = 3;
inline constexpr uint32_t kStateSupplyPollMs = 120;
inline constexpr uint32_t kStateSupplyDelayUnitMs = 60;

// A behaviour that supplies the widget state of the passes below it from an application's
// state source, can hide its subtree and changes the state after timed delays (see note
// [state supply] in CLQStateSupply.cpp). Detached or destroyed, it stops its timers.
// User-interface thread only.
class CLQStateSupply final : public CLQWidgetIncarnate
{
public:
    CLQStateSupply(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;
    void Destroy() override;

    // IGPWidget2
    // A state query from below: the source fills what it can of the asked bytes first.
    void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) override;

    // IGPWidgetImpl
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // 0 by 0 while not shown.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    bool IsTimerRunning(uint16_t timerId) override { return (m_options & RunningBit(timerId)) != 0; }
    void SetTimerRunning(uint16_t timerId, bool running) override;
    void OnTimer(uint16_t timerId, uint64_t tick) override;
    IGPWidget2* SetParent(IQXVObject* owner) override;

    // False once timer 2 fired or while the source makes the display byte 2.
    bool IsShown();
    void SetPolling(bool polling);
    // Counts of 60 ms, 12 bits each (0: no timer).
    void SetDelay1(uint16_t count);
    void SetDelay2(uint16_t count);
    uint16_t GetDelay1() const;
    uint16_t GetDelay2() const;
    // Clears the fired mark of timer 1 or 2: the subtree is drawn with its own state again.
    void ResetFired(uint16_t timerId);
    // Borrowed; null without one.
    IGPStateSupplier* GetStateSource() const { return m_source; }
    uint32_t GetUserValue() const { return m_userValue; }
    // Releases the old source and keeps the new one (null for none).
    void SetStateSource(IGPStateSupplier* source);
    void SetUserValue(uint32_t value) { m_userValue = value; }
    uint32_t GetOptions() const { return m_options; }
    uint8_t GetLastState0() const { return m_lastState0; }
    uint8_t GetLastState9() const { return m_lastState9; }

private:
    CLQStateSupply(CLQStateSupply& source, uint32_t initialCount);
    ~CLQStateSupply() override;

    static uint32_t RunningBit(uint16_t timerId);
    // Fills the record from the source and forces the bytes of the fired timers; the
    // caller keeps a copy to put back.
    void Supply(WidgetStateRecord* state);
    void StartDelays(const WidgetStateRecord* state);
    void StopTimers();

    uint8_t m_lastState0 = 0;
    uint8_t m_lastState9 = 1;
    uint32_t m_options = kStateSupplyPolling;
    uint32_t m_userValue = 0;
    IGPStateSupplier* m_source = nullptr; // one reference
};
