/*
 * Checks a layout that stacks its children on top of each other: the draw order, which child is
 * hit, how a child is brought to the top, and rolling by movement or arrow keys. The fixture seats
 * three leaves of equal size over the same area, so the order can be read in two ways: Draw lists
 * the names from bottom to top, and HitName gives the topmost leaf at one point. MakeLayer
 * rebuilds the whole stack and must run before either is used. The parent container records redraw
 * requests, which shows what the layer passes upwards.
 */
#include "gui/layouts/layer/CLKLayoutLayer.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/layer/CWidgetSeatLayerNodeUserPtr.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/layouters/CLQLayerLayouterDefault.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

// As wide and high as the leaves, so they cover each other fully; its width of 40 is also the span
// that the roll tests halve.
const CGPRect kLayerArea{0, 0, 40, 20};

// A container that keeps the target of every redraw request reaching it.
class RedrawTargetRecorder final : public TestContainer
{
public:
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override
    {
        // The target is noted before the request goes on to the base class, so recording does not
        // stop it from climbing.
        if (code == kRequestRedraw && request != nullptr)
            m_targets.push_back(request->target);
        TestContainer::BubbleRequest(code, request);
    }

    std::vector<IGPWidget2*> m_targets;
};

// A layer of three 40 x 20 leaves A (bottom), B and C (top), ids 1, 2 and 3, seated in a
// container.
class CLKLayoutLayerTest : public WidgetTest
{
protected:
    // At most three children can be asked for, because the names come from an array of three.
    void MakeLayer(bool hidesBottom, int count = 3)
    {
        // The old layer is taken out of the parent while the fixture still refers to it; the
        // assignment below gives that reference up.
        if (layer)
            parent->Drop(layer.Get());
        layer = MakeRef<CLKLayoutLayer>(hidesBottom, 1u);
        parent->Adopt(layer.Get());
        leaves.clear();
        const char* names[] = {"A", "B", "C"};
        for (int index = 0; index < count; ++index) {
            leaves.push_back(MakeRef<DrawnLeaf>(&drawn, names[index], 40, 20));
            // Ids start at 1 because BringToTopById treats 0 as matching no child.
            leaves.back()->SetIdRaw(static_cast<uint32_t>(index + 1));
            (void)layer->InsertChild(leaves.back().Get(), false);
        }
        // Children need their rectangles before drawing or hit testing can find them.
        ArrangeWidget(layer.Get(), &kLayerArea, 0, nullptr);
    }
    void SetUp() override { MakeLayer(false); }
    void TearDown() override
    {
        // The layer leaves its parent before the base class tears down.
        parent->Drop(layer.Get());
        WidgetTest::TearDown();
    }
    DrawLog Draw()
    {
        // The log is emptied first, so the answer holds the names of this one pass only.
        drawn.clear();
        WidgetDrawContext context;
        context.clip = kLayerArea;
        context.rect = kLayerArea;
        (void)layer->DrawInRect(&spy, &kLayerArea, &context);
        return drawn;
    }
    std::string HitName()
    {
        CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        event.surface = &spy;
        // The point lies inside all three leaves, so the answer depends on their order alone. An
        // empty string means that no leaf was hit.
        const CGPPoint point(10, 10);
        auto* leaf = dynamic_cast<FixedLeaf*>(layer->ChildAt(&point, false, &event));
        return leaf != nullptr ? leaf->m_name : "";
    }

    DrawLog drawn;
    SpySurface spy;
    RefPtr<RedrawTargetRecorder> parent = MakeRef<RedrawTargetRecorder>();
    RefPtr<CLKLayoutLayer> layer;
    std::vector<RefPtr<DrawnLeaf>> leaves;
};

TEST_F(CLKLayoutLayerTest, TheTopLayerDrawsLastAndIsHitFirst)
{
    EXPECT_EQ(Draw(), (DrawLog{"A", "B", "C"}));
    EXPECT_EQ(HitName(), "C");
    EXPECT_TRUE(layer->IsTypeOf(kKindLayer));
    // The default walk of the children goes from the top layer down.
    EXPECT_EQ(ChildNames(layer.Get()), (std::vector<std::string>{"A", "B", "C"}));
    IQXVObjectIterator* walk = layer->NewChildIterator(0);
    ASSERT_NE(walk, nullptr);
    walk->First(0);
    EXPECT_EQ(static_cast<IGPWidgetImpl*>(walk->GetCurrent()), leaves[2].Get());
    // The iterator was handed to the caller, who has to end it with Destroy.
    walk->Destroy();
}

TEST_F(CLKLayoutLayerTest, BringToTopByIdMovesTheFirstMatchingLayer)
{
    bool found = false;
    // Building the layer may already have sent requests; clearing them lets the count below stand
    // for this call alone.
    parent->m_targets.clear();
    layer->BringToTopById(2, &found);
    EXPECT_TRUE(found);
    // B moves from the middle to the end of the draw order, which is the top, while A and C keep
    // their order.
    EXPECT_EQ(Draw(), (DrawLog{"A", "C", "B"}));
    EXPECT_EQ(HitName(), "B");
    EXPECT_EQ(parent->m_targets.size(), 1u);

    struct Case
    {
        const char* name;
        uint32_t id;
    };
    // The third id holds 2, the id of B, in its low bits and must still not match. B is already on
    // top, so the draw order could not reveal a false match; the flag would, by turning from false
    // to true.
    const Case cases[] = {
        {"no child has it", 9}, {"zero", 0}, {"bits 27-31", 0xF8000002u}, {"all bits", ~0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Either value the flag holds stays.
        for (bool flag : {false, true}) {
            bool untouched = flag;
            layer->BringToTopById(c.id, &untouched);
            EXPECT_EQ(untouched, flag);
        }
        EXPECT_EQ(Draw(), (DrawLog{"A", "C", "B"}));
    }
    // The flag pointer may be null. A, now at the bottom, goes to the top, so A, C, B becomes C,
    // B, A.
    layer->BringToTopById(1, nullptr);
    EXPECT_EQ(Draw(), (DrawLog{"C", "B", "A"}));
}

TEST_F(CLKLayoutLayerTest, TheStateIndexShowsTheHiddenBottomLayer)
{
    MakeLayer(true);
    struct Case
    {
        int32_t index;
        DrawLog expected;
    };
    // The bottom leaf A is hidden at 0 and 3 and shown at 1 and at both negative values. The cases
    // run on one layer, so A has to go and come back between them.
    const Case cases[] = {
        {0, {"B", "C"}},       {1, {"A", "B", "C"}},       {3, {"B", "C"}},
        {-1, {"A", "B", "C"}}, {INT_MIN, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        layer->SetStateIndex(c.index);
        EXPECT_EQ(Draw(), c.expected);
    }
    layer->SetBottomShown(true);
    EXPECT_EQ(Draw(), (DrawLog{"A", "B", "C"}));
    // Without option bit 6 the bottom layer always shows.
    MakeLayer(false);
    // The same index hid A in the loop above; here it has no effect.
    layer->SetStateIndex(3);
    EXPECT_EQ(Draw(), (DrawLog{"A", "B", "C"}));
}

TEST_F(CLKLayoutLayerTest, ARollMovesALayerOnlyPastHalfTheSpan)
{
    struct Case
    {
        const char* name;
        int32_t dx;
        bool moved;
        DrawLog expected;
    };
    // The cases share one layer and build on each other. Half of 40 is 20, so 20 either way moves
    // nothing. At -21 the bottom leaf A goes to the top, giving B, C, A; at 21 the top leaf goes
    // back to the bottom, giving A, B, C again. The two extreme values repeat this pair.
    const Case cases[] = {
        {"exactly half back", -20, false, {"A", "B", "C"}},
        {"exactly half forward", 20, false, {"A", "B", "C"}},
        {"a little more back", -21, true, {"B", "C", "A"}},
        {"a little more forward", 21, true, {"A", "B", "C"}},
        {"INT_MIN", INT_MIN, true, {"B", "C", "A"}},
        {"INT_MAX", INT_MAX, true, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unfinished roll only gathers its offset and answers false. The closing call with no
        // further movement decides whether a layer moves, and leaves the offset at 0 either way.
        EXPECT_FALSE(layer->Roll(c.dx, 0, false));
        EXPECT_EQ(layer->Roll(0, 0, true), c.moved);
        EXPECT_EQ(layer->RollState().GetOffset(), 0);
        EXPECT_EQ(Draw(), c.expected);
    }
    // Movement across the roll axis does not count; a disabled roll does nothing.
    EXPECT_FALSE(layer->Roll(0, INT_MIN, true));
    // The first flag switches rolling as a whole: -30 is past half the span, yet nothing moves.
    layer->RollState().SetModes(false, true);
    EXPECT_FALSE(layer->Roll(-30, 0, true));
    EXPECT_EQ(Draw(), (DrawLog{"A", "B", "C"}));
}

TEST_F(CLKLayoutLayerTest, ArrowsRollAlongTheAxisAndSwallowTheOthers)
{
    struct Case
    {
        const char* name;
        bool horizontal;
        uint32_t key;
        bool handled;
        DrawLog expected;
    };
    // Left and Up along the axis send the bottom leaf to the top; Right and Down send the top leaf
    // to the bottom, so A, B, C becomes C, A, B. An arrow across the axis counts as handled but
    // changes nothing.
    const Case cases[] = {
        {"left", true, kLayerKeyLeft, true, {"B", "C", "A"}},
        {"right", true, kLayerKeyRight, true, {"C", "A", "B"}},
        {"up across", true, kLayerKeyUp, true, {"A", "B", "C"}},
        {"down across", true, kLayerKeyDown, true, {"A", "B", "C"}},
        {"other key", true, 0x7f000041, false, {"A", "B", "C"}},
        {"up", false, kLayerKeyUp, true, {"B", "C", "A"}},
        {"down", false, kLayerKeyDown, true, {"C", "A", "B"}},
        {"left across", false, kLayerKeyLeft, true, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new stack, since a handled arrow leaves the order changed.
        MakeLayer(false);
        layer->RollState().SetHorizontal(c.horizontal);
        EXPECT_EQ(layer->OnKey(c.key, 0, 0, nullptr), c.handled);
        EXPECT_EQ(Draw(), c.expected);
    }
    MakeLayer(false);
    layer->RollState().SetModes(false, true);
    EXPECT_FALSE(layer->OnKey(kLayerKeyLeft, 0, 0, nullptr));
}

TEST_F(CLKLayoutLayerTest, AnEmptyLayerDrawsNothingAndTakesOnlyTheArrows)
{
    MakeLayer(false, 0);
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(HitName(), "");
    // The arrows count as handled even with nothing to move, both along and across the axis. A
    // roll far past the limit answers false instead, because no layer moved.
    EXPECT_TRUE(layer->OnKey(kLayerKeyLeft, 0, 0, nullptr));
    EXPECT_TRUE(layer->OnKey(kLayerKeyDown, 0, 0, nullptr));
    EXPECT_FALSE(layer->OnKey(0x7f000041, 0, 0, nullptr));
    EXPECT_FALSE(layer->Roll(-100, 0, true));
    // There is no bottom layer to show or hide here; the call only has to return.
    layer->SetStateIndex(5);
    bool found = false;
    layer->BringToTopById(1, &found);
    EXPECT_FALSE(found);
    layer->RollState().SetModes(false, true);
    EXPECT_FALSE(layer->OnKey(kLayerKeyLeft, 0, 0, nullptr));
}

TEST_F(CLKLayoutLayerTest, ARedrawFromBelowTheTopRedrawsTheWholeLayer)
{
    parent->m_targets.clear();
    leaves[0]->RedrawLater();
    leaves[2]->RedrawLater();
    // The targets are read by index next, so a wrong count must end the test here.
    ASSERT_EQ(parent->m_targets.size(), 2u);
    // A lies under B and C, so drawing it alone would paint over them; the request is widened to
    // the whole layer. C is on top and keeps itself as the target.
    EXPECT_EQ(parent->m_targets[0], layer.Get());
    EXPECT_EQ(parent->m_targets[1], leaves[2].Get());
}

TEST_F(CLKLayoutLayerTest, UserPointerSeatsAndTheOutsideEdge)
{
    RefPtr<DrawnLeaf> extra = MakeRef<DrawnLeaf>(&drawn, "D", 10, 10);
    // The second argument asks for a seat with room for a user value, which starts at 0.
    auto* seat = dynamic_cast<CWidgetSeatLayerNodeUserPtr*>(layer->InsertChild(extra.Get(), true));
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->GetUserValue(), 0u);
    seat->SetUserValue(77);
    EXPECT_EQ(seat->GetUserValue(), 77u);

    RefPtr<CLKLayoutLayerOutside> outside = MakeRef<CLKLayoutLayerOutside>(1u);
    RefPtr<DrawnLeaf> leaf = MakeRef<DrawnLeaf>(&drawn, "E", 40, 20);
    IGPWidgetSeatImpl* inner = outside->InsertChild(leaf.Get(), false);
    // The edges are left, top, right and bottom. They add to the 40 x 20 leaf: 4 + 40 + 6 is 50
    // wide and 2 + 20 + 8 is 30 high, and the leaf starts at (4, 2).
    outside->SetOuterEdge(4, 2, 6, 8);
    int32_t width = 0;
    int32_t height = 0;
    outside->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 30);
    const CGPRect area(0, 0, 100, 100);
    ArrangeWidget(outside.Get(), &area, 0, nullptr);
    EXPECT_EQ(RectOf(inner).left, 4);
    EXPECT_EQ(RectOf(inner).top, 2);
}

TEST_F(CLKLayoutLayerTest, ALayouterHandedInIsNeverFreed)
{
    IGPLayouterLayer* made = layer->GetLayouter();
    EXPECT_TRUE(layer->OwnsLayouter());
    // Handing back the layouter the layer already owns must not end its ownership.
    layer->SetLayouter(made);
    EXPECT_TRUE(layer->OwnsLayouter());
    CLQLayerLayouterDefault outside;
    layer->SetLayouter(&outside);
    EXPECT_FALSE(layer->OwnsLayouter());
    RefPtr<IGPWidgetImpl> copy = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(layer->Clone(1)));
    ASSERT_TRUE(copy);
    // The clone points to the same layouter and does not make its own.
    EXPECT_EQ(static_cast<CLKLayoutLayer*>(copy.Get())->GetLayouter(), &outside);
    // The layer belongs to the fixture and outlives the local layouter, so its pointer is cleared
    // here; the copy, which still points there, is released as well.
    layer->SetLayouter(nullptr);
    copy = nullptr;
}

} // namespace
