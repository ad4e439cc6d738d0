#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LEX/ISyntaxAnalysis.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "resource/forms/javascript/CJavascriptRobot.h"
#include "resource/forms/javascript/CJavascriptRule.h"
#include "resource/forms/support/ScriptRecording.h"

namespace {

using Trace = std::vector<std::string>;

struct JavascriptRunCase
{
    const char* m_name;
    const char* m_text;
    Trace m_trace;
};

void ExpectRuns(const JavascriptRunCase& c)
{
    SCOPED_TRACE(c.m_name);
    const ScriptRunResult result = RunJavascript(c.m_text);
    EXPECT_EQ(result.m_trace, c.m_trace);
    EXPECT_TRUE(result.m_faults.empty()) << (result.m_faults.empty() ? "" : result.m_faults[0]);
}

} // namespace

TEST(CJavascriptParserTest, MemberChainsReachTheBoundObjects)
{
    const JavascriptRunCase cases[] = {
        {"a call on the bound object", "gui.f(1);", {"f(1)"}},
        {"a member resolved as a property", "gui.child.g();", {"child.g()"}},
        {"a property set", "gui.x = \"a\";", {"x=a"}},
        {"two targets share one value", "gui.x = gui.y = 'b';", {"x=b", "y=b"}},
        {"a plain name declares in the innermost scope", "_.v = 1; gui.f(_.v);", {"f(1)"}},
        {"a block's variable stays in the block", "{ _.v = 1; } gui.f(_.v);", {"f(null)"}},
        {"an undeclared first link yields null", "gui.f(nope.x);", {"f(null)"}},
        {"a method the object lacks yields no value", "gui.f(gui.missing());", {"f(null)"}},
        {"a variable holding an object", "var w = gui.child; gui.f(1); w.g(2);", {"f(1)", "child.g(2)"}},
        {"arithmetic sets no value", "gui.x = 1 + 2;", {"x=null"}},
        {"a script function called through a link", "function f(a) { gui.g(_.a); } _.f(1);", {"g(1)"}},
        {"a name declared through a link", "_.a = 1; gui.f(_.a);", {"f(1)"}},
        {"a linked name as an initialiser", "var b = 2; var a = _.b; gui.f(_.a);", {"f(2)"}},
    };
    for (const JavascriptRunCase& c : cases)
        ExpectRuns(c);
}

// A list rule receives the list from the second item on and appends the first item at its end.
TEST(CJavascriptParserTest, ListsStoreTheFirstItemLast)
{
    const JavascriptRunCase cases[] = {
        {"framework arguments", "gui.f(1, 2, 3);", {"f(2,3,1)"}},
        {"one argument", "gui.f(7);", {"f(7)"}},
        {"no argument", "gui.f();", {"f()"}},
        {"declarations", "var a = gui.f(1), b = gui.f(2), c = gui.f(3);", {"f(2)", "f(3)", "f(1)"}},
        {"two names, one initialiser", "var a = b = 'x'; gui.f(_.a); gui.g(_.b);", {"f(x)", "g(x)"}},
        {"a declaration without value", "var a; gui.f(_.a);", {"f(null)"}},
    };
    for (const JavascriptRunCase& c : cases)
        ExpectRuns(c);
}

// Formals are stored like arguments, so the i-th argument binds to the i-th formal.
TEST(CJavascriptParserTest, ScriptFunctionsBindTheirArguments)
{
    const JavascriptRunCase cases[] = {
        {"two for two", "function f(a, b) { gui.a(_.a); gui.b(_.b); } _.f(1, 2);", {"a(1)", "b(2)"}},
        {"three for two: b=2, a=3",
         "function f(a, b) { gui.a(_.a); gui.b(_.b); } _.f(1, 2, 3);",
         {"a(3)", "b(2)"}},
        {"one for two does not run", "function f(a, b) { gui.a(_.a); } _.f(1); gui.done();", {"done()"}},
        {"a call yields no value", "function f() { gui.in(); } gui.out(_.f());", {"in()", "out(null)"}},
        {"parameters persist between calls",
         "function f(a) { gui.seen(_.b); _.b = _.a; } _.f(1); _.f(2);",
         {"seen(null)", "seen(1)"}},
        {"defined twice: the last body",
         "function f() { gui.one(); } function f() { gui.two(); } _.f();",
         {"two()"}},
        {"a declaration before a block is seen in it",
         "var a = 1; { gui.f(_.a); } if (1 == 1) { gui.g(_.a); }",
         {"f(1)", "g(1)"}},
        {"a function known before its definition runs",
         "{ gui.a(); } _.g(); function g() { gui.h(); }",
         {"a()", "h()"}},
    };
    for (const JavascriptRunCase& c : cases)
        ExpectRuns(c);
}

TEST(CJavascriptParserTest, ConditionsCompareWithoutCaseAndTakeOneBranch)
{
    const JavascriptRunCase cases[] = {
        {"texts differ in case", "if ('Ab' == 'aB') gui.t();", {"t()"}},
        {"three equals signs", "if ('Ab' === 'aB') gui.t(); else gui.f();", {"t()"}},
        {"undeclared side", "if (_.nope == 1) gui.t(); else gui.f();", {"f()"}},
        {"inequality with an undeclared side", "if (_.nope != 1) gui.t();", {"t()"}},
        {"numbers", "if (2 == 2.0) gui.t();", {"t()"}},
        {"an else after two ifs is the inner one's",
         "if (1 == 2) if (1 == 1) gui.a(); else gui.b(); gui.c();",
         {"c()"}},
        {"the inner else runs", "if (1 == 1) if (1 == 2) gui.a(); else gui.b();", {"b()"}},
        {"else if chains", "if (1 == 2) gui.a(); else if (2 == 2) gui.b(); else gui.c();", {"b()"}},
        {"an ordering has no value", "if (2 > 1) gui.a(); else gui.b();", {"b()"}},
    };
    for (const JavascriptRunCase& c : cases)
        ExpectRuns(c);
}

TEST(CJavascriptParserTest, TokensAreScannedAsTheLanguageSays)
{
    const JavascriptRunCase cases[] = {
        {"doubled quotes", "gui.f('it''s', \"say \"\"hi\"\"\");", {"f(say \"hi\",it's)"}},
        {"a backslash is ordinary", "gui.f('a\\b');", {"f(a\\b)"}},
        {"an exponent has no sign", "gui.f(1e-3);", {"f(null)"}},
        {"a bare exponent letter", "gui.f(2e);", {"f(2)"}},
        {"a fraction", "gui.f(2.5e1);", {"f(25)"}},
        {"a comment over lines", "/* one\n two */ gui.f(1); // to the end\ngui.g();", {"f(1)", "g()"}},
        {"keywords keep their case", "Var.x = 1; gui.f(1);", {"f(1)"}},
        {"the empty text", "", {}},
        {"only blanks and comments", " \t\r\n// x\n/**/", {}},
    };
    for (const JavascriptRunCase& c : cases)
        ExpectRuns(c);
}

TEST(CJavascriptParserTest, OperatorsMapToTheirCodes)
{
    struct Case
    {
        const char* m_text;
        int32_t m_code;
    };
    const Case cases[] = {
        {"*", 1}, {"/", 2},  {"%", 3},    {"+", 4},    {"-", 5},   {">", 6},   {">=", 7},
        {"<", 8}, {"<=", 9}, {"===", 10}, {"!==", 11}, {"==", 16}, {"!=", 17}, {"=", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CJavascriptRule::OperatorCode(c.m_text), c.m_code) << c.m_text;
}

// Where the text stops: the report names the line and column of the token or character.
TEST(CJavascriptParserTest, FaultsAreReportedWithTheirPosition)
{
    struct Case
    {
        const char* m_name;
        const char* m_text;
        Trace m_trace;
        const char* m_fault;
    };
    const Case cases[] = {
        {"a statement that begins with an operator", "= 1;", {}, "1:1 syntax error"},
        {"an initialiser that is missing", "var a = ;", {}, "1:9 syntax error"},
        {"nothing runs after a syntax error", "gui.f(1); gui.g(;", {}, "1:17 syntax error"},
        {"a stray character after two statements",
         "gui.f(1);\ngui.g(2); @ gui.h(3);",
         {"f(1)", "g(2)"},
         "2:11 a character that starts no token"},
        {"the text ends inside a statement",
         "gui.f(1",
         {},
         "1:8 syntax error: the text ends inside a statement"},
        // A statement never begins with a bare identifier: where a statement begins, the
        // identifier is shifted as the first member link, so an assignment stops at its equals
        // sign and a call at what follows its parentheses; an operand is never a bare name.
        {"a plain call", "gui.a(1); function f() { gui.g(); } f();", {}, "1:40 syntax error"},
        {"a plain assignment", "gui.a(1); a = 1; gui.f(_.a);", {}, "1:13 syntax error"},
        {"a plain name as an initialiser", "var b = 2; var a = b; gui.f(_.a);", {}, "1:21 syntax error"},
        {"a plain name as an argument", "var b = 2; gui.f(b);", {}, "1:19 syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const ScriptRunResult result = RunJavascript(c.m_text);
        EXPECT_EQ(result.m_trace, c.m_trace);
        EXPECT_EQ(result.m_faults, Trace{c.m_fault});
    }
}

TEST(CJavascriptParserTest, NothingRunsBeforeTheParserIsDestroyed)
{
    auto trace = std::make_shared<std::vector<std::string>>();
    RefPtr<ScriptRecorder> gui = MakeRef<ScriptRecorder>(trace, "");
    auto parser = std::make_unique<CJavascriptParser>(CLQQuiFormPrograms::Get(), nullptr);
    parser->GetIdentityManager()->SetObject("gui", gui.Get());
    EXPECT_TRUE(parser->StartText("gui.f(1); gui.g(2);", 0));
    EXPECT_TRUE(trace->empty());
    parser.reset();
    EXPECT_EQ(*trace, (Trace{"f(1)", "g(2)"}));
}

TEST(CJavascriptParserTest, TwoParsersShareNoVariables)
{
    EXPECT_EQ(RunJavascript("_.v = 'x'; function g() { gui.g(); } gui.f(_.v);").m_trace, Trace{"f(x)"});
    EXPECT_EQ(RunJavascript("gui.f(_.v); _.g();").m_trace, Trace{"f(null)"});
}

TEST(CJavascriptParserTest, ParserWithoutProgramsFactoryRunsNothing)
{
    auto trace = std::make_shared<std::vector<std::string>>();
    RefPtr<ScriptRecorder> gui = MakeRef<ScriptRecorder>(trace, "");
    {
        CJavascriptParser parser(nullptr, nullptr);
        parser.GetIdentityManager()->SetObject("gui", gui.Get());
        EXPECT_TRUE(parser.StartText("function f() { if (1 == 1) { gui.f(); } } gui.g(); _.f();", 0));
    }
    EXPECT_TRUE(trace->empty());
}

// Each run bound ends the run with one report, where its count runs out.
//
// The fan-out calls f6, whose body reports t(), 10^6 times. A script-function call statement
// is one step, its body one more, and each statement in the body one each, so a call of f6
// costs 3 steps and a call of fk (k < 6) 2 + 10 x the cost of f(k+1): f5 32, f4 322, f3
// 3222, f2 32222, f1 322222. The seven definitions, the program's block, the call of f0
// and its body take 10 steps, three calls of f1 966666, and the 33324 left reach into the
// fourth: 2 for it, one whole f2 call, 2 each for the next f2 and f3 calls, three f4 calls
// and 2 for the fourth, and four f5 calls. The last step allowed is the last t() of these,
// so 3 x 10^5 + 10^4 + 3 x 100 + 4 x 10 t() run, and the step refused is the fourth f4's
// next call statement.
TEST(CJavascriptParserTest, RunsAreBounded)
{
    struct Case
    {
        const char* m_name;
        std::string m_text;
        const char* m_fault;
        size_t m_calls; // the t() that run
    };
    std::string fanOut = "function f6() { gui.t(); } ";
    for (int level = 5; level >= 0; --level) {
        fanOut += "function f" + std::to_string(level) + "() {";
        for (int k = 0; k < 10; ++k)
            fanOut += " _.f" + std::to_string(level + 1) + "();";
        fanOut += " } ";
    }
    fanOut += "_.f0(); gui.after();";
    const Case cases[] = {
        {"direct recursion", "function f() { gui.t(); _.f(); } _.f(); gui.after();",
         "0:0 the script stopped: script functions nested more than 128 deep, in function f", 128},
        {"doubling recursion", "function f() { _.f(); _.f(); } _.f(); gui.after();",
         "0:0 the script stopped: script functions nested more than 128 deep, in function f", 0},
        {"a million steps", fanOut,
         "0:0 the script stopped: more than 1000000 evaluations and executions, in function f4", 310'340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const ScriptRunResult result = RunJavascript(c.m_text);
        EXPECT_EQ(result.m_faults, Trace{c.m_fault});
        EXPECT_EQ(result.m_trace.size(), c.m_calls);
        EXPECT_EQ(static_cast<size_t>(std::count(result.m_trace.begin(), result.m_trace.end(), "t()")),
                  result.m_trace.size())
            << "the run ends at the bound, before after()";
    }
    EXPECT_EQ(RunJavascript("function f() { gui.t(); _.f(); } _.f();").m_trace.size(), 128u)
        << "the 129th nested call does not run";
}

// The right operand runs the function that evaluates the same comparison again, which replaces
// the left operand's last value while the outer comparison still reads it.
TEST(CJavascriptParserTest, ReenteredComparisonKeepsItsOperands)
{
    const ScriptRunResult result =
        RunJavascript("function f() { if (gui.fresh() == _.f()) gui.equal(); } _.f(); gui.after();");
    EXPECT_EQ(result.m_trace.size(), 128u);
    EXPECT_EQ(result.m_faults.size(), 1u);
}

namespace {

std::string Repeated(const std::string& part, size_t count)
{
    std::string text;
    text.reserve(part.size() * count);
    for (size_t k = 0; k < count; ++k)
        text += part;
    return text;
}

} // namespace

// Hostile texts end normally or with one report naming a position; nothing overflows.
TEST(CJavascriptParserTest, HostileTextsEndWithAReport)
{
    struct Case
    {
        const char* m_name;
        std::string m_text;
        bool m_reported;
    };
    const std::string mega(1 << 20, 'a');
    const Case cases[] = {
        {"unterminated string", "gui.f('abc", true},
        {"unterminated comment", "gui.f(1); /* abc", true},
        {"a 1 MB identifier", "gui." + mega + "(1);", false},
        {"a 1 MB number", "gui.f(" + std::string(1 << 20, '7') + ");", false},
        {"a 1 MB string", "gui.f('" + mega + "');", false},
        {"300 nested parentheses", "gui.f(" + Repeated("(", 300) + "1" + Repeated(")", 300) + ");", true},
        {"a sum of 100000 terms", "gui.x = 1" + Repeated(" + 1", 100'000) + ";", true},
        {"100000 open parentheses", "gui.f(" + Repeated("(", 100'000), true},
        {"100000 nested parentheses", "gui.f(" + Repeated("(", 100'000) + "1" + Repeated(")", 100'000) + ");",
         true},
        {"100000 nested braces", Repeated("{", 100'000) + Repeated("}", 100'000), true},
        {"100000 nested ifs", Repeated("if (1 == 1) ", 100'000) + "gui.f();", true},
        {"100000 else ifs", "if (1 == 2) gui.f();" + Repeated(" else if (1 == 2) gui.f();", 100'000), true},
        {"a NUL byte", std::string("gui.f(1);\0gui.g();", 18), true},
        {"300 nested ifs", Repeated("if (1 == 1) ", 300) + "gui.f();", true},
        {"invalid UTF-8", "gui.f('\xff\xfe'); \xc3\x28", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const ScriptRunResult result = RunJavascript(c.m_text);
        EXPECT_EQ(result.m_faults.size(), c.m_reported ? 1u : 0u)
            << (result.m_faults.empty() ? "" : result.m_faults[0]);
        for (const std::string& fault : result.m_faults)
            EXPECT_NE(fault.rfind("0:0", 0), 0u) << "a parse fault names its position";
    }
}

TEST(CJavascriptParserTest, AMillionStatementsParse)
{
    const ScriptRunResult result = RunJavascript(Repeated("_.v = 1;", 1'000'000));
    EXPECT_EQ(result.m_faults.size(), 1u) << "two steps each: the run stops at the step bound";
}

namespace {

// Records every table cell that two actions want, with the answer of the robots' rule.
class JavascriptConflictRecorder final : public ISyntaxAnalysisConflicter
{
public:
    int32_t ResolveLLConflict(int32_t, int32_t) override { return 0; }
    SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry* existing,
                                       const SyntaxConflictEntry* candidate) override
    {
        const SyntaxResolution answer = CScriptRobot::ResolveTableConflict(existing, candidate);
        const bool existingShifts = existing->m_isReduce == 0;
        const bool candidateShifts = candidate->m_isReduce == 0;
        m_endsAsShift.push_back(answer == SyntaxResolution::Take ? candidateShifts : existingShifts);
        m_withShift.push_back(existingShifts || candidateShifts);
        return answer;
    }

    std::vector<bool> m_endsAsShift;
    std::vector<bool> m_withShift;
};

} // namespace

// Every contested cell holds a shift (the optional parts' empty reductions meet the shifts,
// and the dangling else meets its if), and ends as the shift.
TEST(CJavascriptParserTest, ContestedCellsEndAsShifts)
{
    JavascriptConflictRecorder recorder;
    ISyntaxAnalysis* analysis = CScriptRobot::CreateGrammarAnalysis(
        CJavascriptRobot::kTerminalCount, &recorder, CJavascriptRobot::DefineJavascriptGrammar);
    ASSERT_NE(analysis, nullptr);
    EXPECT_TRUE(analysis->Build());
    ASSERT_FALSE(recorder.m_endsAsShift.empty());
    for (size_t k = 0; k < recorder.m_endsAsShift.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(recorder.m_withShift[k]) << "two reductions met";
        EXPECT_TRUE(recorder.m_endsAsShift[k]);
    }
    ReleaseSyntaxAnalysis(analysis);
}
