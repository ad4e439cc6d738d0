#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "GP/IGPWidgetEventer.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/support/TrackingWindow.h"

// Doubles for the behaviours' tests.

// One event a subscriber was told: its code, sender and bag (held).
struct HeardEvent
{
    uint32_t code;
    IGPWidget2* sender;
    RefPtr<IBDPropBag> bag;
};

// A subscriber that records every event and handles none; while it runs it may do more.
class HearingEventer final : public IGPWidgetEventer
{
public:
    uint64_t GetId() override { return 0xBE4A; }
    bool OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject**) override;

    // The codes heard, in order.
    std::vector<uint32_t> Codes() const;

    std::vector<HeardEvent> m_heard;
    std::function<void(uint32_t code, IBDPropBag* bag)> m_onEvent;
};

// "x,y" and "l,t,r,b" of a bag's point and rectangle; "-" when missing.
std::string BagPoint(IBDPropBag* bag, const char* name);
std::string BagRect(IBDPropBag* bag, const char* name);

// A mouser that logs its state changes and counts its click actions; its click action
// answers as told.
class TestMouser final : public CLQMouser
{
public:
    explicit TestMouser(IGPWidgetImpl* inner) : CLQMouser(inner, 1, kMouserEnabled) {}

    void OnMouseStateChanged(uint8_t, uint8_t state) override { m_states.push_back(state); }
    bool OnClickAction(IGPWindow*, CWidgetInputEvent*, const CGPPoint*) override
    {
        ++m_clickActions;
        return m_clickAnswer;
    }
    std::vector<int> m_states;
    int m_clickActions = 0;
    bool m_clickAnswer = false;

private:
    ~TestMouser() override = default;
};

// A window root over a top box whose seats sit at fixed rectangles, bound to a tracking
// window with a recording cursor supplier; arranged and drawn once before each test.
class BehaviourRootTest : public WidgetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Seats the widget at the rectangle of the top box.
    IGPWidgetSeatImpl* Seat(IGPWidgetImpl* widget, const CGPRect& rect);
    // Binds the root and draws the window once.
    void Start();
    bool Input(uint8_t kind, uint8_t detail, uint8_t second, CGPPoint point);
    bool Press(CGPPoint point, uint8_t button = 1) { return Input(2, button, 0, point); }
    bool Release(CGPPoint point, uint8_t button = 1) { return Input(2, button, 1, point); }
    bool Enter(CGPPoint point) { return Input(3, 0, 0, point); }
    bool MoveTo(CGPPoint point) { return Input(3, 0, 1, point); }
    bool Leave(CGPPoint point) { return Input(3, 0, 2, point); }
    WindowWidgetContext* Context() { return root->GetWindowContext(); }

    RootLog log;
    TrackingWindow window;
    RootWindowObject windowObject;
    RecordingCursorSupplier supplier;
    RefPtr<RootBox> top;
    RefPtr<TestWidget> tooltip;
    RefPtr<CLKLayoutRooter> root;
};

// A leaf that takes no pointer input, logs into the shared log and scrolls as told.
class QuietLeaf final : public RootLeaf
{
public:
    QuietLeaf(RootLog* log, std::string name) : RootLeaf(log, std::move(name)) { m_takesMouse = false; }

    bool ScrollBy(float horizontal, float vertical, bool flag) override;
    void SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag) override;
    void GetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t* value) override;
    void IsBoundHidden(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool* hidden) override;

    std::vector<std::string> m_scrolls;
    std::vector<std::string> m_bound;
    // GetBoundValue's answer, when set.
    bool m_answersValue = false;
    int32_t m_value = 0;
    bool m_hides = false;

private:
    ~QuietLeaf() override = default;
};
