#include "parsing/xml/CBDXmlRobot.h"

#include <cstring>
#include <map>
#include <string>

#include "LEX/ILexScannerGrammar.h"
#include "LEX/ISyntaxAnalysis.h"
#include "LEX/LexScannerFactory.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/interpret/GrammarTables.h"
#include "parsing/lr/ISyntaxAnalysisLR.h"

QXV_DEBUG_CHANNEL("parsing")

// note [XML grammar]
//
// Blanks are tokens, so the grammar says where they may stand: each structural token X has
// a non-terminal sp_X that takes one blank run before it (dropped with its node), and
// character data is a list of words that each may carry the blanks before them. A blank run
// after character data is shifted as the start of more data (a shift wins over a reduce);
// so that text ending in blanks before a tag, or a quoted value or an instruction ending in
// blanks, still parses, text may also end in a blank run (text -> text "sp", joined like any
// word, so the text keeps its trailing blanks). An empty quoted value is value -> "quote"
// "quote"; a value the parser hands on whole is one "qvalue", in place of the quotes and
// the text (see note [XML text runs] in CBDXmlParser.cpp). An attribute list takes each
// name, "=" and value itself, so an attribute is no node of its own. The grammar is flat:
// elements are a list of begin, text and end reports, so nesting costs no stack.
//
// A production without id (sp_X over X, element over a tag or line, the element list,
// the document) reports nothing and no rule reads its node, only the values below it, so
// the analysis folds such reductions of one entry into their child's node. A production
// of one entry whose rule would only move the entry's value up (a word as chars, chars as
// text, a name or a value without blanks before it) has no id either: the parent reads the
// value where it lies, and the most frequent reductions of a document make no node.

namespace {

const GrammarClass kClasses[] = {
    {"r", "[^;\"'<>?&%=// \t\r\n]"},
    {"l", "[_:a-zA-Z]"},
    {"d", "[0-9]"},
    {"n", "[-.0-9]"},
    {"s", "[+/-]"},
    {"nce1", "[^/-]"},
    {"nce2", "[^/->]"},
    {"sp", "[\t\r\n ]"},
    {"ec", "[^+ =<>:_&%.?\"'\t\r\n/-a-zA-Z0-9//]"},
    {"dr", "[^#;\"'<>?&%=// \t\r\n]"},
    {"hr", "[^xX;\"'<>?&%=// \t\r\n]"},
    {"ncde1", "[^/]]"},
    {"ncde2", "[^/]>]"},
    {"pr", "[^;\"'<>?&%=// \t\r\n]"},
};

// Machines in the order they are added: of two machines matching the same text the first
// wins (a comment before a doctype opener, a name before a number). The scan never backs
// up, so every reference ends a token wherever it stops: "&", "&#", "&#x" or "%" and what
// follows up to ";", a quote, a blank or a markup character ("<", ">", "?", "&", "%", "="
// or "/"), with or without its ";" (a lone "&" or "%" is a special). Without that, a "&"
// or "%" in text or in an instruction would read on over the markup after it, to a ";" or
// the end of the input.
const GrammarTokenRule kTokenRules[] = {
    {1, "D0", "<(D1)"},
    {1, "D1", "?(D2)"},
    {1, "D2", "x(D3)"},
    {1, "D2", "X(D3)"},
    {1, "D3", "m(D4)"},
    {1, "D3", "M(D4)"},
    {1, "D3", ""},
    {1, "D4", "l"},
    {1, "D4", "L"},
    {1, "D4", ""},
    {2, "LQ0", "<(LQ1)"},
    {2, "LQ1", "?"},
    {3, "RQ0", "?(RQ1)"},
    {3, "RQ1", ">"},
    {4, "LT0", "<"},
    {5, "RT0", ">"},
    {6, "LET0", "<(LET1)"},
    {6, "LET1", "//"},
    {7, "RET0", "//(RET1)"},
    {7, "RET1", ">"},
    {21, "C0", "<(C1)"},
    {21, "C1", "!(C2)"},
    {21, "C2", "/-(C3)"},
    {21, "C3", "/-(C4)"},
    {21, "C4", "{nce1}(C4)"},
    {21, "C4", "/-(CE1)"},
    {21, "CE1", "{nce1}(C4)"},
    {21, "CE1", "/-(CE2)"},
    {21, "CE2", "/-(CE2)"},
    {21, "CE2", "{nce2}(C4)"},
    {21, "CE2", ">"},
    {8, "N0", "{l}(N1)"},
    {8, "N1", "{l}(N1)"},
    {8, "N1", "{n}(N1)"},
    {8, "N1", ""},
    {9, "Q0", "\""},
    {9, "Q0", "'"},
    {10, "EQ0", "="},
    {12, "SPEC0", "//"},
    {12, "SPEC0", "/-"},
    {12, "SPEC0", "+"},
    {12, "SPEC0", "&"},
    {12, "SPEC0", "%"},
    {12, "SPEC0", "?"},
    {11, "EC0", "{ec}(EC1)"},
    {11, "EC1", "{ec}(EC1)"},
    {11, "EC1", ""},
    {13, "R0", "&(R1)"},
    {13, "R1", "{dr}(R1)"},
    {13, "R1", ";"},
    {13, "R1", ""},
    {14, "PR0", "%(PR1)"},
    {14, "PR1", "{pr}(PR1)"},
    {14, "PR1", ";"},
    {14, "PR1", ""},
    {15, "DR0", "&(DR1)"},
    {15, "DR1", "#(DR2)"},
    {15, "DR2", "{hr}(DR2)"},
    {15, "DR2", ";"},
    {15, "DR2", ""},
    {16, "HR0", "&(HR1)"},
    {16, "HR1", "#(HR2)"},
    {16, "HR2", "X(HR3)"},
    {16, "HR2", "x(HR3)"},
    {16, "HR3", "{r}(HR3)"},
    {16, "HR3", ";"},
    {16, "HR3", ""},
    {18, "NUM0", "+(NUM1)"},
    {18, "NUM0", "/-(NUM1)"},
    {18, "NUM0", "{d}(NUM2)"},
    {18, "NUM0", "/.(NUM3)"},
    {18, "NUM1", "{d}(NUM2)"},
    {18, "NUM2", "{d}(NUM2)"},
    {18, "NUM2", "/.(NUM3)"},
    {18, "NUM2", "%"},
    {18, "NUM2", ""},
    {18, "NUM3", "{d}(NUM3)"},
    {18, "NUM3", "%"},
    {18, "NUM3", ""},
    {19, "CD0", "<(CD1)"},
    {19, "CD1", "!(CD2)"},
    {19, "CD2", "/[(CD3)"},
    {19, "CD3", "C(CD4)"},
    {19, "CD4", "D(CD5)"},
    {19, "CD5", "A(CD6)"},
    {19, "CD6", "T(CD7)"},
    {19, "CD7", "A(CD8)"},
    {19, "CD8", "/[(CD9)"},
    {19, "CD9", "{ncde1}(CD9)"},
    {19, "CD9", "/](CD10)"},
    {19, "CD10", "{ncde1}(CD9)"},
    {19, "CD10", "/](CD11)"},
    {19, "CD11", "/](CD11)"},
    {19, "CD11", "{ncde2}(CD9)"},
    {19, "CD11", ">"},
    {20, "DT0", "<(DT1)"},
    {20, "DT1", "!"},
    {17, "SP0", "{sp}(SP1)"},
    {17, "SP1", "{sp}(SP1)"},
    {17, "SP1", ""},
};

const GrammarTerminal kTerminals[] = {
    {0, "none"},   {1, "decal"},    {20, "doctype"}, {2, "lq"},       {3, "rq"},      {4, "ltag"},
    {5, "rtag"},   {6, "lendtag"},  {7, "rendtag"},  {8, "name"},     {10, "equal"},  {9, "quote"},
    {11, "echar"}, {12, "special"}, {13, "ref"},     {14, "peref"},   {15, "decref"}, {16, "hexref"},
    {17, "sp"},    {18, "num"},     {19, "cdata"},   {21, "comment"}, {22, "qvalue"},
};

const char* const kNonTerminals[] = {
    "prolog",       "instruction", "doctype_line", "element_list", "element_empty", "element_head",
    "element_tail", "element",     "attr_list",    "value_list",   "name_or_value", "value",
    "text",         "chars",       "sp_decal",     "sp_doctype",   "sp_lq",         "sp_rq",
    "sp_ltag",      "sp_rtag",     "sp_lendtag",   "sp_rendtag",   "sp_name",       "sp_equal",
    "sp_value",     "sp_chars",
};

// Left side, right side (symbol names separated by blanks) and production id (-1: none).
const GrammarProduction kProductions[] = {
    {"sp_decal", "sp decal", -1},
    {"sp_decal", "decal", -1},
    {"sp_doctype", "sp doctype", -1},
    {"sp_doctype", "doctype", -1},
    {"sp_lq", "sp lq", -1},
    {"sp_lq", "lq", -1},
    {"sp_rq", "sp rq", -1},
    {"sp_rq", "rq", -1},
    {"sp_ltag", "sp ltag", -1},
    {"sp_ltag", "ltag", -1},
    {"sp_rtag", "sp rtag", -1},
    {"sp_rtag", "rtag", -1},
    {"sp_lendtag", "sp lendtag", -1},
    {"sp_lendtag", "lendtag", -1},
    {"sp_rendtag", "sp rendtag", -1},
    {"sp_rendtag", "rendtag", -1},
    {"sp_equal", "sp equal", -1},
    {"sp_equal", "equal", -1},
    {"sp_name", "sp name", 1},
    {"sp_name", "name", -1},
    {"sp_value", "sp value", 5},
    {"sp_value", "value", -1},
    {"sp_chars", "sp chars", 3},
    {"sp_chars", "chars", -1},
    {"S", "element_list", -1},
    {"prolog", "sp_decal attr_list sp_rq", 10},
    {"prolog", "sp_decal sp_rq", -1},
    {"instruction", "sp_lq name sp_rq", 11},
    {"instruction", "sp_lq name text rq", 11},
    {"doctype_line", "sp_doctype sp_name sp_rtag", 12},
    {"doctype_line", "sp_doctype name value_list sp_rtag", 12},
    {"element_list", "element", -1},
    {"element_list", "element_list element", -1},
    {"element", "prolog", -1},
    {"element", "instruction", -1},
    {"element", "doctype_line", -1},
    {"element", "element_empty", -1},
    {"element", "element_head", -1},
    {"element", "element_tail", -1},
    {"element", "text", 15},
    {"element", "cdata", 16},
    {"element", "sp", -1},
    {"element_empty", "sp_ltag sp_name sp_rendtag", 14},
    {"element_empty", "sp_ltag sp_name attr_list sp_rendtag", 14},
    {"element_head", "sp_ltag sp_name sp_rtag", 13},
    {"element_head", "sp_ltag sp_name attr_list sp_rtag", 13},
    {"element_tail", "sp_lendtag sp_name sp_rtag", 17},
    {"attr_list", "sp_name sp_equal sp_value", 9},
    {"attr_list", "attr_list sp_name sp_equal sp_value", 9},
    {"value_list", "name_or_value", 7},
    {"value_list", "value_list name_or_value", 7},
    {"name_or_value", "sp_name", -1},
    {"name_or_value", "sp_value", -1},
    {"value", "quote text quote", 5},
    {"value", "quote quote", 5},
    {"value", "qvalue", -1},
    {"text", "sp_chars", -1},
    {"text", "text sp_chars", 4},
    {"text", "text sp", 4},
    {"chars", "name", -1},
    {"chars", "num", -1},
    {"chars", "ref", -1},
    {"chars", "peref", -1},
    {"chars", "decref", -1},
    {"chars", "hexref", -1},
    {"chars", "echar", -1},
    {"chars", "special", -1},
};

} // namespace

void CBDXmlRobot::BuildScanner()
{
    ILexScannerGrammar* scanner = CreateLexScannerGrammar(LexOptimize::Off);
    m_scanner = scanner;
    if (scanner != nullptr && !DefineGrammarTokens(*scanner, kClasses, kTokenRules))
        QXV_WARN("the XML token rules were refused: error %d", scanner->GetError());
}

void CBDXmlRobot::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    m_analysis = CreateSyntaxLALRAnalysis(23, conflicter, SyntaxDumps::Quiet);
    // See note [XML grammar] on the productions without id.
    if (m_analysis != nullptr)
        static_cast<ISyntaxAnalysisLR*>(m_analysis)->SetFoldsUnitReductions();
    if (m_analysis != nullptr && !DefineGrammar(*m_analysis, kTerminals, kNonTerminals, kProductions))
        QXV_WARN("the XML grammar could not be made");
}
