/*
 * Drives a demander, a widget that shows whatever a supplier above it hands out, through drawing,
 * measuring, input and teardown. The fixture hangs the demander in a container under a supply
 * room, and the room's supplier counts its calls and answers with a leaf that logs what reaches
 * it. A test calls the demander directly and then reads the leaf's log and the supplier's
 * counters, so both the forwarding and the number of questions are checked.
 */
#include "gui/layouts/composition/CLODemander.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompositionDoubles.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/composition/CLOSupplyRoom.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetSupplierFlag.h"

namespace {

using Log = std::vector<std::string>;

// top > supply room > container > demander; the supplier hands out its logging leaf.
class CLODemanderTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        top = MakeRef<TestTop>();
        room = MakeRef<CLOSupplyRoom>(&supplier, 1u);
        container = MakeRef<TestContainer>();
        demander = MakeRef<CLODemander>();
        room->SetInnerWidget(container.Get());
        container->Adopt(demander.Get());
        top->Adopt(room.Get());
        // The seat rectangle is relative to the origin: (10,10,50,30) moved by (5,5) is
        // (15,15,55,35), well inside the clip, and that is the rectangle the leaf is expected to
        // log.
        draw.seatRect = CGPRect{10, 10, 50, 30};
        draw.origin = CGPPoint(5, 5);
        draw.clip = CGPRect{0, 0, 100, 100};
        draw.windowContext = &top->m_context;
        // Joining the window walks the children for their names, which asks the supplier.
        supplier.m_asked = 0;
    }
    void TearDown() override
    {
        demander = nullptr;
        container = nullptr;
        room = nullptr;
        top = nullptr;
        supplier.m_leaf = nullptr;
        WidgetTest::TearDown();
    }
    Log& LeafLog() { return supplier.m_leaf->m_log; }

    // Declared before the widgets, so it is destroyed after the room, which was given its address.
    RecordingSupplier supplier;
    RefPtr<TestTop> top;
    RefPtr<CLOSupplyRoom> room;
    RefPtr<TestContainer> container;
    RefPtr<CLODemander> demander;
    WidgetDrawContext draw;
};

TEST_F(CLODemanderTest, EveryDrawAsksTheSupplierAndDrawsTheWidgetInTheDemandersRectangle)
{
    // The second pass would catch an answer kept from the first: the log must again hold an
    // arrangement before the draw, and the count must reach 2.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE("draw " + std::to_string(pass));
        LeafLog().clear();
        EXPECT_TRUE(demander->Draw(nullptr, &draw));
        EXPECT_EQ(LeafLog(), (Log{"arrange (15,15,55,35)", "draw (15,15,55,35)"}));
        EXPECT_EQ(supplier.m_asked, pass);
    }
    EXPECT_EQ(supplier.m_lastDemander, demander.Get());
    EXPECT_TRUE(supplier.m_flagAlwaysSet);
    EXPECT_FALSE(IsSupplierBeingAsked());
    EXPECT_EQ(supplier.m_leaf->GetParent(), demander.Get());
}

TEST_F(CLODemanderTest, ADemanderOutsideTheClipNeitherAsksNorDraws)
{
    // The demander ends at (55,35) once the origin is added, and this clip starts at (60,60), so
    // the two do not meet.
    draw.clip = CGPRect{60, 60, 100, 100};
    EXPECT_FALSE(demander->Draw(nullptr, &draw));
    EXPECT_EQ(supplier.m_asked, 0);
    EXPECT_TRUE(LeafLog().empty());
    EXPECT_FALSE(demander->Draw(nullptr, nullptr));
}

// The demander's defaults, without any supplier above it and with an unset one.
TEST_F(CLODemanderTest, WithoutAnAnsweringSupplierTheDemanderIsInert)
{
    RefPtr<TestContainer> plain = MakeRef<TestContainer>();
    RefPtr<CLODemander> orphan = MakeRef<CLODemander>();
    plain->Adopt(orphan.Get());
    top->Adopt(plain.Get());
    struct Case
    {
        const char* name;
        CLODemander* subject;
        bool set;
    };
    // The orphan has no supply room above it, so a set supplier makes no difference to it; the
    // fixture's demander does have one, and there the supplier is switched off.
    const Case cases[] = {{"no supplier", orphan.Get(), true}, {"supplier not set", demander.Get(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        supplier.m_set = c.set;
        // Starting at -1 shows that MeasureSize writes zeros and does not merely leave the values
        // alone.
        int32_t width = -1;
        int32_t height = -1;
        c.subject->MeasureSize(nullptr, &width, &height);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
        EXPECT_FALSE(c.subject->Draw(nullptr, &draw));
        CGPPoint point(20, 20);
        CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
        EXPECT_FALSE(c.subject->OnMouse(&point, nullptr, &event));
        EXPECT_EQ(event.currentWidget, nullptr);
        EXPECT_FALSE(c.subject->OnKey(13, 0, 0, nullptr));
        EXPECT_FALSE(c.subject->OnChar("x", nullptr));
        EXPECT_EQ(c.subject->ChildAt(&point, true, nullptr), nullptr);
        EXPECT_EQ(c.subject->NewChildIterator(1), nullptr);
        c.subject->OnNotice(4);
        c.subject->OnStateChange(5);
    }
    EXPECT_EQ(supplier.m_asked, 0);
    EXPECT_EQ(supplier.m_measureAsked, 0);
    EXPECT_TRUE(LeafLog().empty());
}

TEST_F(CLODemanderTest, ASizeTheSupplierAnswersStandsElseTheWidgetMeasures)
{
    struct Case
    {
        bool measures;
        int32_t width;
        int32_t height;
        Log leafLog;
        int asked;
    };
    // A measuring supplier answers 7 x 9 and is not asked for its widget. Otherwise it is asked
    // once for the leaf, whose own 30 x 12 is the answer, although the supplier's 7 and 9 are
    // still filled in.
    const Case cases[] = {{true, 7, 9, {}, 0}, {false, 30, 12, {"measure"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measures ? "supplier measures" : "widget measures");
        supplier.m_asked = 0;
        LeafLog().clear();
        supplier.m_measures = c.measures;
        supplier.m_width = 7;
        supplier.m_height = 9;
        int32_t width = -1;
        int32_t height = -1;
        demander->MeasureSize(nullptr, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(LeafLog(), c.leafLog);
        EXPECT_EQ(supplier.m_asked, c.asked);
    }
}

TEST_F(CLODemanderTest, InputNoticesAndStateChangesGoToTheSuppliedWidgetUninterpreted)
{
    CGPPoint point(20, 20);
    CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    EXPECT_TRUE(demander->OnMouse(&point, nullptr, &event));
    // While the leaf handles the event, the record's current widget is the demander, not the leaf.
    EXPECT_EQ(supplier.m_leaf->m_currentSeen, demander.Get());
    EXPECT_TRUE(demander->OnKey(13, 0, 0, nullptr));
    EXPECT_TRUE(demander->OnChar("q", nullptr));
    EXPECT_EQ(demander->ChildAt(&point, true, nullptr), supplier.m_leaf.Get());
    demander->OnNotice(0xFFFFFFFF);
    demander->OnStateChange(77);
    CGPRect margins{0, 0, 10, 10};
    demander->ApplyMarginsForChildren(&margins);
    EXPECT_EQ(margins.left, 1);
    EXPECT_EQ(LeafLog(), (Log{"mouse", "key 13", "char q", "childat", "notice " + std::to_string(0xFFFFFFFFu),
                              "state 77", "margins"}));
    // One question for each of the seven calls above, from OnMouse to ApplyMarginsForChildren.
    EXPECT_EQ(supplier.m_asked, 7);

    IteratorGuard one(demander->NewChildIterator(1));
    ASSERT_TRUE(one);
    one->First(0);
    EXPECT_EQ(one->GetCurrent(), static_cast<IGPWidgetImpl*>(supplier.m_leaf.Get()));
    one->Next();
    EXPECT_TRUE(one->IsEnd(0));
}

TEST_F(CLODemanderTest, ASupplierWidgetAnswersItsOwnSupplierOnlyWhileItIsSet)
{
    RecordingSupplier own;
    RefPtr<CLOSupplier> holder = MakeRef<CLOSupplier>(&own);
    container->Adopt(holder.Get());
    own.m_asked = 0;
    supplier.m_asked = 0;
    EXPECT_EQ(holder->GetSupplier(), &own);
    // An unset supplier is passed over, and the search goes on upwards to the room's.
    own.m_set = false;
    EXPECT_EQ(holder->GetSupplier(), &supplier);
    own.m_set = true;
    EXPECT_TRUE(holder->Draw(nullptr, &draw));
    EXPECT_EQ(own.m_asked, 1);
    EXPECT_EQ(supplier.m_asked, 0);
    // The holder was given the address of a local supplier, so it leaves the tree and is released
    // before that supplier goes out of scope.
    container->Drop(holder.Get());
    holder = nullptr;
    own.m_leaf = nullptr;
}

// The supplied widget names the demander as its parent; neither end may leave the other
// pointing at freed memory.
TEST_F(CLODemanderTest, TheDemanderAndTheSuppliedWidgetMayGoInEitherOrder)
{
    ASSERT_TRUE(demander->Draw(nullptr, &draw));
    RefPtr<LoggingLeaf> leaf = supplier.m_leaf;
    container->Drop(demander.Get());
    demander = nullptr;
    EXPECT_EQ(leaf->GetParent(), nullptr);

    demander = MakeRef<CLODemander>();
    container->Adopt(demander.Get());
    ASSERT_TRUE(demander->Draw(nullptr, &draw));
    // Now the leaf goes first: both references held here are given up while the demander still
    // stands. The supplier is then unset, because it has no leaf left to hand out when the
    // demander is dropped.
    supplier.m_leaf = nullptr;
    leaf = nullptr;
    supplier.m_set = false;
    container->Drop(demander.Get());
    demander = nullptr;
}

} // namespace
