/*
 * Checks how text elements are measured and drawn, by comparing widths, recorded surface calls and
 * painted pieces with expected values. The fixture's cases append text to a texter, send its
 * elements through a measure pass and mostly compare the widths kept; some go on to a draw pass,
 * which places the elements by those widths. Measuring must therefore come before drawing. The
 * surface and painter doubles go on recording through a test, so cases clear their lists just
 * before the step they check. The CExTextRunTest cases drive the text run directly, without texter
 * or passes.
 */
#include "gui/richtext/elements/WordElements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/passes/CExTextRun.h"
#include "gui/richtext/states/CExPasswordStack.h"
#include "gui/richtext/states/CExTabState.h"
#include "gui/richtext/states/OpenshutState.h"
#include "gui/richtext/support/PassDoubles.h"
#include "gui/richtext/words/GlyphRules.h"

using Strings = std::vector<std::string>;

// A texter in Tahoma 10 on the spy (7 x 13 per character): the measure pass applies the
// packet, the draw pass has a painter and a text run; Append adds text and answers its
// elements.
class WordStepsTest : public ::testing::Test
{
protected:
    // The packet goes through both passes because font and drawFont are separate objects and must
    // start with the same values. draw.m_font is set before the packet's Draw, which is handed the
    // draw info and no font of its own. The run is begun but not enabled, so a test that expects
    // gathered output calls EnableRun itself.
    void SetUp() override
    {
        RegisterFontElementsForTests();
        CExFontPacket::Values values = CExFontPacket::kTexterDefaults;
        values.size = 10;
        texter.GetFontPacket()->SetFont(values);
        texter.GetFontPacket()->Measure(&surface, &pass);
        run.BeginRun();
        draw.m_font = &drawFont;
        texter.GetFontPacket()->Draw(&surface, 0, 0, &draw);
    }

    std::vector<CExTextElement*> Append(const char* text)
    {
        // The old tail marks where the new text starts, so text left by earlier steps of the same
        // test stays out of the result.
        CSGPEntity* before = texter.GetTail();
        texter.AppendText(text, 0);
        return ElementsAfter(texter, before);
    }
    // The style element comes first in the result. Passing the whole vector to a pass therefore
    // switches that pass's font before the letters are reached, and the first width belongs to the
    // style, not to a letter.
    std::vector<CExTextElement*> AppendStyled(int style, const char* text)
    {
        CSGPEntity* before = texter.GetTail();
        texter.AddTail(new CExFontShowStyle(style));
        texter.AppendText(text, 0);
        return ElementsAfter(texter, before);
    }
    // Draws from pen position 10 on baseline 20, the origin of the coordinates expected in the
    // tests. The closing flush matters when the run is enabled: glyphs still gathered in it would
    // otherwise be missing from surface.output.
    void MeasureAndDraw(const std::vector<CExTextElement*>& elements)
    {
        widths = MeasureEach(elements, &surface, &pass);
        DrawEach(elements, &surface, &draw, 10, 20);
        draw.FlushRun(&surface);
    }

    PassSurface surface;
    PiecePainter painter;
    CExTexter texter{false, true, '&'};
    CGPFont4Edit font;
    // The second argument is the remeasure flag. With false, an element that already has a width
    // keeps it, so tests that measure the same elements again build their own pass or set
    // m_remeasure.
    CEtCalcInfo pass{&font, false, nullptr, 400, &texter, false, false};
    CGPFont4Edit drawFont;
    CExTextRun run;
    // Takes the addresses of painter and run, which are declared above it and so are constructed
    // earlier and destroyed later.
    CEtDrawInfo draw{CGPRect(0, 0, 400, 40), &painter, &run, nullptr, 0, 0};
    std::vector<int32_t> widths;
};

TEST_F(WordStepsTest, SmallCapitalsMeasureLowerCaseTwoPointsSmaller)
{
    const std::vector<CExTextElement*> elements = AppendStyled(3, "abAB");
    surface.measured.clear();
    MeasureEach(elements, &surface, &pass);
    // A small capital is measured as the capital letter at the reduced size: "a" asks for "A" at
    // 10 - 2 = 8, while a real "A" stays at 10.
    EXPECT_EQ(surface.measured, (Strings{"A@8", "B@8", "A@10", "B@10"}));
    // The reduction must not stay behind in the shared font, or whatever is measured next would
    // come out too small.
    EXPECT_EQ(font.GetSize(), 10);
}

TEST_F(WordStepsTest, CapitalsMeasureAndDrawTheCapital)
{
    run.EnableRun(0, true);
    const std::vector<CExTextElement*> elements = AppendStyled(4, "a");
    surface.measured.clear();
    MeasureAndDraw(elements);
    EXPECT_EQ(surface.measured, (Strings{"A@10"}));
    EXPECT_EQ(surface.output, (Strings{"10,20 A"}));
}

TEST_F(WordStepsTest, EqualWidthCentresANarrowGlyphInItsCell)
{
    // Narrower than the usual 7, so that the glyph's own width and its cell differ.
    surface.widths["i"] = 3;
    run.EnableRun(0, true);
    // Added by hand ahead of the text. Append returns what follows the tail it finds, so this
    // element has to be put into the vector separately.
    std::vector<CExTextElement*> elements = {new CExFontAequilate(1)};
    texter.AddTail(elements[0]);
    for (CExTextElement* element : Append("mim"))
        elements.push_back(element);
    MeasureAndDraw(elements);
    // The font element itself takes no room. The "i" reports the cell of 7, not its own 3: its
    // cell starts at 10 + 7 = 17, the glyph is centred at 17 + (7 - 3) / 2 = 19, and the next "m"
    // starts at 24.
    EXPECT_EQ(widths, (std::vector<int32_t>{0, 7, 7, 7}));
    // "m" goes into the run; "i" flushes it and goes out alone, 2 pixels into its cell.
    EXPECT_EQ(surface.output, (Strings{"10,20 m", "19,20 i", "24,20 m"}));
}

TEST_F(WordStepsTest, ShowStylesKeepRoomHideOrMask)
{
    struct Case
    {
        int style;
        Strings measured;
        Strings output;
        Strings pieces;
    };
    // Styles 1 and 2 measure the letter but draw nothing, so its room stays empty. Style 5
    // measures a capital "A" in place of "x" and paints a piece instead of text: with width 7 and
    // height 13 on baseline 20 its box is 10 to 17 across and 7 to 20 down. Style 0 draws as
    // usual.
    const Case cases[] = {
        {1, {"x@10"}, {}, {}},
        {2, {"x@10"}, {}, {}},
        {5, {"A@10"}, {}, {"password (10,7,17,20) baseline=0"}},
        {0, {"x@10"}, {"10,20 x"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const std::vector<CExTextElement*> elements = AppendStyled(c.style, "x");
        surface.measured.clear();
        surface.output.clear();
        painter.pieces.clear();
        MeasureAndDraw(elements);
        // The last width is the letter's, as the style element precedes it. It is 7 for every
        // style here, including those that show nothing.
        EXPECT_EQ(widths.back(), 7);
        EXPECT_EQ(surface.measured, c.measured);
        EXPECT_EQ(surface.output, c.output);
        EXPECT_EQ(painter.pieces, c.pieces);
    }
}

TEST_F(WordStepsTest, PrefixUnderlinesOrShowsItself)
{
    struct Case
    {
        const char* name;
        bool active;
        const char* text;
        std::vector<int32_t> widths;
        Strings output;
        Strings pieces;
    };
    // The character that acts as prefix has width 0, and the letter after it gets the shortcut
    // piece along the baseline, from 10 to 17 for "F". When doubled, the first "&" is shown with
    // width 7 and the second takes the zero width, so "F" starts at 17 and gets no piece.
    // Inactive, "&" is an ordinary character.
    const Case cases[] = {
        {"active, single", true, "&Fi", {0, 7, 7}, {"10,20 F", "17,20 i"}, {"shortcut (10,20,17,20)"}},
        {"active, doubled", true, "&&Fi", {7, 0, 7, 7}, {"10,20 &", "17,20 F", "24,20 i"}, {}},
        {"inactive", false, "&Fi", {7, 7, 7}, {"10,20 &", "17,20 F", "24,20 i"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This texter hides the fixture's, so each case starts with an empty text and its own
        // measuring font.
        CExTexter texter(false, true, '&');
        CGPFont4Edit measureFont;
        // A layout measures everything again in a second pass: the shortcut keeps its letter.
        CEtCalcInfo prefixPass(&measureFont, true, nullptr, 400, &texter, c.active, false);
        CSGPEntity* before = texter.GetTail();
        texter.AppendText(c.text, 0);
        const std::vector<CExTextElement*> elements = ElementsAfter(texter, before);
        surface.output.clear();
        painter.pieces.clear();
        EXPECT_EQ(MeasureEach(elements, &surface, &prefixPass), c.widths);
        EXPECT_EQ(MeasureEach(elements, &surface, &prefixPass), c.widths) << "measured again";
        // The draw info is the same for all cases and is not told whether prefixes are active. The
        // first and last case have the same text yet draw differently, so the difference comes
        // from what the elements kept when they were measured.
        DrawEach(elements, &surface, &draw, 10, 20);
        EXPECT_EQ(surface.output, c.output);
        EXPECT_EQ(painter.pieces, c.pieces);
    }
}

TEST_F(WordStepsTest, CarriageReturnShowsAMarkOnlyWhenAsked)
{
    struct Case
    {
        bool marks;
        int32_t width;
        Strings pieces;
    };
    // The element takes part in the layout either way: without marks it measures 0 and paints
    // nothing, with marks it takes 7 and paints a piece over that width.
    for (const Case& c : {Case{false, 0, {}}, Case{true, 7, {"enter (10,7,17,20) baseline=0"}}}) {
        SCOPED_TRACE(c.marks);
        pass.m_showReturnMarks = c.marks ? 1 : 0;
        painter.pieces.clear();
        MeasureAndDraw(Append("\r"));
        EXPECT_EQ(widths, (std::vector<int32_t>{c.width}));
        EXPECT_EQ(painter.pieces, c.pieces);
    }
}

TEST_F(WordStepsTest, LeftTabReachesTheNextStop)
{
    CExTabState* tabs = pass.GetTabState();
    ASSERT_NE(tabs, nullptr);
    tabs->PushSetting(40, CExTabState::kLeft, 0);
    // The tab fills the distance from the width already used to the stop: 40 - 25 = 15.
    pass.m_tabRunWidth = 25;
    EXPECT_EQ(MeasureEach(Append("\t"), &surface, &pass), (std::vector<int32_t>{15}));
}

TEST_F(WordStepsTest, HiddenElementsHaveNoSize)
{
    OpenshutState* sections = pass.GetOpenshutState();
    ASSERT_NE(sections, nullptr);
    // The section state belongs to the pass, not to the elements, so entering and leaving must be
    // paired. After LeaveSection newly appended text gets its normal widths again.
    sections->EnterSection(nullptr, OpenshutState::kHidden, false);
    EXPECT_EQ(MeasureEach(Append("ab"), &surface, &pass), (std::vector<int32_t>{0, 0}));
    sections->LeaveSection();
    EXPECT_EQ(MeasureEach(Append("ab"), &surface, &pass), (std::vector<int32_t>{7, 7}));
}

TEST_F(WordStepsTest, PasswordMasksWithoutContentMeasureNothing)
{
    CExTextPasswordChar emptyText("");
    CExTextPasswordImage noImage(nullptr);
    for (CExTextPassword* mask : std::vector<CExTextPassword*>{&emptyText, &noImage}) {
        // Measuring and drawing read separate password stacks, so the mask goes onto both. It is
        // popped from both before the next mask, and before the local mask objects go out of
        // scope.
        pass.GetPasswordStack()->Push(mask);
        draw.GetPasswordStack()->Push(mask);
        MeasureAndDraw(Append("a"));
        EXPECT_EQ(widths, (std::vector<int32_t>{0}));
        pass.GetPasswordStack()->Pop();
        draw.GetPasswordStack()->Pop();
    }
}

TEST_F(WordStepsTest, EachCharacterIsMeasuredOncePerFormat)
{
    // The two lengths give 12 and 1200 elements, and both expect the same three surface calls, so
    // a cost that grows with the text would show.
    for (const size_t words : {size_t{4}, size_t{400}}) {
        SCOPED_TRACE(words);
        std::string text;
        for (size_t i = 0; i < words; ++i)
            text += "ab ";
        const std::vector<CExTextElement*> elements = Append(text.c_str());
        surface.measured.clear();
        // A new pass for each length, on the same font. The second round expects all three
        // characters to be measured again, so remembered widths last as long as a pass and do not
        // carry over to the next one.
        CEtCalcInfo remeasure{&font, true, nullptr, 400, &texter, false, false};
        const std::vector<int32_t> measured = MeasureEach(elements, &surface, &remeasure);
        // The surface sees "a", "b" and the blank once for the whole pass, however long the text.
        EXPECT_EQ(surface.measured, (Strings{"a@10", "b@10", " @10"}));
        for (size_t i = 0; i < measured.size(); ++i)
            EXPECT_EQ(measured[i], i % 3 == 2 ? 8 : 7) << "element " << i; // a blank adds 1
    }
}

// The elements of an irregular text: characters of one to three bytes, some wider than the
// rest, blanks alone and in pairs, and '[' and ']' a pause of distribution and its resume.
std::vector<CExTextElement*> AppendIrregular(CExTexter& texter)
{
    // The literal before "f" is split because a hex escape takes in every hex digit that follows:
    // written in one piece, the "f" would become part of the escape.
    static const char* const kPieces[] = {"ab ",
                                          "\xC3\xA9\xE4\xB8\x96",
                                          "  cd",
                                          "[",
                                          "e ",
                                          "\xE4\xB8\x96\xE4\xB8\x96"
                                          "f",
                                          "]",
                                          "g  h\xC3\xA9",
                                          " ",
                                          "ij"};
    CSGPEntity* before = texter.GetTail();
    for (const char* piece : kPieces) {
        // The bracket pieces never become text. They add elements that are not characters, which
        // breaks the text into several runs with single elements between them.
        if (piece[0] == '[' || piece[0] == ']')
            texter.AddPauseDistribute(piece[0] == '[', 0);
        else
            texter.AppendText(piece, 0);
    }
    return ElementsAfter(texter, before);
}

// Measures as the engine's layout does: a run of characters in one step, any other element
// by its own.
void MeasureInRuns(const std::vector<CExTextElement*>& elements, IGPSurface* surface, CEtCalcInfo* pass)
{
    CSGPEntity* end = elements.back()->GetNext();
    for (CSGPEntity* e = elements.front(); e != end;) {
        // The answer is the first element not measured. Getting the start element back means that
        // the run took nothing, so the element is measured alone below; that keeps the loop moving
        // forward in both cases.
        CSGPEntity* rest = MeasureCharacterRun(surface, pass, e, end);
        if (rest != e) {
            e = rest;
            continue;
        }
        // Clears what the previous element reported to the pass, so that this element's own
        // measure starts from nothing.
        pass->ResetElementMetrics();
        static_cast<CExTextElement*>(e)->Measure(surface, pass);
        e = e->GetNext();
    }
}

// What a character keeps from its measure: advance, box, spacing and shift.
std::string KeptMetricsOf(CExTextElement* element)
{
    // Elements without character metrics, such as the pause, yield "-". Both copies of a text can
    // then still be compared index by index.
    auto* glyph = dynamic_cast<CExTextDimension*>(element);
    if (glyph == nullptr)
        return "-";
    return std::to_string(glyph->GetAdvance()) + " " + std::to_string(glyph->GetBoxWidth()) + "x" +
           std::to_string(glyph->GetBoxHeight()) + "/" + std::to_string(glyph->GetBoxDescent()) + " s" +
           std::to_string(glyph->GetSpacing()) + " v" + std::to_string(glyph->GetShift());
}

TEST_F(WordStepsTest, ACharacterRunMeasuresAsItsCharactersOneByOne)
{
    struct Case
    {
        const char* name;
        bool remeasure;
        int8_t interval;
        int8_t position;
        bool rowHasContent; // the pass has something in the row before the text
        bool kept;          // an earlier pass measured the text, its widths then changed
    };
    // The last two cases differ in the remeasure flag. After an earlier pass at width 7 the
    // surface answers 5 for an ordinary letter: without the flag, letters that still have their 7
    // keep it and the reset ones get 5; with it, all of them are measured at 5.
    const Case cases[] = {
        {"first measure", false, 0, 0, false, false},
        {"remeasure", true, 0, 0, true, false},
        {"letter spacing at a row start", true, 2, 0, false, false},
        {"letter spacing after content", true, 3, 0, true, false},
        {"shifted", true, 1, 4, true, false},
        {"kept widths stand", false, 2, 0, true, true},
        {"kept widths measured again", true, 2, 0, false, true},
    };
    surface.widths["\xC3\xA9"] = 9;
    surface.widths["\xE4\xB8\x96"] = 13;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kept cases lower this to 5, so each case sets it back before its own measuring.
        surface.charWidth = 7;
        font.SetInterval(c.interval);
        font.SetPosition(c.position);
        // MeasureCharacterRun refuses a font whose metrics are stale. MeasureInRuns would then
        // fall back to single steps, and the comparison would say nothing about runs.
        surface.GetFontMetrics(&font, nullptr, nullptr, nullptr); // as the font packet would
        // Two separate copies of the text, because measuring stores its result in the elements:
        // one copy for each path.
        const std::vector<CExTextElement*> single = AppendIrregular(texter);
        const std::vector<CExTextElement*> runs = AppendIrregular(texter);
        if (c.kept) {
            CEtCalcInfo earlier{&font, true, nullptr, 400, &texter, false, false};
            MeasureEach(single, &surface, &earlier);
            MeasureEach(runs, &surface, &earlier);
            surface.charWidth = 5;
            // Every third element lost its width: it is measured in any pass.
            for (size_t i = 0; i < single.size(); i += 3) {
                // The same index is reset in both copies, so the two paths start from identical
                // elements.
                if (auto* glyph = dynamic_cast<CExTextDimension*>(single[i]); glyph != nullptr)
                    glyph->ResetDimension();
                if (auto* glyph = dynamic_cast<CExTextDimension*>(runs[i]); glyph != nullptr)
                    glyph->ResetDimension();
            }
        }
        Strings measured[2];
        for (int path = 0; path < 2; ++path) {
            // Each path gets its own pass. With a shared one, the second path would find the
            // widths remembered by the first and ask the surface for nothing.
            CEtCalcInfo measure{&font, c.remeasure, nullptr, 400, &texter, false, false};
            measure.m_rowHasContent = c.rowHasContent ? 1 : 0;
            surface.measured.clear();
            if (path == 0)
                MeasureEach(single, &surface, &measure);
            else
                MeasureInRuns(runs, &surface, &measure);
            measured[path] = surface.measured;
        }
        // Each path measures every glyph of the format once, in the same order.
        EXPECT_EQ(measured[1], measured[0]);
        // Without this check, two paths that measured nothing at all would also count as equal.
        EXPECT_FALSE(measured[0].empty());
        ASSERT_EQ(runs.size(), single.size());
        for (size_t i = 0; i < single.size(); ++i)
            EXPECT_EQ(KeptMetricsOf(runs[i]), KeptMetricsOf(single[i])) << "element " << i;
        font.SetInterval(0);
        font.SetPosition(0);
    }
}

TEST_F(WordStepsTest, ACharacterRunEndsAtTheFirstOtherElement)
{
    // The indexes are a 0, b 1, blank 2, c 3, tab 4 and d 5; the checks below rely on them.
    const std::vector<CExTextElement*> elements = Append("ab c\td");
    CSGPEntity* end = texter.GetTerminator();
    CEtCalcInfo measure{&font, true, nullptr, 400, &texter, false, false};
    // The end is exclusive: a character at the end element is left alone although it could have
    // joined the run.
    EXPECT_EQ(MeasureCharacterRun(&surface, &measure, elements[0], elements[2]), elements[2]);
    EXPECT_EQ(KeptMetricsOf(elements[1]), "7 7x13/0 s0 v0");
    EXPECT_EQ(KeptMetricsOf(elements[2]), "0 0x0/0 s0 v0"); // not reached
    // Nothing is reported but that the row has content: the steps that take the characters
    // into rows report them.
    EXPECT_EQ(measure.m_width, 0);
    EXPECT_EQ(measure.m_elementMeasured, 0);
    EXPECT_EQ(measure.m_rowHasContent, 1);
    // Starts at the blank and stops at the tab, which is no character. Started on the tab itself,
    // the next call but one returns it unchanged.
    EXPECT_EQ(MeasureCharacterRun(&surface, &measure, elements[2], end), elements[4]);
    EXPECT_EQ(KeptMetricsOf(elements[2]), "8 8x13/0 s0 v0"); // a blank adds 1
    EXPECT_EQ(MeasureCharacterRun(&surface, &measure, elements[4], end), elements[4]);
    EXPECT_EQ(MeasureCharacterRun(&surface, &measure, elements[5], end), end);
}

TEST_F(WordStepsTest, ACharacterRunLeavesOtherFormatsToTheSteps)
{
    struct Case
    {
        const char* name;
        // Applied after the font's metrics are read and the pass is built, so each case differs
        // from a font and pass that a run would accept in one respect.
        void (*set)(CGPFont4Edit& font, CEtCalcInfo& pass, CExTextPassword* mask);
    };
    const Case cases[] = {
        {"small capitals",
         [](CGPFont4Edit& f, CEtCalcInfo&, CExTextPassword*) { f.SetShowStyle(kShowSmallCaps); }},
        {"capitals", [](CGPFont4Edit& f, CEtCalcInfo&, CExTextPassword*) { f.SetShowStyle(kShowCaps); }},
        {"password style",
         [](CGPFont4Edit& f, CEtCalcInfo&, CExTextPassword*) { f.SetShowStyle(kShowPassword); }},
        {"equal widths", [](CGPFont4Edit& f, CEtCalcInfo&, CExTextPassword*) { f.SetAequilate(true); }},
        {"stale metrics", [](CGPFont4Edit& f, CEtCalcInfo&, CExTextPassword*) { f.SetSize(12); }},
        {"password mask",
         [](CGPFont4Edit&, CEtCalcInfo& p, CExTextPassword* m) { p.GetPasswordStack()->Push(m); }},
        {"hidden section",
         [](CGPFont4Edit&, CEtCalcInfo& p, CExTextPassword*) {
             p.GetOpenshutState()->EnterSection(nullptr, OpenshutState::kHidden, false);
         }},
        {"no font", [](CGPFont4Edit&, CEtCalcInfo& p, CExTextPassword*) { p.m_font = nullptr; }},
    };
    // Declared outside the loop, so it outlives each case's pass, whose stack receives its
    // address.
    CExTextPasswordChar mask("*");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one case's change out of the next and out of the
        // fixture's font.
        CGPFont4Edit caseFont(font);
        surface.GetFontMetrics(&caseFont, nullptr, nullptr, nullptr);
        CEtCalcInfo measure{&caseFont, true, nullptr, 400, &texter, false, false};
        c.set(caseFont, measure, &mask);
        const std::vector<CExTextElement*> elements = Append("ab");
        surface.measured.clear();
        // The start element comes back, the surface is not asked and the width stays 0. The caller
        // can therefore hand the element to its own Measure, with nothing to undo first.
        EXPECT_EQ(MeasureCharacterRun(&surface, &measure, elements[0], texter.GetTerminator()), elements[0]);
        EXPECT_TRUE(surface.measured.empty());
        EXPECT_EQ(elements[0]->GetWidth(), 0);
    }
    const std::vector<CExTextElement*> elements = Append("ab");
    // A null surface or a null pass is refused in the same way, by returning the start element.
    EXPECT_EQ(MeasureCharacterRun(nullptr, &pass, elements[0], texter.GetTerminator()), elements[0]);
    EXPECT_EQ(MeasureCharacterRun(&surface, nullptr, elements[0], texter.GetTerminator()), elements[0]);
}

TEST_F(WordStepsTest, AChangedFormatMeasuresItsCharactersAnew)
{
    struct Case
    {
        const char* name;
        void (*change)(CGPFont4Edit& font);
        Strings measured;
        std::vector<int32_t> widths; // of "ab", the first after something in the row
        int32_t shift;
    };
    // A new size, scale, interval or position makes the pass ask the surface again, even where the
    // width stays 7. The interval adds 7 + 3 = 10, for the first letter too, as the row already
    // has content; when paused it adds nothing. A new colour asks for nothing: the remembered
    // widths still apply.
    const Case cases[] = {
        {"size", [](CGPFont4Edit& f) { f.SetSize(20); }, {"a@20", "b@20"}, {11, 11}, 0},
        {"horizontal scale", [](CGPFont4Edit& f) { f.SetScaleX(50); }, {"a@10", "b@10"}, {7, 7}, 0},
        {"interval", [](CGPFont4Edit& f) { f.SetInterval(3); }, {"a@10", "b@10"}, {10, 10}, 0},
        {"paused interval",
         [](CGPFont4Edit& f) {
             f.SetInterval(3);
             f.SetIntervalPaused(true);
         },
         {"a@10", "b@10"},
         {7, 7},
         0},
        {"position", [](CGPFont4Edit& f) { f.SetPosition(4); }, {"a@10", "b@10"}, {7, 7}, 4},
        {"colour only", [](CGPFont4Edit& f) { f.SetTextColor(0xff0000ffU); }, {}, {7, 7}, 0},
    };
    surface.charWidthsBySize[20] = 11;
    // Forces both measures of every case. The empty list expected for the colour change therefore
    // comes from widths the pass remembers, not from elements that were skipped because they had a
    // width.
    pass.m_remeasure = 1;
    const std::vector<CExTextElement*> elements = Append("ab");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPFont4Edit before(font);
        surface.GetFontMetrics(&font, nullptr, nullptr, nullptr);
        // Fills the pass's remembered widths for the unchanged font and leaves content in the row.
        // The calls it makes are cleared before the change, so the list checked below holds the
        // second measure alone.
        MeasureEach(elements, &surface, &pass);
        surface.measured.clear();
        c.change(font);
        surface.GetFontMetrics(&font, nullptr, nullptr, nullptr); // as the font packet would
        EXPECT_EQ(MeasureEach(elements, &surface, &pass), c.widths);
        EXPECT_EQ(surface.measured, c.measured);
        EXPECT_EQ(static_cast<CExTextDimension*>(elements[1])->GetShift(), c.shift);
        // Size, scale and the rest come back from the copy. Position and pause are also set back
        // explicitly, so the next case starts with 0 and unpaused whatever CopyFont carries over.
        font.CopyFont(&before);
        font.SetPosition(0);
        font.SetIntervalPaused(false);
    }
}

TEST_F(WordStepsTest, SurfacesWithoutMetricsGiveEmptyGlyphs)
{
    struct Case
    {
        int width;
        int height;
        int descent;
    };
    // A surface may answer zero or even negative metrics. A letter, a blank, a tab and a return
    // must still end up with widths of at least 0, or the pen would move backwards.
    for (const Case& c : {Case{0, 0, 0}, Case{-5, -13, -2}}) {
        surface.charWidth = c.width;
        surface.heightAnswer = c.height;
        surface.descentAnswer = c.descent;
        font.SetSize(static_cast<uint8_t>(font.GetSize() + 1)); // the cached metrics go stale
        const std::vector<CExTextElement*> elements = Append("a \t\r");
        pass.GetTabState()->PushSetting(0, CExTabState::kLeft, 0);
        MeasureAndDraw(elements);
        for (int32_t width : widths)
            EXPECT_GE(width, 0);
    }
}

// A row's characters of one font go out in one text output, blanks included, each glyph
// at the pen position its layout gave it: a blank's advance holds its gap, a blank spread
// further (a justified row) the spread. Apart from the text before it, a glyph joins
// only an unturned font's run, whose advances the surface follows; another baseline
// always starts a new run.
TEST_F(WordStepsTest, BlanksJoinTheRunAtTheirLaidOutPositions)
{
    struct Case
    {
        const char* name;
        int angle;
        std::vector<int32_t> xs; // where each of "a b" is drawn; 0 = after the one before, -1 = not drawn
        std::vector<int32_t> ys;
        Strings output;
        Strings steps;
    };
    // The steps are the advances within one output. With the blank at 17 and "b" moved to 30, the
    // blank's step becomes 30 - 17 = 13. With the blank left out, "a" itself steps 30 - 10 = 20.
    // In the turned font "b" goes out alone at 10 + 7 + 8 = 25.
    const Case cases[] = {
        {"side by side", 0, {10, 0, 0}, {20, 20, 20}, {"10,20 a b"}, {"7 8 7"}},
        {"a spread blank", 0, {10, 0, 30}, {20, 20, 20}, {"10,20 a b"}, {"7 13 7"}},
        {"a turned font", 900, {10, 0, 0}, {20, 20, 20}, {"10,20 a", "25,20 b"}, {"", ""}},
        {"a glyph apart in a turned font", 900, {10, -1, 30}, {20, 20, 20}, {"10,20 a", "30,20 b"}, {"", ""}},
        {"a glyph apart", 0, {10, -1, 30}, {20, 20, 20}, {"10,20 ab"}, {"20 7"}},
        {"another baseline", 0, {10, 0, 0}, {20, 20, 33}, {"10,20 a ", "25,33 b"}, {"7 8", ""}},
    };
    run.EnableRun(0, true);
    const std::vector<CExTextElement*> elements = Append("a b");
    widths = MeasureEach(elements, &surface, &pass);
    ASSERT_EQ(widths, (std::vector<int32_t>{7, 8, 7}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.output.clear();
        surface.steps.clear();
        // The angle is set on the drawing font alone. The widths were measured once before the
        // loop and stay 7, 8 and 7 in every case.
        drawFont.SetAngle(c.angle);
        int32_t x = 0;
        for (size_t i = 0; i < elements.size(); ++i) {
            // A skipped element does not move the pen either, so the cases that use -1 give the
            // next glyph an explicit position.
            if (c.xs[i] < 0)
                continue;
            x = c.xs[i] != 0 ? c.xs[i] : x;
            elements[i]->Draw(&surface, x, c.ys[i], &draw);
            x += elements[i]->GetWidth();
        }
        draw.FlushRun(&surface);
        EXPECT_EQ(surface.output, c.output);
        EXPECT_EQ(surface.steps, c.steps);
    }
}

// The outputs of a row do not grow with its words: one for three words as for thirty.
TEST_F(WordStepsTest, ARowOfWordsIsOneOutputWhateverItsLength)
{
    // A run that fills up goes out on its own, so one output holds just for rows shorter than
    // kMaxPieces. Thirty words are 30 * 2 letters and 29 blanks, 89 pieces.
    run.EnableRun(0, true);
    for (int words : {3, 30}) {
        SCOPED_TRACE(words);
        std::string text;
        for (int w = 0; w < words; ++w)
            text += w == 0 ? "ab" : " ab";
        surface.output.clear();
        MeasureAndDraw(Append(text.c_str()));
        EXPECT_EQ(surface.output.size(), 1U);
    }
}

// A run whose first glyph finds a plain face is marked so, and its later glyphs only
// append themselves; every other face leaves the run unmarked, and a font change, which
// flushes the run, clears the mark.
TEST_F(WordStepsTest, OnlyAPlainFaceMarksTheRunPlain)
{
    struct Case
    {
        const char* name;
        CExTextElement* font; // drawn before the text; null for none
        int angle;
        bool plain;
    };
    const Case cases[] = {
        {"normal", nullptr, 0, true},
        {"small capitals", new CExFontShowStyle(kShowSmallCaps), 0, false},
        {"capitals", new CExFontShowStyle(kShowCaps), 0, false},
        {"hidden", new CExFontShowStyle(kShowHidden), 0, false},
        {"equal width", new CExFontAequilate(1), 0, false},
        {"turned", nullptr, 900, false},
    };
    run.EnableRun(0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CExTextElement*> elements;
        if (c.font != nullptr) {
            // The texter takes over the element here; the table merely holds its pointer.
            texter.AddTail(c.font);
            elements.push_back(c.font);
        }
        for (CExTextElement* element : Append("ab"))
            elements.push_back(element);
        drawFont.SetAngle(c.angle);
        widths = MeasureEach(elements, &surface, &pass);
        surface.output.clear();
        DrawEach(elements, &surface, &draw, 10, 20);
        // Must be read before the flush, which clears the mark along with the run.
        EXPECT_EQ(run.IsPlain(), c.plain);
        draw.FlushRun(&surface);
        EXPECT_FALSE(run.IsPlain()) << "an emptied run is not marked";
        if (c.plain) {
            EXPECT_EQ(surface.output, (Strings{"10,20 ab"}));
        }
        drawFont.SetAngle(0);
        // Back to the normal face for the next case, through elements the texter owns.
        std::vector<CExTextElement*> resets = {new CExFontShowStyle(kShowNormal), new CExFontAequilate(0)};
        for (CExTextElement* reset : resets) {
            texter.AddTail(reset);
            reset->Measure(&surface, &pass);
            // Each reset is both measured and drawn, because the measuring and the drawing font
            // are changed separately and both must be normal again.
            reset->Draw(&surface, 0, 0, &draw);
        }
    }
    const std::vector<CExTextElement*> letters = Append("cd");
    MeasureEach(letters, &surface, &pass);
    DrawEach(letters, &surface, &draw, 10, 20);
    ASSERT_TRUE(run.IsPlain());
    // Sets the style that is already in force, so the flush follows from the font element being
    // drawn and does not depend on an actual difference.
    auto* change = new CExFontShowStyle(kShowNormal);
    texter.AddTail(change);
    change->Draw(&surface, 24, 20, &draw);
    EXPECT_FALSE(run.IsPlain()) << "a font change flushes the run";
    EXPECT_EQ(run.GetCount(), 0);
}

// AddToRun receives the surface and font because it may have to send the run out itself. The piece
// that fills the run triggers the output, placed at the first piece's position 5,9 although the
// later pieces arrive at 6, 7 and so on. Flushing an empty run, before or after, makes no call.
TEST(CExTextRunTest, GathersUpTo1023PiecesPerOutput)
{
    SpySurface surface;
    CGPFont font;
    CExTextRun run;
    run.BeginRun();
    run.FlushRun(&surface, &font);
    EXPECT_TRUE(surface.calls.empty());
    for (int i = 0; i < CExTextRun::kMaxPieces; ++i)
        run.AddToRun(&surface, 5 + i, 9, "\xe4\xb8\xad", &font);
    ASSERT_EQ(surface.calls.size(), 1U);
    EXPECT_EQ(surface.calls[0].rfind("OutputTextRun 5,9,", 0), 0U);
    EXPECT_EQ(run.GetCount(), 0);
    run.FlushRun(&surface, &font);
    EXPECT_EQ(surface.calls.size(), 1U);
}

// Each piece adds its character's one to four bytes, and never more than four.
TEST(CExTextRunTest, PiecesAddTheirBytesUpToFour)
{
    SpySurface surface;
    CGPFont font;
    CExTextRun run;
    run.BeginRun();
    for (const char* piece : {"a", "\xc3\xa9", "\xe4\xb8\xad", "\xf0\x9f\x98\x80", "bcdefg", ""})
        run.AddToRun(&surface, 0, 0, piece, &font);
    // "bcdefg" is cut to its first four bytes. The expected literal is split because "b" to "e"
    // are hex digits and would otherwise be read as part of the escape before them.
    EXPECT_STREQ(run.GetText(), "a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80"
                                "bcde");
    EXPECT_EQ(run.GetCount(), 5) << "an empty text adds no piece";
}

// A piece whose length the caller knows adds what AddToRun adds for its text.
TEST(CExTextRunTest, PiecesOfAKnownLengthAddAsTheirText)
{
    struct Piece
    {
        const char* bytes;
        int32_t length;
    };
    const Piece pieces[] = {{"a", 1}, {"\xc3\xa9", 2}, {"\xe4\xb8\xad", 3}, {"\xf0\x9f\x98\x80", 4}, {"", 0}};
    SpySurface surface;
    CGPFont font;
    CExTextRun byText;
    CExTextRun byLength;
    byText.BeginRun();
    byLength.BeginRun();
    // Every fifth piece is empty and adds nothing: both runs fill up once.
    for (int i = 0; i < (CExTextRun::kMaxPieces + 7) * 5 / 4; ++i) {
        const Piece& piece = pieces[i % 5];
        byText.AddToRun(&surface, 3, 4, piece.bytes, &font);
        byLength.AddPiece(&surface, 3, 4, piece.bytes, piece.length, &font);
        ASSERT_STREQ(byLength.GetText(), byText.GetText()) << "piece " << i;
        ASSERT_EQ(byLength.GetCount(), byText.GetCount()) << "piece " << i;
    }
    // Taking kMaxPieces as 1023, the loop makes 1030 * 5 / 4 = 1287 steps, 257 of them empty. The
    // 1030 real pieces fill each run once and leave 7 in it. Both runs share the surface, and
    // byText fills first, so call 0 is its output and call 1 is byLength's.
    ASSERT_EQ(surface.calls.size(), 2U) << "each run goes out once, when full";
    EXPECT_EQ(surface.calls[0], surface.calls[1]);
}

// A continuation takes and refuses the pieces Append takes and refuses on the run's
// baseline: those that start where the text ends, up to one short of a full run, of one
// to four bytes; the run it closes holds what Append's would.
TEST(CExTextRunTest, AContinuationAppendsWhatAppendDoes)
{
    struct Piece
    {
        char bytes[8]; // both appends read four whole bytes
        int32_t length;
        int32_t gap; // from where the gathered text ends
    };
    // Of each eight pieces the first four fit. The others are refused: "b" starts 3 past the end
    // of the text, the next has no bytes, "abcde" is over four bytes, and "c" starts 2 before the
    // end.
    const Piece pieces[] = {
        {"a", 1, 0}, {"\xc3\xa9", 2, 0}, {"\xe4\xb8\xad", 3, 0}, {"\xf0\x9f\x98\x80", 4, 0},
        {"b", 1, 3}, {"", 0, 0},         {"abcde", 5, 0},        {"c", 1, -2}};
    SpySurface surface;
    CGPFont font;
    CExTextRun appended;
    CExTextRun continued;
    appended.BeginRun();
    continued.BeginRun();
    // Both runs get their first piece through Append, which sets the baseline 20 and the next
    // position 17 that the continuation then works from, as it is given no baseline itself.
    ASSERT_TRUE(appended.Append(10, 20, pieces[0].bytes, 1, 17));
    ASSERT_TRUE(continued.Append(10, 20, pieces[0].bytes, 1, 17));
    int32_t taken = 0;
    for (int i = 0; i < CExTextRun::kMaxPieces * 2; ++i) {
        const Piece& piece = pieces[i % 8];
        const int32_t x = appended.GetNextX() + piece.gap;
        const bool byAppend = appended.Append(x, 20, piece.bytes, piece.length, x + 7);
        // Opened and closed anew for every piece, so the run's count, text and next position are
        // compared after each Close and not while a continuation is still open.
        CExTextRun::Continuation continuation(continued);
        const bool byContinuation = continuation.Append(x, piece.bytes, piece.length, x + 7);
        continuation.Close();
        ASSERT_EQ(byContinuation, byAppend) << "piece " << i;
        ASSERT_EQ(continued.GetCount(), appended.GetCount()) << "piece " << i;
        ASSERT_STREQ(continued.GetText(), appended.GetText()) << "piece " << i;
        ASSERT_EQ(continued.GetNextX(), appended.GetNextX()) << "piece " << i;
        taken += byAppend ? 1 : 0;
    }
    // Append has no surface to flush to, so it refuses instead of filling the run. With kMaxPieces
    // at 1023, the 2046 steps offer 255 * 4 + 4 = 1024 pieces that fit in place; 1021 bring the
    // count from 1 to 1022, and the last three are refused.
    EXPECT_EQ(appended.GetCount(), CExTextRun::kMaxPieces - 1) << "the run stops one short of full";
    EXPECT_GT(taken, CExTextRun::kMaxPieces / 2);
    appended.FlushRun(&surface, &font);
    continued.FlushRun(&surface, &font);
    ASSERT_EQ(surface.calls.size(), 2U);
    EXPECT_EQ(surface.calls[0], surface.calls[1]);
}

TEST(CExTextRunTest, LongRunsWithoutAFlushStayInTheBuffer)
{
    SpySurface surface;
    CGPFont font;
    CExTextRun run;
    run.BeginRun();
    // Four bytes is the most one piece can add, so this fills the text buffer as far as that
    // number of pieces can. With kMaxPieces at 1023 it makes 97 outputs and leaves 769 pieces.
    for (int i = 0; i < 100000; ++i)
        run.AddToRun(&surface, 0, 0, "\xf0\x9f\x98\x80", &font);
    EXPECT_EQ(surface.calls.size(), static_cast<size_t>(100000 / CExTextRun::kMaxPieces));
    EXPECT_EQ(run.GetCount(), 100000 % CExTextRun::kMaxPieces);
}

TEST(CExTextRunTest, EnableTakesTheFlagOnlyInSomeModes)
{
    struct Case
    {
        int mode;
        bool flag;
        bool enabled;
    };
    // Modes 5 and 8 stay off with a false flag, and 6 and 9 are on with a true one. Modes 0, 4 and
    // 7 end up enabled although the flag is false, so in those the flag cannot switch the run off.
    const Case cases[] = {{5, false, false}, {6, true, true},  {8, false, false}, {9, true, true},
                          {0, false, true},  {7, false, true}, {4, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CExTextRun run;
        run.BeginRun();
        run.EnableRun(c.mode, c.flag);
        EXPECT_EQ(run.IsEnabled(), c.enabled);
    }
}
