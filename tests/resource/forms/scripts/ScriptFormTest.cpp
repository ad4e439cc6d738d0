#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CP/ICPIdentityNames.h"
#include "PA/IPAParser.h"
#include "common/object/MakeRef.h"
#include "common/support/DebugCapture.h"
#include "common/support/TestMemoryStream.h"
#include "gui/toolkit/object/NullResource.h"
#include "resource/forms/golang/CGolangRobot.h"
#include "resource/forms/javascript/CJavascriptRobot.h"
#include "resource/forms/python/CPythonRobot.h"
#include "resource/forms/scripts/CLQQuiFormParserGo.h"
#include "resource/forms/scripts/CLQQuiFormParserJs.h"
#include "resource/forms/scripts/CLQQuiFormParserPython.h"
#include "resource/forms/support/ScriptFormDoubles.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/support/HeapWorkGrowth.h"

namespace script_form_test {

using Trace = std::vector<std::string>;

// A resource manager that records the calls by name a script makes on it.
class ScriptFormResource final : public NullResource
{
public:
    explicit ScriptFormResource(ScriptTrace trace) : m_trace(std::move(trace)) {}
    int Call(const char* name, IBDValueList* arguments, IBDValue*, IQXVObject*, uintptr_t) override
    {
        m_trace->push_back(ScriptFormCallText("resource.", name, arguments));
        return kCallDone;
    }

private:
    ScriptTrace m_trace;
};

// Forms read by the form registry into a window whose toolkit object, resource manager and
// own calls record into one trace.
class ScriptFormTest : public ::testing::Test
{
protected:
    // The readers' shared robots keep the names other tests entered: start from new ones.
    void SetUp() override { ReleaseFormReaderStatics(); }
    void TearDown() override { ReleaseFormReaderStatics(); }

    // Reads the bytes as a stream named path; answers the trace of this load alone. The load
    // answers whether a reader took the form.
    Trace Load(const std::string& bytes, const char* path = "forms/main.frm", bool taken = true)
    {
        trace->clear();
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes, "rb", path);
        EXPECT_EQ(factory->LoadStream(stream.Get(), window.Get(), 0), taken);
        return *trace;
    }

    ScriptTrace trace = std::make_shared<std::vector<std::string>>();
    ScriptFormGui gui{trace};
    RefPtr<ScriptFormResource> resource = MakeRef<ScriptFormResource>(trace);
    RefPtr<ScriptFormWindow> window = MakeRef<ScriptFormWindow>(trace, &gui, resource.Get());
    RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>();
};

std::string RepeatedScript(const std::string& part, size_t count)
{
    std::string text;
    text.reserve(part.size() * count);
    for (size_t k = 0; k < count; ++k)
        text += part;
    return text;
}

} // namespace script_form_test

using namespace script_form_test;

// Each reader recognises its two signatures in any case; the stream is left after a long
// JavaScript signature and after either Python signature (the reader reads on from there),
// and is otherwise at 0.
TEST(ScriptFormProbeTest, SignaturesChooseTheReaderAndWhereItReads)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool js;
        bool python;
        bool go;
        int64_t position;
    };
    const Case cases[] = {
        {"long JavaScript", "//Parser=QXV.QFP.Javascript\ngui.a()", true, false, false, 27},
        {"short JavaScript in other case", "//PARSER=qxv.qfp.JS\n", true, false, false, 0},
        {"JavaScript cut short", "//Parser=QXV.QFP.J", false, false, false, 0},
        {"long Python", "//Parser=QXV.QFP.Python\n", false, true, false, 23},
        {"short Python", "//Parser=QXV.QFP.Py", false, true, false, 19},
        {"long Go", "//parser=qxv.qfp.golang\n", false, false, true, 0},
        {"short Go, 19 bytes", "//Parser=QXV.QFP.Go", false, false, true, 0},
        {"a byte-order mark first", "\xEF\xBB\xBF//Parser=QXV.QFP.Go", false, false, false, 0},
        {"a Basic form", "'Parser=QXV.QFP.Basic\n", false, false, false, 0},
        {"empty", "", false, false, false, 0},
    };
    RefPtr<IPAParser> readers[] = {MakeRef<CLQQuiFormParserJs>(), MakeRef<CLQQuiFormParserPython>(),
                                   MakeRef<CLQQuiFormParserGo>()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool expected[] = {c.js, c.python, c.go};
        for (size_t k = 0; k < 3; ++k) {
            RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes, "rb", "a.frm");
            IPAParser* fresh = nullptr;
            EXPECT_EQ(readers[k]->Probe(stream.Get(), &fresh), expected[k]) << "reader " << k;
            EXPECT_EQ(stream->Tell(), expected[k] ? c.position : 0) << "reader " << k;
            EXPECT_EQ(fresh != nullptr, expected[k]) << "reader " << k;
            if (fresh != nullptr) {
                EXPECT_NE(fresh, readers[k].Get());
                fresh->Release();
            }
        }
    }
    for (const RefPtr<IPAParser>& reader : readers) {
        IPAParser* fresh = nullptr;
        EXPECT_FALSE(reader->AcceptName(nullptr, nullptr));
        EXPECT_TRUE(reader->AcceptName(nullptr, &fresh));
        ASSERT_NE(fresh, nullptr);
        fresh->Release();
    }
}

// Through the registry: the signature or else the extension picks the language, and the
// reader starts where its probe left the stream.
TEST_F(ScriptFormTest, EachLanguageReadsItsForms)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* path;
        Trace trace;
        bool taken = true;
    };
    const Case cases[] = {
        {"JavaScript after its long signature",
         "//Parser=QXV.QFP.Javascript gui.a(1);\ngui.b(2);",
         "forms/a.frm",
         {"gui.a(1)", "gui.b(2)"}},
        {"JavaScript from the first byte",
         "//Parser=QXV.QFP.Js gui.a(1);\ngui.b(2);",
         "forms/a.frm",
         {"gui.b(2)"}},
        {"Python after its long signature",
         "//Parser=QXV.QFP.Python\ngui.a(1)\nif 1 == 1:\n    gui.b(2)\n",
         "forms/a.frm",
         {"gui.a(1)", "gui.b(2)"}},
        // Two slashes are Python's division, so no Python form is read from its signature.
        {"Python after its short signature",
         "//Parser=QXV.QFP.Py\ngui.a(1)\nif 1 == 1:\n    gui.b(2)\n",
         "forms/a.frm",
         {"gui.a(1)", "gui.b(2)"}},
        {"Go from the first byte", "//Parser=QXV.QFP.Golang gui.a(1)\ngui.b(2)", "forms/a.frm", {"gui.b(2)"}},
        {"Go of the short signature alone", "//Parser=QXV.QFP.Go", "forms/a.frm", {}},
        {"JavaScript by its extension", "gui.a(1);", "forms/a.JS", {"gui.a(1)"}},
        {"Python by its extension", "gui.a(1)\n", "forms/a.py", {"gui.a(1)"}},
        {"Go by its extension", "gui.a(1)\ngui.b(2)\n", "forms/a.go", {"gui.a(1)", "gui.b(2)"}},
        {"no signature and another extension", "gui.a(1);", "forms/a.txt", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes, c.path, c.taken), c.trace);
    }
}

// "gui", "qui_window" and "resource" reach the framework objects; other names reach
// nothing, and the rest of the script still runs.
TEST_F(ScriptFormTest, TheFrameworkObjectsAreBoundByName)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        Trace trace;
    };
    const Case cases[] = {
        {"JavaScript",
         "//Parser=QXV.QFP.Js\nvar b = gui.CreateBox('b');\nb.AddItem(1);\nqui_window.AddItem(_.b);\n"
         "resource.LoadString('s');\nwindow.AddItem(2);\nqui_window.title = 'x';\n",
         {"gui.CreateBox(b)", "b.AddItem(1)", "qui_window.AddItem(object)", "resource.LoadString(s)",
          "qui_window.title=x"}},
        {"Python",
         "//Parser=QXV.QFP.Python\n_.b = gui.CreateBox('b')\nb.AddItem(1)\nqui_window.AddItem(_.b)\n"
         "resource.LoadString('s')\nwindow.AddItem(2)\n",
         {"gui.CreateBox(b)", "b.AddItem(1)", "qui_window.AddItem(object)", "resource.LoadString(s)"}},
        {"Go",
         "//Parser=QXV.QFP.Go\nvar b = gui.CreateBox('b')\nb.AddItem(1)\nqui_window.AddItem(_.b)\n"
         "resource.LoadString('s')\nwindow.AddItem(2)\n",
         {"gui.CreateBox(b)", "b.AddItem(1)", "qui_window.AddItem(object)", "resource.LoadString(s)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes), c.trace);
    }
}

TEST_F(ScriptFormTest, AWindowWithoutToolkitOrResourceStillRunsTheScript)
{
    window = MakeRef<ScriptFormWindow>(trace, nullptr, nullptr);
    EXPECT_EQ(Load("//Parser=QXV.QFP.Js\ngui.a(); resource.b(); qui_window.c();"), (Trace{"qui_window.c()"}));
}

// Variables die with the reader that read them.
TEST_F(ScriptFormTest, FormsReadInARowShareNoVariables)
{
    struct Case
    {
        const char* name;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"JavaScript", "//Parser=QXV.QFP.Js\nvar v = 5; gui.f(_.v);", "//Parser=QXV.QFP.Js\ngui.f(_.v);"},
        {"Python", "//Parser=QXV.QFP.Python\n_.v = 5\ngui.f(_.v)\n", "//Parser=QXV.QFP.Python\ngui.f(_.v)\n"},
        {"Go", "//Parser=QXV.QFP.Go\nvar v = 5\ngui.f(_.v)\n", "//Parser=QXV.QFP.Go\ngui.f(_.v)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.first), (Trace{"gui.f(5)"}));
        EXPECT_EQ(Load(c.second), (Trace{"gui.f(null)"}));
    }
}

// The program runs when the fresh reader is released, after Parse answered; the registry
// releases it before the load answers.
TEST_F(ScriptFormTest, TheProgramRunsWhenTheReaderIsReleased)
{
    const char* const forms[] = {"//Parser=QXV.QFP.Js\ngui.a();", "//Parser=QXV.QFP.Python\ngui.a()\n",
                                 "//Parser=QXV.QFP.Go\ngui.a()\n"};
    RefPtr<IPAParser> readers[] = {MakeRef<CLQQuiFormParserJs>(), MakeRef<CLQQuiFormParserPython>(),
                                   MakeRef<CLQQuiFormParserGo>()};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(forms[k]);
        trace->clear();
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(forms[k], "rb", "a.frm");
        IPAParser* fresh = nullptr;
        ASSERT_TRUE(readers[k]->Probe(stream.Get(), &fresh));
        EXPECT_EQ(fresh->Parse(stream.Get(), reinterpret_cast<uintptr_t>(window.Get()), 0, 0), nullptr);
        EXPECT_TRUE(trace->empty()) << "nothing runs while the reader lives";
        fresh->Release();
        EXPECT_EQ(*trace, (Trace{"gui.a()"}));
        EXPECT_EQ(Load(forms[k]), (Trace{"gui.a()"})) << "the load answers after the run";
    }
}

// Every new Go reader enters the control kinds into table 1 and the data types into table
// 2, numbered from 1; entering them again keeps one entry with the same number.
TEST_F(ScriptFormTest, GoReadersEnterTheKindNames)
{
    const std::string form = "//Parser=QXV.QFP.Go\nfunc f(a, b box) {\n\tgui.f(_.a, _.b)\n}\n"
                             "func g(c handle) { gui.g(_.c) }\n_.f(1, 2)\n_.g(3)\n";
    // Two arguments arrive rotated, the first one last, as every script call passes them.
    EXPECT_EQ(Load(form), (Trace{"gui.f(2,1)", "gui.g(3)"}));
    EXPECT_EQ(Load(form), (Trace{"gui.f(2,1)", "gui.g(3)"}));
    ICPIdentityNames* names = CGolangRobot::GetShared()->GetNameTables();
    ASSERT_NE(names, nullptr);
    struct Case
    {
        int32_t table;
        const char* name;
        int32_t number;
    };
    const Case cases[] = {
        {CGolangRobot::kControlTable, "blank", 1},     {CGolangRobot::kControlTable, "box", 13},
        {CGolangRobot::kControlTable, "rich_box", 19}, {CGolangRobot::kControlTable, "Box", 0},
        {CGolangRobot::kDataTypeTable, "handle", 1},   {CGolangRobot::kDataTypeTable, "integer", 2},
        {CGolangRobot::kDataTypeTable, "box", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names->Find(c.table, c.name), c.number);
    }
    EXPECT_EQ(CGolangRobot::GetShared()->ClassifyIdentifier("static"), CGolangRobot::kControl);
    EXPECT_EQ(CGolangRobot::GetShared()->ClassifyIdentifier("integer"), CGolangRobot::kDataType);
}

// A fault of the text stops the script where it is and is warned of with its line and
// column; the load still answers true.
TEST_F(ScriptFormTest, FaultsAreReportedWithTheirPlace)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* report;
    };
    const Case cases[] = {
        {"JavaScript", "//Parser=QXV.QFP.Js\ngui.a(1);\ngui.b(2;\n",
         "JavaScript: syntax error at line 3, column 8"},
        {"Python", "//Parser=QXV.QFP.Python\ngui.a(1)\ngui.b(2\n",
         "Python: syntax error at line 3, column 8"},
        {"Python after its short signature", "//Parser=QXV.QFP.Py\ngui.a(1)\ngui.b(2\n",
         "Python: syntax error at line 3, column 8"},
        {"Go, two calls on one line", "//Parser=QXV.QFP.Go\ngui.a(1) gui.b(2)\n",
         "Go: syntax error at line 2, column 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugCapture capture("forms");
        EXPECT_EQ(Load(c.bytes), Trace{});
        EXPECT_NE(capture.GetText().find(c.report), std::string::npos) << capture.GetText();
    }
}

// Hostile forms through the registry: each ends normally or with a report naming its line
// and column, in work linear in its size (see note [counted work]), without a leak (the
// sanitizers watch).
TEST_F(ScriptFormTest, BadFormsEndNormallyOrWithAReport)
{
    struct Case
    {
        const char* name;
        std::function<std::string(size_t scale)> make; // scale 4 is the full size
        bool reported;
        const char* report = nullptr; // a part of the report, where the case pins it
    };
    const char* const stoppedAtTheBound =
        "the script stopped: script functions nested more than 128 deep, in function f";
    const auto fixed = [](std::string bytes) { return [bytes](size_t) { return bytes; }; };
    const auto lineBreaks = [](const char* signature) {
        return [signature](size_t scale) { return signature + std::string(25'000 * scale, '\n'); };
    };
    const Case cases[] = {
        {"JavaScript signature alone", fixed("//Parser=QXV.QFP.Javascript"), false},
        {"Python signature alone", fixed("//Parser=QXV.QFP.Python"), false},
        {"Go signature alone", fixed("//Parser=QXV.QFP.Golang"), false},
        {"JavaScript, 10^5 line breaks", lineBreaks("//Parser=QXV.QFP.Js"), false},
        {"Python, 10^5 line breaks", lineBreaks("//Parser=QXV.QFP.Python"), false},
        {"Go, 10^5 line breaks", lineBreaks("//Parser=QXV.QFP.Go"), false},
        {"JavaScript function header at the end", fixed("//Parser=QXV.QFP.Js\nfunction f()"), true},
        {"Python function header at the end", fixed("//Parser=QXV.QFP.Python\ndef f():"), true},
        {"Go function header at the end", fixed("//Parser=QXV.QFP.Go\nfunc f()"), true},
        {"JavaScript, 10^5 nested braces",
         [](size_t scale) {
             return "//Parser=QXV.QFP.Js\n" + RepeatedScript("{", 25'000 * scale) +
                    RepeatedScript("}", 25'000 * scale);
         },
         true},
        {"Python, 300 levels of indentation",
         fixed("//Parser=QXV.QFP.Python\n" +
               [] {
                   std::string text;
                   for (int k = 0; k < 300; ++k)
                       text += std::string(static_cast<size_t>(k), ' ') + "if 1 == 1:\n";
                   return text + std::string(300, ' ') + "gui.f()\n";
               }()),
         true},
        {"Go, 10^5 nested ifs",
         [](size_t scale) {
             return "//Parser=QXV.QFP.Go\n" + RepeatedScript("if (1 == 1) ", 25'000 * scale) + "gui.f()";
         },
         true},
        {"JavaScript recursion", fixed("//Parser=QXV.QFP.Js\nfunction f() { _.f(); } _.f();"), true,
         stoppedAtTheBound},
        {"Python recursion", fixed("//Parser=QXV.QFP.Python\ndef f():\n    _.f()\n_.f()\n"), true,
         stoppedAtTheBound},
        {"Go recursion", fixed("//Parser=QXV.QFP.Go\nfunc f() { _.f() }\n_.f()"), true, stoppedAtTheBound},
    };
    // Builds each reader's tables outside the counts.
    for (const char* form : {"//Parser=QXV.QFP.Js\ngui.a();", "//Parser=QXV.QFP.Python\ngui.a()\n",
                             "//Parser=QXV.QFP.Go\ngui.a()\n"})
        EXPECT_EQ(Load(form), (Trace{"gui.a()"})) << form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeapWork work[2];
        size_t sizes[2];
        for (size_t scale : {1u, 4u}) {
            const std::string bytes = c.make(scale);
            DebugCapture capture("forms");
            HeapWorkCounter counter;
            (void)Load(bytes);
            work[scale / 4] = counter.Get();
            sizes[scale / 4] = bytes.size();
            const std::string& text = capture.GetText();
            const bool placed = text.find(" at line ") != std::string::npos ||
                                text.find("script stopped") != std::string::npos;
            EXPECT_EQ(placed, c.reported) << "scale " << scale << ": " << text.substr(0, 300);
            if (c.report != nullptr) {
                EXPECT_NE(text.find(c.report), std::string::npos) << text.substr(0, 300);
            }
        }
        EXPECT_TRUE(WorkGrowsLinearly(work[0], sizes[0], work[1], sizes[1]));
    }
}

// Released statics are built again by the next script form of each language.
TEST_F(ScriptFormTest, ReleasedStaticsAreBuiltAgain)
{
    const char* const forms[] = {"//Parser=QXV.QFP.Js\ngui.a();", "//Parser=QXV.QFP.Python\ngui.a()\n",
                                 "//Parser=QXV.QFP.Go\nfunc f(a box) { gui.a() }\n_.f(1)\n"};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const char* form : forms)
            EXPECT_EQ(Load(form), (Trace{"gui.a()"})) << form;
        ReleaseFormReaderStatics();
    }
}
