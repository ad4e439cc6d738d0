/*
 * Follows an event from the widget that fires it up to the handlers registered on a control above
 * it. The fixture puts a child widget without a control inside a box control, so firing on the
 * child shows both the climb and the choice of sender. The recorder notes the operation, value,
 * sender, registrar and context of each call. The sender belongs to the firing widget or its
 * nearest ancestor with a control, while the registrar is the control the handler was added to,
 * and the two can differ.
 */
#include "gui/toolkit/controls/CQuiControlEvent.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/toolkit/controls/CQuiAny.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

class ControlEventsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        box = TestBoxControl::Create(nullptr);
        // An id unlike any the tests give the child, so a reported value tells whose id was used.
        box->SetID(77);
        child = MakeRef<TestWidget>();
        WidgetFromControl(box)->InsertChild(child.Get(), false);
    }
    void TearDown() override
    {
        // The box goes first while the fixture still holds its own reference to the child. The
        // handler is a member, so it outlives both.
        box->Release();
        child.Reset();
        WidgetTest::TearDown();
    }

    IQuiControl* box = nullptr;
    RefPtr<TestWidget> child;
    RecordingHandler handler;
};

struct CodeCase
{
    uint32_t code;
    const char* operation; // null: not delivered
};

TEST_F(ControlEventsTest, EachCodeReachesItsOperationWithTheNearestControlAsSender)
{
    // Codes 1 to 31 are all listed, including those that must reach no operation, so a code that
    // starts to be delivered shows up as a failure.
    const CodeCase cases[] = {
        {1, "OnPress"},
        {2, "OnClick"},
        {3, "OnRelease"},
        {4, nullptr},
        {5, "OnDragStart"},
        {6, "OnDragEnd"},
        {7, nullptr},
        {8, nullptr},
        {9, nullptr},
        {10, nullptr},
        {11, nullptr},
        {12, nullptr},
        {13, "OnOpenChanging"},
        {14, "OnOpenChanged"},
        {15, "OnSelectionChanging"},
        {16, "OnSelectionChanged"},
        {17, "OnIndexChanging"},
        {18, "OnIndexChanged"},
        {19, "OnSeatMoved"},
        {20, "OnValueChanging"},
        {21, "OnValueChanged"},
        {22, nullptr},
        {23, "OnDrag"},
        {24, "OnDragOver"},
        {25, "OnDrop"},
        {26, "OnGotFocus"},
        {27, "OnLostFocus"},
        {28, "OnKeyDown"},
        {29, "OnKeyMessage"},
        {30, "OnCustomEvent"},
        {31, nullptr},
    };
    box->AddEventHandler(&handler, 0xC0DE, 0, false);
    // The firing widget's own id wins over the control's: the value must be 5 and not 77.
    child->SetId(5);
    // Taken after registration, so that the comparison in the loop sees only what each delivery
    // adds or leaves behind.
    const int countBefore = CountOf(WidgetFromControl(box));
    for (const CodeCase& c : cases) {
        // Emptied for each code, so the size of 1 below also catches an event delivered twice.
        handler.calls.clear();
        child->FireEvent(child.Get(), c.code, nullptr, false);
        if (c.operation == nullptr) {
            EXPECT_TRUE(handler.calls.empty()) << c.code;
            continue;
        }
        ASSERT_EQ(handler.calls.size(), 1u) << c.code;
        EXPECT_EQ(handler.calls[0].operation, c.operation);
        EXPECT_EQ(handler.calls[0].value, 5) << "the child's id";
        EXPECT_EQ(handler.calls[0].sender, box) << "the child has no control: its nearest ancestor's";
        EXPECT_EQ(handler.calls[0].registrar, box);
        EXPECT_EQ(handler.calls[0].context, 0xC0DEu);
        EXPECT_EQ(CountOf(WidgetFromControl(box)), countBefore) << "the firing side released the sender";
    }
}

TEST_F(ControlEventsTest, TheSenderIsTheControlOfTheWidgetThatFired)
{
    IQuiControl* inner = TestBoxControl::Create(nullptr);
    WidgetFromControl(box)->InsertChild(WidgetFromControl(inner), false);
    box->AddEventHandler(&handler, 0, 0, false);
    // All three events end at the handler on the box. Only the sender changes: a widget with a
    // control names that control, and the bare child borrows the box's.
    struct
    {
        IGPWidgetImpl* firing;
        IQuiControl* sender;
        const char* what;
    } const cases[] = {
        {WidgetFromControl(box), box, "the registrar's own widget"},
        {WidgetFromControl(inner), inner, "a child with a control of its own"},
        {child.Get(), box, "a child without control"},
    };
    for (const auto& c : cases) {
        handler.calls.clear();
        c.firing->FireEvent(c.firing, 2, nullptr, false);
        ASSERT_EQ(handler.calls.size(), 1u) << c.what;
        EXPECT_EQ(handler.calls[0].sender, c.sender) << c.what;
        EXPECT_EQ(handler.calls[0].registrar, box) << c.what;
    }
    box->RemoveEventHandler(&handler);
    inner->Release();
}

TEST_F(ControlEventsTest, AFaceHoldingTheWidgetWithoutBeingItsControlReportsTheWidgetsControl)
{
    // A face made on demand holds the widget but the widget does not know it: the sender
    // is still the control the widget names.
    auto* face = new CQuiAny(WidgetFromControl(box));
    IQuiControl* any = face->GetInner();
    any->AddEventHandler(&handler, 0, 0, false);
    IGPWidgetImpl* widget = WidgetFromControl(box);
    widget->FireEvent(widget, 2, nullptr, false);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].sender, box);
    EXPECT_EQ(handler.calls[0].registrar, any);
    // Ends only the face. The box keeps its widget and is released by TearDown.
    any->Destroy();
}

TEST_F(ControlEventsTest, AChildWithoutIdReportsTheControlsId)
{
    box->AddEventHandler(&handler, 0, 0, false);
    // The child was given no id here, so the value falls back to the control's 77.
    child->FireEvent(child.Get(), 2, nullptr, false);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].value, 77);
}

TEST_F(ControlEventsTest, AHandlerIsAddedOnceAndRemovedWhole)
{
    box->AddEventHandler(&handler, 1, 0, false);
    // Adding the same handler again is ignored, new context included: the context stays 1 and one
    // event gives one call.
    box->AddEventHandler(&handler, 2, 0, false);
    uintptr_t context = 0;
    EXPECT_EQ(box->GetEventHandler(&context), &handler);
    EXPECT_EQ(context, 1u) << "the first registration stands";
    child->FireEvent(child.Get(), 2, nullptr, false);
    EXPECT_EQ(handler.calls.size(), 1u) << "one eventer";
    box->RemoveEventHandler(&handler);
    EXPECT_EQ(box->GetEventHandler(&context), nullptr);
    EXPECT_EQ(context, 0u);
    child->FireEvent(child.Get(), 2, nullptr, false);
    EXPECT_EQ(handler.calls.size(), 1u);
    // Removing a handler that is no longer there and adding a null one both do nothing, and the
    // lookup accepts a null context pointer.
    box->RemoveEventHandler(&handler);
    box->AddEventHandler(nullptr, 0, 0, false);
    EXPECT_EQ(box->GetEventHandler(nullptr), nullptr);
}

// Removes itself from the control while it handles the event.
class SelfRemovingHandler final : public IQuiControlEvent
{
public:
    explicit SelfRemovingHandler(IQuiControl* control) : m_control(control) {}
    bool OnClick(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        ++clicks;
        // Changes the registrations in the middle of a delivery, so the code that walks them must
        // not depend on this entry once the call returns.
        m_control->RemoveEventHandler(this);
        return false;
    }
    int clicks = 0;

private:
    IQuiControl* m_control;
};

TEST_F(ControlEventsTest, AHandlerMayRemoveItselfWhileItRuns)
{
    // Registered ahead of the recorder, so its removal happens while another handler is still
    // waiting. By the end of the test the box no longer points to this local object.
    SelfRemovingHandler first(box);
    box->AddEventHandler(&first, 0, 5, false);
    box->AddEventHandler(&handler, 0, 0, false);
    child->FireEvent(child.Get(), 2, nullptr, false);
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(handler.calls.size(), 1u) << "the next handler is still asked";
    child->FireEvent(child.Get(), 2, nullptr, false);
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(handler.calls.size(), 2u);
}

TEST_F(ControlEventsTest, RaiseEventFiresTheCustomEventOnTheControl)
{
    box->AddEventHandler(&handler, 0, 0, false);
    // Fired from the control's own widget, so the value is the box's id.
    box->RaiseEvent(nullptr);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].operation, "OnCustomEvent");
    EXPECT_EQ(handler.calls[0].value, 77);
}

} // namespace
