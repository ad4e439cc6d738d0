/*
 * Checks which cursor a graph tracker picks for a hit code, which colours and pens it hands out,
 * and what it paints for frames, handles, the centre mark and the handle band. The painting tests
 * hand the tracker a SpySurface and compare its whole list of call strings, so the order of
 * drawing counts as much as the arguments. Each test makes a tracker of its own, because a colour
 * set on one stays with it.
 */
#include "gui/graph/editor/tools/IGPGraphTrackerImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/graphics/CGPCursor.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/RefPtr.h"
#include "tests/gui/painting/support/SpySurface.h"

namespace graph_tracker_test {

RefPtr<IGPGraphTrackerImpl> MakeTracker()
{
    return RefPtr<IGPGraphTrackerImpl>::Adopt(new IGPGraphTrackerImpl);
}

TEST(IGPGraphTrackerImplTest, CursorForEveryHitKind)
{
    // -1: the cursor keeps what it had (the sentinel 11, help).
    struct Case
    {
        const char* name;
        int32_t hit;
        int32_t expected;
    };
    // A hit carries its kind in the top byte and an index below: 0x08000000 is kind 8 with index
    // 0, 0xFF000001 is kind 255 with index 1 and negative as an int32_t. Handles four apart share
    // a cursor, so 1 and 5 both give 4. Handle indexes run from 1 to 8; 0 and 9 leave the cursor
    // as it was.
    const Case cases[] = {
        {"nothing", kGraphHitNothing, -1},
        {"creation", kGraphHitCreate, -1},
        {"handle 1", kGraphHitHandle | 1, 4},
        {"handle 2", kGraphHitHandle | 2, 7},
        {"handle 3", kGraphHitHandle | 3, 5},
        {"handle 4", kGraphHitHandle | 4, 6},
        {"handle 5", kGraphHitHandle | 5, 4},
        {"handle 6", kGraphHitHandle | 6, 7},
        {"handle 7", kGraphHitHandle | 7, 5},
        {"handle 8", kGraphHitHandle | 8, 6},
        {"handle 0", kGraphHitHandle, -1},
        {"handle 9", kGraphHitHandle | 9, -1},
        {"point", kGraphHitPoint | 4, 5},
        {"body", kGraphHitBody, 10},
        {"band", kGraphHitBand, 8},
        {"centre", kGraphHitCenter, 0},
        {"click", kGraphHitClick | 3, 0},
        {"kind 8", 0x08000000, -1},
        {"kind 255", static_cast<int32_t>(0xFF000001), -1},
    };
    RefPtr<IGPGraphTrackerImpl> tracker = MakeTracker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cursor for each row, so that a choice made for an earlier hit cannot pass for this
        // one's.
        CGPCursor cursor;
        cursor.SetStandard(11);
        // The result is true even for hits that leave the cursor alone, so it does not tell
        // whether one was chosen.
        EXPECT_TRUE(tracker->SetCursorForHit(c.hit, &cursor));
        EXPECT_EQ(static_cast<int32_t>(cursor.GetStandard()), c.expected == -1 ? 11 : c.expected);
    }
    EXPECT_TRUE(tracker->SetCursorForHit(kGraphHitBody, nullptr));
}

TEST(IGPGraphTrackerImplTest, DefaultColoursAndPens)
{
    RefPtr<IGPGraphTrackerImpl> tracker = MakeTracker();
    EXPECT_EQ(tracker->GetFrameColor(), 0xff000080u);
    EXPECT_EQ(tracker->GetBandLineColor(), 0xff808080u);
    EXPECT_EQ(tracker->GetBandFillColor(), 0xffc0c0c0u);
    EXPECT_EQ(tracker->GetMarkLineColor(), 0xff004400u);
    EXPECT_EQ(tracker->GetMarkFillColor(), 0xff00c000u);
    EXPECT_EQ(tracker->GetHandleLineColor(), 0xff780000u);
    EXPECT_EQ(tracker->GetHandleFill(0), 0xffc8c8c8u);
    EXPECT_EQ(tracker->GetHandleFill(1), 0xff007800u);
    // Indexes 2 and -1 lie outside the handle fills: both writes are dropped, index 2 reads back
    // as 0, and fill 0 keeps its default.
    tracker->SetHandleFill(2, 0x12345678);
    tracker->SetHandleFill(-1, 0x12345678);
    EXPECT_EQ(tracker->GetHandleFill(2), 0u);
    EXPECT_EQ(tracker->GetHandleFill(0), 0xffc8c8c8u);

    // The colour is changed before either pen is fetched, so both must carry the new frame colour
    // and differ only in style and width.
    tracker->SetFrameColor(0xff112233);
    CGPPen create;
    tracker->GetCreatePen(&create);
    EXPECT_EQ(create.style, 2);
    EXPECT_EQ(create.width, 2);
    EXPECT_EQ(create.color, 0xff112233u);
    CGPPen move;
    tracker->GetMovePen(&move);
    EXPECT_EQ(move.style, 4);
    EXPECT_EQ(move.width, 1);
    EXPECT_EQ(move.color, 0xff112233u);
}

// The spy writes a pen with its style first, its width second and its colour last. Each of the
// four frames has a style of its own, only the creation frame is two wide, and both connectors
// give the same solid line.
TEST(IGPGraphTrackerImplTest, FramesUseTheirPens)
{
    RefPtr<IGPGraphTrackerImpl> tracker = MakeTracker();
    SpySurface spy;
    const CGPRect rect(1, 2, 30, 40);
    const CGPPoint from(3, 4);
    const CGPPoint to(50, 60);
    tracker->DrawRubberBand(&spy, &rect);
    tracker->DrawSizeFrame(&spy, &rect);
    tracker->DrawMoveFrame(&spy, &rect);
    tracker->DrawCreateFrame(&spy, &rect);
    tracker->DrawConnector(&spy, &from, &to);
    tracker->DrawConnector2(&spy, &from, &to);
    const std::vector<std::string> expected = {
        "DrawRect 1,2,30,40,pen(3,1,0,FF000080)", "DrawRect 1,2,30,40,pen(5,1,0,FF000080)",
        "DrawRect 1,2,30,40,pen(4,1,0,FF000080)", "DrawRect 1,2,30,40,pen(2,2,0,FF000080)",
        "DrawLine 3,4,50,60,pen(1,1,0,FF000080)", "DrawLine 3,4,50,60,pen(1,1,0,FF000080)",
    };
    EXPECT_EQ(spy.calls, expected);
}

TEST(IGPGraphTrackerImplTest, HandlesMarkAndBand)
{
    RefPtr<IGPGraphTrackerImpl> tracker = MakeTracker();
    SpySurface spy;
    const CGPRect handle(10, 10, 17, 17);
    tracker->DrawHandle(&spy, &handle, 1);
    tracker->DrawPointHandle(&spy, &handle, 0);
    const CGPRect box(20, 20, 27, 27);
    // The mark is a stem along y 23 and three upright strokes at x 39, 40 and 41, reaching 1, 2
    // and 1 pixels up and down, which make a small diamond around (40, 23). The box is painted
    // last and so covers the stem's end at x 21.
    tracker->DrawCenterMark(&spy, 40, 23, &box);
    CGPRectList band;
    // Right and bottom are exclusive, so the outer lines of this 20 by 10 rectangle run at 19 and
    // 9. The band width of 2 moves the inner lines in on every side, to 2 and 17 across and 2 and
    // 7 down.
    band.AddRect(CGPRect(0, 0, 20, 10));
    tracker->DrawHandleBand(&spy, &band, 2);
    const std::vector<std::string> expected = {
        "FillRect 10,10,17,17,brush(1,0,FF007800,FFFFFFFF)",
        "DrawRect 10,10,17,17,pen(1,1,0,FF780000)",
        "FillEllipse 10,10,17,17,brush(1,0,FFC8C8C8,FFFFFFFF)",
        "DrawEllipse 10,10,17,17,pen(1,1,0,FF780000)",
        "DrawLine 38,23,21,23,pen(1,1,0,FF004400)",
        "DrawLine 39,22,39,24,pen(1,1,0,FF004400)",
        "DrawLine 40,21,40,25,pen(1,1,0,FF004400)",
        "DrawLine 41,22,41,24,pen(1,1,0,FF004400)",
        "FillRect 20,20,27,27,brush(1,0,FF00C000,FFFFFFFF)",
        "DrawRect 20,20,27,27,pen(1,1,0,FF004400)",
        "FillRegion {(0,0,20,10)},brush(1,0,FFC0C0C0,FFFFFFFF)",
        "DrawLine 0,0,19,0,pen(3,1,0,FF808080)",
        "DrawLine 0,9,19,9,pen(3,1,0,FF808080)",
        "DrawLine 0,0,0,9,pen(3,1,0,FF808080)",
        "DrawLine 19,0,19,9,pen(3,1,0,FF808080)",
        "DrawLine 2,2,17,2,pen(3,1,0,FF808080)",
        "DrawLine 2,7,17,7,pen(3,1,0,FF808080)",
        "DrawLine 2,2,2,7,pen(3,1,0,FF808080)",
        "DrawLine 17,2,17,7,pen(3,1,0,FF808080)",
    };
    EXPECT_EQ(spy.calls, expected);
}

// Each drawing call lacks its surface or its shape. The empty list speaks for the calls that get
// the spy; those with a null surface, and GetCreatePen without a pen, only have to return.
TEST(IGPGraphTrackerImplTest, NullSurfacesAndShapesDrawNothing)
{
    RefPtr<IGPGraphTrackerImpl> tracker = MakeTracker();
    SpySurface spy;
    const CGPRect rect(1, 2, 3, 4);
    tracker->DrawRubberBand(nullptr, &rect);
    tracker->DrawRubberBand(&spy, nullptr);
    tracker->DrawConnector(&spy, nullptr, nullptr);
    tracker->DrawCenterMark(&spy, 1, 2, nullptr);
    tracker->DrawHandleBand(&spy, nullptr, 3);
    tracker->DrawHandle(&spy, nullptr, 0);
    tracker->DrawPointHandle(nullptr, &rect, 0);
    tracker->GetCreatePen(nullptr);
    EXPECT_TRUE(spy.calls.empty());
}

} // namespace graph_tracker_test
