#pragma once

#include <cstdint>

#include "GP/GPLayouterParams.h"
#include "gui/layouts/lists/CLQWidgetArray.h"
#include "gui/widgets/dragging/FlipDragState.h"

class IGPLayouterFlip;

// Widget option bits of a flip: bit 6 stacks every child over the others, bit 8 keeps the
// constructor's first argument.
inline constexpr uint16_t kFlipStacked = 0x0040;
inline constexpr uint16_t kFlipFirstArgument = 0x0100;

// Bits of the play settings' flag half.
inline constexpr uint16_t kFlipPlayLoop = 0x0001;
inline constexpr uint16_t kFlipPlaying = 0x0002;
inline constexpr uint16_t kFlipTimerRunning = 0x0004;

// The events of a change of the current child, raised before and after.
inline constexpr uint32_t kFlipEventChanging = 17;
inline constexpr uint32_t kFlipEventChanged = 18;

// A child without a display time is shown this long in the play, in milliseconds.
inline constexpr uint16_t kFlipDefaultShowMs = 5000;

// One child shown at a time out of an ordered set (see note [flip] in CLKLayoutFlip.cpp):
// the current child fills the layout, the others keep their seats but are neither
// arranged, drawn nor hit. The current child changes by code, keys, rolling and an
// automatic play on the widget's timer 1. Owns its layouter when it made it (option bit
// 3), borrows one handed in. User-interface thread only.
class CLKLayoutFlip : public CLQWidgetArray
{
public:
    CLKLayoutFlip(bool firstArgument, bool stacked, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    int32_t GetIndex() override { return m_current; }

    // IGPWidgetImpl
    // See note [flip keys].
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;
    void ForwardKey(uintptr_t value, uint8_t* stop) override;
    void OnStateChanged(uint32_t kind, uint32_t oldValue, uint32_t newValue) override;
    // See note [flip rolling]. Answers whether a move was decided.
    bool ScrollBy(float dx, float dy, bool release) override;
    // The current child only.
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    bool IsTimerRunning(uint16_t) override { return (m_playFlags & kFlipTimerRunning) != 0; }
    void SetTimerRunning(uint16_t, bool running) override;
    // See note [flip play].
    void OnTimer(uint16_t timerId, uint64_t tick) override;
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    bool IsPlayValue(uint8_t value) override { return ((m_playFlags >> 4) & 0x0F) == (value & 0x0F); }
    void SetPlayValue(uint8_t value) override;
    // The index modulo the child count; nothing without children.
    void SetValue(int32_t index, bool notify) override;
    void PassStateToChildren(uint32_t oldValue, uint32_t newValue, int32_t* counter) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // A CWidgetSeatFlipNode, or with userPointer a CWidgetSeatFlipNodeUserPtr.
    IGPWidgetSeatImpl* NewSeat(bool userPointer) override;

    // CLQWidgetRect
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // Moves; each answers the index current before and runs the change (note [flip change]).
    int32_t SetCurrent(int32_t index, bool notify);
    int32_t First(bool notify) { return SetCurrent(0, notify); }
    int32_t Last(bool notify);
    int32_t Next(bool wrap, bool notify);
    int32_t Previous(bool wrap, bool notify);
    // A child's subtree is searched before the child's own id; id 0 names no widget.
    void SelectById(uint32_t id, bool* found);
    // Insert as InsertChild / InsertChildAt, keeping the display time in the new seat's user
    // value; null (-1) as they answer.
    IGPWidgetSeatImpl* InsertChildTimed(IGPWidgetImpl* widget, uint32_t showMs, bool flag);
    int32_t InsertChildTimedAt(int32_t position, IGPWidgetImpl* widget, uint32_t showMs, bool flag);
    // See note [flip play].
    void StartPlay(int32_t start, int32_t end, bool loop);
    void StopPlay();
    bool IsPlaying() const { return (m_playFlags & kFlipPlaying) != 0; }
    // The display time the play settings hold for the current child.
    uint16_t GetShowTime() const { return m_showMs; }
    void SetStacked(bool stacked);
    bool IsStacked() { return HasOption(kFlipStacked); }
    IGPLayouterFlip* GetLayouter();
    // Replaces the layouter (an owned old one is deleted) and asks for arrangement.
    void SetLayouter(IGPLayouterFlip* layouter);
    FlipDragState& RollState() { return m_roll; }
    // The display time of the seat at the position, 0 without a user value.
    uint16_t ShowTimeAt(int32_t position);

protected:
    CLKLayoutFlip(CLKLayoutFlip& source, uint32_t initialCount);
    ~CLKLayoutFlip() override;

    // Runs after a change of the current child; nothing here.
    virtual void OnCurrentChanged(int32_t, int32_t, bool) {}
    // Left, top, right, bottom of the children's reserves; null for the plain flip.
    virtual uint8_t* GetReserves() { return nullptr; }

private:
    // See note [flip change].
    void ChangeCurrent(int32_t oldIndex, int32_t newIndex, bool notify);
    void RaiseChange(uint32_t code, int32_t oldIndex, int32_t newIndex, IGPWidgetImpl* sender);
    int32_t MoveTo(int32_t index, bool notify);
    IGPWidgetImpl* CurrentWidget() { return GetWidgetAt(m_current); }
    void RestartPlayTimer();
    // The stacked flag, the reserves and the current seat for the layouter.
    FlipLayouterParams LayouterParams();
    int32_t ArrangeAlong(bool vertical, const CGPRect* content, ArrangeContext* context,
                         ArrangeContext* parent);

    FlipDragState m_roll;
    int32_t m_current = 0;
    int32_t m_playStart = 0;
    int32_t m_playEnd = -1;
    uint16_t m_playFlags = 0;
    uint16_t m_showMs = kFlipDefaultShowMs;
    // Owned when option bit 3 is set, else borrowed (outlives the flip).
    IGPLayouterFlip* m_layouter = nullptr;
};
