// The word-boundary scanner over 1 MB of pre-measured words and blanks at a 600 px row,
// driven as the multi-line engine drives it, against a greedy breaker over the same widths
// at the break opportunities of the Unicode line-breaking algorithm (libunibreak). Both
// must break the rows at the same elements before either is timed.

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <linebreak.h>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/scanners/CExTextScanner.h"
#include "gui/richtext/scanners/LinefeedScanners.h"
#include "gui/richtext/support/TableSurface.h"

namespace {

constexpr int32_t kBreakRowWidth = 600;

// About 1 MB of ASCII words of 1 to 14 letters between runs of 1 to 3 blanks.
std::string BreakText()
{
    std::mt19937 random(23);
    std::string text;
    while (text.size() < (1U << 20)) {
        const int length = 1 + static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i)
            text += static_cast<char>('a' + random() % 26);
        text.append(1 + random() % 3, ' ');
    }
    return text;
}

struct BreakCorpus
{
    BreakCorpus() : texter(false, false, 0)
    {
        text = BreakText();
        CSGPEntity* before = texter.GetTail();
        texter.AppendText(text.c_str(), 0);
        for (CSGPEntity* e = before->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
            elements.push_back(static_cast<CExTextElement*>(e));
        // Measured once: the timed passes find every width in place.
        CEtCalcInfo pass(&font, true, nullptr, kBreakRowWidth, &texter, false, false);
        for (CExTextElement* element : elements) {
            pass.ResetElementMetrics();
            element->Measure(&surface, &pass);
            widths.push_back(pass.m_width);
        }
        opportunities.resize(text.size());
        init_linebreak();
        set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), "en",
                            opportunities.data());
    }
    std::string text;
    CExTexter texter;
    TableSurface surface;
    CGPFont4Edit font;
    std::vector<CExTextElement*> elements;
    std::vector<int32_t> widths;
    std::vector<char> opportunities; // after each byte
};

BreakCorpus& TheBreakCorpus()
{
    static BreakCorpus corpus;
    return corpus;
}

// The scanner's row breaks as the element before which each line feed goes. Runs of
// characters go to the scanner at once; the character that needs a line feed, and any
// other element, are taken one by one.
void ScanBreaks(BreakCorpus& corpus, std::vector<CExTextElement*>& breaks)
{
    breaks.clear();
    CEtCalcInfo pass(&corpus.font, false, nullptr, kBreakRowWidth, &corpus.texter, false, false);
    CExScanAutoLinefeedByLex scanner;
    CSGPEntity* end = corpus.texter.GetTerminator();
    CExTextScanner::RunSteps steps; // no engine to tell of the elements placed
    for (CSGPEntity* e = end->GetNext(); e != end;) {
        e = scanner.ScanRun(&corpus.texter, &corpus.surface, static_cast<CExTextElement*>(e), end, &pass,
                            steps);
        if (e == end)
            break;
        auto* element = static_cast<CExTextElement*>(e);
        if (!steps.stoppedMeasured)
            pass.m_elementMeasured = 0;
        CExTextElement* at = element;
        if (scanner.NeedsLineFeed(&corpus.texter, &corpus.surface, &at, &pass)) {
            breaks.push_back(at);
            pass.m_rowClipped = 0;
            pass.m_penX = scanner.BeginRow(&pass);
        }
        scanner.ScanElement(&corpus.texter, &corpus.surface, element, &pass);
        CountElement(&scanner, element, &pass, false);
        e = element->GetNext();
    }
}

// Greedy: a character that overflows breaks the row at the last opportunity in it, or right
// before itself when there is none; blanks start a row rather than hang, as the scanner's do.
void GreedyBreaks(const BreakCorpus& corpus, std::vector<size_t>& breaks)
{
    breaks.clear();
    const std::vector<int32_t>& widths = corpus.widths;
    const std::string& text = corpus.text;
    size_t rowStart = 0;
    size_t lastOpportunity = 0; // 0: none in the row
    int64_t rowWidth = 0;
    int64_t widthAtOpportunity = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const bool canBreak =
            i > 0 && (corpus.opportunities[i - 1] == LINEBREAK_ALLOWBREAK || text[i] == ' ');
        if (canBreak && i > rowStart) {
            lastOpportunity = i;
            widthAtOpportunity = rowWidth;
        }
        if (rowWidth > 0 && rowWidth + widths[i] > kBreakRowWidth) {
            const bool before = canBreak || lastOpportunity <= rowStart;
            const size_t at = before ? i : lastOpportunity;
            breaks.push_back(at);
            rowWidth = before ? 0 : rowWidth - widthAtOpportunity;
            rowStart = at;
            lastOpportunity = 0;
        }
        rowWidth += widths[i];
    }
}

bool SameBreaks(BreakCorpus& corpus)
{
    std::unordered_map<const CExTextElement*, size_t> index;
    for (size_t i = 0; i < corpus.elements.size(); ++i)
        index[corpus.elements[i]] = i;
    std::vector<CExTextElement*> scanned;
    std::vector<size_t> greedy;
    ScanBreaks(corpus, scanned);
    GreedyBreaks(corpus, greedy);
    if (scanned.size() != greedy.size()) {
        std::fprintf(stderr, "row breaks differ: %zu scanned, %zu greedy\n", scanned.size(), greedy.size());
        return false;
    }
    for (size_t i = 0; i < greedy.size(); ++i) {
        if (index[scanned[i]] != greedy[i]) {
            std::fprintf(stderr, "row break %zu differs: %zu scanned, %zu greedy\n", i, index[scanned[i]],
                         greedy[i]);
            return false;
        }
    }
    return !greedy.empty();
}

void BM_WordBreakScanner(benchmark::State& state)
{
    BreakCorpus& corpus = TheBreakCorpus();
    if (!SameBreaks(corpus)) {
        state.SkipWithError("the scanner and the yardstick break the rows differently");
        return;
    }
    std::vector<CExTextElement*> breaks;
    breaks.reserve(corpus.elements.size() / 16);
    for (auto _ : state) {
        ScanBreaks(corpus, breaks);
        benchmark::DoNotOptimize(breaks.data());
    }
    state.counters["rows"] = static_cast<double>(breaks.size() + 1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_WordBreakScanner)->Unit(benchmark::kMillisecond);

void BM_WordBreakYardstick(benchmark::State& state)
{
    BreakCorpus& corpus = TheBreakCorpus();
    std::vector<size_t> breaks;
    breaks.reserve(corpus.elements.size() / 16);
    for (auto _ : state) {
        GreedyBreaks(corpus, breaks);
        benchmark::DoNotOptimize(breaks.data());
    }
    state.counters["rows"] = static_cast<double>(breaks.size() + 1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_WordBreakYardstick)->Unit(benchmark::kMillisecond);

} // namespace
