#include "gui/layouts/composites/CLQGraphPlotter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/pieces/CWidgetPiece.h"
#include "gui/widgets/support/TestWidgets.h"
#include "tests/common/support/TestMemoryStream.h"
#include "tests/gui/painting/support/SpySurface.h"

namespace {

const CGPRect kPlotterSeat{40, 30, 240, 180};

// "1 p(x,y) v(x,y) c(x,y) r(40,30,240,180)": a tool record as the stand-in logs it.
std::string Record(int kind, CGPPoint press, CGPPoint previous, CGPPoint current)
{
    auto point = [](CGPPoint p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; };
    return std::to_string(kind) + " p" + point(press) + " v" + point(previous) + " c" + point(current) +
           " r(40,30,240,180)";
}

// A plotter under the window root at (40,30)-(240,180).
class CLQGraphPlotterTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        plotter = RefPtr<CLQGraphPlotter>::Adopt(new CLQGraphPlotter());
        Seat(plotter.Get(), kPlotterSeat);
        Start();
        const CGPRect rect(0, 0, kPlotterSeat.Width(), kPlotterSeat.Height());
        ArrangeWidget(plotter.Get(), &rect, 0, nullptr);
    }
    CGraphWithCursor& Core() { return *plotter->GetPlotter(); }
    std::vector<std::string>& ToolLog() { return Core().GetCurrentTool()->m_log; }

    RefPtr<CLQGraphPlotter> plotter;
};

TEST_F(CLQGraphPlotterTest, ThePreferredSizeIsTheLastExtentTheGraphReported)
{
    EXPECT_FALSE(plotter->NeedsInnerWidget());
    EXPECT_EQ(plotter->GetMinTimerInterval(), 60);
    EXPECT_EQ(Core().GetNotifier(), static_cast<IGPGraphNotifier*>(plotter.Get()));
    EXPECT_EQ(Core().GetEditCursor().GetWidget(), static_cast<IGPWidgetImpl*>(plotter.Get()));
    struct Case
    {
        bool reports;
        int32_t width;
        int32_t height;
        int32_t expected[2];
    };
    const Case cases[] = {
        {false, 0, 0, {0, 0}},
        {true, 300, 200, {300, 200}},
        {false, 10, 10, {300, 200}},
        {true, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        Core().m_hasExtent = c.reports;
        Core().m_extent[0] = c.width;
        Core().m_extent[1] = c.height;
        int32_t size[2] = {-1, -1};
        plotter->MeasureSize(nullptr, &size[0], &size[1]);
        EXPECT_EQ(size[0], c.expected[0]);
        EXPECT_EQ(size[1], c.expected[1]);
    }
}

TEST_F(CLQGraphPlotterTest, ADoublePressIsAToolClickWithoutADrag)
{
    EXPECT_TRUE(Input(2, 1, 2, CGPPoint(70, 60)));
    EXPECT_EQ(window.m_tracks, 0);
    const CGPPoint at(70, 60);
    EXPECT_EQ(ToolLog(), (std::vector<std::string>{"compute " + Record(0, at, at, at), "click 1"}));
}

TEST_F(CLQGraphPlotterTest, ADragGoesToTheToolWithItsFeedbackInAPiece)
{
    Core().m_trackingArea = CGPRect(50, 40, 150, 120);
    window.m_script = {TrackMove(80, 70), TrackMove(90, 75), TrackEnd(95, 80)};
    CWidgetPiece* pieceDuringDrag = nullptr;
    bool linkedDuringDrag = false;
    window.m_duringTrack = [&] {
        pieceDuringDrag = plotter->GetTrackPiece();
        linkedDuringDrag = pieceDuringDrag != nullptr && pieceDuringDrag->IsLinked();
    };
    Press(CGPPoint(60, 50));
    EXPECT_EQ(window.m_tracks, 1);
    const CGPPoint start(60, 50);
    EXPECT_EQ(ToolLog(), (std::vector<std::string>{
                             "compute " + Record(1, start, start, start),
                             "start 1",
                             "feedback " + Record(1, start, start, CGPPoint(80, 70)),
                             "feedback " + Record(1, start, CGPPoint(80, 70), CGPPoint(90, 75)),
                             "end " + Record(1, start, CGPPoint(90, 75), CGPPoint(95, 80)),
                         }));
    // The piece covered the tracking area and is gone after the end.
    ASSERT_NE(plotter->GetTrackPiece(), nullptr);
    EXPECT_FALSE(plotter->GetTrackPiece()->IsLinked());
    EXPECT_EQ(plotter->GetTrackPiece()->GetDrawRect(), CGPRect(50, 40, 150, 120));
    EXPECT_EQ(pieceDuringDrag, nullptr) << "no piece before the first move";
    EXPECT_FALSE(linkedDuringDrag);
}

TEST_F(CLQGraphPlotterTest, WithoutAPieceManagerTheDragStillEnds)
{
    CWidgetPieceManager* manager = Context()->pieceManager;
    Context()->pieceManager = nullptr;
    window.m_script = {TrackMove(80, 70), TrackEnd(95, 80)};
    Press(CGPPoint(60, 50));
    Context()->pieceManager = manager;
    const CGPPoint start(60, 50);
    EXPECT_EQ(ToolLog(), (std::vector<std::string>{
                             "compute " + Record(1, start, start, start),
                             "start 1",
                             "end " + Record(1, start, CGPPoint(80, 70), CGPPoint(95, 80)),
                         }));
    EXPECT_EQ(plotter->GetTrackPiece(), nullptr);
}

TEST_F(CLQGraphPlotterTest, APointerMovePlaysTheCursorTheGraphNames)
{
    Core().m_hasCursor = true;
    Core().m_cursor.SetStandard(5);
    window.m_cursorLog.clear();
    MoveTo(CGPPoint(100, 90));
    ASSERT_FALSE(Core().m_cursorQueries.empty());
    // The point relative to the widget.
    EXPECT_EQ(Core().m_cursorQueries.back(), CGPPoint(60, 60));
    ASSERT_FALSE(window.m_cursorLog.empty());
    EXPECT_EQ(window.m_cursorLog.back(), "std:5");
    // Without an answer no cursor is played for the move.
    Core().m_hasCursor = false;
    window.m_cursorLog.clear();
    MoveTo(CGPPoint(110, 95));
    EXPECT_TRUE(window.m_cursorLog.empty());
}

TEST_F(CLQGraphPlotterTest, TheFocusGoesToTheEditCursorThenTheCore)
{
    Core().m_log.clear();
    plotter->OnFocusChanged(true);
    plotter->OnFocusChanged(false);
    EXPECT_EQ(Core().m_log, (std::vector<std::string>{"cursor focus on", "core focus on window",
                                                      "cursor focus off", "core focus off window"}));
    EXPECT_TRUE(plotter->IsFocusable());
}

TEST_F(CLQGraphPlotterTest, DrawingClipsTheGraphThenDrawsTheEditCursor)
{
    Core().m_log.clear();
    SpySurface surface;
    WidgetDrawContext context;
    context.origin = CGPPoint(40, 30);
    context.seatRect = CGPRect(0, 0, 200, 150);
    context.clip = CGPRect(0, 0, 400, 300);
    EXPECT_TRUE(plotter->Draw(&surface, &context));
    EXPECT_EQ(Core().m_log, (std::vector<std::string>{"draw 40,30", "cursor draw"}));
}

// Keys, text and the modified mark need no window: a container hears the requests.
class CLQGraphPlotterAloneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = MakeRef<TestContainer>();
        plotter = RefPtr<CLQGraphPlotter>::Adopt(new CLQGraphPlotter());
        parent->InsertChild(plotter.Get(), false);
    }
    void TearDown() override { parent->Drop(plotter.Get()); }
    CGraphWithCursor& Core() { return *plotter->GetPlotter(); }

    RefPtr<TestContainer> parent;
    RefPtr<CLQGraphPlotter> plotter;
};

TEST_F(CLQGraphPlotterAloneTest, AKeyRedrawsOnlyWhenAnActionRan)
{
    struct Case
    {
        int32_t actions;
        bool handled;
        std::vector<uint8_t> requests;
    };
    const Case cases[] = {{0, false, {}}, {1, true, {kRequestRedraw}}, {3, true, {kRequestRedraw}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        Core().m_actionsPerKey = c.actions;
        Core().m_log.clear();
        parent->m_requests.clear();
        EXPECT_EQ(plotter->OnKey(0x7F000041, 4, 1, nullptr), c.handled);
        EXPECT_EQ(Core().m_log, std::vector<std::string>{"key 2130706497,4"});
        EXPECT_EQ(parent->m_requests, c.requests);
    }
}

// Outside a window (no surface, no piece manager) the drag's end still reaches the tool and
// asks exactly one deferred redraw, inside one redraw batch.
TEST_F(CLQGraphPlotterAloneTest, ADragsEndCallsTheToolAndAsksOneRedraw)
{
    std::vector<std::string>& tool = Core().GetCurrentTool()->m_log;
    tool.clear();
    EXPECT_TRUE(plotter->OnDragEnd(nullptr, CGPPoint(5, 6), CGPPoint(7, 8), CGPPoint(1, 2), nullptr));
    ASSERT_EQ(tool.size(), 1u);
    EXPECT_EQ(tool[0].rfind("end 1 p(1,2) v(5,6) c(7,8)", 0), 0u) << tool[0];
    EXPECT_EQ(parent->m_requests,
              (std::vector<uint8_t>{kRequestLockRedraw, kRequestRedraw, kRequestUnlockRedraw}));
}

TEST_F(CLQGraphPlotterAloneTest, TypedTextRedrawsWhenTheGraphTakesIt)
{
    EXPECT_FALSE(plotter->OnChar("a", nullptr));
    EXPECT_TRUE(parent->m_requests.empty());
    Core().m_takesText = true;
    EXPECT_TRUE(plotter->OnChar("b", nullptr));
    EXPECT_EQ(parent->m_requests, std::vector<uint8_t>{kRequestRedraw});
    EXPECT_FALSE(plotter->OnChar(nullptr, nullptr));
    // The graph's notice asks a deferred redraw too.
    parent->m_requests.clear();
    Core().GetNotifier()->OnGraphChanged();
    EXPECT_EQ(parent->m_requests, std::vector<uint8_t>{kRequestRedraw});
}

TEST_F(CLQGraphPlotterAloneTest, TheModifiedMarkIsTheHistorysFlagOne)
{
    EXPECT_FALSE(plotter->IsModified());
    plotter->SetModified(true);
    EXPECT_TRUE(plotter->IsModified());
    EXPECT_TRUE(Core().GetHistory()->TestFlags(1));
    plotter->SetModified(false);
    EXPECT_FALSE(plotter->IsModified());
}

TEST_F(CLQGraphPlotterAloneTest, TheStateGoesToTheEditCursorFirst)
{
    Core().m_log.clear();
    plotter->OnStateChanged(8, 0, 1);
    EXPECT_EQ(Core().m_log, std::vector<std::string>{"cursor state 8,0,1"});
}

TEST_F(CLQGraphPlotterAloneTest, AnEmptyGraphHasNoSeats)
{
    EXPECT_TRUE(plotter->IsSeatListEmpty());
    auto empty = RefPtr<CGraphObject>::Adopt(new CGraphObject("empty", 0));
    Core().SetRoot(empty.Get());
    EXPECT_TRUE(plotter->IsSeatListEmpty());
    auto full = RefPtr<CGraphObject>::Adopt(new CGraphObject("full", 3));
    Core().SetRoot(full.Get());
    EXPECT_FALSE(plotter->IsSeatListEmpty());
}

TEST_F(CLQGraphPlotterAloneTest, TheCursorIsCopiedInAndOut)
{
    CGPCursor cursor;
    cursor.SetStandard(7);
    plotter->SetCursor(cursor);
    CGPCursor out;
    plotter->GetCursor(&out);
    EXPECT_EQ(out.GetStandard(), 7u);
}

TEST_F(CLQGraphPlotterAloneTest, ASavedGraphLoadsBackAndADamagedStreamKeepsTheGraph)
{
    auto tree = RefPtr<CGraphObject>::Adopt(new CGraphObject("drawing", 12));
    Core().SetRoot(tree.Get());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(plotter->SaveGraph(stream.Get(), 0));
    const std::string saved = stream->GetBytes();

    auto other = RefPtr<CLQGraphPlotter>::Adopt(new CLQGraphPlotter());
    RefPtr<TestMemoryStream> reading = TestMemoryStream::Create(saved, "rb");
    ASSERT_TRUE(other->LoadGraph(reading.Get(), 0));
    ASSERT_NE(other->GetPlotter()->GetRoot(), nullptr);
    EXPECT_EQ(other->GetPlotter()->GetRoot()->GetName(), "drawing");
    EXPECT_EQ(other->GetPlotter()->GetRoot()->GetObjectCount(), 12u);

    // Every cut of the saved bytes, a foreign stream and no stream leave the graph alone.
    std::vector<std::string> damaged = {"XXXX" + saved.substr(4)};
    for (size_t length = 0; length < saved.size(); ++length)
        damaged.push_back(saved.substr(0, length));
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        RefPtr<TestMemoryStream> short_ = TestMemoryStream::Create(bytes, "rb");
        EXPECT_FALSE(plotter->LoadGraph(short_.Get(), 0));
        EXPECT_EQ(Core().GetRoot(), tree.Get());
    }
    EXPECT_FALSE(plotter->LoadGraph(nullptr, 0));
    EXPECT_EQ(Core().GetRoot(), tree.Get());
    EXPECT_FALSE(plotter->SaveGraph(nullptr, 0));
    // A full disk reports the save failed.
    RefPtr<TestMemoryStream> full = TestMemoryStream::Create();
    full->SetWriteLimit(6);
    EXPECT_FALSE(plotter->SaveGraph(full.Get(), 0));
    // An empty graph has nothing to save.
    Core().SetRoot(nullptr);
    EXPECT_FALSE(plotter->SaveGraph(stream.Get(), 0));
}

TEST(CLQDoodleTest, TheGraphHoldsTheOnlyReferenceToItsLimnerFactory)
{
    auto doodle = RefPtr<CLQDoodle>::Adopt(new CLQDoodle());
    CLimnerGraphFactory* factory = doodle->GetPlotter()->GetShapeFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->GetMode(), 1);
    EXPECT_EQ(factory->GetRefCount(), 1u);
    EXPECT_FALSE(doodle->NeedsInnerWidget());
}

TEST(CLQDoodleTest, TheShapeSizeAndStyleAreCopiedInAndOut)
{
    auto doodle = RefPtr<CLQDoodle>::Adopt(new CLQDoodle());
    int32_t pair[2] = {-1, -1};
    doodle->GetShapeSize(pair);
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], 0);
    const int32_t size[2] = {12, -3};
    doodle->SetShapeSize(size);
    doodle->GetShapeSize(pair);
    EXPECT_EQ(pair[0], 12);
    EXPECT_EQ(pair[1], -3);
    std::string style = "dashed";
    doodle->SetShapeStyle(style);
    style = "changed";
    std::string out;
    doodle->GetShapeStyle(&out);
    EXPECT_EQ(out, "dashed");
    EXPECT_EQ(doodle->GetPlotter()->GetSettings().pair[0], 12);
}

} // namespace
