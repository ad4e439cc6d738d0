#include "gui/painting/painters/CLQShadowPainterDefault.h"

#include <cstdio>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "GP/PainterContext.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQDropShadow.h"
#include "gui/painting/support/DirectMemorySurface.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

constexpr uint32_t kWhite = 0xFFFFFF;

// The colour (without alpha) a white pixel turns into under each ring of the default
// factors.
constexpr uint32_t kRing0 = 0xF8E0D8; // (216, 224, 248)
constexpr uint32_t kRing1 = 0xFAE7E1; // (225, 231, 250)
constexpr uint32_t kRing2 = 0xFBEFEB; // (235, 239, 251)

TEST(CLQDropShadowTest, DepthIsHeldToThreeToEightRings)
{
    EXPECT_EQ(CLQDropShadow(0).GetDepth(), 3);
    EXPECT_EQ(CLQDropShadow(5).GetDepth(), 5);
    EXPECT_EQ(CLQDropShadow(100).GetDepth(), 8);
}

TEST(CLQDropShadowTest, SettingFactorsOutsideTheRingsChangesNothing)
{
    CLQDropShadow shadow(3);
    EXPECT_EQ(shadow.GetRingFactors(0), 0xF9E1D9u);
    for (int32_t ring : {8, -1, 1000}) {
        shadow.SetRingFactors(ring, 0x123456);
        for (int32_t i = 0; i < CLQDropShadow::kMaxRings; ++i)
            EXPECT_NE(shadow.GetRingFactors(i), 0x123456u);
    }
    shadow.SetRingFactors(0, 0xFF808080);
    EXPECT_EQ(shadow.GetRingFactors(0), 0x808080u);

    MemorySurface surface(40, 40, ColorToPixel(kWhite));
    shadow.Darken(surface, CGPRect(0, 0, 30, 30));
    EXPECT_EQ(PixelToColor(surface.At(27, 20)), 0x7F7F7Fu); // ring 0 of the right band
}

// The pixels a darkening writes, in order, with how often each was written.
std::multiset<std::pair<int, int>> Written(const Calls& calls)
{
    std::multiset<std::pair<int, int>> pixels;
    for (const std::string& call : calls) {
        int x = 0;
        int y = 0;
        if (std::sscanf(call.c_str(), "SetPixel %d,%d,", &x, &y) == 2)
            pixels.insert({x, y});
    }
    return pixels;
}

// As the loops say: on a side shorter than 2 x depth + 4 the band loops do not run and the
// left end of the bottom band overlaps the corner, so those pixels are darkened twice.
TEST(CLQDropShadowTest, ShortSidesDarkenSomePixelsTwice)
{
    SpySurface spy;
    spy.offersShading = false;
    CLQDropShadow(3).Darken(spy, CGPRect(0, 0, 8, 20));
    const auto pixels = Written(spy.calls);
    for (int y = 17; y <= 19; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(pixels.count({5, y}), 2u);
    }
    // The right band (3 x 11) and the triangles (6 x 3), nothing of the bottom band.
    EXPECT_EQ(pixels.size(), 51u);
    for (const auto& pixel : pixels)
        EXPECT_GE(pixel.first, 3);
}

// A surface that takes shade runs gets the whole shadow in one call: a row and a column per
// ring (see note [drop shadow runs]). A recording surface keeps that call as one
// instruction, where reading back pixel by pixel would keep a read answered 0 and a write of
// opaque black for each of the 204 pixels; its replay darkens the target's own pixels, as
// darkening the target directly does.
TEST(CLQDropShadowTest, ARecordingSurfaceKeepsOneOperationThatDarkensTheTarget)
{
    const CGPRect rect(10, 10, 60, 40);
    IGPSurfaceBuffer recording;
    CLQDropShadow(3).Darken(recording, rect);
    SpySurface spy;
    recording.Replay(&spy, nullptr);
    EXPECT_EQ(spy.calls, Calls{"ShadePixels 6,(13,37,58,38)*00F9E1D9 (14,38,59,39)*00FBE8E2 "
                               "(15,39,58,40)*00FCF0EC (57,13,58,37)*00F9E1D9 (58,14,59,38)*00FBE8E2 "
                               "(59,15,60,38)*00FCF0EC"});

    MemorySurface replayed(80, 60, ColorToPixel(kWhite));
    recording.Replay(&replayed, nullptr);
    MemorySurface direct(80, 60, ColorToPixel(kWhite));
    CLQDropShadow(3).Darken(direct, rect);
    EXPECT_EQ(replayed.pixels, direct.pixels);
    EXPECT_EQ(PixelToColor(replayed.At(57, 20)), kRing0);
}

// A memory surface over irregular pixels whose GetPixel also answers an irregular alpha
// byte, and which folds every pixel call (name, place, colour) into a hash in call order.
class PixelLogSurface : public MemorySurface
{
public:
    PixelLogSurface(int width, int height, uint32_t seed) : MemorySurface(width, height, 0), m_random(seed)
    {
        for (uint32_t& pixel : pixels)
            pixel = static_cast<uint32_t>(m_random());
    }
    uint32_t GetPixel(int x, int y) override
    {
        uint32_t color = MemorySurface::GetPixel(x, y) | (static_cast<uint32_t>(m_random()) & 0xFF000000u);
        Fold(1, x, y, color);
        return color;
    }
    void SetPixel(int x, int y, uint32_t color) override
    {
        Fold(2, x, y, color);
        MemorySurface::SetPixel(x, y, color);
    }
    // FNV-1a over the pixels, little end first.
    uint64_t PixelsHash() const
    {
        uint64_t hash = kOffsetBasis;
        for (uint32_t pixel : pixels)
            for (int shift = 0; shift < 32; shift += 8)
                hash = (hash ^ (pixel >> shift & 0xFF)) * kPrime;
        return hash;
    }

    uint64_t callsHash = kOffsetBasis;
    int calls = 0;

private:
    static constexpr uint64_t kOffsetBasis = 0xCBF29CE484222325ull;
    static constexpr uint64_t kPrime = 0x100000001B3ull;
    void Fold(uint32_t kind, int x, int y, uint32_t color)
    {
        ++calls;
        for (uint32_t word : {kind, static_cast<uint32_t>(x), static_cast<uint32_t>(y), color})
            for (int shift = 0; shift < 32; shift += 8)
                callsHash = (callsHash ^ (word >> shift & 0xFF)) * kPrime;
    }

    std::mt19937 m_random;
};

// Golden outputs: the exact pixels and the exact sequence of pixel calls (the runs' order,
// see note [drop shadow runs]) for every depth, on irregular pixels, over rectangles with long and short
// sides, reaching past the surface's edges, with factors of 0 and 255; the same when the shadow is recorded
// and the recording replayed onto the surface.
TEST(CLQDropShadowTest, DarkensIrregularPixelsExactlyAsBefore)
{
    struct Case
    {
        int depth;
        CGPRect rect;
        uint32_t ring0Factors; // 0: the defaults
        int calls;
        uint64_t pixelsHash;
        uint64_t callsHash;
    };
    const Case kCases[] = {
        {3, CGPRect(5, 7, 131, 90), 0, 1182, 0x34003EF5E86A55F8ull, 0xF4230C415EB561A1ull},
        {4, CGPRect(0, 0, 97, 41), 0, 988, 0x49E25708A33113EAull, 0x92611D7A4EE397B8ull},
        {5, CGPRect(30, 20, 45, 33), 0, 110, 0x9D60C7BD976DB18Eull, 0x7797863EB0512655ull},
        {6, CGPRect(-20, -9, 70, 60), 0xFF00FF, 1674, 0xC819530D24226829ull, 0xF828DD082140BF9Dull},
        {7, CGPRect(60, 50, 170, 130), 0x0180FE, 2352, 0x07CFEB65B8B70776ull, 0x97CA8796DB017E8Aull},
        {8, CGPRect(11, 13, 139, 101), 0, 3064, 0x1D61F5D540F94BB5ull, 0xD4ADBC9EA0031FD4ull},
        {8, CGPRect(2, 3, 9, 12), 0, 216, 0xC3D12BD7731214B7ull, 0xE1F0BD6FD397B500ull},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.depth);
        SCOPED_TRACE(c.rect.left);
        CLQDropShadow shadow(c.depth);
        if (c.ring0Factors != 0)
            shadow.SetRingFactors(0, c.ring0Factors);
        IGPSurfaceBuffer recording;
        shadow.Darken(recording, c.rect);
        for (const bool recorded : {false, true}) {
            SCOPED_TRACE(recorded ? "recorded" : "direct");
            PixelLogSurface surface(150, 110, static_cast<uint32_t>(c.depth * 1000 + c.rect.left));
            if (recorded)
                recording.Replay(&surface, nullptr);
            else
                shadow.Darken(surface, c.rect);
            EXPECT_EQ(surface.calls, c.calls);
            EXPECT_EQ(surface.PixelsHash(), c.pixelsHash);
            EXPECT_EQ(surface.callsHash, c.callsHash);
        }
    }
}

// The pixels of note [drop shadow], one pair of pixel calls each in the note's order.
void DarkenPixelByPixel(IGPSurface& surface, int d, const CGPRect& rect, const CLQDropShadow& shadow)
{
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    const auto darken = [&](int x, int y, int ring) {
        const uint32_t f = shadow.GetRingFactors(ring);
        const uint32_t c = surface.GetPixel(x, y);
        const uint32_t red = (c & 0xFF) * (f & 0xFF) >> 8;
        const uint32_t green = (c >> 8 & 0xFF) * (f >> 8 & 0xFF) >> 8;
        const uint32_t blue = (c >> 16 & 0xFF) * (f >> 16 & 0xFF) >> 8;
        surface.SetPixel(x, y, 0xFF000000u | blue << 16 | green << 8 | red);
    };
    for (int j = 0; j < d; ++j)
        for (int x = l + d + 3; x <= r - d - 1; ++x)
            darken(x, b - d + j, j);
    for (int j = 0; j < d; ++j)
        for (int y = t + d + 3; y <= b - d - 1; ++y)
            darken(r - d + j, y, j);
    for (int j = 0; j < d; ++j) {
        for (int k = 0; j + k < d; ++k) {
            darken(r - d + j, b - d + k, std::max(j, k));
            darken(r - d + j, t + 2 + d - k, j);
            darken(l + d + 2 - j, b - d + k, k);
        }
    }
}

// Differential: the runs give the bytes of the note's pixel walk at every depth, on every
// size from nothing to well past where the ends stop meeting the corner (2 x depth + 2),
// with factors that make the order of double darkening show.
TEST(CLQDropShadowTest, RunsGiveThePixelWalksBytesAtEverySize)
{
    for (int depth = 3; depth <= CLQDropShadow::kMaxRings; ++depth) {
        CLQDropShadow shadow(depth);
        shadow.SetRingFactors(0, 0x0180FE);
        shadow.SetRingFactors(1, 0xC0A9F3);
        for (int width = 0; width <= 2 * depth + 6; ++width) {
            for (int height = 0; height <= 2 * depth + 6; ++height) {
                SCOPED_TRACE(::testing::Message() << depth << ": " << width << " x " << height);
                const CGPRect rect(4, 5, 4 + width, 5 + height);
                PixelLogSurface byRuns(32, 32, static_cast<uint32_t>(width * 64 + height));
                PixelLogSurface byWalk(32, 32, static_cast<uint32_t>(width * 64 + height));
                shadow.Darken(byRuns, rect);
                DarkenPixelByPixel(byWalk, depth, rect, shadow);
                ASSERT_EQ(byRuns.pixels, byWalk.pixels);
                ASSERT_EQ(byRuns.calls, byWalk.calls);
            }
        }
    }
}

enum class Reached
{
    None,
    Some,
    All
};

// A surface that hands out its pixels gets the same bytes as through its pixel calls alone,
// whether the window of reachable pixels holds the whole shadow, cuts it on any side or
// misses it, with shadows reaching past the buffer and short sides darkened twice.
TEST(CLQDropShadowTest, PixelsInMemoryGiveWhatThePixelCallsGive)
{
    struct Case
    {
        const char* name;
        int depth;
        CGPRect rect;
        CGPRect window;
        Reached reached; // the shadow's pixels within the window
    };
    const Case kCases[] = {
        {"the whole buffer", 3, CGPRect(5, 7, 131, 90), CGPRect(0, 0, 150, 110), Reached::All},
        {"past the buffer's edges", 6, CGPRect(-20, -9, 153, 113), CGPRect(0, 0, 150, 110), Reached::Some},
        {"cut on the left and top", 4, CGPRect(10, 10, 97, 81), CGPRect(40, 30, 150, 110), Reached::Some},
        {"the bottom band cut on the right", 5, CGPRect(10, 10, 97, 81), CGPRect(0, 0, 60, 78),
         Reached::Some},
        {"the right band cut at the bottom", 5, CGPRect(10, 10, 97, 81), CGPRect(0, 0, 95, 50),
         Reached::Some},
        {"a window inside the bands", 8, CGPRect(11, 13, 139, 101), CGPRect(60, 50, 135, 97), Reached::Some},
        {"a window beside the shadow", 3, CGPRect(5, 5, 60, 50), CGPRect(80, 60, 150, 110), Reached::None},
        {"short sides", 8, CGPRect(2, 3, 9, 12), CGPRect(0, 0, 150, 110), Reached::All},
        {"short sides cut", 7, CGPRect(30, 20, 45, 33), CGPRect(36, 24, 41, 30), Reached::Some},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DirectMemorySurface inMemory(150, 110, c.window, 7);
        DirectMemorySurface byCalls(150, 110, c.window, 7);
        byCalls.reachable = false;
        CLQDropShadow shadow(c.depth);
        shadow.SetRingFactors(1, 0x0180FE);
        shadow.Darken(inMemory, c.rect);
        shadow.Darken(byCalls, c.rect);
        EXPECT_EQ(inMemory.pixels, byCalls.pixels);
        switch (c.reached) {
        case Reached::None:
            EXPECT_EQ(inMemory.pixelCalls, byCalls.pixelCalls);
            break;
        case Reached::Some:
            EXPECT_TRUE(inMemory.pixelCalls > 0 && inMemory.pixelCalls < byCalls.pixelCalls);
            break;
        case Reached::All:
            EXPECT_EQ(inMemory.pixelCalls, 0);
            break;
        }
    }
}

// A surface with its pixels in memory placed after another part, so that its parts lie at
// other offsets than a plain one's.
class PolymorphicPart
{
public:
    virtual ~PolymorphicPart() = default;
    virtual int Tag() { return 7; }
};
class OffsetDirectSurface : public PolymorphicPart, public DirectMemorySurface
{
public:
    using DirectMemorySurface::DirectMemorySurface;
};
// Pixels in memory and shade runs both: the pixels in memory are used.
class DirectAndShadingSurface : public DirectMemorySurface, public IGPSurfaceShading
{
public:
    using DirectMemorySurface::DirectMemorySurface;
    bool ShadePixels(const GPShadeRun*, int32_t) override
    {
        ++shadeCalls;
        return false;
    }
    int shadeCalls = 0;
};

// Surfaces of many classes drawn on in turn, more than a thread keeps in mind, each in both
// orders: every one takes its own way (pixels in memory, one shading call, pixel calls) to the
// same pixels.
TEST(CLQDropShadowTest, SurfacesOfManyClassesInTurnEachTakeTheirOwnWay)
{
    const CGPRect rect(5, 7, 131, 90);
    const CGPRect window(0, 0, 150, 110);
    DirectMemorySurface expected(150, 110, window, 3);
    expected.reachable = false;
    CLQDropShadow(4).Darken(expected, rect);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        DirectMemorySurface direct(150, 110, window, 3);
        OffsetDirectSurface offset(150, 110, window, 3);
        DirectAndShadingSurface both(150, 110, window, 3);
        DirectMemorySurface unreachable(150, 110, window, 3);
        unreachable.reachable = false;
        SpySurface spy;
        IGPSurfaceBuffer recording;
        PixelLogSurface logged(150, 110, 3);
        IGPSurface* const kInTurn[] = {&direct, &spy, &offset, &logged, &both, &recording, &unreachable};
        const int count = static_cast<int>(std::size(kInTurn));
        for (int i = 0; i < count; ++i)
            CLQDropShadow(4).Darken(*kInTurn[round % 2 == 0 ? i : count - 1 - i], rect);
        EXPECT_EQ(direct.pixelCalls, 0);
        EXPECT_EQ(direct.pixels, expected.pixels);
        EXPECT_EQ(offset.pixelCalls, 0);
        EXPECT_EQ(offset.Tag(), 7);
        EXPECT_EQ(offset.pixels, expected.pixels);
        EXPECT_EQ(both.pixelCalls, 0);
        EXPECT_EQ(both.shadeCalls, 0);
        EXPECT_EQ(both.pixels, expected.pixels);
        EXPECT_EQ(unreachable.pixels, expected.pixels);
        EXPECT_EQ(unreachable.pixelCalls, expected.pixelCalls);
        ASSERT_EQ(spy.calls.size(), 1u);
        EXPECT_EQ(spy.calls[0].rfind("ShadePixels ", 0), 0u);
        EXPECT_GT(logged.calls, 0);
        SpySurface replayed;
        recording.Replay(&replayed, nullptr);
        EXPECT_EQ(replayed.calls, spy.calls);
    }
}

// On white, inside a decoration with edge (0, 0, 3, 3): the bands keep inside the rectangle.
TEST(CLQShadowPainterDefaultTest, DarkensTheBandsRingByRing)
{
    MemorySurface surface(80, 60, ColorToPixel(kWhite));
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetEdge("edge", CGPEdge(0, 0, 3, 3));
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    CLQShadowPainterDefault painter;
    const CGPRect rect(10, 10, 60, 40);
    painter.Draw(&surface, &rect, &context);

    int changed = 0;
    for (uint32_t pixel : surface.pixels)
        changed += pixel != ColorToPixel(kWhite);
    EXPECT_EQ(changed, 204);
    struct Case
    {
        const char* name;
        int x;
        int y;
        uint32_t expected;
    };
    constexpr Case kCases[] = {
        {"bottom band ring 0", 16, 37, kRing0},
        {"bottom band end", 56, 39, kRing2},
        {"before the bottom band", 15, 38, kRing1},
        {"left of it all", 12, 37, kWhite},
        {"right band ring 0 from y 13", 57, 13, kRing0},
        {"above it", 57, 12, kWhite},
        {"right band ring 1", 58, 16, kRing1},
        {"corner ring 0", 57, 37, kRing0},
        {"corner (57,39)", 57, 39, kRing2},
        {"corner (59,37)", 59, 37, kRing2},
        {"outside the triangle", 59, 39, kWhite},
        {"inside the widget", 56, 36, kWhite},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PixelToColor(surface.At(c.x, c.y)), c.expected);
    }
}

TEST(CLQShadowPainterDefaultTest, KindFactorsAndMissingBag)
{
    CLQShadowPainterDefault painter;
    EXPECT_EQ(painter.GetKind(), 1004);
    EXPECT_STREQ(painter.GetTypeName(), "shadow");
    painter.SetRingFactors(8, 0x000000); // ignored
    painter.SetRingFactors(0, 0x808080);

    // Without a bag the edge is zero: the bands lie outside the rectangle by the depth.
    MemorySurface surface(80, 60, ColorToPixel(kWhite));
    const CGPRect rect(10, 10, 57, 37);
    painter.Draw(&surface, &rect, nullptr);
    EXPECT_EQ(PixelToColor(surface.At(57, 20)), 0x7F7F7Fu);
    EXPECT_EQ(PixelToColor(surface.At(58, 20)), kRing1);
    painter.Draw(nullptr, &rect, nullptr);
    painter.Draw(&surface, nullptr, nullptr);
}

} // namespace
