/*
 * Times markup reading over text that is generated once per process. Each parse builds a new
 * notifier and parser, feeds the whole text in one call and returns a Tally of the callbacks it
 * received. The XML benchmarks begin with an untimed parse whose element count must equal the
 * generator's own, otherwise the process aborts. That parse also pays for generating the text and
 * setting up the shared robot, so neither cost enters the timed loop; building a robot has a
 * benchmark of its own.
 */
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <expat.h>

#include "BD/IBDHtmlNotifier.h"
#include "BD/IBDXmlNotifier.h"
#include "LEX/ILexRobot.h"
#include "LEX/ISyntaxRobot.h"
#include "bench/parsing/MarkupText.h"
#include "parsing/html/CBDHtmlParser.h"
#include "parsing/xml/CBDXmlParser.h"
#include "parsing/xml/CBDXmlRobot.h"

// The XML parser end to end (scanner, LALR robot, rules) into a counting notifier, against
// libexpat with counting handlers on the same 10 MB document; both must see the same
// elements before any is timed. Then the HTML parser over 10 MB of tag soup, and the
// first-use build of the XML robot (its scanner and its LALR analysis).

namespace {

// 10,485,760 bytes. The parsers take the length as a 32-bit int, so a larger size must stay below
// 2 GB.
constexpr size_t kMarkupTextSize = 10u << 20;

[[noreturn]] void FailMarkupBench(const char* what)
{
    std::fprintf(stderr, "markup benchmark: %s\n", what);
    std::abort();
}

struct XmlDocument
{
    std::string text;
    // The generator's count of begin and empty tags, root included; the parse results are checked
    // against it.
    size_t elements = 0;
};

// Built on the first call, so that call has to come before a timed loop starts.
const XmlDocument& Document()
{
    static const XmlDocument document = [] {
        XmlDocument made;
        made.text = MakeXmlDocument(kMarkupTextSize, &made.elements);
        return made;
    }();
    return document;
}

const std::string& Soup()
{
    static const std::string soup = MakeHtmlText(kMarkupTextSize);
    return soup;
}

// Only elements can be compared between readers. The number of text callbacks depends on how a
// reader splits its runs.
struct Tally
{
    size_t elements = 0;
    size_t texts = 0;
    size_t ends = 0;
};

class CountingXmlNotifier final : public IBDXmlNotifier
{
public:
    void SetOptions(IBDPropBag*) override {}
    void OnInstruction(const char*, const char*) override {}
    void OnDoctype(const char*, IBDStringArray*) override {}
    void OnElementBegin(const char*, IBDPropBag*) override { ++m_tally.elements; }
    void OnText(const char*, int32_t) override { ++m_tally.texts; }
    // An empty tag adds 1 to elements, like a begin tag. Expat reports the same tag through its
    // start handler, so the two totals stay comparable.
    void OnEmptyElement(const char*, IBDPropBag*) override { ++m_tally.elements; }
    void OnElementEnd(const char*) override { ++m_tally.ends; }

    Tally m_tally;
};

class CountingHtmlNotifier final : public IBDHtmlNotifier
{
public:
    void OnDeclaration(const char*, IBDPropBag*) override {}
    void OnElementBegin(const char*, IBDPropBag*) override { ++m_tally.elements; }
    void OnText(const char*, int32_t) override { ++m_tally.texts; }
    void OnEmptyElement(const char*, IBDPropBag*) override { ++m_tally.elements; }
    void OnElementEnd(const char*) override { ++m_tally.ends; }

    Tally m_tally;
};

CBDXmlRobot& SharedXmlRobot()
{
    static CBDXmlRobot robot;
    return robot;
}

Tally ParseOurs(const std::string& text)
{
    // Declared before the parser, which holds its address, so it is destroyed after it.
    CountingXmlNotifier notifier;
    CBDXmlParser parser(nullptr, &SharedXmlRobot(), &notifier);
    // Stop runs only if StartText succeeded, and both must succeed for the tally to count.
    if (!parser.StartText(text.c_str(), static_cast<int32_t>(text.size())) ||
        parser.Stop(SyntaxEnd::Final) != SyntaxError::None)
        FailMarkupBench("the XML parser refused the document");
    return notifier.m_tally;
}

// The data pointer is whatever XML_SetUserData was given, so the cast must match the Tally passed
// there.
void XMLCALL ExpatStart(void* data, const XML_Char*, const XML_Char**)
{
    ++static_cast<Tally*>(data)->elements;
}

void XMLCALL ExpatEnd(void* data, const XML_Char*)
{
    ++static_cast<Tally*>(data)->ends;
}

void XMLCALL ExpatText(void* data, const XML_Char*, int)
{
    ++static_cast<Tally*>(data)->texts;
}

Tally ParseExpat(const std::string& text)
{
    Tally tally;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &tally);
    XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
    XML_SetCharacterDataHandler(parser, ExpatText);
    // The last argument marks the input as final, which makes expat reject a document that ends
    // with elements still open.
    if (XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) != XML_STATUS_OK) {
        std::fprintf(stderr, "expat: %s at line %lu\n", XML_ErrorString(XML_GetErrorCode(parser)),
                     static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)));
        FailMarkupBench("expat refused the document");
    }
    // Creating and freeing the parser are part of the timed call, as the parser's construction and
    // destruction are in ParseOurs.
    XML_ParserFree(parser);
    return tally;
}

void SetMarkupThroughput(benchmark::State& state, size_t bytes)
{
    // The library multiplies this value by the iterations and divides by the time, so one pass's
    // bytes are enough: 10.49 MB over 100 iterations in 2 s gives about 524 MB/s.
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_XmlParser(benchmark::State& state)
{
    const Tally first = ParseOurs(Document().text);
    if (first.elements != Document().elements)
        FailMarkupBench("the XML parser missed elements");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseOurs(Document().text));
    SetMarkupThroughput(state, Document().text.size());
    state.counters["elements"] = static_cast<double>(first.elements);
}
BENCHMARK(BM_XmlParser)->Unit(benchmark::kMillisecond);

void BM_XmlExpat(benchmark::State& state)
{
    const Tally first = ParseExpat(Document().text);
    if (first.elements != Document().elements)
        FailMarkupBench("expat and the document disagree on the elements");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseExpat(Document().text));
    SetMarkupThroughput(state, Document().text.size());
    state.counters["elements"] = static_cast<double>(first.elements);
}
BENCHMARK(BM_XmlExpat)->Unit(benchmark::kMillisecond);

// Only a failed scan is fatal. The result of Stop is dropped, because soup with stray and unclosed
// tags need not satisfy a grammar.
Tally ParseSoup(const std::string& text)
{
    CountingHtmlNotifier notifier;
    CBDHtmlParser parser(nullptr, 1, &notifier);
    if (!parser.StartText(text.c_str(), static_cast<int32_t>(text.size())))
        FailMarkupBench("the HTML parser's scan failed");
    (void)parser.Stop(SyntaxEnd::Final);
    return notifier.m_tally;
}

void BM_HtmlParser(benchmark::State& state)
{
    // Soup has no known element count, so the check asks for at least one.
    if (ParseSoup(Soup()).elements == 0)
        FailMarkupBench("the HTML parser found no tags");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseSoup(Soup()));
    SetMarkupThroughput(state, Soup().size());
}
BENCHMARK(BM_HtmlParser)->Unit(benchmark::kMillisecond);

// The first use of an XML robot: its scanner and LALR analysis are built.
void BM_XmlRobotFirstUse(benchmark::State& state)
{
    CountingXmlNotifier notifier;
    for (auto _ : state) {
        // A new robot in each iteration, since a shared one would have been built by the first.
        CBDXmlRobot robot;
        CBDXmlParser parser(nullptr, &robot, &notifier);
        ILexRobot* scan = robot.CreateScanner(&parser, 0, 0);
        ISyntaxRobot* syntax = robot.CreateAnalyser(&parser, 0, 0);
        if (scan == nullptr || syntax == nullptr)
            FailMarkupBench("the XML robot did not build");
        // Both objects are given back while the robot and the parser they were created with still
        // exist.
        scan->Destroy();
        syntax->Release();
    }
}
BENCHMARK(BM_XmlRobotFirstUse)->Unit(benchmark::kMillisecond);

} // namespace
