#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GP/PainterContext.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/drawing/CExTexterDrawer.h"
#include "gui/richtext/drawing/TexterPieces.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/EditSupport.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtDrawInfo.h"

namespace texter_drawer_test {

// An engine that notes what the draw pass record held when it was asked to draw.
class FactorRecordingEngine final : public CExTextLiner
{
public:
    void Draw(CExTexter*, IGPSurface*, CEtDrawInfo* record) override
    {
        ++draws;
        scale = record->m_scale;
        horizontal = record->m_horizontalStretch;
        vertical = record->m_verticalStretch;
        CExAttributeStacks* stacks = record->GetAttributeStacks();
        stackHorizontal = stacks->GetHorizontalFactor();
        stackVertical = stacks->GetVerticalFactor();
        painter = record->m_painter;
        hasFont = record->m_font != nullptr;
        rect = record->m_rect;
    }

    int draws = 0;
    float scale = -1.0F;
    float horizontal = -1.0F;
    float vertical = -1.0F;
    float stackHorizontal = -1.0F;
    float stackVertical = -1.0F;
    IGPPainter* painter = nullptr;
    bool hasFont = false;
    CGPRect rect;
};

class EngineSwappingTexter final : public CExTexter
{
public:
    EngineSwappingTexter() : CExTexter(false, false, '\0') { delete SwapEngine(engine); }
    FactorRecordingEngine* engine = new FactorRecordingEngine();
};

TEST(TexterDrawerTest, StretchKeysSetTheFactors)
{
    struct Case
    {
        const char* name;
        bool bag;
        int percent; // -1: missing
        bool stretchX;
        float scaleX;
        bool stretchY;
        float scaleY;
        float scale;
        float horizontal;
        float stackHorizontal;
        float stackVertical;
    };
    const Case cases[] = {
        {"no stretch keys", true, 100, false, 2.0F, false, 2.0F, 1.0F, 1.0F, 1.0F, 1.0F},
        {"horizontal stretch", true, 100, true, 2.0F, false, 0.0F, 1.0F, 2.0F, 2.0F, 1.0F},
        {"exactly one stays one", true, 100, true, 1.0F, true, 2.0F, 2.0F, 1.0F, 1.0F, 2.0F},
        {"percent scales the fonts", true, 200, false, 0.0F, false, 0.0F, 2.0F, 1.0F, 1.0F, 2.0F},
        {"missing percent", true, -1, true, 2.0F, false, 0.0F, 0.0F, 2.0F, 2.0F, 0.0F},
        {"no bag", false, 0, false, 0.0F, false, 0.0F, 1.0F, 1.0F, 1.0F, 1.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineSwappingTexter texter;
        PiecePainter painter;
        CExTexterDrawer drawer(&texter, nullptr, nullptr, CGPRect(0, 0, 50, 20), 0, 0);
        CLQBDPropBag bag(CaseFold::Off);
        if (c.percent >= 0) {
            const auto percent = static_cast<uint8_t>(c.percent);
            bag.SetByte("percent", &percent);
        }
        bag.SetBool("stretch_x", &c.stretchX);
        bag.SetBool("stretch_y", &c.stretchY);
        bag.SetFloat("scale_x", &c.scaleX, 2);
        bag.SetFloat("scale_y", &c.scaleY, 2);
        PainterContext context{};
        context.params = c.bag ? &bag : nullptr;
        EXPECT_EQ(drawer.Call("draw", nullptr, nullptr, &painter, reinterpret_cast<uintptr_t>(&context)), 0);
        FactorRecordingEngine& engine = *texter.engine;
        ASSERT_EQ(engine.draws, 1);
        EXPECT_FLOAT_EQ(engine.scale, c.scale);
        EXPECT_EQ(engine.horizontal, c.horizontal);
        EXPECT_EQ(engine.stackHorizontal, c.stackHorizontal);
        EXPECT_FLOAT_EQ(engine.stackVertical, c.stackVertical);
        EXPECT_EQ(engine.painter, &painter);
        EXPECT_TRUE(engine.hasFont);
    }
}

TEST(TexterDrawerTest, WithoutTexterOrPainterNothingIsDrawn)
{
    PiecePainter painter;
    CExTexterDrawer empty(nullptr, nullptr, nullptr, CGPRect(0, 0, 10, 10), 0, 0);
    EXPECT_EQ(empty.Call("draw", nullptr, nullptr, &painter, 0), 0);
    EXPECT_TRUE(painter.pieces.empty());

    PassSurface surface;
    DrawSelectionPiece(&surface, 0, 10, 5, nullptr, "sel.back");
    DrawLinePieces(nullptr, 0, 10, 5, nullptr);
    CEtDrawInfo unpainted(CGPRect(0, 0, 10, 10), nullptr, nullptr, nullptr, 0, 0);
    DrawShortcutPiece(&surface, 0, 10, 5, &unpainted);
    DrawBaselinePiece(&surface, CGPRect(0, 0, 10, 10), &unpainted);
    DrawTexterInRect(nullptr, &surface, CExTexterDrawRequest{});
    LayoutTexterUnbounded(nullptr, &surface, false);
}

TEST(TexterDrawerTest, SelectionAndLinesArePiecesOfTheirElements)
{
    EditFixture fixture(true);
    fixture.Append("abcdef");
    fixture.Select(0, 2);
    ASSERT_TRUE(fixture.Texter().SetFontOfSelection(kExKindFontUnderline, 1, 0));
    fixture.Select(2, 4);
    fixture.Layout();
    std::vector<std::string> pieces;
    for (const std::string& piece : fixture.Draw())
        if (piece.rfind("sel.", 0) == 0 || piece.rfind("underline", 0) == 0)
            pieces.push_back(piece);
    const std::vector<std::string> expected = {
        "underline (0,13,7,13) size=1", "underline (7,13,14,13) size=1", "sel.back (14,0,21,13)",
        "sel.cover (14,0,21,13)",       "sel.back (21,0,28,13)",         "sel.cover (21,0,28,13)",
    };
    EXPECT_EQ(pieces, expected);
}

TEST(TexterDrawerTest, LinePiecesFollowTheStoredKinds)
{
    struct Case
    {
        const char* name;
        int underline;
        int strikeOut;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"none", 0, 0, {}},
        {"underline", 2, 0, {"underline (5,30,45,30) size=2"}},
        {"strike-out", 0, 1, {"strikeout (5,17,45,30) size=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassSurface surface;
        PiecePainter painter;
        CGPFont4Edit font;
        font.SetUnderline(c.underline);
        font.SetStrikeOut(c.strikeOut);
        CEtDrawInfo record(CGPRect(0, 0, 100, 100), &painter, nullptr, nullptr, 0, 0);
        record.m_font = &font;
        record.m_fontHeight = 13;
        DrawLinePieces(&surface, 5, 30, 40, &record);
        EXPECT_EQ(painter.pieces, c.pieces);
    }
}

TEST(TexterDrawerTest, NumberGutterDrawsColumnAndRowNumbers)
{
    EditFixture fixture;
    fixture.Append("a\nb\nc");
    CExParagraphFormat* format = fixture.Texter().GetParagraphFormat();
    ASSERT_NE(format, nullptr);
    format->SetGap(4);
    format->SetWidth(20);
    fixture.Layout();
    std::vector<std::string> pieces;
    for (const std::string& piece : fixture.Draw())
        if (piece.rfind("num", 0) == 0)
            pieces.push_back(piece);
    const std::vector<std::string> expected = {
        "num.back (0,0,20,400)",    "num (0,0,20,13) index=1", "num (0,13,20,26) index=2",
        "num (0,26,20,39) index=3", "num.cover (0,0,20,400)",
    };
    EXPECT_EQ(pieces, expected);
}

TEST(TexterDrawerTest, DirectPiecesTakeTheirRectangles)
{
    PassSurface surface;
    PiecePainter painter;
    CExParagraphFormat gutter;
    gutter.SetGap(4);
    gutter.SetWidth(20);
    CGPFont4Edit font;
    CEtDrawInfo record(CGPRect(50, 10, 150, 110), &painter, nullptr, nullptr, 0, 0);
    record.m_font = &font;
    record.m_rowHeight = 13;
    record.SetNumberSettings(&gutter);
    DrawNumberElement(&surface, 20, 33, 7, &record);
    DrawSelectionPiece(&surface, 60, 40, 14, &record, "sel.back");
    DrawShortcutPiece(&surface, 60, 40, 7, &record);
    DrawShortcutPiece(&surface, 60, 40, 0, &record);
    DrawBaselinePiece(&surface, CGPRect(60, 40, 90, 40), &record);
    DrawBaselinePiece(&surface, CGPRect(60, 40, 60, 50), &record);
    const std::vector<std::string> expected = {
        "num (26,20,46,33) index=7",
        "sel.back (60,27,74,40)",
        "shortcut (60,40,67,40)",
        "baseline (60,40,90,40)",
    };
    EXPECT_EQ(painter.pieces, expected);
}

TEST(TexterDrawerTest, PlainEntryPointsDrawAndMeasure)
{
    EditFixture fixture;
    fixture.Append("a b c");
    LayoutTexterUnbounded(&fixture.Texter(), &fixture.surface, false);
    int32_t width = 0;
    int32_t height = 0;
    fixture.Texter().GetEngine()->GetExtent(&width, &height);
    EXPECT_EQ(width, 7 * 3 + 8 * 2) << "one row: three letters and two blanks of the spy's metrics";
    EXPECT_EQ(height, 13);

    fixture.surface.output.clear();
    CExTexterDrawRequest request;
    request.rect = CGPRect(0, 0, 135, 113);
    request.horizontalAlign = 2;
    request.verticalAlign = 2;
    DrawTexterInRect(&fixture.Texter(), &fixture.surface, request);
    ASSERT_FALSE(fixture.surface.output.empty());
    EXPECT_EQ(fixture.surface.output.front().rfind("49,63 ", 0), 0U) << fixture.surface.output.front();
    fixture.surface.output.clear();
    fixture.Texter().DrawAligned(&fixture.surface, CGPRect(0, 0, 135, 113), 2, 2);
    ASSERT_FALSE(fixture.surface.output.empty());
    EXPECT_EQ(fixture.surface.output.front().rfind("49,63 ", 0), 0U) << fixture.surface.output.front();
}

} // namespace texter_drawer_test
