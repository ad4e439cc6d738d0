#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/focus/CLQSash.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/root/CLKLayoutRooter.h"

// Doubles for the focus tests.

// A box of fixed seats that also lets a visitor through to its children.
class FocusBox final : public RootBox
{
public:
    FocusBox(RootLog* log, std::string name) : RootBox(log, std::move(name)) {}

    void VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                       uintptr_t c, uintptr_t d) override;

private:
    ~FocusBox() override = default;
};

// A leaf that records the focus changes it is told, the sash mark of the pointer input it
// gets, and the focus byte of its draws; it may name a focus rectangle while it draws.
class FocusLeaf final : public RootLeaf
{
public:
    FocusLeaf(RootLog* log, std::string name) : RootLeaf(log, std::move(name)) {}

    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** slot, CWidgetInputEvent* event) override;
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    void OnFocusChanged(bool focused) override { m_focusChanges.push_back(focused); }
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;

    std::vector<bool> m_focusChanges;
    std::vector<uint8_t> m_sashMarks;
    // The focus and enabled bytes of the state record in each pass, as "focus/enabled".
    std::vector<std::string> m_passStates;
    // Written into the draw context's focus rectangle when not empty.
    CGPRect m_focusRect;

private:
    ~FocusLeaf() override = default;
};

// A focuser that records its key changes before the base passes them on.
class RecordingFocuser final : public CLQFocuser
{
public:
    explicit RecordingFocuser(IGPWidgetImpl* inner) : CLQFocuser(inner, 1) {}

    std::vector<std::string> m_keyChanges;

protected:
    void OnKeyValueChanged(uint8_t oldKey, uint8_t newKey) override;

private:
    ~RecordingFocuser() override = default;
};

// A window root whose top widget is an active sash over a box of fixed seats, bound to a tracking
// window; started (arranged and drawn once) by each test when its tree is built.
class SashRootTest : public WidgetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A focuser over a focus leaf of the name, seated at the rectangle of the box; the
    // leaf's events are heard by the shared eventer.
    RefPtr<CLQFocuser> AddFocuser(FocusBox* box, const std::string& name, const CGPRect& rect);
    void Start();
    bool Press(CGPPoint point, uint8_t second = 0);
    bool Key(uint32_t code, uint32_t flags = 0, uint32_t state = 1);
    // The leaf inside a focuser.
    static FocusLeaf* LeafOf(CLQFocuser* focuser)
    {
        return static_cast<FocusLeaf*>(focuser->GetInnerWidget());
    }
    // "<leaf name>:<code>" of every event heard.
    std::vector<std::string> Heard() const;

    RootLog log;
    TrackingWindow window;
    RootWindowObject windowObject;
    HearingEventer heard;
    std::vector<RefPtr<FocusLeaf>> leaves;
    RefPtr<FocusBox> content;
    RefPtr<CLQSash> sash;
    RefPtr<TestWidget> tooltip;
    RefPtr<CLKLayoutRooter> root;
};
