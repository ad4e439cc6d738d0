/*
 * Checks that text sizes and font metrics are asked of GDI once and answered from memory
 * afterwards, without going stale or growing past their limits. The first tests drive
 * GdiCachedFont directly; the later ones go through CQXVGdiText and the process-wide GdiFontCache.
 * The counters of reads, runs and kept measures outlive a single test, so the tests compare them
 * with a value taken beforehand. Tests that expect an exact count through the cache first drop its
 * unused fonts, since a font left from earlier would already hold the answers.
 */
#include "platform_win32/win32/gdi/GdiCachedFont.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/graphics/CGPFont.h"
#include "platform_win32/win32/gdi/GdiFontCache.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/support/GdiTestDC.h"
#include "platform_win32/win32/surface/CQXVGdiText.h"

#include <gtest/gtest.h>

namespace {

// A negative height asks for the character height without internal leading; a positive one would
// be the cell height.
GdiFont MakeGdiFont(int height)
{
    return GdiFont(CountMade(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                           DEFAULT_PITCH | FF_SWISS, L"Tahoma")));
}

TEST(GdiCachedFontTest, KeepsASizeByStateAndText)
{
    GdiCachedFont font(MakeGdiFont(-13));
    // The fields are, in order, letter spacing, horizontal resolution, vertical resolution and
    // turn, as the cases below vary them one at a time.
    const GdiMeasureState state{0, 96, 96, 0};
    const int kept[2] = {40, 16};
    font.KeepMeasure(state, u"file.txt", kept);
    struct Case
    {
        const char* name;
        GdiMeasureState state;
        std::u16string text;
        bool found;
    };
    // After the first case, each one differs from the kept key in a single part, so a miss shows
    // that this very part is compared. The trailing space catches a comparison that stops at the
    // kept text's length.
    const Case cases[] = {
        {"same state and text", state, u"file.txt", true},
        {"other text", state, u"file.txu", false},
        {"longer text", state, u"file.txt ", false},
        {"letter spacing", {1, 96, 96, 0}, u"file.txt", false},
        {"horizontal resolution", {0, 120, 96, 0}, u"file.txt", false},
        {"vertical resolution", {0, 96, 120, 0}, u"file.txt", false},
        {"turn", {0, 96, 96, 90}, u"file.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with a value unlike 40 and 16, so a call that reports a find but writes no size
        // fails the checks below.
        int size[2] = {static_cast<int>(0xDEADBEEF), static_cast<int>(0xDEADBEEF)};
        EXPECT_EQ(font.FindMeasure(c.state, c.text, size), c.found);
        if (c.found) {
            EXPECT_EQ(size[0], kept[0]);
            EXPECT_EQ(size[1], kept[1]);
        }
    }
}

TEST(GdiCachedFontTest, KeepsAtMostItsRoomOfMeasures)
{
    GdiCachedFont font(MakeGdiFont(-13));
    const GdiMeasureState state{0, 96, 96, 0};
    const int kept[2] = {1, 2};
    // Fills the store exactly to its limit with the distinct texts "0", "1" and so on. The digits
    // are plain ASCII, so widening them char by char gives correct UTF-16.
    for (size_t index = 0; index < GdiCachedFont::kMeasureRoom; ++index) {
        const std::string text = std::to_string(index);
        font.KeepMeasure(state, std::u16string(text.begin(), text.end()), kept);
    }
    int size[2] = {};
    // A store that is exactly full must still hold its first entry; only the next new text makes
    // it start again.
    EXPECT_TRUE(font.FindMeasure(state, u"0", size));
    font.KeepMeasure(state, u"one more", kept);
    EXPECT_FALSE(font.FindMeasure(state, u"0", size)) << "the full store starts again";
    // The measure that found the store full is itself kept, after the older ones have gone.
    EXPECT_TRUE(font.FindMeasure(state, u"one more", size));
}

TEST(GdiCachedFontTest, AllFontsTogetherKeepAtMostTheProcessRoom)
{
    const GdiMeasureState state{0, 96, 96, 0};
    const int kept[2] = {1, 2};
    const int64_t before = GdiCachedFont::GetKeptMeasures();
    {
        std::vector<std::unique_ptr<GdiCachedFont>> fonts;
        // Makes just enough fonts that their full stores together would exceed the process limit.
        // With a room of 100 and a process room of 1000, for example, made runs from 0 to 10, and
        // 11 fonts offer 1100 measures.
        for (int64_t made = 0;
             made * static_cast<int64_t>(GdiCachedFont::kMeasureRoom) <= GdiCachedFont::kProcessMeasureRoom;
             ++made)
            fonts.push_back(std::make_unique<GdiCachedFont>(MakeGdiFont(-10 - static_cast<int>(made))));
        for (const std::unique_ptr<GdiCachedFont>& font : fonts) {
            for (size_t index = 0; index < GdiCachedFont::kMeasureRoom; ++index) {
                const std::string text = std::to_string(index);
                font->KeepMeasure(state, std::u16string(text.begin(), text.end()), kept);
                // Checked after each keep, not just at the end, so a brief overshoot fails too.
                ASSERT_LE(GdiCachedFont::GetKeptMeasures(), GdiCachedFont::kProcessMeasureRoom);
            }
        }
        EXPECT_GT(GdiCachedFont::GetKeptMeasures(), before);
    }
    // The vector has been destroyed by now, and its fonts must have taken their measures off the
    // shared count.
    EXPECT_EQ(GdiCachedFont::GetKeptMeasures(), before) << "a font's measures go with it";
}

TEST(GdiCachedFontTest, ScreenMetricsAreReadOnceAndAreTheScreensOwn)
{
    GdiCachedFont font(MakeGdiFont(-17));
    TEXTMETRICW expected{};
    {
        // The expected metrics come straight from GDI, and the font is deselected again before the
        // screen context is released.
        ScreenDC screen;
        HGDIOBJ previous = ::SelectObject(screen.Get(), font.Get());
        ASSERT_TRUE(::GetTextMetricsW(screen.Get(), &expected));
        ::SelectObject(screen.Get(), previous);
    }
    // Taken after the direct reading above, so the difference covers only what the font itself
    // asks of the screen.
    const int64_t before = GdiCachedFont::GetScreenMetricsReads();
    for (int ask = 0; ask < 20; ++ask) {
        TEXTMETRICW metrics{};
        ASSERT_TRUE(font.GetScreenMetrics(metrics));
        EXPECT_EQ(metrics.tmHeight, expected.tmHeight);
        EXPECT_EQ(metrics.tmAveCharWidth, expected.tmAveCharWidth);
        EXPECT_EQ(metrics.tmDescent, expected.tmDescent);
    }
    EXPECT_EQ(GdiCachedFont::GetScreenMetricsReads() - before, 1);
}

// Each static of a list row keeps a font descriptor of its own, whose metrics start stale:
// the screen is asked once for every descriptor of the same font, however many there are.
TEST(GdiCachedFontTest, StaleDescriptorsOfOneFontReadTheScreenOnce)
{
    for (const int descriptors : {5, 500}) {
        SCOPED_TRACE(descriptors);
        // Without this the second pass, or a test run earlier, could leave the font cached with
        // its metrics read, and the difference would be 0 instead of 1.
        GdiFontCache::Process().DropUnused();
        const int64_t before = GdiCachedFont::GetScreenMetricsReads();
        for (int index = 0; index < descriptors; ++index) {
            // A new descriptor in each pass, with the same face and size, so only something shared
            // between descriptors can save the reads.
            CGPFont font;
            font.SetFace("Arial");
            font.SetSize(13);
            int width = 0;
            int height = 0;
            // A descent of 0 is acceptable, so the start value is -1 to show a call that leaves it
            // unwritten.
            int descent = -1;
            CQXVGdiText::GetFontMetrics(&font, &width, &height, &descent);
            ASSERT_GT(height, 0);
            ASSERT_GE(descent, 0);
        }
        EXPECT_EQ(GdiCachedFont::GetScreenMetricsReads() - before, 1);
    }
}

// A list lays out its rows by measuring their texts many times over: a text is measured
// through GDI once per font and device context state, and answers the same size after.
TEST(GdiCachedFontTest, TextsMeasuredAgainAreMeasuredThroughGdiOnce)
{
    GdiTestDC dc(4, 4, 0);
    CGPFont font;
    font.SetFace("Arial");
    font.SetSize(12);
    for (const int texts : {4, 40}) {
        SCOPED_TRACE(texts);
        GdiFontCache::Process().DropUnused();
        const int64_t before = CQXVGdiText::GetRunsMeasured();
        // Holds the sizes of the first round; its 40 rows must cover the largest count in the loop
        // above.
        int first[40][2] = {};
        for (int round = 0; round < 10; ++round) {
            for (int index = 0; index < texts; ++index) {
                // Scatters the numbers so the texts vary in digits and length: index 1 gives 7919,
                // index 13 gives 102947 % 100003 = 2944. No two of the 40 indexes give the same
                // number, which the exact count below relies on.
                const std::string text = "row " + std::to_string(index * 7919 % 100003) + ".txt";
                int size[2] = {0, 0};
                CQXVGdiText::MeasureText(dc.Get(), text.c_str(), &font, size);
                if (round == 0) {
                    first[index][0] = size[0];
                    first[index][1] = size[1];
                }
                ASSERT_GT(size[0], 0);
                EXPECT_EQ(size[0], first[index][0]);
                EXPECT_EQ(size[1], first[index][1]);
            }
        }
        // For 40 texts the ten rounds make 400 calls, but only the 40 of the first round may reach
        // GDI.
        EXPECT_EQ(CQXVGdiText::GetRunsMeasured() - before, texts);
    }
}

// What the device context does to a measure is part of what a kept measure is found by:
// wider letter spacing measures again and wider, and a context that maps its units is
// measured every time.
TEST(GdiCachedFontTest, MeasuresFollowTheDeviceContextsState)
{
    GdiTestDC dc(4, 4, 0);
    CGPFont font;
    font.SetFace("Arial");
    font.SetSize(12);
    GdiFontCache::Process().DropUnused();
    int plain[2] = {};
    CQXVGdiText::MeasureText(dc.Get(), "spaced", &font, plain);
    const int previousExtra = ::SetTextCharacterExtra(dc.Get(), 3);
    int spaced[2] = {};
    CQXVGdiText::MeasureText(dc.Get(), "spaced", &font, spaced);
    // GDI adds the extra to each character, the last included, so the width grows by 18 and not by
    // 15.
    EXPECT_EQ(spaced[0], plain[0] + 6 * 3) << "six letters, each 3 wider";
    ::SetTextCharacterExtra(dc.Get(), previousExtra);
    // Back at the former spacing, the plain width must return: the wider measure may not have
    // replaced it.
    int again[2] = {};
    CQXVGdiText::MeasureText(dc.Get(), "spaced", &font, again);
    EXPECT_EQ(again[0], plain[0]);

    const int previousMode = ::SetMapMode(dc.Get(), MM_ANISOTROPIC);
    // The same text was already measured before the mapping mode changed. An answer from the kept
    // measures would leave the count below 3.
    const int64_t before = CQXVGdiText::GetRunsMeasured();
    for (int round = 0; round < 3; ++round)
        CQXVGdiText::MeasureText(dc.Get(), "spaced", &font, again);
    EXPECT_EQ(CQXVGdiText::GetRunsMeasured() - before, 3);
    ::SetMapMode(dc.Get(), previousMode);
}

} // namespace
