/*
 * Supplies the RTF reader with its scanner, its grammar and its control word numbers. The scanner
 * rules cut the input into tokens whose numbers are also the grammar's terminals, and the
 * productions join those tokens into control words, text runs and group marks. The tables must
 * therefore agree on numbers and names. Control words are looked up apart from the grammar, in a
 * bag filled on the first lookup.
 */
#include "resource/documents/rtf/reader/CRtfRobot.h"

#include <string>

#include "LEX/ILexScannerRegular.h"
#include "LEX/ISyntaxAnalysis.h"
#include "LEX/LexScannerFactory.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/interpret/GrammarTables.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

QXV_DEBUG_CHANNEL("resource")

// In the scanner's dialect the slash escapes the next character and the backslash is an
// ordinary one, which suits a language whose escape is the backslash.

namespace {

struct RtfRule
{
    const char* m_expression;
    int32_t m_token;
};

// One blank or line break after a control word or number belongs to that token, so it does not
// turn up as text: "\fs24 Page" gives "\fs", "24 " and "Page". The text rule leaves out digits and
// the hyphen, so a hyphen that starts no number needs its own rule.
const RtfRule kRtfRules[] = {
    {"\\[a-zA-Z]+[ \r\n\t]?", CRtfRobot::kCtrlWord},
    {"\\[^a-zA-Z\\{}'*]", CRtfRobot::kCtrlSymbol},
    {"\\/*", CRtfRobot::kDestination},
    {"-?[0-9a-fA-F]+[ \r\n\t]?", CRtfRobot::kNumber},
    {"/{", CRtfRobot::kGroupBegin},
    {"}", CRtfRobot::kGroupEnd},
    {";", CRtfRobot::kSemicolon},
    {"\\/{", CRtfRobot::kEscape},
    {"\\}", CRtfRobot::kEscape},
    {"\\\\", CRtfRobot::kEscape},
    {"(\r|\n)+", CRtfRobot::kLineBreak},
    {"[^0-9\\{};/-\r\n]+", CRtfRobot::kText},
    {"-", CRtfRobot::kText},
    {"\\/'{dc}", CRtfRobot::kHexChar},
};

const GrammarTerminal kRtfTerminals[] = {
    {0, "none"},
    {CRtfRobot::kCtrlWord, "ctrlw"},
    {CRtfRobot::kCtrlSymbol, "ctrls"},
    {CRtfRobot::kDestination, "ref"},
    {CRtfRobot::kNumber, "number"},
    {CRtfRobot::kGroupBegin, "gbegin"},
    {CRtfRobot::kGroupEnd, "gend"},
    {CRtfRobot::kSemicolon, "semi"},
    {CRtfRobot::kEscape, "esc"},
    {CRtfRobot::kLineBreak, "crlf"},
    {CRtfRobot::kText, "text"},
    {CRtfRobot::kHexChar, "hchar"},
    {CRtfRobot::kSplit, "split"},
    {CRtfRobot::kObject, "obj"},
};

const char* const kRtfNonTerminals[] = {"el", "e", "nctrlw", "refcw", "refcl", "tl", "t"};

// A number right after a control word is its parameter, elsewhere it is text: "\fs24 Page 7" gives
// one word, then a text run of "Page " and "7". A split between word and number ends the word, so
// the number becomes text. After "ref" a control word must follow, with at most one line break
// token between.
const GrammarProduction kRtfProductions[] = {
    {"S", "el", -1},
    {"el", "e", -1},
    {"el", "el e", -1},
    {"e", "gbegin", CRtfRobot::kBeginGroup},
    {"e", "nctrlw", -1},
    {"e", "ctrls", CRtfRobot::kControlSymbol},
    {"e", "refcw", -1},
    {"e", "tl", CRtfRobot::kTextRun},
    {"e", "semi", CRtfRobot::kSemicolonElement},
    {"e", "gend", CRtfRobot::kEndGroup},
    {"e", "split", -1},
    {"e", "crlf", CRtfRobot::kLineBreakElement},
    {"e", "obj", CRtfRobot::kObjectElement},
    {"nctrlw", "ctrlw number", CRtfRobot::kControlWord},
    {"nctrlw", "ctrlw", CRtfRobot::kControlWord},
    {"refcw", "refcl ctrlw number", CRtfRobot::kDestinationWord},
    {"refcw", "refcl ctrlw", CRtfRobot::kDestinationWord},
    {"refcl", "ref", -1},
    {"refcl", "ref crlf", -1},
    {"tl", "t", CRtfRobot::kJoinedText},
    {"tl", "tl t", CRtfRobot::kJoinedText},
    {"t", "text", CRtfRobot::kTextPiece},
    {"t", "number", CRtfRobot::kTextPiece},
    {"t", "hchar", CRtfRobot::kTextPiece},
    {"t", "esc", CRtfRobot::kEscapePiece},
};

// Every control word is shorter: longer names are not looked up.
constexpr int32_t kLongestRtfWord = 32;

} // namespace

void CRtfRobot::BuildScanner()
{
    ILexScannerRegular* scanner = CreateLexScannerRegular(LexOptimize::On);
    m_scanner = scanner;
    if (scanner == nullptr)
        return;
    // The name is defined before the rules because the kHexChar rule refers to it.
    bool defined = scanner->DefineName("dc", "[0-9a-fA-F][0-9a-fA-F]");
    for (const RtfRule& rule : kRtfRules)
        defined = defined && scanner->AddRule(rule.m_expression, rule.m_token);
    if (!defined)
        QXV_WARN("the RTF token rules were refused: error %d", scanner->GetError());
}

void CRtfRobot::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    m_analysis = CreateSyntaxLRAnalysis(15, conflicter, SyntaxDumps::Quiet);
    if (m_analysis != nullptr &&
        !DefineGrammar(*m_analysis, kRtfTerminals, kRtfNonTerminals, kRtfProductions))
        QXV_WARN("the RTF grammar could not be made");
}

int32_t CRtfRobot::FindControlWord(const char* name, int32_t length)
{
    if (name == nullptr || length <= 0 || length > kLongestRtfWord)
        return 0;
    // A bag that could not be made leaves m_words null, so the next call tries again.
    if (!m_words) {
        m_words = MakeRef<CLQBDPropBag>(CaseFold::On);
        if (!m_words)
            return 0;
        for (const RtfControlWordEntry& entry : GetRtfControlWordTable())
            m_words->SetInt(entry.m_name, &entry.m_number);
    }
    // The name comes with a length, while the bag takes a terminated string.
    const std::string key(name, static_cast<size_t>(length));
    return m_words->GetInt(key.c_str());
}
