/*
 * Builds the scanner and the LALR analysis for reading ABNF from constant tables, and records the
 * grammar such a reading yields. For the notation, the constructor fills the character sets,
 * BuildScanner defines them as classes ahead of the token rules that use them, and BuildAnalysis
 * enters the terminals, non-terminals and productions. For the output, literals go into the
 * grammar scanner at once, while symbols and productions wait in vectors and refer to each other
 * by index. BuildAnalysis then replays that record, so it has to run after the last literal has
 * received its token id.
 */
#include "parsing/interpret/CLQBnfRobot.h"

#include <new>
#include <string_view>

#include "LEX/ILexScannerGrammar.h"
#include "LEX/ISyntaxAnalysis.h"
#include "LEX/LexScannerFactory.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/interpret/GrammarTables.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

// note [ABNF]
//
// Blanks, a CR or an LF alone, and a line break followed by blanks (a continuation line,
// with a comment before it or not) are skipped tokens; a line break followed by anything
// else, after a comment or not, ends a rule. A token runs while a transition goes on, so a
// CR LF is a newline only when no blank follows it. Options, case-sensitive strings and
// numeric values are read, but the reader builds nothing for them and refuses them.

// The classes beside the character sets, which are classes of their own names.
const GrammarClass kBnfClasses[] = {
    {"rname", "[a-zA-Z0-9/-]"}, {"cchar", "[\t -~]"}, {"blank", "[\t ]"}, {"cr", "[\r]"}, {"lf", "[\n]"},
};

// The sets that BuildScanner defines in the scanner. A name here must also be defined by the
// constructor, since a set that is not found keeps all the token rules from being defined.
const char* const kCharSets[] = {"ALPHA", "BIT", "DIGIT", "HEXDIG", "VCHAR", "STR", "PROSE"};

// A row gives the token, a state and one step from it. The name in parentheses is the state to go
// on to; a step without one ends the token, and an empty step ends it without taking a character.
// A slash escapes the next character, so "//" is one slash. "%x41-5A" runs X0, X1, X2 through
// "41", X3 after the hyphen and through "5A", then ends on the empty step of X3. Five tokens begin
// with "%" and are told apart by the letter after it. N3 and K4 both run over a comment until what
// follows the line break decides.
const GrammarTokenRule kBnfTokenRules[] = {
    {CLQBnfRobotAugmented::kRulename, "R0", "{ALPHA}(R1)"},
    {CLQBnfRobotAugmented::kRulename, "R1", "{rname}(R1)"},
    {CLQBnfRobotAugmented::kRulename, "R1", ""},
    {CLQBnfRobotAugmented::kGroupBegin, "GB0", "/("},
    {CLQBnfRobotAugmented::kGroupEnd, "GE0", "/)"},
    {CLQBnfRobotAugmented::kOptionBegin, "OB0", "/["},
    {CLQBnfRobotAugmented::kOptionEnd, "OE0", "/]"},
    {CLQBnfRobotAugmented::kRepeat, "P0", "{DIGIT}(P1)"},
    {CLQBnfRobotAugmented::kRepeat, "P0", "/*(P2)"},
    {CLQBnfRobotAugmented::kRepeat, "P1", "{DIGIT}(P1)"},
    {CLQBnfRobotAugmented::kRepeat, "P1", "/*(P2)"},
    {CLQBnfRobotAugmented::kRepeat, "P1", ""},
    {CLQBnfRobotAugmented::kRepeat, "P2", "{DIGIT}(P2)"},
    {CLQBnfRobotAugmented::kRepeat, "P2", ""},
    {CLQBnfRobotAugmented::kDefinedAs, "D0", "=(D1)"},
    {CLQBnfRobotAugmented::kDefinedAs, "D1", "//"},
    {CLQBnfRobotAugmented::kDefinedAs, "D1", ""},
    {CLQBnfRobotAugmented::kOr, "OR0", "//"},
    {CLQBnfRobotAugmented::kBinVal, "B0", "%(B1)"},
    {CLQBnfRobotAugmented::kBinVal, "B1", "[bB](B2)"},
    {CLQBnfRobotAugmented::kBinVal, "B2", "{BIT}(B2)"},
    {CLQBnfRobotAugmented::kBinVal, "B2", "/-(B3)"},
    {CLQBnfRobotAugmented::kBinVal, "B2", "/.(B4)"},
    {CLQBnfRobotAugmented::kBinVal, "B2", ""},
    {CLQBnfRobotAugmented::kBinVal, "B3", "{BIT}(B3)"},
    {CLQBnfRobotAugmented::kBinVal, "B3", ""},
    {CLQBnfRobotAugmented::kBinVal, "B4", "{BIT}(B5)"},
    {CLQBnfRobotAugmented::kBinVal, "B5", "{BIT}(B5)"},
    {CLQBnfRobotAugmented::kBinVal, "B5", "/.(B4)"},
    {CLQBnfRobotAugmented::kBinVal, "B5", ""},
    {CLQBnfRobotAugmented::kDecVal, "DV0", "%(DV1)"},
    {CLQBnfRobotAugmented::kDecVal, "DV1", "[dD](DV2)"},
    {CLQBnfRobotAugmented::kDecVal, "DV2", "{DIGIT}(DV2)"},
    {CLQBnfRobotAugmented::kDecVal, "DV2", "/-(DV3)"},
    {CLQBnfRobotAugmented::kDecVal, "DV2", "/.(DV4)"},
    {CLQBnfRobotAugmented::kDecVal, "DV2", ""},
    {CLQBnfRobotAugmented::kDecVal, "DV3", "{DIGIT}(DV3)"},
    {CLQBnfRobotAugmented::kDecVal, "DV3", ""},
    {CLQBnfRobotAugmented::kDecVal, "DV4", "{DIGIT}(DV5)"},
    {CLQBnfRobotAugmented::kDecVal, "DV5", "{DIGIT}(DV5)"},
    {CLQBnfRobotAugmented::kDecVal, "DV5", "/.(DV4)"},
    {CLQBnfRobotAugmented::kDecVal, "DV5", ""},
    {CLQBnfRobotAugmented::kHexVal, "X0", "%(X1)"},
    {CLQBnfRobotAugmented::kHexVal, "X1", "[xX](X2)"},
    {CLQBnfRobotAugmented::kHexVal, "X2", "{HEXDIG}(X2)"},
    {CLQBnfRobotAugmented::kHexVal, "X2", "/-(X3)"},
    {CLQBnfRobotAugmented::kHexVal, "X2", "/.(X4)"},
    {CLQBnfRobotAugmented::kHexVal, "X2", ""},
    {CLQBnfRobotAugmented::kHexVal, "X3", "{HEXDIG}(X3)"},
    {CLQBnfRobotAugmented::kHexVal, "X3", ""},
    {CLQBnfRobotAugmented::kHexVal, "X4", "{HEXDIG}(X5)"},
    {CLQBnfRobotAugmented::kHexVal, "X5", "{HEXDIG}(X5)"},
    {CLQBnfRobotAugmented::kHexVal, "X5", "/.(X4)"},
    {CLQBnfRobotAugmented::kHexVal, "X5", ""},
    {CLQBnfRobotAugmented::kInsensitive, "I0", "%(I1)"},
    {CLQBnfRobotAugmented::kInsensitive, "I1", "[iI]"},
    {CLQBnfRobotAugmented::kSensitive, "S0", "%(S1)"},
    {CLQBnfRobotAugmented::kSensitive, "S1", "[sS]"},
    {CLQBnfRobotAugmented::kNewline, "N0", "{cr}(N1)"},
    {CLQBnfRobotAugmented::kNewline, "N0", ";(N3)"},
    {CLQBnfRobotAugmented::kNewline, "N1", "{lf}(N2)"},
    {CLQBnfRobotAugmented::kNewline, "N2", ""},
    {CLQBnfRobotAugmented::kNewline, "N3", "{cchar}(N3)"},
    {CLQBnfRobotAugmented::kNewline, "N3", "{cr}(N1)"},
    {CLQBnfRobotAugmented::kProse, "PR0", "<(PR1)"},
    {CLQBnfRobotAugmented::kProse, "PR1", "{PROSE}(PR1)"},
    {CLQBnfRobotAugmented::kProse, "PR1", ">"},
    {CLQBnfRobotAugmented::kStr, "Q0", "\"(Q1)"},
    {CLQBnfRobotAugmented::kStr, "Q1", "{STR}(Q1)"},
    {CLQBnfRobotAugmented::kStr, "Q1", "\""},
    {CLQBnfRobotAugmented::kSkipped, "K0", "{blank}(K1)"},
    {CLQBnfRobotAugmented::kSkipped, "K0", "{lf}"},
    {CLQBnfRobotAugmented::kSkipped, "K0", "{cr}(K2)"},
    {CLQBnfRobotAugmented::kSkipped, "K0", ";(K4)"},
    {CLQBnfRobotAugmented::kSkipped, "K1", "{blank}(K1)"},
    {CLQBnfRobotAugmented::kSkipped, "K1", ""},
    {CLQBnfRobotAugmented::kSkipped, "K2", "{lf}(K3)"},
    {CLQBnfRobotAugmented::kSkipped, "K2", ""},
    {CLQBnfRobotAugmented::kSkipped, "K3", "{blank}(K1)"},
    {CLQBnfRobotAugmented::kSkipped, "K4", "{cchar}(K4)"},
    {CLQBnfRobotAugmented::kSkipped, "K4", "{cr}(K2)"},
};

// Gives the token ids the names that the productions use. kSkipped has no entry because the reader
// drops those tokens before the parser sees them.
const GrammarTerminal kTerminals[] = {
    {CLQBnfRobotAugmented::kDefinedAs, "defined_as"},
    {CLQBnfRobotAugmented::kBinVal, "bin_val"},
    {CLQBnfRobotAugmented::kDecVal, "dec_val"},
    {CLQBnfRobotAugmented::kHexVal, "hex_val"},
    {CLQBnfRobotAugmented::kInsensitive, "insensitive"},
    {CLQBnfRobotAugmented::kSensitive, "sensitive"},
    {CLQBnfRobotAugmented::kOr, "or"},
    {CLQBnfRobotAugmented::kRulename, "rulename"},
    {CLQBnfRobotAugmented::kRepeat, "repeat"},
    {CLQBnfRobotAugmented::kGroupBegin, "group_begin"},
    {CLQBnfRobotAugmented::kGroupEnd, "group_end"},
    {CLQBnfRobotAugmented::kOptionBegin, "option_begin"},
    {CLQBnfRobotAugmented::kOptionEnd, "option_end"},
    {CLQBnfRobotAugmented::kProse, "prose_val"},
    {CLQBnfRobotAugmented::kStr, "quoted_string"},
    {CLQBnfRobotAugmented::kNewline, "newline"},
};

// A new left side in kProductions needs its name here; S, the start, is the one left side that is
// not listed.
const char* const kNonTerminals[] = {
    "rulelists",        "rulelist",       "rule",    "alternation", "selectives", "selective",
    "concatenation",    "repetition",     "element", "group",       "option",     "char_val",
    "char_insensitive", "char_sensitive", "num_val",
};

// The number is the production id that the reader switches on, so it must agree with the Rule
// enum. Alternatives of one left side may share an id, and the reader then tells them apart by
// their child count or by what the first child carries. It also picks children by position, such
// as the alternation at index 2 of a rule, so reordering a right side means changing Reduce as
// well. The lists recurse to the left, which delivers their items in text order. A rule includes
// its newline, so the last rule of a text needs one too.
const GrammarProduction kProductions[] = {
    {"S", "rulelists", 1},
    {"rulelists", "rulelist", 2},
    {"rulelists", "rulelists rulelist", 2},
    {"rulelist", "rule", 3},
    {"rulelist", "newline", 3},
    {"rule", "rulename defined_as alternation newline", 4},
    {"alternation", "concatenation", 6},
    {"alternation", "concatenation selectives", 6},
    {"selectives", "selective", 8},
    {"selectives", "selectives selective", 8},
    {"selective", "or concatenation", 9},
    {"concatenation", "repetition", 7},
    {"concatenation", "concatenation repetition", 7},
    {"repetition", "repeat element", 10},
    {"repetition", "element", 10},
    {"element", "rulename", 5},
    {"element", "group", 5},
    {"element", "option", 5},
    {"element", "char_val", 5},
    {"element", "num_val", 5},
    {"element", "prose_val", 5},
    {"group", "group_begin alternation group_end", 11},
    {"option", "option_begin alternation option_end", 12},
    {"char_val", "char_insensitive", 13},
    {"char_val", "char_sensitive", 13},
    {"char_insensitive", "insensitive quoted_string", 14},
    {"char_insensitive", "quoted_string", 14},
    {"char_sensitive", "sensitive quoted_string", 15},
    {"num_val", "bin_val", 18},
    {"num_val", "dec_val", 18},
    {"num_val", "hex_val", 18},
};

} // namespace

ILexScannerGrammar* CLQBnfRobotBase::GetGrammarScanner()
{
    // Both pointers refer to one object: m_scanner is the general view, m_grammarScanner the one
    // that can take rules. When creation fails both stay null, and the next call tries again.
    if (m_scanner == nullptr) {
        m_grammarScanner = CreateLexScannerGrammar(LexOptimize::Off);
        m_scanner = m_grammarScanner;
    }
    return m_grammarScanner;
}

// Goes through GetGrammarScanner rather than creating a scanner, so that literals already added to
// an output's scanner are kept.
void CLQBnfRobotBase::BuildScanner()
{
    (void)GetGrammarScanner();
}

void CLQBnfRobotBase::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    // Columns are counted from 0, hence the plus one: with token ids 2 to 4 handed out there are
    // five columns, 0 to 4.
    m_analysis =
        CreateSyntaxLALRAnalysis(GetSymbolTable().GetLastTokenId() + 1, conflicter, SyntaxDumps::Quiet);
}

CLQBnfRobotAugmented::CLQBnfRobotAugmented()
try {
    CBnfSymbolTable& table = GetSymbolTable();
    // A second DefineCharSet with the same name returns the existing set, so the two ranges add up
    // to one set of 52 letters.
    table.DefineCharSet("ALPHA")->AddRange('A', 'Z');
    table.DefineCharSet("ALPHA")->AddRange('a', 'z');
    table.DefineCharSet("BIT")->AddRange('0', '1');
    table.DefineCharSet("DIGIT")->AddRange('0', '9');
    table.DefineCharSet("HEXDIG")->AddRange('0', '9');
    table.DefineCharSet("HEXDIG")->AddRange('A', 'F');
    table.DefineCharSet("VCHAR")->AddRange(0x21, 0x7E);
    table.DefineCharSet("STR")->AddRange(0x20, 0x7E);
    // The quote ends a string token, so it must not also count as content: state Q1 could
    // otherwise run on past the closing quote. The ">" is taken out of PROSE for the same reason
    // in state PR1, while each set keeps the other's end character.
    table.DefineCharSet("STR")->RemoveChars("\"");
    table.DefineCharSet("PROSE")->AddRange(0x20, 0x7E);
    table.DefineCharSet("PROSE")->RemoveChars(">");
} catch (const std::bad_alloc&) {
    QXV_WARN("out of memory: the ABNF character sets are incomplete, so its scanner will not build");
}

void CLQBnfRobotAugmented::BuildScanner()
{
    // The classes must be defined before the token rules, which refer to them in braces, as in
    // {ALPHA}.
    ILexScannerGrammar* scanner = GetGrammarScanner();
    if (scanner == nullptr)
        return;
    bool defined = true;
    try {
        for (const char* name : kCharSets) {
            const CBnfCharSet* set = GetSymbolTable().FindCharSet(name);
            // After one failure the remaining sets are no longer defined, since the test of the
            // flag comes first.
            defined = defined && set != nullptr && scanner->DefineName(name, set->ToClassText().c_str());
        }
    } catch (const std::bad_alloc&) {
        defined = false;
    }
    // With a class undefined the token rules are not even tried. The method has no result, so a
    // failure shows only in the warning.
    if (!defined || !DefineGrammarTokens(*scanner, kBnfClasses, kBnfTokenRules))
        QXV_WARN("the ABNF token rules were refused: error %d", scanner->GetError());
}

void CLQBnfRobotAugmented::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    // kStr is the highest token id, 17, which makes 18 columns. The count used by the base class
    // would not do: this table holds character sets but no token names, so its last token id is
    // still 1.
    m_analysis = CreateSyntaxLALRAnalysis(kStr + 1, conflicter, SyntaxDumps::Quiet);
    if (m_analysis != nullptr && !DefineGrammar(*m_analysis, kTerminals, kNonTerminals, kProductions))
        QXV_WARN("the ABNF grammar could not be made");
}

CLQBnfRobotOutput::SymbolIndex CLQBnfRobotOutput::GetLiteral(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return -1;
    int32_t tokenId = 0;
    // A text that already has a token skips the scanner altogether, so it can still be looked up
    // after the scanner is built.
    if (!GetSymbolTable().FindTokenId(text, &tokenId)) {
        ILexScannerGrammar* scanner = GetGrammarScanner();
        // A new literal needs a new machine, which is refused once the scanner has been built.
        if (scanner == nullptr || m_scannerBuilt)
            return -1;
        // Every character escaped, so the machine matches exactly the text.
        std::string steps;
        // The slash is the scanner's escape: "a+" becomes "/a/+", and a slash in the text becomes
        // two.
        for (const char* c = text; *c != '\0'; ++c) {
            steps += '/';
            steps += *c;
        }
        // Appended, not "L" + text: GCC 12 at -O3 takes the insert at the front for an
        // overlapping copy (its bug 105329) and fails the optimised build.
        std::string state = "L";
        // Read before GetTokenId hands out the id, so that the state is named after the very id
        // the text is about to get. The first literal has last id 1, state L2 and token id 2; as
        // ids are not reused, neither are the state names.
        state += std::to_string(GetSymbolTable().GetLastTokenId() + 1);
        tokenId = GetSymbolTable().GetTokenId(text);
        CLexTokenMachine* machine = scanner->AddMachine(state.c_str(), tokenId, 1, 1);
        if (machine == nullptr || !scanner->AddProduction(machine, state.c_str(), steps.c_str(), nullptr)) {
            QXV_WARN("the literal \"%s\" was refused: error %d", text, scanner->GetError());
            return -1;
        }
    }
    // The size of m_symbols is the index the new entry will have, so the push must follow directly
    // on a successful insertion. A literal seen again finds its token id here and gets its earlier
    // symbol back.
    const auto [entry, added] = m_terminals.try_emplace(tokenId, static_cast<SymbolIndex>(m_symbols.size()));
    if (added)
        m_symbols.push_back(Symbol{text, tokenId});
    return entry->second;
}

CLQBnfRobotOutput::SymbolIndex CLQBnfRobotOutput::GetNonTerminal(const char* name)
{
    const std::string given = name != nullptr ? name : "";
    const auto index = static_cast<SymbolIndex>(m_symbols.size());
    // Unnamed symbols stay out of m_named, so two calls with an empty or null name give two
    // different symbols.
    if (given.empty()) {
        m_symbols.push_back(Symbol{given, 0});
        return index;
    }
    // The key is folded but the symbol keeps the spelling seen first: "Item" followed by "ITEM"
    // gives one index, shown as Item. Literals are looked up in m_terminals instead, so a rule and
    // a literal with the same text remain separate symbols.
    const auto [entry, added] = m_named.try_emplace(FoldBnfName(given.c_str()), index);
    if (added)
        m_symbols.push_back(Symbol{given, 0});
    return entry->second;
}

void CLQBnfRobotOutput::AddProduction(SymbolIndex left, SymbolIndex first, SymbolIndex second)
{
    // A first or second of -1 is left out, and with both at -1 the right side is empty. The left
    // index is stored unchecked, so it must be a valid one, because DefineRecordedGrammar indexes
    // with it.
    Production production{left, {}};
    if (first >= 0)
        production.m_right.push_back(first);
    if (second >= 0)
        production.m_right.push_back(second);
    m_productions.push_back(std::move(production));
}

void CLQBnfRobotOutput::SetFirstRule(SymbolIndex nonTerminal)
{
    // Later calls change nothing, so the reader can call this for every rule.
    if (m_firstRule < 0)
        m_firstRule = nonTerminal;
}

std::string CLQBnfRobotOutput::GetSymbolText(SymbolIndex symbol) const
{
    // The index must be valid; it is not checked. A token id of 0 safely means non-terminal
    // because handed-out ids start at 2.
    const Symbol& entry = m_symbols[symbol];
    if (entry.m_tokenId != 0)
        return "\"" + entry.m_name + "\"";
    if (!entry.m_name.empty())
        return entry.m_name;
    std::string text = "N";
    text += std::to_string(symbol);
    return text;
}

// An index out of range gives an empty text. A repetition of the literal x whose symbol has index
// 3 reads N3 -> "x" and N3 -> N3 "x".
std::string CLQBnfRobotOutput::GetProductionText(int32_t index) const
{
    if (index < 0 || index >= GetProductionCount())
        return {};
    const Production& production = m_productions[index];
    std::string text = GetSymbolText(production.m_left) + " ->";
    for (const SymbolIndex symbol : production.m_right) {
        text += ' ';
        text += GetSymbolText(symbol);
    }
    return text;
}

void CLQBnfRobotOutput::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    // The column count is fixed here, from the last token id at this moment; a literal added later
    // would have no column.
    m_analysis =
        CreateSyntaxLALRAnalysis(GetSymbolTable().GetLastTokenId() + 1, conflicter, SyntaxDumps::Quiet);
    if (m_analysis == nullptr)
        return;
    // On running out of memory the analysis is kept with whatever had been entered by then.
    try {
        DefineRecordedGrammar();
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory: the grammar read is incomplete");
    }
}

void CLQBnfRobotOutput::DefineRecordedGrammar()
{
    // Runs parallel to m_symbols: entry i is the analysis symbol for index i. A null is stored
    // too, as leaving it out would shift the indexes that the productions refer to.
    std::vector<CSymbolVBase*> symbols;
    symbols.reserve(m_symbols.size());
    for (const Symbol& symbol : m_symbols) {
        symbols.push_back(
            symbol.m_tokenId != 0
                ? m_analysis->NewTerminal(symbol.m_tokenId, symbol.m_name.c_str(), SyntaxReuse::New)
                : m_analysis->NewNonTerminal(symbol.m_name.c_str(), SyntaxReuse::New));
    }
    // The start symbol gets a single production leading to the first rule. When no rule was read
    // there is none, and m_firstRule, still -1, must not be used as an index.
    if (m_firstRule >= 0) {
        CSyntaxFormular* start = m_analysis->NewProduction(m_analysis->GetStartSymbol(), 0, 0);
        if (start != nullptr && symbols[m_firstRule] != nullptr)
            m_analysis->AppendSymbol(start, symbols[m_firstRule], -1);
    }
    // All symbols exist by now, so a production can refer to a rule that was defined later in the
    // text, or to its own left side as repetitions do.
    for (const Production& production : m_productions) {
        CSyntaxFormular* formular = symbols[production.m_left] != nullptr
                                        ? m_analysis->NewProduction(symbols[production.m_left], 0, 0)
                                        : nullptr;
        if (formular == nullptr)
            continue;
        for (const SymbolIndex symbol : production.m_right) {
            if (symbols[symbol] != nullptr)
                m_analysis->AppendSymbol(formular, symbols[symbol], -1);
        }
    }
}
