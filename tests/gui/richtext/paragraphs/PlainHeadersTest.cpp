#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GP/CGPTextFormat.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/drawing/CExTexterDrawer.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/support/PassDoubles.h"

// The plain paragraph headers laid out and drawn by the static painter on a memory surface
// whose glyphs are blocks: each character is 7 x 13 pixels, drawn as a 5 x 9 block of 'o'
// 2 pixels in from its cell's left and 2 above its cell's bottom (text goes out at the
// cell's bottom left). Bullets are the painter's own pixels.

namespace plain_headers_test {

constexpr uint32_t kPaper = 0xFFFFFFFFu;
constexpr uint32_t kGlyph = 0xFF0000FFu; // a pixel
constexpr uint32_t kSquareInk = 0xFF00FF00u;
constexpr uint32_t kRoundInk = 0xFFFF0000u;

class GlyphBlockSurface final : public MemorySurface
{
public:
    GlyphBlockSurface() : MemorySurface(64, 80, kPaper) {}
    void GetFontMetrics(CGPFont*, int* averageWidth, int* cellHeight, int* descent) override
    {
        // Any of the three may be left out.
        for (const auto& [out, value] : {std::pair{averageWidth, 7}, {cellHeight, 13}, {descent, 3}})
            if (out != nullptr)
                *out = value;
    }
    void MeasureText(const char* text, const CGPFont*, int* size) override
    {
        size[0] = 7 * static_cast<int>(std::string(text).size());
        size[1] = 13;
    }
    void OutputText(int x, int y, const char* text, const CGPFont*) override
    {
        for (size_t i = 0; text[i] != '\0'; ++i)
            DrawGlyphBlock(x + 7 * static_cast<int>(i), y);
    }
    // The same with the pen moved by the advances (the texts here are ASCII).
    void OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                       const CGPFont*) override
    {
        for (int i = 0; text[i] != '\0'; ++i) {
            DrawGlyphBlock(x, y);
            x += i < count ? advances[i] : 7;
        }
    }
    void DrawGlyphBlock(int x, int y)
    {
        for (int dy = -11; dy < -2; ++dy)
            for (int dx = 2; dx < 7; ++dx) {
                const int px = x + dx;
                if (px >= 0 && px < GetWidth() && y + dy >= 0 && y + dy < GetHeight())
                    At(px, y + dy) = kGlyph;
            }
    }
    // Square bullets fill their rectangle with '#', round ones with '@'.
    void DrawAndFillRect(int left, int top, int right, int bottom, const CGPPen*, const CGPBrush*) override
    {
        Fill(CGPRect(left, top, right, bottom), kSquareInk);
    }
    void DrawAndFillEllipse(int left, int top, int right, int bottom, const CGPPen*, const CGPBrush*) override
    {
        Fill(CGPRect(left, top, right, bottom), kRoundInk);
    }
    // Number bullets are texts in a rectangle: logged as "text (l,t,r,b)".
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat*) override
    {
        texts.push_back(std::string(text) + " (" + std::to_string(rect->left) + "," +
                        std::to_string(rect->top) + "," + std::to_string(rect->right) + "," +
                        std::to_string(rect->bottom) + ")");
    }
    std::vector<std::string> texts;

private:
    void Fill(const CGPRect& rect, uint32_t pixel)
    {
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, GetHeight()); ++y)
            for (int x = std::max(rect.left, 0); x < std::min(rect.right, GetWidth()); ++x)
                At(x, y) = pixel;
    }
};

// A plain texter in a size-10 font: the first header and then one line feed per "\n".
class PlainHeadersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFontElementsForTests();
        CExFontPacket::Values values = CExFontPacket::kTexterDefaults;
        values.size = 10;
        texter.GetFontPacket()->SetFont(values);
    }
    // The paragraph headers, first header first.
    std::vector<CExTextRowHeaderNormal*> Headers()
    {
        std::vector<CExTextRowHeaderNormal*> headers;
        for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
            if (auto* header = dynamic_cast<CExTextRowHeaderNormal*>(e); header != nullptr)
                headers.push_back(header);
        return headers;
    }
    void LayOutAndDraw(int32_t width)
    {
        CExTextLayoutRequest request;
        request.availableWidth = width;
        request.painter = &painter;
        request.surface = &surface;
        texter.Layout(&surface, &request, width);
        CExTexterDrawer drawer(&texter, &surface, nullptr,
                               CGPRect(0, 0, surface.GetWidth(), surface.GetHeight()), 0, 0);
        (void)drawer.Call("draw", nullptr, nullptr, &painter, 0);
    }
    std::string Picture(int32_t width, int32_t height)
    {
        return surface.Picture(CGPRect(0, 0, width, height),
                               {{kPaper, '.'}, {kGlyph, 'o'}, {kSquareInk, '#'}, {kRoundInk, '@'}});
    }

    CExTexter texter{false, false, 0};
    CLQStaticPainterDefault painter;
    GlyphBlockSurface surface;
};

// A round bullet set on the first header stands left of the first row, in the bullet gap
// (12 pixels) plus the width of "A"; the rows after the line feed start under the text,
// not under the bullet, and carry no bullet of their own.
TEST_F(PlainHeadersTest, TheFirstHeadersBulletIsDrawnAndTheParagraphsHangAfterIt)
{
    texter.AppendText("ab\ncd", 0);
    Headers()[0]->SetBulletType(1);
    LayOutAndDraw(64);
    EXPECT_EQ(Headers()[0]->GetWidth(), 19);
    EXPECT_EQ(Headers()[1]->GetWidth(), 19) << "the line feed starts at the continuation indent";
    EXPECT_EQ(Picture(34, 26), "..................................\n"
                               "..................................\n"
                               ".....................ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               ".@@@@@...............ooooo..ooooo.\n"
                               ".@@@@@...............ooooo..ooooo.\n"
                               ".@@@@@...............ooooo..ooooo.\n"
                               ".@@@@@...............ooooo..ooooo.\n"
                               ".@@@@@...............ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               "..................................\n"
                               "..................................\n"
                               "..................................\n"
                               "..................................\n"
                               ".....................ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               ".....................ooooo..ooooo.\n"
                               "..................................\n"
                               "..................................\n");
}

// Each paragraph numbers its bullet on level 0: the numbers count on while the paragraphs
// have a bullet, and one without a bullet restarts them. The number is centred on its row in
// the bullet area ("AA." 21 pixels and the 12-pixel gap, the gap left out); a square
// bullet counts on as well.
TEST_F(PlainHeadersTest, ParagraphsNumberTheirBulletsAndAPlainParagraphRestartsThem)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> types; // one per paragraph
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"three numbered", {4, 4, 4}, {"1. (0,-4,21,17)", "2. (0,9,21,30)", "3. (0,22,21,43)"}},
        {"a plain paragraph between",
         {4, 0, 4, 4},
         {"1. (0,-4,21,17)", "1. (0,22,21,43)", "2. (0,35,21,56)"}},
        {"a square bullet between", {4, 2, 4}, {"1. (0,-4,21,17)", "3. (0,22,21,43)"}},
        {"closing brackets", {5, 5}, {"1) (0,-4,21,17)", "2) (0,9,21,30)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texter.ResetElements();
        std::string body = "a";
        for (size_t i = 1; i < c.types.size(); ++i)
            body += "\na";
        texter.AppendText(body.c_str(), 0);
        std::vector<CExTextRowHeaderNormal*> headers = Headers();
        ASSERT_EQ(headers.size(), c.types.size());
        for (size_t i = 0; i < headers.size(); ++i)
            headers[i]->SetBulletType(c.types[i]);
        surface.texts.clear();
        LayOutAndDraw(64);
        EXPECT_EQ(surface.texts, c.numbers);
        EXPECT_EQ(headers[0]->GetWidth(), 33);
    }
}

// The first header's line spacing stands above every row: the first, one an automatic line
// feed starts ("abcdef" breaks at 21 pixels) and, twice, one after a line feed, as a plain
// paragraph's space after and space before are its line spacing. The tops of the glyph
// blocks of each row.
TEST_F(PlainHeadersTest, TheLineSpacingPartsTheRows)
{
    struct Case
    {
        const char* name;
        int32_t spacing;
        std::vector<int> tops;
    };
    const Case cases[] = {
        {"none", 0, {2, 15, 28}},
        {"four pixels", 4, {6, 23, 44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texter.ResetElements();
        surface.pixels.assign(surface.pixels.size(), ColorToPixel(kPaper) == kPaper ? kPaper : kPaper);
        texter.AppendText("abcdef\nxy", 0);
        Headers()[0]->SetScanMode(6);
        Headers()[0]->SetSpacing(0, c.spacing);
        LayOutAndDraw(21);
        std::vector<int> tops;
        for (int y = 0; y < surface.GetHeight(); ++y) {
            const bool glyph = surface.At(2, y) == kGlyph;
            const bool above = y > 0 && surface.At(2, y - 1) == kGlyph;
            if (glyph && !above)
                tops.push_back(y);
        }
        EXPECT_EQ(tops, c.tops) << Picture(30, 64);
    }
}

} // namespace plain_headers_test
