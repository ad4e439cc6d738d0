/*
 * Checks the font cache through three counters: the fonts GDI was asked to make, the fonts leaked,
 * and the fonts currently kept. Each test asks the cache for keys that differ in a known way and
 * compares the shared fonts it gets with those counts. A font stays alive while either the cache
 * or a caller holds it, so when a returned font is let go decides what the cache may drop. The
 * last test reaches the process-wide cache through text measuring instead of a cache of its own.
 */
#include "platform_win32/win32/gdi/GdiFontCache.h"

#include <windows.h>

#include <string>
#include <vector>

#include "common/graphics/CGPFont.h"
#include "platform_win32/win32/support/GdiTestDC.h"
#include "platform_win32/win32/surface/CQXVGdiText.h"

#include <gtest/gtest.h>

namespace {

// Fields not set here keep the key's defaults, so two keys from this helper differ in height
// alone.
GdiFontKey Key(int height)
{
    GdiFontKey key;
    key.face = "Tahoma";
    key.height = height;
    return key;
}

// The count may include fonts kept by other caches, so the tests compare it with an earlier
// reading rather than with zero.
int64_t Kept()
{
    return GetGdiObjectCounts().kept;
}

TEST(GdiFontCacheTest, AKeyAskedAgainAnswersTheFontMadeForIt)
{
    GdiLeakCheck leaks;
    GdiFontCache cache(4);
    SharedGdiFont first = cache.Get(Key(-13));
    ASSERT_TRUE(first);
    for (int ask = 0; ask < 100; ++ask)
        EXPECT_EQ(cache.Get(Key(-13)), first);
    EXPECT_EQ(leaks.Made(), 1);
    EXPECT_EQ(cache.GetCount(), 1u);
}

TEST(GdiFontCacheTest, EveryPartOfTheKeyTellsFontsApart)
{
    struct Case
    {
        const char* name;
        void (*change)(GdiFontKey&);
    };
    const Case cases[] = {
        {"face", [](GdiFontKey& k) { k.face = "Arial"; }},
        {"height", [](GdiFontKey& k) { k.height = -14; }},
        {"width", [](GdiFontKey& k) { k.width = 9; }},
        {"escapement", [](GdiFontKey& k) { k.escapement = 900; }},
        {"bold", [](GdiFontKey& k) { k.bold = true; }},
        {"italic", [](GdiFontKey& k) { k.italic = true; }},
        {"underline", [](GdiFontKey& k) { k.underline = true; }},
        {"strike-out", [](GdiFontKey& k) { k.strikeOut = true; }},
    };
    // Room for 16 exceeds the nine fonts made here, one plain and eight changed, so no font is
    // dropped for lack of room.
    GdiFontCache cache(16);
    SharedGdiFont plain = cache.Get(Key(-13));
    ASSERT_TRUE(plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdiFontKey key = Key(-13);
        c.change(key);
        SharedGdiFont other = cache.Get(key);
        ASSERT_TRUE(other);
        // Both fonts are still held here, so GDI cannot have reused one handle value for the
        // other.
        EXPECT_NE(other->Get(), plain->Get());
        EXPECT_EQ(cache.Get(key), other) << "the changed key is kept too";
    }
}

TEST(GdiFontCacheTest, KeepsAtMostItsRoomOfFontsNoCallerHolds)
{
    GdiLeakCheck leaks;
    const int64_t keptBefore = Kept();
    {
        GdiFontCache cache(2);
        // Heights -10 to -29 make 20 fonts, and each result is let go at once. With room for two,
        // 18 are deleted again.
        for (int height = -10; height > -30; --height)
            (void)cache.Get(Key(height));
        EXPECT_EQ(cache.GetCount(), 2u);
        EXPECT_EQ(Kept() - keptBefore, 2);
        EXPECT_EQ(leaks.Made(), 20);
        // Two fonts are still alive here, so a kept font does not count as leaked.
        EXPECT_EQ(leaks.Leaked(), 0);
        // The two most recently asked stay: asking them again makes nothing.
        (void)cache.Get(Key(-28));
        (void)cache.Get(Key(-29));
        EXPECT_EQ(leaks.Made(), 20);
    }
    EXPECT_EQ(Kept(), keptBefore) << "the cache's fonts go with it";
    EXPECT_EQ(leaks.Leaked(), 0);
}

TEST(GdiFontCacheTest, AFontACallerHoldsIsNeverDeletedUnderIt)
{
    GdiLeakCheck leaks;
    GdiFontCache cache(1);
    std::vector<SharedGdiFont> held;
    for (int height = -10; height > -14; --height)
        held.push_back(cache.Get(Key(height)));
    EXPECT_EQ(cache.GetCount(), 4u) << "held fonts stay beyond the room";
    for (const SharedGdiFont& font : held) {
        LOGFONTW log{};
        // GetObjectW answers 0 for a deleted handle, so the full size shows that the font is still
        // alive.
        EXPECT_EQ(::GetObjectW(font->Get(), sizeof log, &log), static_cast<int>(sizeof log));
    }
    // Letting go drops nothing by itself; the trim happens when the next line makes a fifth font,
    // which is then the only one left.
    held.clear();
    (void)cache.Get(Key(-20));
    EXPECT_EQ(cache.GetCount(), 1u) << "let go, they are dropped at the next font made";
    // Unlike the trim, this drops an unheld font even when it fits the room.
    cache.DropUnused();
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(leaks.Leaked(), 0);
}

// A list lays out its rows by measuring each row's texts: the font of a descriptor is made
// once however many texts are measured in it.
TEST(GdiFontCacheTest, MeasuresInOneFontMakeOneFontAtEveryCount)
{
    GdiTestDC dc(4, 4, 0);
    CGPFont font;
    font.SetFace("Arial");
    font.SetSize(11);
    for (const int measures : {10, 1000}) {
        SCOPED_TRACE(measures);
        // Empties the shared cache of unheld fonts, or the second round would find the font of the
        // first and make none.
        GdiFontCache::Process().DropUnused();
        GdiLeakCheck leaks;
        for (int index = 0; index < measures; ++index) {
            int size[2] = {0, 0};
            // 100003 is prime, so every index gives another number and no text repeats: index 13
            // gives 102947 % 100003 = 2944.
            const std::string text = "file " + std::to_string(index * 7919 % 100003) + ".txt";
            // Even calls pass a device context and odd ones null; both ways must end in the same
            // font.
            CQXVGdiText::MeasureText(index % 2 == 0 ? dc.Get() : nullptr, text.c_str(), &font, size);
            ASSERT_GT(size[0], 0);
        }
        EXPECT_EQ(leaks.Made(), 1);
        EXPECT_EQ(leaks.Leaked(), 0);
    }
}

} // namespace
