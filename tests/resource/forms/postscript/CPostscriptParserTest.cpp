/*
 * Feeds short PostScript texts to the parser and checks which operator calls reach the notifier,
 * with which operands, and what is left in the operand list at the end. One robot, which holds the
 * operator ids and the scanner, and one recorder, which notes the calls and takes operands, are
 * shared by all runs within a test. Most tests are tables handed to ExpectRuns; those about a scan
 * that stops early also capture the debug output and count its warnings. The last test drives the
 * parser directly and compares the heap work at two input sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/support/DebugCapture.h"
#include "resource/forms/support/PostscriptRecording.h"
#include "resource/support/HeapWorkGrowth.h"

// Under the address sanitizer its runtime counts the bytes allocated and not yet freed.
#if defined(__SANITIZE_ADDRESS__)
#define QXV_PS_TEST_HEAP_BYTES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test has an #if of its own because a preprocessor without __has_feature could not
// parse the call, even behind a defined() check on the same line.
#define QXV_PS_TEST_HEAP_BYTES 1
#endif
#endif
#ifdef QXV_PS_TEST_HEAP_BYTES
// Declared by hand and only in sanitizer builds, since the sanitizer's runtime supplies the
// function.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace ps_parser_test {

using PsCalls = std::vector<std::string>;

// One text and what it must give. A call is written as id, name and the operands in parentheses,
// newest first, with id 0 for an unregistered name. An operand is its text, a colon and its type:
// in these tables integers show 2, hexadecimal strings 5, arrays 6 and names inside arrays 1.
struct PsCase
{
    const char* name;
    std::string text;
    PsCalls calls;
    std::string left; // the operand list at the end, newest first
};

// The warnings the front end wrote: each ends with this.
size_t PsWarnings(const DebugCapture& capture)
{
    // Counts by the shared closing phrase, so other debug output does not matter. Each search
    // resumes one character after the last hit.
    size_t count = 0;
    const std::string& text = capture.GetText();
    for (size_t at = text.find("the reading ends there"); at != std::string::npos;
         at = text.find("the reading ends there", at + 1))
        ++count;
    return count;
}

// A robot with the drawing reader's registrations; translate and scale take two operands.
class CPostscriptParserTest : public ::testing::Test
{
protected:
    CPostscriptParserTest()
    {
        // The ids come back in the recorded calls. Names are matched without regard to case:
        // TRANSLATE also reports 65537, though the call keeps the spelling of the text.
        robot.RegisterOperator("translate", 65537);
        robot.RegisterOperator("scale", 65538);
        robot.RegisterOperator("gsave", 1);
        robot.RegisterOperator("grestore", 2);
        robot.RegisterOperator("image", 33);
    }

    PostscriptRun Run(const std::string& text) { return RunPostscript(robot, recorder, text); }

    void ExpectRuns(const std::vector<PsCase>& cases)
    {
        for (const PsCase& c : cases) {
            SCOPED_TRACE(c.name);
            const PostscriptRun result = Run(c.text);
            EXPECT_EQ(result.m_calls, c.calls);
            EXPECT_EQ(result.m_left, c.left);
        }
    }

    CPostscriptRobot robot;
    // Gives the number of operands the recorder takes for a name. A name that is not listed takes
    // none, so its operands stay for the next call. TRANSLATE has its own entry beside translate.
    PostscriptRecorder recorder{{{"translate", 2}, {"TRANSLATE", 2}, {"scale", 2}}};
};

TEST_F(CPostscriptParserTest, NamesAreOperatorCallsWithTheOperandsNewestFirst)
{
    // In "1 2 3 translate moveto" the first call sees 3, 2 and 1, the recorder takes the newest
    // two, and moveto sees the 1 that remains. A literal name such as /x is reported as a call
    // too, with its slash, and does not become an operand. An integer ends at its last digit, so
    // 12ab is the operand 12 followed by the name ab.
    const std::vector<PsCase> cases = {
        {"registered", "10 20 translate", {"65537 translate (20:2 10:2)"}, ""},
        {"another case", "10 20 TRANSLATE", {"65537 TRANSLATE (20:2 10:2)"}, ""},
        {"unregistered", "1 2 moveto", {"0 moveto (2:2 1:2)"}, "2:2 1:2"},
        {"two taken, the rest stays",
         "1 2 3 translate moveto",
         {"65537 translate (3:2 2:2 1:2)", "0 moveto (1:2)"},
         "1:2"},
        {"no operands", "gsave grestore", {"1 gsave ()", "2 grestore ()"}, ""},
        {"literal name", "/x 5 def", {"0 /x ()", "0 def (5:2)"}, "5:2"},
        {"slashes and commas inside names", "a/b,c // x", {"0 a/b,c ()", "0 // ()", "0 x ()"}, ""},
        {"a slash is no sign", "x /5 7 y", {"0 x ()", "0 /5 ()", "0 y (7:2)"}, "7:2"},
        {"name characters", "a.b-1 x_y*", {"0 a.b-1 ()", "0 x_y* ()"}, ""},
        {"signed integers", "+5 -5 007 x", {"0 x (007:2 -5:2 +5:2)"}, "007:2 -5:2 +5:2"},
        {"name right after an integer", "12ab", {"0 ab (12:2)"}, "12:2"},
        {"tabs and line breaks", "1\t2\r\n3\rx\n", {"0 x (3:2 2:2 1:2)"}, "3:2 2:2 1:2"},
    };
    ExpectRuns(cases);
}

TEST_F(CPostscriptParserTest, OperandsAreTokensArraysAndNothingForProcedures)
{
    // Inside an array a name is an element and makes no call. A procedure's content is neither
    // reported nor kept: at the top level it leaves nothing, so "1 {2} [3] x" passes just [3] and
    // 1, while inside an array it leaves one element, printed as a dash.
    const std::vector<PsCase> cases = {
        {"hexadecimal string", "<41ff> show", {"0 show (41ff:5)"}, "41ff:5"},
        {"empty hexadecimal string", "<> x", {"0 x (:5)"}, ":5"},
        {"array", "[1 2 /x] x", {"0 x ([1:2 2:2 /x:1]:6)"}, "[1:2 2:2 /x:1]:6"},
        {"names in an array are elements", "[a <0F>]", {}, "[a:1 0F:5]:6"},
        {"nested arrays", "[1 [2] 3] x", {"0 x ([1:2 [2:2]:6 3:2]:6)"}, "[1:2 [2:2]:6 3:2]:6"},
        {"empty array", "[] x", {"0 x ([]:6)"}, "[]:6"},
        {"procedure", "{ 1 2 add } x", {"0 x ()"}, ""},
        {"procedure with arrays and procedures", "{ [1] {2} x } y", {"0 y ()"}, ""},
        {"procedure in an array", "[{ 1 2 add }] x", {"0 x ([-]:6)"}, "[-]:6"},
        {"array after a procedure", "1 {2} [3] x", {"0 x ([3:2]:6 1:2)"}, "[3:2]:6 1:2"},
        {"closer of the other kind", "[1 2} x", {"0 x ([1:2 2:2]:6)"}, "[1:2 2:2]:6"},
    };
    ExpectRuns(cases);
}

// A percent sign starts a comment that runs to the end of its line, a second percent sign
// included, so the structuring comments of a conforming file are skipped like any other.
TEST_F(CPostscriptParserTest, CommentsRunToTheEndOfTheirLine)
{
    const std::vector<PsCase> cases = {
        {"header and structuring comments",
         "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\n%%EndComments\n10 20 translate\n",
         {"65537 translate (20:2 10:2)"},
         ""},
        {"after operands", "1 % 2 x\n3 y", {"0 y (3:2 1:2)"}, "3:2 1:2"},
        {"empty comment", "%\n5 y", {"0 y (5:2)"}, "5:2"},
        {"carriage return ends it", "%a\r5 y", {"0 y (5:2)"}, "5:2"},
        {"percent signs inside", "%a%b%%\n5 y", {"0 y (5:2)"}, "5:2"},
        {"at the end without a line break", "1 x %%EOF", {"0 x (1:2)"}, "1:2"},
        {"at the end with a line break", "1 x\n%%EOF\n", {"0 x (1:2)"}, "1:2"},
        {"percent sign alone at the end", "1 x %", {"0 x (1:2)"}, "1:2"},
    };
    // One capture spans the whole table, so the zero below holds for all of its cases together.
    DebugCapture capture("forms");
    ExpectRuns(cases);
    EXPECT_EQ(PsWarnings(capture), 0u) << capture.GetText();
    // Runs the texts a second time because ExpectRuns does not look at whether the end was
    // reached.
    for (const PsCase& c : cases)
        EXPECT_TRUE(Run(c.text).m_readToEnd) << c.name << ": a comment may end the text";
}

// What the front end does not read (real numbers, parenthesised strings, a sign without a
// digit, a colon) ends the scan with a warning naming the place; the calls before stand.
TEST_F(CPostscriptParserTest, ACharacterThatStartsNoTokenEndsTheScanWithAWarning)
{
    struct Case
    {
        const char* name;
        std::string text;
        PsCalls calls;
        std::string left;
        const char* place;
    };
    // In "1 0.5 scale" the 1 and the 0 are read as integers, then the full stop at column 4 ends
    // the scan; scale is never reached and both operands stay. For the hexadecimal string the
    // place is its opening bracket at column 3, not the wrong letter at column 5.
    const Case cases[] = {
        {"real number", "1 0.5 scale", {}, "0:2 1:2", "line 1, column 4"},
        {"parenthesised string", "(text) show", {}, "", "line 1, column 1"},
        {"colon after a name", "a\n b: c", {"0 a ()", "0 b ()"}, "", "line 2, column 3"},
        {"sign without a digit", "1 x + 2 y", {"0 x (1:2)"}, "1:2", "line 1, column 5"},
        {"full stop", "1 . y", {}, "1:2", "line 1, column 3"},
        {"angle bracket alone", "1 > y", {}, "1:2", "line 1, column 3"},
        {"letter in a hexadecimal string", "x <4g> y", {"0 x ()"}, "", "line 1, column 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of one warning belongs to this text alone.
        DebugCapture capture("forms");
        const PostscriptRun run = Run(c.text);
        EXPECT_EQ(run.m_calls, c.calls);
        EXPECT_EQ(run.m_left, c.left);
        EXPECT_FALSE(run.m_readToEnd);
        EXPECT_EQ(PsWarnings(capture), 1u) << capture.GetText();
        EXPECT_NE(capture.GetText().find(c.place), std::string::npos) << capture.GetText();
    }
}

TEST_F(CPostscriptParserTest, FramesCloseOnAnyCloserAndStayUnreportedWhenOpen)
{
    const std::string deepest = std::string(256, '[') + "1" + std::string(256, ']') + " x";
    // Whatever an unfinished frame has gathered is dropped with it: "0 [1 [2" leaves only the 0
    // that came before the outer bracket. A closer without a frame has no effect.
    const std::vector<PsCase> cases = {
        {"closers with no open frame", "] } 1 x", {"0 x (1:2)"}, "1:2"},
        {"array open at the end", "[1 {2} 3", {}, ""},
        {"procedure open at the end", "1 { x", {}, "1:2"},
        {"array open in an array at the end", "0 [1 [2", {}, "0:2"},
        {"hexadecimal string open at the end", "1 x <41", {"0 x (1:2)"}, "1:2"},
    };
    ExpectRuns(cases);

    const PostscriptRun deep = Run(deepest);
    ASSERT_EQ(deep.m_calls.size(), 1u) << "256 levels are read";
    // Compares the opening brackets, the innermost element and the first two closers, which shows
    // that none of the 256 levels was lost or merged on the way in.
    const std::string start = "0 x (" + std::string(256, '[') + "1:2]:6]:6";
    EXPECT_EQ(deep.m_calls[0].substr(0, start.size()), start);
}

TEST_F(CPostscriptParserTest, AnOpenerPastTheNestingBoundEndsTheScan)
{
    struct Case
    {
        const char* name;
        std::string text;
        PsCalls calls;
    };
    // Brackets and braces count towards one bound: 200 and 57 make 257, one more than the 256
    // levels that are read. After "a " the 257th opener stands at column 2 + 257 = 259 in all
    // three texts, the place the warning must name.
    const Case cases[] = {
        {"257 brackets", "a " + std::string(257, '[') + std::string(257, ']') + " b", {"0 a ()"}},
        {"257 braces", "a " + std::string(257, '{') + std::string(257, '}') + " b", {"0 a ()"}},
        {"mixed", "a " + std::string(200, '[') + std::string(57, '{') + "} b", {"0 a ()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugCapture capture("forms");
        const PostscriptRun run = Run(c.text);
        EXPECT_EQ(run.m_calls, c.calls);
        EXPECT_EQ(run.m_left, "");
        EXPECT_EQ(PsWarnings(capture), 1u) << capture.GetText();
        EXPECT_NE(capture.GetText().find("line 1, column 259"), std::string::npos) << capture.GetText();
    }
}

TEST_F(CPostscriptParserTest, WithoutANotifierTheTextIsReadAndNothingReported)
{
    // It is the notifier that takes operands, so without one translate and x leave the list as it
    // is. The procedure {y} adds nothing to it, as elsewhere.
    CPostscriptParser parser(&robot, nullptr);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("1 2 translate [3] x <41> {y} 4", "rb");
    EXPECT_TRUE(parser.StartStream(stream.Get(), nullptr));
    EXPECT_EQ(PostscriptOperandsText(parser.GetOperands()), "4:2 41:5 [3:2]:6 2:2 1:2")
        << "every operand is collected to the end, none taken";
}

TEST_F(CPostscriptParserTest, TheRobotBuildsItsScannerOnceForEveryParser)
{
    // Must come before the first run of this test, which builds the scanner. The pointer kept
    // below then shows that the second run uses the same one.
    EXPECT_EQ(robot.GetScanner(), nullptr) << "built on first use";
    EXPECT_EQ(Run("1 2 translate").m_calls, PsCalls{"65537 translate (2:2 1:2)"});
    ILexScanner* scanner = robot.GetScanner();
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(Run("3 x").m_calls, PsCalls{"0 x (3:2)"});
    EXPECT_EQ(robot.GetScanner(), scanner);
    // A later registration replaces the id, for the next parser.
    robot.RegisterOperator("X", 7);
    EXPECT_EQ(Run("x").m_calls, PsCalls{"7 x ()"});
}

// Hostile input ends normally or with its warning, in work and memory linear in its size
// (see note [counted work]); the sanitizers watch for leaks and overflows.
TEST_F(CPostscriptParserTest, BadInputEndsNormallyOrWithItsWarning)
{
    struct Case
    {
        const char* name;
        std::string (*make)(size_t scale); // scale 4 is the full size
        size_t warnings;
        size_t calls;
    };
    // The warnings and calls are those at scale 4, where 4 << 18 is 1048576 bytes and 4 * 250000
    // is a million. Closers without a frame are passed over, so the x after them is still called,
    // while a million openers stop at the nesting bound with one warning. Each invalid UTF-8 group
    // ends in a blank and counts as one name, which makes 4000.
    const Case cases[] = {
        {"10 MB of integers without an operator",
         [](size_t scale) {
             std::string text;
             for (size_t k = 0; text.size() < scale * 2'500'000; ++k)
                 text += std::to_string(k % 100'000) + ' ';
             return text;
         },
         0, 0},
        {"1 MB name", [](size_t scale) { return "1 " + std::string(scale << 18, 'n') + " 2"; }, 0, 1},
        {"1 MB hexadecimal string", [](size_t scale) { return "<" + std::string(scale << 18, 'a') + "> x"; },
         0, 1},
        {"hexadecimal string never closed",
         [](size_t scale) { return "x <" + std::string(scale << 18, '0'); }, 0, 1},
        {"10^6 closing brackets", [](size_t scale) { return std::string(scale * 250'000, ']') + " x"; }, 0,
         1},
        {"10^6 nested procedures", [](size_t scale) { return "x " + std::string(scale * 250'000, '{'); }, 1,
         1},
        {"NUL bytes", [](size_t scale) { return "1 x" + std::string(scale * 1000, '\0') + " y"; }, 0, 2},
        {"invalid UTF-8",
         [](size_t scale) {
             std::string text;
             for (size_t k = 0; k < scale * 1000; ++k)
                 text += "\xC3\xFF\xFE\x80 ";
             return text;
         },
         0, 4000},
    };
    (void)Run("1 x"); // builds the robot's scanner outside the counts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugCapture capture("forms");
        HeapWork work[2];
        size_t sizes[2];
        // The integer division scale / 4 turns 1 and 4 into the indexes 0 and 1 of the two arrays.
        for (size_t scale : {1u, 4u}) {
            const std::string text = c.make(scale);
            CPostscriptParser parser(&robot, &recorder);
            RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text, "rb");
#ifdef QXV_PS_TEST_HEAP_BYTES
            // Taken once the text, the parser and the stream exist, so that the difference covers
            // what the parse itself adds. The parser lives to the end of this pass and still holds
            // its operands when the second reading is made.
            const size_t heapBefore = __sanitizer_get_current_allocated_bytes();
#endif
            // Starts after the text and the stream are built, which keeps their allocations out of
            // the count.
            HeapWorkCounter counter;
            (void)parser.StartStream(stream.Get(), nullptr);
            work[scale / 4] = counter.Get();
            sizes[scale / 4] = text.size();
#ifdef QXV_PS_TEST_HEAP_BYTES
            // What the parse holds at its end against the text it came from: the operands of
            // the integers hold about 14 bytes for each byte of theirs.
            const size_t held = __sanitizer_get_current_allocated_bytes() - heapBefore;
            // The fixed 65536 bytes allow for costs that do not depend on the length, which would
            // outweigh the factor of 24 on the smaller texts.
            EXPECT_LT(held, 24 * text.size() + 65536) << "scale " << scale;
#endif
            if (scale == 4) {
                EXPECT_EQ(recorder.m_calls.size(), c.calls);
                EXPECT_EQ(PsWarnings(capture), c.warnings) << capture.GetText().substr(0, 300);
            }
            // The recorder outlives the parser and is used directly here, so calls left from scale
            // 1 would be added to the count checked at scale 4.
            recorder.m_calls.clear();
            capture.Clear();
        }
        // Compares the work at both sizes in relation to the text lengths, so no absolute limit
        // has to be kept up to date.
        EXPECT_TRUE(WorkGrowsLinearly(work[0], sizes[0], work[1], sizes[1]));
    }
}

} // namespace ps_parser_test
