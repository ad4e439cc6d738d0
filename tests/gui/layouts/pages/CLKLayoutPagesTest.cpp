#include "gui/layouts/pages/CLKLayoutPages.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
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
        m_log->push_back((cover ? "cover" : "page") + std::to_string(context->params->GetInt("page_no")));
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
    std::vector<CGPRect> m_rects;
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
