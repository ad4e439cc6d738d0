#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "BD/IBDXmlNotifier.h"
#include "GP/IGPDocument.h"
#include "LEX/ILexRobot.h"
#include "LEX/ILexScanNotifier.h"
#include "bench/parsing/MarkupText.h"
#include "common/object/RefPtr.h"
#include "parsing/xml/CBDXmlParser.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "resource/documents/qrtf/CQRtfRobot.h"
#include "resource/registries/CLQDocumentInstance.h"

// A 20 MB QRtf text read through the document registry into a document, against the XML
// parser reading an XML text of the same size and about the same number of tokens into a
// counting notifier, in the same run. Both are run-time scanners and analysers of the
// parser generator (QRtf: a regular-expression scanner and an SLR grammar; XML: a grammar
// scanner and an LALR grammar). The QRtf text is irregular: every element kind, text runs
// of varied length with escapes and paragraph ends, blanks of every kind or none. Its mean
// text run is set so that its tokens are as long on average as the XML text's.

namespace {

constexpr size_t kDocumentTextSize = 20u << 20;

[[noreturn]] void FailDocumentBench(const char* what)
{
    std::fprintf(stderr, "document benchmark: %s\n", what);
    std::abort();
}

// Counts the tokens a scanner reports.
class TokenCounter final : public ILexScanNotifier
{
public:
    int32_t FilterToken(int32_t token, const char*, int32_t) override { return token; }
    bool PutToken(int32_t, const char*, int32_t) override
    {
        ++m_tokens;
        return true;
    }
    void OnRejected(const char*, int32_t) override {}
    void OnError(const char*, int32_t, int32_t, int32_t, int32_t) override { m_failed = true; }
    bool Veto(int32_t) override { return false; }

    size_t m_tokens = 0;
    bool m_failed = false;
};

size_t CountTokens(CLQInterpretRobot& robot, const std::string& text)
{
    TokenCounter counter;
    ILexRobot* scan = robot.CreateScanner(&counter, 0, 0);
    if (scan == nullptr)
        FailDocumentBench("no scanner");
    // End answers false when no token was pending: only a failure reported counts.
    if (!scan->ScanText(text.c_str(), static_cast<int32_t>(text.size())))
        FailDocumentBench("a text did not scan");
    (void)scan->End();
    if (counter.m_failed)
        FailDocumentBench("a text ended inside a token");
    scan->Destroy();
    return counter.m_tokens;
}

std::string MakeQRtfWords(std::mt19937& random, size_t length)
{
    static const char* const kWords[] = {"the",  "rich",          "text",     "of",   "a",     "document",
                                         "with", "words",         "1234",     "über", "naïve", "x",
                                         "and",  "C:\\\\dir\\\\", "\\\"q\\\""};
    std::string words;
    while (words.size() < length) {
        if (!words.empty())
            words += random() % 23 == 0 ? "\r\n" : " ";
        words += kWords[random() % std::size(kWords)];
    }
    return words;
}

// Irregular QRtf of at least size bytes, text runs of about meanRun characters on average.
std::string MakeQRtfText(size_t size, double meanRun, size_t* elements)
{
    static const char* const kBlanks[] = {"", " ", " ", "\r\n", "\n", "\t", "  "};
    static const char* const kNumberNames[] = {"fs", "fb", "fi", "fu", "fp", "d", "zz", "fo", "fae"};
    std::mt19937 random(20261214);
    std::string text = "qxv:rtf";
    text.reserve(size + 256);
    char number[64];
    *elements = 0;
    while (text.size() < size) {
        const unsigned pick = random() % 100;
        if (pick < 45) {
            const auto spread = static_cast<unsigned>(20.0 * meanRun);
            text += "t\"" + MakeQRtfWords(random, 1 + random() % (spread > 0 ? spread : 1) / 10) + "\"";
        } else if (pick < 50) {
            text += random() % 2 == 0 ? "ff\"Liberation Sans\"" : "FF\"Mono\"";
        } else if (pick < 60) {
            std::snprintf(number, sizeof number, "%s#%u,%u,%u", random() % 2 == 0 ? "ftc" : "fbc",
                          static_cast<unsigned>(random() % 256), static_cast<unsigned>(random() % 256),
                          static_cast<unsigned>(random() % 256));
            text += number;
        } else {
            const char* name = kNumberNames[random() % std::size(kNumberNames)];
            std::snprintf(number, sizeof number, "%s%s%d", name, random() % 3 == 0 ? " " : "",
                          static_cast<int>(random() % 200000) - 1000);
            text += number;
        }
        text += kBlanks[random() % std::size(kBlanks)];
        ++*elements;
    }
    return text;
}

struct BenchTexts
{
    std::string qrtf;
    std::string xml;
    size_t qrtfElements = 0;
    size_t qrtfTokens = 0;
    size_t xmlElements = 0;
    size_t xmlTokens = 0;
};

const BenchTexts& Texts()
{
    static const BenchTexts texts = [] {
        BenchTexts made;
        made.xml = MakeXmlDocument(kDocumentTextSize, &made.xmlElements);
        CBDXmlRobot xmlRobot;
        made.xmlTokens = CountTokens(xmlRobot, made.xml);
        // Text runs long enough that the QRtf tokens match the XML tokens in mean length.
        CQRtfRobot qrtfRobot;
        double meanRun = 24;
        for (int round = 0; round < 8; ++round) {
            made.qrtf = MakeQRtfText(made.xml.size(), meanRun, &made.qrtfElements);
            made.qrtfTokens = CountTokens(qrtfRobot, made.qrtf.substr(7));
            const double ratio = static_cast<double>(made.qrtfTokens) / static_cast<double>(made.xmlTokens);
            if (ratio > 0.995 && ratio < 1.005)
                break;
            meanRun = std::max(1.0, meanRun * ratio * ratio);
        }
        return made;
    }();
    return texts;
}

size_t ReadQRtf(CLQDocumentInstance& registry, const std::string& text)
{
    RefPtr<IGPDocument> document = RefPtr<IGPDocument>::Adopt(
        static_cast<IGPDocument*>(registry.LoadMemory(text.data(), static_cast<int64_t>(text.size()))));
    if (!document)
        FailDocumentBench("the QRtf text was not read");
    size_t count = 0;
    for (document->MoveFirst(); !document->IsEnd(); document->MoveNext())
        ++count;
    return count;
}

class CountingDocumentXmlNotifier final : public IBDXmlNotifier
{
public:
    void SetOptions(IBDPropBag*) override {}
    void OnInstruction(const char*, const char*) override {}
    void OnDoctype(const char*, IBDStringArray*) override {}
    void OnElementBegin(const char*, IBDPropBag*) override { ++m_elements; }
    void OnText(const char*, int32_t) override {}
    void OnEmptyElement(const char*, IBDPropBag*) override { ++m_elements; }
    void OnElementEnd(const char*) override {}

    size_t m_elements = 0;
};

size_t ReadXml(CBDXmlRobot& robot, const std::string& text)
{
    CountingDocumentXmlNotifier notifier;
    CBDXmlParser parser(nullptr, &robot, &notifier);
    if (!parser.StartText(text.c_str(), static_cast<int32_t>(text.size())) ||
        parser.Stop(SyntaxEnd::Final) != SyntaxError::None)
        FailDocumentBench("the XML parser refused the document");
    return notifier.m_elements;
}

void SetDocumentCounters(benchmark::State& state, size_t bytes, size_t tokens)
{
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["Mtokens/s"] =
        benchmark::Counter(static_cast<double>(tokens) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["tokens"] = static_cast<double>(tokens);
}

void BM_DocumentQRtf(benchmark::State& state)
{
    const BenchTexts& texts = Texts();
    RefPtr<CLQDocumentInstance> registry = RefPtr<CLQDocumentInstance>::Adopt(new CLQDocumentInstance());
    if (ReadQRtf(*registry, texts.qrtf) != texts.qrtfElements)
        FailDocumentBench("the QRtf reader missed elements");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadQRtf(*registry, texts.qrtf));
    SetDocumentCounters(state, texts.qrtf.size(), texts.qrtfTokens);
    state.counters["elements"] = static_cast<double>(texts.qrtfElements);
}
BENCHMARK(BM_DocumentQRtf)->Unit(benchmark::kMillisecond);

void BM_DocumentXmlYardstick(benchmark::State& state)
{
    const BenchTexts& texts = Texts();
    CBDXmlRobot robot;
    if (ReadXml(robot, texts.xml) != texts.xmlElements)
        FailDocumentBench("the XML parser missed elements");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadXml(robot, texts.xml));
    SetDocumentCounters(state, texts.xml.size(), texts.xmlTokens);
    state.counters["elements"] = static_cast<double>(texts.xmlElements);
}
BENCHMARK(BM_DocumentXmlYardstick)->Unit(benchmark::kMillisecond);

} // namespace
