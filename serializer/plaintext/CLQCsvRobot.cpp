#include "serializer/plaintext/CLQCsvRobot.h"

#include "LEX/ILexScannerRegular.h"
#include "LEX/ISyntaxAnalysis.h"
#include "LEX/LexScannerFactory.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/interpret/GrammarTables.h"
#include "parsing/lr/ISyntaxAnalysisLR.h"

QXV_DEBUG_CHANNEL("serializer")

// note [CSV grammar]
//
// A quoted value is a run of characters other than the quote, or doubled quotes, between
// two quotes: `"a","b"` is two values and `""` inside one stands for one quote. A single
// quote inside would let the token run on to the next value's closing quote, or across
// lines.
//
// Values may be empty: after a comma a value is optional, and a line may begin with a
// comma (an empty first value), so `a,,b`, `,a` and `a,` give empty texts instead of
// stopping the reading. The empty first value is its own production with the comma in it:
// a reduction that covers no token at all would not be reported. No empty value can begin
// a line, so lines of only line ends make no rows. Each production that takes a comma
// comes with and without the value after it, rather than over an optional value of its
// own: that would cost every value one reduce step more, from its part to the optional
// value.
//
// A value is a run of parts (chars, quoted texts and blanks). The reader joins each part's
// text to the value as the token arrives, before the grammar sees it, so the productions of
// parts, `vs -> vs chars` and the like, have no id: the robot lets the first entry of each
// stand for it and frees the part's token at once, as it does for the lists of lines. A
// value then costs the one reduction that ends it.

namespace {

struct CsvRule
{
    const char* m_expression;
    int32_t m_token;
};

// The regular expressions hold CR, LF and TAB themselves; the slash is the escape and the
// quote is an ordinary character.
const CsvRule kCsvRules[] = {
    {",", CLQCsvRobot::kComma},
    {"[^\r\n\",\t ][^\r\n,\t ]*", CLQCsvRobot::kChars},
    {"\"([^\"]|\"\")*\"", CLQCsvRobot::kString},
    {"[\r\n]+", CLQCsvRobot::kLineEnd},
    {"[\t ]+", CLQCsvRobot::kBlank},
};

const GrammarTerminal kCsvTerminals[] = {
    {0, "none"},
    {CLQCsvRobot::kComma, "comma"},
    {CLQCsvRobot::kChars, "chars"},
    {CLQCsvRobot::kString, "str"},
    {CLQCsvRobot::kLineEnd, "crlf"},
    {CLQCsvRobot::kBlank, "blank"},
};

const char* const kCsvNonTerminals[] = {"lines", "line", "vsl", "vs"};

const GrammarProduction kCsvProductions[] = {
    {"S", "lines", -1},
    {"lines", "line", -1},
    {"lines", "lines line", -1},
    {"line", "vsl crlf", CLQCsvRobot::kLine},
    {"line", "crlf", -1},
    {"vsl", "vs", CLQCsvRobot::kValueEnd},
    {"vsl", "comma", CLQCsvRobot::kEmptyThenValueEnd},
    {"vsl", "comma vs", CLQCsvRobot::kEmptyThenValueEnd},
    {"vsl", "vsl comma", CLQCsvRobot::kValueEnd},
    {"vsl", "vsl comma vs", CLQCsvRobot::kValueEnd},
    {"vs", "chars", -1},
    {"vs", "str", -1},
    {"vs", "blank", -1},
    {"vs", "vs chars", -1},
    {"vs", "vs str", -1},
    {"vs", "vs blank", -1},
};

} // namespace

void CLQCsvRobot::BuildScanner()
{
    ILexScannerRegular* scanner = CreateLexScannerRegular(LexOptimize::On);
    m_scanner = scanner;
    if (scanner == nullptr)
        return;
    bool defined = true;
    for (const CsvRule& rule : kCsvRules)
        defined = defined && scanner->AddRule(rule.m_expression, rule.m_token);
    if (!defined)
        QXV_WARN("the CSV token rules were refused: error %d", scanner->GetError());
}

void CLQCsvRobot::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    m_analysis = CreateSyntaxSLRAnalysis(6, conflicter, SyntaxDumps::Quiet);
    // See note [CSV grammar] on the reductions without id.
    if (m_analysis != nullptr)
        static_cast<ISyntaxAnalysisLR*>(m_analysis)->SetFoldsSilentReductions();
    if (m_analysis != nullptr &&
        !DefineGrammar(*m_analysis, kCsvTerminals, kCsvNonTerminals, kCsvProductions))
        QXV_WARN("the CSV grammar could not be made");
}
