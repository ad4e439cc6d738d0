/*
 * Feeds small XML forms from memory to the XML form reader and compares what the reader does with
 * the calls a recording window logged. Most tests go through the fixture: Read puts the signature
 * line before the body and loads the text through the form factory, and Log answers what the
 * window recorded. The probe and option tests drive the parser directly, and one test looks up
 * element names without reading a form. The log belongs to the window and grows with each read, so
 * the tests that run a table of forms put a new window in place before each one. Faults in a form
 * show up as warnings in the captured debug text, not in the result of the load.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "common/object/MakeRef.h"
#include "common/support/DebugCapture.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "resource/forms/xml/CLQQuiFormParserXml.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/support/FormDoubles.h"
#include "resource/support/HeapWorkGrowth.h"

namespace {

// The signature without its line end is 19 bytes long, which is the position the probe test
// expects a recognised stream to be left at.
constexpr char kXmlSignatureLine[] = "'Parser=QXV.QFP.Xml\n";

// Counts the "XML form:" marks in the captured text. The capture must exist before the form is
// read, or its warnings are missed.
size_t CountXmlWarnings(const DebugCapture& capture)
{
    size_t count = 0;
    for (size_t at = capture.GetText().find("XML form:"); at != std::string::npos;
         at = capture.GetText().find("XML form:", at + 1))
        ++count;
    return count;
}

// An XML form read by the form registry, over a robot of the test's own, into a recording
// window that knows "AddItem".
class XmlFormTest : public ::testing::Test
{
protected:
    // Answers whether the load took the form, which is true even for a form that stops at a fault.
    // A test must therefore check the log and the warnings to learn how far the reading got.
    bool Read(const std::string& body)
    {
        RefPtr<TestMemoryStream> stream =
            TestMemoryStream::Create(kXmlSignatureLine + body, "rb", "forms/a.frm");
        return factory->LoadStream(stream.Get(), window.Get(), 0);
    }
    const CallLog& Log() { return window->GetLog(); }

    // Declared before the factory, which is given its address: members are built in this order and
    // destroyed in reverse, so the robot exists whenever the fixture's factory does.
    CBDXmlRobot robot;
    RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>(&robot);
    RefPtr<RecordingWindow> window = MakeRef<RecordingWindow>(std::set<std::string>{"AddItem"});
};

TEST(XmlFormProbeTest, TheSignatureIsReadPastAndTheDeclarationIsKept)
{
    struct Case
    {
        const char* bytes;
        bool recognised;
        int64_t position;
    };
    // The signature matches in any letter case and needs no line end after it, so "XMLrest" still
    // stops at 19. A declaration is recognised but left unread at 0, because it is part of the
    // document to be parsed. A refused stream also stands at 0.
    const Case cases[] = {
        {"'Parser=QXV.QFP.Xml\n<window/>", true, 19},
        {"'parser=qxv.qfp.XMLrest", true, 19},
        {"<?XML version=\"1.0\"?><window/>", true, 0},
        {"<?xml version=\"1.0\"?>", true, 0},
        {"<?xmlversion", false, 0},
        {"<window/>", false, 0},
        {"'Parser=QXV.QFP.Xm", false, 0},
        {"", false, 0},
    };
    CBDXmlRobot robot;
    RefPtr<CLQQuiFormParserXml> prototype =
        MakeRef<CLQQuiFormParserXml>(&robot, CLQQuiFormParserXml::Role::Prototype);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes, "rb", "a.xml");
        IPAParser* fresh = nullptr;
        EXPECT_EQ(prototype->Probe(stream.Get(), &fresh), c.recognised);
        EXPECT_EQ(stream->Tell(), c.position);
        EXPECT_EQ(fresh != nullptr, c.recognised);
        // A recognised probe hands out a parser with a reference that the caller has to release.
        if (fresh != nullptr)
            fresh->Release();
        // The name "a.xml" is refused even for the texts recognised above, so the bytes alone
        // select this reader.
        EXPECT_FALSE(prototype->AcceptName(stream.Get(), &fresh));
    }
}

TEST_F(XmlFormTest, AnXmlFileWithoutEitherFirstLineIsNotRead)
{
    // Built by hand because Read would add the signature. The ".xml" ending does not help: the
    // load fails and the window is left untouched.
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("<window title=\"a\"/>", "rb", "forms/a.xml");
    EXPECT_FALSE(factory->LoadStream(stream.Get(), window.Get(), 0));
    EXPECT_TRUE(Log().empty());
}

TEST_F(XmlFormTest, WindowAttributesBecomePropertiesExceptCreationArguments)
{
    DebugCapture capture("forms");
    EXPECT_TRUE(Read("<window title=\"a\" def:x=\"1\" DEF:y=\"2\" Width=\"3\"></window>"));
    // The "def:" prefix is recognised in any letter case, while the property name "Width" reaches
    // the window with its capital.
    EXPECT_EQ(Log(), (CallLog{"window.set title=\"a\"", "window.set Width=\"3\""}));
    EXPECT_EQ(CountXmlWarnings(capture), 0u) << capture.GetText();
}

TEST_F(XmlFormTest, ADeclarationParsesFromTheFirstByte)
{
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create("<?xml version=\"1.0\"?><window title=\"t\"/>", "rb", "forms/a.frm");
    EXPECT_TRUE(factory->LoadStream(stream.Get(), window.Get(), 0));
    EXPECT_TRUE(Log().empty()) << "an empty window element is no control, variable or call";
    // The same attribute with a separate end tag does set the title. The first load logged
    // nothing, so the shared window's log holds this load's entry alone.
    stream =
        TestMemoryStream::Create("<?xml version=\"1.0\"?><window title=\"t\"></window>", "rb", "forms/a.frm");
    EXPECT_TRUE(factory->LoadStream(stream.Get(), window.Get(), 0));
    EXPECT_EQ(Log(), (CallLog{"window.set title=\"t\""}));
}

TEST_F(XmlFormTest, ControlsTakeCreationArgumentsLastFirstAndAreNotPlacedByTheReader)
{
    EXPECT_TRUE(
        Read("<window><vars><static name=\"s\" def:a=\"1\" def:b=\"2\" text=\"hi\"/></vars></window>"));
    // The "def:" values go into the creation call in reverse, "2" before "1", and are not set as
    // properties afterwards; the other attributes follow in written order.
    EXPECT_EQ(Log(), (CallLog{"create static s(\"2\",\"1\")", "s.set name=\"s\"", "s.set text=\"hi\""}));
    EXPECT_TRUE(window->GetItems().empty());
}

TEST_F(XmlFormTest, TwoControlsOfOneNameAreBothMadeAndTheFirstKeepsTheName)
{
    EXPECT_TRUE(Read("<window><vars><static name=\"s\"/><box name=\"s\"/></vars>"
                     "<calls><AddItem var:c=\"s\"/><AddItem var:c=\"nobody\"/></calls></window>"));
    // A name no control has leaves the argument out, but the call is still made, hence the empty
    // "window.AddItem()".
    EXPECT_EQ(Log(), (CallLog{"create static s", "s.set name=\"s\"", "create box s", "s.set name=\"s\"",
                              "window.AddItem(#s)", "window.AddItem()"}));
    ASSERT_EQ(window->GetMade().size(), 2u);
    ASSERT_EQ(window->GetItems().size(), 1u);
    // The first control made is the static, so the later box did not take over the name "s".
    EXPECT_EQ(window->GetItems()[0], static_cast<IQXVObject*>(window->GetMade()[0].Get()));
}

TEST_F(XmlFormTest, CallArgumentsArriveLastFirstAndResultsFillVariables)
{
    // A "calls" section addresses the element around it: "f" goes to the window, "Count" and
    // "Show" to the box "c". The integer is a variable only and leaves no entry in the log.
    EXPECT_TRUE(Read("<window><vars><integer name=\"n\"/><box name=\"b\"/></vars>"
                     "<calls><f a=\"1\" b=\"2\" c=\"3\"/></calls>"
                     "<vars><box name=\"c\"><calls><Count ret:=\"n\"/><Show x=\"x\" var:n=\"n\" def:y=\"y\"/>"
                     "<Count ret:=\"missing\"/></calls></box></vars></window>"));
    // The 7 is the result of the first "Count", stored in "n" by "ret:" and read back by "var:n".
    // Naming a missing variable in "ret:" does not prevent the second "Count".
    EXPECT_EQ(Log(),
              (CallLog{"create box b", "b.set name=\"b\"", "window.f(\"3\",\"2\",\"1\")", "create box c",
                       "c.set name=\"c\"", "c.Count()", "c.Show(\"y\",7,\"x\")", "c.Count()"}));
}

TEST_F(XmlFormTest, TextInsideAControlIsAppendedAsWritten)
{
    EXPECT_TRUE(Read("<window><vars><static name=\"s\">  two words\n</static></vars></window>"));
    EXPECT_EQ(Log(), (CallLog{"create static s", "s.set name=\"s\"", "s.set append_text=\"  two words\n\""}));
}

TEST_F(XmlFormTest, OptionsWithIgnoreBlanksTrimTexts)
{
    RefPtr<CLQQuiFormParserXml> reader =
        MakeRef<CLQQuiFormParserXml>(&robot, CLQQuiFormParserXml::Role::Fresh);
    RefPtr<CLQBDPropBag> options = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const int32_t one = 1;
    options->SetInt("IgnoreBlanks", &one);
    // The options have to be set before Parse, since they change how the texts are handed on.
    reader->SetOptions(options.Get());
    // No signature line here: Parse is called directly, without a probe to read past one.
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create("<window><vars><static name=\"s\">  a b \n</static><static name=\"t\">\t x "
                                 "\n</static></vars></window>",
                                 "rb", "a.frm");
    EXPECT_EQ(reader->Parse(stream.Get(), reinterpret_cast<uintptr_t>(window.Get()), 0, 0), nullptr);
    // Blanks, tabs and line ends go from both ends only; the space inside "a b" stays.
    EXPECT_EQ(Log(), (CallLog{"create static s", "s.set name=\"s\"", "s.set append_text=\"a b\"",
                              "create static t", "t.set name=\"t\"", "t.set append_text=\"x\""}));
}

// Each stops the form where the fault is, with one warning naming the element; what was
// built before stays.
TEST_F(XmlFormTest, AnElementOutOfPlaceStopsTheFormWithOneWarning)
{
    struct Case
    {
        const char* name;
        const char* body;
        // What the window must have recorded before the reader stopped, and nothing after it.
        CallLog log;
        // A piece of text the warning must contain: the quoted element name, or "syntax" when the
        // XML itself is broken.
        const char* named;
    };
    // The elements after the fault show that reading stops: box "c" is not made after "Static",
    // nor is "g" called after "f". The call "f" itself has already run when its end tag is
    // refused, whereas a control without a name is refused before it is created.
    const Case cases[] = {
        {"upper-case kind",
         "<window><vars><box name=\"b\"/><Static name=\"s\"/><box name=\"c\"/></vars></window>",
         {"create box b", "b.set name=\"b\""},
         "\"Static\""},
        {"a call with an end tag",
         "<window><calls><f a=\"1\"></f><g/></calls></window>",
         {"window.f(\"1\")"},
         "\"f\""},
        {"a variable with an end tag",
         "<window><vars><integer name=\"n\"></integer><box name=\"b\"/></vars></window>",
         {},
         "\"integer\""},
        {"root not window", "<form><vars/></form>", {}, "\"form\""},
        {"control without name", "<window><vars><box/><box name=\"b\"/></vars></window>", {}, "\"box\""},
        {"control outside vars", "<window><box name=\"b\"/></window>", {}, "\"box\""},
        {"window inside window", "<window><window/></window>", {}, "\"window\""},
        {"a call without target section", "<window><vars><AddItem/></vars></window>", {}, "\"AddItem\""},
        {"Window in upper case", "<Window title=\"a\"></Window>", {}, "\"Window\""},
        {"syntax error",
         "<window title=\"a\"><vars><box name=\"b\"/></vars><calls><f x=></calls></window>",
         {"window.set title=\"a\"", "create box b", "b.set name=\"b\""},
         "syntax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, as the log would otherwise still hold the entries of the
        // case before.
        window = MakeRef<RecordingWindow>(std::set<std::string>{"AddItem"});
        DebugCapture capture("forms");
        EXPECT_TRUE(Read(c.body));
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(CountXmlWarnings(capture), 1u) << capture.GetText();
        EXPECT_NE(capture.GetText().find(c.named), std::string::npos) << capture.GetText();
    }
}

TEST(XmlFormElementTableTest, NamesAreCaseSensitiveAndCodedAsTheReaderNeeds)
{
    struct Case
    {
        const char* name;
        int32_t code;
    };
    // Code 0 means the name is no element, which covers "Box" in the wrong case, the empty name
    // and, below, a null pointer.
    const Case cases[] = {
        {"window", 2},     {"vars", 3},      {"calls", 6},      {"blank", 100}, {"box", 112},
        {"rich_box", 118}, {"handle", 9000}, {"integer", 9001}, {"Box", 0},     {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindXmlFormElement(c.name), c.code);
    }
    EXPECT_EQ(FindXmlFormElement(nullptr), 0);
}

// Hostile input: each ends normally or with its warning, in work linear in its size (see
// note [counted work]), without a leak (the sanitizers watch).
TEST_F(XmlFormTest, BadInputEndsNormallyOrWithItsWarning)
{
    struct Case
    {
        const char* name;
        // Builds the text for a scale of 1 or 4. At 4 the loops below run 100,000 times and the
        // long value has 4 << 18 = 1,048,576 characters.
        std::function<std::string(size_t scale)> make; // scale 4 is the full size
        size_t warnings;
    };
    // Wraps a text whose size does not depend on the scale, so both rounds read the same bytes.
    const auto fixed = [](std::string body) { return [body](size_t) { return body; }; };
    const Case cases[] = {
        {"10^5 nested controls",
         [](size_t scale) {
             // The boxes are never closed, so the input ends at full depth and must give one
             // warning however deep it is.
             std::string nested = "<window><vars>";
             for (size_t k = 0; k < 25'000 * scale; ++k)
                 nested += "<box name=\"b\">";
             return nested;
         },
         1},
        {"10^5 attributes",
         [](size_t scale) {
             std::string attributes = "<window";
             for (size_t k = 0; k < 25'000 * scale; ++k)
                 attributes += " a" + std::to_string(k) + "=\"v\"";
             return attributes + "></window>";
         },
         0},
        {"1 MB attribute value",
         [](size_t scale) { return "<window title=\"" + std::string(scale << 18, 'v') + "\"></window>"; }, 0},
        {"unterminated tag", fixed("<window title=\"a\"><vars><box name=\"b\""), 1},
        {"unterminated comment", fixed("<window><!-- no end"), 1},
        {"unterminated CDATA", fixed("<window><![CDATA[ no end"), 1},
        {"comment and CDATA", fixed("<window><!-- c --><![CDATA[<raw>]]></window>"), 0},
        {"references left raw", fixed("<window title=\"&lol9;\">&lol9;&#xFFFFFFFF;</window>"), 0},
    };
    EXPECT_TRUE(Read("<window></window>")); // builds the reader's tables outside the counts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeapWork work[2];
        size_t sizes[2];
        for (size_t scale : {1u, 4u}) {
            const std::string body = c.make(scale);
            window = MakeRef<RecordingWindow>(std::set<std::string>{"AddItem"});
            DebugCapture capture("forms");
            // Started after the text, the window and the capture are built, so that their
            // allocations stay out of the count.
            HeapWorkCounter counter;
            EXPECT_TRUE(Read(body)) << "scale " << scale;
            // Taken before the warnings are looked at; scale / 4 turns the scales 1 and 4 into the
            // indexes 0 and 1.
            work[scale / 4] = counter.Get();
            sizes[scale / 4] = body.size();
            EXPECT_EQ(CountXmlWarnings(capture), c.warnings)
                << "scale " << scale << ": " << capture.GetText().substr(0, 300);
        }
        // Compares the growth in work with the growth in bytes between the two rounds, so work
        // that rises faster than the input fails here even if the form reads correctly.
        EXPECT_TRUE(WorkGrowsLinearly(work[0], sizes[0], work[1], sizes[1]));
    }
}

TEST_F(XmlFormTest, ReferencesReachTheWindowAsWritten)
{
    EXPECT_TRUE(Read("<window title=\"&lol9;\">&amp;x</window>"));
    // Neither the unknown "&lol9;" nor the standard "&amp;" is decoded, in attributes or in text.
    EXPECT_EQ(Log(), (CallLog{"window.set title=\"&lol9;\"", "window.set append_text=\"&amp;x\""}));
}

} // namespace
