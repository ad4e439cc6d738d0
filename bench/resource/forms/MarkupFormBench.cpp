// The XML and HTML form readers against their parsers alone over the same text: what the
// readers add by making controls, setting properties and running calls. An XML form of 1,000
// controls, each with five attributes and one call, read into recording controls against the
// XML parser reading it into a counting notifier (target: parser time / reader time at least
// 0.5); a 1 MB HTML page of irregular paragraphs read into the HTML tests' controls against
// the HTML parser alone (target at least 0.3).
#include <random>
#include <set>
#include <string>

#include <benchmark/benchmark.h>

#include "BD/IBDHtmlNotifier.h"
#include "BD/IBDXmlNotifier.h"
#include "common/object/MakeRef.h"
#include "parsing/html/CBDHtmlParser.h"
#include "parsing/xml/CBDXmlParser.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/support/FormDoubles.h"
#include "resource/support/HtmlFormDoubles.h"

namespace markup_form_bench {

// Two pairs of benchmarks run here, one pair per markup language. Within a pair both sides build
// the same text before timing starts; one sends it through CLQQuiFormFactory::LoadStream into a
// test window, the other hands it straight to the parser with a CountingMarkupNotifier. Windows,
// streams, parsers and notifiers are made anew in each iteration, so no count carries over. The
// ratios are not computed here: they come from comparing the reported times, while the counters
// show how much was made or parsed.
constexpr int kXmlControls = 1000;
constexpr size_t kHtmlPageSize = 1u << 20;

// Sizes cycle so that neighbouring controls differ: widths run from 20 to 89 and heights from 10
// to 22. Control 75, for example, gets width 20 + 5 = 25 and height 10 + 10 = 20. The form holds
// 3,002 elements: window, vars, and a box, a calls and an AddItem for each of the 1,000 controls.
std::string MakeXmlForm()
{
    // The signature must stay a single line ended by a newline, because BM_XmlParserAloneOnTheForm
    // cuts the text at the first newline.
    std::string form = "'Parser=QXV.QFP.Xml\n<window title=\"bench\"><vars>\n";
    for (int k = 0; k < kXmlControls; ++k) {
        const std::string number = std::to_string(k);
        form.append("<box name=\"b").append(number).append("\" text=\"item ").append(number);
        form.append("\" width=\"").append(std::to_string(20 + k % 70)).append("\" height=\"");
        form.append(std::to_string(10 + k % 13)).append("\" def:tag=\"t").append(number).append("\">");
        form.append("<calls><AddItem x=\"").append(number).append("\"/></calls></box>\n");
    }
    form.append("</vars></window>\n");
    return form;
}

// Paragraphs, headings and lists of 5 to 60 words, some bold, italic or linked, with images
// and nested divisions and spans, seeded.
std::string MakeHtmlPage()
{
    static const char* const kWords[] = {"form",   "window", "control", "the",  "a",    "of",
                                         "layout", "text",   "paint",   "seat", "list", "tree",
                                         "value",  "and",    "with",    "menu"};
    // The fixed seed gives both HTML benchmarks the same page although each generates its own.
    // Adding or reordering a draw changes everything after it, and so the timings.
    std::mt19937 random(105);
    // The distribution includes both ends, hence the minus one: pick(6) yields 0 to 5. The
    // argument must be at least 1.
    auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    std::string page = "<!DOCTYPE HTML>\n<html><head><title>bench page</title></head><body>\n";
    // The size is tested only between blocks, so the page ends somewhat above 1 MiB, with its last
    // block complete.
    while (page.size() < kHtmlPageSize) {
        const int block = pick(6);
        // Values 2 to 5 all give a paragraph, so about two blocks in three are paragraphs.
        const char* tag = block == 0 ? "h2" : block == 1 ? "div" : "p";
        page.append("<").append(tag).append(">");
        const int words = 5 + pick(56);
        for (int w = 0; w < words; ++w) {
            const std::string word = kWords[pick(16)];
            switch (pick(12)) {
            case 0:
                page.append("<b>").append(word).append("</b> ");
                break;
            case 1:
                page.append("<i>").append(word).append("</i> ");
                break;
            case 2:
                page.append("<a href=\"page").append(std::to_string(pick(1000))).append(".html\">");
                page.append(word).append("</a> ");
                break;
            case 3:
                page.append("<span>").append(word).append(" &amp; ").append(word).append("</span> ");
                break;
            case 4:
                // Only a quarter of these draws, about one word in 48, become an image, which
                // replaces the word already drawn.
                if (pick(4) == 0)
                    page.append("<img src=\"pic").append(std::to_string(pick(50))).append(".png\"> ");
                else
                    page.append(word).append(", ");
                break;
            default:
                page.append(word).append(" ");
            }
        }
        page.append("</").append(tag).append(">\n");
    }
    page.append("</body></html>\n");
    return page;
}

// One class serves both parsers, and its callbacks do no more than add to a counter, so the
// timings stay close to the cost of parsing alone.
class CountingMarkupNotifier final : public IBDXmlNotifier, public IBDHtmlNotifier
{
public:
    void SetOptions(IBDPropBag*) override {}
    void OnInstruction(const char*, const char*) override {}
    void OnDoctype(const char*, IBDStringArray*) override {}
    void OnDeclaration(const char*, IBDPropBag*) override {}
    void OnElementBegin(const char*, IBDPropBag*) override { ++elements; }
    void OnText(const char*, int32_t) override { ++texts; }
    // An element reported as empty counts like an opened one; OnElementEnd adds nothing, so a
    // begin and end pair counts once.
    void OnEmptyElement(const char*, IBDPropBag*) override { ++elements; }
    void OnElementEnd(const char*) override {}

    size_t elements = 0;
    size_t texts = 0;
};

void BM_XmlFormReader(benchmark::State& state)
{
    const std::string form = MakeXmlForm();
    // The robot is built outside the timed loop and declared before the factory that receives its
    // address, so it is destroyed after it.
    CBDXmlRobot robot;
    RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>(&robot);
    size_t made = 0;
    for (auto _ : state) {
        RefPtr<RecordingWindow> window = MakeRef<RecordingWindow>(std::set<std::string>{"AddItem"});
        RefPtr<CLQByteStream> stream =
            MakeRef<CLQByteStream>(form.data(), static_cast<int64_t>(form.size()), nullptr);
        if (!factory->LoadStream(stream.Get(), window.Get(), 0)) {
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            state.SkipWithError("the XML form was not read");
            break;
        }
        // Copied out here because the window is local to the iteration; the counter reports the
        // last one.
        made = window->GetMade().size();
    }
    state.counters["controls"] = static_cast<double>(made);
}
BENCHMARK(BM_XmlFormReader)->Unit(benchmark::kMillisecond);

void BM_XmlParserAloneOnTheForm(benchmark::State& state)
{
    const std::string form = MakeXmlForm();
    const std::string document = form.substr(form.find('\n') + 1); // the reader skips the signature line
    CBDXmlRobot robot;
    size_t elements = 0;
    for (auto _ : state) {
        CountingMarkupNotifier notifier;
        CBDXmlParser parser(nullptr, &robot, &notifier);
        // Stop runs only if StartText succeeded, and both must succeed for the iteration to count.
        if (!parser.StartText(document.c_str(), static_cast<int32_t>(document.size())) ||
            parser.Stop(SyntaxEnd::Final) != SyntaxError::None) {
            state.SkipWithError("the XML parser refused the form");
            break;
        }
        elements = notifier.elements;
    }
    state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_XmlParserAloneOnTheForm)->Unit(benchmark::kMillisecond);

void BM_HtmlFormReader(benchmark::State& state)
{
    const std::string page = MakeHtmlPage();
    RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>();
    size_t made = 0;
    for (auto _ : state) {
        // Declared before the window that takes its address, so it is destroyed after the local
        // reference to that window.
        HtmlTestGui gui;
        RefPtr<HtmlTestWindow> window = MakeRef<HtmlTestWindow>(&gui);
        RefPtr<CLQByteStream> stream =
            MakeRef<CLQByteStream>(page.data(), static_cast<int64_t>(page.size()), nullptr);
        if (!factory->LoadStream(stream.Get(), window.Get(), 0)) {
            state.SkipWithError("the HTML page was not read");
            break;
        }
        made = gui.GetMadeCount();
    }
    state.counters["controls"] = static_cast<double>(made);
}
BENCHMARK(BM_HtmlFormReader)->Unit(benchmark::kMillisecond);

void BM_HtmlParserAloneOnThePage(benchmark::State& state)
{
    const std::string page = MakeHtmlPage();
    size_t elements = 0;
    for (auto _ : state) {
        CountingMarkupNotifier notifier;
        CBDHtmlParser parser(nullptr, 1, &notifier);
        // Only a failed StartText skips the run. The result of Stop is discarded, unlike in the
        // XML benchmark, so an error it returns does not end the measurement.
        if (!parser.StartText(page.c_str(), static_cast<int32_t>(page.size()))) {
            state.SkipWithError("the HTML parser's scan failed");
            break;
        }
        (void)parser.Stop(SyntaxEnd::Final);
        elements = notifier.elements;
    }
    state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_HtmlParserAloneOnThePage)->Unit(benchmark::kMillisecond);

} // namespace markup_form_bench
