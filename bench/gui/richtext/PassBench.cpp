// The measure and the draw pass over 1 MB of characters, each against the surface calls it
// cannot do without: one text measurement per character, and one text output per 1023.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/passes/CExTextRun.h"
#include "gui/richtext/support/TableSurface.h"

namespace {

// About 1 MB of words of 1- to 3-byte characters between blanks, in irregular runs.
std::string PassText()
{
    // The fixed seed makes the same text on every run, so timings of different runs can be
    // compared.
    std::mt19937 random(11);
    std::string text;
    // The size is checked between words only, so the text overshoots 1 MB slightly: the last word
    // adds at most 9 * 3 bytes and its blank, 28 in all.
    while (text.size() < (1U << 20)) {
        const int length = 1 + static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i) {
            switch (random() % 3) {
            case 0:
                text += static_cast<char>('a' + random() % 26);
                break;
            case 1:
                // A two-byte UTF-8 character: 0xC3 with 0xA0 to 0xAF gives U+00E0 to U+00EF.
                text += static_cast<char>(0xC3);
                text += static_cast<char>(0xA0 + random() % 16);
                break;
            default:
                // A three-byte UTF-8 character: 0xE4, 0xB8 to 0xBB and 0x80 to 0xBF give U+4E00 to
                // U+4EFF.
                text += static_cast<char>(0xE4);
                text += static_cast<char>(0xB8 + random() % 4);
                text += static_cast<char>(0x80 + random() % 64);
                break;
            }
        }
        text += ' ';
    }
    return text;
}

// The same text in two forms: the texter's elements for the passes and one string per character
// for the yardsticks. The element pointers lead into the texter's own list, so they hold only
// while its text stays unchanged.
struct PassCorpus
{
    PassCorpus() : texter(false, false, 0)
    {
        text = PassText();
        // Taken before the text is appended, so that the walk below starts at the first element
        // the text adds.
        CSGPEntity* before = texter.GetTail();
        texter.AppendText(text.c_str(), 0);
        for (CSGPEntity* e = before->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
            elements.push_back(static_cast<CExTextElement*>(e));
        for (size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            // The lead byte tells the length: 0x61 gives 1, 0xC3 gives 2, 0xE4 gives 3. This
            // suffices because PassText makes no four-byte characters; one of those would be cut
            // after its third byte.
            const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
            characters.push_back(text.substr(i, length));
            i += length;
        }
    }
    std::string text;
    CExTexter texter;
    std::vector<CExTextElement*> elements;
    std::vector<std::string> characters;
};

PassCorpus& ThePassCorpus()
{
    // Built at the first call, which each benchmark makes before its loop, so building is never
    // timed.
    static PassCorpus corpus;
    return corpus;
}

// Measures as the engine's layout does: a run of characters in one step, any other element
// by its own.
void BM_MeasurePass(benchmark::State& state)
{
    PassCorpus& corpus = ThePassCorpus();
    TableSurface surface;
    CGPFont4Edit font;
    CSGPEntity* end = corpus.texter.GetTerminator();
    for (auto _ : state) {
        CEtCalcInfo pass(&font, true, nullptr, 1 << 20, &corpus.texter, false, false);
        int64_t total = 0;
        for (CSGPEntity* e = corpus.elements.front(); e != end;) {
            CSGPEntity* rest = MeasureCharacterRun(&surface, &pass, e, end);
            // A stop past e means the run was measured up to there. A stop at e means no run
            // starts here, and the element has to be measured alone or the loop would not advance.
            if (rest != e) {
                e = rest;
                continue;
            }
            pass.ResetElementMetrics();
            static_cast<CExTextElement*>(e)->Measure(&surface, &pass);
            // Widths measured within runs are not added, so the total is no text width; it only
            // gives the optimizer a result it must keep.
            total += pass.m_width;
            e = e->GetNext();
        }
        total += corpus.elements.back()->GetWidth();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_MeasurePass)->Unit(benchmark::kMillisecond);

void BM_MeasureYardstick(benchmark::State& state)
{
    PassCorpus& corpus = ThePassCorpus();
    TableSurface surface;
    CGPFont4Edit font;
    for (auto _ : state) {
        int64_t total = 0;
        // The characters were split beforehand, so the loop times the surface calls and little
        // else.
        for (const std::string& character : corpus.characters) {
            int size[2] = {0, 0};
            surface.MeasureText(character.c_str(), &font, size);
            total += size[0];
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_MeasureYardstick)->Unit(benchmark::kMillisecond);

void BM_DrawPass(benchmark::State& state)
{
    PassCorpus& corpus = ThePassCorpus();
    TableSurface surface;
    CGPFont4Edit font;
    {
        // Measured once ahead of the loop, so that drawing is timed alone and does not depend on
        // BM_MeasurePass having run first.
        CEtCalcInfo pass(&font, true, nullptr, 1 << 20, &corpus.texter, false, false);
        for (CExTextElement* element : corpus.elements) {
            pass.ResetElementMetrics();
            element->Measure(&surface, &pass);
        }
    }
    // The elements go through the engine's steps as a row's drawing walks them: a run of
    // plain characters in one step, every other element in its own.
    CExTextLiner* engine = corpus.texter.GetEngine();
    CSGPEntity* terminator = corpus.texter.GetTerminator();
    CExTextRun run;
    for (auto _ : state) {
        run.BeginRun();
        run.EnableRun(0, true);
        CEtDrawInfo draw(CGPRect(0, 0, 1 << 20, 20), nullptr, &run, nullptr, 0, 0);
        draw.m_font = &font;
        draw.m_fontMetricsStale = 1;
        int32_t x = 0;
        int32_t y = 16;
        for (CSGPEntity* e = corpus.elements.front(); e != terminator; e = e->GetNext()) {
            // The run's stop replaces e: it is either the terminator, which must not be stepped or
            // walked past, or an element that PassStep takes before the loop moves on.
            e = engine->PassPlainRun(e, terminator, terminator, &surface, &x, y, &draw).stop;
            if (e == terminator)
                break;
            engine->PassStep(static_cast<CExTextElement*>(e), &surface, &x, &y, &draw);
        }
        // Puts out what the run still holds after the last element.
        draw.FlushRun(&surface);
    }
    state.counters["outputs"] =
        static_cast<double>(surface.outputs) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_DrawPass)->Unit(benchmark::kMillisecond);

void BM_DrawYardstick(benchmark::State& state)
{
    PassCorpus& corpus = ThePassCorpus();
    TableSurface surface;
    CGPFont4Edit font;
    for (auto _ : state) {
        std::string pending;
        int pieces = 0;
        for (const std::string& character : corpus.characters) {
            pending += character;
            // Counts characters, not bytes. At 1023 pieces, 2500 characters make two outputs here
            // and one of 454 after the loop.
            if (++pieces == CExTextRun::kMaxPieces) {
                surface.OutputText(0, 16, pending.c_str(), &font);
                pending.clear();
                pieces = 0;
            }
        }
        // Skips an empty output when the last batch came out full.
        if (pieces != 0)
            surface.OutputText(0, 16, pending.c_str(), &font);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}
BENCHMARK(BM_DrawYardstick)->Unit(benchmark::kMillisecond);

} // namespace
