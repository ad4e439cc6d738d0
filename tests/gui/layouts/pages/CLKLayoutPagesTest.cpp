#include "gui/layouts/pages/CLKLayoutPages.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

// A "page" painter of 100 x 60 pages with margins of 10 that logs its draws into the
// leaves' log as "page<n>" (background) or "cover<n>".
class PageSpyPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    explicit PageSpyPainter(DrawLog* log) : CLQPainterImpl("page", "page"), m_log(log) {}

    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        const bool cover = context->params->GetBool("cover");
        const std::string entry =
            (cover ? "cover" : "page") + std::to_string(context->params->GetInt("page_no"));
        m_log->push_back(entry);
        if (m_calls != nullptr)
            m_calls->push_back(entry);
        m_rects.push_back(*rect);
    }
    void Measure(IGPSurface*, int* width, int* height, PainterContext*) override
    {
        *width = 100;
        *height = 60;
    }
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect* rect, int, PainterContext*) override
    {
        *rect = CGPRect(rect->left + 10, rect->top + 10, rect->right - 10, rect->bottom - 10);
    }

    DrawLog* m_log;
    // Where the draws are logged among the surface's calls too; null: not logged there.
    SpySurface::Calls* m_calls = nullptr;
    std::vector<CGPRect> m_rects;
};

// A content that, while it is arranged under a page cursor, asks for a sub-page beside the
// first page, a second page and a sub-page beside that one.
class SubPagingLeaf final : public FixedLeaf
{
public:
    SubPagingLeaf() : FixedLeaf(nullptr, "S", 50, 20) {}
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override
    {
        IQXVObject* adjuster = context != nullptr ? context->inheritedAdjuster : nullptr;
        if (adjuster != nullptr && adjuster->IsTypeOf(kKindPageCursor)) {
            auto* cursor = static_cast<CLQPagesLayouterDefault*>(adjuster);
            cursor->NewSubPage();
            cursor->NewPage();
            cursor->NewSubPage();
        }
        FixedLeaf::DoVertArrange(context, parent);
    }
};

const CGPRect kPagesArea{0, 0, 200, 400};

// Pages of 100 x 60 with a content area of 80 x 40 and gaps of 8: a column of six
// 50 x 20 leaves breaks into three pages of two.
class CLKLayoutPagesTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        provider.answer = &painter;
        pages->SetFirstProvider(&provider);
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            (void)column->InsertChild(MakeRef<DrawnLeaf>(&drawn, name, 50, 20).Get(), false);
        pages->SetWrappedWidget(column.Get());
        ArrangeWidget(pages.Get(), &kPagesArea, 0, nullptr);
    }
    void TearDown() override
    {
        pages->SetFirstProvider(nullptr);
        WidgetTest::TearDown();
    }
    DrawLog Draw(const CGPRect& clip)
    {
        drawn.clear();
        WidgetDrawContext context;
        context.clip = clip;
        context.rect = kPagesArea;
        (void)pages->DrawInRect(&spy, &kPagesArea, &context);
        return drawn;
    }

    DrawLog drawn;
    SpySurface spy;
    PageSpyPainter painter{&drawn};
    LoggingProvider provider;
    RefPtr<CLKLayoutPages> pages = MakeRef<CLKLayoutPages>();
    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
};

TEST_F(CLKLayoutPagesTest, PagesDrawBackgroundsThenTheContentThenCovers)
{
    EXPECT_EQ(pages->GetCursor().GetPageCount(), 3);
    EXPECT_EQ(pages->GetPager(), static_cast<IQXVObject*>(&pages->GetCursor()));
    EXPECT_EQ(Draw(kPagesArea), (DrawLog{"page0", "page1", "page2", "A", "B", "C", "D", "E", "F", "cover0",
                                         "cover1", "cover2"}));
    EXPECT_EQ(painter.m_rects[0], CGPRect(8, 8, 108, 68));
    EXPECT_EQ(painter.m_rects[1], CGPRect(8, 76, 108, 136));
    EXPECT_EQ(painter.m_rects[2], CGPRect(8, 144, 108, 204));
    // The content of the second page starts inside its content area.
    EXPECT_EQ(SpanOf(column->GetSeatAt(2), 1).first + RectOf(pages->GetPrivateSeat()).top, 86);

    int32_t width = 0;
    int32_t height = 0;
    pages->DropSizeCache(true);
    pages->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 116);
    EXPECT_EQ(height, 8 + 3 * 68);

    // Arranged again in the same place, the content breaks into the same pages.
    ArrangeWidget(pages.Get(), &kPagesArea, 0, nullptr);
    EXPECT_EQ(pages->GetCursor().GetPageCount(), 3);
    EXPECT_EQ(Draw(kPagesArea), (DrawLog{"page0", "page1", "page2", "A", "B", "C", "D", "E", "F", "cover0",
                                         "cover1", "cover2"}));
}

TEST_F(CLKLayoutPagesTest, APageOutsideTheClipIsSkippedButCounted)
{
    const DrawLog log = Draw(CGPRect(0, 70, 200, 140));
    DrawLog painted;
    for (const std::string& entry : log)
        if (entry.rfind("page", 0) == 0 || entry.rfind("cover", 0) == 0)
            painted.push_back(entry);
    EXPECT_EQ(painted, (DrawLog{"page1", "cover1"}));
}

// The surface is zoomed by the piece mode around the whole of the pages' drawing.
TEST_F(CLKLayoutPagesTest, ThePagesDrawUnderTheZoomOfThePieceMode)
{
    struct Case
    {
        int given;
        const char* zoom;
    };
    const Case cases[] = {{-1, "Transformer.PushZoom 100,100"},
                          {60, "Transformer.PushZoom 60,60"},
                          {0, "Transformer.PushZoom 0,0"},
                          {255, "Transformer.PushZoom 100,100"}};
    spy.offersTransformer = true;
    painter.m_calls = &spy.calls;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        if (c.given >= 0)
            pages->SetPieceMode(static_cast<uint8_t>(c.given));
        spy.calls.clear();
        (void)Draw(kPagesArea);
        SpySurface::Calls seen;
        for (const std::string& call : spy.calls)
            if (call.rfind("Transformer.", 0) == 0 || call.rfind("page", 0) == 0 ||
                call.rfind("cover", 0) == 0)
                seen.push_back(call);
        EXPECT_EQ(seen, (SpySurface::Calls{c.zoom, "page0", "page1", "page2", "cover0", "cover1", "cover2",
                                           "Transformer.PopZoom"}));
    }
    // A surface without a transformer still gets its pages.
    spy.offersTransformer = false;
    EXPECT_EQ(Draw(kPagesArea).front(), "page0");
}

// Each page is followed by its sub-pages in the walk: in the numbering, the drawing and the
// size the pages cover.
TEST_F(CLKLayoutPagesTest, TheWalkTakesEachPageThenItsSubPages)
{
    pages->SetFirstProvider(nullptr);
    pages = MakeRef<CLKLayoutPages>();
    pages->SetFirstProvider(&provider);
    RefPtr<SubPagingLeaf> content = MakeRef<SubPagingLeaf>();
    pages->SetWrappedWidget(content.Get());
    ArrangeWidget(pages.Get(), &kPagesArea, 0, nullptr);
    ASSERT_EQ(pages->GetCursor().GetPageCount(), 2);
    painter.m_rects.clear();
    EXPECT_EQ(Draw(CGPRect(0, 0, 400, 400)),
              (DrawLog{"page0", "page1", "page2", "page3", "cover0", "cover1", "cover2", "cover3"}));
    ASSERT_EQ(painter.m_rects.size(), 8u);
    // Sub-pages stand to the right of their page, a page and a gap apart.
    EXPECT_EQ(painter.m_rects[0], CGPRect(8, 8, 108, 68));
    EXPECT_EQ(painter.m_rects[1], CGPRect(116, 8, 216, 68));
    EXPECT_EQ(painter.m_rects[2], CGPRect(8, 76, 108, 136));
    EXPECT_EQ(painter.m_rects[3], CGPRect(116, 76, 216, 136));

    // Only the sub-pages in the clip draw, still numbered after their pages.
    const DrawLog right = Draw(CGPRect(112, 0, 400, 400));
    EXPECT_EQ(right, (DrawLog{"page1", "page3", "cover1", "cover3"}));

    int32_t width = 0;
    int32_t height = 0;
    pages->DropSizeCache(true);
    pages->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 8 + 2 * 108);
    EXPECT_EQ(height, 8 + 2 * 68);
}

// A page of no size cannot hold a child: the content breaks at most once per child and
// the walk ends.
TEST_F(CLKLayoutPagesTest, AZeroPageSizeEndsWithAPagePerChildAtMost)
{
    class ZeroPagePainter final : public CLQPainterImpl<IGPPainter>
    {
    public:
        ZeroPagePainter() : CLQPainterImpl("page", "page") {}
        void Draw(IGPSurface*, const CGPRect*, PainterContext*) override { ++m_draws; }
        void Measure(IGPSurface*, int* width, int* height, PainterContext*) override
        {
            *width = 0;
            *height = 0;
        }
        int m_draws = 0;
    };
    ZeroPagePainter zero;
    provider.answer = &zero;
    pages->SetPageGaps(0, 0);
    pages->DropSizeCache(true);
    const CGPRect area(0, 0, 201, 401);
    ArrangeWidget(pages.Get(), &area, 0, nullptr);
    const int32_t count = pages->GetCursor().GetPageCount();
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 6);
    (void)Draw(kPagesArea);
    EXPECT_LE(zero.m_draws, 2 * 6);
    int32_t width = -1;
    int32_t height = -1;
    pages->DropSizeCache(true);
    pages->MeasureSize(nullptr, &width, &height);
    EXPECT_GE(width, 0);
    EXPECT_GE(height, 0);
}

// Inside a scroller the pages scroll as one content: the range is what they cover past
// the view, and scrolled down a page the first one leaves the clip, still counted, while
// the others draw where the scroll moved them, clipped to the view.
TEST_F(CLKLayoutPagesTest, PagesScrollAsOneContentInAScroller)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    top->m_context.arrangeBatches = std::make_unique<CArrangeBatchStack>();
    RefPtr<CLMMoveScroller> scroller = MakeRef<CLMMoveScroller>(uint8_t{1}, 1u);
    top->Adopt(scroller.Get());
    scroller->SetInnerWidget(pages.Get());
    scroller->SetSmooth(0);
    const CGPRect view{0, 0, 150, 100};
    ArrangeWidget(scroller.Get(), &view, 0, &top->m_context);
    EXPECT_EQ(scroller->GetRange(0), 0);
    EXPECT_EQ(scroller->GetRange(1), 8 + 3 * 68 - 100);
    ArrangeWidget(scroller.Get(), &view, 0, &top->m_context);
    EXPECT_EQ(scroller->GetRange(1), 8 + 3 * 68 - 100) << "again";
    EXPECT_EQ(pages->GetCursor().GetPageCount(), 3);

    struct ScrollCase
    {
        float position;
        DrawLog painted;
        std::vector<CGPRect> rects;
    };
    const ScrollCase cases[] = {
        {0.0f, {"page0", "page1", "cover0", "cover1"}, {CGPRect(8, 8, 108, 68), CGPRect(8, 76, 108, 136)}},
        {70.0f, {"page1", "page2", "cover1", "cover2"}, {CGPRect(8, 6, 108, 66), CGPRect(8, 74, 108, 134)}},
        // The end of the range: the last page's bottom gap at the view's bottom.
        {112.0f, {"page1", "page2", "cover1", "cover2"}, {CGPRect(8, -36, 108, 24), CGPRect(8, 32, 108, 92)}},
    };
    for (const ScrollCase& scroll : cases) {
        SCOPED_TRACE(scroll.position);
        scroller->ScrollTo(nullptr, 1, scroll.position, false);
        drawn.clear();
        painter.m_rects.clear();
        WidgetDrawContext context;
        context.clip = context.rect = context.seatRect = view;
        context.windowContext = &top->m_context;
        (void)scroller->Draw(&spy, &context);
        DrawLog painted;
        for (const std::string& entry : drawn)
            if (entry.rfind("page", 0) == 0 || entry.rfind("cover", 0) == 0)
                painted.push_back(entry);
        EXPECT_EQ(painted, scroll.painted);
        ASSERT_EQ(painter.m_rects.size(), 4u);
        EXPECT_EQ(painter.m_rects[0], scroll.rects[0]);
        EXPECT_EQ(painter.m_rects[1], scroll.rects[1]);
    }
    top->Drop(scroller.Get());
}

// Sub-pages beside their pages give the scroller a range across too. The pages break in
// the vertical pass, after the horizontal one: the range change that first pass makes
// queues the scroller for a second arrangement, which finds the width.
TEST_F(CLKLayoutPagesTest, SubPagesGiveAScrollerARangeAcross)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    top->m_context.arrangeBatches = std::make_unique<CArrangeBatchStack>();
    RefPtr<CLMMoveScroller> scroller = MakeRef<CLMMoveScroller>(uint8_t{1}, 1u);
    top->Adopt(scroller.Get());
    RefPtr<CLKLayoutPages> fresh = MakeRef<CLKLayoutPages>();
    fresh->SetFirstProvider(&provider);
    fresh->SetWrappedWidget(MakeRef<SubPagingLeaf>().Get());
    scroller->SetInnerWidget(fresh.Get());
    const CGPRect view{0, 0, 150, 100};
    ArrangeWidget(scroller.Get(), &view, 0, &top->m_context);
    EXPECT_EQ(scroller->GetRange(1), 8 + 2 * 68 - 100);
    EXPECT_TRUE(top->m_context.arrangeBatches->IsReRequested(scroller.Get()));
    ArrangeWidget(scroller.Get(), &view, 0, &top->m_context);
    EXPECT_EQ(scroller->GetRange(0), 8 + 2 * 108 - 150);
    EXPECT_EQ(scroller->GetRange(1), 8 + 2 * 68 - 100);
    fresh->SetFirstProvider(nullptr);
    top->Drop(scroller.Get());
}

TEST_F(CLKLayoutPagesTest, WithoutAPainterThePageIsItsContentAndNothingBreaks)
{
    pages->SetFirstProvider(nullptr);
    provider.answer = nullptr;
    RefPtr<CLKLayoutPages> bare = MakeRef<CLKLayoutPages>();
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    (void)box->InsertChild(MakeRef<DrawnLeaf>(&drawn, "X", 10, 10).Get(), false);
    bare->SetWrappedWidget(box.Get());
    bare->SetPageGaps(-5, 0);
    ArrangeWidget(bare.Get(), &kPagesArea, 0, nullptr);
    EXPECT_LE(bare->GetCursor().GetPageCount(), 1);
    bare->SetPagesAlign(true, 3);
    EXPECT_EQ(bare->GetPagesAlign(true), 3);
    EXPECT_EQ(bare->GetPagesAlign(false), 1);
}

} // namespace
