/*
 * Describes the Python subset as tables of character sets, token machines, terminals, productions
 * and keywords, which BuildScanner and BuildAnalysis hand to the base class. The numbers tie the
 * tables to other code: a token kind must agree with the Token enum and with its terminal, and a
 * production's number is an index into kPythonRules, where -1 finds no rule and the reduction
 * builds nothing. The grammar knows no nested blocks: an if or def production ends at its line
 * break, and the indentation tracking of CPythonParser attaches the body afterwards.
 */
#include "resource/forms/python/CPythonRobot.h"

#include <new>

#include "LEX/ISyntaxAnalysis.h"
#include "parsing/interpret/GrammarTables.h"

namespace {

CPythonRobot* g_pythonRobot = nullptr;

// Set only on the rows of DS2 and S2, which read the character after a backslash in a quoted text.
// Those rows lead back to DS1 and S1, so a quote read there does not end the text.
constexpr uint8_t kPythonDrop = 1; // the character read on the transition stays out of the token text

// Sets that the token rows name in braces. nqs1 and nqs2 leave out the backslash as well as the
// quote, so that in DS1 and S1 each character fits one row only; triple-quoted texts use nq1,
// where a backslash is an ordinary character. A row with an empty text lets the token end in that
// state: 12.5e3 goes from N0 through N1, N1, N2, N2, N3 to N3 and ends there as one number.
const GrammarClass kPythonClasses[] = {
    {"l", "[_a-zA-Z]"}, {"d", "[0-9]"},      {"e", "[eE]"},   {"crlf", "[\r\n]"}, {"ncrlf", "[^\r\n]"},
    {"nq1", "[^\"]"},   {"nqs1", "[^\"\\]"}, {"nq2", "[^']"}, {"nqs2", "[^'\\]"},
};

// In the transition texts the slash escapes and a full stop is any character; each machine's
// first row names its start state. A comment ends before its line break, which is a token of
// its own: a trailing comment then ends nothing and a comment-only line reads as a blank one.
const GrammarTokenRule kPythonTokens[] = {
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
    {3, "DS1", "\\(DS2)"},
    {3, "DS1", "\""},
    {3, "DS1", "{nqs1}(DS1)"},
    {3, "DS2", ".(DS1)", kPythonDrop},
    {3, "S1", "\\(S2)"},
    {3, "S1", "'"},
    {3, "S1", "{nqs2}(S1)"},
    {3, "S2", ".(S1)", kPythonDrop},
    {4, "MS0", "\"(DMS1)"},
    {4, "DMS1", "\"(DMS2)"},
    {4, "DMS2", "\"(DMS3)"},
    {4, "DMS3", "\"(DSE1)"},
    {4, "DMS3", "{nq1}(DMS3)"},
    {4, "DSE1", "\"(DSE2)"},
    {4, "DSE1", "{nq1}(DMS3)"},
    {4, "DSE2", "\""},
    {4, "DSE2", "{nq1}(DMS3)"},
    {9, "DOT0", "/."},
    {10, "CN0", ":"},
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
    {29, "OPE0", "=(OPE1)"},
    {29, "OPE1", "="},
    // Both spellings of not-equal: consecutive rows of one kind make one machine, so the
    // less-greater pair starts from the same start state.
    {30, "NE0", "!(NE1)"},
    {30, "NE1", "="},
    {30, "NE0", "<(NEQ1)"},
    {30, "NEQ1", ">"},
    {34, "C0", "#(C1)"},
    {34, "C1", "{ncrlf}(C1)"},
    {34, "C1", ""},
    {31, "SP0", " (SP1)"},
    {31, "SP1", " (SP1)"},
    {31, "SP1", ""},
    {32, "TAB0", "\t(TAB1)"},
    {32, "TAB1", "\t(TAB1)"},
    {32, "TAB1", ""},
    {33, "CL0", "{crlf}(CL1)"},
    {33, "CL1", "{crlf}(CL1)"},
    {33, "CL1", ""},
};

// Kinds 4 (a triple-quoted text) and 16 to 19 (brackets and braces) have no terminal.
const GrammarTerminal kPythonTerminals[] = {
    {1, "id"},      {2, "number"}, {3, "str"},   {5, "def"},    {6, "if"},     {7, "elif"},  {8, "else"},
    {9, "dot"},     {10, "colon"}, {11, "semi"}, {12, "comma"}, {13, "equal"}, {33, "crlf"}, {14, "lparen"},
    {15, "rparen"}, {20, "mul"},   {21, "div"},  {22, "mode"},  {23, "add"},   {24, "sub"},  {25, "gt"},
    {26, "gte"},    {27, "lt"},    {28, "lte"},  {29, "opeq"},  {30, "neq"},
};

// The left sides of the productions below, except S, which heads the first one. The chain exp,
// exp_add, exp_mul, exp_factor sets the precedence: 1 + 2 * 3 < 8 multiplies first, then adds,
// then compares 7 with 8. The left recursion groups equal operators from the left, so 8 - 2 - 1 is
// 5 and not 7.
const char* const kPythonNonTerminals[] = {
    "stmt_list",  "stmt",       "formal_list", "comma_formals", "id_eq",      "line_end", "exp_list",
    "comma_exps", "exp",        "exp_add",     "exp_mul",       "exp_factor", "op_cmp",   "op_add",
    "op_mul",     "comma_vars", "comma_var",   "obj_calls",     "obj_var",    "assigns",  "assign",
    "func_def",   "func_call",  "stmt_assign", "stmt_if",
};

// The productions in the order they are added, with the rule object each reports to.
const GrammarProduction kPythonProductions[] = {
    {"S", "stmt_list", 20},
    {"stmt_list", "stmt", 19},
    {"stmt_list", "stmt_list stmt", 19},
    {"stmt_list", "", -1},
    {"obj_calls", "obj_var dot", 11},
    {"obj_calls", "obj_calls obj_var dot", 11},
    {"obj_calls", "", -1},
    {"obj_var", "id", 12},
    {"obj_var", "func_call", 1},
    {"exp", "exp_add", 1},
    {"exp", "exp op_cmp exp_add", 6},
    {"op_cmp", "gt", 1},
    {"op_cmp", "gte", 1},
    {"op_cmp", "lt", 1},
    {"op_cmp", "lte", 1},
    {"op_cmp", "opeq", 1},
    {"op_cmp", "neq", 1},
    {"exp_add", "exp_mul", 1},
    {"exp_add", "exp_add op_add exp_mul", 6},
    {"op_add", "add", 1},
    {"op_add", "sub", 1},
    {"exp_mul", "exp_factor", 1},
    {"exp_mul", "exp_mul op_mul exp_factor", 6},
    {"op_mul", "mul", 1},
    {"op_mul", "div", 1},
    {"op_mul", "mode", 1},
    {"exp_factor", "number", 7},
    {"exp_factor", "str", 8},
    {"exp_factor", "lparen exp rparen", 9},
    {"exp_factor", "obj_calls obj_var", 10},
    {"stmt", "func_def", 1},
    {"stmt", "obj_calls func_call line_end", 3},
    {"stmt", "stmt_assign", 1},
    {"stmt", "stmt_if", 1},
    {"formal_list", "id_eq comma_formals", 16},
    {"formal_list", "", -1},
    {"comma_formals", "comma id_eq", 16},
    {"comma_formals", "comma_formals comma id_eq", 16},
    {"comma_formals", "", -1},
    {"id_eq", "id", 1},
    {"id_eq", "id equal exp", 16},
    {"line_end", "semi", 1},
    {"line_end", "crlf", 1},
    {"func_def", "def id lparen formal_list rparen colon crlf", 2},
    {"exp_list", "exp comma_exps", 17},
    {"exp_list", "", -1},
    {"comma_exps", "comma exp", 18},
    {"comma_exps", "comma_exps comma exp", 18},
    {"comma_exps", "", -1},
    {"func_call", "id lparen exp_list rparen", 15},
    {"stmt_assign", "assigns exp line_end", 4},
    {"stmt_assign", "comma_vars assign exp line_end", 4},
    {"assigns", "assign", 14},
    {"assigns", "assigns assign", 14},
    {"assign", "obj_calls id equal", 13},
    {"comma_vars", "comma_var", 14},
    {"comma_vars", "comma_vars comma_var", 14},
    {"comma_var", "obj_calls id comma", 13},
    {"stmt_if", "if exp colon crlf", 5},
    {"stmt_if", "elif exp colon crlf", 5},
    {"stmt_if", "else colon crlf", 5},
};

// No token row spells these words; the ID rows match them as identifiers. Kinds 5 to 8 therefore
// come from this table alone, and each needs its terminal in kPythonTerminals.
const ScriptKeyword kPythonKeywords[] = {
    {"def", CPythonRobot::kDef},
    {"if", CPythonRobot::kIf},
    {"elif", CPythonRobot::kElif},
    {"else", CPythonRobot::kElse},
};

} // namespace

CPythonRobot* CPythonRobot::GetShared()
{
    // A failed allocation leaves the pointer null, so the next call tries again.
    if (g_pythonRobot == nullptr)
        g_pythonRobot = new (std::nothrow) CPythonRobot();
    return g_pythonRobot;
}

void CPythonRobot::ReleaseShared()
{
    delete g_pythonRobot;
    // Without this GetShared would hand out the deleted robot; cleared, it makes a new one.
    g_pythonRobot = nullptr;
}

CPythonRobot::CPythonRobot()
{
    // 1 is the kind of the ID rows, the same as kIdentifier: the keywords are special cases of
    // that kind.
    EnterKeywords(1, kPythonKeywords);
}

bool CPythonRobot::DefinePythonGrammar(ISyntaxAnalysis& analysis)
{
    // The productions refer to terminals and non-terminals by name, so a name used in one must be
    // spelled exactly as in the other two tables.
    return DefineGrammar(analysis, kPythonTerminals, kPythonNonTerminals, kPythonProductions);
}

void CPythonRobot::BuildScanner()
{
    BuildTokenScanner("Python", kPythonClasses, kPythonTokens);
}

void CPythonRobot::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    // kTerminalCount is the highest token kind, not the 26 rows of kPythonTerminals: terminals
    // keep the scanner's numbers, gaps included, and crlf for instance is 33.
    BuildGrammarAnalysis("Python", kTerminalCount, conflicter, DefinePythonGrammar);
}
