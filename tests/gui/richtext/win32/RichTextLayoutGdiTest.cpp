#include <gtest/gtest.h>

// First: it brings <windows.h>, whose text macros every later surface header must see alike.
#include "platform_win32/win32/support/GdiMemorySurface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "GP/IGPTextPageProvider.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPoint.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/paragraphs/CExParaDecorDrawer.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/registry/FontElementRegistrations.h"

// Rich texts laid out and drawn by GDI in memory, each saved as a picture of the test
// results for a person to look at: a justified text around a picture, a one-line text
// flowing over two pages, paragraphs whose shadings are inset, and the caret of edited
// texts on a second page and beside a picture. Each picture is also
// checked where its feature shows: no text on the picture, text only on the pages, the
// shadings' edges where their insets put them.

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 160;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kPillarRgb = 0x4060C0;     // blue in bits 0-7
constexpr uint32_t kPillarColor = 0xFFC06040; // the same, red in bits 0-7
constexpr uint32_t kShadingRgb = 0xFFE0A0;
constexpr uint32_t kShadingColor = 0xFFA0E0FF;
constexpr uint32_t kGreenRgb = 0xC0FFC0;
constexpr uint32_t kGreenColor = 0xFFC0FFC0;
constexpr uint32_t kCaretRgb = 0x0000FF;     // blue in bits 0-7
constexpr uint32_t kCaretColor = 0xFFFF0000; // the same, blue in bits 16-23
constexpr uint32_t kKeyRight = 0x7f000027;
constexpr uint32_t kKeyDown = 0x7f000028;
constexpr uint32_t kKeyUp = 0x7f000026;

// A picture standing in the text: a filled box that fills its row's height, so the rows
// below it flow around it as far down as it reaches.
class Pillar final : public CExTextDimension
{
public:
    Pillar(int32_t width, int32_t height) { SetSize(width, height, 0); }
    int32_t GetKind() override { return kExKindImage; }
    bool FillsRowHeight() override { return true; }
    void Measure(IGPSurface*, CEtCalcInfo* pass) override
    {
        const Report report = MakeReport();
        pass->Report(report.width, report.height, report.descent, report.raise, report.lower);
        pass->m_elementMeasured = 1;
    }
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override
    {
        const int32_t top = y - pass->m_rowHeight - pass->m_rowRaise;
        CGPBrush brush(kPillarColor);
        surface->FillRect(x, top, x + GetBoxWidth(), top + GetBoxHeight(), &brush);
    }
};

// Two pages side by side, each 130 wide, the second one 40 lower.
class SideBySidePages final : public IGPTextPageProvider
{
public:
    int32_t GetPageWidth() override { return 130; }
    int32_t GetPageHeight() override { return 100; }
    void PlaceNextPage(int32_t* x, int32_t* y, int32_t* out) override
    {
        *x = placed == 0 ? 10 : 170;
        *y = placed == 0 ? 20 : 60;
        *out = 0;
        ++placed;
    }
    void Begin() override {}
    void End() override {}
    void NextPage() override {}
    void NextColumn() override {}
    void NewRow() override {}

    int32_t placed = 0;
};

// A rich texter in 10-point Tahoma, laid out and drawn on a white GDI memory surface as a
// text drawer draws it, without a painter.
struct GdiText
{
    explicit GdiText(bool editable = false) : texter(std::make_unique<CExTexter>(editable, true, '\0'))
    {
        // The toolkit library registers the font elements when it loads.
        static const FontElementRegistrations registrations;
        CExFontPacket::Values values = CExFontPacket::kTexterDefaults;
        values.face = "Tahoma";
        values.size = 10;
        texter->GetFontPacket()->SetFont(values);
        surface.Fill(0x00FFFFFF);
        request.surface = &surface.Front();
    }
    CExTextRowHeaderRichEx* Header()
    {
        return dynamic_cast<CExTextRowHeaderRichEx*>(texter->GetFirstRowHeader());
    }
    // The header of the paragraph of that index, null when there is none.
    CExTextRowHeaderRichEx* Header(int index)
    {
        for (CSGPEntity* e = texter->GetTerminator()->GetNext(); !texter->IsTerminator(e); e = e->GetNext())
            if (auto* header = dynamic_cast<CExTextRowHeaderRichEx*>(e); header != nullptr && index-- == 0)
                return header;
        return nullptr;
    }
    void LayOutAndDraw(const CGPRect& rect)
    {
        request.availableWidth = rect.Width();
        request.availableHeight = CExTextLayoutRequest::kUnlimitedHeight;
        texter->Layout(&surface.Front(), &request, rect.Width());
        CExParaDecorDrawer decorations;
        decorations.Init(false);
        CEtDrawInfo record(rect, nullptr, nullptr, &decorations, 0, 0);
        CGPFont4Edit font;
        record.m_font = &font;
        texter->GetEngine()->Draw(texter.get(), &surface.Front(), &record);
        record.FlushRun(&surface.Front());
        record.m_font = nullptr;
        decorations.Forget();
    }
    // Draws again, as the widget does after a caret move, then the caret the host shows,
    // 1 pixel wide, from the text's caret rectangle; answers that rectangle on the surface.
    CGPRect DrawWithCaret(const CGPRect& rect)
    {
        surface.Fill(0x00FFFFFF);
        CEtDrawInfo record(rect, nullptr, nullptr, nullptr, 0, 0);
        CGPFont4Edit font;
        record.m_font = &font;
        texter->GetEngine()->Draw(texter.get(), &surface.Front(), &record);
        record.FlushRun(&surface.Front());
        record.m_font = nullptr;
        CGPRect caret;
        texter->GetEngine()->GetCaretRect(texter.get(), &caret);
        caret = CGPRect(caret.left + rect.left, caret.top + rect.top, caret.right + rect.left,
                        caret.bottom + rect.top);
        CGPBrush blue(kCaretColor);
        surface.Front().FillRect(caret.left, caret.top, caret.right, caret.bottom, &blue);
        return caret;
    }
    void Press(uint32_t key, int times)
    {
        for (int i = 0; i < times; ++i) {
            int32_t result = 0;
            EXPECT_TRUE(texter->HandleKey(key, 0, &result));
        }
    }
    // The bounds of the pixels of the colour; empty when there are none.
    CGPRect BoundsOf(uint32_t rgb) const
    {
        CGPRect bounds(kWidth, kHeight, 0, 0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if ((surface.Pixel(x, y) & 0xFFFFFF) == rgb)
                    bounds = CGPRect(std::min(bounds.left, x), std::min(bounds.top, y),
                                     std::max(bounds.right, x + 1), std::max(bounds.bottom, y + 1));
        return bounds.left < bounds.right ? bounds : CGPRect();
    }
    // Pixels in the rectangle that are neither white nor the colour.
    int InkIn(const CGPRect& rect, uint32_t other) const
    {
        int ink = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                const uint32_t rgb = surface.Pixel(x, y) & 0xFFFFFF;
                ink += rgb != kWhite && rgb != other ? 1 : 0;
            }
        return ink;
    }

    GdiMemorySurface surface{kWidth, kHeight};
    CExTextLayoutRequest request;
    CExTextScaleRecord scale;
    std::unique_ptr<CExTexter> texter;
};

// A left-aligned line holds a picture, 50 x 60, that fills its row's height; the paragraph
// under it is justified by words but for its last row (letters break where a row ends),
// and each of its rows beside the picture is split in two parts, each justified in its own
// room.
TEST(RichTextLayoutGdiTest, AJustifiedTextFlowsAroundAPicture)
{
    GdiText text;
    text.Header()->SetScanMode(6);
    text.texter->AppendText("A picture here:", 0);
    text.texter->AddTail(new Pillar(50, 60));
    text.texter->AppendText(
        " and text below.\nThe paragraph under it is justified by words, and each of its "
        "rows beside the picture is split in two parts, justified on their own between the "
        "edges of the text and the picture, so that no word runs into it.",
        0);
    CExTextRowHeaderRichEx* justified = text.Header(1);
    ASSERT_NE(justified, nullptr);
    justified->SetScanMode(6);
    justified->SetAlign(1, 5);
    const CGPRect rect(10, 10, 310, 150);
    text.LayOutAndDraw(rect);
    EXPECT_TRUE(text.surface.SavePng("RichTextLayoutGdiTest_justified_obstacle"));
    const CGPRect pillar = text.BoundsOf(kPillarRgb);
    ASSERT_EQ(pillar.Width(), 50) << "the picture is drawn";
    ASSERT_EQ(pillar.Height(), 60);
    // The picture's box holds nothing but the picture.
    EXPECT_EQ(text.InkIn(pillar, kPillarRgb), 0);
    // Beside the picture the rows reach the right edge of the text, and the parts before
    // it reach up to it.
    const CGPRect beside(rect.left, pillar.top + 20, rect.right, pillar.bottom);
    EXPECT_GT(text.InkIn(CGPRect(rect.right - 6, beside.top, rect.right, beside.bottom), kPillarRgb), 0);
    EXPECT_GT(text.InkIn(CGPRect(pillar.left - 6, beside.top, pillar.left, beside.bottom), kPillarRgb), 0);
    EXPECT_GT(text.InkIn(CGPRect(pillar.right, beside.top, pillar.right + 6, beside.bottom), kPillarRgb), 0);
}

// "One line flows on to the next page" over two pages: the first at (10, 20), the
// second at (170, 60) of the drawing's rectangle; the frames show where the pages are.
TEST(RichTextLayoutGdiTest, AOneLineTextFlowsOverTwoPages)
{
    GdiText text;
    text.texter->SetSingleLine(true);
    SideBySidePages pages;
    text.scale.pages = &pages;
    text.request.scale = &text.scale;
    text.Header()->SetScanMode(2);
    text.texter->AppendText("One line flows on to the next page", 0);
    text.LayOutAndDraw(CGPRect(0, 0, kWidth, kHeight));
    const CGPRect first(10, 20, 140, 40);
    const CGPRect second(170, 60, 300, 80);
    const int firstInk = text.InkIn(first, kWhite);
    const int secondInk = text.InkIn(second, kWhite);
    const int allInk = text.InkIn(CGPRect(0, 0, kWidth, kHeight), kWhite);
    CGPBrush frame(0xFF808080);
    for (const CGPRect& page : {first, second}) {
        text.surface.Front().FillRect(page.left - 2, page.top - 2, page.right + 2, page.top - 1, &frame);
        text.surface.Front().FillRect(page.left - 2, page.bottom + 1, page.right + 2, page.bottom + 2,
                                      &frame);
    }
    EXPECT_TRUE(text.surface.SavePng("RichTextLayoutGdiTest_two_pages"));
    EXPECT_GT(firstInk, 50);
    EXPECT_GT(secondInk, 50);
    EXPECT_EQ(firstInk + secondInk, allInk) << "text only on the pages";
}

// Two shaded paragraphs: the first inset 12 at the sides and 3 above and below, the
// second reaching 6 out at the sides.
TEST(RichTextLayoutGdiTest, ShadingsAreInsetAsTheirParagraphsAsk)
{
    GdiText text;
    text.texter->AppendText("An inset shading lies inside the text by its insets.\n"
                            "A negative inset reaches out beyond the text's edges.",
                            0);
    CExTextRowHeaderRichEx* headers[2] = {text.Header(0), text.Header(1)};
    ASSERT_NE(headers[1], nullptr);
    const int8_t insets[2][4] = {{12, 3, 12, 3}, {-6, 0, -6, 0}};
    for (int i = 0; i < 2; ++i) {
        headers[i]->NewShading();
        headers[i]->SetScanMode(7);
        headers[i]->GetShading()->SetColor(i == 0 ? kShadingColor : kGreenColor);
        headers[i]->GetShading()->SetInsets(insets[i][0], insets[i][1], insets[i][2], insets[i][3]);
    }
    const CGPRect rect(20, 20, 300, 140);
    text.LayOutAndDraw(rect);
    EXPECT_TRUE(text.surface.SavePng("RichTextLayoutGdiTest_fill_insets"));
    // The first shading starts 12 in from each side and 3 below the text's top.
    const CGPRect inset = text.BoundsOf(kShadingRgb);
    EXPECT_EQ(inset.left, rect.left + 12);
    EXPECT_EQ(inset.right, rect.right - 12 + 1);
    EXPECT_EQ(inset.top, rect.top + 3);
    // The second one reaches 6 beyond the text on both sides.
    const CGPRect outset = text.BoundsOf(kGreenRgb);
    EXPECT_EQ(outset.left, rect.left - 6);
    EXPECT_EQ(outset.right, rect.right + 6 + 1);
    EXPECT_GT(outset.top, inset.bottom) << "each shading covers its own paragraph";
}

// "One line flows on to the next page" over the two side-by-side pages, edited: Right
// pressed 27 times walks the caret over the page change to a few characters into the
// second page, where it stands on that page's row, between two characters.
TEST(RichTextLayoutGdiTest, ACaretWalksOntoTheSecondPage)
{
    GdiText text(true);
    text.texter->SetSingleLine(true);
    SideBySidePages pages;
    text.scale.pages = &pages;
    text.request.scale = &text.scale;
    text.Header()->SetScanMode(2);
    text.texter->AppendText("One line flows on to the next page", 0);
    const CGPRect rect(0, 0, kWidth, kHeight);
    text.LayOutAndDraw(rect);
    text.Press(kKeyRight, 27);
    const CGPRect caret = text.DrawWithCaret(rect);
    EXPECT_TRUE(text.surface.SavePng("RichTextLayoutGdiTest_caret_second_page"));
    const CGPRect second(170, 60, 300, 80);
    EXPECT_GT(caret.left, second.left + 4) << "after the text before it on the page";
    EXPECT_LT(caret.right, second.right);
    EXPECT_EQ(caret.top, second.top) << "on the second page's row";
    EXPECT_GT(caret.Height(), 10);
    // Text on both sides of the caret on its row.
    EXPECT_GT(text.InkIn(CGPRect(caret.left - 8, caret.top, caret.left, caret.bottom), kCaretRgb), 0);
    EXPECT_GT(text.InkIn(CGPRect(caret.right, caret.top, caret.right + 8, caret.bottom), kCaretRgb), 0);
}

// The same edited text pressed with the mouse on the second page's row, 30 pixels into
// it: the caret stands there, on that page's row between two characters, within a
// character's width of the press.
TEST(RichTextLayoutGdiTest, APressOnTheSecondPagePlacesTheCaretThere)
{
    GdiText text(true);
    text.texter->SetSingleLine(true);
    SideBySidePages pages;
    text.scale.pages = &pages;
    text.request.scale = &text.scale;
    text.Header()->SetScanMode(2);
    text.texter->AppendText("One line flows on to the next page", 0);
    const CGPRect rect(0, 0, kWidth, kHeight);
    text.LayOutAndDraw(rect);
    const CGPPoint press(200, 68);
    int32_t result = 0;
    ASSERT_TRUE(text.texter->MouseDown(nullptr, &press, &result));
    const CGPRect caret = text.DrawWithCaret(rect);
    EXPECT_TRUE(text.surface.SavePng("RichTextLayoutGdiTest_press_second_page"));
    EXPECT_EQ(caret.top, 60) << "on the second page's row";
    EXPECT_GT(caret.Height(), 10);
    EXPECT_LE(std::abs(caret.left - press.x), 8);
    EXPECT_GT(text.InkIn(CGPRect(caret.left - 8, caret.top, caret.left, caret.bottom), kCaretRgb), 0);
    EXPECT_GT(text.InkIn(CGPRect(caret.right, caret.top, caret.right + 8, caret.bottom), kCaretRgb), 0);
}

// A text around a picture, edited: the caret stands right of the picture in a row beside
// it, and Down takes it to the next row beside the picture at the same x, after the
// character under that x, where the next layout leaves it.
TEST(RichTextLayoutGdiTest, DownKeepsTheCaretBesideAPicture)
{
    GdiText text(true);
    text.Header()->SetScanMode(6);
    text.texter->AppendText("A picture:", 0);
    text.texter->AddTail(new Pillar(50, 60));
    text.texter->AppendText(" and then text that flows on beside the picture for a few rows, and on below it "
                            "to the end of the paragraph.",
                            0);
    const CGPRect rect(10, 10, 310, 150);
    text.LayOutAndDraw(rect);
    const CGPRect pillar = text.BoundsOf(kPillarRgb);
    ASSERT_EQ(pillar.Width(), 50) << "the picture is drawn";
    // From the start along the rows: Right until the caret stands on the second row, right
    // of the picture.
    CGPRect before;
    for (int i = 0; i < 200; ++i) {
        text.Press(kKeyRight, 1);
        before = text.DrawWithCaret(rect);
        if (before.top > rect.top + 5 && before.left > pillar.right + 40)
            break;
    }
    ASSERT_GT(before.left, pillar.right + 40);
    ASSERT_LT(before.bottom, pillar.bottom) << "a row beside the picture";
    text.Press(kKeyDown, 1);
    const CGPRect after = text.DrawWithCaret(rect);
    EXPECT_GT(after.top, before.top) << "the next row";
    EXPECT_LT(after.top, pillar.bottom) << "still beside the picture";
    EXPECT_GT(after.left, pillar.right) << "right of the picture";
    EXPECT_LE(std::abs(after.left - before.left), 6) << "under the caret's x";
    // The caret stands after the character under it: a new layout leaves it there.
    text.LayOutAndDraw(rect);
    EXPECT_EQ(text.DrawWithCaret(rect), after);
    EXPECT_TRUE(text.surface.SavePng("RichTextLayoutGdiTest_caret_down_beside_picture"));
}

// In an editor, "ab", "cd", an empty paragraph and "e": Down walks the caret row by row,
// and the empty paragraph is a row of its own, as high as the others, between "cd" and
// "e", where the caret stands clear of both.
TEST(RichTextLayoutGdiTest, DownStopsInAnEmptyParagraph)
{
    GdiText text(true);
    text.texter->AppendText("ab\ncd\n\ne", 0);
    const CGPRect rect(10, 10, 310, 150);
    text.LayOutAndDraw(rect);
    std::vector<CGPRect> carets = {text.DrawWithCaret(rect)};
    for (int row = 1; row < 4; ++row) {
        text.Press(kKeyDown, 1);
        carets.push_back(text.DrawWithCaret(rect));
    }
    const int32_t rowHeight = carets[1].top - carets[0].top;
    ASSERT_GT(rowHeight, 0);
    for (size_t row = 1; row < carets.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(carets[row].top - carets[row - 1].top, rowHeight) << "one row further down";
        EXPECT_EQ(carets[row].left, carets[0].left) << "at the start of its row";
    }
    // Back up into the empty paragraph: nothing is drawn there but the caret.
    text.Press(kKeyUp, 1);
    const CGPRect empty = text.DrawWithCaret(rect);
    EXPECT_EQ(empty, carets[2]);
    EXPECT_EQ(text.InkIn(CGPRect(rect.left, empty.top, rect.right, empty.bottom), kCaretRgb), 0)
        << "the empty row holds no text";
    EXPECT_GT(text.InkIn(CGPRect(rect.left, empty.bottom, rect.right, empty.bottom + rowHeight), kCaretRgb),
              0)
        << "\"e\" is drawn in the row under it";
    EXPECT_TRUE(text.surface.SavePng("RichTextLayoutGdiTest_caret_in_empty_paragraph"));
}

} // namespace
