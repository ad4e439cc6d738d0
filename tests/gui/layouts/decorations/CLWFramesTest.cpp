/*
 * Draws three decorations over a fixed rectangle and compares a log of what was drawn with the
 * expected entries. The fixture owns the log, and the painter doubles and leaf widgets write to it
 * through a pointer, so the order of entries is the order of drawing. Painters reach the shadow
 * and the cover directly, but reach a board through its painter manager. Each test takes its
 * painters off again before it ends. The tests also check the opacity answer and the label, item
 * and gridding number that arrive at the painter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DecorationDoubles.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/MakeRef.h"
#include "common/support/TestTreeNode.h"
#include "gui/layouts/decorations/CLWBoard.h"
#include "gui/layouts/decorations/CLWCover.h"
#include "gui/layouts/decorations/CLWShadow.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// The shadow, the board and the cover: which of their two layers they draw, in which
// order, and what their painters get.

namespace {

// The painter manager a board is given; its painter type is the board's name.
class BoardPainters final : public CGPPainterManager
{
public:
    const char* GetPainterType() override { return "board"; }
};

class CLWFramesTest : public WidgetTest
{
protected:
    // Draws the widget over (0, 0, 100, 50) and answers what was drawn.
    DrawLog Draw(IGPWidgetImpl* widget, uint8_t childrenMode = 0, CGPRectList* region = nullptr)
    {
        // Emptied first, so the result holds the entries of this one draw even when a test draws
        // many times.
        m_log.clear();
        WidgetDrawContext context;
        context.childrenMode = childrenMode;
        context.clip = CGPRect(0, 0, 100, 50);
        // May be null. The cover test passes a list here and looks at it again after the draw.
        context.layerRegion = region;
        const CGPRect rect(0, 0, 100, 50);
        // No surface is passed, because the result is read from the log and not from pixels.
        widget->OnDrawChildren(nullptr, &rect, &context);
        return m_log;
    }

    // As a fixture member it outlives the painters and leaves that a test body creates with its
    // address.
    DrawLog m_log;
};

// A shadow that paints comes first in the log and takes its widths off the widget's rectangle. A
// right width of 4 leaves the widget 100 - 4 = 96 across, and widths of 1 on all sides leave
// (1,1,99,49). A negative width reaches the painter as it was set, yet the widget keeps the full
// rectangle instead of growing beyond it.
TEST_F(CLWFramesTest, AShadowPaintsFirstOnlyWhenAWidthIsNotZero)
{
    LoggingPainter painter("shadow", &m_log);
    struct Case
    {
        const char* name;
        int16_t left, top, right, bottom;
        DrawLog drawn;
    };
    const Case kCases[] = {
        {"all widths 0: only the widget", 0, 0, 0, 0, {"wrapped (0,0,100,50)"}},
        {"one width 4", 0, 0, 4, 0, {"shadow (0,0,100,50) edge 0,0,4,0", "wrapped (0,0,96,50)"}},
        {"a new shadow", 1, 1, 1, 1, {"shadow (0,0,100,50) edge 1,1,1,1", "wrapped (1,1,99,49)"}},
        {"negative widths paint too",
         -2,
         0,
         0,
         0,
         {"shadow (0,0,100,50) edge -2,0,0,0", "wrapped (0,0,100,50)"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
        RefPtr<CLWShadow> shadow = RefPtr<CLWShadow>::Adopt(new CLWShadow(leaf.Get(), 1));
        shadow->SetFirstProvider(&painter);
        shadow->SetEdges(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(Draw(shadow.Get()), c.drawn);
        EXPECT_EQ(shadow->GetPainterType(), std::string("shadow"));
        shadow->SetFirstProvider(nullptr);
    }
}

// Visibility goes by layer: 1 leaves the painter and 2 leaves the widget. Children mode goes by
// drawing order: 1 skips whatever would be drawn first, which is the painter for a board under its
// widget and the widget for a board over it, and 2 skips what would be drawn second. Mode 3 gives
// the same result as mode 1 in the row that uses it.
TEST_F(CLWFramesTest, ABoardDrawsUnderOrOverItsWidget)
{
    LoggingPainter painter("board", &m_log);
    BoardPainters painters;
    painters.SetFirstProvider(&painter);
    struct Case
    {
        const char* name;
        bool over;
        uint8_t visibility;
        uint8_t mode;
        DrawLog drawn;
    };
    const std::string board = "board (0,0,100,50)";
    const std::string widget = "wrapped (0,0,100,50)";
    const Case kCases[] = {
        {"under: painter, then widget", false, 3, 0, {board, widget}},
        {"over: widget, then painter", true, 3, 0, {widget, board}},
        {"under, children mode 1: the painter layer skipped", false, 3, 1, {widget}},
        {"over, children mode 1: the widget layer skipped", true, 3, 1, {board}},
        {"over, children mode 2: the painter layer skipped", true, 3, 2, {widget}},
        {"over, visibility 1: no widget", true, 1, 0, {board}},
        {"over, visibility 2: no painter", true, 2, 0, {widget}},
        {"under, children mode 3 without option 2", false, 3, 3, {widget}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
        // The side is fixed by the constructor argument here, so each row needs a board of its
        // own.
        RefPtr<CLWBoard> widgetBoard = RefPtr<CLWBoard>::Adopt(new CLWBoard(c.over, leaf.Get(), 1));
        widgetBoard->SetPainterManager(&painters);
        widgetBoard->SetVisibility(c.visibility);
        EXPECT_EQ(Draw(widgetBoard.Get(), c.mode), c.drawn);
        EXPECT_EQ(widgetBoard->IsOver(), c.over);
    }
    painters.SetFirstProvider(nullptr);
}

// The answer is true only for the board under its widget, with a manager set and a painter that
// calls itself opaque. Each of the other checks takes away one of these conditions.
TEST_F(CLWFramesTest, ABoardOverItsWidgetIsNeverOpaque)
{
    LoggingPainter painter("board", &m_log);
    BoardPainters painters;
    painters.SetFirstProvider(&painter);
    RefPtr<CLWBoard> under = RefPtr<CLWBoard>::Adopt(new CLWBoard(false, nullptr, 1));
    RefPtr<CLWBoard> over = RefPtr<CLWBoard>::Adopt(new CLWBoard(true, nullptr, 1));
    EXPECT_FALSE(under->IsOpaque()) << "no painter manager";
    under->SetPainterManager(&painters);
    over->SetPainterManager(&painters);
    EXPECT_EQ(under->GetPainterManager(), static_cast<CLQPainterManager*>(&painters));
    EXPECT_TRUE(under->IsOpaque());
    EXPECT_FALSE(over->IsOpaque());
    // The board was opaque just before this, so the changed answer shows that it follows the
    // painter's flag and keeps no earlier result.
    painter.m_opaque = false;
    EXPECT_FALSE(under->IsOpaque());
    painters.SetFirstProvider(nullptr);
}

// The board's source object adds its properties to the painter's bag and is the item the
// painter gets; without one the painter item goes through and the bag holds the gridding only.
TEST_F(CLWFramesTest, ABoardsSourceAddsItsKeysAndIsThePaintersItem)
{
    LoggingPainter painter("board", &m_log);
    BoardPainters painters;
    painters.SetFirstProvider(&painter);
    RefPtr<TestTreeNode> source = TestTreeNode::Make("day");
    source->saved = {{"label", "holiday", nullptr}};
    // Only the address of this variable matters; it stands for an arbitrary painter item.
    int grid = 0;
    struct Case
    {
        const char* name;
        IQXVObject* source;
        void* painterItem;
        const char* label;
        void* item;
    };
    const Case kCases[] = {
        {"no source, no item", nullptr, nullptr, "", nullptr},
        {"no source: the painter item", nullptr, &grid, "", &grid},
        {"a source: its keys and itself", source.Get(), nullptr, "holiday", source.Get()},
        {"a source before the painter item", source.Get(), &grid, "holiday", source.Get()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLWBoard> board = RefPtr<CLWBoard>::Adopt(new CLWBoard(false, nullptr, 1));
        board->SetPainterManager(&painters);
        board->SetSource(c.source);
        board->SetPainterItem(c.painterItem);
        // Neither -1 nor "unset" is an expected result, so a draw that never reached the painter
        // fails instead of passing on values left from the row before.
        painter.m_gridding = -1;
        painter.m_label = "unset";
        Draw(board.Get());
        EXPECT_EQ(painter.m_label, c.label);
        EXPECT_EQ(painter.m_item, c.item);
        // These boards wrap no widget, so the number is 0, and the source's own keys do not push
        // it out of the bag.
        EXPECT_EQ(painter.m_gridding, 0) << "the gridding key stays";
    }
    // The boards of all rows have been released by now, and the one remaining reference is the
    // test's own.
    EXPECT_EQ(source->GetCount(), 1) << "the board takes no reference";
    painters.SetFirstProvider(nullptr);
}

// "gridding" is the wrapped widget's gridding part, or 0 without one.
TEST_F(CLWFramesTest, TheBoardAndCoverPaintersGetTheGriddingOfTheWrappedWidget)
{
    LoggingPainter painter("board", &m_log);
    BoardPainters painters;
    painters.SetFirstProvider(&painter);
    auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
    RefPtr<CLWBoard> inner = RefPtr<CLWBoard>::Adopt(new CLWBoard(false, leaf.Get(), 1));
    // The gridding part is a pointer, but the bag carries it as a 64-bit number, so the expected
    // value is made by the same kind of conversion.
    const int64_t innerGridding =
        static_cast<int64_t>(reinterpret_cast<uintptr_t>(inner->GetGridding(nullptr)));
    struct Case
    {
        const char* name;
        IGPWidgetImpl* wrapped;
        int64_t gridding;
    };
    // The leaf has no gridding part and gives 0 just as a missing widget does, while the inner
    // board supplies one of its own.
    const Case kCases[] = {
        {"no widget", nullptr, 0},
        {"a leaf", leaf.Get(), 0},
        {"a buddy", inner.Get(), innerGridding},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLWBoard> board = RefPtr<CLWBoard>::Adopt(new CLWBoard(true, c.wrapped, 1));
        board->SetPainterManager(&painters);
        painter.m_gridding = -1;
        Draw(board.Get());
        EXPECT_EQ(painter.m_gridding, c.gridding);
        EXPECT_FALSE(painter.m_overScroller);

        // The same wrapped widget is then put in a cover, which takes its painter directly and
        // must report the same number as the board.
        LoggingPainter coverPainter("cover", &m_log);
        RefPtr<CLWCover> cover = RefPtr<CLWCover>::Adopt(new CLWCover(1));
        cover->SetWrappedWidget(c.wrapped);
        cover->SetFirstProvider(&coverPainter);
        Draw(cover.Get());
        EXPECT_EQ(coverPainter.m_gridding, c.gridding);
        // The wrapped widgets live on into the next row, so the cover and the board both let go of
        // them before they are released themselves.
        cover->SetWrappedWidget(nullptr);
        cover->SetFirstProvider(nullptr);
        board->SetWrappedWidget(nullptr);
    }
    painters.SetFirstProvider(nullptr);
}

// Margins of 2 turn (0,0,100,50) into (2,2,98,48) for the painter and the widget alike. In mode 1
// the empty region holds that rectangle while the widget draws and is empty again afterwards. A
// region that is already filled, as in the mode 3 row, reaches the widget unchanged.
TEST_F(CLWFramesTest, ACoverDrawsOverItsWidgetAndLendsItsRegion)
{
    LoggingPainter painter("cover", &m_log);
    struct Case
    {
        const char* name;
        uint8_t visibility;
        uint8_t coverMode;
        // Used twice: it decides how the region is set up, and it is the state expected again
        // after the draw.
        bool regionEmpty;
        DrawLog drawn;
    };
    const std::string cover = "cover (2,2,98,48)";
    const std::string plain = "wrapped (2,2,98,48)";
    const std::string lent = "wrapped (2,2,98,48) region (2,2,98,48)";
    const std::string kept = "wrapped (2,2,98,48) region (5,5,6,6)";
    const Case kCases[] = {
        {"visibility 1: only its painter", 1, 1, true, {cover}},
        {"visibility 2: only the widget", 2, 0, true, {plain}},
        {"mode 0: the region left alone", 3, 0, true, {plain, cover}},
        {"mode 1: its rectangle lent", 3, 1, true, {lent, cover}},
        {"mode 2: the region left alone", 3, 2, true, {plain, cover}},
        {"mode 3 with a region already set", 3, 3, false, {kept, cover}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
        RefPtr<CLWCover> widget = RefPtr<CLWCover>::Adopt(new CLWCover(1));
        // Unlike the shadow and the board, a cover is built without a widget and gets it from a
        // setter.
        EXPECT_EQ(widget->GetWrappedWidget(), nullptr);
        widget->SetWrappedWidget(leaf.Get());
        widget->SetFirstProvider(&painter);
        widget->SetMargins(2, 2, 2, 2);
        widget->SetVisibility(c.visibility);
        widget->SetCoverMode(c.coverMode);
        CGPRectList region;
        if (!c.regionEmpty)
            region.SetSingle(CGPRect(5, 5, 6, 6));
        EXPECT_EQ(Draw(widget.Get(), 0, &region), c.drawn);
        EXPECT_EQ(region.IsEmpty(), c.regionEmpty) << "the region is restored";
        widget->SetFirstProvider(nullptr);
    }
}

} // namespace
