/*
 * Feeds short Go-style form scripts to the golang reader and compares the calls the recording
 * objects saw, and the faults, with expected lists. Many cases go through RunGolang, which hands
 * back the trace and faults of one run; a few tests build a CGolangParser themselves to look at
 * token kinds or at the moment statements run. StartText only reads the text: statements run when
 * the parser is destroyed, so such a test must end the parser before it judges the trace. Keyword
 * tables outlive a parser and serve later ones until ReleaseFormReaderStatics drops them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LEX/ISyntaxAnalysis.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "resource/forms/golang/CGolangRuleTable.h"
#include "resource/forms/javascript/CJavascriptRule.h"
#include "resource/forms/support/GolangRecording.h"
#include "resource/registries/CLQQuiFormFactory.h"

namespace golang_parser_test {

using Trace = std::vector<std::string>;

struct GolangRunCase
{
    const char* m_name;
    std::string m_text;
    // One entry per recorded action, in running order: a call as name(arguments), a property set
    // as name=value. The first argument is written last, so gui.f(1,2,3) is expected as f(2,3,1),
    // and calls on qui_window carry that name as a prefix.
    Trace m_trace;
};

void ExpectGolangRuns(const GolangRunCase& c)
{
    SCOPED_TRACE(c.m_name);
    const ScriptRunResult result = RunGolang(c.m_text);
    EXPECT_EQ(result.m_trace, c.m_trace);
    EXPECT_TRUE(result.m_faults.empty()) << (result.m_faults.empty() ? "" : result.m_faults[0]);
}

std::string RepeatedText(const std::string& part, size_t count)
{
    std::string text;
    text.reserve(part.size() * count);
    for (size_t k = 0; k < count; ++k)
        text += part;
    return text;
}

} // namespace golang_parser_test

using namespace golang_parser_test;

TEST(CGolangParserTest, TextsWithoutStatementsRunNothing)
{
    const GolangRunCase cases[] = {
        {"the empty text", "", {}},
        {"blank lines", "\n\r\n\n", {}},
        {"comments and spaces", " \t// one\n/* two\n three */ \n\t// last", {}},
    };
    for (const GolangRunCase& c : cases)
        ExpectGolangRuns(c);
}

// A line break ends a statement after an identifier, a number, a string or a closing
// parenthesis, and is dropped elsewhere.
TEST(CGolangParserTest, LineBreaksEndStatements)
{
    // Variables are declared by bare name but read through "_.". In the else case v was never
    // declared: it reads as null, which is not equal to 1, so no() runs. If the break after "1 +"
    // ended the statement, the text would be refused instead of setting x and going on to y().
    const GolangRunCase cases[] = {
        {"two calls on two lines", "gui.a(1)\ngui.b(2)\n", {"a(1)", "b(2)"}},
        {"the last line without a break", "gui.a(1)\ngui.b(2)", {"a(1)", "b(2)"}},
        {"carriage returns and blank lines", "\r\n\r\ngui.a(1)\r\n\r\ngui.b(2)\r\n", {"a(1)", "b(2)"}},
        {"semicolons still end statements", "gui.a(1); gui.b(2);\ngui.c(3)", {"a(1)", "b(2)", "c(3)"}},
        {"a declaration read by the window",
         "var v = gui.fresh()\nqui_window.AddItem(_.v)",
         {"fresh()", "qui_window.AddItem(v1)"}},
        {"a property set ending in a string", "gui.x = 'a'\ngui.y = \"b\"", {"x=a", "y=b"}},
        {"an if and an else over lines",
         "var v = 1\nif (_.v == 1) {\n\tgui.yes()\n} else {\n\tgui.no()\n}\ngui.after()",
         {"yes()", "after()"}},
        {"the else branch", "if (_.v == 1) {\n\tgui.yes()\n} else {\n\tgui.no()\n}\n", {"no()"}},
        {"a break after a comma", "gui.f(1,\n2,\n3)", {"f(2,3,1)"}},
        {"a break after an operator", "gui.x = 1 +\n2\ngui.y()", {"x=null", "y()"}},
        {"breaks after braces", "{\n\n{\ngui.a()\n}\n\n}\ngui.b()", {"a()", "b()"}},
        {"a closing brace ends the statement before it",
         "if (1 == 1) { gui.a(1) }\n{ gui.b(2) }",
         {"a(1)", "b(2)"}},
        {"a comment after a statement", "gui.a(1) // note\ngui.b(2)", {"a(1)", "b(2)"}},
        {"a block comment ends no line", "gui.a(1) /* x */\ngui.b(2)", {"a(1)", "b(2)"}},
        {"a comment at the end of the text", "gui.a(1) // note", {"a(1)"}},
    };
    for (const GolangRunCase& c : cases)
        ExpectGolangRuns(c);
}

// Parameters bind like the JavaScript formals: every name of kind 0, the first one stored
// last as the first argument is; the type is read and not checked.
TEST(CGolangParserTest, FunctionsBindTheirParameters)
{
    // With f(1, 2, 3) the names a, b and c get 1, 2 and 3 in the order written; the trace t(2,3,1)
    // is turned only because gui.t records its first argument last. A call with too few arguments
    // skips the body without a fault, and the statements after it still run.
    const GolangRunCase cases[] = {
        {"two names of one type",
         "func f(a, b box) {\n\tgui.a(_.a)\n\tgui.b(_.b)\n}\n_.f(1, 2)",
         {"a(1)", "b(2)"}},
        {"one name", "func f(a box) {\n\tgui.a(_.a)\n}\n_.f('x')", {"a(x)"}},
        {"three names", "func f(a, b, c box) { gui.t(_.a, _.b, _.c) }\n_.f(1, 2, 3)", {"t(2,3,1)"}},
        {"no parameters, an empty body", "func g() {}\n_.g()\ngui.done()", {"done()"}},
        {"no parameters", "func g() {\n\tgui.in()\n}\n_.g()\n_.g()", {"in()", "in()"}},
        {"a type name of table 2", "func f(a handle) { gui.a(_.a) }\n_.f(5)", {"a(5)"}},
        {"one argument for two parameters does not run",
         "func f(a, b box) { gui.a() }\n_.f(1)\ngui.done()",
         {"done()"}},
    };
    for (const GolangRunCase& c : cases) {
        // This parser reads nothing; it is a way to the keyword set. The tables are shared, so
        // "handle" added here is known to the run started in ExpectGolangRuns. The name is added
        // again on each pass, so a repeated Add has to leave it usable as a type.
        CGolangParser parser(nullptr, nullptr);
        parser.GetKeywordSet()->Add(CGolangRobot::kDataTypeTable, "handle", 1);
        ExpectGolangRuns(c);
    }
}

TEST(CGolangParserTest, NamesOfTheTablesScanAsTheirKinds)
{
    CGolangParser parser(nullptr, nullptr);
    ICPIdentityNames* names = parser.GetKeywordSet();
    ASSERT_NE(names, nullptr);
    names->Add(CGolangRobot::kControlTable, "box", 3);
    names->Add(CGolangRobot::kControlTable, "func", 4);
    names->Add(CGolangRobot::kDataTypeTable, "handle", 1);
    names->Add(CGolangRobot::kDataTypeTable, "box", 2);
    struct Case
    {
        const char* m_text;
        int32_t m_kind;
    };
    // A name in both tables, such as "box", scans as a control: the control table goes ahead of
    // the type table. A keyword goes ahead of the control table, so "func" keeps its own kind
    // although it was added there. Letter case counts, which leaves "Box" and "Func" plain
    // identifiers.
    const Case cases[] = {
        {"box", CGolangRobot::kControl},
        {"Box", CGolangRobot::kIdentifier},
        {"func", CGolangRobot::kFunction},
        {"var", CGolangRobot::kVar},
        {"if", CGolangRobot::kIf},
        {"else", CGolangRobot::kElse},
        {"Func", CGolangRobot::kIdentifier},
        {"handle", CGolangRobot::kDataType},
        {"nothing", CGolangRobot::kIdentifier},
    };
    for (const Case& c : cases) {
        const int32_t length = static_cast<int32_t>(std::string(c.m_text).size());
        EXPECT_EQ(parser.FilterToken(CGolangRobot::kIdentifier, c.m_text, length), c.m_kind) << c.m_text;
    }
    EXPECT_EQ(parser.FilterToken(CGolangRobot::kNumber, "box", 3), CGolangRobot::kNumber)
        << "only identifiers";
}

// The parse stops at the token the grammar refuses and nothing runs.
TEST(CGolangParserTest, FaultsAreReportedWithTheirPosition)
{
    struct Case
    {
        const char* m_name;
        const char* m_text;
        Trace m_trace;
        const char* m_fault;
    };
    // "gui.a(1)" fills columns 1 to 8, so the second call on the line is refused at 1:10. Where a
    // break is the wrong token, its own column is given: "func f(a box)" has 13 characters, hence
    // 1:14. A syntax error leaves even complete statements ahead of it unrun, while a character
    // that starts no token still lets the finished statements before it run.
    const Case cases[] = {
        {"two calls on one line", "gui.a(1) gui.b(2)", {}, "1:10 syntax error"},
        {"a function header without body at the end", "gui.a()\nfunc f()", {}, "2:8 syntax error"},
        {"a function header without body on a line", "func f(a box)\n{ gui.a() }", {}, "1:14 syntax error"},
        {"a brace on the line after an if", "if (1 == 1)\n{\n}", {}, "1:12 syntax error"},
        {"an untyped parameter", "func f(a) { gui.a() }", {}, "1:9 syntax error"},
        {"a stray character after two statements",
         "gui.f(1)\ngui.g(2) @ gui.h(3)",
         {"f(1)", "g(2)"},
         "2:10 a character that starts no token"},
        {"the text ends inside a statement",
         "gui.f(1,",
         {},
         "1:9 syntax error: the text ends inside a statement"},
        // As in JavaScript, a statement never begins with a bare identifier and an operand is
        // never a bare name; a line break ends a statement as a semicolon.
        {"a plain call", "gui.a(1)\nfunc f() { gui.g() }\nf()\n", {}, "3:4 syntax error"},
        {"a plain assignment", "gui.a(1)\na = 1\n", {}, "2:3 syntax error"},
        {"a plain name as an initialiser", "var b = 2\nvar a = b\n", {}, "2:10 syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const ScriptRunResult result = RunGolang(c.m_text);
        EXPECT_EQ(result.m_trace, c.m_trace);
        EXPECT_EQ(result.m_faults, Trace{c.m_fault});
    }
}

TEST(CGolangParserTest, NothingRunsBeforeTheParserIsDestroyed)
{
    auto trace = std::make_shared<std::vector<std::string>>();
    // Created ahead of the parser and so destroyed after it; the statements that call gui run
    // while the parser is being destroyed.
    RefPtr<ScriptRecorder> gui = MakeRef<ScriptRecorder>(trace, "");
    auto parser = std::make_unique<CGolangParser>(CLQQuiFormPrograms::Get(), nullptr);
    parser->GetIdentityManager()->SetObject("gui", gui.Get());
    EXPECT_TRUE(parser->StartText("gui.f(1)\ngui.g(2)\n", 0));
    EXPECT_TRUE(trace->empty());
    parser.reset();
    EXPECT_EQ(*trace, (Trace{"f(1)", "g(2)"}));
}

TEST(CGolangParserTest, TwoParsersShareNoVariables)
{
    EXPECT_EQ(RunGolang("_.v = 'x'\nfunc g() { gui.g() }\ngui.f(_.v)").m_trace, Trace{"f(x)"});
    // The second run knows neither the variable nor the function of the first: _.v reads as null
    // and _.g() leaves no entry.
    EXPECT_EQ(RunGolang("gui.f(_.v)\n_.g()").m_trace, Trace{"f(null)"});
}

TEST(CGolangParserTest, ParserWithoutProgramsFactoryRunsNothing)
{
    auto trace = std::make_shared<std::vector<std::string>>();
    RefPtr<ScriptRecorder> gui = MakeRef<ScriptRecorder>(trace, "");
    {
        // The first argument is null here, where the test above passes CLQQuiFormPrograms::Get().
        // The text is still parsed and accepted, but no statement of it runs. The block ends the
        // parser before the trace is checked, since destruction is when statements would run.
        CGolangParser parser(nullptr, nullptr);
        parser.GetIdentityManager()->SetObject("gui", gui.Get());
        EXPECT_TRUE(parser.StartText("func f() {\n\tif (1 == 1) { gui.f() }\n}\ngui.g()\n_.f()", 0));
    }
    EXPECT_TRUE(trace->empty());
}

// The run bounds of the shared machinery reach the Go reader as faults of the run.
TEST(CGolangParserTest, RunsAreBounded)
{
    // The call at the top level is depth 1, and each f() records one t() before it calls itself,
    // which gives 128 entries. The stop ends the whole run and not just the innermost call.
    const ScriptRunResult result = RunGolang("func f() {\n\tgui.t()\n\t_.f()\n}\n_.f()\ngui.after()");
    EXPECT_EQ(result.m_trace, Trace(128, "t()")) << "the 129th nested call does not run, nor after()";
    EXPECT_EQ(result.m_faults,
              Trace{"0:0 the script stopped: script functions nested more than 128 deep, in function f"});
}

// Hostile texts end normally or with one report naming a position; nothing overflows.
TEST(CGolangParserTest, HostileTextsEndWithAReport)
{
    struct Case
    {
        const char* m_name;
        std::string m_text;
        // True asks for exactly one fault, false for none; the trace is not looked at.
        bool m_reported;
    };
    // The NUL text is built with its length, 17 = 8 + 1 + 1 + 7 characters, because a plain C
    // string would end at the NUL and hide the second call. The signature line is a comment to the
    // reader and runs nothing. 300 nested braces already have to be refused, so the nesting bound
    // lies below that.
    const Case cases[] = {
        {"a signature line and nothing else", "//Parser=QXV.QFP.Go", false},
        {"100000 line breaks", std::string(100'000, '\n'), false},
        {"100000 line breaks between two calls", "gui.a()" + std::string(100'000, '\n') + "gui.b()", false},
        {"100000 calls", RepeatedText("gui.a()\n", 100'000), false},
        {"a function header at the end of the text", "func f(a, b box)", true},
        {"unterminated string", "gui.f('abc", true},
        {"unterminated comment", "gui.f(1)\n/* abc", true},
        {"300 nested braces over lines", RepeatedText("{\n", 300) + "gui.f()\n" + RepeatedText("}\n", 300),
         true},
        {"100000 nested braces", RepeatedText("{", 100'000) + RepeatedText("}", 100'000), true},
        {"100000 nested ifs", RepeatedText("if (1 == 1) ", 100'000) + "gui.f()", true},
        {"100000 nested parentheses",
         "gui.f(" + RepeatedText("(", 100'000) + "1" + RepeatedText(")", 100'000) + ")", true},
        {"deep recursion", "func f() { _.f() }\n_.f()", true},
        {"a NUL byte", std::string("gui.f(1)\n\0gui.g()", 17), true},
        {"invalid UTF-8", "gui.f('\xff\xfe') \xc3\x28", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const ScriptRunResult result = RunGolang(c.m_text);
        EXPECT_EQ(result.m_faults.size(), c.m_reported ? 1u : 0u)
            << (result.m_faults.empty() ? "" : result.m_faults[0]);
    }
}

namespace golang_parser_test {

// Records every table cell that two actions want, with the answer of the robots' rule.
class GolangConflictRecorder final : public ISyntaxAnalysisConflicter
{
public:
    int32_t ResolveLLConflict(int32_t, int32_t) override { return 0; }
    SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry* existing,
                                       const SyntaxConflictEntry* candidate) override
    {
        // The robot's own rule decides; the recorder changes nothing in the outcome and only takes
        // notes.
        const SyntaxResolution answer = CScriptRobot::ResolveTableConflict(existing, candidate);
        const bool existingShifts = existing->m_isReduce == 0;
        const bool candidateShifts = candidate->m_isReduce == 0;
        // Take puts the candidate in the cell, any other answer keeps the existing entry. A
        // candidate shift taken over an existing reduction therefore notes true; the same pair
        // with the reduction kept notes false.
        m_endsAsShift.push_back(answer == SyntaxResolution::Take ? candidateShifts : existingShifts);
        m_withShift.push_back(existingShifts || candidateShifts);
        return answer;
    }

    // Filled together, one element per conflict, so index k means the same cell in both.
    std::vector<bool> m_endsAsShift;
    std::vector<bool> m_withShift;
};

} // namespace golang_parser_test

// With the optional parts' empty productions expanded away (the analysis's default; the
// robot keeps them, see CScriptRobotTest), the one contested cell left is the dangling
// else, as in the JavaScript grammar, and it ends as a shift.
TEST(CGolangParserTest, ContestedCellsEndAsShifts)
{
    GolangConflictRecorder recorder;
    ISyntaxAnalysis* analysis =
        CreateSyntaxLALRAnalysis(CGolangRobot::kTerminalCount, &recorder, SyntaxDumps::Quiet);
    ASSERT_NE(analysis, nullptr);
    ASSERT_TRUE(CGolangRobot::DefineGolangGrammar(*analysis));
    EXPECT_TRUE(analysis->Build());
    EXPECT_EQ(recorder.m_endsAsShift.size(), 1u);
    for (size_t k = 0; k < recorder.m_endsAsShift.size(); ++k) {
        EXPECT_TRUE(recorder.m_withShift[k]) << "two reductions met in cell " << k;
        EXPECT_TRUE(recorder.m_endsAsShift[k]) << "cell " << k;
    }
    ReleaseSyntaxAnalysis(analysis);
}

// The Go ids sit on the JavaScript rule objects, shifted past the parameter and type rules.
TEST(CGolangParserTest, RuleIdsReachTheirRuleObjects)
{
    struct Case
    {
        int32_t m_golangId;
        int32_t m_javascriptId; // -1: none
    };
    // Ids 0, 1, 2, 10 and 20 match on both sides. 22 lands on JavaScript rule 0, and 23 to 27 sit
    // one above their JavaScript ids, so 25 reaches rule 24. 13, 28 and -1 have no rule object.
    const Case cases[] = {
        {0, 0},   {1, 1},   {2, 2},   {10, 10}, {13, -1}, {20, 20}, {22, 0},
        {23, 22}, {24, 23}, {25, 24}, {26, 25}, {27, 26}, {28, -1}, {-1, -1},
    };
    for (const Case& c : cases) {
        const CJavascriptRule* expected =
            c.m_javascriptId >= 0 ? CJavascriptRule::Find(c.m_javascriptId) : nullptr;
        // Pointers are compared: both tables must hand out the same object, not an equal copy.
        EXPECT_EQ(CGolangRuleTable::Find(c.m_golangId), expected) << c.m_golangId;
    }
    EXPECT_NE(CGolangRuleTable::Find(21), nullptr);
    EXPECT_NE(CGolangRuleTable::Find(21), CJavascriptRule::Find(21)) << "the parameters' own rule";
}

// The robot and its name tables go with the statics; the next parser builds them again.
TEST(CGolangParserTest, ReleasedStaticsAreBuiltAgain)
{
    {
        // Each parser lives in a block of its own, so neither is alive while the statics it works
        // with are released.
        CGolangParser parser(nullptr, nullptr);
        parser.GetKeywordSet()->Add(CGolangRobot::kControlTable, "panel", 2);
        EXPECT_EQ(parser.FilterToken(CGolangRobot::kIdentifier, "panel", 5), CGolangRobot::kControl);
    }
    ReleaseFormReaderStatics();
    {
        CGolangParser parser(nullptr, nullptr);
        EXPECT_EQ(parser.FilterToken(CGolangRobot::kIdentifier, "panel", 5), CGolangRobot::kIdentifier)
            << "a new robot starts without the names of the old one";
    }
    EXPECT_EQ(RunGolang("gui.a(1)\ngui.b(2)").m_trace, (Trace{"a(1)", "b(2)"}));
}
