/*
 * Holds the token machines and the LALR grammar of a small Go-like script language as constant
 * tables and hands them to the base class, which builds the scanner and the analysis from them.
 * Numbers tie the tables together: a token rule's kind is also its terminal's id, and a
 * production's last number picks the rule object it reports to. No token rule yields kinds 4 to 9;
 * such words scan as identifiers, kind 1, and ClassifyIdentifier tells keywords, control names and
 * type names apart. One robot is made on demand and shared without a lock, so its callers have to
 * stay on one thread.
 */
#include "resource/forms/golang/CGolangRobot.h"

#include <new>

#include "CP/ICPIdentityNames.h"
#include "LEX/ISyntaxAnalysis.h"
#include "parsing/interpret/GrammarTables.h"

namespace {

// Null before the first GetShared and again after ReleaseShared; only those two functions touch
// it.
CGolangRobot* g_golangRobot = nullptr;

// Lets a quote inside a string be written twice. In "a""b" the quote after a leads from DS1 to
// DS2, the next one leads back to DS1 and is dropped, and the last one ends in DS2, so the token
// text is "a"b" with its outer quotes kept. Single-quoted strings do the same through S1 and S2.
constexpr uint8_t kDrop = 1; // the character read on the transition stays out of the token text

// The token rules use these names in braces, so {d} takes one digit. For 1.5e3 the number machine
// goes from N0 to N1 on 1, to N2 on the dot, stays there on 5, goes to N3 on e and stays there on
// 3. The classes nq1 and nq2 exclude only their own quote, so a string may run over a line break,
// while ncrlf stops a two-slash comment in front of it.
const GrammarClass kGolangClasses[] = {
    {"l", "[_a-zA-Z]"},   {"d", "[0-9]"},    {"e", "[eE]"},       {"sp", "[\t ]"},  {"crlf", "[\r\n]"},
    {"ncrlf", "[^\r\n]"}, {"nstar", "[^*]"}, {"nslash", "[^//]"}, {"nq1", "[^\"]"}, {"nq2", "[^']"},
};

// The JavaScript subset's tokens under the Go numbering, except that a two-slash comment
// ends before its line break: the break is a token of its own and may end a statement.
// In the transition texts the slash escapes; each machine's first row names its start state.
const GrammarTokenRule kGolangTokens[] = {
    {1, "ID0", "{l}(ID1)"},
    {1, "ID1", "{l}(ID1)"},
    {1, "ID1", "{d}(ID1)"},
    {1, "ID1", ""},
    {2, "N0", "{d}(N1)"},
    {2, "N1", "{d}(N1)"},
    {2, "N1", "/.(N2)"},
    {2, "N1", "{e}(N3)"},
    {2, "N1", ""},
    {2, "N2", "{d}(N2)"},
    {2, "N2", "{e}(N3)"},
    {2, "N2", ""},
    {2, "N3", "{d}(N3)"},
    {2, "N3", ""},
    {3, "S0", "\"(DS1)"},
    {3, "S0", "'(S1)"},
    {3, "DS1", "\"(DS2)"},
    {3, "DS1", "{nq1}(DS1)"},
    {3, "DS2", "\"(DS1)", kDrop},
    {3, "DS2", ""},
    {3, "S1", "'(S2)"},
    {3, "S1", "{nq2}(S1)"},
    {3, "S2", "'(S1)", kDrop},
    {3, "S2", ""},
    {10, "DOT0", "/."},
    {11, "SC0", ";"},
    {12, "COM0", ","},
    {13, "EQ0", "="},
    {14, "PB0", "/("},
    {15, "PE0", "/)"},
    {16, "BB0", "/["},
    {17, "BE0", "/]"},
    {18, "LBB0", "/{"},
    {19, "RBE0", "/}"},
    {20, "OPM0", "/*"},
    {21, "OPD0", "//"},
    {22, "MOD0", "%"},
    {23, "OPA0", "/+"},
    {24, "OPS0", "/-"},
    {25, "GT0", ">"},
    {26, "GTE0", ">(GTE1)"},
    {26, "GTE1", "="},
    {27, "LT0", "<"},
    {28, "LTE0", "<(LTE1)"},
    {28, "LTE1", "="},
    {31, "OPE0", "=(OPE1)"},
    {31, "OPE1", "="},
    {32, "NE0", "!(NE1)"},
    {32, "NE1", "="},
    {29, "EEQ0", "=(EEQ1)"},
    {29, "EEQ1", "=(EEQ2)"},
    {29, "EEQ2", "="},
    {30, "NEE0", "!(NEE1)"},
    {30, "NEE1", "=(NEE2)"},
    {30, "NEE2", "="},
    {35, "C0", "//(C1)"},
    {35, "C1", "//(C11)"},
    {35, "C1", "/*(C21)"},
    {35, "C11", "{ncrlf}(C11)"},
    {35, "C11", ""},
    {35, "C21", "{nstar}(C21)"},
    {35, "C21", "/*(C22)"},
    {35, "C22", "{nslash}(C21)"},
    {35, "C22", "//"},
    {33, "SP0", "{sp}(SP1)"},
    {33, "SP1", "{sp}(SP1)"},
    {33, "SP1", ""},
    {34, "CL0", "{crlf}(CL1)"},
    {34, "CL1", "{crlf}(CL1)"},
    {34, "CL1", ""},
};

// The ids have to equal the token kinds, because the productions know a terminal only by its name
// here. Kinds 16 and 17, the square brackets, are scanned but stand in no production, and 33 to 35
// are spaces, line breaks and comments; none of these five has a row.
const GrammarTerminal kGolangTerminals[] = {
    {1, "id"},     {2, "number"},  {3, "str"},     {4, "dt"},      {5, "ctrl"},    {6, "func"},
    {7, "var"},    {8, "if"},      {9, "else"},    {10, "dot"},    {11, "semi"},   {12, "comma"},
    {13, "equal"}, {14, "lparen"}, {15, "rparen"}, {18, "lbrace"}, {19, "rbrace"}, {20, "mul"},
    {21, "div"},   {22, "mod"},    {23, "add"},    {24, "sub"},    {25, "gt"},     {26, "gte"},
    {27, "lt"},    {28, "lte"},    {29, "eeq"},    {30, "neeq"},   {31, "opeq"},   {32, "neq"},
};

// "var_list" is declared and derives nothing: the numbering of the later names keeps it.
const char* const kGolangNonTerminals[] = {
    "stmt_block", "stmt_list",   "stmt",    "var_list",    "id_list",   "comma_ids",  "data_type",
    "exp_list",   "comma_exps",  "exp",     "exp_add",     "exp_mul",   "exp_factor", "op_cmp",
    "op_add",     "op_mul",      "var_def", "var_assigns", "var_item",  "comma_vars", "obj_calls",
    "obj_var",    "assigns",     "assign",  "func_def",    "func_call", "if_if",      "if_else",
    "stmt_var",   "stmt_assign", "stmt_if",
};

// The productions in the order they are added, with the rule object each reports to. A
// statement is any of the JavaScript subset's forms; a function has a block body, with or
// without parameters. The statements' semicolons come from line breaks (see CGolangParser).
const GrammarProduction kGolangProductions[] = {
    {"S", "stmt_list", 27},
    {"stmt_block", "lbrace stmt_list rbrace", 26},
    {"stmt_list", "stmt", 25},
    {"stmt_list", "stmt_list stmt", 25},
    {"stmt_list", "", -1},
    {"obj_calls", "obj_var dot", 16},
    {"obj_calls", "obj_calls obj_var dot", 16},
    {"obj_calls", "", -1},
    {"obj_var", "id", 17},
    {"obj_var", "func_call", 1},
    {"exp", "exp_add", 1},
    {"exp", "exp op_cmp exp_add", 10},
    {"op_cmp", "gt", 1},
    {"op_cmp", "gte", 1},
    {"op_cmp", "lt", 1},
    {"op_cmp", "lte", 1},
    {"op_cmp", "opeq", 1},
    {"op_cmp", "neq", 1},
    {"op_cmp", "eeq", 1},
    {"op_cmp", "neeq", 1},
    {"exp_add", "exp_mul", 1},
    {"exp_add", "exp_add op_add exp_mul", 10},
    {"op_add", "add", 1},
    {"op_add", "sub", 1},
    {"exp_mul", "exp_factor", 1},
    {"exp_mul", "exp_mul op_mul exp_factor", 10},
    {"op_mul", "mul", 1},
    {"op_mul", "div", 1},
    {"op_mul", "mod", 1},
    {"exp_factor", "number", 11},
    {"exp_factor", "str", 12},
    {"exp_factor", "func_def", 13},
    {"exp_factor", "obj_calls obj_var", 14},
    {"exp_factor", "lparen exp rparen", 15},
    {"stmt", "func_def", 1},
    {"stmt", "obj_calls func_call semi", 3},
    {"stmt", "stmt_var", 1},
    {"stmt", "stmt_assign", 1},
    {"stmt", "stmt_block", 1},
    {"stmt", "stmt_if", 1},
    {"var_item", "id_list data_type", 21},
    {"id_list", "id comma_ids", 21},
    {"comma_ids", "comma id", 21},
    {"comma_ids", "comma_ids comma id", 21},
    {"comma_ids", "", -1},
    {"data_type", "dt", 22},
    {"data_type", "ctrl", 22},
    {"func_def", "func id lparen var_item rparen stmt_block", 2},
    {"func_def", "func id lparen rparen stmt_block", 2},
    {"exp_list", "exp comma_exps", 23},
    {"exp_list", "", -1},
    {"comma_exps", "comma exp", 24},
    {"comma_exps", "comma_exps comma exp", 24},
    {"comma_exps", "", -1},
    {"func_call", "id lparen exp_list rparen", 20},
    {"var_def", "id", 7},
    {"var_def", "var_assigns exp", 7},
    {"var_assigns", "id equal", 8},
    {"var_assigns", "var_assigns id equal", 8},
    {"comma_vars", "comma var_def", 9},
    {"comma_vars", "comma_vars comma var_def", 9},
    {"comma_vars", "", -1},
    {"stmt_var", "var var_def comma_vars semi", 4},
    {"stmt_assign", "assigns exp semi", 5},
    {"assigns", "assign", 19},
    {"assigns", "assigns assign", 19},
    {"assign", "obj_calls id equal", 18},
    {"stmt_if", "if_if if_else", 6},
    {"if_if", "if lparen exp rparen stmt", 6},
    {"if_else", "else stmt", 6},
    {"if_else", "", -1},
};

// Each number is also a terminal id, so "if" reaches the grammar as 8. A new keyword needs a row
// here, a Token value, a terminal and productions that use it.
const ScriptKeyword kGolangKeywords[] = {
    {"func", CGolangRobot::kFunction},
    {"var", CGolangRobot::kVar},
    {"if", CGolangRobot::kIf},
    {"else", CGolangRobot::kElse},
};

} // namespace

CGolangRobot* CGolangRobot::GetShared()
{
    // A failed allocation leaves the pointer null, so the next call tries again.
    if (g_golangRobot == nullptr)
        g_golangRobot = new (std::nothrow) CGolangRobot();
    return g_golangRobot;
}

// Every pointer that GetShared handed out dangles after this, so no parser may still be using the
// robot.
void CGolangRobot::ReleaseShared()
{
    delete g_golangRobot;
    // Clearing the pointer lets a later GetShared make a new robot and turns a second release into
    // a delete of null, which does nothing.
    g_golangRobot = nullptr;
}

CGolangRobot::CGolangRobot()
{
    // Only keywords are entered here. Control and data-type names have to be in their own tables
    // before a text is classified, or they come out as plain identifiers.
    EnterKeywords(3, kGolangKeywords);
}

// The keywords are searched first, so a control or type name spelt like one stays the keyword.
int32_t CGolangRobot::ClassifyIdentifier(const char* text) const
{
    const int32_t keyword = FindKeyword(text);
    if (keyword > 0)
        return keyword;
    // Without a name set the two lookups below are skipped, and a word that is no keyword becomes
    // kIdentifier.
    ICPIdentityNames* names = GetNames();
    // A name in both tables is a control, 5, and not a data type, 4. The grammar accepts either
    // one as data_type, so a parameter may be declared with both kinds of name.
    if (names != nullptr && names->Find(kControlTable, text) > 0)
        return kControl;
    if (names != nullptr && names->Find(kDataTypeTable, text) > 0)
        return kDataType;
    return kIdentifier;
}

// Static, so that BuildAnalysis can pass it on as a plain function; it works from the tables alone
// and needs no robot.
bool CGolangRobot::DefineGolangGrammar(ISyntaxAnalysis& analysis)
{
    return DefineGrammar(analysis, kGolangTerminals, kGolangNonTerminals, kGolangProductions);
}

void CGolangRobot::BuildScanner()
{
    BuildTokenScanner("Go", kGolangClasses, kGolangTokens);
}

void CGolangRobot::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    // The count is 35 though the terminal table has 30 rows, since it also covers the five token
    // kinds without a row. The grammar is ambiguous: a single stmt is a stmt_list by itself and
    // also after an empty stmt_list, and an else after two nested ifs fits either. Building the
    // analysis therefore meets conflicts, and the caller's conflicter is passed along with it.
    BuildGrammarAnalysis("Go", kTerminalCount, conflicter, DefineGolangGrammar);
}
