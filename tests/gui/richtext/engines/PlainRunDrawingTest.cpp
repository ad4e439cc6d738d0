#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/EditSupport.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/engines/CExTextMultiLine.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/passes/CExTextRun.h"
#include "gui/richtext/support/PassDoubles.h"
#include "gui/richtext/words/GlyphRules.h"

namespace plain_run_drawing_test {

using Log = std::vector<std::string>;

std::string Rect(const CGPRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

// What a drawing shows of a font: face, size, weight, slant and colours.
std::string FontText(const CGPFont* font)
{
    if (font == nullptr)
        return "no font";
    char colours[64];
    std::snprintf(colours, sizeof colours, " text=%08x back=%08x", font->GetTextColor(),
                  font->GetBackColor());
    return std::string(font->GetFace() != nullptr ? font->GetFace() : "") + " " +
           std::to_string(font->GetSize()) + (font->IsBold() ? " bold" : "") +
           (font->IsItalic() ? " italic" : "") + colours;
}

// The spy's metrics, each text output logged with its position, advances and font.
class LoggingSurface final : public PassSurface
{
public:
    void OutputText(int x, int y, const char* text, const CGPFont* font) override
    {
        log.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " '" + text + "' " +
                      FontText(font));
    }
    void OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                       const CGPFont* font) override
    {
        std::string line = "run " + std::to_string(x) + "," + std::to_string(y) + " '" + text + "' [";
        for (int i = 0; i < count; ++i)
            line += (i != 0 ? " " : "") + std::to_string(advances[i]);
        log.push_back(line + "] " + FontText(font));
    }

    Log log;
};

// Logs each piece into the surface's log, in the order of the drawing.
class LoggingPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    explicit LoggingPainter(Log& log) : CLQPainterImpl("pieces", "pieces"), m_log(log) {}
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        IBDPropBag* params = context != nullptr ? context->params : nullptr;
        const char* name = params != nullptr ? params->GetString("n") : nullptr;
        m_log.push_back(std::string("piece ") + (name != nullptr ? name : "?") + " " + Rect(*rect));
    }

private:
    Log& m_log;
};

// The multi-line engine with its steps counted; element by element when told, as every
// drawing went before the run step.
class CountingEngine final : public CExTextMultiLine
{
public:
    CountingEngine(CExTexter* texter, bool eachElement) : CExTextMultiLine(texter), m_eachElement(eachElement)
    {
    }
    bool PassStep(CExTextElement* element, IGPSurface* surface, int32_t* x, int32_t* y,
                  CExFlowInfo* pass) override
    {
        ++steps;
        return CExTextMultiLine::PassStep(element, surface, x, y, pass);
    }
    ExPlainRunEnd PassPlainRun(CSGPEntity* first, const CSGPEntity* end, const CSGPEntity* terminator,
                               IGPSurface* surface, int32_t* x, int32_t y, CEtDrawInfo* record) override
    {
        if (m_eachElement)
            return ExPlainRunEnd{first, 0};
        const ExPlainRunEnd taken =
            CExTextMultiLine::PassPlainRun(first, end, terminator, surface, x, y, record);
        runElements += taken.drawn;
        return taken;
    }

    int steps = 0;
    int runElements = 0;

private:
    bool m_eachElement;
};

// A rich texter drawn by a counting engine.
class CountedTexter final : public CExTexter
{
public:
    // In a 10-point font, whose characters the spy measures 7 wide.
    explicit CountedTexter(bool eachElement) : CExTexter(false, true, '\0')
    {
        RegisterFontElementsForTests();
        engine = new CountingEngine(this, eachElement);
        delete SwapEngine(engine);
        CExFontPacket::Values values = CExFontPacket::kTexterDefaults;
        values.size = 10;
        GetFontPacket()->SetFont(values);
    }

    CountingEngine* engine; // the texter's
};

// How a text is laid out and drawn.
struct DrawSetup
{
    const char* name;
    int32_t width;
    int32_t horizontalAlign; // of the first row header
    int32_t verticalAlign;
    bool painter;
    bool spread; // rows whose free space goes to their blanks or words step element by element
};

// Irregular text: words of one- to three-byte characters, blanks, line feeds, and around
// some words a font change (size, weight, colour, underline, scripts that
// shift the glyph, capitals, hidden text, letter spacing), with a tab now and then. A
// single paragraph has no line feeds or tabs and changes its font rarely, so that its
// runs fill.
void AppendIrregularText(CExTexter& texter, uint32_t seed, int words, bool single)
{
    std::mt19937 random(seed);
    for (int w = 0; w < words; ++w) {
        std::string word;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i) {
            switch (random() % 4) {
            case 0:
                word += "\xC3";
                word += static_cast<char>(0xA0 + random() % 16);
                break;
            case 1:
                word += "\xE4\xB8";
                word += static_cast<char>(0x80 + random() % 64);
                break;
            default:
                word += static_cast<char>('a' + random() % 26);
                break;
            }
        }
        CExTextElement* change = nullptr;
        int32_t kind = 0;
        switch (random() % (single ? 4000 : 24)) {
        case 0:
            change = new CExFontSize(14);
            kind = kExKindFontSize;
            break;
        case 1:
            change = new CExFontBold(1);
            kind = kExKindFontBold;
            break;
        case 2:
            change = new CExFontColorText(0xff0000);
            kind = kExKindFontColorText;
            break;
        case 3:
            change = new CExFontUnderline(1);
            kind = kExKindFontUnderline;
            break;
        case 4:
            change = new CExFontScript(1 + static_cast<int>(random() % 2));
            kind = kExKindFontScript;
            break;
        case 5:
            change = new CExFontPosition(3);
            kind = kExKindFontPosition;
            break;
        case 6:
            change = new CExFontShowStyle(random() % 2 == 0 ? kShowCaps : kShowSmallCaps);
            kind = kExKindFontShowStyle;
            break;
        case 7:
            change = new CExFontShowStyle(kShowHidden);
            kind = kExKindFontShowStyle;
            break;
        case 8:
            change = new CExFontInterval(2);
            kind = kExKindFontInterval;
            break;
        default:
            break;
        }
        if (change != nullptr)
            texter.AddTail(change);
        texter.AppendText(word.c_str(), 0);
        if (change != nullptr)
            texter.AddTail(new CExFontEnd(kind));
        const uint32_t after = random() % 40;
        texter.AppendText(single || after > 1 ? " " : after == 0 ? "\n" : "\t", 0);
    }
}

struct Drawing
{
    Log log;
    int steps = 0;
    int runElements = 0;
};

// Lays the text out at the setup's width in word-wrap mode and draws it with a text run, as
// the drawer does, without its piece batch.
Drawing LayOutAndDraw(const DrawSetup& setup, bool eachElement, uint32_t seed, int words)
{
    CountedTexter texter(eachElement);
    CountingEngine* engine = texter.engine;
    auto* header = dynamic_cast<CExTextRowHeader*>(texter.GetFirstRowHeader());
    header->SetScanMode(7);
    header->SetAlign(1, setup.horizontalAlign);
    header->SetAlign(0, setup.verticalAlign);
    // A row wider than a text run's pieces: one paragraph.
    AppendIrregularText(texter, seed, words, setup.width > 10000);
    LoggingSurface surface;
    surface.charWidthsBySize[14] = 11;
    CExTextLayoutRequest request;
    request.surface = &surface;
    request.availableWidth = setup.width;
    texter.Layout(&surface, &request, setup.width);
    LoggingPainter painter(surface.log);
    CExTextRun run;
    run.BeginRun();
    run.EnableRun(0, true);
    CEtDrawInfo record(CGPRect(0, 0, setup.width, 1 << 20), setup.painter ? &painter : nullptr, &run, nullptr,
                       0, 0);
    CGPFont4Edit font;
    record.m_font = &font;
    // The layout's row passes step elements too.
    engine->steps = 0;
    engine->runElements = 0;
    engine->Draw(&texter, &surface, &record);
    record.FlushRun(&surface);
    return Drawing{surface.log, engine->steps, engine->runElements};
}

// The run step draws exactly what the elements' own steps draw: the same texts at the same
// places with the same advances, in the same fonts and colours, the pieces between them in
// the same order, whatever the row's alignment, spread or shifts.
TEST(PlainRunDrawingTest, RunsDrawWhatEachElementDraws)
{
    const DrawSetup setups[] = {
        {"word wrap", 150, 0, 0, false, false},
        {"centred", 150, 2, 0, false, false},
        {"right aligned", 210, 3, 0, false, false},
        {"gaps spread", 150, 6, 0, false, true},
        {"words spread", 150, 8, 0, false, true},
        {"gaps and words spread", 150, 9, 0, false, true},
        {"rows bottom aligned", 150, 0, 1, false, false},
        {"rows centred", 150, 0, 2, false, false},
        {"rows on one baseline", 150, 0, 4, false, false},
        {"a painter for the lines", 150, 0, 0, true, false},
        {"rows longer than a run", 100000, 0, 0, false, false},
    };
    for (const DrawSetup& setup : setups) {
        for (uint32_t seed : {1U, 2U, 3U}) {
            SCOPED_TRACE(std::string(setup.name) + ", seed " + std::to_string(seed));
            const int words = setup.width > 10000 ? 900 : 150;
            const Drawing runs = LayOutAndDraw(setup, false, seed, words);
            const Drawing each = LayOutAndDraw(setup, true, seed, words);
            ASSERT_EQ(runs.log.size(), each.log.size());
            for (size_t i = 0; i < runs.log.size(); ++i)
                ASSERT_EQ(runs.log[i], each.log[i]) << "output " << i;
            // The runs took most characters (only some rows, when the rows are spread), so
            // the comparison tests them.
            EXPECT_GT(runs.runElements, setup.spread ? 0 : each.steps / 2);
            EXPECT_EQ(runs.steps + runs.runElements, each.steps);
        }
    }
}

// A row's characters of one font take no step of their own after the first: the steps of
// a one-row drawing are the same for ten words as for forty.
TEST(PlainRunDrawingTest, StepsOfARowDoNotGrowWithItsCharacters)
{
    const DrawSetup wide{"one row", 100000, 0, 0, false, false};
    struct Count
    {
        int words;
        int steps;
    };
    std::vector<Count> counts;
    for (int words : {10, 40}) {
        CountedTexter texter(false);
        CountingEngine* engine = texter.engine;
        std::string text;
        for (int w = 0; w < words; ++w)
            text += w == 0 ? "w\xC3\xA9rd" : " w\xC3\xA9rd";
        texter.AppendText(text.c_str(), 0);
        LoggingSurface surface;
        CExTextLayoutRequest request;
        request.surface = &surface;
        request.availableWidth = wide.width;
        texter.Layout(&surface, &request, wide.width);
        CExTextRun run;
        run.BeginRun();
        run.EnableRun(0, true);
        CEtDrawInfo record(CGPRect(0, 0, wide.width, 100), nullptr, &run, nullptr, 0, 0);
        CGPFont4Edit font;
        record.m_font = &font;
        engine->steps = 0;
        engine->Draw(&texter, &surface, &record);
        record.FlushRun(&surface);
        ASSERT_EQ(surface.log.size(), 1U) << "one output for the row";
        counts.push_back(Count{words, engine->steps});
    }
    EXPECT_EQ(counts[1].steps - counts[0].steps, 0)
        << counts[0].steps << " steps for " << counts[0].words << " words, " << counts[1].steps << " for "
        << counts[1].words;
}

// A paragraph's line feed as the rich text makes it, counting how often it is asked
// whether it heads a paragraph: the row walks find a row's header by asking.
class CountingLineFeed final : public CExTextRowHeaderRichEx
{
public:
    explicit CountingLineFeed(int& asked) : m_asked(asked) {}
    int32_t GetKind() override { return kExKindWord; }
    bool HasTrait(int trait) override
    {
        m_asked += trait == kExTraitParagraphHeader ? 1 : 0;
        return trait == kExTraitEndsLine || trait == kExTraitLineFeed ||
               CExTextRowHeaderRichEx::HasTrait(trait);
    }
    int32_t GetCharCode() override { return '\n'; }
    int64_t GetValue() override { return '\n'; }

private:
    int& m_asked;
};

// A drawing looks each row's header up once for the row, whatever the row's steps read
// from it: the asks grow by the same few for each row added.
TEST(PlainRunDrawingTest, EachRowLooksItsHeaderUpOnce)
{
    struct Count
    {
        int paragraphs;
        int asked;
    };
    std::vector<Count> counts;
    for (int paragraphs : {4, 8}) {
        CountedTexter texter(false);
        int asked = 0;
        texter.AppendText("ab cd", 0);
        for (int p = 1; p < paragraphs; ++p) {
            texter.AddTail(new CountingLineFeed(asked));
            texter.AppendText("ef gh", 0);
        }
        LoggingSurface surface;
        CExTextLayoutRequest request;
        request.surface = &surface;
        request.availableWidth = 300;
        texter.Layout(&surface, &request, 300);
        CExTextRun run;
        run.BeginRun();
        run.EnableRun(0, true);
        CEtDrawInfo record(CGPRect(0, 0, 300, 1000), nullptr, &run, nullptr, 0, 0);
        CGPFont4Edit font;
        record.m_font = &font;
        asked = 0;
        texter.engine->Draw(&texter, &surface, &record);
        record.FlushRun(&surface);
        ASSERT_EQ(surface.log.size(), static_cast<size_t>(paragraphs)) << "one row a paragraph";
        counts.push_back(Count{paragraphs, asked});
    }
    // Each row headed by a counting line feed: asked once to find the row's header, once
    // whether the row starts a paragraph.
    EXPECT_EQ(counts[1].asked - counts[0].asked, 2 * (counts[1].paragraphs - counts[0].paragraphs))
        << counts[0].asked << " asks for " << counts[0].paragraphs << " rows, " << counts[1].asked << " for "
        << counts[1].paragraphs;
}

// An editor's selection starts and ends at elements its own steps meet: while something
// is selected, the selected characters draw between their selection pieces and the others
// go out in runs around them, as each element's step draws them.
TEST(PlainRunDrawingTest, AnEditorsSelectionIsDrawnByEachElementsStep)
{
    struct Case
    {
        const char* name;
        int first;
        int last; // -1: nothing selected
        Log pieces;
        Log output;
    };
    const Case cases[] = {
        {"nothing selected", 0, -1, {"blank (21,0,28,13)"}, {"0,13 abc def"}},
        {"a word selected",
         4,
         7,
         {"blank (21,0,28,13)", "sel.back (29,0,36,13)", "sel.cover (29,0,36,13)", "sel.back (36,0,43,13)",
          "sel.cover (36,0,43,13)", "sel.back (43,0,50,13)", "sel.cover (43,0,50,13)"},
         {"0,13 abc ", "29,13 d", "36,13 e", "43,13 f"}},
        {"across a blank",
         2,
         5,
         {"sel.back (14,0,21,13)", "sel.cover (14,0,21,13)", "sel.back (21,0,29,13)", "blank (21,0,28,13)",
          "sel.cover (21,0,29,13)", "sel.back (29,0,36,13)", "sel.cover (29,0,36,13)"},
         {"0,13 ab", "14,13 c", "21,13  ", "29,13 d", "36,13 ef"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture;
        fixture.Append("abc def");
        fixture.Layout();
        if (c.last >= 0)
            fixture.Select(c.first, c.last);
        CExTextRun run;
        run.BeginRun();
        run.EnableRun(0, true);
        CEtDrawInfo record(CGPRect(0, 0, 700, 400), &fixture.painter, &run, nullptr, 0, 0);
        CGPFont4Edit font;
        record.m_font = &font;
        fixture.surface.output.clear();
        fixture.painter.pieces.clear();
        fixture.Texter().GetEngine()->Draw(&fixture.Texter(), &fixture.surface, &record);
        record.FlushRun(&fixture.surface);
        Log selection;
        for (const std::string& piece : fixture.painter.pieces)
            if (piece.rfind("sel.", 0) == 0 || piece.rfind("blank", 0) == 0)
                selection.push_back(piece);
        EXPECT_EQ(selection, c.pieces);
        EXPECT_EQ(fixture.surface.output, c.output);
    }
}

} // namespace plain_run_drawing_test
