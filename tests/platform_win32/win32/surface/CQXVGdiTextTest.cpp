/*
 * Checks the text half of the GDI surface back end by drawing into memory bitmaps and reading the
 * pixels back. A case usually draws one way, collects the ink as a bounding box, a set of points
 * or a whole pixel vector, wipes the bitmap to white and compares with a second way of reaching
 * the same picture: another back end call, or plain TextOutW on a separate device context. Sizes
 * answered by the measuring calls serve as the expected positions, so measuring and drawing are
 * held to each other. The fixture records the device context's state before a case and compares it
 * afterwards, along with a count of leaked GDI objects, so cases also check that the back end puts
 * back what it selects.
 */
#include "platform_win32/win32/surface/CQXVGdiText.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GP/CGPTextFormat.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/LQColor.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"
#include "platform_win32/win32/support/GdiTestDC.h"

#include <gtest/gtest.h>

namespace {

// A DIB pixel holds red in bits 16-23 instead, so text drawn in kRedColor (0xFF0000FF) is looked
// up as 0xFF0000 and kBlueColor (0xFFFF0000) as 0x0000FF. Black reads the same in both orders.
constexpr uint32_t kBlackColor = 0xFF000000; // colours: red in bits 0-7
constexpr uint32_t kRedColor = 0xFF0000FF;
constexpr uint32_t kBlueColor = 0xFFFF0000;

// A font that keeps measured metrics, as the editing font does, and counts their stores.
class CachingTextFont : public CGPFont
{
public:
    // Stale until the first store and current from then on, even if the size or face is changed
    // later, so a case must set up the font before its metrics are first asked for.
    bool IsMetricsStale() const override { return !m_stored; }
    int GetCachedAverageWidth() const override { return m_average; }
    int GetCachedHeight() const override { return m_height; }
    int GetCachedDescent() const override { return m_descent; }
    void SetCachedMetrics(int averageWidth, int height, int descent) override
    {
        // Counts writes, not reads: a second metrics request that leaves this number alone must
        // have been served from the values kept here.
        ++stores;
        m_stored = true;
        m_average = averageWidth;
        m_height = height;
        m_descent = descent;
    }

    int stores = 0;

private:
    bool m_stored = false;
    int m_average = 0;
    int m_height = 0;
    int m_descent = 0;
};

// Sets no face, so the font keeps CGPFont's default one. The transparent background leaves the
// white of the bitmap around the letters, which the ink searches depend on.
CGPFont Font(int size = 9, uint32_t color = kBlackColor)
{
    CGPFont font;
    // The size is stored in one byte, so a value above 255 would wrap: 260 would become 4.
    font.SetSize(static_cast<uint8_t>(size));
    font.SetTextColor(color);
    font.SetTransparentBack(true);
    return font;
}

// The pixels of a colour (RGB bits) as a set of (x, y).
std::set<std::pair<int, int>> PixelsOf(GdiMemorySurface& surface, uint32_t rgb)
{
    // Only exact matches count, so in-between shades at a letter's edge are left out. The wanted
    // colour must come without its top byte, because the pixel is masked to 24 bits before the
    // comparison.
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < surface.GetHeight(); ++y)
        for (int x = 0; x < surface.GetWidth(); ++x)
            if ((surface.Pixel(x, y) & 0xFFFFFF) == rgb)
                found.insert({x, y});
    return found;
}

// A colour value (red in bits 0-7) after the effect, as DIB RGB bits.
uint32_t EffectRgb(uint32_t color, int effect, float factor)
{
    // Taken apart from the low byte up, so rgb[0] is red. With an effect that changed nothing,
    // 0xFF0000FF would become {0xFF, 0, 0} and be put together again below as 0xFF0000, the form
    // PixelsOf looks for.
    uint8_t rgb[3] = {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
                      static_cast<uint8_t>(color >> 16)};
    ApplyColorEffect(rgb, effect, factor);
    return static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
}

// The low 24 bits of every pixel, row by row.
std::vector<uint32_t> RgbPixels(const GdiMemorySurface& surface)
{
    // The pixel at (x, y) ends up at index y * width + x, the same layout TextOutPixels returns,
    // so the two vectors can be compared directly. The top byte is dropped because GDI gives it no
    // meaning in a 32-bit bitmap.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface.GetHeight(); ++y)
        for (int x = 0; x < surface.GetWidth(); ++x)
            pixels.push_back(surface.Pixel(x, y) & 0xFFFFFF);
    return pixels;
}

// Both drawings of a failed comparison, cropped to their ink, one character a pixel
// (darker characters for darker pixels).
std::string SketchBoth(const std::vector<uint32_t>& drawn, const std::vector<uint32_t>& expected, int width)
{
    // The height follows from the pixel count, so both vectors must come from bitmaps of the same
    // size and width must be theirs, not zero.
    int height = static_cast<int>(drawn.size()) / width;
    // Both sketches are cropped to the union of the two inks. They line up character for
    // character, and a stray pixel in just one of them still shows.
    CGPRect ink = PixelBoundsNot(drawn.data(), width, height, kDibWhite);
    ink.Union(PixelBoundsNot(expected.data(), width, height, kDibWhite));
    static const char kShades[] = "#%*+=-:.";
    std::string text;
    for (const auto& [name, pixels] : {std::pair{"drawn", &drawn}, std::pair{"TextOutW", &expected}}) {
        text += std::string(name) + ":\n";
        for (int y = ink.top; y < ink.bottom; ++y) {
            for (int x = ink.left; x < ink.right; ++x) {
                uint32_t pixel =
                    (*pixels)[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                // A plain average of the three channels is enough for a sketch. Only pure white
                // reaches 255, since a single channel one step lower already gives (255 + 255 +
                // 254) / 3 = 254.
                uint32_t grey = ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3;
                // Greys 0 to 254 fall on the eight shades: 0 gives '#', and 254 * 8 / 255 = 7
                // gives '.'. White is handled first because 255 would give index 8, past the last
                // shade.
                text += grey == 0xFF ? ' ' : kShades[grey * 8 / 0xFF];
            }
            text += '\n';
        }
    }
    return text;
}

// One line of text at the origin of its character cell.
struct PlacedLine
{
    // TextOutPixels widens this byte by byte, so it must be plain ASCII; a two-byte UTF-8
    // character would turn into two wrong ones.
    std::string text;
    int x;
    int y;
};

// The lines drawn by TextOutW in the font on white, black and transparent as the cases'
// fonts draw: the pixels the surface's text operations must match.
std::vector<uint32_t> TextOutPixels(int width, int height, const CGPFont& font,
                                    const std::vector<PlacedLine>& lines)
{
    // A device context of its own, so the reference drawing shares neither pixels nor state with
    // the surface under test.
    GdiTestDC direct(width, height, kDibWhite);
    {
        // Declared inside the block so that it goes out of scope after the previous font is
        // selected back; GDI does not delete a font that is still selected into a device context.
        SharedGdiFont made;
        HGDIOBJ previous = SelectGdiFont(direct.Get(), &font, 0, made);
        ::SetBkMode(direct.Get(), TRANSPARENT);
        ::SetTextColor(direct.Get(), RGB(0, 0, 0));
        for (const PlacedLine& line : lines) {
            std::wstring wide(line.text.begin(), line.text.end());
            ::TextOutW(direct.Get(), line.x, line.y, wide.c_str(), static_cast<int>(wide.size()));
        }
        ::SelectObject(direct.Get(), previous);
    }
    ::GdiFlush();
    // GDI may hold drawing calls back in a batch, so the flush has to come before the bitmap's
    // memory is read directly.
    std::vector<uint32_t> pixels(direct.GetPixels(), direct.GetPixels() + static_cast<size_t>(width) *
                                                                              static_cast<size_t>(height));
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

// The text attributes of a device context that drawing has to change and put back, compared in
// addition to what DCState covers.
struct TextState
{
    COLORREF text;
    COLORREF back;
    int mode;
    int extra;
    // The polygon fill mode is no text setting as such, but it decides how a path with overlapping
    // or nested outlines is filled.
    int fill;
    bool operator==(const TextState&) const = default;
};

// The values are listed in the order TextState declares its fields. Mode, spacing and fill are all
// plain ints, so a swapped pair would compile without complaint.
TextState CaptureTextState(HDC dc)
{
    return {::GetTextColor(dc), ::GetBkColor(dc), ::GetBkMode(dc), ::GetTextCharacterExtra(dc),
            ::GetPolyFillMode(dc)};
}

class CQXVGdiTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Point sizes become pixels through the DPI: 9 points are 9 * 96 / 72 = 12 pixels here. At
        // another DPI the fixed bitmap sizes and expected numbers would not hold, and a fatal
        // failure in the set-up keeps the body from running.
        ASSERT_EQ(GetPlatformObject()->GetDpi(false), 96) << "the cases assume 96 DPI";
        surface.Fill(kDibWhite);
        // Both snapshots are taken once the bitmap is prepared, so the comparison after the case
        // covers the body alone.
        before = CaptureDCState(surface.GetDC());
        text = CaptureTextState(surface.GetDC());
    }
    void TearDown() override
    {
        // Runs after each case, so a case that selects a font itself has to select the old one
        // back before it ends.
        ExpectSameDCState(before, CaptureDCState(surface.GetDC()));
        EXPECT_TRUE(text == CaptureTextState(surface.GetDC())) << "colours, modes and spacing are put back";
        EXPECT_EQ(leaks.Leaked(), 0);
    }

    CQXVSurfaceGDI& gdi() { return surface.BackEnd(); }
    // The smallest rectangle around the pixels that are not white, with right and bottom one past
    // the last inked column and row. A bitmap without ink gives CGPRect(), which cases compare
    // with to tell whether anything was drawn.
    CGPRect Ink() { return surface.BoundsNot(kDibWhite); }

    GdiMemorySurface surface{160, 60};
    // Members are built in the order they are declared, so this check starts when the surface
    // already exists. Declared first, it would also be watching while the surface is made.
    GdiLeakCheck leaks;
    DCState before{};
    TextState text{};
};

TEST_F(CQXVGdiTextTest, DrawTextWithATurnedFontAlignsItsBoxRightAndBottom)
{
    CGPFont font = Font(12);
    font.SetAngle(90);
    // The format's first field is 1 for a single line and 0 for wrapping, the second drops the
    // letter spacing, and the fourth and fifth are the horizontal and vertical alignment: 0 left
    // or top, 2 centre, 3 right or bottom.
    CGPTextFormat format{0, 0, 0, 3, 3, &font};
    CGPRect rect(10, 5, 70, 55);
    gdi().DrawText(&rect, "Hg", &format);
    CGPRect ink = Ink();
    ASSERT_NE(ink, CGPRect());
    // ink.right and ink.bottom are exclusive like the rectangle's own edges, so they can be
    // compared without an offset. The pixel of tolerance allows for side bearings and rounding.
    EXPECT_NEAR(ink.right, rect.right, 1);
    EXPECT_NEAR(ink.bottom, rect.bottom, 1);
    EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left) << "the text runs upwards";
}

// Horizontally the ink is centred; vertically the character cell is centred as DrawTextW
// centres it, and its internal leading lies above the ink: the ink is the line's drawn at
// the centred cell of its measured size.
TEST_F(CQXVGdiTextTest, DrawTextCentresASingleLine)
{
    CGPFont font = Font(12);
    CGPTextFormat format{1, 0, 0, 2, 2, &font};
    CGPRect rect(4, 6, 76, 52);
    gdi().DrawText(&rect, "Hg", &format);
    CGPRect ink = Ink();
    ASSERT_NE(ink, CGPRect());
    // The sum of two opposite edges is twice the centre (4 + 76 = 80 for a centre at 40), so a
    // difference of 2 in the sums is one pixel.
    EXPECT_NEAR(ink.left + ink.right, rect.left + rect.right, 2) << "centred within one pixel";
    TEXTMETRICW metrics{};
    {
        SharedGdiFont made;
        HGDIOBJ previous = SelectGdiFont(surface.GetDC(), &font, 0, made);
        ::GetTextMetricsW(surface.GetDC(), &metrics);
        ::SelectObject(surface.GetDC(), previous);
    }
    // The rectangle's edges add up to 58, so a cell of 19 pixels, for example, would start at (58
    // - 19) / 2 = 19, the half pixel being cut off.
    int cellTop = (rect.top + rect.bottom - metrics.tmHeight) / 2;
    EXPECT_GE(ink.top, cellTop);
    EXPECT_LE(ink.bottom, cellTop + metrics.tmHeight + 1);
    int size[2] = {0, 0};
    gdi().MeasureText("Hg", &font, size);
    EXPECT_EQ(size[1], metrics.tmHeight);
    surface.Fill(kDibWhite);
    // Draws the same text without any alignment, at a corner worked out from the measured width
    // and the cell height. For a plain font y is the top of the cell, so equal ink means DrawText
    // chose this very position.
    gdi().OutputText((rect.left + rect.right - size[0]) / 2, cellTop, "Hg", &font);
    EXPECT_EQ(ink, Ink());
}

TEST_F(CQXVGdiTextTest, WrappedTextAlignedToTheBottomEndsAtTheBottom)
{
    CGPFont font = Font(10);
    int words[2] = {0, 0};
    gdi().MeasureText("aaa bbb", &font, words);
    // Only the height, line[1], is used: the distance from one line to the next.
    int line[2] = {0, 0};
    gdi().MeasureText("aaa", &font, line);
    CGPTextFormat format{0, 0, 0, 0, 3, &font};
    // Two pixels wider than "aaa bbb", so two words fit, the third goes to a second line, and the
    // bottom alignment has more than one line to place.
    CGPRect rect(2, 2, 2 + words[0] + 2, 58);
    gdi().DrawText(&rect, "aaa bbb ccc", &format);
    // Rows with ink, gathered into bands.
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        bool inked = false;
        for (int x = 0; x < surface.GetWidth(); ++x)
            inked = inked || (surface.Pixel(x, y) & 0xFFFFFF) != kDibWhite;
        // A band's second value is one past its last row. Ink in rows 20 to 28 builds {20, 29}:
        // row 21 continues it because second is 21 by then, while a next inked row of 36 differs
        // from 29 and opens a new band.
        if (inked && (bands.empty() || bands.back().second != y))
            bands.push_back({y, y + 1});
        else if (inked)
            bands.back().second = y + 1;
    }
    // The letters a, b and c have no gap between their rows, so one line makes one band. An i
    // would break this, since its dot would form a band by itself.
    ASSERT_EQ(bands.size(), 2u) << "two lines";
    TEXTMETRICW metrics{};
    {
        SharedGdiFont made;
        HGDIOBJ previous = SelectGdiFont(surface.GetDC(), &font, 0, made);
        ::GetTextMetricsW(surface.GetDC(), &metrics);
        ::SelectObject(surface.GetDC(), previous);
    }
    // These letters have no descenders, so their ink stops at the baseline, which lies tmDescent
    // above the bottom of the cell.
    EXPECT_NEAR(bands.back().second, rect.bottom - metrics.tmDescent, 1)
        << "the last line's cell ends at the bottom";
    EXPECT_NEAR(bands.front().second, rect.bottom - metrics.tmDescent - line[1], 1);
}

TEST_F(CQXVGdiTextTest, TheSpacingResetFlagDropsLetterSpacingForTheCallOnly)
{
    CGPFont font = Font(10);
    font.SetInterval(3);
    CGPRect rect(0, 0, 80, 20);
    // The 1 in the second field asks for the interval to be ignored. The font object itself still
    // carries its 3, and the OutputText call that follows shows the spacing is back.
    CGPTextFormat reset{1, 1, 0, 0, 0, &font};
    gdi().DrawText(&rect, "HHHH", &reset);
    int withoutSpacing = Ink().right - Ink().left;
    surface.Fill(kDibWhite);
    gdi().OutputText(0, 0, "HHHH", &font);
    int withSpacing = Ink().right - Ink().left;
    // Spacing is added after each of the four letters, but what follows the last H leaves no ink,
    // so the box grows by 3 * 3 = 9 and not by 12.
    EXPECT_EQ(withSpacing - withoutSpacing, 9)
        << "three gaps of 3 pixels for the font's own spacing afterwards";
    surface.Fill(kDibWhite);
    CGPTextFormat kept{1, 0, 0, 0, 0, &font};
    gdi().DrawText(&rect, "HHHH", &kept);
    EXPECT_EQ(Ink().right - Ink().left, withSpacing);
}

TEST_F(CQXVGdiTextTest, AShadowIsTheTextMovedInTheLightenedColour)
{
    CGPFont plain = Font(12);
    gdi().OutputText(10, 10, "Shade", &plain);
    // This set is the reference for both later checks: moved by the shadow's offset it predicts
    // the shadow, and unmoved it must still be found when the shadow is there.
    std::set<std::pair<int, int>> letters = PixelsOf(surface, 0);
    ASSERT_FALSE(letters.empty());
    surface.Fill(kDibWhite);
    CGPFont shadowed = plain;
    shadowed.SetShadow(2, 2);
    gdi().OutputText(10, 10, "Shade", &shadowed);
    uint32_t light = EffectRgb(kBlackColor, 10, 0.36f);
    // If the lightened colour were black too, PixelsOf could not tell the shadow from the letters.
    ASSERT_NE(light, 0u);
    std::set<std::pair<int, int>> shadow;
    for (auto [x, y] : letters)
        if (letters.count({x - 2, y - 2}) == 0)
            shadow.insert({x, y});
    // Each letter pixel is moved by the offset and dropped if it lands on another letter pixel.
    // One at (12, 15) casts its shadow at (14, 17), unless (14, 17) belongs to a letter as well.
    std::set<std::pair<int, int>> expectedShadow;
    for (auto [x, y] : letters)
        if (letters.count({x + 2, y + 2}) == 0)
            expectedShadow.insert({x + 2, y + 2});
    EXPECT_EQ(PixelsOf(surface, light), expectedShadow) << "where the letters do not cover it";
    // The letters come out complete, so the shadow has to be drawn before them; the other order
    // would replace some black pixels with the light colour.
    EXPECT_EQ(PixelsOf(surface, 0), letters);
}

TEST_F(CQXVGdiTextTest, CarveKindsHollowOutlineAndGradeTheLetters)
{
    CGPFont big = Font(36);
    big.SetBold(true);
    big.SetTextColor(kRedColor);
    gdi().OutputText(4, 4, "H", &big);
    std::set<std::pair<int, int>> plain = PixelsOf(surface, 0xFF0000);
    // A floor for the reference, so that the share compared below is one of a real letter and not
    // of a few pixels.
    ASSERT_GT(plain.size(), 100u);

    surface.Fill(kDibWhite);
    CGPFont hollow = big;
    // The first argument picks the kind. Kind 1 leaves an outline in the text colour with an empty
    // inside, so the same red is counted again and must cover less than half of the solid letter.
    hollow.SetCarve(1, 1, 0);
    gdi().OutputText(4, 4, "H", &hollow);
    std::set<std::pair<int, int>> outline = PixelsOf(surface, 0xFF0000);
    EXPECT_GT(outline.size(), 20u);
    EXPECT_LT(outline.size(), plain.size() / 2) << "hollow letters";

    surface.Fill(kDibWhite);
    CGPFont filled = big;
    // Kind 2 draws two colours at once, which is why red and blue are each counted: the inside
    // must survive the outline, and the outline must show around it.
    filled.SetCarve(2, 2, kBlueColor);
    gdi().OutputText(4, 4, "H", &filled);
    EXPECT_GT(PixelsOf(surface, 0x0000FF).size(), 20u) << "the outline in the carve colour";
    EXPECT_GT(PixelsOf(surface, 0xFF0000).size(), 20u) << "filled with the text colour";

    surface.Fill(kDibWhite);
    CGPFont graded = big;
    graded.SetCarve(4, 0, kBlueColor);
    gdi().OutputText(4, 4, "H", &graded);
    CGPRect ink = Ink();
    // The left stem of the H from its top to its bottom: red fades into blue.
    int x = ink.left + 2;
    uint32_t top = surface.Pixel(x, ink.top + 1);
    // ink.bottom is exclusive, so the last inked row is ink.bottom - 1 and this reads the one
    // above it, just as the sample at the top is one row below the first.
    uint32_t bottom = surface.Pixel(x, ink.bottom - 2);
    EXPECT_GT(top >> 16 & 0xFF, bottom >> 16 & 0xFF) << "more red at the top";
    EXPECT_LT(top & 0xFF, bottom & 0xFF) << "more blue at the bottom";

    surface.Fill(kDibWhite);
    CGPFont dropped = big;
    // Kind 6 leaves the letters out and keeps their shadow. With no letters on top of it the
    // shadow has as many pixels as the solid H, so a plain count is compared here where the shadow
    // case had to subtract the covered part.
    dropped.SetCarve(6, 0, 0);
    dropped.SetShadow(2, 2);
    gdi().OutputText(4, 4, "H", &dropped);
    EXPECT_TRUE(PixelsOf(surface, 0xFF0000).empty()) << "no letters";
    EXPECT_EQ(PixelsOf(surface, EffectRgb(kRedColor, 10, 0.36f)).size(), plain.size()) << "only the shadow";
}

TEST_F(CQXVGdiTextTest, AnInversionBracketXorsTheColoursWithTheMasksComplement)
{
    CGPFont font = Font(12);
    // An opaque background makes the call paint the cells as well, so the inversion can be seen on
    // the background colour and not just on the letters.
    font.SetTransparentBack(false);
    font.SetBackColor(0xFFFFFFFF);
    // In colour order the complement of 0x00FFFF is 0xFF0000. Black 0x000000 becomes 0xFF0000,
    // which is blue, and white 0xFFFFFF becomes 0x00FFFF, which is red and green together. As DIB
    // pixels these read 0x0000FF and 0xFFFF00.
    gdi().BeginInvertColor(0x0000FFFF); // the complement flips the blue byte
    gdi().OutputText(5, 5, "Hi", &font);
    gdi().EndInvertColor();
    EXPECT_FALSE(PixelsOf(surface, 0x0000FF).empty()) << "black text became blue";
    EXPECT_FALSE(PixelsOf(surface, 0xFFFF00).empty()) << "the white background became yellow";
    EXPECT_TRUE(PixelsOf(surface, 0).empty());
}

TEST_F(CQXVGdiTextTest, OutputTextEndsTheCellsAtYForAFontThatKnowsItsHeight)
{
    CachingTextFont caching;
    caching.SetTransparentBack(true);
    int metrics[3] = {0, 0, 0};
    // Fills the font's cache before anything is drawn. The placement checked here depends on the
    // font holding its height, so this call must come first.
    gdi().GetFontMetrics(&caching, &metrics[0], &metrics[1], &metrics[2]);
    gdi().OutputText(5, 40, "Hg", &caching);
    CGPRect cached = Ink();
    surface.Fill(kDibWhite);
    CGPFont plain = Font();
    // The plain font takes y as the top of its cell, so the measured height is subtracted: with a
    // height of 14 the cell runs from 26 to 40, where the caching font's cell must end.
    gdi().OutputText(5, 40 - metrics[1], "Hg", &plain);
    EXPECT_EQ(Ink(), cached);
    surface.Fill(kDibWhite);
    gdi().OutputHiChar(5, 40, 'H', &caching);
    CGPRect single = Ink();
    surface.Fill(kDibWhite);
    gdi().OutputText(5, 40, "H", &caching);
    EXPECT_EQ(single, Ink()) << "a character is placed as a one-letter text";
}

// A text run puts each character where its advances say, as if each were drawn alone
// there; characters past the advances given move by the font's own. The shadow follows
// the same advances.
TEST_F(CQXVGdiTextTest, ATextRunPlacesItsCharactersByTheGivenAdvances)
{
    struct Piece
    {
        int x;
        const char* text;
    };
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<int> advances;
        std::vector<Piece> alone;
        bool shadow;
    };
    // Positions are running sums from x = 5. For "Hi Ho" that is 5, 5 + 9 = 14, 19 for the blank,
    // 19 + 13 = 32 and 41; the final 7 has no character after it to move. In the second case the
    // two bytes of one UTF-8 character use up a single advance, so the last H stands at 5 + 12 + 9
    // + 6 = 32.
    const Case cases[] = {
        {"a widened blank", "Hi Ho", {9, 5, 13, 9, 7}, {{5, "H"}, {14, "i"}, {32, "H"}, {41, "o"}}, false},
        {"two bytes, one character",
         "H\xc3\xa9 H",
         {12, 9, 6, 9},
         {{5, "H"}, {17, "\xc3\xa9"}, {32, "H"}},
         false},
        {"fewer advances than characters", "HiH", {20}, {{5, "H"}, {25, "iH"}}, false},
        {"with a shadow", "Hi H", {9, 5, 13, 9}, {{5, "H"}, {14, "i"}, {32, "H"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPFont font = Font(12);
        if (c.shadow)
            font.SetShadow(2, 2);
        surface.Fill(kDibWhite);
        // Every piece is an OutputText call of its own at a worked-out position, so the expected
        // picture owes nothing to the advance handling. In the short case "iH" is one piece
        // because its H follows by the font's own advance.
        for (const Piece& piece : c.alone)
            gdi().OutputText(piece.x, 30, piece.text, &font);
        const std::set<std::pair<int, int>> alone = PixelsOf(surface, 0);
        ASSERT_FALSE(alone.empty());
        surface.Fill(kDibWhite);
        // The count is that of the advances, not of the characters or bytes. With {20} for "HiH"
        // it is 1, and the back end must not read past it.
        gdi().OutputTextRun(5, 30, c.text, c.advances.data(), static_cast<int>(c.advances.size()), &font);
        EXPECT_EQ(PixelsOf(surface, 0), alone);
    }
}

TEST_F(CQXVGdiTextTest, MeasuringTurnsWithTheFont)
{
    CGPFont font = Font(11);
    int flat[2] = {0, 0};
    gdi().MeasureText("Measure", &font, flat);
    EXPECT_GT(flat[0], flat[1]);
    font.SetAngle(90);
    int turned[2] = {0, 0};
    gdi().MeasureText("Measure", &font, turned);
    // A quarter turn swaps width and height exactly, with no tolerance, so callers can lay out
    // turned text from the same two numbers.
    EXPECT_EQ(turned[0], flat[1]);
    EXPECT_EQ(turned[1], flat[0]);
    int character[2] = {0, 0};
    gdi().MeasureChar('M', &font, character);
    int text[2] = {0, 0};
    gdi().MeasureText("M", &font, text);
    EXPECT_EQ(character[0], text[0]);
    EXPECT_EQ(character[1], text[1]);

    // Starting at -1 shows that the call really writes: results left untouched could not match the
    // measured size of a fresh font.
    int byDefault[2] = {-1, -1};
    gdi().MeasureText("Measure", nullptr, byDefault);
    CGPFont fresh;
    int fromNew[2] = {0, 0};
    gdi().MeasureText("Measure", &fresh, fromNew);
    EXPECT_EQ(byDefault[0], fromNew[0]) << "a null font is the default font";
    EXPECT_EQ(byDefault[1], fromNew[1]);
    int empty[2] = {-1, -1};
    gdi().MeasureText(nullptr, &fresh, empty);
    EXPECT_EQ(empty[0], 0);
    // Nothing can be checked in a result here; the case passes if a null output is accepted and
    // the call returns.
    gdi().MeasureText("x", &fresh, nullptr);

    // Has no device context to measure with. The result can equal the bitmap's to the pixel
    // because the set-up has made sure of 96 DPI.
    CQXVSurfaceGDI unbound(nullptr);
    int screen[2] = {0, 0};
    unbound.MeasureText("Measure", &fresh, screen);
    EXPECT_EQ(screen[0], fromNew[0]) << "measured on the screen without a device context";
    EXPECT_EQ(screen[1], fromNew[1]);
}

TEST_F(CQXVGdiTextTest, FontMetricsAreMeasuredOnceForAFontThatCachesThem)
{
    CachingTextFont caching;
    int average = 0;
    int height = 0;
    int descent = 0;
    gdi().GetFontMetrics(&caching, &average, &height, &descent);
    EXPECT_EQ(caching.stores, 1);
    EXPECT_GT(average, 0);
    EXPECT_EQ(height, 14) << "Tahoma of 9 points at 96 DPI";
    EXPECT_EQ(descent, 3);
    // Kept apart from the first results, so the values compared must have been written by the
    // second call.
    int again[3] = {0, 0, 0};
    gdi().GetFontMetrics(&caching, &again[0], &again[1], &again[2]);
    EXPECT_EQ(caching.stores, 1) << "the cached values";
    EXPECT_EQ(again[1], height);
    int sentinel[3] = {-7, -7, -7};
    // A null font leaves the outputs as they were, unlike MeasureText, which takes null for the
    // default font. A value of -7 could not pass for a measured one.
    gdi().GetFontMetrics(nullptr, &sentinel[0], &sentinel[1], &sentinel[2]);
    EXPECT_EQ(sentinel[0], -7);
    CGPFont plain;
    // The two null outputs are skipped while the first is still written. Both fonts have the
    // default face and size, so the plain one must arrive at the average the caching one stored.
    gdi().GetFontMetrics(&plain, &sentinel[0], nullptr, nullptr);
    EXPECT_EQ(sentinel[0], average) << "a plain font is measured every time";
}

TEST_F(CQXVGdiTextTest, NothingToDrawDrawsNothing)
{
    CGPFont font = Font();
    CGPRect rect(0, 0, 40, 20);
    CGPTextFormat format{0, 0, 0, 0, 0, &font};
    CGPTextFormat noFont{0, 0, 0, 0, 0, nullptr};
    // The calls from here on share one bitmap that is not wiped in between, so the single check at
    // the end covers them all; a failure there does not tell which call drew.
    gdi().OutputText(1, 1, nullptr, &font);
    gdi().OutputText(1, 1, "", &font);
    gdi().OutputText(1, 1, "text", nullptr);
    gdi().OutputHiChar(1, 1, 'x', nullptr);
    gdi().DrawText(&rect, nullptr, &format);
    gdi().DrawText(nullptr, "text", &format);
    gdi().DrawText(&rect, "text", nullptr);
    gdi().DrawText(&rect, "text", &noFont);
    CGPRect empty(10, 10, 10, 10);
    // Middle alignment needs a line count, estimated by dividing by the rectangle's width. An
    // empty rectangle has a width of 0, so it has to be dealt with before that division.
    CGPTextFormat wrapped{0, 0, 0, 0, 2, &font};
    gdi().DrawText(&empty, "a b", &wrapped);
    EXPECT_EQ(Ink(), CGPRect());
}

// Texts with ampersands, and the lines they wrap into in a rectangle just wide enough for
// the longest of those lines with a blank after it (Wine's line breaker keeps a line's
// last word only when the blank that follows it fits too).
struct AmpersandText
{
    const char* text;
    // The blank at which a line breaks belongs to neither line: "a && b" becomes "a &&" and "b". A
    // blank kept at an end would shift the right-aligned and centred positions.
    std::vector<std::string> wrapped;
};
// Were the prefix rules of DrawTextW in force, "&File" would lose its ampersand and underline the
// F, and "&&" would shrink to one. The samples cover an ampersand inside a word, before one,
// doubled and alone.
const AmpersandText kAmpersandTexts[] = {
    {"A&B", {"A&B"}},
    {"&File", {"&File"}},
    {"a && b", {"a &&", "b"}},
    {"Fish & Chips", {"Fish &", "Chips"}},
};

// The surface draws what it is given: no character is taken as a mnemonic prefix, and the
// lines land where the widths MeasureText answers put them, as TextOutW draws them.
TEST_F(CQXVGdiTextTest, DrawTextDrawsAmpersandsAsWrittenWhereMeasuringPutsThem)
{
    struct Format
    {
        const char* name;
        bool singleLine;
        int8_t horizontalAlign;
        int8_t verticalAlign;
    };
    const Format kFormats[] = {
        {"one line, left", true, 0, 0},
        {"one line, centred", true, 2, 0},
        {"one line, right", true, 3, 0},
        {"wrapped, left", false, 0, 0},
        {"wrapped, right", false, 3, 0},
        {"wrapped, centred and middle", false, 2, 2},
        {"wrapped, left and bottom", false, 0, 3},
    };
    CGPFont font = Font(10);
    for (const AmpersandText& sample : kAmpersandTexts) {
        int whole[2] = {0, 0};
        gdi().MeasureText(sample.text, &font, whole);
        int lineWidth = 0;
        for (const std::string& line : sample.wrapped) {
            int size[2] = {0, 0};
            gdi().MeasureText((line + " ").c_str(), &font, size);
            // The widest line decides. The blank is added for measuring only, so that the
            // rectangle below leaves room for it after the longest line.
            lineWidth = std::max(lineWidth, size[0]);
        }
        for (const Format& format : kFormats) {
            SCOPED_TRACE(std::string(sample.text) + ", " + format.name);
            CGPRect rect(4, 4, format.singleLine ? 156 : 4 + lineWidth + 1, 56);
            std::vector<std::string> lines =
                format.singleLine ? std::vector<std::string>{sample.text} : sample.wrapped;
            int rows = static_cast<int>(lines.size());
            // The height of one line, used for all rows, since they share one font.
            int height = whole[1];
            int top = rect.top;
            if (format.verticalAlign == 2 || format.verticalAlign == 3) {
                // The line count is estimated from the one-line width, as the surface does.
                int width = rect.right - rect.left;
                // Rounds up: a text 60 wide in a width of 35 gives (60 + 34) / 35 = 2 lines. The
                // vertical position must follow this estimate and not the real number of rows,
                // which can differ when words break early.
                int estimated = (whole[0] + width - 1) / width;
                // With the rectangle from 4 to 56 and two lines of 16, the middle alignment starts
                // at 4 + (52 - 32) / 2 = 14 and the bottom alignment at 56 - 32 = 24.
                top = format.verticalAlign == 2 ? rect.top + (rect.bottom - rect.top - estimated * height) / 2
                                                : rect.bottom - estimated * height;
            }
            std::vector<PlacedLine> placed;
            for (int row = 0; row < rows; ++row) {
                int size[2] = {0, 0};
                gdi().MeasureText(lines[row].c_str(), &font, size);
                // Each row is placed by its own width, so in a centred or right-aligned paragraph
                // the rows start at different x positions while their distance downwards stays the
                // same.
                int x = format.horizontalAlign == 2   ? (rect.left + rect.right - size[0]) / 2
                        : format.horizontalAlign == 3 ? rect.right - size[0]
                                                      : rect.left;
                placed.push_back({lines[row], x, top + row * height});
            }
            surface.Fill(kDibWhite);
            CGPTextFormat textFormat{static_cast<uint8_t>(format.singleLine ? 1 : 0),
                                     0,
                                     0,
                                     format.horizontalAlign,
                                     format.verticalAlign,
                                     &font};
            gdi().DrawText(&rect, sample.text, &textFormat);
            // Whole bitmaps are compared, not just black pixels, so a difference in edge shades or
            // a stray underline fails too.
            std::vector<uint32_t> drawn = RgbPixels(surface);
            std::vector<uint32_t> expected =
                TextOutPixels(surface.GetWidth(), surface.GetHeight(), font, placed);
            EXPECT_TRUE(drawn == expected) << SketchBoth(drawn, expected, surface.GetWidth());
        }
    }
}

// A turned text is placed by its measured width: with the top alignment a quarter turn
// starts its baseline that far below the rectangle's top.
TEST_F(CQXVGdiTextTest, ATurnedTextWithAmpersandsIsPlacedByItsMeasuredWidth)
{
    CGPFont font = Font(10);
    font.SetAngle(90);
    for (const AmpersandText& sample : kAmpersandTexts) {
        SCOPED_TRACE(sample.text);
        int size[2] = {0, 0};
        // The font is already turned when it is measured, so size[1] is the length of the text and
        // size[0] its line height.
        gdi().MeasureText(sample.text, &font, size);
        surface.Fill(kDibWhite);
        CGPRect rect(10, 2, 150, 58);
        CGPTextFormat format{0, 0, 0, 0, 0, &font};
        gdi().DrawText(&rect, sample.text, &format);
        std::vector<uint32_t> drawn = RgbPixels(surface);
        // A turned text runs upwards from its origin. If it measures 40 long, the origin goes to y
        // = 2 + 40 = 42 and the text ends near the rectangle's top at 2. The same turned font is
        // handed over, so TextOutW turns the line as well.
        std::vector<uint32_t> expected =
            TextOutPixels(surface.GetWidth(), surface.GetHeight(), font, {{sample.text, 10, 2 + size[1]}});
        EXPECT_TRUE(drawn == expected) << SketchBoth(drawn, expected, surface.GetWidth());
    }
}

// The tests' Wine prefix maps the Windows core faces to the Liberation faces of the same
// metrics; without that the font mapper gives one proportional face for all of them.
TEST_F(CQXVGdiTextTest, TheCoreFacesKeepTheirOwnShapes)
{
    // Widths alone tell the faces apart: narrow and wide letters match only in a monospace face,
    // and one word set in two different proportional faces is expected to come out at different
    // lengths.
    auto width = [this](const char* face, const char* text) {
        CGPFont font = Font(12);
        font.SetFace(face);
        int size[2] = {0, 0};
        gdi().MeasureText(text, &font, size);
        return size[0];
    };
    EXPECT_EQ(width("Courier New", "iiii"), width("Courier New", "WWWW")) << "a monospace face";
    EXPECT_NE(width("Arial", "iiii"), width("Arial", "WWWW")) << "a proportional face";
    EXPECT_NE(width("Times New Roman", "Handgloves"), width("Arial", "Handgloves"));
    EXPECT_EQ(width("Helvetica", "Handgloves"), width("Arial", "Handgloves")) << "the same face";
    EXPECT_EQ(width("Courier New", "WWWW"), width("Liberation Mono", "WWWW"));
    EXPECT_EQ(width("Times New Roman", "Handgloves"), width("Liberation Serif", "Handgloves"));
}

// Builds on Font, so these fonts are black and transparent too, and TextOutPixels or an ink search
// can be used with them unchanged.
CGPFont SamplerFont(const char* face, int size, bool bold = false, bool italic = false)
{
    CGPFont font = Font(size);
    font.SetFace(face);
    font.SetBold(bold);
    font.SetItalic(italic);
    return font;
}

// A line drawn into the rectangle its measure makes keeps every pixel of its ink, in every
// face, size and style of the sampler below and at every alignment: the last letter is not
// cut (GDI may draw a run by its glyphs' own advances, wider than the measured ones) and
// an italic's overhang is measured.
TEST_F(CQXVGdiTextTest, ALineDrawnInItsMeasuredRectangleKeepsAllItsInk)
{
    const char* const kFaces[] = {"Tahoma", "Arial", "Helvetica", "Times New Roman", "Courier New"};
    const int kSizes[] = {8, 9, 10, 12, 14, 16, 20, 28};
    const char* const kTexts[] = {"The quick brown fox jumps over the lazy dog",
                                  "first item",
                                  "summer",
                                  "Ag28",
                                  "Bold italic",
                                  "fluff"};
    struct Alignment
    {
        int8_t horizontal;
        int8_t vertical;
    };
    const Alignment kAlignments[] = {{0, 0}, {2, 2}, {3, 3}};
    for (const char* face : kFaces) {
        for (int size : kSizes) {
            // The two low bits are the style: bit 0 is bold and bit 1 italic, so 0 is regular and
            // 3 is both. The number appears in this form in the failure trace.
            for (int style = 0; style < 4; ++style) {
                CGPFont font = SamplerFont(face, size, (style & 1) != 0, (style & 2) != 0);
                for (const char* text : kTexts) {
                    int measured[2] = {0, 0};
                    gdi().MeasureText(text, &font, measured);
                    // Leaves 20 pixels free at the sides and 10 above and below the measured size,
                    // so ink that reaches past the measure is still on the reference bitmap
                    // instead of being cut at its edge.
                    GdiMemorySurface open(measured[0] + 40, measured[1] + 20);
                    open.Fill(kDibWhite);
                    open.BackEnd().OutputText(20, 10, text, &font);
                    const std::vector<uint32_t> unclipped = RgbPixels(open);
                    for (const Alignment& alignment : kAlignments) {
                        SCOPED_TRACE(std::string(face) + " " + std::to_string(size) + " style " +
                                     std::to_string(style) + " '" + text + "' aligned " +
                                     std::to_string(alignment.horizontal) + "," +
                                     std::to_string(alignment.vertical));
                        GdiMemorySurface fitted(open.GetWidth(), open.GetHeight());
                        fitted.Fill(kDibWhite);
                        // The rectangle is exactly as large as the measure and starts where the
                        // reference was drawn. With no room to spare, left, centre and right all
                        // come to the same place, so one reference serves the three alignments.
                        CGPRect rect(20, 10, 20 + measured[0], 10 + measured[1]);
                        CGPTextFormat format{1, 0, 0, alignment.horizontal, alignment.vertical, &font};
                        fitted.BackEnd().DrawText(&rect, text, &format);
                        const std::vector<uint32_t> drawn = RgbPixels(fitted);
                        // A fatal check, so the nested loops stop at the first mismatch and print
                        // one pair of sketches instead of possibly thousands.
                        ASSERT_TRUE(drawn == unclipped) << SketchBoth(drawn, unclipped, fitted.GetWidth());
                    }
                }
            }
        }
    }
}

// The advances MeasureTextRun answers are where OutputText puts each character: a run drawn
// by them stands as OutputText draws it, pixel for pixel, and each character advances in the
// run as it does measured alone (a layout that measures its characters one by one lays them
// out as the run stands). The measure it answers is MeasureText's.
TEST_F(CQXVGdiTextTest, ARunDrawnByItsMeasuredAdvancesStandsAsOutputTextDrawsIt)
{
    const char* const kFaces[] = {"Tahoma", "Arial", "Times New Roman", "Courier New"};
    const int kSizes[] = {8, 9, 12, 20};
    const char* const kTexts[] = {"typed text", "Wavy jiffy fly", "H\xc3\xa9llo", "fluff"};
    for (const char* face : kFaces) {
        for (int size : kSizes) {
            for (int style = 0; style < 4; ++style) {
                const CGPFont font = SamplerFont(face, size, (style & 1) != 0, (style & 2) != 0);
                for (const char* text : kTexts) {
                    SCOPED_TRACE(std::string(face) + " " + std::to_string(size) + " style " +
                                 std::to_string(style) + " '" + text + "'");
                    int measured[2] = {0, 0};
                    gdi().MeasureText(text, &font, measured);
                    // More slots than any sample has characters, the longest having 14. They start
                    // at -1 so that a slot left alone differs from the 0 expected past the end of
                    // the text.
                    std::vector<int> advances(32, -1);
                    int run[2] = {-1, -1};
                    gdi().MeasureTextRun(text, &font, run, advances.data(),
                                         static_cast<int>(advances.size()));
                    EXPECT_EQ(run[0], measured[0]);
                    EXPECT_EQ(run[1], measured[1]);
                    std::vector<std::string> characters;
                    for (const char* c = text; *c != '\0'; ++c) {
                        // UTF-8 continuation bytes have the form 10xxxxxx, so any other byte
                        // starts a new character: 0xC3 opens one and 0xA9 joins it, making five
                        // characters of the six bytes of the accented sample. A text must not
                        // begin with a continuation byte, as there would be no string to append
                        // to.
                        if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80)
                            characters.emplace_back();
                        characters.back() += *c;
                    }
                    for (size_t i = 0; i < advances.size(); ++i) {
                        if (i >= characters.size()) {
                            EXPECT_EQ(advances[i], 0) << "past the characters, at " << i;
                            continue;
                        }
                        int alone = -1;
                        // A null size is passed on purpose, since the advances can be asked for by
                        // themselves. Equality with the run means that neighbouring letters do not
                        // change an advance, so there is no kerning between them.
                        gdi().MeasureTextRun(characters[i].c_str(), &font, nullptr, &alone, 1);
                        EXPECT_EQ(alone, advances[i]) << "the character " << characters[i];
                        EXPECT_GT(advances[i], 0) << "the character " << characters[i];
                    }
                    GdiMemorySurface whole(measured[0] + 40, measured[1] + 20);
                    whole.Fill(kDibWhite);
                    whole.BackEnd().OutputText(20, 10, text, &font);
                    GdiMemorySurface laidOut(whole.GetWidth(), whole.GetHeight());
                    laidOut.Fill(kDibWhite);
                    // Passes as many advances as there are characters, not all 32 slots, so the
                    // zeros past the end take no part in the drawing.
                    laidOut.BackEnd().OutputTextRun(20, 10, text, advances.data(),
                                                    static_cast<int>(characters.size()), &font);
                    const std::vector<uint32_t> drawn = RgbPixels(laidOut);
                    const std::vector<uint32_t> expected = RgbPixels(whole);
                    ASSERT_TRUE(drawn == expected) << SketchBoth(drawn, expected, whole.GetWidth());
                }
            }
        }
    }
}

// What MeasureTextRun answers where there is no character to measure: 0 for every advance
// (null text, empty text, a lone continuation byte whose conversion is no character of the
// text), MeasureText's measure still written; null outputs are skipped.
TEST_F(CQXVGdiTextTest, ARunWithoutCharactersToMeasureAnswersNoAdvances)
{
    const CGPFont font = Font(12);
    struct Case
    {
        const char* name;
        const char* text;
    };
    // The last text is one byte that can only continue a UTF-8 character. It is not empty, so a
    // test for null or zero length would not catch it.
    const Case cases[] = {{"null", nullptr}, {"empty", ""}, {"a lone continuation byte", "\x80"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int advances[3] = {-1, -1, -1};
        int size[2] = {-1, -1};
        gdi().MeasureTextRun(c.text, &font, size, advances, 3);
        int measured[2] = {-1, -1};
        gdi().MeasureText(c.text, &font, measured);
        EXPECT_EQ(size[0], measured[0]);
        EXPECT_EQ(size[1], measured[1]);
        for (int advance : advances)
            EXPECT_EQ(advance, 0);
        // A count of 3 together with a null array: the count must not lead to a write when there
        // is nowhere to write to.
        gdi().MeasureTextRun(c.text, &font, nullptr, nullptr, 3);
    }
}

// A sampler of what the back end draws, saved as text-sampler.png in the test results for
// a person to look at: the core faces, sizes, bold and italic, ampersands as written, a
// paragraph wrapped in a frame and turned lines.
TEST_F(CQXVGdiTextTest, ASamplerOfFacesSizesAndStylesIsSavedForALook)
{
    GdiMemorySurface sampler(640, 480);
    sampler.Fill(kDibWhite);
    CQXVSurfaceGDI& back = sampler.BackEnd();
    // A stock object belongs to the system, so it needs no deletion and does not upset the leak
    // count.
    HBRUSH frame = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    int y = 8;
    // Draws one line at y and answers its size.
    auto line = [&](int x, const char* text, CGPFont font) {
        back.OutputText(x, y, text, &font);
        std::array<int, 2> size{0, 0};
        back.MeasureText(text, &font, size.data());
        return size;
    };
    CGPFont heading = SamplerFont("Tahoma", 9, true);
    // Red is the low byte, so 0xFF803000 is red 0, green 0x30 and blue 0x80: a dark blue that sets
    // the headings apart from the black samples.
    heading.SetTextColor(0xFF803000);
    for (const char* face : {"Tahoma", "Arial", "Helvetica", "Times New Roman", "Courier New"}) {
        line(10, face, heading);
        // The right side is evaluated first, so the line is drawn at the old y and the next one
        // starts two pixels below its measured height.
        y += line(130, "The quick brown fox jumps over the lazy dog", SamplerFont(face, 12))[1] + 2;
    }
    y += 8;
    line(10, "Sizes", heading);
    int x = 130;
    for (int size : {8, 10, 12, 16, 20, 28})
        x += line(x, ("Ag" + std::to_string(size)).c_str(), SamplerFont("Arial", size))[0] + 12;
    // The sizes share one row, so y stands still in the loop and moves on here by a fixed step.
    // The largest, 28 points, has an em height of about 37 pixels (28 * 96 / 72), which fits in
    // 44.
    y += 44;
    for (const char* face : {"Arial", "Times New Roman"}) {
        line(10, face == std::string("Arial") ? "Styles, sans" : "Styles, serif", heading);
        x = 130;
        x += line(x, "Regular", SamplerFont(face, 14))[0] + 14;
        x += line(x, "Bold", SamplerFont(face, 14, true))[0] + 14;
        x += line(x, "Italic", SamplerFont(face, 14, false, true))[0] + 14;
        // The last style ends the row, so its height moves y, while the three before it only moved
        // x.
        y += line(x, "Bold italic", SamplerFont(face, 14, true, true))[1] + 4;
    }
    y += 8;
    line(10, "Ampersands", heading);
    CGPFont plain = SamplerFont("Tahoma", 11);
    const char* ampersands = "A&B   &File   a && b   Fish & Chips";
    CGPRect left(130, y, 420, y + 20);
    CGPTextFormat leftFormat{1, 0, 0, 0, 0, &plain};
    back.DrawText(&left, ampersands, &leftFormat);
    y += 22;
    CGPRect right(130, y, 420, y + 20);
    // FrameRect paints its border just inside the rectangle it is given, so growing it by one
    // pixel on each side keeps the frame off the area the text is drawn into.
    RECT rightFrame{right.left - 1, right.top - 1, right.right + 1, right.bottom + 1};
    ::FrameRect(sampler.GetDC(), &rightFrame, frame);
    CGPTextFormat rightFormat{1, 0, 0, 3, 2, &plain};
    back.DrawText(&right, ampersands, &rightFormat);
    y += 32;
    line(10, "Wrapped", heading);
    CGPFont serif = SamplerFont("Times New Roman", 11);
    CGPRect paragraph(130, y, 400, y + 90);
    RECT paragraphFrame{paragraph.left - 1, paragraph.top - 1, paragraph.right + 1, paragraph.bottom + 1};
    ::FrameRect(sampler.GetDC(), &paragraphFrame, frame);
    CGPTextFormat wrapped{0, 0, 0, 0, 0, &serif};
    back.DrawText(&paragraph,
                  "A paragraph wraps at words inside its frame: each line takes as many words as fit, "
                  "and ampersands stay as written, one & or two && of them, in Smith & Sons and R&D.",
                  &wrapped);
    // Continues from the paragraph's frame and not from the text, so the number of lines it
    // wrapped into does not move what follows.
    y = paragraph.bottom + 12;
    line(10, "Turned", heading);
    CGPFont quarter = SamplerFont("Arial", 12);
    quarter.SetAngle(90);
    CGPRect upward(470, 240, 500, 470);
    // Turned by 90 degrees the text reads upwards, so the bottom alignment starts it at the lower
    // end of this tall, narrow rectangle. The 270-degree line further down reads downwards and
    // starts from the top instead.
    CGPTextFormat bottomUp{0, 0, 0, 0, 3, &quarter};
    back.DrawText(&upward, "Turned a quarter, up", &bottomUp);
    CGPFont slanted = SamplerFont("Times New Roman", 12, false, true);
    slanted.SetAngle(30);
    CGPRect rising(130, y, 400, y + 80);
    CGPTextFormat risingFormat{0, 0, 0, 0, 0, &slanted};
    back.DrawText(&rising, "Rising at thirty degrees", &risingFormat);
    CGPFont downward = SamplerFont("Courier New", 12);
    downward.SetAngle(270);
    CGPRect falling(530, 240, 560, 470);
    CGPTextFormat topDown{0, 0, 0, 0, 0, &downward};
    back.DrawText(&falling, "Turned down, mono", &topDown);

    // Text cut off by the bitmap would leave ink in an outermost column or row. The checks ask for
    // a blank margin on all four sides; right and bottom are exclusive, so a value below the width
    // or height means that the last column or row is white.
    CGPRect ink = sampler.BoundsNot(kDibWhite);
    EXPECT_GT(ink.left, 0);
    EXPECT_GT(ink.top, 0);
    EXPECT_LT(ink.right, sampler.GetWidth()) << "nothing runs off the right";
    EXPECT_LT(ink.bottom, sampler.GetHeight()) << "nothing runs off the bottom";
    EXPECT_TRUE(sampler.SavePng("text-sampler"));
}

} // namespace
