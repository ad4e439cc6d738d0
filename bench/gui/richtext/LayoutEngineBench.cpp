// The multi-line engine over 1 MB of irregular text (paragraphs of 20 to 400 words) at a
// 600 px row in word-wrap mode, on a measuring surface that answers per-character widths
// without logging, then every row drawn into the recording surface. Yardsticks in the same
// run: Pango laying out the same text at the same width through its FreeType font map
// (the peer), and a greedy breaker over our measured widths at libunibreak's opportunities
// with one text output per row into the recording surface (the floor), which must make
// as many rows as the engine before anything is timed.

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <linebreak.h>
#include <pango/pangoft2.h>

#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/engines/CExTextMultiLine.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/passes/CExTextRun.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/rows/CExTextRows.h"
#include "gui/richtext/support/RecordingSurface.h"
#include "gui/richtext/support/TableSurface.h"

namespace {

constexpr int32_t kLayoutRowWidth = 600;
constexpr uint8_t kWordWrapMode = 7;

// About 1 MB of paragraphs of 20 to 400 words of 1 to 14 letters, one blank between words.
std::string LayoutText()
{
    std::mt19937 random(31);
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

struct LayoutCorpus
{
    LayoutCorpus() : texter(false, false, 0)
    {
        text = LayoutText();
        if (auto* header = dynamic_cast<CExTextRowHeader*>(texter.GetFirstRowHeader()); header != nullptr)
            header->SetScanMode(kWordWrapMode);
        CSGPEntity* before = texter.GetTail();
        texter.AppendText(text.c_str(), 0);
        CEtCalcInfo pass(&font, true, nullptr, kLayoutRowWidth, &texter, false, false);
        for (CSGPEntity* e = before->GetNext(); !texter.IsTerminator(e); e = e->GetNext()) {
            pass.ResetElementMetrics();
            static_cast<CExTextElement*>(e)->Measure(&surface, &pass);
            widths.push_back(pass.m_width);
        }
        opportunities.resize(text.size());
        init_linebreak();
        set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), "en",
                            opportunities.data());
        request.availableWidth = kLayoutRowWidth;
        request.surface = &surface;
    }
    std::string text;
    CExTexter texter;
    TableSurface surface;
    CGPFont4Edit font;
    CExTextLayoutRequest request;
    std::vector<int32_t> widths;     // one per character, line feeds 0
    std::vector<char> opportunities; // after each byte
};

LayoutCorpus& TheLayoutCorpus()
{
    static LayoutCorpus corpus;
    return corpus;
}

// The engine's own layout with a measure pass that keeps the widths measured once, as the
// floor does; the texter's layout for a host measures everything again first.
void LayOut(LayoutCorpus& corpus)
{
    CEtCalcInfo pass(&corpus.font, false, nullptr, kLayoutRowWidth, &corpus.texter, false, false);
    pass.m_availableHeight = CEtCalcInfo::kUnlimitedHeight;
    corpus.texter.GetEngine()->Layout(&corpus.texter, &corpus.surface, &pass);
}

void LayOutForHost(LayoutCorpus& corpus)
{
    corpus.texter.Layout(&corpus.surface, &corpus.request, kLayoutRowWidth);
}

size_t CountEngineRows(LayoutCorpus& corpus)
{
    auto* engine = dynamic_cast<CExTextMultiLine*>(corpus.texter.GetEngine());
    return engine != nullptr && engine->GetRows() != nullptr
               ? static_cast<size_t>(engine->GetRows()->CountRows()) + 1
               : 0;
}

void DrawRows(LayoutCorpus& corpus, RecordingSurface& recording)
{
    CExTextRun run;
    run.BeginRun();
    run.EnableRun(0, true);
    CEtDrawInfo record(CGPRect(0, 0, kLayoutRowWidth, 1 << 30), nullptr, &run, nullptr, 0, 0);
    record.m_font = &corpus.font;
    corpus.texter.GetEngine()->Draw(&corpus.texter, &recording, &record);
}

// Greedy rows at the opportunities: a character that overflows breaks the row at the last
// opportunity in it, or right before itself when there is none; a line feed always breaks.
// Blanks start a row rather than hang, as the engine's do. Answers the row starts.
void GreedyRows(const LayoutCorpus& corpus, std::vector<size_t>& starts)
{
    starts.assign(1, 0);
    const std::string& text = corpus.text;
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
        const bool canBreak =
            i > 0 && (corpus.opportunities[i - 1] == LINEBREAK_ALLOWBREAK || text[i] == ' ');
        if (canBreak && i > starts.back()) {
            lastOpportunity = i;
            widthAtOpportunity = rowWidth;
        }
        if (rowWidth > 0 && rowWidth + corpus.widths[i] > kLayoutRowWidth) {
            const bool before = canBreak || lastOpportunity <= starts.back();
            const size_t at = before ? i : lastOpportunity;
            starts.push_back(at);
            rowWidth = before ? 0 : rowWidth - widthAtOpportunity;
            lastOpportunity = 0;
        }
        rowWidth += corpus.widths[i];
    }
}

void OutputGreedyRows(const LayoutCorpus& corpus, const std::vector<size_t>& starts,
                      RecordingSurface& recording)
{
    std::string row;
    for (size_t r = 0; r < starts.size(); ++r) {
        const size_t end = r + 1 < starts.size() ? starts[r + 1] : corpus.text.size();
        row.assign(corpus.text, starts[r], end - starts[r]);
        recording.OutputText(0, static_cast<int>(13 * (r + 1)), row.c_str(), &corpus.font);
    }
}

bool SameRowCount(LayoutCorpus& corpus)
{
    LayOut(corpus);
    std::vector<size_t> starts;
    GreedyRows(corpus, starts);
    const size_t rows = CountEngineRows(corpus);
    if (rows != starts.size()) {
        std::fprintf(stderr, "row counts differ: %zu laid out, %zu greedy\n", rows, starts.size());
        return false;
    }
    return rows > 1;
}

void BM_TexterLayout(benchmark::State& state)
{
    LayoutCorpus& corpus = TheLayoutCorpus();
    for (auto _ : state)
        LayOut(corpus);
    state.counters["rows"] = static_cast<double>(CountEngineRows(corpus));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_TexterLayout)->Unit(benchmark::kMillisecond);

void BM_TexterLayoutForHost(benchmark::State& state)
{
    LayoutCorpus& corpus = TheLayoutCorpus();
    for (auto _ : state)
        LayOutForHost(corpus);
    state.counters["rows"] = static_cast<double>(CountEngineRows(corpus));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_TexterLayoutForHost)->Unit(benchmark::kMillisecond);

void BM_TexterLayoutAndDraw(benchmark::State& state)
{
    LayoutCorpus& corpus = TheLayoutCorpus();
    if (!SameRowCount(corpus)) {
        state.SkipWithError("the engine and the floor make different row counts");
        return;
    }
    for (auto _ : state) {
        LayOut(corpus);
        RecordingSurface recording;
        DrawRows(corpus, recording);
    }
    state.counters["rows"] = static_cast<double>(CountEngineRows(corpus));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_TexterLayoutAndDraw)->Unit(benchmark::kMillisecond);

void BM_PangoLayoutPeer(benchmark::State& state)
{
    LayoutCorpus& corpus = TheLayoutCorpus();
    PangoFontMap* fonts = pango_ft2_font_map_new();
    pango_ft2_font_map_set_resolution(PANGO_FT2_FONT_MAP(fonts), 96, 96);
    PangoContext* context = pango_font_map_create_context(fonts);
    PangoFontDescription* description = pango_font_description_from_string("Sans 10");
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_width(layout, kLayoutRowWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_text(layout, corpus.text.c_str(), static_cast<int>(corpus.text.size()));
    int lines = 0;
    for (auto _ : state) {
        pango_layout_context_changed(layout);
        lines = pango_layout_get_line_count(layout);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["rows"] = lines;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
    g_object_unref(layout);
    pango_font_description_free(description);
    g_object_unref(context);
    g_object_unref(fonts);
}
BENCHMARK(BM_PangoLayoutPeer)->Unit(benchmark::kMillisecond);

void BM_GreedyLayoutFloor(benchmark::State& state)
{
    LayoutCorpus& corpus = TheLayoutCorpus();
    std::vector<size_t> starts;
    starts.reserve(corpus.text.size() / 64);
    for (auto _ : state) {
        GreedyRows(corpus, starts);
        benchmark::DoNotOptimize(starts.data());
    }
    state.counters["rows"] = static_cast<double>(starts.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_GreedyLayoutFloor)->Unit(benchmark::kMillisecond);

void BM_GreedyLayoutAndDrawFloor(benchmark::State& state)
{
    LayoutCorpus& corpus = TheLayoutCorpus();
    std::vector<size_t> starts;
    starts.reserve(corpus.text.size() / 64);
    for (auto _ : state) {
        GreedyRows(corpus, starts);
        RecordingSurface recording;
        OutputGreedyRows(corpus, starts, recording);
    }
    state.counters["rows"] = static_cast<double>(starts.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_GreedyLayoutAndDrawFloor)->Unit(benchmark::kMillisecond);

} // namespace
