// Drawing and typing in an editable texter.
// 1. About 1 MB of irregular text (paragraphs of 20 to 400 words) with a selection over its
//    middle third, an underline over its first tenth and a line-number gutter, laid out at
//    600 px and drawn through the texter drawer and the edit painter into the recording
//    surface; layout and drawing timed apart. Yardstick in the same run: a greedy breaker
//    over the same glyph widths with one text output per row, one fill per selected row and
//    one line per underlined row, which must make as many rows as the engine first; its
//    drawing is timed alone too, so that drawing is set against drawing. Beside
//    them, the drawing's own surface calls replayed into a fresh recording surface: the part
//    of the drawing's cost that is the surface's.
// 2. A 100,000-line document (lines of 20 to 80 characters) with the caret in line 50,000:
//    per keystroke the edit (typing "x", Backspace or Ctrl+Z), the layout the edit widget
//    asks for, and a drawing; beside it, laying out the caret's paragraph on its own.

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/PainterContext.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/drawing/CExTexterDrawer.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/engines/CExTextMultiLine.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/rows/CExTextRows.h"
#include "gui/richtext/support/RecordingSurface.h"
#include "gui/richtext/support/TableSurface.h"

namespace {

constexpr int32_t kEditRowWidth = 600;
constexpr uint8_t kEditWordWrapMode = 7;
constexpr uint8_t kGutterGap = 4;
constexpr uint16_t kGutterWidth = 30;
constexpr int32_t kUnderlineKind = 9;

std::string IrregularEditingText()
{
    std::mt19937 random(47);
    std::string text;
    while (text.size() < (1U << 20)) {
        const int words = 20 + static_cast<int>(random() % 381);
        for (int w = 0; w < words; ++w) {
            const int length = 1 + static_cast<int>(random() % 14);
            for (int i = 0; i < length; ++i)
                text += static_cast<char>('a' + random() % 26);
            if (w + 1 < words)
                text += ' ';
        }
        text += '\n';
    }
    text.pop_back();
    return text;
}

void SetWordWrap(CExTexter& texter)
{
    if (auto* header = dynamic_cast<CExTextRowHeader*>(texter.GetFirstRowHeader()); header != nullptr)
        header->SetScanMode(kEditWordWrapMode);
}

// The character elements of a texter in order, one per byte of the text.
std::vector<CExTextElement*> CharacterElements(CExTexter& texter, CSGPEntity* before)
{
    std::vector<CExTextElement*> elements;
    for (CSGPEntity* e = before->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
        elements.push_back(static_cast<CExTextElement*>(e));
    return elements;
}

struct DrawCorpus
{
    DrawCorpus() : texter(true, false, 0)
    {
        text = IrregularEditingText();
        SetWordWrap(texter);
        CSGPEntity* before = texter.GetTail();
        texter.AppendText(text.c_str(), 0);
        characters = CharacterElements(texter, before);
        CEtCalcInfo pass(&font, true, nullptr, kEditRowWidth, &texter, false, false);
        for (CExTextElement* element : characters) {
            pass.ResetElementMetrics();
            element->Measure(&surface, &pass);
            widths.push_back(pass.m_width);
        }
        CExEditState& state = *texter.GetEditState();
        underlineEnd = text.size() / 10;
        state.GetSelection().Set(static_cast<CExTextElement*>(before), characters[underlineEnd - 1]);
        texter.SetFontOfSelection(kUnderlineKind, 1, 0);
        selectFrom = text.size() / 3;
        selectTo = 2 * text.size() / 3;
        state.GetSelection().Set(characters[selectFrom - 1], characters[selectTo - 1]);
        CExParagraphFormat* format = texter.GetParagraphFormat();
        format->SetGap(kGutterGap);
        format->SetWidth(kGutterWidth);
        request.availableWidth = kEditRowWidth;
        request.surface = &surface;
    }
    std::string text;
    CExTexter texter;
    TableSurface surface;
    CGPFont4Edit font;
    CExTextLayoutRequest request;
    std::vector<CExTextElement*> characters;
    std::vector<int32_t> widths;
    size_t underlineEnd = 0;
    size_t selectFrom = 0;
    size_t selectTo = 0;
};

DrawCorpus& TheDrawCorpus()
{
    static DrawCorpus corpus;
    return corpus;
}

void LayOutCorpus(DrawCorpus& corpus)
{
    corpus.texter.Layout(&corpus.surface, &corpus.request, kEditRowWidth);
}

size_t CountRowsOf(CExTexter& texter)
{
    auto* engine = dynamic_cast<CExTextMultiLine*>(texter.GetEngine());
    return engine != nullptr && engine->GetRows() != nullptr
               ? static_cast<size_t>(engine->GetRows()->CountRows()) + 1
               : 0;
}

void DrawThroughPainter(CExTexter& texter, IGPSurface& surface, int32_t height)
{
    static CLQEditPainterDefault painter;
    const CGPRect rect(0, 0, kEditRowWidth + kGutterGap + kGutterWidth, height);
    CExTexterDrawer drawer(&texter, &surface, nullptr, rect, 0, 0);
    CLQBDPropBag bag(CaseFold::Off);
    bag.SetString("n", "body", BDSetMode::Replace);
    bag.SetObject("o", &drawer);
    const uint8_t percent = 100;
    bag.SetByte("percent", &percent);
    PainterContext context{};
    context.params = &bag;
    painter.Draw(&surface, &rect, &context);
}

// Greedy rows over the glyph widths: a row breaks before a word that does not fit (blanks
// start a row rather than hang) and at every line feed. Answers the row starts.
void GreedyEditRows(const DrawCorpus& corpus, std::vector<size_t>& starts)
{
    starts.assign(1, 0);
    const std::string& text = corpus.text;
    const int64_t room = kEditRowWidth - kGutterGap - kGutterWidth;
    size_t lastOpportunity = 0;
    int64_t rowWidth = 0;
    int64_t widthAtOpportunity = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            starts.push_back(i);
            rowWidth = 0;
            lastOpportunity = 0;
            continue;
        }
        const bool canBreak = i > 0 && (text[i - 1] == ' ' || text[i] == ' ');
        if (canBreak && i > starts.back()) {
            lastOpportunity = i;
            widthAtOpportunity = rowWidth;
        }
        if (rowWidth > 0 && rowWidth + corpus.widths[i] > room) {
            const bool before = canBreak || lastOpportunity <= starts.back();
            const size_t at = before ? i : lastOpportunity;
            starts.push_back(at);
            rowWidth = before ? 0 : rowWidth - widthAtOpportunity;
            lastOpportunity = 0;
        }
        rowWidth += corpus.widths[i];
    }
}

void DrawGreedyRows(const DrawCorpus& corpus, const std::vector<size_t>& starts, RecordingSurface& recording)
{
    std::string row;
    CGPBrush fill;
    for (size_t r = 0; r < starts.size(); ++r) {
        const size_t begin = starts[r];
        const size_t end = r + 1 < starts.size() ? starts[r + 1] : corpus.text.size();
        const int y = static_cast<int>(13 * (r + 1));
        if (end > corpus.selectFrom && begin < corpus.selectTo)
            recording.FillRect(0, y - 13, kEditRowWidth, y, &fill);
        row.assign(corpus.text, begin, end - begin);
        recording.OutputText(0, y, row.c_str(), &corpus.font);
        if (begin < corpus.underlineEnd)
            recording.DrawLine(0, y, kEditRowWidth, y, nullptr);
    }
}

void BM_EditTextLayout(benchmark::State& state)
{
    DrawCorpus& corpus = TheDrawCorpus();
    for (auto _ : state)
        LayOutCorpus(corpus);
    state.counters["rows"] = static_cast<double>(CountRowsOf(corpus.texter));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_EditTextLayout)->Unit(benchmark::kMillisecond);

void BM_EditTextDraw(benchmark::State& state)
{
    DrawCorpus& corpus = TheDrawCorpus();
    LayOutCorpus(corpus);
    std::vector<size_t> starts;
    GreedyEditRows(corpus, starts);
    if (CountRowsOf(corpus.texter) != starts.size()) {
        std::fprintf(stderr, "row counts differ: %zu laid out, %zu greedy\n", CountRowsOf(corpus.texter),
                     starts.size());
        state.SkipWithError("the engine and the yardstick make different row counts");
        return;
    }
    for (auto _ : state) {
        RecordingSurface recording;
        DrawThroughPainter(corpus.texter, recording, 1 << 30);
    }
    state.counters["rows"] = static_cast<double>(starts.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_EditTextDraw)->Unit(benchmark::kMillisecond);

// What the surface receives from one drawing, replayed into a fresh recording surface: the
// cost of recording the calls a drawing must make, whatever the drawer does around them.
void BM_EditTextDrawSurfaceCalls(benchmark::State& state)
{
    DrawCorpus& corpus = TheDrawCorpus();
    LayOutCorpus(corpus);
    RecordingSurface drawn;
    DrawThroughPainter(corpus.texter, drawn, 1 << 30);
    for (auto _ : state) {
        RecordingSurface recording;
        drawn.Replay(&recording, nullptr);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_EditTextDrawSurfaceCalls)->Unit(benchmark::kMillisecond);

// The yardstick: breaking the rows at each drawing, or once beforehand.
void RunGreedyYardstick(benchmark::State& state, bool breaksEachTime)
{
    DrawCorpus& corpus = TheDrawCorpus();
    std::vector<size_t> starts;
    GreedyEditRows(corpus, starts);
    for (auto _ : state) {
        if (breaksEachTime)
            GreedyEditRows(corpus, starts);
        RecordingSurface recording;
        DrawGreedyRows(corpus, starts, recording);
    }
    state.counters["rows"] = static_cast<double>(starts.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}

// The yardstick's drawing alone: what BM_EditTextDraw, which draws rows laid out
// beforehand, is measured against.
void BM_EditTextGreedyDrawYardstick(benchmark::State& state)
{
    RunGreedyYardstick(state, false);
}
BENCHMARK(BM_EditTextGreedyDrawYardstick)->Unit(benchmark::kMillisecond);

// The yardstick breaking and drawing: measured against BM_EditTextLayout and
// BM_EditTextDraw together.
void BM_EditTextGreedyYardstick(benchmark::State& state)
{
    RunGreedyYardstick(state, true);
}
BENCHMARK(BM_EditTextGreedyYardstick)->Unit(benchmark::kMillisecond);

// The typing document: 100,000 lines of 20 to 80 characters, caret at the end of line 50,000.
struct TypingCorpus
{
    static constexpr int kLines = 100000;

    TypingCorpus() : texter(true, false, 0)
    {
        std::mt19937 random(53);
        std::string text;
        for (int line = 0; line < kLines; ++line) {
            const int length = 20 + static_cast<int>(random() % 61);
            for (int i = 0; i < length; ++i)
                text += (random() % 6 == 0) ? ' ' : static_cast<char>('a' + random() % 26);
            if (line + 1 < kLines)
                text += '\n';
            if (line == kLines / 2 - 1)
                caretParagraph = text.substr(text.rfind('\n', text.size() - 2) + 1);
        }
        SetWordWrap(texter);
        CSGPEntity* before = texter.GetTail();
        texter.AppendText(text.c_str(), 0);
        int lineFeeds = 0;
        for (CSGPEntity* e = before->GetNext(); !texter.IsTerminator(e); e = e->GetNext()) {
            if (e->GetNext() != nullptr && dynamic_cast<CExTextElement*>(e->GetNext()) != nullptr &&
                static_cast<CExTextElement*>(e->GetNext())->HasTrait(kExTraitLineFeed) &&
                ++lineFeeds == kLines / 2) {
                texter.GetEditState()->GetCaret().Set(0, static_cast<CExTextElement*>(e));
                break;
            }
        }
        request.availableWidth = kEditRowWidth;
        request.surface = &surface;
        texter.Layout(&surface, &request, kEditRowWidth);
    }
    CExTexter texter;
    TableSurface surface;
    CExTextLayoutRequest request;
    std::string caretParagraph;
};

TypingCorpus& TheTypingCorpus()
{
    static TypingCorpus corpus;
    return corpus;
}

// One keystroke as the edit widget handles it: the edit, the layout it asks for (result
// 2), and a drawing of the rows that fit 60 rows of the window.
void Keystroke(TypingCorpus& corpus, uint32_t key, uint32_t flags)
{
    int32_t result = 0;
    if (key == 0)
        corpus.texter.HandleChar("x");
    else
        corpus.texter.HandleKey(key, flags, &result);
    corpus.texter.Layout(&corpus.surface, &corpus.request, kEditRowWidth);
    RecordingSurface recording;
    DrawThroughPainter(corpus.texter, recording, 60 * 13);
}

// The untimed keystroke that puts the text back, with its layout as the widget asks for it.
void RestoringKeystroke(TypingCorpus& corpus, uint32_t key, uint32_t flags)
{
    int32_t result = 0;
    if (key == 0)
        corpus.texter.HandleChar("x");
    else
        corpus.texter.HandleKey(key, flags, &result);
    corpus.texter.Layout(&corpus.surface, &corpus.request, kEditRowWidth);
}

void BM_KeystrokeType(benchmark::State& state)
{
    TypingCorpus& corpus = TheTypingCorpus();
    for (auto _ : state) {
        Keystroke(corpus, 0, 0);
        state.PauseTiming();
        RestoringKeystroke(corpus, 0x7f000008, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeystrokeType)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

void BM_KeystrokeBackspace(benchmark::State& state)
{
    TypingCorpus& corpus = TheTypingCorpus();
    for (auto _ : state) {
        Keystroke(corpus, 0x7f000008, 0);
        state.PauseTiming();
        RestoringKeystroke(corpus, 0, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeystrokeBackspace)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

void BM_KeystrokeUndo(benchmark::State& state)
{
    TypingCorpus& corpus = TheTypingCorpus();
    for (auto _ : state) {
        state.PauseTiming();
        RestoringKeystroke(corpus, 0, 0);
        state.ResumeTiming();
        Keystroke(corpus, 0x7f00005a, 0x40);
    }
}
BENCHMARK(BM_KeystrokeUndo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

void BM_CaretParagraphAlone(benchmark::State& state)
{
    TypingCorpus& corpus = TheTypingCorpus();
    CExTexter alone(true, false, 0);
    SetWordWrap(alone);
    alone.AppendText(corpus.caretParagraph.c_str(), 0);
    for (auto _ : state)
        alone.Layout(&corpus.surface, &corpus.request, kEditRowWidth);
}
BENCHMARK(BM_CaretParagraphAlone)->Unit(benchmark::kMicrosecond);

} // namespace
