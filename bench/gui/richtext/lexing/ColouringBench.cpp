// Colouring a text by the XML lexer.
// 1. Appending 1 MB of generated XML (elements, attributes, text, comments) to a texter
//    whose colouring object holds fonts for four tokens. Yardsticks in the same run: the
//    same append without colouring, and the XML robot scanning the same bytes with
//    StartText.
// 2. One character typed into the middle of that text and taken back with Backspace (each
//    the command, the colouring again and the layout the edit widget asks for), against the
//    same keystrokes in the uncoloured text.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPFont.h"
#include "common/object/RefPtr.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/richtext/support/TableSurface.h"
#include "parsing/xml/CBDXmlParser.h"
#include "parsing/xml/CBDXmlRobot.h"

namespace {

constexpr size_t kColouredTextSize = 1U << 20;
constexpr int32_t kColouredRowWidth = 600;
constexpr uint32_t kBackspace = 0x7f000008;

CBDXmlRobot& ColouringXmlRobot()
{
    static CBDXmlRobot robot;
    return robot;
}

// Well-formed XML of at least size bytes: nested elements with attributes, text runs with
// entity references, and comments, one construct a line.
std::string MakeColouringXml(size_t size)
{
    static const char* const kNames[] = {"item", "list", "entry", "value", "note", "group"};
    static const char* const kWords[] = {"alpha", "beta", "12", "gamma", "&amp;", "delta", "3.5"};
    std::mt19937 random(108);
    std::string text = "<?xml version=\"1.0\"?>\n<document>\n";
    std::vector<const char*> open;
    while (text.size() < size) {
        const uint32_t kind = random() % 10;
        if (kind < 4 && open.size() < 12) {
            const char* name = kNames[random() % 6];
            text += std::string(open.size() * 2, ' ') + "<" + name + " id=\"" +
                    std::to_string(random() % 1000) + "\" kind='" + kWords[random() % 7] + "'>\n";
            open.push_back(name);
        } else if (kind < 7 && !open.empty()) {
            text += std::string(open.size() * 2, ' ') + "</" + open.back() + ">\n";
            open.pop_back();
        } else if (kind < 9) {
            for (uint32_t w = 1 + random() % 8; w > 0; --w)
                text += std::string(kWords[random() % 7]) + " ";
            text += "\n";
        } else {
            text += "<!-- a comment about " + std::string(kWords[random() % 7]) + " -->\n";
        }
    }
    while (!open.empty()) {
        text += std::string("</") + open.back() + ">\n";
        open.pop_back();
    }
    return text + "</document>\n";
}

const std::string& ColouringXmlText()
{
    static const std::string text = MakeColouringXml(kColouredTextSize);
    return text;
}

RefPtr<CExTexterParsing> MakeXmlColouring()
{
    auto parsing = RefPtr<CExTexterParsing>::Adopt(
        new CExTexterParsing(new CBDXmlParser(nullptr, &ColouringXmlRobot(), nullptr), 1));
    for (const int32_t token :
         {CBDXmlRobot::kName, CBDXmlRobot::kLtag, CBDXmlRobot::kComment, CBDXmlRobot::kEchar})
        parsing->GetTokenFont(token, true)->SetTextColor(0xff800000U + static_cast<uint32_t>(token));
    return parsing;
}

// An editable texter that is coloured when it has a colouring object.
class BenchTexter final : public CExTexter
{
public:
    explicit BenchTexter(RefPtr<CExTexterParsing> parsing) : CExTexter(true, false, '\0'), m_parsing(parsing)
    {
    }
    CExTexterParsing* GetTextParsing() override { return m_parsing.Get(); }

private:
    RefPtr<CExTexterParsing> m_parsing;
};

void AppendXml(benchmark::State& state, bool coloured)
{
    const std::string& text = ColouringXmlText();
    for (auto _ : state) {
        state.PauseTiming();
        auto texter =
            std::make_unique<BenchTexter>(coloured ? MakeXmlColouring() : RefPtr<CExTexterParsing>());
        state.ResumeTiming();
        texter->AppendText(text.c_str(), 0);
        state.PauseTiming();
        texter.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ColouredAppendXml(benchmark::State& state)
{
    AppendXml(state, true);
}
BENCHMARK(BM_ColouredAppendXml)->Unit(benchmark::kMillisecond);

void BM_PlainAppendXml(benchmark::State& state)
{
    AppendXml(state, false);
}
BENCHMARK(BM_PlainAppendXml)->Unit(benchmark::kMillisecond);

void BM_XmlRobotStartText(benchmark::State& state)
{
    const std::string& text = ColouringXmlText();
    for (auto _ : state) {
        CBDXmlParser parser(nullptr, &ColouringXmlRobot(), nullptr);
        if (!parser.StartText(text.c_str(), 0))
            state.SkipWithError("the XML robot did not scan the whole text");
        (void)parser.Stop(SyntaxEnd::Final);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_XmlRobotStartText)->Unit(benchmark::kMillisecond);

// A laid-out text with the caret in its middle.
struct KeystrokeCorpus
{
    explicit KeystrokeCorpus(bool coloured)
        : texter(coloured ? MakeXmlColouring() : RefPtr<CExTexterParsing>())
    {
        texter.AppendText(ColouringXmlText().c_str(), 0);
        request.availableWidth = kColouredRowWidth;
        request.minimumRowHeight = 1;
        request.surface = &surface;
        texter.Layout(&surface, &request, kColouredRowWidth);
        CSGPEntity* middle = texter.GetTerminator()->GetNext();
        for (size_t i = 0; i < ColouringXmlText().size() / 2; ++i)
            middle = middle->GetNext();
        texter.GetEditState()->GetCaret().SetElement(dynamic_cast<CExTextElement*>(middle));
    }
    BenchTexter texter;
    TableSurface surface;
    CExTextLayoutRequest request;
};

void TypeAndTakeBack(benchmark::State& state, bool coloured)
{
    static KeystrokeCorpus colouredCorpus(true);
    static KeystrokeCorpus plainCorpus(false);
    KeystrokeCorpus& corpus = coloured ? colouredCorpus : plainCorpus;
    for (auto _ : state) {
        corpus.texter.HandleChar("x");
        corpus.texter.Layout(&corpus.surface, &corpus.request, kColouredRowWidth);
        int32_t result = 0;
        corpus.texter.HandleKey(kBackspace, 0, &result);
        corpus.texter.Layout(&corpus.surface, &corpus.request, kColouredRowWidth);
    }
}

void BM_ColouredKeystrokes(benchmark::State& state)
{
    TypeAndTakeBack(state, true);
}
BENCHMARK(BM_ColouredKeystrokes)->Unit(benchmark::kMillisecond);

void BM_PlainKeystrokes(benchmark::State& state)
{
    TypeAndTakeBack(state, false);
}
BENCHMARK(BM_PlainKeystrokes)->Unit(benchmark::kMillisecond);

} // namespace
