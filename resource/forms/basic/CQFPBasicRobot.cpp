/*
 * Sets up the Basic form language: token rules for the scanner, a grammar for the analyser and a
 * table of reserved words. The constructor fills the word table, while BuildScanner and
 * BuildAnalysis make their parts from the constant tables. The scanner has no keyword rules: a
 * word matches kIdentifier, and ClassifyIdentifier turns it into the keyword, kind or type
 * terminal the grammar names. Token ids, terminals and keywords depend on each other, so a new
 * keyword needs an entry in each.
 */
#include "resource/forms/basic/CQFPBasicRobot.h"

#include <iterator>
#include <map>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "LEX/ILexScannerRegular.h"
#include "LEX/ISyntaxAnalysis.h"
#include "LEX/LexScannerFactory.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "resource/forms/factory/FormKindNames.h"
#include "resource/forms/program/CCPIdentityNames.h"

QXV_DEBUG_CHANNEL("forms")

namespace {

// A name in braces, such as {d}, stands for an expression that BuildScanner defines first. The
// number rule takes 12, -1.5 and 2e+3 but not .5, since digits must come before the dot.
struct BasicRule
{
    const char* m_expression;
    int32_t m_token;
};

// In these expressions the slash escapes; the backslash and the double quote are ordinary.
const BasicRule kBasicRules[] = {
    {"{a}({a}|{d})*", CQFPBasicRobot::kIdentifier},
    {"{s}(/.{d}+)?((e|E){s})?", CQFPBasicRobot::kNumber},
    {",", CQFPBasicRobot::kComma},
    {"/.", CQFPBasicRobot::kDot},
    {"=", CQFPBasicRobot::kEquals},
    {"/(", CQFPBasicRobot::kOpen},
    {"/)", CQFPBasicRobot::kClose},
    {"\"([^\\\"]|\\\"?)*\"", CQFPBasicRobot::kString},
    {"[ \r\n\t]+", CQFPBasicRobot::kBlank},
    {"/'[^\n]*\n", CQFPBasicRobot::kComment},
    {"///*([^*]|/*+[^*//])*/*+//", CQFPBasicRobot::kComment},
};

// A token id and the name the productions use for it. kBlank and kComment have no entry, so no
// production can accept them and they must be dropped before the analyser.
struct BasicTerminal
{
    int32_t m_token;
    const char* m_name;
};

const BasicTerminal kBasicTerminals[] = {
    {CQFPBasicRobot::kIdentifier, "identifier"},
    {CQFPBasicRobot::kNumber, "number"},
    {CQFPBasicRobot::kDecimal, "decimal"},
    {CQFPBasicRobot::kString, "string"},
    {CQFPBasicRobot::kControlKind, "kind"},
    {CQFPBasicRobot::kDataType, "datatype"},
    {CQFPBasicRobot::kComma, ","},
    {CQFPBasicRobot::kDot, "."},
    {CQFPBasicRobot::kEquals, "="},
    {CQFPBasicRobot::kOpen, "("},
    {CQFPBasicRobot::kClose, ")"},
    {CQFPBasicRobot::kDim, "dim"},
    {CQFPBasicRobot::kAs, "as"},
    {CQFPBasicRobot::kSet, "set"},
    {CQFPBasicRobot::kCall, "call"},
    {CQFPBasicRobot::kInto, "into"},
    {CQFPBasicRobot::kFunction, "function"},
    {CQFPBasicRobot::kEnd, "end"},
};

// Each left side of the productions must be listed here, except S, which is the analyser's own
// start symbol.
const char* const kBasicNonTerminals[] = {
    "declarations",   "declaration-list", "blocks",      "block-list",     "function-block",
    "function-head",  "function-end",     "parameters",  "parameter-list", "parameter",
    "body",           "body-item",        "declaration", "type",           "set-statement",
    "call-statement", "call-tail",        "arguments",   "argument-list",  "value",
    "into-part",
};

// m_id is a Rule number, or -1 where the production has none. An empty m_right matches nothing,
// which makes parts such as arguments and into-part optional.
struct BasicProduction
{
    const char* m_left;
    const char* m_right; // symbols separated by blanks; a trailing '#' tags the argument list
    int32_t m_id;
};

// The call statement's two forms share "call identifier": the tail after it decides, so the
// grammar stays LL(1); the reader finds the object name beside the tail.
const BasicProduction kBasicProductions[] = {
    {"S", "declarations blocks", -1},
    {"declarations", "declaration-list", -1},
    {"declarations", "", -1},
    {"declaration-list", "declaration", -1},
    {"declaration-list", "declaration-list declaration", -1},
    {"blocks", "block-list", -1},
    {"blocks", "", -1},
    {"block-list", "function-block", -1},
    {"block-list", "block-list function-block", -1},
    {"function-block", "function-head ( parameters ) body function-end", -1},
    {"function-head", "function identifier", CQFPBasicRobot::kRuleFunctionHead},
    {"function-end", "end function", CQFPBasicRobot::kRuleFunctionEnd},
    {"parameters", "parameter-list", -1},
    {"parameters", "", -1},
    {"parameter-list", "parameter", -1},
    {"parameter-list", "parameter-list , parameter", -1},
    {"parameter", "kind identifier", CQFPBasicRobot::kRuleParameter},
    {"body", "body-item", -1},
    {"body", "body body-item", -1},
    {"body-item", "declaration", -1},
    {"body-item", "set-statement", -1},
    {"body-item", "call-statement", -1},
    {"declaration", "dim identifier as type arguments#", CQFPBasicRobot::kRuleDim},
    {"type", "kind", CQFPBasicRobot::kRuleControlType},
    {"type", "datatype", CQFPBasicRobot::kRuleDataType},
    {"set-statement", "set identifier . identifier = value", CQFPBasicRobot::kRuleSet},
    {"call-statement", "call identifier call-tail", -1},
    {"call-tail", ". identifier ( arguments# ) into-part", CQFPBasicRobot::kRuleCallObject},
    {"call-tail", "( arguments# ) into-part", CQFPBasicRobot::kRuleCallWindow},
    {"arguments", "argument-list", -1},
    {"arguments", "", -1},
    {"argument-list", "value", CQFPBasicRobot::kRuleFirstArgument},
    {"argument-list", "argument-list , value", CQFPBasicRobot::kRuleNextArgument},
    {"value", "identifier", CQFPBasicRobot::kRuleIdentifierValue},
    {"value", "number", CQFPBasicRobot::kRuleNumberValue},
    {"value", "decimal", CQFPBasicRobot::kRuleDecimalValue},
    {"value", "string", CQFPBasicRobot::kRuleStringValue},
    {"into-part", "into identifier", CQFPBasicRobot::kRuleInto},
    {"into-part", "", -1},
};

// Kept in the order of the Token ids, because the constructor numbers them by counting up from
// kDim: dim becomes 15, as 16 and end 21.
const char* const kBasicKeywords[] = {"dim", "as", "set", "call", "into", "function", "end"};

// Bags of the robot's names table.
enum WordBag : int32_t
{
    kKeywordBag,
    kKindBag,
    kTypeBag,
    kBagCount,
};

// Splits the right side at its blanks and appends the symbols in turn. "dim identifier as type
// arguments#" gives five symbols, the last one arguments with kArgumentsTag and the others with
// -1. An empty right side appends nothing and succeeds.
[[nodiscard]] bool AppendSymbols(ISyntaxAnalysis& analysis, CSyntaxFormular* production,
                                 const std::map<std::string, CSymbolVBase*, std::less<>>& symbols,
                                 std::string_view right)
{
    while (!right.empty()) {
        const size_t blank = right.find(' ');
        std::string_view name = right.substr(0, blank);
        int32_t tag = -1;
        if (name.size() > 1 && name.back() == '#') {
            name.remove_suffix(1);
            tag = CQFPBasicRobot::kArgumentsTag;
        }
        const auto symbol = symbols.find(name);
        // Two blanks in a row fail here too, as they give an empty name; a null symbol is one the
        // analysis could not make.
        if (symbol == symbols.end() || symbol->second == nullptr)
            return false;
        analysis.AppendSymbol(production, symbol->second, tag);
        right = blank == std::string_view::npos ? std::string_view() : right.substr(blank + 1);
    }
    return true;
}

// Makes the symbols before the productions, because right sides name symbols whose own productions
// come later in the table.
[[nodiscard]] bool DefineBasicGrammar(ISyntaxAnalysis& analysis)
{
    std::map<std::string, CSymbolVBase*, std::less<>> symbols;
    for (const BasicTerminal& terminal : kBasicTerminals)
        symbols[terminal.m_name] = analysis.NewTerminal(terminal.m_token, terminal.m_name, SyntaxReuse::New);
    symbols["S"] = analysis.GetStartSymbol();
    for (const char* name : kBasicNonTerminals)
        symbols[name] = analysis.NewNonTerminal(name, SyntaxReuse::New);
    for (const BasicProduction& production : kBasicProductions) {
        const auto left = symbols.find(std::string_view(production.m_left));
        if (left == symbols.end() || left->second == nullptr)
            return false;
        CSyntaxFormular* formular = analysis.NewProduction(left->second, production.m_id, 0);
        if (formular == nullptr || !AppendSymbols(analysis, formular, symbols, production.m_right))
            return false;
    }
    return true;
}

} // namespace

CQFPBasicRobot::CQFPBasicRobot()
{
    // Without memory m_words stays null, and ClassifyIdentifier then answers kIdentifier for
    // keywords as well.
    auto* words = new (std::nothrow) CCPIdentityNames(NameCase::Kept, 0);
    if (words == nullptr)
        return;
    words->SetBagCount(kBagCount);
    int32_t number = kDim;
    for (const char* keyword : kBasicKeywords)
        words->Add(kKeywordBag, keyword, number++);
    // Counting from 1 matches FormControlKindName, which subtracts 1 to index the same table: edit
    // is number 5 in both.
    number = 1;
    for (const char* kind : kFormControlKinds)
        words->Add(kKindBag, kind, number++);
    number = 1;
    for (const char* type : kFormDataTypes)
        words->Add(kTypeBag, type, number++);
    m_words = words;
    SetIdentityNames(words);
}

// The bag a name is found in decides the token: set gives 17, edit gives kControlKind with 5 in
// *number, and integer gives kDataType with 2. For keywords and plain identifiers *number stays 0.
int32_t CQFPBasicRobot::ClassifyIdentifier(const char* text, int32_t* number) const
{
    *number = 0;
    if (m_words == nullptr)
        return kIdentifier;
    // -1 is no bag, so a lookup that leaves it alone reaches the default case.
    int32_t bag = -1;
    const int32_t found = m_words->FindInAny(text, &bag);
    switch (bag) {
    case kKeywordBag:
        return found;
    case kKindBag:
        *number = found;
        return kControlKind;
    case kTypeBag:
        *number = found;
        return kDataType;
    default:
        return kIdentifier;
    }
}

void CQFPBasicRobot::BuildScanner()
{
    ILexScannerRegular* scanner = CreateLexScannerRegular(LexOptimize::On);
    m_scanner = scanner;
    if (scanner == nullptr)
        return;
    // The names come first because the rules use them in braces. After one refusal the && skips
    // the remaining definitions, so none of them runs before the error is read.
    bool defined = scanner->DefineName("a", "[_a-zA-Z]") && scanner->DefineName("d", "[0-9]") &&
                   scanner->DefineName("s", "(/+|-)?[0-9]+");
    for (const BasicRule& rule : kBasicRules)
        defined = defined && scanner->AddRule(rule.m_expression, rule.m_token);
    if (!defined)
        QXV_WARN("the Basic token rules were refused: error %d", scanner->GetError());
}

void CQFPBasicRobot::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    // kEnd + 1 is 22, one above the largest token id in the terminal table; a token added after
    // kEnd has to raise it.
    m_analysis = CreateSyntaxLLAnalysis(kEnd + 1, conflicter, SyntaxLeading::Keep);
    if (m_analysis != nullptr && !DefineBasicGrammar(*m_analysis))
        QXV_WARN("the Basic grammar could not be made");
}
