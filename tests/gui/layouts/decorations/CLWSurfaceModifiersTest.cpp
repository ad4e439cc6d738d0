/*
 * Compares the exact sequence of surface calls that two decorations make around their inner
 * widget's draw. The leaf writes into the same list as the spy surface, so its place between the
 * opening and closing calls can be checked. The grey decoration picks one of its amount and
 * parameter pairs from the state record, while the transparence decoration picks its layer call by
 * kind and its brackets by option bits. The last test leaves drawing aside and follows requests
 * from a leaf up to the top widget.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/graphics/CGPRectList.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/decorations/CLWGray.h"
#include "gui/layouts/decorations/CLWTransparence.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/TestWidgets.h"

// The grey and transparence decorations: the surface calls around their inner widget's
// draw, compared on the spy surface.

namespace {

// A spy whose constant-alpha layer opens only for alpha 2 and above, as the surfaces do.
class LayerSpy final : public SpySurface
{
public:
    bool BeginAlpha1(const CGPRect* rect, uint8_t alpha) override
    {
        // Logs the call even when the layer stays shut, then replaces the base class's answer.
        SpySurface::BeginAlpha1(rect, alpha);
        return alpha >= 2;
    }
};

// A leaf that writes "inner" into the spy's call list when it draws.
class SpiedLeaf final : public TestWidget
{
public:
    explicit SpiedLeaf(SpySurface* spy) : m_spy(spy) {}

    bool Draw(IGPSurface*, WidgetDrawContext*) override
    {
        m_spy->calls.push_back("inner");
        return true;
    }

private:
    SpySurface* m_spy;
};

class CLWSurfaceModifiersTest : public WidgetTest
{
protected:
    // The seat is 40 by 30 and the origin (10,20), so layers open over (10,20,50,50). The widget
    // is enabled because a disabled one would always get grey pair 1.
    WidgetDrawContext MakeContext()
    {
        WidgetDrawContext context;
        context.seatRect = CGPRect(0, 0, 40, 30);
        context.origin = CGPPoint(10, 20);
        context.state.enabled = 1;
        return context;
    }

    // Declared before the leaf that keeps its address, so it is destroyed after it.
    LayerSpy m_spy;
    RefPtr<SpiedLeaf> m_leaf = MakeRef<SpiedLeaf>(&m_spy);
};

TEST_F(CLWSurfaceModifiersTest, GrayChoosesItsPairByTheStateRecord)
{
    RefPtr<CLWGray> gray = RefPtr<CLWGray>::Adopt(new CLWGray(m_leaf.Get(), 1));
    // Pair i holds 10 + i and i, so the numbers in the logged call tell which pair was chosen.
    gray->SetGray(0, 10, 0);
    gray->SetGray(1, 11, 1);
    gray->SetGray(2, 12, 2);
    gray->SetGray(3, 13, 3);
    struct Case
    {
        const char* name;
        uint8_t enabled;
        uint8_t mark;
        std::string begin;
    };
    // Being disabled outranks the mark. For an enabled widget, marks 2 and 3 choose the pair of
    // the same number, and 0 or an unknown mark such as 7 falls back to pair 0.
    const Case kCases[] = {
        {"disabled: pair 1 whatever the mark", 0, 3, "BeginGray 11,1"},
        {"mark 2", 1, 2, "BeginGray 12,2"},
        {"mark 3", 1, 3, "BeginGray 13,3"},
        {"mark 7: pair 0", 1, 7, "BeginGray 10,0"},
        {"mark 0: pair 0", 1, 0, "BeginGray 10,0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_spy.calls.clear();
        WidgetDrawContext context = MakeContext();
        context.state.enabled = c.enabled;
        context.state.mark = c.mark;
        EXPECT_TRUE(gray->Draw(&m_spy, &context));
        EXPECT_EQ(m_spy.calls, (SpySurface::Calls{c.begin, "inner", "EndGray"}));
    }
}

TEST_F(CLWSurfaceModifiersTest, GrayPairsDefaultTo60AndRejectBadIndexes)
{
    RefPtr<CLWGray> gray = RefPtr<CLWGray>::Adopt(new CLWGray(m_leaf.Get(), 1));
    for (int i = 0; i < CLWGray::kPairCount; ++i) {
        uint8_t amount = 0;
        // Starts at 9 so that the expected 0 must have been written by the call.
        uint8_t parameter = 9;
        ASSERT_TRUE(gray->GetGray(i, &amount, &parameter));
        EXPECT_EQ(amount, 60);
        EXPECT_EQ(parameter, 0);
    }
    // Valid indexes run from 0 to 3; the setter ignores others, and the getter answers false
    // without touching its outputs.
    gray->SetGray(4, 1, 1);
    gray->SetGray(-1, 1, 1);
    uint8_t amount = 7;
    EXPECT_FALSE(gray->GetGray(4, &amount, nullptr));
    EXPECT_FALSE(gray->GetGray(-1, &amount, nullptr));
    EXPECT_EQ(amount, 7);
    // The surface takes amounts up to 100.
    gray->SetGray(0, 255, 255);
    WidgetDrawContext context = MakeContext();
    gray->Draw(&m_spy, &context);
    EXPECT_EQ(m_spy.calls, (SpySurface::Calls{"BeginGray 100,255", "inner", "EndGray"}));
    ASSERT_TRUE(gray->GetGray(0, &amount, nullptr));
    EXPECT_EQ(amount, 255) << "the pair is kept as set";
    // Without an inner widget nothing is drawn and the surface is not touched.
    RefPtr<CLWGray> empty = RefPtr<CLWGray>::Adopt(new CLWGray(nullptr, 1));
    m_spy.calls.clear();
    EXPECT_FALSE(empty->Draw(&m_spy, &context));
    EXPECT_TRUE(m_spy.calls.empty());
}

// Opening calls run from the outside in and closing calls in reverse. Kind 0 opens nothing and
// just draws. When the layer refuses to open, as with alpha 1, the inner draw is left out but both
// closing calls still come, so the surface's calls stay paired.
TEST_F(CLWSurfaceModifiersTest, TransparenceOpensItsLayerByKind)
{
    struct Case
    {
        const char* name;
        // Captureless lambdas convert to this plain function pointer, so each row can carry its
        // own setup.
        void (*set)(CGPTransparence&);
        SpySurface::Calls calls;
    };
    const Case kCases[] = {
        {"kind 0: plain", [](CGPTransparence& t) { t = CGPTransparence(); }, {"inner"}},
        {"kind 1",
         [](CGPTransparence& t) { t.SetAlpha(128); },
         {"BeginEnvelopHole 1", "BeginAlpha1 (10,20,50,50),128", "SetAlphaFull", "inner", "EndAlpha",
          "EndEnvelopHole"}},
        {"kind 2",
         [](CGPTransparence& t) { t.SetValue(0x00ABCDEF); },
         {"BeginEnvelopHole 1", "BeginAlpha2 (10,20,50,50),00ABCDEF", "SetAlphaFull", "inner", "EndAlpha",
          "EndEnvelopHole"}},
        {"kind 3",
         [](CGPTransparence& t) { t.SetObject(nullptr, 2, 1); },
         {"BeginEnvelopHole 1", "BeginAlpha3 (10,20,50,50),null,2,1", "SetAlphaFull", "inner", "EndAlpha",
          "EndEnvelopHole"}},
        {"a layer that stays shut: no inner draw, still closed",
         [](CGPTransparence& t) { t.SetAlpha(1); },
         {"BeginEnvelopHole 1", "BeginAlpha1 (10,20,50,50),1", "SetAlphaFull", "EndAlpha", "EndEnvelopHole"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLWTransparence> widget = RefPtr<CLWTransparence>::Adopt(new CLWTransparence(m_leaf.Get(), 1));
        EXPECT_EQ(widget->GetOptions(), 6);
        // The getter hands out a reference, so the setup changes the widget's own transparence in
        // place.
        c.set(widget->GetTransparence());
        m_spy.calls.clear();
        WidgetDrawContext context = MakeContext();
        widget->Draw(&m_spy, &context);
        EXPECT_EQ(m_spy.calls, c.calls);
    }
}

TEST_F(CLWSurfaceModifiersTest, TransparenceHolesAndRegionBracketTheLayer)
{
    RefPtr<CLWTransparence> widget = RefPtr<CLWTransparence>::Adopt(new CLWTransparence(m_leaf.Get(), 1));
    CGPRectList region;
    region.AddRect(CGPRect(1, 2, 3, 4));
    widget->SetRegion(region);
    widget->SetHole(true);
    // The starting 6 is 4 + 2. Setting a region clears the 4, which stands for the whole area, and
    // the hole adds 1, giving 2 + 1 = 3.
    EXPECT_EQ(widget->GetOptions(), 3);
    WidgetDrawContext context = MakeContext();
    widget->Draw(&m_spy, &context);
    // The plain hole is outermost and closes last. The alpha is 255 because this test never
    // changes the transparence the widget was built with.
    EXPECT_EQ(m_spy.calls, (SpySurface::Calls{"BeginHole 1", "BeginEnvelopHole 1",
                                              "BeginAlpha1 (10,20,50,50),255", "SetAlphaRegion {(1,2,3,4)}",
                                              "inner", "EndAlpha", "EndEnvelopHole", "EndHole"}));
    // An empty region and no holes.
    widget->SetRegion(CGPRectList());
    widget->SetHole(false);
    widget->SetEnvelopHole(false);
    EXPECT_EQ(widget->GetOptions(), 0);
    m_spy.calls.clear();
    widget->Draw(&m_spy, &context);
    EXPECT_EQ(m_spy.calls,
              (SpySurface::Calls{"BeginAlpha1 (10,20,50,50),255", "SetAlphaRegion {}", "inner", "EndAlpha"}));
    // The clone keeps the options and the region.
    RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(widget->Clone(0));
    EXPECT_EQ(static_cast<CLWTransparence*>(made.Get())->GetOptions(), 0);
}

// A leaf's redraw passes through the decoration on its way up. The decoration makes itself the
// target and marks the request as retargeted, so the whole layer is redrawn, while the sender
// stays the leaf. An arrangement keeps its target and its mark stays 0.
TEST_F(CLWSurfaceModifiersTest, ARedrawFromInsideIsWidenedToTheTransparence)
{
    struct Case
    {
        const char* name;
        bool transparent;
        uint8_t code;
        bool widened;
    };
    constexpr Case kCases[] = {
        {"redraw, kind 1", true, kRequestRedraw, true},
        {"redraw, kind 0 as well", false, kRequestRedraw, true},
        {"an arrangement passes untouched", true, kRequestArrange, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestTop> top = MakeRef<TestTop>();
        RefPtr<TestWidget> leaf = MakeRef<TestWidget>();
        RefPtr<CLWTransparence> widget = RefPtr<CLWTransparence>::Adopt(new CLWTransparence(leaf.Get(), 1));
        if (c.transparent)
            widget->GetTransparence().SetAlpha(128);
        // The widget must be attached before the leaf asks, or the request would not arrive at the
        // top.
        top->Adopt(widget.Get());
        if (c.code == kRequestRedraw)
            leaf->RedrawLater();
        else
            leaf->RequestArrange();
        // Stops here if nothing arrived, because back() on an empty vector is undefined.
        ASSERT_FALSE(top->m_reached.empty());
        const TestTop::Reached& reached = top->m_reached.back();
        EXPECT_EQ(reached.code, c.code);
        EXPECT_EQ(reached.sender, leaf.Get());
        EXPECT_EQ(reached.target == widget.Get(), c.widened);
        EXPECT_EQ(reached.retargeted, c.widened ? 1 : 0);
        top->Drop(widget.Get());
    }
    // A request handed in without a record passes on as it came.
    RefPtr<CLWTransparence> alone = RefPtr<CLWTransparence>::Adopt(new CLWTransparence(nullptr, 1));
    // There is no parent and no record, so the check is simply that the call returns.
    alone->BubbleRequest(kRequestRedraw, nullptr);
}

} // namespace
