/*
 * Checks the metric cache of the edit font: what a clone carries over, which setters make stored
 * metrics stale, and how values are cut to their fields. Tests store metrics with
 * SetCachedMetrics, change the font through a setter, then read IsMetricsStale, the change count
 * or the cached values back. The interval pause flag is checked beside the descent, since storing
 * one must leave the other intact. A plain CGPFont takes the same calls but keeps no cache.
 */
#include "gui/richtext/fonts/CGPFont4Edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(CGPFont4EditTest, CloneIsStaleUntilMetricsAreStored)
{
    CGPFont4Edit font;
    font.SetFace("Arial");
    // The arguments are average width, height and descent, in that order.
    font.SetCachedMetrics(7, 13, 3);
    font.SetIntervalPaused(true);
    font.SetSecondByte(9);
    font.SetScriptFlag(true);
    ASSERT_FALSE(font.IsMetricsStale());

    std::unique_ptr<CGPFont> clone(font.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsMetricsStale());
    EXPECT_STREQ(clone->GetFace(), "Arial");
    EXPECT_EQ(clone->GetCachedHeight(), 13);
    EXPECT_EQ(clone->GetCachedDescent(), 3);
    // The width is the one cached value a clone drops; height and descent come along even though
    // the clone counts as stale.
    EXPECT_EQ(clone->GetCachedAverageWidth(), 0);
    EXPECT_EQ(clone->GetSecondByte(), 9);
    EXPECT_TRUE(clone->GetScriptFlag());
    EXPECT_TRUE(AsEditFont(clone.get())->IsIntervalPaused());

    clone->SetCachedMetrics(8, 14, 2);
    EXPECT_FALSE(clone->IsMetricsStale());
}

// Each row changes the font once from the same start and says whether the change counts.
TEST(CGPFont4EditTest, CountsOnlyChangesOfGlyphMetrics)
{
    struct Case
    {
        const char* name;
        std::function<void(CGPFont4Edit&)> change;
        bool counts;
    };
    // The angle row sets 512 + 90 = 602, whose low 9 bits are 90 again, the starting angle, so
    // nothing counts as changed.
    const Case cases[] = {
        {"same face", [](CGPFont4Edit& f) { f.SetFace("Arial"); }, false},
        {"other face", [](CGPFont4Edit& f) { f.SetFace("Courier"); }, true},
        {"null face", [](CGPFont4Edit& f) { f.SetFace(nullptr); }, false},
        {"same second face", [](CGPFont4Edit& f) { f.SetFace2("Tahoma"); }, false},
        {"other second face", [](CGPFont4Edit& f) { f.SetFace2("Arial"); }, true},
        {"bold false to true", [](CGPFont4Edit& f) { f.SetBold(true); }, true},
        {"bold false again", [](CGPFont4Edit& f) { f.SetBold(false); }, false},
        {"italic", [](CGPFont4Edit& f) { f.SetItalic(true); }, true},
        {"same size", [](CGPFont4Edit& f) { f.SetSize(10); }, false},
        {"other size", [](CGPFont4Edit& f) { f.SetSize(12); }, true},
        {"angle in the same 9 bits", [](CGPFont4Edit& f) { f.SetAngle(512 + 90); }, false},
        {"other angle", [](CGPFont4Edit& f) { f.SetAngle(45); }, true},
        {"text colour", [](CGPFont4Edit& f) { f.SetTextColor(0xff0000ffU); }, false},
        {"other vertical scale", [](CGPFont4Edit& f) { f.SetScaleY(150); }, true},
        {"same vertical scale", [](CGPFont4Edit& f) { f.SetScaleY(f.GetScaleY()); }, false},
        {"horizontal scale", [](CGPFont4Edit& f) { f.SetScaleX(150); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPFont4Edit font;
        font.SetFace("Arial");
        font.SetFace2("Tahoma");
        font.SetSize(10);
        font.SetAngle(90);
        // Metrics are stored last because the setters above already count as changes; each row
        // then starts from a font that is not stale.
        font.SetCachedMetrics(7, 13, 0);
        // The setup has moved the counter already, so the check compares against this value and
        // not against zero.
        const uint32_t before = font.GetChangeCount();
        c.change(font);
        EXPECT_EQ(font.GetChangeCount(), before + (c.counts ? 1 : 0));
        EXPECT_EQ(font.IsMetricsStale(), c.counts);
    }
}

TEST(CGPFont4EditTest, PausedIntervalReadsZeroAndComesBack)
{
    CGPFont4Edit font;
    font.SetInterval(-3);
    // 0x7fff is the largest descent the field keeps, so a pause flag leaking into it would show.
    font.SetCachedMetrics(7, 13, 0x7fff);
    font.SetIntervalPaused(true);
    EXPECT_EQ(font.GetEffectiveInterval(), 0);
    EXPECT_EQ(font.GetInterval(), -3);
    EXPECT_EQ(font.GetCachedDescent(), 0x7fff);
    font.SetCachedMetrics(7, 13, 4);
    EXPECT_TRUE(font.IsIntervalPaused()); // storing metrics keeps the flag
    font.SetIntervalPaused(false);
    EXPECT_EQ(font.GetEffectiveInterval(), -3);
    EXPECT_EQ(font.GetCachedDescent(), 4);
}

TEST(CGPFont4EditTest, NeverReportsUnderlineOrStrikeOut)
{
    CGPFont4Edit font;
    font.SetUnderline(2);
    font.SetStrikeOut(1);
    // The plain getters answer 0 whatever was set; the stored values stay readable through the
    // Kind getters.
    EXPECT_EQ(font.GetUnderline(), 0);
    EXPECT_EQ(font.GetStrikeOut(), 0);
    EXPECT_EQ(font.GetUnderlineKind(), 2);
    EXPECT_EQ(font.GetStrikeOutKind(), 1);
}

TEST(CGPFont4EditTest, PlainFontHasNoCache)
{
    CGPFont plain;
    plain.SetCachedMetrics(7, 13, 2);
    plain.SetScriptFlag(true);
    EXPECT_TRUE(plain.IsMetricsStale());
    EXPECT_EQ(plain.GetCachedHeight(), 0);
    EXPECT_FALSE(plain.GetScriptFlag());
    EXPECT_EQ(AsEditFont(&plain), nullptr);
}

TEST(CGPFont4EditTest, MetricsOutOfRangeAreCutToTheirFields)
{
    CGPFont4Edit font;
    // The values are clamped, not masked: -5 becomes 0, 70000 becomes 65535 and 40000 becomes
    // 32767. Keeping just the low 15 bits of 40000 would give 7232.
    font.SetCachedMetrics(-5, 70000, 40000);
    EXPECT_EQ(font.GetCachedAverageWidth(), 0);
    EXPECT_EQ(font.GetCachedHeight(), 0xffff);
    EXPECT_EQ(font.GetCachedDescent(), 0x7fff);
    EXPECT_FALSE(font.IsIntervalPaused());
}
