/*
 * Runs whole Basic forms through CLQQuiFormFactory and compares what reached the window with an
 * expected call log. Read puts the signature line before a body and loads it into a
 * RecordingWindow, whose log collects control creations, property settings and calls in the order
 * they happen. Warnings are counted separately from the captured debug text, because a load
 * returns true even when the reader stops at a broken line. The factory and window live for one
 * test, so a second Read adds to the same log unless the test replaces the window.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/DebugCapture.h"
#include "common/support/TestMemoryStream.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/support/FormDoubles.h"
#include "resource/support/HeapWorkGrowth.h"

namespace {

constexpr char kSignatureLine[] = "'Parser=QXV.QFP.Basic\r\n";

// A Basic form read by the form registry into a recording window that knows the methods
// "AddItem" and "OnLoad".
class BasicFormTest : public ::testing::Test
{
protected:
    // Returns what the factory returns, which is true for a form that stops halfway as well; tests
    // of broken forms therefore check the log and the warnings too.
    bool Read(const std::string& body)
    {
        RefPtr<TestMemoryStream> stream =
            TestMemoryStream::Create(kSignatureLine + body, "rb", "forms/main.frm");
        return factory->LoadStream(stream.Get(), window.Get(), 0);
    }
    const CallLog& Log() { return window->GetLog(); }
    // Finds the first control made under a variable's name, or null if none was created. The
    // pointer is borrowed from the window's list, so it must not outlive the window.
    RecordingControl* Made(const std::string& name)
    {
        for (const RefPtr<RecordingControl>& control : window->GetMade()) {
            if (name == control->GetName())
                return control.Get();
        }
        return nullptr;
    }
    // How many warnings of the reader the capture holds.
    static size_t Warnings(const DebugCapture& capture)
    {
        size_t count = 0;
        for (size_t at = capture.GetText().find("Basic form:"); at != std::string::npos;
             at = capture.GetText().find("Basic form:", at + 1))
            ++count;
        return count;
    }

    // The factory is kept across the reads of a test, which lets a test show that nothing declared
    // in one form reaches the next.
    RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>();
    // The set decides which function blocks run and which bare calls arrive: OnLoad is needed for
    // the statements of these forms to run at all.
    RefPtr<RecordingWindow> window = MakeRef<RecordingWindow>(std::set<std::string>{"AddItem", "OnLoad"});
};

TEST_F(BasicFormTest, StatementsBuildOneControlPerVariableAndHandItToTheWindow)
{
    DebugCapture capture("forms");
    EXPECT_TRUE(Read("dim b as box\n"
                     "dim s as static\n"
                     "function OnLoad()\n"
                     "  set s.text = \"hi\"\n"
                     "  call b.AddItem(s)\n"
                     "  call AddItem(b)\n"
                     "end function\n"));
    // Controls are created at their first use and not at their dim line: b is declared first, yet
    // s is created first because the set statement needs it. An argument written #s stands for the
    // control s itself.
    EXPECT_EQ(Log(), (CallLog{"create static s", "s.set text=\"hi\"", "create box b", "b.AddItem(#s)",
                              "window.AddItem(#b)"}));
    RecordingControl* box = Made("b");
    RecordingControl* label = Made("s");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(box->GetKind(), "box");
    EXPECT_EQ(label->GetPropertyText("text"), "\"hi\"");
    ASSERT_EQ(box->GetItems().size(), 1u);
    // The cast makes both sides pointers to the same interface, so the comparison is one of object
    // identity.
    EXPECT_EQ(box->GetItems()[0], static_cast<IQXVObject*>(label));
    ASSERT_EQ(window->GetItems().size(), 1u);
    EXPECT_EQ(window->GetItems()[0], static_cast<IQXVObject*>(box));
    EXPECT_EQ(Warnings(capture), 0u) << capture.GetText();
}

// The recording control answers Count with 7, which is how the stored value shows up in the later
// Show call.
TEST_F(BasicFormTest, IntoStoresACallsResultInADataVariableOnly)
{
    EXPECT_TRUE(Read("dim b as box\n"
                     "dim n as integer\n"
                     "dim c as static\n"
                     "function OnLoad()\n"
                     "  call b.Count() into n\n"
                     "  call b.Show(n)\n"
                     "  call b.Count() into c\n"
                     "  call c.Show(c)\n"
                     "  call ghost.Show(1)\n"
                     "  set ghost.text = 1\n"
                     "end function\n"));
    // The second Count is logged before c is created, so naming c after into does not create it.
    // The control appears when c.Show needs it, and c then receives itself as argument.
    EXPECT_EQ(Log(), (CallLog{"create box b", "b.Count()", "b.Show(7)", "b.Count()", "create static c",
                              "c.Show(#c)"}))
        << "into a control variable stores nothing; an undeclared name does nothing";
}

TEST_F(BasicFormTest, ValuesArriveWithTheirKinds)
{
    struct Case
    {
        const char* argument;
        const char* received;
    };
    // Integers beyond 32 bits stop at the nearest limit, so 99999999999 arrives as 2147483647. An
    // exponent is dropped, giving 12 for 12e5. In strings, backslash r arrives as a line feed and
    // backslash n as a carriage return, while a backslash before another letter, as in \q, just
    // disappears.
    const Case cases[] = {
        {"true", "1"},
        {"YES", "1"},
        {"NO", "0"},
        {"false", "0"},
        {"1.5", "f1.5000000"},
        {"-7", "-7"},
        {"+12", "12"},
        {"99999999999", "2147483647"},
        {"-99999999999", "-2147483648"},
        {"12e5", "12"},
        {"\"a\\rb\\nc\\\"d\\qe\"", "\"a\nb\rc\"dqe\""},
        {"\"\"", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // A new window per case empties the log, so each comparison sees one form.
        window = MakeRef<RecordingWindow>(std::set<std::string>{"OnLoad"});
        EXPECT_TRUE(Read(std::string("dim b as box\nfunction OnLoad()\ncall b.f(") + c.argument +
                         ")\nend function\n"));
        EXPECT_EQ(Log(), (CallLog{"create box b", std::string("b.f(") + c.received + ")"}));
    }
}

TEST_F(BasicFormTest, AnIdentifierArgumentIsADataValueOrAControl)
{
    EXPECT_TRUE(Read("dim b as box\n"
                     "dim n as integer\n"
                     "dim p as picture\n"
                     "function OnLoad()\n"
                     "  call b.Count() into n\n"
                     "  call b.f(n, p, nothing)\n"
                     "end function\n"));
    // The integer n passes its stored 7 without any control being made for it. The picture p is
    // created while the arguments are gathered, hence before the call is logged, and the
    // undeclared name nothing arrives as null.
    EXPECT_EQ(Log(), (CallLog{"create box b", "b.Count()", "create picture p", "b.f(7,#p,#null)"}));
}

TEST_F(BasicFormTest, ArgumentsArriveInDocumentOrder)
{
    EXPECT_TRUE(Read("dim b as box\nfunction OnLoad()\ncall b.f(1, 2, 3)\ncall b.g(\"x\", 4)\ncall "
                     "b.h()\nend function\n"));
    EXPECT_EQ(Log(), (CallLog{"create box b", "b.f(1,2,3)", "b.g(\"x\",4)", "b.h()"}));
}

// The window lacks Other, so its first block is skipped, including the call to AddItem, which the
// window does know. Having been met once, the name counts as declared and its second block runs.
// The box is created once and shared by the blocks.
TEST_F(BasicFormTest, FunctionBlocksRunWhenTheWindowKnowsTheirName)
{
    EXPECT_TRUE(Read("dim b as box\n"
                     "function OnLoad()\n  call b.a()\nend function\n"
                     "function Other(box x, static y)\n  call b.skipped()\n  call AddItem(b)\nend function\n"
                     "function OnLoad()\n  call Other()\n  call b.c()\nend function\n"
                     "function Other()\n  call b.again()\nend function\n"));
    EXPECT_EQ(Log(), (CallLog{"create box b", "b.a()", "b.c()", "b.again()"}))
        << "a skipped block runs nothing, a bare call of its name does nothing, and a second block of "
           "a declared name runs";
}

TEST_F(BasicFormTest, SignatureAndCommentsBuildNothingAndWarnNothing)
{
    DebugCapture capture("forms");
    // Covers both comment forms and lines of mere white space; the empty body after it leaves the
    // signature line alone.
    EXPECT_TRUE(Read("' a comment\n/* a block\n   comment */\n\t  \r\n' another\n"));
    EXPECT_TRUE(Read(""));
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Warnings(capture), 0u) << capture.GetText();
}

TEST_F(BasicFormTest, ABrokenLineKeepsWhatCameBeforeAndStopsWithOneWarning)
{
    DebugCapture capture("forms");
    EXPECT_TRUE(Read(
        "dim b as box\nfunction OnLoad()\n  call b.a()\n  call b.b(1,,2)\n  call b.c()\nend function\n"));
    EXPECT_EQ(Log(), (CallLog{"create box b", "b.a()"}));
    EXPECT_EQ(Warnings(capture), 1u) << capture.GetText();
    EXPECT_NE(capture.GetText().find("line 5, column 14"), std::string::npos) << capture.GetText();
}

TEST_F(BasicFormTest, StatementsOutsideFunctionBlocksStopTheForm)
{
    DebugCapture capture("forms");
    EXPECT_TRUE(Read("dim b as box\ncall b.a()\n"));
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Warnings(capture), 1u);
    // The place is the start of the call, on the second line of the body. The earlier dim is
    // accepted but leaves no trace in the log, since b is not used.
    EXPECT_NE(capture.GetText().find("line 3, column 1"), std::string::npos) << capture.GetText();
}

TEST_F(BasicFormTest, NamesMatchWithTheirCase)
{
    EXPECT_TRUE(Read("dim b as box\nfunction OnLoad()\ncall B.a()\nend function\n"));
    EXPECT_TRUE(Log().empty()) << "B was never declared";
    // Created after the first read so that it counts the warnings of the second form alone.
    DebugCapture capture("forms");
    EXPECT_TRUE(Read("DIM c as box\n"));
    EXPECT_EQ(Warnings(capture), 1u) << "DIM is no keyword";
}

TEST_F(BasicFormTest, DeclarationsDieWithTheReader)
{
    EXPECT_TRUE(Read("dim b as box\nfunction OnLoad()\ncall b.a()\nend function\n"));
    EXPECT_TRUE(Read("function OnLoad()\ncall b.again()\nend function\n"));
    // Both forms went to the same window, so the log still holds the first form's two entries and
    // gains none.
    EXPECT_EQ(Log(), (CallLog{"create box b", "b.a()"})) << "the second form never declared b";
}

// Hostile input: each reads to its end or stops with a warning naming its place, in work
// linear in its size (see note [counted work]), without a leak (the sanitizers watch).
TEST_F(BasicFormTest, BadInputReadsToItsEndOrStopsWithAWarning)
{
    struct Case
    {
        const char* name;
        // A size of 4 << 18 is 1,048,576 characters and 25,000 * 4 is 100,000 repetitions; scale 1
        // gives a quarter of that. The inputs wrapped by fixed ignore the scale and have the same
        // size both times.
        std::function<std::string(size_t scale)> make; // scale 4 is the full size
        size_t warnings;
    };
    const auto fixed = [](std::string body) { return [body](size_t) { return body; }; };
    const Case cases[] = {
        {"unterminated string", fixed("dim b as box\nfunction OnLoad()\ncall b.f(\"abc\n"), 1},
        {"unterminated block comment", fixed("dim b as box /* no end"), 1},
        {"identifier of 1 MB",
         [](size_t scale) { return "dim " + std::string(scale << 18, 'x') + " as box\n"; }, 0},
        {"number of 1 MB",
         [](size_t scale) {
             return "dim b as box\nfunction OnLoad()\ncall b.f(" + std::string(scale << 18, '9') +
                    ")\nend function\n";
         },
         0},
        {"10^5 statements",
         [](size_t scale) {
             std::string body = "dim b as box\nfunction OnLoad()\n";
             for (size_t k = 0; k < 25'000 * scale; ++k)
                 body += "call b.f(1)\n";
             return body + "end function\n";
         },
         0},
        {"10^5 arguments",
         [](size_t scale) {
             std::string body = "dim b as box\nfunction OnLoad()\ncall b.f(0";
             for (size_t k = 0; k < 25'000 * scale; ++k)
                 body += ",1";
             return body + ")\nend function\n";
         },
         0},
        {"NUL byte", fixed(std::string("dim b as box\n\0dim c as box\n", 27)), 1},
        {"byte-order mark in the middle",
         fixed("dim b as box\n\xEF\xBB\xBF"
               "dim c as box\n"),
         1},
        {"function without end function", fixed("dim b as box\nfunction OnLoad()\ncall b.f()\n"), 1},
        {"end function without function", fixed("dim b as box\nend function\n"), 1},
        {"invalid UTF-8",
         fixed("dim b as box\nfunction OnLoad()\ncall b.f(\"\xC3\x28\xFF\")\nend function\n"), 0},
        {"invalid UTF-8 outside a string", fixed("dim \xFF as box\n"), 1},
    };
    EXPECT_TRUE(Read("dim b as box\n")); // builds the reader's tables outside the counts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeapWork work[2];
        size_t sizes[2];
        for (size_t scale : {1u, 4u}) {
            const std::string body = c.make(scale);
            window = MakeRef<RecordingWindow>(std::set<std::string>{"OnLoad"});
            DebugCapture capture("forms");
            // Starts after the body, window and capture exist, so that their allocations stay out
            // of the reader's count.
            HeapWorkCounter counter;
            EXPECT_TRUE(Read(body)) << "scale " << scale;
            // Scales 1 and 4 divided by 4 give the indexes 0 and 1.
            work[scale / 4] = counter.Get();
            sizes[scale / 4] = body.size();
            EXPECT_EQ(Warnings(capture), c.warnings)
                << "scale " << scale << ": " << capture.GetText().substr(0, 300);
        }
        EXPECT_TRUE(WorkGrowsLinearly(work[0], sizes[0], work[1], sizes[1]));
    }
}

TEST_F(BasicFormTest, TenThousandStatementsRunInOrder)
{
    std::string body = "dim b as box\nfunction OnLoad()\n";
    for (int k = 0; k < 10000; ++k)
        body += "call b.f(" + std::to_string(k) + ")\n";
    body += "end function\n";
    EXPECT_TRUE(Read(body));
    // One creation and 10000 calls, so the call with argument k stands at index k + 1.
    ASSERT_EQ(Log().size(), 10001u);
    EXPECT_EQ(Log()[1], "b.f(0)");
    EXPECT_EQ(Log()[10000], "b.f(9999)");
}

} // namespace
