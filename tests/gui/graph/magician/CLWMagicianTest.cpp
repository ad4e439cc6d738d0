/*
 * Checks a magician, which wraps a child in a list of effects, by what the child and the drawing
 * surface report back. One spy surface records both the effects' Begin and End calls and the
 * child's own line, so a single list shows the order of drawing. The draw cases measure first,
 * because the seat is built from the measured size. Arrangement and mouse calls are driven
 * directly and read back from the child.
 */
#include "gui/graph/magician/CLWMagician.h"

#include <gtest/gtest.h>

#include <string>

#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/TestWidgets.h"

// The magician decoration around a leaf that reports, on the spy, the rectangle it was
// given to draw in (surface coordinates), the rectangle of its arrangement passes and the
// point of its mouse calls.

namespace clw_magician_test {

std::string RectText(const CGPRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// A child of fixed size. It writes to the same spy as the effects, so its line falls between their
// Begin and End calls; the spy is a raw pointer and must outlive the leaf.
class ReportingLeaf final : public TestWidget
{
public:
    ReportingLeaf(SpySurface* spy, int32_t width, int32_t height)
        : m_spy(spy), m_width(width), m_height(height)
    {
    }

    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        // The origin is added to a copy, so the context stays unchanged: seat (10,20,110,60) with
        // origin (100,200) is recorded as (110,220,210,260).
        CGPRect rect = context->seatRect;
        rect.Offset(context->origin.x, context->origin.y);
        m_spy->calls.push_back("child " + RectText(rect));
        return true;
    }
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
    }
    // Both passes store into one field, so a test has to read the first result before it runs the
    // second pass.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override { arranged = context->rect; }
    void DoVertArrange(ArrangeContext* context, ArrangeContext*) override { arranged = context->rect; }
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl**, CWidgetInputEvent*) override
    {
        mouse = *point;
        return true;
    }

    CGPRect arranged;
    CGPPoint mouse;

private:
    SpySurface* m_spy;
    int32_t m_width;
    int32_t m_height;
};

class CLWMagicianTest : public WidgetTest
{
protected:
    CLWMagicianTest() { m_spy.offersTransformer = true; }

    // Measures the magician, then draws it in a seat of the measured size at (10, 20)
    // relative to an origin of (100, 200).
    SpySurface::Calls MeasureAndDraw(int32_t* width, int32_t* height)
    {
        ArrangeContext arrange;
        m_magician->MeasureSize(&arrange, width, height);
        WidgetDrawContext context;
        context.seatRect = CGPRect(10, 20, 10 + *width, 20 + *height);
        context.origin = CGPPoint(100, 200);
        context.clip = CGPRect(0, 0, 1000, 1000);
        const CGPRect seat = context.seatRect;
        EXPECT_TRUE(m_magician->Draw(&m_spy, &context));
        EXPECT_EQ(RectText(context.seatRect), RectText(seat)) << "the seat rectangle is put back";
        EXPECT_EQ(RectText(context.clip), "(0,0,1000,1000)") << "the clip is put back";
        return m_spy.calls;
    }

    // Declaration order matters: the leaf is built with the spy's address and the magician with
    // the leaf, and destruction runs the other way, so the spy goes last.
    SpySurface m_spy;
    RefPtr<ReportingLeaf> m_leaf = MakeRef<ReportingLeaf>(&m_spy, 100, 40);
    RefPtr<CLWMagician> m_magician = RefPtr<CLWMagician>::Adopt(new CLWMagician(m_leaf.Get(), 1));
};

TEST_F(CLWMagicianTest, EffectsMeasureAndDrawAroundTheChild)
{
    struct Case
    {
        const char* name;
        void (*add)(MagicianList&);
        int32_t width;
        int32_t height;
        SpySurface::Calls calls;
    };
    // The seat starts at (110,220) on the surface. For the quarter turn, 100 x 40 measures as 40 x
    // 100, so the seat is (110,220,150,320) with its centre at (130,270); the child, still 100 x
    // 40 around that centre, gets (80,250,180,290).
    const Case kCases[] = {
        {"nothing: the child as it is", [](MagicianList&) {}, 100, 40, {"child (110,220,210,260)"}},
        {"rotation by 90 degrees: turned size, child centred at its own size",
         [](MagicianList& l) { l.AddRotate(90.0f); },
         40,
         100,
         {"Transformer.BeginRotate (80,250,180,290),90", "child (80,250,180,290)", "Transformer.EndRotate"}},
        {"rotation 0 and zoom factor 0 open nothing; the child keeps its own size",
         [](MagicianList& l) {
             // The zoom still counts in measuring: width 100 * 0 = 0, height 40 * 3 = 120. The
             // seat shrinks to the line x = 110 and the child is centred on (110,280), from 60 to
             // 160 across and 260 to 300 down.
             l.AddRotate(0.0f);
             l.AddZoom(0.0f, 3.0f);
         },
         0,
         120,
         {"child (60,260,160,300)"}},
        {"margins (5, 6, 7, 8): grown by 12 and 14, the child inset",
         [](MagicianList& l) { l.AddMargins(5, 6, 7, 8); },
         112,
         54,
         {"child (115,226,215,266)"}},
        {"rotation then alpha: ended alpha first",
         [](MagicianList& l) {
             l.AddRotate(180.0f);
             l.AddAlpha(128);
         },
         100,
         40,
         {"Transformer.BeginRotate (110,220,210,260),180", "BeginAlpha1 (110,220,210,260),128",
          "child (110,220,210,260)", "EndAlpha", "Transformer.EndRotate"}},
        {"zoom of 2: doubled size, child centred",
         [](MagicianList& l) { l.AddZoom(2.0f, 2.0f); },
         200,
         80,
         {"Transformer.BeginZoom (160,240,260,280),2,2", "child (160,240,260,280)", "Transformer.EndZoom"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The spy lives through the whole loop; without this a case would also see the calls of
        // the cases before it.
        m_spy.calls.clear();
        RefPtr<CLWMagician> magician = RefPtr<CLWMagician>::Adopt(new CLWMagician(m_leaf.Get(), 1));
        c.add(magician->GetList());
        m_magician = magician;
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(MeasureAndDraw(&width, &height), c.calls);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // Lets go of the leaf, which the next case wraps in a new magician.
        m_magician->SetInnerWidget(nullptr);
    }
}

TEST_F(CLWMagicianTest, ArrangementMouseAndMarginsSeeTheEdgesOnly)
{
    m_magician->GetList().AddMargins(5, 6, 7, 8);
    m_magician->GetList().AddOffset(50, 50); // drawing only

    ArrangeContext arrange;
    arrange.rect = CGPRect(0, 0, 100, 100);
    // Each pass insets its own axis only: 5 and 100 - 7 = 93 across, then 6 and 100 - 8 = 92 down.
    // Had the offset counted, the left edge would be 55.
    m_magician->DoHorzArrange(&arrange, nullptr);
    EXPECT_EQ(RectText(m_leaf->arranged), "(5,0,93,100)");
    m_magician->DoVertArrange(&arrange, nullptr);
    EXPECT_EQ(RectText(m_leaf->arranged), "(0,6,100,92)");
    EXPECT_EQ(RectText(arrange.rect), "(0,0,100,100)") << "the caller's rectangle is put back";

    CGPRect margins(0, 0, 100, 100);
    m_magician->ApplyMargins(&margins);
    EXPECT_EQ(RectText(margins), "(5,6,93,92)");

    const CGPPoint point(20, 30);
    EXPECT_TRUE(m_magician->OnMouse(&point, nullptr, nullptr));
    // The left and top margins are added to the point, 20 + 5 and 30 + 6. The child receives a
    // shifted copy, and the caller's point keeps its 20.
    EXPECT_EQ(m_leaf->mouse.x, 25);
    EXPECT_EQ(m_leaf->mouse.y, 36);
    EXPECT_EQ(point.x, 20);
}

TEST_F(CLWMagicianTest, MissingPartsAnswerFalseOrNothing)
{
    WidgetDrawContext context;
    EXPECT_FALSE(m_magician->Draw(nullptr, &context));
    EXPECT_FALSE(m_magician->Draw(&m_spy, nullptr));
    EXPECT_FALSE(m_magician->OnMouse(nullptr, nullptr, nullptr));
    // The two void calls have nothing to compare; returning from them with null arguments is the
    // test.
    m_magician->ApplyMargins(nullptr);
    m_magician->MeasureSize(nullptr, nullptr, nullptr);

    RefPtr<CLWMagician> empty = RefPtr<CLWMagician>::Adopt(new CLWMagician(nullptr, 1));
    // The spy offers a transformer and the list holds a real rotation, so an empty record shows
    // that a missing child stops the draw before an effect begins.
    empty->GetList().AddRotate(45.0f);
    EXPECT_FALSE(empty->Draw(&m_spy, &context));
    EXPECT_TRUE(m_spy.calls.empty()) << "no effect opened without a child";
    RefPtr<IQXVObject> copy = RefPtr<IQXVObject>::Adopt(m_magician->Clone(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(dynamic_cast<CLWMagician*>(copy.Get())->GetList().GetCount(), 0);
}

} // namespace clw_magician_test
