/*
 * Checks how a CLQWidgetIncarnate passes widget calls on, depending on whether its single slot
 * holds an inner widget, a kind number or nothing. TestBehaviour makes the class constructible,
 * and RecordingInner sits in the slot and writes the calls that reach it to one shared list. The
 * tests call the behaviour from outside, then compare that list, the returned values and the inner
 * widget's parent and reference count. Constructing a behaviour around a recorder already logs an
 * attachment, so tests either clear the list afterwards or expect that entry first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// The calls an inner widget saw, in order, shared by every widget of a test.
std::vector<std::string>& Calls()
{
    // A function-local static lives until the process ends, so entries would carry over from one
    // test to the next; the fixture's SetUp empties the list for that reason.
    static std::vector<std::string> calls;
    return calls;
}

// An inner widget that records what reaches it and answers with settable values.
class RecordingInner final : public TestWidget
{
public:
    explicit RecordingInner(const char* tag) : m_tag(tag) {}

    // The clone takes over the tag alone; m_takesMouse and the two seen pointers start again at
    // their defaults.
    IQXVObject* Clone(uint32_t) override { return new RecordingInner(m_tag.c_str()); }
    IGPWidget2* SetParent(IQXVObject* owner) override
    {
        // Written before the base class changes the parent, so the list gives the order in which
        // SetParent was called. A null owner means the widget is being let go.
        Calls().push_back(m_tag + (owner != nullptr ? " attached" : " detached"));
        return TestWidget::SetParent(owner);
    }
    bool DrawInRect(IGPSurface*, const CGPRect*, WidgetDrawContext*) override
    {
        Calls().push_back(m_tag + " drawn in rect");
        return true;
    }
    bool Draw(IGPSurface*, WidgetDrawContext*) override
    {
        Calls().push_back(m_tag + " drawn");
        return true;
    }
    bool OnKey(uint32_t code, uint32_t, uint32_t, CWidgetKeyEvent*) override
    {
        Calls().push_back(m_tag + " key " + std::to_string(code));
        return true;
    }
    void GetCachedSize(int32_t* width, int32_t* height, bool flag) override
    {
        // The incoming values are logged before they are overwritten with 30 and 10. That shows
        // whether the caller zeroed them first: the entry then reads "0,0" and not the test's
        // preset.
        Calls().push_back(m_tag + " cached size " + std::to_string(*width) + "," + std::to_string(*height) +
                          (flag ? " true" : " false"));
        *width = 30;
        *height = 10;
    }
    // The height has no name and isn't logged, so a test sees the width and the flag of this call
    // but can't tell which height was passed.
    void SetCachedSize(int32_t width, int32_t, bool flag) override
    {
        Calls().push_back(m_tag + " set cached size " + std::to_string(width) + (flag ? " true" : " false"));
    }
    void DropSizeCache(bool flag) override
    {
        Calls().push_back(m_tag + (flag ? " drop true" : " drop false"));
    }
    // Adds to the incoming values where GetCachedSize assigns. The results are 7 and 8 just when
    // the caller starts from zero, so leftover values in the outputs would show.
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width += 7;
        *height += 8;
    }
    // The opposite of what an empty slot answers, so a false from the behaviour must have come
    // from here.
    bool IsSeatListEmpty() override { return false; }
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override
    {
        Calls().push_back(m_tag + " mouse at " + std::to_string(point->x) + "," + std::to_string(point->y));
        // Copied during the call, because the event may change later. This lets a test prove that
        // the current widget was set before the inner widget was asked. The event must not be null
        // here.
        m_currentSeen = event->currentWidget;
        m_captureSeen = captureSlot;
        return m_takesMouse;
    }

    bool m_takesMouse = false;
    IGPWidgetImpl* m_currentSeen = nullptr;
    IGPWidgetImpl** m_captureSeen = nullptr;

private:
    std::string m_tag;
};

// A behaviour with nothing of its own.
class TestBehaviour final : public CLQWidgetIncarnate
{
public:
    // A null inner is allowed and leaves the slot empty, which reads back as kind 0.
    TestBehaviour(IGPWidgetImpl* inner) : CLQWidgetIncarnate(inner, 1) {}
    explicit TestBehaviour(uint8_t kind) : CLQWidgetIncarnate(kind, 1) {}

    IQXVObject* Clone(uint32_t) override { return new TestBehaviour(*this); }

private:
    // Takes a non-const reference because Clone passes *this from a non-const method. The base
    // constructor it calls gives the copy a clone of the inner widget, or the same kind number.
    TestBehaviour(TestBehaviour& source) : CLQWidgetIncarnate(source, 1) {}
};

class CLQWidgetIncarnateTest : public WidgetTest
{
protected:
    void SetUp() override { Calls().clear(); }
};

// The references the widget holds beside the test's own.
int OtherReferences(IGPWidgetImpl* widget)
{
    // Release returns the count that remains, so the pair reads the count without changing it.
    // With the test and a behaviour both holding the widget, the count goes 2, 3, 2, and the
    // result is 2 - 1 = 1. The extra reference also keeps the Release from being the last one.
    widget->AddRef();
    return widget->Release() - 1;
}

TEST_F(CLQWidgetIncarnateTest, AKindNumberAnswersTheDefaultsAndIsNeverAWidget)
{
    RefPtr<TestBehaviour> behaviour = MakeRef<TestBehaviour>(uint8_t{7});
    EXPECT_EQ(behaviour->GetInnerWidget(), nullptr);
    EXPECT_EQ(behaviour->GetBehaviourKind(), 7);
    EXPECT_EQ(behaviour->GetContentWidget(), nullptr);
    // A value no answer uses, so a zero afterwards proves that MeasureSize wrote to both outputs.
    int32_t width = 0x5EED;
    int32_t height = 0x5EED;
    behaviour->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    RefPtr<RecordingInner> inner = MakeRef<RecordingInner>("a");
    // Three ways to put a widget in are tried, and a kind number turns each of them down. The
    // empty call list below shows that the widget was not even attached for a moment.
    behaviour->SetInnerWidget(inner.Get());
    EXPECT_EQ(behaviour->InsertChild(inner.Get(), false), nullptr);
    behaviour->SetWrappedWidget(inner.Get());
    EXPECT_EQ(behaviour->GetInnerWidget(), nullptr);
    EXPECT_EQ(inner->GetParent(), nullptr);
    EXPECT_TRUE(Calls().empty());
    // A kind number gives no iterator at all, while an empty slot gives one that is already at its
    // end. Code that walks the children has to cope with both.
    EXPECT_EQ(behaviour->NewChildIterator(1), nullptr);
    EXPECT_EQ(behaviour->CreateChildIterator(), nullptr);
    EXPECT_FALSE(behaviour->IsDisplayable());
    EXPECT_TRUE(behaviour->IsSeatListEmpty());
    EXPECT_FALSE(CLQWidgetIncarnate::HoldsKind1(behaviour.Get()));
    // A copy keeps the number.
    auto copy = RefPtr<TestBehaviour>::Adopt(static_cast<TestBehaviour*>(behaviour->Clone(1)));
    EXPECT_EQ(copy->GetBehaviourKind(), 7);
    EXPECT_EQ(copy->GetInnerWidget(), nullptr);
}

TEST_F(CLQWidgetIncarnateTest, OnlyKindsOneToThirtyTwoStandAlone)
{
    struct Case
    {
        const char* name;
        uint8_t kind;
        uint8_t held;
        bool holdsKind1;
    };
    // The rows sit on both sides of each limit: 0 and 1, 32 and 33, plus 255 as the largest value
    // the type can hold. A number outside the range is not kept, and the slot then counts as
    // empty.
    constexpr Case kCases[] = {
        {"kind 1", 1, 1, true}, {"kind 32", 32, 32, false}, {"zero", 0, 0, false},
        {"33", 33, 0, false},   {"255", 255, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestBehaviour> behaviour = MakeRef<TestBehaviour>(c.kind);
        EXPECT_EQ(behaviour->GetBehaviourKind(), c.held);
        EXPECT_EQ(CLQWidgetIncarnate::HoldsKind1(behaviour.Get()), c.holdsKind1);
        // A slot left empty takes a widget; a kind number does not.
        RefPtr<TestWidget> widget = MakeRef<TestWidget>();
        behaviour->SetInnerWidget(widget.Get());
        // Kind 0 doubles as the sign of an empty slot. For example, 33 is held as 0 and so the
        // widget goes in, while 32 stays and the getter still answers null.
        EXPECT_EQ(behaviour->GetInnerWidget(), c.held == 0 ? widget.Get() : nullptr);
    }
    EXPECT_FALSE(CLQWidgetIncarnate::HoldsKind1(nullptr));
}

TEST_F(CLQWidgetIncarnateTest, ReplacingTheInnerWidgetDetachesTheOldOneFirstAndReleasesItOnce)
{
    RefPtr<RecordingInner> first = MakeRef<RecordingInner>("first");
    RefPtr<TestBehaviour> behaviour = MakeRef<TestBehaviour>(first.Get());
    EXPECT_EQ(first->GetParent(), behaviour.Get());
    // The slot holds exactly one reference of its own; the test's RefPtr holds the other.
    EXPECT_EQ(OtherReferences(first.Get()), 1);
    RefPtr<RecordingInner> second = MakeRef<RecordingInner>("second");
    behaviour->SetInnerWidget(second.Get());
    // The first entry comes from the constructor. The old widget has to be detached before the new
    // one is attached, so the two never both have the behaviour as parent.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first attached", "first detached", "second attached"}));
    EXPECT_EQ(OtherReferences(first.Get()), 0);
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(behaviour->GetInnerWidget(), second.Get());
    EXPECT_EQ(second->GetParent(), behaviour.Get());
    // Destroying the behaviour tells the inner widget it has no parent and releases it.
    Calls().clear();
    // This drops the last reference, so the destructor runs here. The test's own reference keeps
    // the inner widget alive to be examined afterwards.
    behaviour = nullptr;
    EXPECT_EQ(Calls(), (std::vector<std::string>{"second detached"}));
    EXPECT_EQ(OtherReferences(second.Get()), 0);
}

// A new inner widget asks the owners above for an arrangement (request 8), as a seat that
// takes a widget does, so a window shows it at once; setting the one it holds asks nothing.
TEST_F(CLQWidgetIncarnateTest, ANewInnerWidgetAsksForAnArrangement)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestBehaviour> behaviour = MakeRef<TestBehaviour>(static_cast<IGPWidgetImpl*>(nullptr));
    // Gives the behaviour an owner to send its request to; the top records what arrives in
    // m_reached.
    top->Adopt(behaviour.Get());
    RefPtr<RecordingInner> inner = MakeRef<RecordingInner>("a");
    // The rows build on each other and must stay in this order: the second needs the widget set by
    // the first, and the third needs a filled slot to empty. Emptying the slot is a change too, so
    // it also asks once.
    const struct
    {
        const char* name;
        IGPWidgetImpl* widget;
        size_t requests;
    } kCases[] = {
        {"a widget into the empty slot", inner.Get(), 1},
        {"the same widget again", inner.Get(), 0},
        {"the slot emptied", nullptr, 1},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        top->m_reached.clear();
        behaviour->SetInnerWidget(row.widget);
        EXPECT_EQ(behaviour->GetInnerWidget(), row.widget);
        ASSERT_EQ(top->m_reached.size(), row.requests);
        for (const TestTop::Reached& reached : top->m_reached) {
            EXPECT_EQ(reached.code, kRequestArrange);
            // The request names the behaviour as its sender, not the widget that was just put in.
            EXPECT_EQ(reached.sender, behaviour.Get());
        }
    }
}

TEST_F(CLQWidgetIncarnateTest, ACopyHoldsItsOwnCloneOfTheInnerWidget)
{
    RefPtr<RecordingInner> inner = MakeRef<RecordingInner>("a");
    RefPtr<TestBehaviour> behaviour = MakeRef<TestBehaviour>(inner.Get());
    auto copy = RefPtr<TestBehaviour>::Adopt(static_cast<TestBehaviour*>(behaviour->Clone(1)));
    IGPWidgetImpl* clone = copy->GetInnerWidget();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, inner.Get());
    EXPECT_EQ(clone->GetParent(), copy.Get());
    // The test has no reference to the clone, just a plain pointer, so the copy's single reference
    // gives 1 - 1 = 0. The pointer is good only while the copy lives.
    EXPECT_EQ(OtherReferences(clone), 0);
    EXPECT_EQ(inner->GetParent(), behaviour.Get());
}

TEST_F(CLQWidgetIncarnateTest, DrawingSkipsTheInnerWidgetInChildrenModeTwo)
{
    RefPtr<RecordingInner> inner = MakeRef<RecordingInner>("a");
    RefPtr<TestBehaviour> behaviour = MakeRef<TestBehaviour>(inner.Get());
    WidgetDrawContext context;
    CGPRect rect(0, 0, 10, 10);
    struct Case
    {
        const char* name;
        uint8_t mode;
        bool drawn;
    };
    constexpr Case kCases[] = {
        {"mode 0", 0, true}, {"mode 1", 1, true}, {"mode 2", 2, false}, {"mode 3", 3, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Calls().clear();
        // Set anew for each row, since both draw calls below share this context.
        context.childrenMode = c.mode;
        EXPECT_EQ(behaviour->DrawInRect(nullptr, &rect, &context), c.drawn);
        EXPECT_EQ(behaviour->Draw(nullptr, &context), c.drawn);
        // One entry from DrawInRect and one from Draw. In mode 2 neither reaches the inner widget,
        // and both answer false.
        EXPECT_EQ(Calls().size(), c.drawn ? 2u : 0u);
    }
    // Mode 0 would let an inner widget draw, so these two false answers come from the empty slot
    // and not from the mode.
    RefPtr<TestBehaviour> empty = MakeRef<TestBehaviour>(nullptr);
    context.childrenMode = 0;
    EXPECT_FALSE(empty->DrawInRect(nullptr, &rect, &context));
    EXPECT_FALSE(empty->Draw(nullptr, &context));
}

TEST_F(CLQWidgetIncarnateTest, AnEmptySlotHasAnEmptyChildIteratorAndIsNotDisplayable)
{
    RefPtr<TestBehaviour> empty = MakeRef<TestBehaviour>(nullptr);
    EXPECT_EQ(empty->GetBehaviourKind(), 0);
    IteratorGuard children(empty->CreateChildIterator());
    ASSERT_TRUE(children);
    children->First(0);
    EXPECT_TRUE(children->IsEnd(0));
    EXPECT_FALSE(empty->IsDisplayable());
    EXPECT_TRUE(empty->IsSeatListEmpty());
    EXPECT_EQ(empty->GetContentWidget(), nullptr);
    EXPECT_FALSE(empty->OnKey(1, 0, 0, nullptr));

    RefPtr<RecordingInner> inner = MakeRef<RecordingInner>("a");
    RefPtr<TestBehaviour> behaviour = MakeRef<TestBehaviour>(inner.Get());
    // With an inner widget the iterator has one element: First stands on it, and a single Next
    // reaches the end.
    IteratorGuard one(behaviour->NewChildIterator(1));
    ASSERT_TRUE(one);
    one->First(0);
    EXPECT_EQ(one->GetCurrent(), static_cast<IGPWidgetImpl*>(inner.Get()));
    one->Next();
    EXPECT_TRUE(one->IsEnd(0));
    EXPECT_TRUE(behaviour->IsDisplayable());
    EXPECT_FALSE(behaviour->IsSeatListEmpty());
}

TEST_F(CLQWidgetIncarnateTest, SizeCachesPassOnlyWithTheFlag)
{
    RefPtr<RecordingInner> inner = MakeRef<RecordingInner>("a");
    RefPtr<TestBehaviour> behaviour = MakeRef<TestBehaviour>(inner.Get());
    int32_t width = 0x5EED;
    int32_t height = 0x5EED;
    behaviour->GetCachedSize(&width, &height, false);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // Preset again, because the call without the flag left zeros that would hide an output not
    // written.
    width = height = 0x5EED;
    behaviour->GetCachedSize(&width, &height, true);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 10);
    behaviour->SetCachedSize(5, 6, false);
    behaviour->SetCachedSize(5, 6, true);
    behaviour->DropSizeCache(false);
    behaviour->DropSizeCache(true);
    // Seven calls, counting the constructor, leave four entries, as those made with false stop at
    // the behaviour. The flag itself is passed on unevenly: the get and set calls reach the inner
    // widget with false, while the drop arrives with true.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a attached", "a cached size 0,0 false",
                                                 "a set cached size 5 false", "a drop true"}));
    width = height = 0x5EED;
    behaviour->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 8);
}

TEST_F(CLQWidgetIncarnateTest, ContentAndKeysReachTheWidgetUnderEveryLayer)
{
    RefPtr<RecordingInner> inner = MakeRef<RecordingInner>("a");
    RefPtr<TestBehaviour> lower = MakeRef<TestBehaviour>(inner.Get());
    RefPtr<TestBehaviour> upper = MakeRef<TestBehaviour>(lower.Get());
    EXPECT_EQ(upper->GetInnerWidget(), lower.Get());
    // GetInnerWidget goes down one layer, while GetContentWidget goes on through nested behaviours
    // to the first widget that is not one.
    EXPECT_EQ(upper->GetContentWidget(), inner.Get());
    Calls().clear();
    EXPECT_TRUE(upper->OnKey(0x7f000025, 0, 0, nullptr));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a key " + std::to_string(0x7f000025)}));
}

// A parent that answers the sash hooks, to show that behaviours ask upwards.
class MovingParent final : public TestContainer
{
public:
    // The two hooks answer true to different first arguments, 1 and 2, so a call forwarded to the
    // wrong hook would come back false.
    bool AdjustChildMove(uintptr_t a, uintptr_t, uintptr_t, uintptr_t) override { return a == 1; }
    bool GetChildMove(uintptr_t a, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return a == 2; }
    bool MoveChildSeat(SeatStackRecord*, const CGPRect*, IGPWidgetImpl*, bool relative, bool) override
    {
        return relative;
    }
};

// Pointer input names the behaviour as the event's current widget before the inner widget
// sees it; the inner widget's answer is the behaviour's. A kind number or an empty slot
// answers false, the current widget still recorded.
TEST_F(CLQWidgetIncarnateTest, PointerInputRecordsTheBehaviourThenReachesTheInnerWidget)
{
    // In the rows without an inner widget the recorder is still made and willing to take the
    // mouse, but it is not attached, so the false answer can't be its own.
    struct Case
    {
        const char* name;
        bool withInner;
        uint8_t kind; // used without an inner widget; 0 leaves the slot empty
        bool takes;
        bool expected;
    };
    constexpr Case kCases[] = {
        {"inner takes it", true, 0, true, true},
        {"inner leaves it", true, 0, false, false},
        {"kind number", false, 7, true, false},
        {"empty slot", false, 0, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Calls().clear();
        RefPtr<RecordingInner> inner = MakeRef<RecordingInner>("a");
        inner->m_takesMouse = c.takes;
        RefPtr<TestBehaviour> behaviour =
            c.withInner ? MakeRef<TestBehaviour>(inner.Get()) : MakeRef<TestBehaviour>(c.kind);
        // Cleared a second time, because building the behaviour around the recorder has just
        // logged an attachment.
        Calls().clear();
        CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
        RefPtr<TestWidget> before = MakeRef<TestWidget>();
        // Starts on an unrelated widget, so the check below sees a real change even in the rows
        // where nobody takes the input.
        event.currentWidget = before.Get();
        IGPWidgetImpl* capture = nullptr;
        const CGPPoint point(4, 5);
        EXPECT_EQ(behaviour->OnMouse(&point, &capture, &event), c.expected);
        EXPECT_EQ(event.currentWidget, static_cast<IGPWidgetImpl*>(behaviour.Get()));
        if (c.withInner) {
            EXPECT_EQ(Calls(), std::vector<std::string>{"a mouse at 4,5"});
            EXPECT_EQ(inner->m_currentSeen, static_cast<IGPWidgetImpl*>(behaviour.Get()));
            // The inner widget gets the caller's own slot and not a copy, so a capture it writes
            // there reaches the caller directly.
            EXPECT_EQ(inner->m_captureSeen, &capture);
        } else {
            EXPECT_TRUE(Calls().empty());
        }
    }
}

TEST_F(CLQWidgetIncarnateTest, MoveHooksGoToTheParent)
{
    RefPtr<TestBehaviour> behaviour = MakeRef<TestBehaviour>(nullptr);
    // The argument 1 would make MovingParent answer true, so false here means that no parent was
    // asked.
    EXPECT_FALSE(behaviour->AdjustChildMove(1, 0, 0, 0));
    RefPtr<MovingParent> parent = MakeRef<MovingParent>();
    parent->Adopt(behaviour.Get());
    EXPECT_TRUE(behaviour->AdjustChildMove(1, 0, 0, 0));
    EXPECT_TRUE(behaviour->GetChildMove(2, 0, 0, 0, 0));
    EXPECT_TRUE(behaviour->MoveChildSeat(nullptr, nullptr, nullptr, true, false));
    EXPECT_FALSE(behaviour->MoveChildSeat(nullptr, nullptr, nullptr, false, false));
    // Separates the two while both are alive; the parent's RefPtr was declared later and is
    // therefore let go first.
    parent->Drop(behaviour.Get());
}

} // namespace
