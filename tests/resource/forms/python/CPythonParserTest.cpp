/*
 * Feeds short Python texts through the form-script reader and compares what ran with what was
 * expected. In the table tests RunPython turns a text into a trace of the calls and property sets
 * that reached the recording objects, a list of block errors and a list of faults, and a case
 * passes when these equal its literals. Two tests drive CPythonParser directly to show that
 * reading and running are separate steps, the run coming with the parser's destruction. The rest
 * check operator codes, nesting limits, growth of heap work with text size, and that the grammar's
 * table has no contested cells.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LEX/ISyntaxAnalysis.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "resource/forms/python/CPythonRobot.h"
#include "resource/forms/python/CPythonRule.h"
#include "resource/forms/support/PythonRecording.h"
#include "resource/support/HeapWorkGrowth.h"

namespace {

using PythonTrace = std::vector<std::string>;

// One script with everything it must produce. A case that leaves out m_blockErrors still checks
// them: the default is an empty list, so any block error fails it.
struct PythonRunCase
{
    const char* m_name;
    std::string m_text;
    PythonTrace m_trace;
    // Each entry is a line number, a space and the message, so "3 a dedent to a level no open
    // block has" belongs to the third line of m_text, counted from 1.
    PythonTrace m_blockErrors = {};
};

// Compares trace and block errors whole, order included, and accepts no fault. A text meant to
// stop with a fault therefore needs its own loop, as in the tests of positions and bounds below.
void ExpectPythonRuns(const PythonRunCase& c)
{
    SCOPED_TRACE(c.m_name);
    const PythonRunResult result = RunPython(c.m_text);
    EXPECT_EQ(result.m_trace, c.m_trace);
    EXPECT_EQ(result.m_blockErrors, c.m_blockErrors);
    EXPECT_TRUE(result.m_faults.empty()) << (result.m_faults.empty() ? "" : result.m_faults[0]);
}

// Builds the long inputs of the nesting and size tests; a count of 0 gives an empty text.
std::string PythonRepeated(const std::string& part, size_t count)
{
    std::string text;
    text.reserve(part.size() * count);
    for (size_t k = 0; k < count; ++k)
        text += part;
    return text;
}

} // namespace

// A line's indentation opens and closes blocks: a deeper line opens the body of the if or
// function defined on the line before, a shallower one returns to the block it matches.
TEST(CPythonParserTest, IndentationMakesTheBlocks)
{
    // The traces tell where a body ended. In the first case c() comes before a() and b() because
    // def only defines and the body runs at the later _.f(); were gui.c() taken into the body, it
    // would come last.
    const PythonRunCase cases[] = {
        {"a function body indented four spaces",
         "def f():\n    gui.a()\n    gui.b()\ngui.c()\n_.f()\n",
         {"c()", "a()", "b()"}},
        {"the same body indented one tab",
         "def f():\n\tgui.a()\n\tgui.b()\ngui.c()\n_.f()\n",
         {"c()", "a()", "b()"}},
        {"a tab and four spaces are one level", "def f():\n\tgui.a()\n    gui.b()\n_.f()\n", {"a()", "b()"}},
        {"an elif at the outer level is the if's second branch",
         "if 1 == 2:\n    gui.a()\nelif 1 == 1:\n    gui.b()\ngui.c()\n",
         {"b()", "c()"}},
        {"an else after an elif",
         "if 1 == 2:\n  gui.a()\nelif 2 == 3:\n  gui.b()\nelse:\n  gui.c()\n",
         {"c()"}},
        {"nested blocks close together",
         "def f():\n    if 1 == 1:\n        gui.a()\n        if 2 == 2:\n            gui.b()\n    "
         "gui.c()\ngui.d()\n_.f()\n",
         {"d()", "a()", "b()", "c()"}},
        {"a deeper line after a plain statement is a block of its own",
         "gui.a()\n    gui.b()\ngui.c()\n",
         {"a()", "b()", "c()"}},
        {"a dedent to two spaces with levels 0 and 4 open goes on at level 0",
         "if 1 == 2:\n    gui.a()\n  gui.b()\ngui.c()\n",
         {"b()", "c()"},
         {"3 a dedent to a level no open block has"}},
        {"blank lines change nothing",
         "\n\ndef f():\n\n    gui.a()\n   \n\n    gui.b()\n\t\n_.f()\n\n",
         {"a()", "b()"}},
        {"a body that ends with the text", "if 1 == 1:\n    gui.a()\n", {"a()"}},
    };
    for (const PythonRunCase& c : cases)
        ExpectPythonRuns(c);
}

// A comment runs to its line break and leaves it: a trailing comment ends nothing and a
// comment-only line reads as a blank line.
TEST(CPythonParserTest, CommentsEndBeforeTheirLineBreak)
{
    // The shallow comment at two spaces would be a dedent to a level no block has if it counted as
    // a line, and the missing block error proves it does not. The last two texts also end without
    // a line break, which a statement may not do.
    const PythonRunCase cases[] = {
        {"a trailing comment", "gui.a()  # note\ngui.b()\n", {"a()", "b()"}},
        {"a trailing comment after a function header", "def f():  # header\n    gui.a()\n_.f()\n", {"a()"}},
        {"comment-only lines inside a body at any indentation",
         "def f():\n    gui.a()\n  # shallow\n        # deep\n# none\n    gui.b()\ngui.c()\n_.f()\n",
         {"c()", "a()", "b()"}},
        {"a file of comments only", "# one\n   # two\n\t# three", {}},
        {"a comment as the last line", "gui.a()\n# end", {"a()"}},
    };
    for (const PythonRunCase& c : cases)
        ExpectPythonRuns(c);
}

TEST(CPythonParserTest, StatementsEndAtLineEndsAndSemicolons)
{
    // Recorded arguments appear with the first one moved to the end, so f(1, 2, 3) is traced as
    // f(2,3,1) and b(_.a, _.c) with 1 and 3 as b(3,1). In the case with defaults, gui.no() is
    // missing from the trace: all three arguments are passed and the default is never evaluated.
    const PythonRunCase cases[] = {
        {"two statements on one line", "gui.a(); gui.b()\n", {"a()", "b()"}},
        {"a semicolon after a line end is not put", "gui.a()\n;\n;; gui.b();\n", {"a()", "b()"}},
        {"a leading semicolon", ";gui.a()\n", {"a()"}},
        {"a property set", "gui.x = \"a\"\n", {"x=a"}},
        {"a member chain", "gui.child.g(1)\nqui_window.show()\n", {"child.g(1)", "qui_window.show()"}},
        {"chained targets share the value", "gui.x = gui.y = 'b'\n", {"x=b", "y=b"}},
        {"comma targets share the value", "_.a, _.b = 5\ngui.f(_.a, _.b)\n", {"f(5,5)"}},
        {"comma targets on objects", "gui.x, gui.y = 'v'\n", {"x=v", "y=v"}},
        {"arguments are kept with the first last", "gui.f(1, 2, 3)\n", {"f(2,3,1)"}},
        {"two formals bind in order",
         "def f(a, b):\n    gui.a(_.a)\n    gui.b(_.b)\n_.f(1, 2)\n",
         {"a(1)", "b(2)"}},
        {"a formal with a default declares its name", "def g(a=1):\n    gui.a(_.a)\n_.g(7)\n", {"a(7)"}},
        {"defaults among plain formals",
         "def g(a, b=gui.no(), c=3):\n    gui.b(_.a, _.c)\n_.g(1, 2, 3)\n",
         {"b(3,1)"}},
        {"a linked call runs a script function", "def f():\n    gui.a()\n_.f()\n", {"a()"}},
        {"a linked call of no function", "_.f()\ngui.a()\n", {"a()"}},
        {"a framework value as an argument", "gui.f(gui.fresh())\n", {"fresh()", "f(v1)"}},
    };
    for (const PythonRunCase& c : cases)
        ExpectPythonRuns(c);
}

TEST(CPythonParserTest, ValuesAreScannedAsTheLanguageSays)
{
    // Read the results with the first argument last: 1 == 1, 'a' == 'b' gives true and false,
    // traced as f(false,true). For 1 == 1 + 0 the expected false shows the grouping 1 == (1 + 0),
    // whose sum is not 1 here, since arithmetic gives null in these runs; (1 == 1) + 0 would have
    // traced null.
    const PythonRunCase cases[] = {
        {"a backslash keeps itself and drops the next character", "gui.f(\"a\\\"b\")\n", {"f(a\\b)"}},
        {"the same in single quotes", "gui.f('it\\'s')\n", {"f(it\\s)"}},
        {"empty strings", "gui.f(\"\", '')\n", {"f(,)"}},
        {"a string over a line break", "gui.f('a\nb')\n", {"f(a\nb)"}},
        {"not-equal written two ways",
         "gui.f(1 <> 2, 1 != 2, 1 <> 1, 1 != 1)\n",
         {"f(true,false,false,true)"}},
        {"equality", "gui.f(1 == 1, 'a' == 'b')\n", {"f(false,true)"}},
        {"comparison binds after arithmetic", "gui.f(1 == 1 + 0)\n", {"f(false)"}},
        {"parentheses group first", "gui.f((1 == 1))\n", {"f(true)"}},
        {"a fraction and an exponent", "gui.f(2.5e1)\n", {"f(25)"}},
        {"keywords keep their case", "Def.x = 1\ngui.f(1)\n", {"f(1)"}},
        {"a keyword's case makes a name", "_.Def = 1\ngui.f(_.Def)\n", {"f(1)"}},
    };
    for (const PythonRunCase& c : cases)
        ExpectPythonRuns(c);
}

TEST(CPythonParserTest, OperatorsMapToTheirCodes)
{
    struct Case
    {
        const char* m_text;
        int32_t m_code;
    };
    // Both spellings of not-equal share code 11, and 0 is the answer for a text that is no binary
    // operator, such as the assignment sign.
    const Case cases[] = {
        {"*", 1}, {"/", 2},  {"%", 3},   {"+", 4},   {"-", 5},   {">", 6}, {">=", 7},
        {"<", 8}, {"<=", 9}, {"==", 10}, {"!=", 11}, {"<>", 11}, {"=", 0}, {"===", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPythonRule::OperatorCode(c.m_text), c.m_code) << c.m_text;
}

// Branches join the if waiting in their block; one that has none to join is a block error,
// and the body written under it does not run.
TEST(CPythonParserTest, BranchesRunAsTheIfDecides)
{
    // Calls placed in conditions make evaluation visible: gui.c() in the first case would appear
    // in the trace if the elif were tested after the taken branch. Where a branch is refused, the
    // statements after its body still run, as d() shows.
    const PythonRunCase cases[] = {
        {"elif conditions after a taken branch are not evaluated",
         "if 1 == 1:\n    gui.a()\nelif gui.c() == 1:\n    gui.b()\nelse:\n    gui.e()\n",
         {"a()"}},
        {"an else after an else",
         "if 1 == 2:\n    gui.a()\nelse:\n    gui.b()\nelse:\n    gui.c()\n",
         {"b()"},
         {"5 a branch after an else"}},
        {"an else followed by elif",
         "if 1 == 2:\n    gui.a()\nelse:\n    gui.b()\nelif 1 == 1:\n    gui.c()\ngui.d()\n",
         {"b()", "d()"},
         {"5 a branch after an else"}},
        {"an elif with no if",
         "gui.a()\nelif 1 == 1:\n    gui.b()\ngui.c()\n",
         {"a()", "c()"},
         {"2 an elif or else with no open if"}},
        {"an else at another level than its if",
         "if 1 == 2:\n    gui.a()\n    else:\n        gui.b()\n",
         {},
         {"3 an elif or else with no open if"}},
    };
    for (const PythonRunCase& c : cases)
        ExpectPythonRuns(c);
}

// Where the text stops: the report names the line and column of the token or character.
TEST(CPythonParserTest, FaultsAreReportedWithTheirPosition)
{
    // m_fault is the only fault expected, written as line:column and a message, both counted from
    // 1.
    struct Case
    {
        const char* m_name;
        const char* m_text;
        PythonTrace m_trace;
        const char* m_fault;
    };
    // Columns point at the token that could not follow, which can be the line end itself. In
    // "gui.g(2) @" the stray character is the tenth, hence 2:10; in "_.a = b" the name is accepted
    // at column 7 and the line end at column 8 is refused. A text cut off after the eight
    // characters of "gui.f(1)" reports column 9, one past its end.
    const Case cases[] = {
        {"a triple-quoted text is one token", "gui.f(\"\"\"x\ny\"\"\")\n", {}, "1:7 syntax error"},
        {"brackets have no use", "gui.f([1])\n", {}, "1:7 syntax error"},
        {"nothing runs after a syntax error", "gui.f(1)\ngui.h(=)\n", {}, "2:7 syntax error"},
        {"a line break inside parentheses ends the line", "gui.f(1)\ngui.g(\n)\n", {}, "2:7 syntax error"},
        {"a stray character", "gui.f(1)\ngui.g(2) @\n", {}, "2:10 a character that starts no token"},
        {"the last line needs its line end",
         "gui.f(1)",
         {},
         "1:9 syntax error: the text ends inside a statement"},
        // As in JavaScript, a statement never begins with a bare identifier and an operand is
        // never a bare name.
        {"a plain call", "gui.a(1)\ndef f():\n    gui.g()\nf()\n", {}, "4:4 syntax error"},
        {"a plain assignment", "gui.a(1)\na = 1\ngui.f(_.a)\n", {}, "2:3 syntax error"},
        {"comma targets without links", "a, b = 1\n", {}, "1:2 syntax error"},
        {"a plain name as a value", "_.b = 2\n_.a = b\n", {}, "2:8 syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const PythonRunResult result = RunPython(c.m_text);
        EXPECT_EQ(result.m_trace, c.m_trace);
        EXPECT_EQ(result.m_faults, PythonTrace{c.m_fault});
    }
}

TEST(CPythonParserTest, TheProgramRunsWhenTheParserIsDestroyed)
{
    // The trace is shared with the recorder and outlives the parser, so it can be examined both
    // before and after the run.
    auto trace = std::make_shared<std::vector<std::string>>();
    RefPtr<ScriptRecorder> gui = MakeRef<ScriptRecorder>(trace, "");
    auto parser = std::make_unique<CPythonParser>(CLQQuiFormPrograms::Get(), nullptr);
    parser->GetIdentityManager()->SetObject("gui", gui.Get());
    // A true result means the text was read. The empty trace on the next line shows that none of
    // its calls has been made yet.
    EXPECT_TRUE(parser->StartText("gui.f(1)\nif 1 == 1:\n    gui.g(2)\n", 0));
    EXPECT_TRUE(trace->empty());
    // Destroying the parser starts the run, so gui must still be alive here; the local RefPtr
    // keeps it so.
    parser.reset();
    EXPECT_EQ(*trace, (PythonTrace{"f(1)", "g(2)"}));
}

TEST(CPythonParserTest, ParserWithoutProgramsFactoryRunsNothing)
{
    auto trace = std::make_shared<std::vector<std::string>>();
    // The inner scope ends the parser's life before the trace is checked. Without it the trace
    // would be empty simply because the run had not been due yet.
    RefPtr<ScriptRecorder> gui = MakeRef<ScriptRecorder>(trace, "");
    {
        CPythonParser parser(nullptr, nullptr);
        parser.GetIdentityManager()->SetObject("gui", gui.Get());
        EXPECT_TRUE(parser.StartText("def f():\n    if 1 == 1:\n        gui.f()\ngui.g()\n_.f()\n", 0));
    }
    EXPECT_TRUE(trace->empty());
}

// A sum nests one level per term, a product under it one more: 200 products summed stay
// within the nesting bound only when each product groups before the sums, and 300 terms
// of one operator do not.
TEST(CPythonParserTest, ProductsGroupBeforeSums)
{
    // The 200 products hold 399 operators. Grouped by precedence they nest about one level per
    // product, below 256; taken strictly left to right they would nest one level per operator and
    // exceed it.
    const PythonRunResult grouped = RunPython("gui.f(1 * 1" + PythonRepeated(" + 1 * 1", 199) + ")\n");
    EXPECT_EQ(grouped.m_trace, PythonTrace{"f(null)"});
    EXPECT_TRUE(grouped.m_faults.empty()) << (grouped.m_faults.empty() ? "" : grouped.m_faults[0]);
    // "gui.f(1" takes 7 columns and each " * 1" takes 4, so 257 factors end at column 7 + 256 * 4
    // = 1031. The report falls on the next star, at column 1033, where the product of those 257
    // factors is complete.
    const PythonRunResult flat = RunPython("gui.f(1" + PythonRepeated(" * 1", 300) + ")\n");
    EXPECT_EQ(flat.m_faults, PythonTrace{"1:1033 a construct nested more than 256 deep"});
}

// Deep indentation, deep expressions and endless recursion each stop with one report, at the
// place where the bound's count runs out.
TEST(CPythonParserTest, NestingAndRunsAreBounded)
{
    struct Case
    {
        const char* m_name;
        std::string m_text;
        const char* m_fault;
        size_t m_calls; // the t() that run
    };
    std::string indented;
    for (int level = 0; level < 300; ++level)
        indented += std::string(static_cast<size_t>(4 * level), ' ') + "if 1 == 1:\n";
    // In the parentheses case the opening ones fill columns 7 to 306, the 1 stands at 307 and the
    // closing ones start at 308, so the 257th is at 564. A fault raised while running has no place
    // in the text and carries 0:0 instead.
    const Case cases[] = {
        {"300 levels of indentation", indented, "257:1025 blocks nested more than 256 deep", 0},
        // The 257th closing parenthesis makes the expression 257 deep.
        {"300 nested parentheses",
         "gui.f(" + PythonRepeated("(", 300) + "1" + PythonRepeated(")", 300) + ")\n",
         "1:564 a construct nested more than 256 deep", 0},
        {"direct recursion", "def f():\n    gui.t()\n    _.f()\n_.f()\ngui.after()\n",
         "0:0 the script stopped: script functions nested more than 128 deep, in function f", 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const PythonRunResult result = RunPython(c.m_text);
        EXPECT_EQ(result.m_faults, PythonTrace{c.m_fault});
        // Round brackets build a vector of m_calls copies of "t()"; a count of 0 gives the empty
        // trace of a text that never ran.
        EXPECT_EQ(result.m_trace, PythonTrace(c.m_calls, "t()"))
            << "the run ends at the bound, before after()";
    }
    EXPECT_EQ(RunPython("def f():\n    gui.t()\n    _.f()\n_.f()\n").m_trace.size(), 128u)
        << "the 129th nested call does not run";
    // 1200 spaces are 4 * 300, so the call is the body of the innermost if. All the conditions are
    // true, and only the refused nesting keeps it from running.
    EXPECT_TRUE(RunPython(indented + std::string(1200, ' ') + "gui.f()\n").m_trace.empty())
        << "nothing runs after the blocks went too deep";
}

// Hostile texts end normally or with one report naming a line, in work linear in their size:
// each is read at a quarter of its size and at its size (see note [counted work]).
TEST(CPythonParserTest, HostileTextsEndWithAReport)
{
    struct Case
    {
        const char* m_name;
        std::function<std::string(size_t scale)> m_make; // scale 4 is the full size
    };
    // Wraps a text that does not scale, so it is read twice at one size and the growth check
    // compares equal sizes.
    const auto fixed = [](std::string text) { return [text](size_t) { return text; }; };
    const Case cases[] = {
        {"an unterminated string", fixed("gui.f('abc\n")},
        {"an unterminated triple-quoted text", fixed("gui.f(\"\"\"abc\n")},
        {"mixed tabs and spaces", fixed("def f():\n \t gui.a()\n\t  gui.b()\n  \tgui.c()\n_.f()\n")},
        {"3000 lines each indented one more space",
         [](size_t scale) {
             std::string staircase;
             for (size_t line = 0; line < 750 * scale; ++line)
                 staircase += std::string(line, ' ') + "gui.f()\n";
             return staircase;
         }},
        {"20000 dedents",
         [](size_t scale) { return PythonRepeated("if 1 == 1:\n    gui.f()\n", 5'000 * scale); }},
        {"20000 dedents through two levels",
         [](size_t scale) {
             // At scale 4 this is 10,000 repeats, each closing two blocks at once.
             return PythonRepeated("if 1 == 1:\n  if 2 == 2:\n    gui.f()\n", 2'500 * scale);
         }},
        {"a 1 MB line", [](size_t scale) { return "gui.f('" + std::string(scale << 18, 'a') + "')\n"; }},
        {"a 1 MB run of blanks", [](size_t scale) { return std::string(scale << 18, ' ') + "gui.f()\n"; }},
        {"CR-only line ends", fixed("def f():\r    gui.a()\rgui.b()\r_.f()\r")},
        {"a NUL byte", fixed(std::string("gui.f(1)\n\0gui.g()\n", 19))},
        {"invalid UTF-8", fixed("gui.f('\xff\xfe')\n\xc3\x28\n")},
        {"100000 nested parentheses",
         [](size_t scale) {
             return "gui.f(" + PythonRepeated("(", 25'000 * scale) + "1" +
                    PythonRepeated(")", 25'000 * scale) + ")\n";
         }},
    };
    (void)RunPython("gui.f()\n"); // builds the grammar's tables outside the counts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Index 0 holds the quarter-size reading and index 1 the full one: scale / 4 gives 0 for 1
        // and 1 for 4.
        HeapWork work[2];
        size_t sizes[2];
        for (size_t scale : {1u, 4u}) {
            const std::string text = c.m_make(scale);
            // Started after the text is built, so the cost of making the input stays out of the
            // count.
            HeapWorkCounter counter;
            const PythonRunResult result = RunPython(text);
            work[scale / 4] = counter.Get();
            sizes[scale / 4] = text.size();
            EXPECT_LE(result.m_faults.size(), 1u) << "scale " << scale;
            // Searching backwards from position 0 can match only at the start, so this tests for
            // the prefix "0:", which marks a fault without a line.
            for (const std::string& fault : result.m_faults)
                EXPECT_NE(fault.rfind("0:", 0), 0u) << "a reading fault names its line: " << fault;
        }
        EXPECT_TRUE(WorkGrowsLinearly(work[0], sizes[0], work[1], sizes[1]));
    }
}

TEST(CPythonParserTest, CrOnlyLineEndsReadAsLines)
{
    // b() before a() shows that the carriage return after gui.a() ended that line and the
    // unindented gui.b() closed the body.
    const PythonRunResult result = RunPython("def f():\r    gui.a()\rgui.b()\r_.f()\r");
    EXPECT_EQ(result.m_trace, (PythonTrace{"b()", "a()"}));
    EXPECT_TRUE(result.m_faults.empty());
}

namespace {

// Records every table cell that two actions want, with the answer of the robots' rule.
class PythonConflictRecorder final : public ISyntaxAnalysisConflicter
{
public:
    // Required by the interface; the answer plays no part in the checks, which look at LR
    // conflicts only.
    int32_t ResolveLLConflict(int32_t, int32_t) override { return 0; }
    SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry* existing,
                                       const SyntaxConflictEntry* candidate) override
    {
        // The decision is the robots' own, so the table is built as they would build it and
        // recording does not alter the outcome.
        const SyntaxResolution answer = CScriptRobot::ResolveTableConflict(existing, candidate);
        const bool existingShifts = existing->m_isReduce == 0;
        const bool candidateShifts = candidate->m_isReduce == 0;
        // Take puts the candidate in the cell, any other answer leaves the existing action there.
        // A shift offered to a cell holding a reduction and taken is stored as {false, true,
        // true}.
        m_calls.push_back({existingShifts, candidateShifts,
                           answer == SyntaxResolution::Take ? candidateShifts : existingShifts});
        return answer;
    }

    struct Call
    {
        bool m_existingShifts;
        bool m_candidateShifts;
        bool m_endsAsShift;
    };
    std::vector<Call> m_calls;
};

} // namespace

// The tables drop the optional parts' empty productions (see ScriptChildren), which removes
// every cell where a shift met an empty reduction: no cell is contested, and the ones a
// grammar change brings must end as shifts.
TEST(CPythonParserTest, NoCellIsContested)
{
    // The analysis is given this object's address and calls it back, so it must stay alive until
    // the table is built.
    PythonConflictRecorder recorder;
    ISyntaxAnalysis* analysis =
        CreateSyntaxLALRAnalysis(CPythonRobot::kTerminalCount, &recorder, SyntaxDumps::Quiet);
    ASSERT_NE(analysis, nullptr);
    ASSERT_TRUE(CPythonRobot::DefinePythonGrammar(*analysis));
    EXPECT_TRUE(analysis->Build());
    // Runs only if a cell was contested, and then tells for each conflict what met and what won,
    // which the plain emptiness check after it cannot.
    for (size_t k = 0; k < recorder.m_calls.size(); ++k) {
        SCOPED_TRACE(k);
        const PythonConflictRecorder::Call& call = recorder.m_calls[k];
        EXPECT_TRUE(call.m_existingShifts || call.m_candidateShifts) << "two reductions met";
        EXPECT_TRUE(call.m_endsAsShift);
    }
    EXPECT_TRUE(recorder.m_calls.empty());
    ReleaseSyntaxAnalysis(analysis);
}
