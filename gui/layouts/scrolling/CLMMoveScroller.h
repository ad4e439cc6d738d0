#pragma once

#include <cstdint>
#include <memory>

#include "gui/widgets/core/CLQWidgetIncarnate.h"
#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"
#include "gui/widgets/scrolling/IGPScrollerImpl.h"

// Wheel modes of the scroller widget.
inline constexpr uint8_t kWheelHorizontalFirst = 0;
inline constexpr uint8_t kWheelVerticalFirst = 1;
inline constexpr uint8_t kWheelBothAxes = 7;
// The scroller widget's timer.
inline constexpr uint16_t kScrollerTimer = 1;

// The widget that makes its content (its inner widget) scrollable: it shows the content
// shifted by its scroll position and clipped to its own rectangle, takes the content's
// excess over its own size as its ranges when arranged, moves input and bubbled requests
// between its own and the content's coordinates, scrolls on the wheel and on panning, and
// scrolls smoothly in steps of its widget timer (see note [smooth scrolling] in
// CLMMoveScroller.cpp). Its scroller part is what bars drive; its controller part drags
// linked scrollers along (two lists, both axes proportional). User-interface thread only.
class CLMMoveScroller : public CLQWidgetIncarnate, public IGPScrollerImpl, public IGPScrollControllerImpl
{
public:
    // flag: kept in bit 1 of the options. The content is set later as the inner widget.
    CLMMoveScroller(uint8_t flag, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // IGPScroller
    float ScrollBy(const void* sender, int32_t axis, float delta, bool redraw) override;
    void ScrollTo(const void* sender, int32_t axis, float position, bool redraw) override;
    // See note [smooth scrolling].
    void SetPosition(const void* sender, int32_t axis, float position) override;
    // The widget's parent, whose arrangement holds this scroller. seatIndex (may be null)
    // takes the position of the scroller's seat (searched up) among its layout's seats, -1
    // without one; mark marks that seat scrolled.
    IGPWidgetImpl* GetScrolledWidget(int32_t* seatIndex, bool mark) override;

    // IGPWidget2
    IGPGridding* GetGridding(uint8_t* overScroller) override;
    // Points (code 4) and redraw rectangles (code 11) leave the content's coordinates.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;
    void GetScrollOffset(int32_t* x, int32_t* y) override;
    bool HasRole(uint32_t role) override { return role == GetRole(); }
    void SetRole(uint32_t role) override;

    // IGPWidgetImpl
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    // The pan: see note [panning].
    bool ScrollBy(float dx, float dy, bool flag) override;
    uint16_t GetMinTimerInterval() override { return 30; }
    bool IsTimerRunning(uint16_t) override { return (m_options & kTimerRunning) != 0; }
    void SetTimerRunning(uint16_t, bool running) override;
    void OnTimer(uint16_t timerId, uint64_t tick) override;
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // The scroller takes the size its place gives it: its content's size is what it scrolls
    // over, not what it asks for.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    IGPScroller* GetScroller() override { return static_cast<IGPScroller*>(this); }

    // The wheel amount of the record (signed 16 bits) in pixels; true when something
    // scrolled. See note [wheel].
    bool OnWheel(const CGPPoint* ignored, CWidgetInputEvent* event);
    void SetTimerInterval(int16_t interval) { m_timerInterval = interval; }
    int16_t GetTimerInterval() const { return m_timerInterval; }
    void SetSmoothStep(int16_t step) { m_smoothStep = step; }
    int16_t GetSmoothStep() const { return m_smoothStep; }
    // 1 scrolls smoothly; any other value moves at once.
    void SetSmooth(uint8_t smooth) { m_smooth = smooth; }
    uint8_t GetSmooth() const { return m_smooth; }
    void SetWheelMode(uint8_t mode) { m_wheelMode = mode; }
    uint8_t GetWheelMode() const { return m_wheelMode; }
    void SetSplitWheel(bool split);
    bool GetSplitWheel() const { return (m_options & kSplitWheel) != 0; }
    uint32_t GetRole() const { return (m_options >> kRoleShift) & 0x0F; }
    bool IsAnimating(int32_t axis) const { return m_animation[AxisIndex(axis)] != nullptr; }

protected:
    ~CLMMoveScroller() override;

private:
    static constexpr uint16_t kSplitWheel = 0x0001;
    static constexpr uint16_t kTimerRunning = 0x0004;
    static constexpr uint16_t kRoleShift = 3;

    // A running smooth move of one axis. The sender is only compared, never called.
    struct Animation
    {
        int8_t direction;
        float start;
        float target;
        const void* sender;
    };

    // Tells the linked scrollers of the move; not again while they answer back.
    template <typename Tell> void TellLinked(Tell tell);
    // The running animation jumps to its target and the observers hear of the whole move.
    void FinishAnimation(int32_t axis);
    // One step; true when the target was reached.
    bool StepAnimation(int32_t axis);
    void StorePosition(int32_t axis, float position) { m_position[AxisIndex(axis)] = position; }
    // An arrangement of the content, or of a child seated in it, becomes the scroller's.
    void TakeContentArrangement(CWidgetRequest* request);
    // Takes the context's excess values into the ranges; see note [scroller ranges].
    void ArrangePass(ArrangeContext* context, ArrangeContext* parent, bool vertical);

    std::unique_ptr<Animation> m_animation[2];
    uint8_t m_smooth = 1;
    uint8_t m_wheelMode = kWheelVerticalFirst;
    uint16_t m_options;
    int16_t m_smoothStep = 16;
    int16_t m_timerInterval = 30;
    int32_t m_contentExcess[2] = {0, 0};
    // Set while this scroller tells its linked scrollers, which may tell it back.
    bool m_telling = false;
};
