/*
 * Checks the surface front that stands between drawing code and a back end. A drawing call is
 * mapped by the origin and zoom in force where its kind asks for it, then sent to the back end and
 * mirrored to the sitters, or held by a recording until replay; queries go to the back end at
 * once. SpySurface notes the calls it gets as lines of text, so a whole exchange can be compared
 * as a list, while the memory surfaces hold pixels for effects that show only in the result. Back
 * ends and sitters are declared before the front, so that they outlive it.
 */
#include "platform_win32/surface/IGPSurfaceImpl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GP/IGPPieceData.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/IGPSurfaceSitterIns.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/RefPtr.h"
#include "common/support/GPTestPrint.h"
#include "gui/painting/painters/CLQDropShadow.h"
#include "gui/painting/support/DirectMemorySurface.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// A front is given up through its Destroy method, not through delete. With this deleter that
// happens however a test ends, also when a failed ASSERT returns early.
struct DestroyFront
{
    void operator()(IGPSurfaceImpl* front) const { front->Destroy(); }
};
using Front = std::unique_ptr<IGPSurfaceImpl, DestroyFront>;

Front MakeFront(IGPSurface* backEnd)
{
    Front front(IGPSurfaceImpl::Create(backEnd));
    // A fatal ASSERT needs a function that returns void, so this check can only note the failure
    // and carry on.
    EXPECT_NE(front, nullptr);
    return front;
}

using Step = std::function<void(IGPSurfaceImpl&)>;

// Each row: what is set up on the front, the call, and the one line the back end gets.
struct MappingCase
{
    const char* name;
    Step setup;
    Step call;
    const char* expected;
};

const CGPPoint kTwoPoints[] = {{0, 0}, {3, 4}};
// From a pen at x = 2 these advances lead to 5, 9 and 14. At zoom 150 % the four positions map to
// 3, 7, 13 and 21 with fractions dropped, hence the advances 4, 6 and 8 in the last mapping case.
// Scaling each advance by itself would give 4, 6 and 7, and the text would drift from its mapped
// end.
const int kThreeAdvances[] = {3, 4, 5};

// A coordinate becomes (value - centre) x zoom / 100 + centre + origin, with the fraction dropped.
// A zoom of 0 is raised to 1, so 150 maps to 1.5 and then 1; 2000000 is lowered to 1048576, so 1
// maps to 10485. For the grey percent, bit 7 is looked at before the upper limit: 150 (0x96) has
// it set and gives 0, while 120 (0x78) has not and gives 100.
const MappingCase kMappingCases[] = {
    {"origin moves a rectangle", [](IGPSurfaceImpl& f) { f.PushOrigin(10, 20); },
     [](IGPSurfaceImpl& f) { f.FillRect(0, 0, 5, 5, nullptr); }, "FillRect 10,20,15,25,null"},
    {"a filled region passes unmapped", [](IGPSurfaceImpl& f) { f.PushOrigin(10, 20); },
     [](IGPSurfaceImpl& f) {
         CGPRectList region(CGPRect(0, 0, 5, 5));
         f.FillRegion(&region, nullptr);
     },
     "FillRegion {(0,0,5,5)},null"},
    {"zoom about the centre",
     [](IGPSurfaceImpl& f) {
         // Only the distance from the centre is scaled: 150 lies 50 beyond 100, so x becomes 100 +
         // 100 = 200 and y becomes 100 + 25 = 125.
         f.SetScaleCentre(100, 100);
         f.PushZoom(200, 50);
     },
     [](IGPSurfaceImpl& f) { f.SetPixel(150, 150, 0x11); }, "SetPixel 200,125,00000011"},
    {"zoom percentages are clamped to 1..1048576", [](IGPSurfaceImpl& f) { f.PushZoom(0, 2000000); },
     [](IGPSurfaceImpl& f) { f.MoveTo(150, 1); }, "MoveTo 1,10485"},
    {"popping the clamped pair restores the scale",
     [](IGPSurfaceImpl& f) {
         // A pop that undid the zoom with the percentages as given would divide by 0 here.
         f.PushZoom(0, 2000000);
         f.PopZoom();
     },
     [](IGPSurfaceImpl& f) { f.MoveTo(100, 1); }, "MoveTo 100,1"},
    {"pops on empty stacks change nothing",
     [](IGPSurfaceImpl& f) {
         f.PopOrigin();
         f.PopZoom();
     },
     [](IGPSurfaceImpl& f) { f.LineTo(3, 4); }, "LineTo 3,4"},
    {"pops undo pushes in reverse",
     [](IGPSurfaceImpl& f) {
         // What remains after the pops is the first origin at zoom 1, so 3,4 has to land on 8,9.
         f.PushOrigin(5, 5);
         f.PushZoom(300, 300);
         f.PushOrigin(0, 7);
         f.PopOrigin();
         f.PopZoom();
     },
     [](IGPSurfaceImpl& f) { f.LineTo(3, 4); }, "LineTo 8,9"},
    {"origin does not reach a clip region at zoom 1", [](IGPSurfaceImpl& f) { f.PushOrigin(7, 7); },
     [](IGPSurfaceImpl& f) {
         CGPRectList region(CGPRect(0, 0, 5, 5));
         f.BeginClipRegion(&region, true);
     },
     "BeginClipRegion {(0,0,5,5)},1"},
    {"a zoomed clip region is a scaled copy without the origin",
     [](IGPSurfaceImpl& f) {
         // The edges 1 and 5 double to 2 and 10. With the origin added they would be 9 and 17,
         // which must not reach the back end.
         f.PushOrigin(7, 7);
         f.PushZoom(200, 200);
     },
     [](IGPSurfaceImpl& f) {
         CGPRectList region(CGPRect(1, 1, 5, 5));
         f.BeginClipRegion(&region, false);
     },
     "BeginClipRegion {(2,2,10,10)},0"},
    {"outlined rounded corners pass unscaled", [](IGPSurfaceImpl& f) { f.PushZoom(200, 200); },
     [](IGPSurfaceImpl& f) { f.DrawRoundRect(0, 0, 10, 10, 4, 6, nullptr); },
     "DrawRoundRect 0,0,20,20,4,6,null"},
    {"filled rounded corners are scaled", [](IGPSurfaceImpl& f) { f.PushZoom(200, 200); },
     [](IGPSurfaceImpl& f) { f.FillRoundRect(0, 0, 10, 10, 4, 6, nullptr); },
     "FillRoundRect 0,0,20,20,8,12,null"},
    {"filled and outlined rounded corners are scaled", [](IGPSurfaceImpl& f) { f.PushZoom(200, 100); },
     [](IGPSurfaceImpl& f) { f.DrawAndFillRoundRect(0, 0, 10, 10, 4, 6, nullptr, nullptr); },
     "DrawAndFillRoundRect 0,0,20,10,8,6,null,null"},
    {"grey percent with bit 7 set is 0", [](IGPSurfaceImpl&) {},
     [](IGPSurfaceImpl& f) { f.BeginGray(0x80, 3); }, "BeginGray 0,3"},
    {"grey percent above 100 is 100", [](IGPSurfaceImpl&) {}, [](IGPSurfaceImpl& f) { f.BeginGray(120, 3); },
     "BeginGray 100,3"},
    {"grey percent 150 has bit 7 set, so 0", [](IGPSurfaceImpl&) {},
     [](IGPSurfaceImpl& f) { f.BeginGray(150, 3); }, "BeginGray 0,3"},
    {"grey percent within range", [](IGPSurfaceImpl&) {}, [](IGPSurfaceImpl& f) { f.BeginGray(50, 1); },
     "BeginGray 50,1"},
    {"point lists are mapped", [](IGPSurfaceImpl& f) { f.PushOrigin(1, 2); },
     [](IGPSurfaceImpl& f) { f.DrawPolygon(kTwoPoints, 2, nullptr); }, "DrawPolygon [(1,2) (4,6)],null"},
    {"arcs map the box and both radial points", [](IGPSurfaceImpl& f) { f.PushOrigin(1, 1); },
     [](IGPSurfaceImpl& f) { f.ArcTo(0, 0, 10, 10, 1, 2, 3, 4); }, "ArcTo 1,1,11,11,2,3,4,5"},
    {"a text rectangle is scaled, then moved",
     [](IGPSurfaceImpl& f) {
         // The order shows in the numbers: scaled and then moved, 1 becomes 2 + 1 = 3 and 3
         // becomes 7; moved first, they would become 4 and 8.
         f.PushOrigin(1, 1);
         f.PushZoom(200, 200);
     },
     [](IGPSurfaceImpl& f) {
         CGPRect rect(1, 1, 3, 3);
         f.DrawText(&rect, "a", nullptr);
     },
     "DrawText (3,3,7,7),\"a\",null"},
    {"a bitmap's destination is mapped, its source is not", [](IGPSurfaceImpl& f) { f.PushZoom(200, 200); },
     [](IGPSurfaceImpl& f) {
         CGPRect destination(1, 1, 2, 2), source(0, 0, 5, 5);
         f.DrawBitmap3(nullptr, &destination, 1, &source, true);
     },
     "DrawBitmap3 null,(2,2,4,4),1,(0,0,5,5),1"},
    {"a bitmap's size is not scaled", [](IGPSurfaceImpl& f) { f.PushZoom(200, 200); },
     [](IGPSurfaceImpl& f) { f.DrawBitmap2(nullptr, 2, 3, 10, 10, false); }, "DrawBitmap2 null,4,6,10,10,0"},
    {"vector drawings pass unmapped", [](IGPSurfaceImpl& f) { f.PushOrigin(5, 5); },
     [](IGPSurfaceImpl& f) { f.DrawVector1(nullptr, 1, 2); }, "DrawVector1 null,1,2"},
    {"GetPixel maps its point", [](IGPSurfaceImpl& f) { f.PushOrigin(5, 6); },
     [](IGPSurfaceImpl& f) { f.GetPixel(1, 1); }, "GetPixel 6,7"},
    {"a text run moves by the origin, its advances kept", [](IGPSurfaceImpl& f) { f.PushOrigin(10, 20); },
     [](IGPSurfaceImpl& f) { f.OutputTextRun(1, 2, "abc", kThreeAdvances, 3, nullptr); },
     "OutputTextRun 11,22,\"abc\",[3 4 5],null"},
    {"a zoomed text run's advances span its mapped pen positions",
     [](IGPSurfaceImpl& f) { f.PushZoom(150, 200); },
     [](IGPSurfaceImpl& f) { f.OutputTextRun(2, 2, "abc", kThreeAdvances, 3, nullptr); },
     "OutputTextRun 3,4,\"abc\",[4 6 8],null"},
};

TEST(IGPSurfaceImplTest, MapsCoordinatesAsEachOperationSays)
{
    for (const MappingCase& c : kMappingCases) {
        SCOPED_TRACE(c.name);
        SpySurface backEnd;
        Front front = MakeFront(&backEnd);
        c.setup(*front);
        // Lines that the setup may have caused are dropped, so that the comparison sees the call
        // under test alone.
        backEnd.calls.clear();
        c.call(*front);
        // The whole list is compared, so a second, unwanted call fails the case as well.
        EXPECT_EQ(backEnd.calls, Calls{c.expected});
    }
}

// Keeps what the back end is given as a clip region: its rectangles in list order and
// its stored bounds.
class RegionSpy final : public SpySurface
{
public:
    GPClipToken* BeginClipRegion(const CGPRectList* region, bool intersect) override
    {
        // The rectangles are copied during the call because a zoomed front hands over a scaled
        // copy, not the caller's region, and its pointer should not be kept.
        for (const CGPRectList::Node* node = region->GetHead(); node != nullptr; node = node->next)
            rects.push_back(node->rect);
        bounds = region->GetStoredBounds();
        // The base class still notes the call and answers a token, as for a plain spy.
        return SpySurface::BeginClipRegion(region, intersect);
    }

    std::vector<CGPRect> rects;
    CGPRect bounds;
};

TEST(IGPSurfaceImplTest, AZoomedClipRegionKeepsItsOrderAndScalesItsStoredBounds)
{
    CGPRectList region;
    region.AddRect(CGPRect(0, 0, 10, 10));
    region.AddRect(CGPRect(20, 0, 30, 10));
    region.AddUnique(CGPRect(0, 20, 5, 25)); // outside the stored bounds (0, 0, 30, 10)
    RegionSpy backEnd;
    Front front = MakeFront(&backEnd);
    front->SetScaleCentre(10, 10);
    front->PushZoom(200, 50);
    front->BeginClipRegion(&region, true);
    // The list runs from the newest rectangle to the oldest, and the scaled copy has to keep that
    // order. For the newest, x = 0 becomes (0 - 10) x 2 + 10 = -10, and y = 25 becomes (25 - 10) x
    // 0.5 + 10 = 17.5, cut to 17.
    EXPECT_EQ(backEnd.rects, (std::vector<CGPRect>{{-10, 15, 0, 17}, {30, 5, 50, 10}, {-10, 5, 10, 10}}));
    // These are the stored bounds (0, 0, 30, 10) scaled. Bounds worked out afresh from the
    // rectangles would reach down to 17.
    EXPECT_EQ(backEnd.bounds, CGPRect(-10, 5, 50, 10));
}

TEST(IGPSurfaceImplTest, ScaleCentreReadsBack)
{
    SpySurface backEnd;
    Front front = MakeFront(&backEnd);
    front->SetScaleCentre(-3, 9);
    int x = 0xDEAD, y = 0xBEEF;
    front->GetScaleCentre(&x, &y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 9);
    // Either output may be null when the caller has no use for it.
    front->GetScaleCentre(nullptr, nullptr);
}

TEST(IGPSurfaceImplTest, CallersPointsStayUnmapped)
{
    SpySurface backEnd;
    Front front = MakeFront(&backEnd);
    CGPPoint points[] = {{1, 1}, {2, 2}};
    front->PushOrigin(10, 10);
    // The mapping has to work on a copy. Done in place, it would shift the caller's points by
    // another 10 each time the same array is drawn.
    front->FillPolygon(points, 2, nullptr);
    EXPECT_EQ(points[0], CGPPoint(1, 1));
    EXPECT_EQ(points[1], CGPPoint(2, 2));
}

TEST(IGPSurfaceImplTest, NothingToDrawReachesNobody)
{
    SpySurface backEnd;
    Front front = MakeFront(&backEnd);
    const CGPPoint one[] = {{1, 1}};
    // A null list is dropped even with a positive count, and a real list is dropped when its count
    // is zero or negative.
    front->DrawPolygon(nullptr, 3, nullptr);
    front->DrawPolyline(one, 0, nullptr);
    front->FillPolygon(one, -1, nullptr);
    front->BezierTo(nullptr, 0);
    // A null token is what a clip that never began leaves behind, so ending it must have no
    // effect.
    front->EndClip(nullptr);
    EXPECT_EQ(backEnd.calls, Calls{});
}

// The five groups: mapped and mirrored calls reach the target and the sitters;
// clips and effects the target alone; queries the back end alone, even while recording.
TEST(IGPSurfaceImplTest, SortsCallsIntoTheirGroups)
{
    SpySurface backEnd, sitter;
    Front front = MakeFront(&backEnd);
    front->GetSitterIns()->AddSitter(&sitter);
    CGPRect rect(0, 0, 1, 1);
    int size[2] = {0, 0};
    front->FillRect(0, 0, 1, 1, nullptr);
    front->BeginAlpha1(&rect, 9);
    // The measure, the clip query and the flush are made while recording, yet they appear in the
    // back end's list without any replay: they are not held.
    front->BeginRecording();
    front->MeasureText("t", nullptr, size);
    front->HasClip();
    front->Flush(&rect, true);
    front->EndRecording();
    // The recording has ended by now, so this call goes straight through to the back end's pieces.
    front->OverwritePiece(&rect, 7);
    EXPECT_EQ(backEnd.calls,
              (Calls{"FillRect 0,0,1,1,null", "BeginAlpha1 (0,0,1,1),9", "MeasureText \"t\",null", "HasClip",
                     "Flush (0,0,1,1),1", "Pieces.OverwritePiece (0,0,1,1),00000007"}));
    // The sitter saw the fill alone; the alpha effect, the queries and the overwritten piece
    // passed it by.
    EXPECT_EQ(sitter.calls, Calls{"FillRect 0,0,1,1,null"});
    // Asking twice must give the same object, not a new one each time.
    EXPECT_EQ(front->GetHandier(), front->GetHandier());
    EXPECT_NE(front->GetHandier(), nullptr);
    // The front itself serves as its pieces and transformer object, so calls made through those
    // interfaces take part in its recording.
    EXPECT_EQ(front->GetPieces(), static_cast<IGPSurfacePieces*>(front.get()));
    EXPECT_EQ(front->GetTransformer(), static_cast<IGPSurfaceTransformer*>(front.get()));
}

// Measuring goes to the back end, which turns the measure for a rotated font: the front
// passes the answer on as it is, so it is never turned twice.
TEST(IGPSurfaceImplTest, MeasuresPassTheBackEndsAnswer)
{
    SpySurface backEnd;
    backEnd.charWidth = 10;
    backEnd.charHeight = 12;
    Front front = MakeFront(&backEnd);
    // The zoom is there to be ignored: three characters of 10 must still measure 30, not 60.
    front->PushZoom(200, 200);
    int size[2] = {-1, -1};
    front->MeasureText("abc", nullptr, size);
    EXPECT_EQ(size[0], 30);
    EXPECT_EQ(size[1], 12);
    front->MeasureChar('a', nullptr, size);
    EXPECT_EQ(size[0], 10);
}

TEST(IGPSurfaceImplTest, SittersReceiveMirroredCallsAsTheListSays)
{
    struct Case
    {
        const char* name;
        std::function<void(IGPSurfaceSitterIns&, IGPSurface*)> change;
        // The number of times the sitter should receive the one MoveTo.
        size_t copies;
    };
    const Case cases[] = {
        {"added twice, held once",
         [](IGPSurfaceSitterIns& s, IGPSurface* sitter) {
             s.AddSitter(sitter);
             s.AddSitter(sitter);
         },
         1},
        {"disabled",
         [](IGPSurfaceSitterIns& s, IGPSurface* sitter) {
             s.AddSitter(sitter);
             s.DisableSitter(sitter);
         },
         0},
        {"enabled again",
         [](IGPSurfaceSitterIns& s, IGPSurface* sitter) {
             s.AddSitter(sitter);
             s.DisableSitter(sitter);
             s.EnableSitter(sitter);
         },
         1},
        {"paused",
         [](IGPSurfaceSitterIns& s, IGPSurface* sitter) {
             s.AddSitter(sitter);
             s.PauseSitters();
         },
         0},
        {"resumed",
         [](IGPSurfaceSitterIns& s, IGPSurface* sitter) {
             s.AddSitter(sitter);
             s.PauseSitters();
             s.ResumeSitters();
         },
         1},
        {"removed",
         [](IGPSurfaceSitterIns& s, IGPSurface* sitter) {
             s.AddSitter(sitter);
             s.RemoveSitter(sitter);
             // Removing a sitter that is no longer in the list must do no harm.
             s.RemoveSitter(sitter);
         },
         0},
        {"null and unknown surfaces ignored",
         [](IGPSurfaceSitterIns& s, IGPSurface*) {
             // This surface is destroyed when the lambda returns, so a list that had kept it would
             // later draw on a dead object.
             SpySurface stranger;
             s.AddSitter(nullptr);
             s.RemoveSitter(&stranger);
             s.DisableSitter(&stranger);
             s.EnableSitter(nullptr);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpySurface backEnd, sitter;
        Front front = MakeFront(&backEnd);
        c.change(*front->GetSitterIns(), &sitter);
        // With an origin in force the expected line also shows that sitters get mapped
        // coordinates, the same ones as the back end.
        front->PushOrigin(1, 1);
        front->MoveTo(0, 0);
        // The parentheses build a vector of that many equal lines, and an empty one for 0.
        EXPECT_EQ(sitter.calls, Calls(c.copies, "MoveTo 1,1"));
        EXPECT_EQ(backEnd.calls, Calls{"MoveTo 1,1"});
    }
}

TEST(IGPSurfaceImplTest, SittersAreMirroredInTheOrderAdded)
{
    // Each sitter notes its name in a shared log when it is drawn on.
    std::vector<std::string> log;
    // LineTo is overridden without a call to the base, so one shared log shows the order across
    // all the surfaces, which separate call lists could not.
    struct Named : SpySurface
    {
        Named(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
        void LineTo(int, int) override { m_log.push_back(m_name); }
        std::vector<std::string>& m_log;
        const char* m_name;
    };
    Named backEnd(log, "back end"), first(log, "first"), second(log, "second");
    Front front = MakeFront(&backEnd);
    front->GetSitterIns()->AddSitter(&second);
    front->GetSitterIns()->AddSitter(&first);
    // A sitter removed and added again goes to the end of the list, behind the first.
    front->GetSitterIns()->RemoveSitter(&second);
    front->GetSitterIns()->AddSitter(&second);
    // The front must not become its own sitter, since a call mirrored to itself would never end.
    // The log shows that the request is ignored.
    front->GetSitterIns()->AddSitter(front.get());
    front->LineTo(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"back end", "first", "second"}));
}

TEST(IGPSurfaceImplTest, RecordingHoldsDrawingUntilReplayed)
{
    SpySurface backEnd;
    backEnd.pixelAnswer = 0x123;
    Front front = MakeFront(&backEnd);
    IGPSurfaceHandier* handier = front->GetHandier();
    handier->BeginRecording();
    front->PushOrigin(1, 1);
    front->MoveTo(0, 0);
    // A caller needs the pixel now, so the query is answered during the recording, mapped by the
    // origin just pushed to 3,3.
    EXPECT_EQ(front->GetPixel(2, 2), 0x123u);
    handier->EndRecording();
    // A second recording before any replay adds to the first instead of replacing it: the replay
    // below yields the MoveTo and the LineTo in that order.
    handier->BeginRecording();
    front->LineTo(5, 5);
    handier->EndRecording();
    EXPECT_EQ(backEnd.calls, Calls{"GetPixel 3,3"});

    backEnd.calls.clear();
    handier->ReplayRecording();
    EXPECT_EQ(backEnd.calls, (Calls{"MoveTo 1,1", "LineTo 6,6"}));
    backEnd.calls.clear();
    // A replay uses the recording up, so a second one has nothing to send.
    handier->ReplayRecording();
    EXPECT_EQ(backEnd.calls, Calls{});
}

// The drop shadow through the front reaches the back end's pixels in memory only where its
// pixel calls would reach the back end alone, by the origin alone: the bytes, what a sitter
// receives and what a recording keeps stay those of the pixel calls, call for call.
TEST(IGPSurfaceImplTest, PixelsAreReachedInMemoryOnlyWhereNothingElseSeesThePixelCalls)
{
    using Setup = std::function<void(IGPSurfaceImpl&, IGPSurface * sitter)>;
    // The before step runs ahead of the shadow and the after step behind it; inMemory says whether
    // the pixels should then be reached without a single pixel call.
    struct Case
    {
        const char* name;
        Setup before;
        Setup after;
        bool inMemory;
    };
    const Setup nothing = [](IGPSurfaceImpl&, IGPSurface*) {};
    const Case kCases[] = {
        {"nothing in force", nothing, nothing, true},
        {"a moved origin", [](IGPSurfaceImpl& f, IGPSurface*) { f.PushOrigin(-7, 5); }, nothing, true},
        {"an origin past exact sums", [](IGPSurfaceImpl& f, IGPSurface*) { f.PushOrigin(1 << 23, 0); },
         nothing, false},
        {"a zoom", [](IGPSurfaceImpl& f, IGPSurface*) { f.PushZoom(200, 150); }, nothing, false},
        {"a sitter", [](IGPSurfaceImpl& f, IGPSurface* sitter) { f.GetSitterIns()->AddSitter(sitter); },
         nothing, false},
        {"a paused sitter",
         [](IGPSurfaceImpl& f, IGPSurface* sitter) {
             f.GetSitterIns()->AddSitter(sitter);
             f.GetSitterIns()->PauseSitters();
         },
         nothing, true},
        {"a disabled sitter",
         [](IGPSurfaceImpl& f, IGPSurface* sitter) {
             f.GetSitterIns()->AddSitter(sitter);
             f.GetSitterIns()->DisableSitter(sitter);
         },
         nothing, true},
        {"recording", [](IGPSurfaceImpl& f, IGPSurface*) { f.BeginRecording(); },
         [](IGPSurfaceImpl& f, IGPSurface*) {
             f.EndRecording();
             f.ReplayRecording();
         },
         false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        struct Run
        {
            DirectMemorySurface backEnd{60, 50, CGPRect(0, 0, 60, 50), 11};
            SpySurface sitter;
        };
        // The same drawing is made twice: the first back end offers its memory, the second does
        // not and so forces pixel calls. The second run is the reference for the first.
        Run runs[2];
        for (Run& run : runs) {
            run.backEnd.reachable = &run == &runs[0];
            Front front = MakeFront(&run.backEnd);
            c.before(*front, &run.sitter);
            CLQDropShadow(4).Darken(*front, CGPRect(10, 4, 50, 40));
            c.after(*front, &run.sitter);
        }
        EXPECT_EQ(runs[0].backEnd.pixels, runs[1].backEnd.pixels);
        EXPECT_EQ(runs[0].sitter.calls, runs[1].sitter.calls);
        // Guards the reference: a shadow that drew nothing would make every comparison here pass.
        EXPECT_GT(runs[1].backEnd.pixelCalls, 0);
        // Where memory may be used, no pixel call is left; elsewhere the count must equal the
        // reference, even though memory was on offer.
        EXPECT_EQ(runs[0].backEnd.pixelCalls, c.inMemory ? 0 : runs[1].backEnd.pixelCalls);
    }
}

// A clip begun while recording answers the recording's token; at replay the back end's
// EndClip gets the token the back end itself answered.
TEST(IGPSurfaceImplTest, RecordedClipsEndWithTheBackEndsToken)
{
    SpySurface backEnd;
    Front front = MakeFront(&backEnd);
    front->BeginRecording();
    CGPRectList region(CGPRect(0, 0, 2, 2));
    GPClipToken* token = front->BeginClipRegion(&region, true);
    ASSERT_NE(token, nullptr);
    front->EndClip(token);
    front->EndRecording();
    front->ReplayRecording();
    // 0x100 is the token the spy answers for this clip, and Ptr writes it the way the spy's own
    // lines do.
    const std::string backEndToken = SpySurface::Ptr(reinterpret_cast<void*>(0x100));
    EXPECT_EQ(backEnd.calls, (Calls{"BeginClipRegion {(0,0,2,2)},1", "EndClip " + backEndToken}));
}

TEST(IGPSurfaceImplTest, RecordedPiecesAreFilledAtReplay)
{
    MemorySurface backEnd(8, 6, 0xFF000000);
    Front front = MakeFront(&backEnd);
    front->BeginRecording();
    CGPRect rect(1, 1, 4, 3);
    IGPPieceData* out = nullptr;
    front->GetPiece(&rect, &out);
    // The reference that came back through the out parameter is already owned here, so it is
    // adopted without adding another.
    RefPtr<IGPPieceData> piece = RefPtr<IGPPieceData>::Adopt(out);
    ASSERT_TRUE(piece);
    // Until the replay the caller holds an empty piece, since its pixels depend on calls that have
    // not run yet. Its size and pixels must not be used before then.
    EXPECT_EQ(piece->GetWidth(), 0);
    EXPECT_EQ(piece->GetPixels(), nullptr);
    front->OverwritePiece(&rect, 5);
    // The overwrite is held as well, so the back end still shows its first colour.
    EXPECT_EQ(backEnd.At(1, 1), 0xFF000000u);
    front->EndRecording();
    front->ReplayRecording();
    // The very object handed out earlier is now filled: the rectangle from 1,1 to 4,3 makes it 3
    // wide and 2 high.
    EXPECT_EQ(piece->GetWidth(), 3);
    EXPECT_EQ(piece->GetHeight(), 2);
    // The piece has the old colour while the back end has the new one, which proves that the
    // replay took the piece before it overwrote the area.
    EXPECT_EQ(piece->GetPixels()[0], 0xFF000000u);
    EXPECT_EQ(backEnd.At(1, 1), 5u);
}

// The stored pixels hold alpha, red, green and blue from the top byte down, whereas SetPixel takes
// red in the lowest byte. So 0xFF0000 is stored as 0xFF0000FF and drawn as 'a' in the picture.
const std::vector<std::pair<uint32_t, char>> kKey = {{0xFF0000FF, 'a'}, {0xFF00FF00, 'b'}, {0xFF000000, '.'}};

// Two different pixels side by side, so that a mirrored result can be told from an unmirrored one
// by the order of the letters.
void DrawPattern(IGPSurface& surface)
{
    surface.SetPixel(1, 1, 0xFF0000);
    surface.SetPixel(2, 1, 0x00FF00);
}

TEST(IGPSurfaceImplTest, TransformerPartsWorkOnTheBackEnd)
{
    MemorySurface backEnd(5, 3, 0xFF000000);
    Front front = MakeFront(&backEnd);
    CGPRect rect(1, 1, 4, 2);
    front->BeginFlip(&rect, 0);
    DrawPattern(*front);
    front->EndFlip();
    // The flipped area covers columns 1 to 3, where "ab." was drawn. Mirrored, column 1 goes to 3
    // and column 2 stays, which gives ".ba".
    EXPECT_EQ(backEnd.Picture(CGPRect(0, 0, 5, 3), kKey), ".....\n..ba.\n.....\n");
}

TEST(IGPSurfaceImplTest, RecordedPartsRunAtReplay)
{
    MemorySurface backEnd(5, 3, 0xFF000000);
    Front front = MakeFront(&backEnd);
    CGPRect rect(1, 1, 4, 2);
    front->BeginRecording();
    front->BeginFlip(&rect, 0);
    DrawPattern(*front);
    front->EndFlip();
    front->EndRecording();
    // Neither the flip nor the pixels drawn inside it may show before the replay.
    EXPECT_EQ(backEnd.Picture(CGPRect(0, 0, 5, 3), kKey), ".....\n.....\n.....\n");
    front->ReplayRecording();
    EXPECT_EQ(backEnd.Picture(CGPRect(0, 0, 5, 3), kKey), ".....\n..ba.\n.....\n");
}

TEST(IGPSurfaceImplTest, UnbalancedAndNullPartsAreHarmless)
{
    MemorySurface backEnd(5, 3, 0xFF000000);
    Front front = MakeFront(&backEnd);
    // These ends have no matching begin and must leave the surface usable for what follows.
    front->EndRotate();
    front->EndHistogram();
    // Parts begun with a null rectangle must not swallow the drawing inside them: the pixel still
    // arrives at its own place, with 0xFF read as red.
    front->BeginZoom(nullptr, 2.0f, 2.0f);
    front->BeginMatrix(nullptr, nullptr);
    front->SetPixel(0, 0, 0xFF);
    front->EndMatrix();
    front->EndZoom();
    EXPECT_EQ(backEnd.At(0, 0), 0xFFFF0000u);
}

TEST(IGPSurfaceImplTest, WithoutABackEndNothingHappens)
{
    Front front = MakeFront(nullptr);
    CGPRect rect(0, 0, 4, 4);
    // A measure without a back end leaves the caller's numbers as they were, so the 7 must
    // survive.
    int size[2] = {7, 7};
    front->FillRect(0, 0, 5, 5, nullptr);
    front->MeasureText("x", nullptr, size);
    EXPECT_EQ(size[0], 7);
    EXPECT_EQ(front->GetPixel(0, 0), 0u);
    EXPECT_FALSE(front->HasClip());
    EXPECT_EQ(front->BeginClipRegion(nullptr, true), nullptr);
    EXPECT_FALSE(front->BeginAlpha1(&rect, 200));
    EXPECT_EQ(front->GetWindow(), nullptr);
    EXPECT_EQ(front->GetFullPiece(), nullptr);
    // Unlike the measure, a piece's out parameter is written in any case: the bogus pointer has to
    // be replaced by null, so that the caller never releases it.
    IGPPieceData* out = reinterpret_cast<IGPPieceData*>(0xDEADBEEF);
    front->GetPiece(&rect, &out);
    EXPECT_EQ(out, nullptr);
    front->BeginRotate(&rect, 30.0f);
    front->EndRotate();
    front->BeginRecording();
    front->LineTo(1, 1);
    // The recording is still open at this point, and a replay must cope with that as well as with
    // the missing back end.
    front->ReplayRecording();
    EXPECT_EQ(front->Reserved1(1, 2), 0);
}

// The front's handier calls the front, so its calls are mapped and mirrored.
TEST(IGPSurfaceImplTest, HandierCallsAreMappedAndMirrored)
{
    SpySurface backEnd, sitter;
    Front front = MakeFront(&backEnd);
    ASSERT_NE(front, nullptr);
    front->GetSitterIns()->AddSitter(&sitter);
    front->PushOrigin(10, 20);
    front->GetHandier()->DrawLine(0, 0, 5, 5, 0xFF0000FF);
    // The front is destroyed before the lists are compared, so a call made on its way out would
    // show up as an extra line.
    front.reset();
    // The handier was given a bare colour, and the pen in this line was made from it. The back end
    // and the sitter must both see that same pen and the moved end points.
    const Calls expected{"DrawLine 10,20,15,25,pen(1,1,0,FF0000FF)"};
    EXPECT_EQ(backEnd.calls, expected);
    EXPECT_EQ(sitter.calls, expected);
}

} // namespace
