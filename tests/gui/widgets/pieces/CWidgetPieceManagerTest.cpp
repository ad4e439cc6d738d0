/*
 * Checks how pieces are drawn over a surface and taken away again without a trace. PreparePiece
 * puts back what the piece covered, saves the pixels under its new rectangle, links it as the
 * newest and opens an alpha layer; the caller then draws the frame, and Present closes the layer
 * and flushes. Surface, widgets and hooks write to one shared log, so a test can compare the exact
 * order of calls, while the surface's pixels show whether the background survived. The callers'
 * unique_ptr slots own the pieces; the manager only links them in a ring.
 */
#include "gui/widgets/pieces/CWidgetPieceManager.h"

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"
#include "gui/widgets/support/TestPieces.h"

namespace {

constexpr uint32_t kBack = 0xFF101010;
constexpr uint32_t kRed = 0xFFAA0000;
constexpr uint32_t kGreen = 0xFF00BB00;
constexpr uint32_t kBlue = 0xFF0000CC;

// A 40 x 30 surface whose background is a gradient, so a pixel written back at the wrong
// place shows; two painting widgets.
class PieceManagerTest : public WidgetTest
{
protected:
    PieceManagerTest() : surface(40, 30, kBack, log)
    {
        // Each pixel is kBack + y * 40 + x, so no two are alike: (7, 7) holds kBack + 287. The
        // largest addend is 1199, too small to turn a pixel into one of the paint colours.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                surface.At(x, y) = kBack + static_cast<uint32_t>(y * 40 + x);
        original = surface.pixels;
    }

    // Prepares the piece for the rectangle, lets the widget draw its frame and presents.
    void ShowFrame(std::unique_ptr<CWidgetPiece>& slot, PaintingWidget* widget, const CGPRect& rect)
    {
        // The steps can't be swapped: a frame drawn before PreparePiece would be saved as
        // background, and Present ends the alpha layer that PreparePiece began.
        WidgetPieceRecord record(widget, rect, rect, rect);
        manager.PreparePiece(&surface, slot, record);
        WidgetDrawContext context;
        widget->DrawInRect(&surface, &rect, &context);
        manager.Present(&surface, &rect);
    }

    // The log comes before the surface and the widgets because they are built with it. Slots are
    // locals of the test bodies, so their pieces die before this manager does.
    PieceLog log;
    PieceSurface surface;
    std::vector<uint32_t> original;
    CWidgetPieceManager manager;
    RefPtr<PaintingWidget> red = MakeRef<PaintingWidget>("red", kRed, log);
    RefPtr<PaintingWidget> green = MakeRef<PaintingWidget>("green", kGreen, log);
};

// The live pieces between the sentinels, oldest first.
std::vector<CWidgetPiece*> LivePieces(CWidgetPieceManager& manager)
{
    std::vector<CWidgetPiece*> pieces;
    // The walk ends at the tail sentinel, not at null: the list is a ring, and GetNext on the tail
    // leads back to the head.
    for (CWidgetPiece* piece = manager.GetHead()->GetNext(); piece != manager.GetTail();
         piece = piece->GetNext())
        pieces.push_back(piece);
    return pieces;
}

TEST(CWidgetPieceManagerTest, NewManagerJoinsItsSentinelsBothWays)
{
    CWidgetPieceManager manager;
    EXPECT_EQ(manager.GetHead()->GetNext(), manager.GetTail());
    EXPECT_EQ(manager.GetHead()->GetPrevious(), manager.GetTail());
    EXPECT_EQ(manager.GetTail()->GetNext(), manager.GetHead());
    EXPECT_EQ(manager.GetTail()->GetPrevious(), manager.GetHead());
}

TEST(CWidgetPieceManagerTest, RecordConstructors)
{
    PieceLog log;
    RefPtr<LoggingHook> hook = MakeRef<LoggingHook>("hook", log);
    WidgetPieceRecord first(nullptr, CGPRect(1, 2, 3, 4), CGPRect(5, 6, 7, 8), CGPRect(9, 10, 11, 12));
    WidgetPieceRecord second(7, CGPPoint(100, 200), CGPRect(1, 2, 3, 4), hook.Get());
    for (const WidgetPieceRecord* record : {&first, &second}) {
        uint32_t percent = 0;
        // Reads four percent bytes at once; 0x64 is 100, and with equal bytes the byte order does
        // not matter.
        std::memcpy(&percent, record->percent, sizeof percent);
        EXPECT_EQ(percent, 0x64646464u);
        EXPECT_EQ(record->alpha[0], 255);
        EXPECT_EQ(record->alpha[1], 255);
        EXPECT_TRUE(record->region.IsEmpty());
        EXPECT_TRUE(record->firstRect.IsNull());
    }
    EXPECT_EQ(first.pieceRect, CGPRect(1, 2, 3, 4));
    EXPECT_EQ(first.drawRect, CGPRect(5, 6, 7, 8));
    EXPECT_EQ(first.clipRect, CGPRect(9, 10, 11, 12));
    EXPECT_EQ(first.value, 0u);
    EXPECT_EQ(first.frameHook.Get(), nullptr);
    EXPECT_EQ(second.value, 7u);
    EXPECT_EQ(second.drawer, nullptr);
    EXPECT_EQ(second.frameHook.Get(), hook.Get());
    // The second constructor moves one rectangle by the point and uses it three times: (1, 2, 3,
    // 4) moved by (100, 200) gives (101, 202, 103, 204).
    for (const CGPRect& rect : {second.pieceRect, second.drawRect, second.clipRect})
        EXPECT_EQ(rect, CGPRect(101, 202, 103, 204));
}

TEST_F(PieceManagerTest, PrepareMakesSavesLinksAndOpensTheLayer)
{
    std::unique_ptr<CWidgetPiece> slot;
    const CGPRect rect(4, 5, 10, 9);
    WidgetPieceRecord record(red.Get(), rect, rect, rect);
    EXPECT_TRUE(manager.PreparePiece(&surface, slot, record));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetAlpha()[0], 255);
    EXPECT_EQ(slot->GetAlpha()[1], 255);
    EXPECT_EQ(LivePieces(manager), std::vector<CWidgetPiece*>{slot.get()});
    // The saved block is 10 - 4 = 6 wide and 9 - 5 = 4 high. No frame has been drawn yet, so the
    // surface still holds the pixels to compare with.
    IGPPieceData* saved = slot->GetSavedPixels();
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->GetWidth(), 6);
    ASSERT_EQ(saved->GetHeight(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(saved->GetPixels()[y * 6 + x], surface.At(4 + x, 5 + y));
    manager.Present(&surface, &rect);
    // A piece with no earlier frame still flushes, with an empty rectangle. The pixels are saved
    // before the layer begins, and the flush in Present is the forced one.
    const PieceLog expected = {"Flush (0,0,0,0) 0", "Pieces.GetPiece (4,5,10,9)",
                               "BeginAlpha4 (4,5,10,9) 255", "EndAlpha", "Flush (4,5,10,9) 1"};
    EXPECT_EQ(log, expected);
}

TEST_F(PieceManagerTest, SecondPrepareRestoresTheFirstBackgroundBeforeSaving)
{
    std::unique_ptr<CWidgetPiece> slot;
    ShowFrame(slot, red.Get(), CGPRect(2, 2, 8, 8));
    log.clear();
    ShowFrame(slot, red.Get(), CGPRect(5, 5, 12, 12));
    // The two rectangles overlap in (5, 5, 8, 8). Saving before restoring would keep red pixels
    // from there as background and bring them back when the piece is taken out.
    const PieceLog expected = {"Pieces.SetPiece (2,2,8,8)",   "Flush (2,2,8,8) 0",
                               "Pieces.GetPiece (5,5,12,12)", "BeginAlpha4 (5,5,12,12) 255",
                               "Draw red (5,5,12,12) 0",      "EndAlpha",
                               "Flush (5,5,12,12) 1"};
    EXPECT_EQ(log, expected);
    manager.UpdatePiece(&surface, slot.get(), PieceRestore::Background);
    EXPECT_EQ(surface.pixels, original);
    EXPECT_TRUE(LivePieces(manager).empty());
}

TEST_F(PieceManagerTest, PendingRectangleLeavesNoTrail)
{
    std::unique_ptr<CWidgetPiece> slot;
    const CGPRect rect(4, 4, 14, 12);
    WidgetPieceRecord record(green.Get(), rect, rect, rect);
    // firstRect makes PreparePiece draw the record's own widget at once, clipped to that rectangle
    // and with its own layer and forced flush. The pixels are saved before that, so the final
    // restore removes the green and the red frame together.
    record.firstRect = CGPRect(6, 6, 10, 10);
    manager.PreparePiece(&surface, slot, record);
    EXPECT_EQ(surface.At(7, 7), kGreen);
    WidgetDrawContext context;
    red->DrawInRect(&surface, &rect, &context);
    manager.Present(&surface, &rect);
    const PieceLog expected = {"Pieces.GetPiece (4,4,14,12)",
                               "BeginClip (6,6,10,10) and",
                               "BeginAlpha4 (6,6,10,10) 255",
                               "Draw green (6,6,10,10) 0",
                               "EndAlpha",
                               "EndClip",
                               "Flush (6,6,10,10) 1",
                               "BeginAlpha4 (4,4,14,12) 255",
                               "Draw red (4,4,14,12) 0",
                               "EndAlpha",
                               "Flush (4,4,14,12) 1"};
    EXPECT_EQ(log, expected);
    manager.UpdatePiece(&surface, slot.get(), PieceRestore::Background);
    EXPECT_EQ(surface.pixels, original);
}

TEST_F(PieceManagerTest, OlderPieceChangingRedrawsTheNewerOnTop)
{
    std::unique_ptr<CWidgetPiece> older;
    std::unique_ptr<CWidgetPiece> newer;
    ShowFrame(older, red.Get(), CGPRect(2, 2, 12, 12));
    ShowFrame(newer, green.Get(), CGPRect(8, 8, 18, 18));
    log.clear();
    ShowFrame(older, red.Get(), CGPRect(3, 3, 13, 13));
    // Restoring the older piece wipes the overlap (8, 8, 12, 12) out of the newer one's frame. The
    // manager therefore refreshes the newer piece's saved pixels there, redraws its frame and only
    // then saves (3, 3, 13, 13) for the older piece.
    const PieceLog expected = {"Pieces.SetPiece (2,2,12,12)",
                               "Pieces.UpdatePiece (8,8,18,18) (8,8,12,12)",
                               "BeginClip (8,8,18,18) and",
                               "BeginAlpha4 (8,8,18,18) 255",
                               "Draw green (8,8,18,18) 0",
                               "EndAlpha",
                               "EndClip",
                               "Flush (2,2,12,12) 0",
                               "Pieces.GetPiece (3,3,13,13)",
                               "BeginAlpha4 (3,3,13,13) 255",
                               "Draw red (3,3,13,13) 0",
                               "EndAlpha",
                               "Flush (3,3,13,13) 1"};
    EXPECT_EQ(log, expected);
    // Preparing again moves a piece to the newest end, so the older one now lies on top and its
    // saved pixels include part of the green frame.
    EXPECT_EQ(LivePieces(manager), (std::vector<CWidgetPiece*>{newer.get(), older.get()}));
    // The newer piece's saved pixels hold the background, not the older piece's old frame.
    const uint32_t* saved = newer->GetSavedPixels()->GetPixels();
    // The saved block is 10 pixels wide and starts at (8, 8), so index 33 below is row 3, column
    // 3: the pixel (11, 11), inside the overlap.
    EXPECT_EQ(saved[0], original[8 * 40 + 8]);
    EXPECT_EQ(saved[3 * 10 + 3], original[11 * 40 + 11]);

    // Taken out without restore: its last frame stays, its saved pixels go.
    log.clear();
    manager.UpdatePiece(&surface, older.get(), PieceRestore::KeepFrame);
    EXPECT_EQ(older->GetSavedPixels(), nullptr);
    EXPECT_EQ(surface.At(3, 3), kRed);
    EXPECT_EQ(log, (PieceLog{"Flush (3,3,13,13) 0"}));
    // With restore: the background comes back, presented with force.
    log.clear();
    manager.UpdatePiece(&surface, newer.get(), PieceRestore::Background);
    EXPECT_EQ(log, (PieceLog{"Pieces.SetPiece (8,8,18,18)", "Flush (8,8,18,18) 1"}));
    EXPECT_EQ(surface.At(10, 10), original[10 * 40 + 10]);
    // The older piece left the list with its frame: what the newer one saved over it wins.
    EXPECT_EQ(surface.At(12, 12), original[12 * 40 + 12]);
    EXPECT_TRUE(LivePieces(manager).empty());
}

TEST_F(PieceManagerTest, OverlappingPiecesTakenOutNewestFirstLeaveTheBackground)
{
    std::unique_ptr<CWidgetPiece> slots[3];
    const CGPRect rects[3] = {CGPRect(0, 0, 10, 10), CGPRect(5, 5, 15, 15), CGPRect(8, 2, 20, 9)};
    for (int frame = 0; frame < 3; ++frame)
        for (int i = 0; i < 3; ++i) {
            CGPRect rect = rects[i];
            rect.Offset(frame, frame);
            ShowFrame(slots[i], i == 1 ? green.Get() : red.Get(), rect);
        }
    // Newest first undoes the saves in reverse: what piece 2 saved may include frames of pieces 0
    // and 1, and the restores that follow remove those.
    for (int i = 2; i >= 0; --i)
        manager.UpdatePiece(&surface, slots[i].get(), PieceRestore::Background);
    EXPECT_EQ(surface.pixels, original);
}

TEST_F(PieceManagerTest, RedrawInPlaceDrawsAtOnceBetweenTheHookCalls)
{
    std::unique_ptr<CWidgetPiece> slot;
    ShowFrame(slot, red.Get(), CGPRect(2, 2, 8, 8));
    log.clear();
    RefPtr<LoggingHook> hook = MakeRef<LoggingHook>("hook", log);
    WidgetPieceRecord record(2, CGPPoint(0, 0), CGPRect(2, 2, 8, 8), hook.Get());
    record.firstRect = CGPRect(3, 3, 6, 6);
    record.drawer = red.Get();
    // RedrawInPlace restores, saves, draws and flushes in one call and leaves no layer open for
    // the caller. Its last argument, 3, reaches the widget as the last number of its Draw line.
    // The hook is applied after the save and taken off before the flush, so it surrounds only the
    // drawing.
    manager.RedrawInPlace(&surface, slot.get(), record, 3);
    const PieceLog expected = {"Pieces.SetPiece (2,2,8,8)",
                               "Flush (2,2,8,8) 0",
                               "Pieces.GetPiece (2,2,8,8)",
                               "hook.Reapply (2,2,8,8)",
                               "BeginClip (3,3,6,6) and",
                               "BeginAlpha4 (3,3,6,6) 255",
                               "Draw red (3,3,6,6) 3",
                               "EndAlpha",
                               "EndClip",
                               "hook.Unapply",
                               "Flush (2,2,8,8) 1"};
    EXPECT_EQ(log, expected);
    // Only firstRect was painted. The pixel (2, 2) belongs to the piece but lies outside (3, 3, 6,
    // 6), so the restored background shows there.
    EXPECT_EQ(surface.At(4, 4), kRed);
    EXPECT_EQ(surface.At(2, 2), original[2 * 40 + 2]);
}

TEST_F(PieceManagerTest, RedrawPiecesDrawsTheLivePiecesMeetingTheRectangleOldestFirst)
{
    std::unique_ptr<CWidgetPiece> slots[3];
    ShowFrame(slots[0], red.Get(), CGPRect(0, 0, 5, 5));
    ShowFrame(slots[1], green.Get(), CGPRect(20, 20, 25, 25));
    ShowFrame(slots[2], green.Get(), CGPRect(3, 3, 8, 8));
    // The window is drawn again below the pieces.
    std::fill(surface.pixels.begin(), surface.pixels.end(), kBlue);
    log.clear();
    const CGPRect dirty(2, 2, 10, 10);
    // The fill went straight to the pixels, so what the pieces saved is stale until this call
    // reads the surface again.
    manager.RedrawPieces(&surface, &dirty);
    // Each piece that is met first refreshes the part of its saved pixels inside the dirty
    // rectangle, then draws its whole frame: the oldest is refreshed in (2, 2, 5, 5) but drawn in
    // (0, 0, 5, 5). The piece at (20, 20) is passed over, and one unforced flush of the dirty
    // rectangle ends the call.
    const PieceLog expected = {"Pieces.UpdatePiece (0,0,5,5) (2,2,5,5)",
                               "BeginClip (0,0,5,5) and",
                               "BeginAlpha4 (0,0,5,5) 255",
                               "Draw red (0,0,5,5) 0",
                               "EndAlpha",
                               "EndClip",
                               "Pieces.UpdatePiece (3,3,8,8) (3,3,8,8)",
                               "BeginClip (3,3,8,8) and",
                               "BeginAlpha4 (3,3,8,8) 255",
                               "Draw green (3,3,8,8) 0",
                               "EndAlpha",
                               "EndClip",
                               "Flush (2,2,10,10) 0"};
    EXPECT_EQ(log, expected);
    // The newer piece's saved pixels now hold the older piece's frame where they overlap.
    EXPECT_EQ(slots[2]->GetSavedPixels()->GetPixels()[0], kRed);
    // 4 * 5 + 4 is the last pixel of the 5 x 5 block, (7, 7), which the older piece does not
    // reach; index 0 is (3, 3), where both lie.
    EXPECT_EQ(slots[2]->GetSavedPixels()->GetPixels()[4 * 5 + 4], kBlue);
}

TEST_F(PieceManagerTest, PieceDestroyedWhileLinkedLeavesTheList)
{
    std::unique_ptr<CWidgetPiece> kept;
    {
        // This piece dies at the end of the block while still linked, so its destruction must join
        // its neighbours. Otherwise RedrawPieces below would walk into freed memory.
        std::unique_ptr<CWidgetPiece> gone;
        ShowFrame(kept, red.Get(), CGPRect(0, 0, 5, 5));
        ShowFrame(gone, green.Get(), CGPRect(3, 3, 8, 8));
    }
    EXPECT_EQ(LivePieces(manager), std::vector<CWidgetPiece*>{kept.get()});
    const CGPRect all(0, 0, 40, 30);
    manager.RedrawPieces(&surface, &all);
    ShowFrame(kept, red.Get(), CGPRect(1, 1, 6, 6));
    EXPECT_EQ(LivePieces(manager), std::vector<CWidgetPiece*>{kept.get()});
}

TEST_F(PieceManagerTest, ManagerDestroyedBeforeItsLivePieces)
{
    std::unique_ptr<CWidgetPiece> slot;
    {
        CWidgetPieceManager shortLived;
        WidgetPieceRecord record(red.Get(), CGPRect(0, 0, 5, 5), CGPRect(0, 0, 5, 5), CGPRect(0, 0, 5, 5));
        shortLived.PreparePiece(&surface, slot, record);
        shortLived.Present(&surface, &record.pieceRect);
    }
    // The manager unlinks the pieces it still holds when it dies. Otherwise the piece's own
    // destruction would reach for sentinels that no longer exist.
    EXPECT_FALSE(slot->IsLinked());
    slot.reset();
}

TEST_F(PieceManagerTest, RectanglesBeyondTheSurfaceEdgesRestoreInPlace)
{
    struct Case
    {
        const char* name;
        CGPRect rect;
    };
    // Only pixels on the surface can be saved: (35, 25, 50, 40) leaves 5 x 5 of the 40 x 30
    // surface. The last three cases have no such pixels, yet go through the same calls.
    const Case cases[] = {
        {"left and top beyond", CGPRect(-3, -2, 4, 6)},
        {"right and bottom beyond", CGPRect(35, 25, 50, 40)},
        {"wholly outside", CGPRect(-20, -20, -5, -5)},
        {"empty", CGPRect(5, 5, 5, 9)},
        {"inverted", CGPRect(9, 9, 3, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CWidgetPiece> slot;
        ShowFrame(slot, red.Get(), c.rect);
        CGPRect moved = c.rect;
        moved.Offset(1, 1);
        ShowFrame(slot, green.Get(), moved);
        manager.UpdatePiece(&surface, slot.get(), PieceRestore::Background);
        EXPECT_EQ(surface.pixels, original);
    }
}

TEST_F(PieceManagerTest, BadInputDoesNothingHarmful)
{
    manager.UpdatePiece(&surface, nullptr, PieceRestore::Background);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager.Unlink(nullptr), nullptr);

    // A piece without a drawer is saved and restored but never drawn.
    std::unique_ptr<CWidgetPiece> slot;
    WidgetPieceRecord record(nullptr, CGPRect(1, 1, 6, 6), CGPRect(1, 1, 6, 6), CGPRect(1, 1, 6, 6));
    record.firstRect = CGPRect(2, 2, 4, 4);
    manager.PreparePiece(&surface, slot, record);
    manager.Present(&surface, &record.pieceRect);
    const CGPRect all(0, 0, 40, 30);
    manager.RedrawPieces(&surface, &all);
    // Unlink returns the piece it took out, and null when the piece was not linked, which is how
    // the second call differs from the first.
    EXPECT_EQ(manager.Unlink(slot.get()), slot.get());
    EXPECT_EQ(manager.Unlink(slot.get()), nullptr);
    manager.UpdatePiece(&surface, slot.get(), PieceRestore::Background);
    EXPECT_EQ(surface.pixels, original);

    // No surface: nothing is made.
    std::unique_ptr<CWidgetPiece> none;
    EXPECT_FALSE(manager.PreparePiece(nullptr, none, record));
    EXPECT_EQ(none, nullptr);
    manager.RedrawPieces(nullptr, &all);
    manager.Present(nullptr, &all);
}

TEST_F(PieceManagerTest, RegionPixelsAreSavedAndRestoredToo)
{
    std::unique_ptr<CWidgetPiece> slot;
    WidgetPieceRecord record(red.Get(), CGPRect(2, 2, 6, 6), CGPRect(2, 2, 6, 6), CGPRect(2, 2, 6, 6));
    // Region rectangles are saved as blocks of their own beside the piece rectangle. The second
    // one starts at x = -2, off the surface.
    record.region.AddRect(CGPRect(20, 20, 24, 24));
    record.region.AddRect(CGPRect(-2, 10, 3, 12));
    manager.PreparePiece(&surface, slot, record);
    manager.Present(&surface, &record.pieceRect);
    ASSERT_NE(slot->GetSavedPieces(), nullptr);
    EXPECT_EQ(slot->GetSavedPieces()->GetCount(), 2);
    surface.ink = kGreen;
    surface.FillRect(-2, 10, 24, 24, nullptr);
    surface.FillRect(2, 2, 6, 6, nullptr);
    WidgetPieceRecord next(red.Get(), CGPRect(2, 2, 6, 6), CGPRect(2, 2, 6, 6), CGPRect(2, 2, 6, 6));
    manager.PreparePiece(&surface, slot, next);
    // PreparePiece widens the clip in the caller's record to take in what the last frame covered:
    // (2, 2, 6, 6), (20, 20, 24, 24) and the on-surface part (0, 10, 3, 12) together span (0, 2,
    // 24, 24).
    EXPECT_EQ(next.clipRect, CGPRect(0, 2, 24, 24));
    manager.Present(&surface, &next.pieceRect);
    EXPECT_EQ(surface.At(0, 10), original[10 * 40]);
    EXPECT_EQ(surface.At(23, 23), original[23 * 40 + 23]);
    manager.UpdatePiece(&surface, slot.get(), PieceRestore::Background);
    EXPECT_EQ(surface.At(3, 3), original[3 * 40 + 3]);
}

} // namespace

namespace {

TEST_F(PieceManagerTest, EmptyClipDrawsNothing)
{
    std::unique_ptr<CWidgetPiece> slot;
    ShowFrame(slot, red.Get(), CGPRect(2, 2, 8, 8));
    log.clear();
    // The clip is 30 - 30 = 0 wide, so the drawing is dropped, but the restore before it still
    // happens: the red frame goes and nothing replaces it.
    WidgetPieceRecord record(red.Get(), CGPRect(2, 2, 8, 8), CGPRect(2, 2, 8, 8), CGPRect(30, 30, 30, 34));
    manager.RedrawInPlace(&surface, slot.get(), record, 0);
    for (const std::string& line : log)
        EXPECT_EQ(line.find("Draw"), std::string::npos) << line;
    EXPECT_EQ(surface.pixels, original);
}

} // namespace
