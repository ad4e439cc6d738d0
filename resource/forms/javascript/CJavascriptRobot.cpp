/*
 * Holds the JavaScript subset as data (character classes, token machines, terminals, productions
 * and keywords) and hands these tables to the script robot's builders. A token kind is the same
 * number in the scanner rows, the terminal table and the Token enum, so a change to one must be
 * made in the others. Each production ends with the rule id that CJavascriptRule::Find takes when
 * the production is reduced. One robot serves the parsers, made by the first GetShared and kept
 * until ReleaseShared.
 */
#include "resource/forms/javascript/CJavascriptRobot.h"

#include <new>

#include "LEX/ISyntaxAnalysis.h"
#include "parsing/interpret/GrammarTables.h"

namespace {

CJavascriptRobot* g_javascriptRobot = nullptr;

// Used for the second quote of a doubled pair: in 'it''s' the first inner quote leads to S2 and
// the second back to S1 without entering the text, which leaves one quote between it and s.
constexpr uint8_t kDrop = 1; // the character read on the transition stays out of the token text

// The transition texts name a class in braces. nq1 and nq2 exclude just their own quote, so a
// string may hold the other quote and line breaks.
const GrammarClass kJavascriptClasses[] = {
    {"l", "[_a-zA-Z]"},   {"d", "[0-9]"},    {"e", "[eE]"},       {"sp", "[\t ]"},  {"crlf", "[\r\n]"},
    {"ncrlf", "[^\r\n]"}, {"nstar", "[^*]"}, {"nslash", "[^//]"}, {"nq1", "[^\"]"}, {"nq2", "[^']"},
};

// In the transition texts the slash escapes; each machine's first row names its start state.
const GrammarTokenRule kJavascriptTokens[] = {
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
    {8, "DOT0", "/."},
    {9, "SC0", ";"},
    {10, "COM0", ","},
    {11, "EQ0", "="},
    {12, "PB0", "/("},
    {13, "PE0", "/)"},
    {14, "BB0", "/["},
    {15, "BE0", "/]"},
    {16, "LBB0", "/{"},
    {17, "RBE0", "/}"},
    {18, "OPM0", "/*"},
    {19, "OPD0", "//"},
    {20, "MOD0", "%"},
    {21, "OPA0", "/+"},
    {22, "OPS0", "/-"},
    {23, "GT0", ">"},
    {24, "GTE0", ">(GTE1)"},
    {24, "GTE1", "="},
    {25, "LT0", "<"},
    {26, "LTE0", "<(LTE1)"},
    {26, "LTE1", "="},
    {29, "OPE0", "=(OPE1)"},
    {29, "OPE1", "="},
    {30, "NE0", "!(NE1)"},
    {30, "NE1", "="},
    {27, "EEQ0", "=(EEQ1)"},
    {27, "EEQ1", "=(EEQ2)"},
    {27, "EEQ2", "="},
    {28, "NEE0", "!(NEE1)"},
    {28, "NEE1", "=(NEE2)"},
    {28, "NEE2", "="},
    {33, "C0", "//(C1)"},
    {33, "C1", "//(C11)"},
    {33, "C1", "/*(C21)"},
    {33, "C11", "{ncrlf}(C11)"},
    {33, "C11", "{crlf}"},
    {33, "C21", "{nstar}(C21)"},
    {33, "C21", "/*(C22)"},
    {33, "C22", "{nslash}(C21)"},
    {33, "C22", "//"},
    {31, "SP0", "{sp}(SP1)"},
    {31, "SP1", "{sp}(SP1)"},
    {31, "SP1", ""},
    {32, "CL0", "{crlf}(CL1)"},
    {32, "CL1", "{crlf}(CL1)"},
    {32, "CL1", ""},
};

// The numbers skip 14 and 15, the square brackets, which no production uses, and stop at 30
// because PutToken drops kinds 31 to 33 before the analyser.
const GrammarTerminal kJavascriptTerminals[] = {
    {1, "id"},      {2, "number"},  {3, "str"},     {4, "func"},   {5, "var"},    {6, "if"},
    {7, "else"},    {8, "dot"},     {9, "semi"},    {10, "comma"}, {11, "equal"}, {12, "lparen"},
    {13, "rparen"}, {16, "lbrace"}, {17, "rbrace"}, {18, "mul"},   {19, "div"},   {20, "mod"},
    {21, "add"},    {22, "sub"},    {23, "gt"},     {24, "gte"},   {25, "lt"},    {26, "lte"},
    {27, "eeq"},    {28, "neeq"},   {29, "opeq"},   {30, "neq"},
};

// The productions refer to these by spelling. The levels exp, exp_add and exp_mul rank the
// operators: 1 + 2 * 3 > 6 groups as (1 + (2 * 3)) > 6. Each level refers to itself on the left,
// so 8 - 3 - 2 is (8 - 3) - 2. The comparisons share one level, so a == b < c is (a == b) < c.
const char* const kJavascriptNonTerminals[] = {
    "stmt_block", "stmt_list",   "stmt",       "formal_list", "comma_formals", "exp_list",    "comma_exps",
    "exp",        "exp_add",     "exp_mul",    "exp_factor",  "op_cmp",        "op_add",      "op_mul",
    "var_def",    "var_assigns", "comma_vars", "obj_calls",   "obj_var",       "assigns",     "assign",
    "func_def",   "func_call",   "if_if",      "if_else",     "stmt_var",      "stmt_assign", "stmt_if",
};

// The productions in the order they are added, with the rule object each reports to.
const GrammarProduction kJavascriptProductions[] = {
    {"S", "stmt_list", 26},
    {"stmt_block", "lbrace stmt_list rbrace", 25},
    {"stmt_list", "stmt", 24},
    {"stmt_list", "stmt_list stmt", 24},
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
    {"formal_list", "id comma_formals", 21},
    {"formal_list", "", -1},
    {"comma_formals", "comma id", 21},
    {"comma_formals", "comma_formals comma id", 21},
    {"comma_formals", "", -1},
    {"func_def", "func id lparen formal_list rparen stmt_block", 2},
    {"exp_list", "exp comma_exps", 22},
    {"exp_list", "", -1},
    {"comma_exps", "comma exp", 23},
    {"comma_exps", "comma_exps comma exp", 23},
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

// The scanner has no rows for kinds 4 to 7; these words match the identifier rows, and this table
// gives them their own kinds.
const ScriptKeyword kJavascriptKeywords[] = {
    {"function", CJavascriptRobot::kFunction},
    {"var", CJavascriptRobot::kVar},
    {"if", CJavascriptRobot::kIf},
    {"else", CJavascriptRobot::kElse},
};

} // namespace

CJavascriptRobot* CJavascriptRobot::GetShared()
{
    // A failed allocation leaves the pointer null, so the next call tries again. Nothing locks the
    // pointer, so calls must stay on the one thread that loads forms.
    if (g_javascriptRobot == nullptr)
        g_javascriptRobot = new (std::nothrow) CJavascriptRobot();
    return g_javascriptRobot;
}

// A parser is given the bare pointer when it is made, so release has to wait until the last parser
// is gone.
void CJavascriptRobot::ReleaseShared()
{
    delete g_javascriptRobot;
    // Cleared so that a later GetShared makes a new robot instead of returning the freed one.
    g_javascriptRobot = nullptr;
}

CJavascriptRobot::CJavascriptRobot()
{
    EnterKeywords(1, kJavascriptKeywords);
}

// Static, so that BuildAnalysis can pass it on as a plain function.
bool CJavascriptRobot::DefineJavascriptGrammar(ISyntaxAnalysis& analysis)
{
    return DefineGrammar(analysis, kJavascriptTerminals, kJavascriptNonTerminals, kJavascriptProductions);
}

void CJavascriptRobot::BuildScanner()
{
    // In 1.5e3, N0 takes the 1, N1 the point, N2 the 5 and the e, N3 the 3, and the empty row of
    // N3 ends the token as kind 2.
    BuildTokenScanner("JavaScript", kJavascriptClasses, kJavascriptTokens);
}

void CJavascriptRobot::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    // kTerminalCount is the highest token number, not the number of terminal rows, which is 28.
    BuildGrammarAnalysis("JavaScript", kTerminalCount, conflicter, DefineJavascriptGrammar);
}
