/*
 * Records drawing calls in an IGPSurfaceBuffer, replays them onto a target surface and compares
 * what arrives with what was recorded. SpySurface turns the calls it receives into strings, so an
 * expected list states both the arguments and their order, while MemorySurface holds pixels that
 * can be read back. Recording and replay are separate steps: what a test changes or frees between
 * them must not show in the target. Clip tokens, pieces and surface parts need more than a copy,
 * because the buffer hands out its own or takes ownership first, and settles with the target only
 * during Replay.
 */
#include "gui/painting/surface/IGPSurfaceBuffer.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "GP/CGPTextFormat.h"
#include "GP/IGPPieceData.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/RefPtr.h"
#include "gui/painting/pieces/CGPPieceData.h"
#include "gui/painting/shapes/CGPPath.h"
#include "gui/painting/shapes/CGPShape.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/painting/surface/CGPSurfacePart.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// Lets unique_ptr end a buffer through its own Destroy instead of delete; unique_ptr calls this
// for a non-null pointer only.
struct DestroyBuffer
{
    void operator()(IGPSurfaceBuffer* buffer) const { buffer->Destroy(); }
};
using Buffer = std::unique_ptr<IGPSurfaceBuffer, DestroyBuffer>;

Buffer MakeBuffer()
{
    return Buffer(new IGPSurfaceBuffer);
}

// A text run keeps copies of its text and advances: the caller's may change once the call
// returns. No advances replay as none.
TEST(IGPSurfaceBufferTest, TextRunsReplayTheirOwnCopies)
{
    Buffer buffer = MakeBuffer();
    std::string text = "hi!";
    int advances[] = {3, 4, 5};
    // The count 2 limits the advances and not the text: the replay shows all of "hi!" but only [3
    // 4] out of the three advances.
    buffer->OutputTextRun(4, 5, text.c_str(), advances, 2, nullptr);
    buffer->OutputTextRun(6, 7, "ok", nullptr, 2, nullptr);
    text = "no";
    advances[0] = 9;
    SpySurface spy;
    buffer->Replay(&spy, nullptr);
    EXPECT_EQ(spy.calls, (Calls{"OutputTextRun 4,5,\"hi!\",[3 4],null", "OutputTextRun 6,7,\"ok\",[],null"}));
}

// Records calls of several kinds, replays the recording twice and then clears it. The two equal
// logs prove that Replay leaves the recording as it was.
TEST(IGPSurfaceBufferTest, ReplaysEveryCallInOrderOntoAnySurface)
{
    Buffer buffer = MakeBuffer();
    CGPPen pen;
    pen.Set(2, 3, 0xFF112233, 1);
    CGPBrush brush(0xFF0000FF);
    const CGPPoint points[] = {{1, 2}, {3, 4}};
    CGPRectList region(CGPRect(0, 0, 2, 2));
    const CGPRect rect(1, 1, 5, 5);
    buffer->SelectPen(&pen);
    buffer->FillRect(0, 1, 2, 3, &brush);
    buffer->DrawPolygon(points, 2, nullptr);
    buffer->FillRegion(&region, nullptr);
    buffer->OutputText(4, 5, "hi", nullptr);
    // An empty text reaches the target as null, as the expected DrawText entry shows.
    buffer->DrawText(&rect, "", nullptr);
    // At replay this call goes to the pieces object of the target, hence the "Pieces." in front of
    // the logged name.
    buffer->SetPiecePixel(1, 1, 0xAB);
    buffer->Flush(nullptr, true);
    const Calls expected{"SelectPen pen(2,3,1,FF112233)",     "FillRect 0,1,2,3,brush(1,0,FF0000FF,FFFFFFFF)",
                         "DrawPolygon [(1,2) (3,4)],null",    "FillRegion {(0,0,2,2)},null",
                         "OutputText 4,5,\"hi\",null",        "DrawText (1,1,5,5),null,null",
                         "Pieces.SetPiecePixel 1,1,000000AB", "Flush null,1"};
    SpySurface first, second;
    buffer->Replay(&first, nullptr);
    buffer->Replay(&second, nullptr);
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(second.calls, expected);
    buffer->Clear();
    EXPECT_TRUE(buffer->IsEmpty());
    SpySurface third;
    buffer->Replay(&third, nullptr);
    // The null target is given while nothing is recorded; the call only has to return.
    buffer->Replay(nullptr, nullptr);
    EXPECT_EQ(third.calls, Calls{});
}

// Recordings much larger than one block of instructions, of calls of different sizes, some
// owning texts: each replays whole and in order, also when it reuses the memory of the one
// cleared before it.
TEST(IGPSurfaceBufferTest, LargeRecordingsReplayWholeAfterClearReusesTheirMemory)
{
    Buffer buffer = MakeBuffer();
    CGPBrush brush(0xFF00FF00);
    const std::string longText(40000, 'x');
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The rounds record 3000, 5000 and 7000 calls before the long text, so each outgrows the
        // one whose memory it takes over.
        const int count = 3000 + round * 2000;
        Calls expected;
        for (int i = 0; i < count; ++i) {
            // The round is part of the name and of the coordinates, so a call left from an earlier
            // round cannot pass for a new one: call 1 writes "t1" in round 0 and "t2" in round 1.
            const std::string name = "t" + std::to_string(i + round);
            switch (i % 3) {
            case 0:
                buffer->FillRect(i, round, i + 1, round + 1, i % 2 == 0 ? &brush : nullptr);
                expected.push_back("FillRect " + std::to_string(i) + "," + std::to_string(round) + "," +
                                   std::to_string(i + 1) + "," + std::to_string(round + 1) + "," +
                                   (i % 2 == 0 ? "brush(1,0,FF00FF00,FFFFFFFF)" : "null"));
                break;
            case 1:
                buffer->OutputText(i, round, name.c_str(), nullptr);
                expected.push_back("OutputText " + std::to_string(i) + "," + std::to_string(round) + ",\"" +
                                   name + "\",null");
                break;
            default:
                // Pixels are left out of the expected list and only counted: in round 0 they are
                // 1000 of the 3000 calls, which leaves 2000 strings to compare.
                buffer->SetPixel(i, round, 0xFF000000u | static_cast<uint32_t>(i));
                break;
            }
        }
        buffer->OutputText(0, 0, longText.c_str(), nullptr);
        SpySurface spy;
        buffer->Replay(&spy, nullptr);
        // The extra one is the long text. The count includes the pixels, so a lost SetPixel shows
        // here although the comparison below skips it.
        ASSERT_EQ(spy.calls.size(), static_cast<size_t>(count) + 1);
        Calls recorded;
        for (const std::string& call : spy.calls)
            if (call.rfind("SetPixel", 0) != 0)
                recorded.push_back(call);
        ASSERT_FALSE(recorded.empty());
        EXPECT_EQ(recorded.back(), "OutputText 0,0,\"" + longText + "\",null");
        recorded.pop_back();
        EXPECT_EQ(recorded, expected);
        buffer->Clear();
        EXPECT_TRUE(buffer->IsEmpty());
    }
}

// Reads a reference count without changing it: AddRef raises it by one and Release returns what is
// left after lowering it again. The object must still be held by someone.
int CountOf(IQXVObject* object)
{
    object->AddRef();
    return object->Release();
}

// Calls that hold references, copies or nothing at all, mixed: Clear and the buffer's end
// let go of every reference, wherever its call stands among the others, and a recording
// made after a Clear replays alone.
TEST(IGPSurfaceBufferTest, ClearAndTheBuffersEndReleaseEveryHeldReference)
{
    auto bitmap = RefPtr<FakeBitmap>::Adopt(new FakeBitmap("IGPBitmap"));
    CGPBrush brush(0xFF00FF00);
    Buffer buffer = MakeBuffer();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        buffer->FillRect(0, 0, 1, 1, nullptr);
        buffer->DrawBitmap1(bitmap.Get(), 1, 1, false);
        buffer->SetPixel(2, 2, 0xFF000000);
        buffer->FillRect(3, 3, 4, 4, &brush);
        buffer->DrawBitmap1(bitmap.Get(), 5, 5, false);
        buffer->DrawLine(6, 6, 7, 7, nullptr);
        buffer->DrawBitmap2(bitmap.Get(), 8, 8, 1, 1, true);
        // One reference of the test and one for each of the three bitmap calls. The calls between
        // them hold none, so the release has to find the right ones.
        EXPECT_EQ(CountOf(bitmap.Get()), 4);
        SpySurface spy;
        buffer->Replay(&spy, nullptr);
        EXPECT_EQ(spy.calls.size(), 7u);
        buffer->Clear();
        EXPECT_EQ(CountOf(bitmap.Get()), 1);
    }
    buffer->DrawLine(0, 0, 1, 1, nullptr);
    buffer->DrawBitmap1(bitmap.Get(), 1, 1, false);
    buffer->FillRect(0, 0, 1, 1, nullptr);
    buffer->DrawBitmap1(bitmap.Get(), 2, 2, false);
    EXPECT_EQ(CountOf(bitmap.Get()), 3);
    // No Clear comes before this, so Destroy itself must give back the two references still
    // recorded.
    buffer.reset();
    EXPECT_EQ(CountOf(bitmap.Get()), 1);
}

// The buffer keeps copies: what the caller changes or frees after the call is not seen.
TEST(IGPSurfaceBufferTest, KeepsCopiesOfItsArguments)
{
    Buffer buffer = MakeBuffer();
    {
        // The arguments live only in this inner block: they are changed at its end and gone before
        // the replay, so no pointer to them may survive in the buffer.
        CGPPen pen;
        CGPBrush brush(0xFF00FF00);
        CGPPoint points[] = {{1, 1}, {2, 2}};
        CGPRectList region(CGPRect(0, 0, 1, 1));
        std::string text = "text";
        CGPRect rect(0, 0, 3, 3);
        uint8_t alpha = 5;
        // The three factors are logged as one number with the first in the lowest byte: {1, 2, 3}
        // reads 00030201.
        GPShadeRun runs[] = {{CGPRect(0, 0, 3, 1), {1, 2, 3}}};
        buffer->DrawLine(0, 0, 1, 1, &pen);
        buffer->FillPolygon(points, 2, &brush);
        buffer->SetAlphaRegion(&region);
        buffer->OutputText(0, 0, text.c_str(), nullptr);
        buffer->BeginAlpha4(&rect, &alpha);
        EXPECT_TRUE(buffer->ShadePixels(runs, 1));
        runs[0].rect.right = 9;
        runs[0].factors[0] = 7;
        pen.color = 0x12345678;
        brush.SetColor(0);
        points[0].x = 99;
        region.AddRect(CGPRect(5, 5, 6, 6));
        text = "XXXX";
        alpha = 6;
    }
    // Reads the alpha value through the pointer while the call runs. The override does not pass
    // the call on to SpySurface, so BeginAlpha4 is absent from spy.calls although it was recorded.
    struct Capture : SpySurface
    {
        bool BeginAlpha4(const CGPRect*, const uint8_t* a) override
        {
            alpha = *a;
            return true;
        }
        int alpha = 0;
    } spy;
    buffer->Replay(&spy, nullptr);
    EXPECT_EQ(spy.calls,
              (Calls{"DrawLine 0,0,1,1,pen(1,1,0,00000000)",
                     "FillPolygon [(1,1) (2,2)],brush(1,0,FF00FF00,FFFFFFFF)", "SetAlphaRegion {(0,0,1,1)}",
                     "OutputText 0,0,\"text\",null", "ShadePixels 1,(0,0,3,1)*00030201"}));
    EXPECT_EQ(spy.alpha, 5);
}

// Shade runs are one instruction whichever way the target takes them: in one call, again
// as one instruction of another recording, or pixel by pixel in order where it has no such
// call; an empty list records nothing.
TEST(IGPSurfaceBufferTest, ShadeRunsAreOneInstructionThatShadesTheTarget)
{
    // Right and bottom edges are exclusive: the first run covers (1,0) and (2,0), the second (0,1)
    // and (0,2). Each factor scales one colour byte, the first factor the lowest.
    const GPShadeRun runs[] = {{CGPRect(1, 0, 3, 1), {128, 0, 255}}, {CGPRect(0, 1, 1, 3), {64, 64, 64}}};
    Buffer buffer = MakeBuffer();
    EXPECT_TRUE(buffer->ShadePixels(runs, 0));
    EXPECT_TRUE(buffer->IsEmpty());
    EXPECT_TRUE(buffer->ShadePixels(runs, 2));

    SpySurface spy;
    buffer->Replay(&spy, nullptr);
    EXPECT_EQ(spy.calls, Calls{"ShadePixels 2,(1,0,3,1)*00FF0080 (0,1,1,3)*00404040"});

    Buffer again = MakeBuffer();
    buffer->Replay(again.get(), nullptr);
    spy.calls.clear();
    again->Replay(&spy, nullptr);
    EXPECT_EQ(spy.calls, Calls{"ShadePixels 2,(1,0,3,1)*00FF0080 (0,1,1,3)*00404040"});

    SpySurface pixelByPixel;
    // The spy now declines the shading call, so Replay reads each pixel, scales it and writes it
    // back, one run after the other.
    pixelByPixel.offersShading = false;
    // Each colour byte read is 0x80, that is 128. Multiplied by the factor, divided by 256 and cut
    // to a whole number, it becomes 0x40, 0x00 and 0x7F for the factors 128, 0 and 255, and 0x20
    // for 64. The top byte is written as FF even though the pixel read had 00.
    pixelByPixel.pixelAnswer = 0x00808080;
    buffer->Replay(&pixelByPixel, nullptr);
    EXPECT_EQ(pixelByPixel.calls,
              (Calls{"GetPixel 1,0", "SetPixel 1,0,FF7F0040", "GetPixel 2,0", "SetPixel 2,0,FF7F0040",
                     "GetPixel 0,1", "SetPixel 0,1,FF202020", "GetPixel 0,2", "SetPixel 0,2,FF202020"}));

    // From white the same arithmetic gives 255 x 255 / 256 = 254 (FE), 255 x 128 / 256 = 127 (7F)
    // and 255 x 64 / 256 = 63 (3F). The pixel at (1,1) lies in neither run and stays white.
    MemorySurface memory(3, 3, ColorToPixel(0xFFFFFF));
    buffer->Replay(&memory, nullptr);
    EXPECT_EQ(PixelToColor(memory.At(2, 0)), 0xFE007Fu);
    EXPECT_EQ(PixelToColor(memory.At(0, 2)), 0x3F3F3Fu);
    EXPECT_EQ(PixelToColor(memory.At(1, 1)), 0xFFFFFFu);
}

// Compares addresses to show that the target gets other objects than the caller's, and contents to
// show that they are copies. The clones are read after Replay has returned, so the buffer must
// still be alive and not cleared by then.
TEST(IGPSurfaceBufferTest, FontsFormatsShapesAndPathsAreCloned)
{
    struct Square : CGPShape
    {
        Square() : CGPShape(1) {}
        CGPShape* Clone() const override { return new Square(*this); }
    };
    struct Capture : SpySurface
    {
        void OutputText(int, int, const char*, const CGPFont* f) override { font = f; }
        void DrawText(const CGPRect*, const char*, const CGPTextFormat* f) override { format = *f; }
        void FillShape(const CGPShape* s, const CGPBrush*) override { shape = s; }
        void DrawPath(const CGPPath* p, const CGPPen*) override { path = p; }
        const CGPFont* font = nullptr;
        CGPTextFormat format{};
        const CGPShape* shape = nullptr;
        const CGPPath* path = nullptr;
    };
    Buffer buffer = MakeBuffer();
    CGPFont font;
    font.SetBold(true);
    CGPTextFormat format{1, 0, 0, 2, 3, &font};
    Square shape;
    CGPPath path;
    path.MoveTo(1, 2);
    buffer->OutputText(0, 0, "a", &font);
    buffer->DrawText(nullptr, "b", &format);
    buffer->FillShape(&shape, nullptr);
    buffer->DrawPath(&path, nullptr);
    Capture spy;
    buffer->Replay(&spy, nullptr);
    ASSERT_NE(spy.font, nullptr);
    EXPECT_NE(spy.font, &font);
    EXPECT_TRUE(spy.font->IsBold());
    // Copying the format alone would not do: its font pointer has to lead to a clone as well, or
    // it would dangle once the caller's font is gone.
    EXPECT_NE(spy.format.font, &font);
    ASSERT_NE(spy.format.font, nullptr);
    EXPECT_TRUE(spy.format.font->IsBold());
    EXPECT_EQ(spy.format.horizontalAlign, 2);
    EXPECT_EQ(spy.format.verticalAlign, 3);
    ASSERT_NE(spy.shape, nullptr);
    EXPECT_NE(spy.shape, &shape);
    EXPECT_EQ(spy.shape->GetKind(), 1);
    EXPECT_NE(spy.path, nullptr);
    EXPECT_NE(spy.path, &path);
}

// The drawing calls replay a null pen or brush as null, but selecting null replays as a default
// object: a pen (1,1,0) of colour 0 and a brush with both colours FF000000.
TEST(IGPSurfaceBufferTest, NullPenOrBrushToSelectRecordsTheDefault)
{
    Buffer buffer = MakeBuffer();
    buffer->SelectPen(nullptr);
    buffer->SelectBrush(nullptr);
    SpySurface spy;
    buffer->Replay(&spy, nullptr);
    EXPECT_EQ(spy.calls,
              (Calls{"SelectPen pen(1,1,0,00000000)", "SelectBrush brush(1,0,FF000000,FF000000)"}));
}

// A missing or empty argument is kept as none: the target is handed null shapes, paths
// and regions, and point lists without points, never a count whose points were not copied.
TEST(IGPSurfaceBufferTest, MissingArgumentsReplayAsNone)
{
    struct PointList
    {
        const CGPPoint* points;
        int count;
    };
    const CGPPoint points[] = {{1, 1}, {2, 2}, {3, 3}};
    // Four ways to pass no points: null with a count of 3, and real points with a count of 0, -4
    // or INT_MIN. The last cannot even be negated within an int, so the sign has to be tested
    // before a size is worked out.
    const PointList lists[] = {{nullptr, 3}, {points, 0}, {points, -4}, {points, INT_MIN}};
    Buffer buffer = MakeBuffer();
    Calls expected;
    for (const PointList& list : lists) {
        buffer->BezierTo(list.points, list.count);
        buffer->PolylineTo(list.points, list.count);
        buffer->DrawBezier(list.points, list.count, nullptr);
        buffer->DrawPolyline(list.points, list.count, nullptr);
        buffer->DrawPolygon(list.points, list.count, nullptr);
        buffer->FillPolygon(list.points, list.count, nullptr);
        buffer->DrawAndFillPolygon(list.points, list.count, nullptr, nullptr);
        expected.insert(expected.end(), {"BezierTo null", "PolylineTo null", "DrawBezier null,null",
                                         "DrawPolyline null,null", "DrawPolygon null,null",
                                         "FillPolygon null,null", "DrawAndFillPolygon null,null,null"});
    }
    buffer->DrawShape(nullptr, nullptr);
    buffer->FillShape(nullptr, nullptr);
    buffer->DrawAndFillShape(nullptr, nullptr, nullptr);
    buffer->DrawPath(nullptr, nullptr);
    buffer->FillPath(nullptr, nullptr);
    buffer->DrawAndFillPath(nullptr, nullptr, nullptr);
    buffer->FillRegion(nullptr, nullptr);
    buffer->SetAlphaRegion(nullptr);
    buffer->SetForbidAlpha(nullptr);
    buffer->EndClip(buffer->BeginClipPath(nullptr, true));
    buffer->EndClip(buffer->BeginClipRegion(nullptr, false));
    // The spy numbers the tokens it hands out from 0x100 upwards, so the first clip ends with
    // 0x100 and the second with 0x101.
    const std::string t1 = SpySurface::Ptr(reinterpret_cast<void*>(0x100));
    const std::string t2 = SpySurface::Ptr(reinterpret_cast<void*>(0x101));
    expected.insert(expected.end(),
                    {"DrawShape null,null", "FillShape null,null", "DrawAndFillShape null,null,null",
                     "DrawPath null,null", "FillPath null,null", "DrawAndFillPath null,null,null",
                     "FillRegion null,null", "SetAlphaRegion null", "SetForbidAlpha null",
                     "BeginClipPath null,1", "EndClip " + t1, "BeginClipRegion null,0", "EndClip " + t2});
    SpySurface spy;
    buffer->Replay(&spy, nullptr);
    EXPECT_EQ(spy.calls, expected);
}

// Calls that ask something are answered at once, without a target, and leave the buffer empty.
// BeginAlpha1 at the end is the counterpart: it is recorded, so IsEmpty turns false.
TEST(IGPSurfaceBufferTest, QueriesAreNotRecorded)
{
    Buffer buffer = MakeBuffer();
    // Filled with 7 so that an output overwritten with zeros can be told from one left alone.
    int size[2] = {7, 7};
    int metrics[3] = {7, 7, 7};
    CGPRect rect(0, 0, 1, 1);
    CGPRectList out;
    EXPECT_EQ(buffer->GetPixel(1, 1), 0u);
    EXPECT_FALSE(buffer->HasClip());
    buffer->MeasureText("x", nullptr, size);
    buffer->MeasureChar('x', nullptr, size);
    buffer->GetFontMetrics(nullptr, &metrics[0], &metrics[1], &metrics[2]);
    buffer->PathToRegion(nullptr, &out);
    buffer->BeginMeasure();
    buffer->EndMeasure();
    EXPECT_EQ(size[0], 7);
    EXPECT_EQ(metrics[2], 7);
    EXPECT_TRUE(out.IsEmpty());
    // The buffer serves as its own pieces object. The cast picks the base class whose address
    // GetPieces returns.
    EXPECT_EQ(buffer->GetPieces(), static_cast<IGPSurfacePieces*>(buffer.get()));
    EXPECT_EQ(buffer->GetHandier(), nullptr);
    EXPECT_EQ(buffer->GetTransformer(), nullptr);
    EXPECT_EQ(buffer->GetSitterIns(), nullptr);
    EXPECT_EQ(buffer->GetDpi(true), 0);
    EXPECT_EQ(buffer->Reserved1(1, 2), 0);
    EXPECT_TRUE(buffer->IsEmpty());
    EXPECT_TRUE(buffer->BeginAlpha1(&rect, 0));
    EXPECT_FALSE(buffer->IsEmpty());
}

// The buffer gives the caller tokens of its own while recording, and each replay exchanges them
// for the ones the target returns from its begin calls. A token the buffer never gave out is
// passed on unchanged.
TEST(IGPSurfaceBufferTest, ClipTokensMapToTheTargetsTokens)
{
    Buffer buffer = MakeBuffer();
    CGPRectList region(CGPRect(0, 0, 2, 2));
    GPClipToken* first = buffer->BeginClipRegion(&region, true);
    GPClipToken* second = buffer->BeginClipShape(nullptr, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    GPClipToken* foreign = reinterpret_cast<GPClipToken*>(0x77);
    buffer->EndClip(second);
    buffer->EndClip(foreign);
    // Ending null records nothing: the expected list has three EndClip entries for four calls.
    buffer->EndClip(nullptr);
    buffer->EndClip(first);
    SpySurface spy;
    buffer->Replay(&spy, nullptr);
    const std::string t1 = SpySurface::Ptr(reinterpret_cast<void*>(0x100));
    const std::string t2 = SpySurface::Ptr(reinterpret_cast<void*>(0x101));
    EXPECT_EQ(spy.calls, (Calls{"BeginClipRegion {(0,0,2,2)},1", "BeginClipShape null,0", "EndClip " + t2,
                                "EndClip " + SpySurface::Ptr(foreign), "EndClip " + t1}));
    // A second replay hands out and ends the second target's own tokens.
    SpySurface again;
    buffer->Replay(&again, nullptr);
    EXPECT_EQ(again.calls[2], "EndClip " + t2);
}

// A begin-clip has one end: a second EndClip naming it records nothing, so the target is
// never handed a token it already ended.
TEST(IGPSurfaceBufferTest, EachBeginClipEndsOnce)
{
    Buffer buffer = MakeBuffer();
    CGPRectList region(CGPRect(0, 0, 4, 4));
    GPClipToken* clip = buffer->BeginClipRegion(&region, true);
    buffer->EndClip(clip);
    // Both repeats are dropped, the one right after the first end and the later one with another
    // call in between.
    buffer->EndClip(clip);
    buffer->FillRect(0, 0, 1, 1, nullptr);
    buffer->EndClip(clip);
    SpySurface spy;
    buffer->Replay(&spy, nullptr);
    const std::string token = SpySurface::Ptr(reinterpret_cast<void*>(0x100));
    EXPECT_EQ(spy.calls,
              (Calls{"BeginClipRegion {(0,0,4,4)},1", "EndClip " + token, "FillRect 0,0,1,1,null"}));
}

// Replaying a buffer into itself copies what it held once and stops.
TEST(IGPSurfaceBufferTest, ReplayEndsAtTheInstructionLastWhenItBegan)
{
    Buffer buffer = MakeBuffer();
    buffer->FillRect(0, 0, 1, 1, nullptr);
    buffer->DrawLine(0, 0, 2, 2, nullptr);
    // Each replayed call is appended to the very recording being read. The end is therefore fixed
    // when Replay starts; otherwise it would keep meeting its own copies and never stop. Two calls
    // become four.
    buffer->Replay(buffer.get(), nullptr);
    SpySurface spy;
    buffer->Replay(&spy, nullptr);
    EXPECT_EQ(spy.calls, (Calls{"FillRect 0,0,1,1,null", "DrawLine 0,0,2,2,null", "FillRect 0,0,1,1,null",
                                "DrawLine 0,0,2,2,null"}));
}

// The stand-ins a buffer hands out for a GetPiece of the rectangle and a GetFullPiece.
struct StandIns
{
    StandIns(IGPSurfaceBuffer& buffer, const CGPRect& rect)
    {
        IGPPieceData* out = nullptr;
        buffer.GetPiece(&rect, &out);
        piece = RefPtr<IGPPieceData>::Adopt(out);
        full = RefPtr<IGPPieceData>::Adopt(buffer.GetFullPiece());
    }
    // Tests unpack the struct with auto [piece, full], which goes by declaration order. Both
    // members have the same type, so swapping them would compile and mix them up silently.
    RefPtr<IGPPieceData> piece;
    RefPtr<IGPPieceData> full;
};

// A target without pieces: the pieces calls are dropped and the stand-ins stay empty.
TEST(IGPSurfaceBufferTest, ReplayOntoATargetWithoutPieces)
{
    Buffer buffer = MakeBuffer();
    CGPRect rect(0, 0, 2, 2);
    auto [piece, full] = StandIns(*buffer, rect);
    buffer->SetPiece(&rect, piece.Get());
    buffer->SetPiecePixel(1, 1, 0xAB);
    buffer->UpdatePiece(&rect, &rect, nullptr);
    buffer->OverwritePiece(&rect, 0);
    buffer->ZeroPiece(&rect);
    buffer->PopSurfacePart(nullptr, CGPSurfaceTransformer::kRotate);
    SpySurface spy;
    // Makes the spy answer null when asked for its pieces, so Replay has nowhere to send these
    // calls.
    spy.piecesAnswer = nullptr;
    buffer->Replay(&spy, nullptr);
    EXPECT_EQ(spy.calls, Calls{});
    EXPECT_EQ(piece->GetWidth(), 0);
    EXPECT_EQ(full->GetPixels(), nullptr);
}

// GetPiece must return something before a target exists. The buffer gives out an empty piece, and
// Replay fills that same object, so the reference the caller already holds sees the pixels later.
TEST(IGPSurfaceBufferTest, PiecesAreStandInsFilledAtReplay)
{
    Buffer buffer = MakeBuffer();
    CGPRect rect(1, 0, 3, 2);
    auto [piece, full] = StandIns(*buffer, rect);
    ASSERT_TRUE(piece);
    ASSERT_TRUE(full);
    EXPECT_EQ(piece->GetWidth(), 0);
    // A piece given to SetPiece is held: the caller may let go of it at once.
    {
        RefPtr<IGPPieceData> written = RefPtr<IGPPieceData>::Adopt(CGPPieceData::Create(1, 1));
        written->GetPixels()[0] = 0xEE;
        CGPRect at(0, 0, 1, 1);
        buffer->SetPiece(&at, written.Get());
    }
    buffer->GetPiece(&rect, nullptr);
    MemorySurface target(4, 3, 0xCC);
    buffer->Replay(&target, nullptr);
    EXPECT_EQ(piece->GetWidth(), 2);
    EXPECT_EQ(piece->GetHeight(), 2);
    // The piece starts at (1,0) of the target and so has the fill value 0xCC; the 0xEE written by
    // SetPiece lies outside it, at (0,0). The full piece takes the target's width, 4.
    EXPECT_EQ(piece->GetPixels()[0], 0xCCu);
    EXPECT_EQ(full->GetWidth(), 4);
    EXPECT_EQ(target.At(0, 0), 0xEEu);
}

using Log = std::vector<std::string>;

// Writes its begin, end and destruction into the test's log, which shows when a part is used and
// how often it is deleted. It keeps only a reference, so the log has to outlive the part.
class BufferLoggingPart final : public CGPSurfaceTransformer::CGPSurfacePart
{
public:
    explicit BufferLoggingPart(Log& log) : CGPSurfacePart(CGPRect()), m_log(log) {}
    ~BufferLoggingPart() override { m_log.push_back("delete"); }
    void Begin(IGPSurface* s) override { m_log.push_back("begin on " + SpySurface::Ptr(s)); }
    void End(IGPSurface* s) override { m_log.push_back("end on " + SpySurface::Ptr(s)); }

private:
    Log& m_log;
};

// A part has one owner at a time. Push moves it into the buffer, the first Replay moves it on into
// the stacks it was given, and the matching pop ends and deletes it there.
TEST(IGPSurfaceBufferTest, PartsAreHandedToTheReplaysStacksOnce)
{
    Log log;
    Buffer buffer = MakeBuffer();
    buffer->PushSurfacePart(nullptr, CGPSurfaceTransformer::kZoom, std::make_unique<BufferLoggingPart>(log));
    buffer->PopSurfacePart(nullptr, CGPSurfaceTransformer::kZoom);
    EXPECT_EQ(log, Log{});
    SpySurface target;
    CGPSurfaceTransformer stacks;
    buffer->Replay(&target, &stacks);
    const std::string on = SpySurface::Ptr(static_cast<IGPSurface*>(&target));
    EXPECT_EQ(log, (Log{"begin on " + on, "end on " + on, "delete"}));
    log.clear();
    buffer->Replay(&target, &stacks);
    EXPECT_EQ(log, Log{});
}

// Without stacks Replay cannot hand the part over, so it never begins and stays with the buffer,
// whose end deletes it exactly once.
TEST(IGPSurfaceBufferTest, PartsNeverHandedOverGoWithTheBuffer)
{
    Log log;
    {
        Buffer buffer = MakeBuffer();
        buffer->PushSurfacePart(nullptr, CGPSurfaceTransformer::kFlip,
                                std::make_unique<BufferLoggingPart>(log));
        SpySurface target;
        buffer->Replay(&target, nullptr);
    }
    EXPECT_EQ(log, Log{"delete"});
}

} // namespace
