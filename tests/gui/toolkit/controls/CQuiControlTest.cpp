/*
 * Checks the bonds between a control, the widget beneath it and the outer object that joins them:
 * finding one from another, the reference count they share, and what is left when one side goes
 * first. Box and Wrap keep what they make in the fixture's list, so tests borrow the pointers and
 * TearDown gives back the creation reference. Tests that end a control themselves call Create
 * directly and stay out of that list, because a second Release would touch a freed object. The
 * remaining tests cover children, seats, visible percents and null input.
 */
#include "gui/toolkit/controls/CQuiControl.h"

#include <climits>

#include <gtest/gtest.h>

#include "GP/IGPWidgetSeat.h"
#include "QUI/IQuiControlIterator.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// The number of references the object has besides the test's own.
int HeldBeyond(IQXVObjectRef* object)
{
    // Release returns the count that remains, so the pair reads the count without changing it.
    // With one owner it goes 1, 2, 1, and taking off the test's own reference gives 0.
    object->AddRef();
    return object->Release() - 1;
}

class CQuiControlTest : public WidgetTest
{
protected:
    void TearDown() override
    {
        // Release runs in making order, so a parent can go before its children; their own
        // references in this list keep them valid until their turn.
        for (IQuiControl* control : made)
            control->Release();
        WidgetTest::TearDown();
    }
    IQuiControlX* Box(const char* name = nullptr)
    {
        auto* control = static_cast<IQuiControlX*>(TestBoxControl::Create(nullptr));
        if (name != nullptr)
            control->SetName(name);
        made.push_back(control);
        return control;
    }
    IQuiControlY* Wrap()
    {
        auto* control = static_cast<IQuiControlY*>(TestWrapControl::Create(nullptr));
        made.push_back(control);
        return control;
    }

    std::vector<IQuiControl*> made;
};

TEST_F(CQuiControlTest, ControlWidgetAndOuterObjectLeadToEachOther)
{
    IQuiControlX* box = Box("b");
    IGPWidgetImpl* widget = WidgetFromControl(box);
    ASSERT_NE(widget, nullptr);
    CQuiControl* outer = OuterFromInterface(box);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetWidget(), widget);
    EXPECT_EQ(ControlFromWidget(widget, true), box) << "the widget's own control, no CQuiAny";
    EXPECT_EQ(GetOwnerControl(widget), outer);
    EXPECT_TRUE(box->IsKindOf("Check_Control"));
    EXPECT_FALSE(box->IsKindOf("check"));
    // 4242 is the number TestBoxControl::GetTypeNumber returns.
    EXPECT_TRUE(box->IsTypeOf(4242));
    EXPECT_FALSE(box->IsTypeOf(0));
    EXPECT_EQ(WidgetFromControl(nullptr), nullptr);
    EXPECT_EQ(ControlFromWidget(nullptr, true), nullptr);
}

// A control counts alive from its making until its widget's end releases it.
TEST_F(CQuiControlTest, LiveCountFollowsAControlUntilItsWidgetGoes)
{
    // The counts cover the whole process, so the test compares with a starting value instead of
    // expecting 0 and 1.
    const int32_t controls = CQuiControl::GetLiveCount();
    const int32_t widgets = IGPWidgetImpl::GetLiveCount();
    IQuiControl* box = TestBoxControl::Create(nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(CQuiControl::GetLiveCount(), controls + 1);
    EXPECT_EQ(IGPWidgetImpl::GetLiveCount(), widgets + 1);
    box->Release();
    EXPECT_EQ(CQuiControl::GetLiveCount(), controls);
    EXPECT_EQ(IGPWidgetImpl::GetLiveCount(), widgets);
}

TEST_F(CQuiControlTest, CountingTheControlCountsItsWidget)
{
    IQuiControlX* box = Box();
    IGPWidgetImpl* widget = WidgetFromControl(box);
    EXPECT_EQ(CountOf(widget), 1);
    box->AddRef();
    EXPECT_EQ(CountOf(widget), 2);
    box->Release();
    EXPECT_EQ(CountOf(widget), 1);
    EXPECT_EQ(HeldBeyond(box), 0);
}

TEST_F(CQuiControlTest, DestroyingAnAttachedControlLeavesAWidgetThatReleasesNothingFreed)
{
    IQuiControl* box = TestBoxControl::Create(nullptr);
    IGPWidgetImpl* widget = WidgetFromControl(box);
    // Keeps the widget alive past the control's end. The count goes from 1 to 2 here, Destroy
    // leaves it alone, and the two releases below take it to 1 and then 0.
    widget->AddRef();
    RecordingHandler handler;
    box->AddEventHandler(&handler, 0, 0, false);
    box->Destroy();
    EXPECT_EQ(widget->GetControl(), nullptr);
    EXPECT_FALSE(widget->HasEventer(reinterpret_cast<uintptr_t>(&handler))) << "its handlers left the widget";
    // Code 2 is the click event. With the control's handlers gone nobody answers, so firing
    // returns false and the recorder stays empty.
    EXPECT_FALSE(widget->FireEvent(widget, 2, nullptr, false));
    EXPECT_TRUE(handler.calls.empty());
    widget->Release();
    EXPECT_EQ(widget->Release(), 0) << "the widget goes; ASan reports any use of the freed control";
}

TEST_F(CQuiControlTest, AnyControlIsAFaceForAWidgetWithoutControl)
{
    auto widget = MakeRef<TestWidget>();
    widget->SetName("plain");
    EXPECT_EQ(ControlFromWidget(widget.Get(), false), nullptr);
    // With false the lookup reports only an attached control; with true it makes a face on demand
    // when there is none.
    IQuiControl* any = ControlFromWidget(widget.Get(), true);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(widget->GetControl(), nullptr) << "not attached";
    EXPECT_STREQ(any->GetName(), "plain");
    // Read after the face exists, so the equal count after Destroy shows that ending the face
    // gives back no reference to the widget.
    const int count = CountOf(widget.Get());
    any->AddRef();
    EXPECT_EQ(CountOf(widget.Get()), count + 1) << "its count is the widget's";
    any->Release();
    RecordingHandler handler;
    any->AddEventHandler(&handler, 0, 0, false);
    any->Destroy();
    EXPECT_EQ(CountOf(widget.Get()), count) << "the widget untouched";
    EXPECT_FALSE(widget->FireEvent(widget.Get(), 2, nullptr, false));
    EXPECT_TRUE(handler.calls.empty());
}

TEST_F(CQuiControlTest, AControlWithoutWidgetAnswersNeutrally)
{
    IQuiControlX* box = Box();
    IGPWidgetImpl* widget = WidgetFromControl(box);
    // Takes the widget away while the control lives on, so each getter below has to fall back to
    // its neutral answer.
    OuterFromInterface(box)->HoldWidget(nullptr);
    EXPECT_TRUE(box->GetStateFlag());
    EXPECT_STREQ(box->GetName(), "");
    EXPECT_EQ(box->GetID(), 0);
    EXPECT_EQ(box->GetSeat(), nullptr);
    EXPECT_EQ(box->GetHorzVisiblePercent(), 0);
    EXPECT_EQ(box->GetVisibility(), 0);
    EXPECT_FALSE(box->GetMark());
    EXPECT_EQ(box->FindControl("x", "", true), nullptr);
    // Starts at a value other than 0 to prove that a failed lookup writes the context instead of
    // leaving it as it was.
    uintptr_t context = 9;
    EXPECT_EQ(box->GetEventHandler(&context), nullptr);
    EXPECT_EQ(context, 0u);
    // The setters have no widget to write to; these calls only have to return without touching a
    // null pointer.
    box->SetID(5);
    box->SetName("n");
    box->AddChild(box, false);
    IQuiControlIterator* children = box->CreateChildIterator(1);
    ASSERT_NE(children, nullptr);
    EXPECT_TRUE(children->IsAtEnd());
    EXPECT_EQ(children->GetCurrent(), nullptr);
    children->Destroy();
    // The control's count is its widget's, so the widget must be back before TearDown calls
    // Release.
    OuterFromInterface(box)->HoldWidget(widget);
}

// The setter takes 32 bits and the getter returns 8, so clamping has to come before narrowing.
// INT32_MAX cut to its low byte would read as -1, which means inherit, where 100 is expected; 150
// would turn into -106. Of the negative inputs only -1 itself is kept, so -5 and -128 become 0.
struct PercentCase
{
    int32_t set;
    int8_t read;
};

TEST_F(CQuiControlTest, VisiblePercentsAreClampedAndMinusOneInherits)
{
    IQuiControlX* box = Box();
    for (const PercentCase& c : {PercentCase{150, 100},
                                 {-5, 0},
                                 {-1, -1},
                                 {40, 40},
                                 {100, 100},
                                 {-128, 0},
                                 {INT32_MAX, 100},
                                 {INT32_MIN, 0}}) {
        box->SetHorzVisiblePercent(c.set);
        EXPECT_EQ(box->GetHorzVisiblePercent(), c.read) << int(c.set);
        box->SetVertVisiblePercent(c.set);
        EXPECT_EQ(box->GetVertVisiblePercent(), c.read) << int(c.set);
    }
}

TEST_F(CQuiControlTest, ChildrenGoInOrderAndAreFoundAsControls)
{
    IQuiControlX* parent = Box("parent");
    IQuiControlX* a = Box("A");
    IQuiControlX* b = Box("B");
    IQuiControlX* c = Box("C");
    a->SetID(11);
    ASSERT_NE(parent->AddChild(a, false), nullptr);
    ASSERT_NE(parent->AddChild(b, false), nullptr);
    // A null position puts the child in front, which is why C comes first in the order although it
    // was added last.
    ASSERT_NE(parent->InsertChild(nullptr, c, false), nullptr);
    std::vector<IQuiControl*> order;
    IQuiControlIterator* children = parent->CreateChildIterator(1);
    for (children->Begin(); !children->IsAtEnd(); children->Next())
        order.push_back(children->GetCurrent());
    children->Destroy();
    EXPECT_EQ(order, (std::vector<IQuiControl*>{c, a, b}));
    EXPECT_EQ(parent->GetChildByName("b"), b) << "names without regard to case";
    EXPECT_EQ(parent->GetChildById(11), a);
    EXPECT_EQ(parent->GetChildByName("nobody"), nullptr);
    EXPECT_EQ(a->GetParent(), parent);
    // The last argument decides whether the search may match the control it starts from.
    EXPECT_EQ(parent->FindControl("PARENT", "", true), parent);
    EXPECT_EQ(parent->FindControl("PARENT", "", false), nullptr);
    EXPECT_EQ(SeatControlOf(a->GetSeat()), a);
    // The seat goes but the control stays valid, since the fixture's list still holds a reference
    // to it.
    parent->RemoveSeat(a->GetSeat());
    EXPECT_EQ(parent->GetChildById(11), nullptr);
}

TEST_F(CQuiControlTest, ACloneWithoutControlAnswersNullAndIsNotKept)
{
    IQuiControlX* box = Box();
    EXPECT_EQ(box->Clone(), nullptr) << "the box's copy has no public control; LeakSanitizer checks it went";
}

TEST_F(CQuiControlTest, TheWrappedControlIsTheInnerWidgetsControl)
{
    IQuiControlY* wrap = Wrap();
    IQuiControlX* inner = Box("inner");
    EXPECT_EQ(wrap->GetControl(), nullptr);
    wrap->SetControl(inner);
    EXPECT_EQ(wrap->GetControl(), inner);
    // The parent is the wrapping control itself, so the inner widget sits directly in the
    // wrapper's widget.
    EXPECT_EQ(inner->GetParent(), wrap);
    wrap->SetControl(nullptr);
    EXPECT_EQ(wrap->GetControl(), nullptr);
}

TEST_F(CQuiControlTest, SeatHelpersSetAndReadTheSeatedControl)
{
    IQuiControlX* parent = Box();
    IQuiControlX* a = Box("a");
    IQuiControlX* b = Box("b");
    IGPWidgetSeat* seat = parent->AddChild(a, false);
    EXPECT_EQ(SeatControlOf(seat), a);
    // The seat outlives its occupant: it takes another control in place of the first and can also
    // be left empty, so the same seat pointer is used throughout.
    SeatSetControl(seat, b);
    EXPECT_EQ(SeatControlOf(seat), b);
    SeatSetControl(seat, nullptr);
    EXPECT_EQ(SeatControlOf(seat), nullptr);
    EXPECT_EQ(SeatControlOf(nullptr), nullptr);
    // A null seat is ignored; the call only has to return.
    SeatSetControl(nullptr, a);
}

TEST_F(CQuiControlTest, AControlOutsideAnyWindowHasNoWindowObject)
{
    IQuiControlX* box = Box();
    EXPECT_EQ(box->GetWindow(), nullptr);
    EXPECT_EQ(QuiWindowOf(box), nullptr);
    EXPECT_EQ(QuiWindowOf(nullptr), nullptr);
}

} // namespace
