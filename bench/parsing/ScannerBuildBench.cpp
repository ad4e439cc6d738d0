/*
 * Measures two things: how long it takes to turn token rules into a working scanner, and how fast
 * such a scanner reads. The build benchmarks create and release a scanner in each iteration, while
 * their flex counterparts run flex and a compiler as child processes. The scan benchmarks build
 * one scanner up front, run it and the linked flex scanner over the same generated text, abort
 * unless the tallies are equal, and then time one of the two. The texts come from fixed seeds and
 * are generated on first use.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "LEX/ILexRobot.h"
#include "LEX/ILexScannerGrammar.h"
#include "LEX/ILexScannerRegular.h"
#include "LEX/LexScannerFactory.h"
#include "bench/parsing/KeywordTokens.h"
#include "bench/parsing/TallyNotifier.h"
#include "bench/parsing/XmlReaderTokens.h"
#include "parsing/support/MarkupTokenSets.h"

// Building scanners and scanning with what was built, against flex: the build time of 200
// keyword rules with identifiers, numbers, blanks and punctuation (a regular-expression
// scanner), and of the XML and HTML readers' token sets (grammar scanners), beside flex
// generating the same rules (KeywordTokens.l, XmlReaderTokens.l, HtmlReaderTokens.l) and
// the compiler compiling its output; then the throughput of the keyword scanner and of the
// XML token scanner on 10 MB of generated text each, beside the flex scanners of the same
// rules, which must deliver the same tokens before anything is timed.

namespace {

// A lower limit for both texts; each generator stops after the piece that reaches it.
constexpr size_t kScannerBuildTextSize = 10u << 20;

[[noreturn]] void FailScannerBuildBench(const char* what)
{
    std::fprintf(stderr, "scanner-building benchmark: %s\n", what);
    std::abort();
}

// The caller owns the result and gives it back with ReleaseLexScanner.
ILexScannerRegular* BuildKeywordScanner()
{
    ILexScannerRegular* scanner = CreateLexScannerRegular(LexOptimize::Off);
    // Token numbers start at 1 and the table at 0, so token 1 is kKeywords[0]. The keywords go in
    // ahead of the identifier rule, which matches the same characters; flex settles such a tie in
    // favour of the earlier rule, and the two tallies must agree.
    for (int token = 1; token <= kKeywordCount; ++token)
        (void)scanner->AddRule(kKeywords[token - 1], token);
    (void)scanner->AddRule("[a-zA-Z_][a-zA-Z0-9_]*", kIdentifier);
    (void)scanner->AddRule("[0-9]+", kInteger);
    (void)scanner->AddRule("[ \t\r\n]+", kBlankRun);
    (void)scanner->AddRule("[-(){};,=+*//<>.]", kPunctuation);
    if (!scanner->Build(0, LexBuildCheck::None))
        FailScannerBuildBench("the keyword rules do not build");
    return scanner;
}

ILexScannerGrammar* BuildMarkupScanner(const MarkupTokenSet& set)
{
    ILexScannerGrammar* scanner = CreateLexScannerGrammar(LexOptimize::Off);
    // The token set has to be defined before Build, and Build is skipped if that fails.
    if (!DefineTokenSet(*scanner, set) || !scanner->Build(0, LexBuildCheck::None))
        FailScannerBuildBench("a markup token set does not build");
    return scanner;
}

// Flex generates the scanner of the rules into a scratch folder and the compiler compiles
// it with optimisation, as a build would.
void FlexAndCompile(benchmark::State& state, const char* rules)
{
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "qxv-flex-bench";
    // Succeeds quietly when the folder is left from an earlier run; its files are then
    // overwritten.
    std::filesystem::create_directories(scratch);
    const std::string source = (scratch / "scanner.cpp").string();
    // The QXV_ names are macros that must expand to strings. "&&" starts the compiler only after
    // flex succeeds, so the exit status covers both steps.
    const std::string command = std::string(QXV_FLEX) + " -o " + source + " " + QXV_SOURCE_DIR +
                                "/bench/parsing/" + rules + " && " + QXV_BENCH_CXX + " -O2 -std=c++20 -I" +
                                QXV_SOURCE_DIR + " -c " + source + " -o " + (scratch / "scanner.o").string();
    // The time includes starting the shell, flex and the compiler. Their work happens in child
    // processes, so it shows in the elapsed time and not in this thread's CPU time.
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            FailScannerBuildBench("flex or the compiler failed");
    }
}

// Keywords (often), identifiers that begin like keywords or not, numbers and punctuation,
// mostly separated by blanks; deterministic.
std::string MakeKeywordText()
{
    std::mt19937 random(4711);
    const auto pick = [&random](int count) {
        return static_cast<int>(random() % static_cast<uint32_t>(count));
    };
    // The lengths of these tables, 14 and 8, are repeated in the draws below and must change
    // together with them.
    static const char* const punctuation[] = {"(", ")", "{", "}", ";", ",", "=",
                                              "+", "-", "*", "/", "<", ">", "."};
    // The single blank is listed three times to make it the likeliest separator, 3 in 8.
    static const char* const blanks[] = {" ", " ", " ", "  ", "\n", "\n    ", "\t", "\r\n"};
    std::string text;
    text.reserve(kScannerBuildTextSize + 64);
    while (text.size() < kScannerBuildTextSize) {
        // Of 20 kinds, 8 give a keyword, 5 an identifier, 2 a number and 5 punctuation.
        const int kind = pick(20);
        if (kind < 8) {
            text += kKeywords[pick(kKeywordCount)];
        } else if (kind < 13) {
            // Half the identifiers start with a whole keyword, so a scanner cannot settle on the
            // keyword until it has seen the next character.
            if (pick(2) == 0)
                text += kKeywords[pick(kKeywordCount)];
            // The string holds 26 + 1 + 26 = 53 characters, so the index never reaches its
            // terminator.
            for (int n = 1 + pick(6); n > 0; --n)
                text += "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ"[pick(53)];
            if (pick(3) == 0)
                text += std::to_string(pick(100));
        } else if (kind < 15) {
            text += std::to_string(pick(100000));
        } else {
            text += punctuation[pick(14)];
        }
        // One time in three no blank follows and neighbours can merge: 12 and then 345 scan as the
        // single integer 12345.
        if (pick(3) != 0)
            text += blanks[pick(8)];
    }
    // The newline makes the text end in a blank run, whatever piece came last.
    return text + "\n";
}

// An XML document of nested elements with attributes, text of words, numbers, punctuation
// and references, comments, CDATA sections and processing instructions; deterministic.
// It holds nothing on which scanning without backing up would differ from flex: every
// ampersand and every percent sign not after a number begins a complete reference.
class XmlReaderTextMaker
{
public:
    std::string Make()
    {
        m_text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE doc>\n<doc>";
        // Each call adds one complete item inside the doc element, so the loop can stop after any
        // of them and the end tag still fits.
        while (m_text.size() < kScannerBuildTextSize)
            Content(0);
        return m_text + "\n</doc>\n";
    }

private:
    int Pick(int count) { return static_cast<int>(m_random() % static_cast<uint32_t>(count)); }

    void Blank()
    {
        static const char* const blanks[] = {" ", " ", "\n  ", "\t", "\r\n    "};
        m_text += blanks[Pick(5)];
    }
    void Name()
    {
        static const char* const names[] = {"item", "svg:path", "data-id",    "row",
                                            "x",    "_meta",    "list.entry", "td"};
        m_text += names[Pick(8)];
        // A digit is added to one name in three, for example "row7".
        if (Pick(3) == 0)
            m_text += std::to_string(Pick(10));
    }
    void Word()
    {
        for (int n = 1 + Pick(8); n > 0; --n)
            m_text += "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"[Pick(52)];
    }
    void Number()
    {
        // Two of the four entries are empty, so half the numbers carry no sign.
        static const char* const signs[] = {"", "", "-", "+"};
        m_text += signs[Pick(4)];
        m_text += std::to_string(Pick(10000));
        if (Pick(3) == 0) {
            m_text += '.';
            m_text += std::to_string(Pick(100));
        }
        // A full draw looks like -1234.56%. The percent sign directly follows the digits, so it
        // belongs to the number and opens no reference.
        if (Pick(5) == 0)
            m_text += "%";
    }
    void Text()
    {
        static const char* const punctuation[] = {",", ";", "!", "(", ")", "[", "]", "#", "*", "@", "$", "~"};
        static const char* const references[] = {"&amp;", "&lt;", "&#60;", "&#x3c;", "%pe;"};
        for (int n = 1 + Pick(12); n > 0; --n) {
            // Of 12 kinds, 7 give a word, 2 a number, 2 punctuation and 1 a reference.
            const int kind = Pick(12);
            if (kind < 7)
                Word();
            else if (kind < 9)
                Number();
            else if (kind < 11)
                m_text += punctuation[Pick(12)];
            else
                m_text += references[Pick(5)];
            // The blank keeps pieces apart. Without it a number followed by "%pe;" would lose the
            // percent sign to the number, and two "]" could meet.
            Blank();
        }
    }
    void Element(int depth)
    {
        m_text += "<";
        // Name appends to the text and returns nothing, so the name is cut out again for the end
        // tag. This must happen before the attributes are added.
        const size_t nameStart = m_text.size();
        Name();
        const std::string name = m_text.substr(nameStart);
        for (int n = Pick(4); n > 0; --n) {
            m_text += " ";
            Name();
            m_text += "=";
            // Values are made of letters or number characters alone, so neither quote can occur
            // inside one.
            const char quote = Pick(4) == 0 ? '\'' : '"';
            m_text += quote;
            if (Pick(2) == 0)
                Number();
            else
                Word();
            m_text += quote;
        }
        if (Pick(6) == 0) {
            m_text += "/>";
            return;
        }
        m_text += ">";
        // Zero to three children above depth 4. From depth 4 on Pick(1) yields 0, which ends the
        // recursion while still using up a draw.
        for (int n = Pick(depth < 4 ? 4 : 1); n > 0; --n)
            Content(depth + 1);
        m_text += "</" + name + ">";
    }
    void Content(int depth)
    {
        Blank();
        // Comments, CDATA sections and instructions get one case in ten each, text three and
        // elements the remaining four.
        switch (Pick(10)) {
        case 0:
            m_text += "<!-- ";
            Word();
            m_text += " - ";
            Word();
            m_text += " -->";
            break;
        case 1:
            // Holds "<", "&" and a lone "]", none of which ends a CDATA section.
            m_text += "<![CDATA[ a < b & c ] ";
            Word();
            m_text += " ]]>";
            break;
        case 2:
            m_text += "<?pi ";
            Word();
            m_text += "?>";
            break;
        case 3:
        case 4:
        case 5:
            Text();
            break;
        default:
            Element(depth);
            break;
        }
    }

    std::mt19937 m_random{1234};
    std::string m_text;
};

// Generated on the first call. RunScan receives it as an argument, so that happens before timing
// starts.
const std::string& KeywordText()
{
    static const std::string text = MakeKeywordText();
    return text;
}

const std::string& XmlText()
{
    static const std::string text = XmlReaderTextMaker().Make();
    return text;
}

// Takes the base interface, so the keyword and the markup scanner share it. Each call creates and
// destroys its own robot, and both are part of the timed work.
TokenTally RobotScan(ILexScanner& scanner, const std::string& text)
{
    TallyNotifier notifier;
    ILexRobot* robot = scanner.CreateScanRobot(&notifier, 0, 0);
    if (robot == nullptr || !robot->ScanText(text.c_str(), 0))
        FailScannerBuildBench("the robot failed on the benchmark text");
    (void)robot->End(); // the text ends in a token the scan already delivered, or a pending one
    // Comes after End, which may still deliver a token to the notifier.
    robot->Destroy();
    return notifier.m_tally;
}

// The flex scanners read in place: the text with two NUL bytes after it.
TokenTally FlexScan(const std::string& text, TokenTally (*scan)(char*, size_t))
{
    // Flex writes into its buffer while matching, so the text is copied afresh for each call and
    // the copy counts towards the timing. The one static buffer limits this function to a single
    // thread.
    static std::string buffer;
    buffer = text + std::string(2, '\0');
    return scan(buffer.data(), text.size());
}

void RunScan(benchmark::State& state, ILexScanner& scanner, const std::string& text,
             TokenTally (*flexScan)(char*, size_t), bool flex)
{
    // Both scanners run here whichever is to be timed, so each result rests on the same
    // comparison.
    const TokenTally expected = RobotScan(scanner, text);
    if (!(FlexScan(text, flexScan) == expected))
        FailScannerBuildBench("the built scanner and flex disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(flex ? FlexScan(text, flexScan) : RobotScan(scanner, text));
    // This call wants the total over all iterations, not the bytes of one pass: 3 iterations over
    // 10,485,770 bytes give 31,457,310.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_BuildKeywordRules(benchmark::State& state)
{
    // Releasing the scanner is timed along with building it.
    for (auto _ : state)
        ReleaseLexScanner(BuildKeywordScanner());
}
BENCHMARK(BM_BuildKeywordRules)->Unit(benchmark::kMillisecond);

void BM_FlexKeywordRules(benchmark::State& state)
{
    FlexAndCompile(state, "KeywordTokens.l");
}
// The count is fixed at 3 because the library would otherwise choose it from this thread's CPU
// time, which hardly grows while child processes do the work.
BENCHMARK(BM_FlexKeywordRules)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildXmlTokenSet(benchmark::State& state)
{
    for (auto _ : state)
        ReleaseLexScanner(BuildMarkupScanner(XmlTokenSet()));
}
BENCHMARK(BM_BuildXmlTokenSet)->Unit(benchmark::kMillisecond);

void BM_FlexXmlTokenSet(benchmark::State& state)
{
    FlexAndCompile(state, "XmlReaderTokens.l");
}
BENCHMARK(BM_FlexXmlTokenSet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildHtmlTokenSet(benchmark::State& state)
{
    for (auto _ : state)
        ReleaseLexScanner(BuildMarkupScanner(HtmlTokenSet()));
}
BENCHMARK(BM_BuildHtmlTokenSet)->Unit(benchmark::kMillisecond);

void BM_FlexHtmlTokenSet(benchmark::State& state)
{
    FlexAndCompile(state, "HtmlReaderTokens.l");
}
BENCHMARK(BM_FlexHtmlTokenSet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScanKeywords(benchmark::State& state, bool flex)
{
    ILexScannerRegular* scanner = BuildKeywordScanner();
    RunScan(state, *scanner, KeywordText(), FlexScanKeywords, flex);
    ReleaseLexScanner(scanner);
}
// The second argument becomes part of the benchmark's name and the third is passed as flex, so the
// two runs differ only in the scanner timed.
BENCHMARK_CAPTURE(BM_ScanKeywords, built, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanKeywords, flex, true)->Unit(benchmark::kMillisecond);

void BM_ScanXmlTokenSet(benchmark::State& state, bool flex)
{
    // Built once, outside the timed loop, and released after the last scan.
    ILexScannerGrammar* scanner = BuildMarkupScanner(XmlTokenSet());
    RunScan(state, *scanner, XmlText(), FlexScanXmlReader, flex);
    ReleaseLexScanner(scanner);
}
BENCHMARK_CAPTURE(BM_ScanXmlTokenSet, built, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanXmlTokenSet, flex, true)->Unit(benchmark::kMillisecond);

} // namespace
