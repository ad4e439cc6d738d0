#include "parsing/xml/CBDXmlParser.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parsing/support/MarkupRecorders.h"
#include "parsing/xml/CBDXmlRobot.h"

namespace {

// One robot for every test: its scanner and tables are built on first use.
CBDXmlRobot& SharedRobot()
{
    static CBDXmlRobot robot;
    return robot;
}

struct XmlRun
{
    std::vector<std::string> log;
    SyntaxError error = SyntaxError::None;
    bool scanned = false;
};

// Parses the text into a recording notifier (and a recording document when asked).
XmlRun Parse(const std::string& text, bool withDocument = false)
{
    XmlRun run;
    RecordingXmlNotifier notifier(run.log);
    RecordingXmlDocument document(run.log);
    {
        CBDXmlParser parser(withDocument ? &document : nullptr, &SharedRobot(), &notifier);
        run.scanned = parser.StartText(text.c_str(), static_cast<int32_t>(text.size()));
        run.error = parser.Stop(SyntaxEnd::Final);
    }
    for (std::string& line : run.log) {
        if (line.rfind("note ", 0) == 0)
            line.erase(0, 5);
    }
    return run;
}

struct XmlCase
{
    const char* name;
    const char* text;
    std::vector<std::string> expected;
};

const XmlCase kDocuments[] = {
    {"declaration, attribute and raw reference",
     "<?xml version=\"1.0\"?><a x=\"1\">hi &amp; you</a>",
     {"begin a {x=1}", "text hi &amp; you 0", "end a"}},
    {"declaration in any case", "<?XmL version=\"1.0\"?><a/>", {"empty a -"}},
    {"empty element without bag", "<b/>", {"empty b -"}},
    {"CDATA section is raw", "<a><![CDATA[x<y]]></a>", {"begin a -", "text x<y 1", "end a"}},
    {"instruction trimmed", "<?pi   data?>", {"pi pi data"}},
    {"instruction without content", "<?pi?>", {"pi pi "}},
    {"instruction with blank before the closer", "<?pi data ?>", {"pi pi data"}},
    {"doctype line", "<!DOCTYPE html>", {"doctype DOCTYPE [html]"}},
    {"mixed quote characters", "<a x=\"1' y='2\"/>", {"empty a {x=1,y=2}"}},
    {"comment never reported", "<a><!-- a -- b --></a>", {"begin a -", "end a"}},
    {"pretty-printed elements give no text", "<a>\n  <b/>\n</a>", {"begin a -", "empty b -", "end a"}},
    {"text ending in a blank", "<a>hi </a>", {"begin a -", "text hi  0", "end a"}},
    {"the serializer's own format",
     "<a >\r\ntext\r\n</a>\r\n",
     {"begin a -", "text \r\ntext\r\n 0", "end a"}},
    {"empty value", "<a x=\"\" y=\"2\"/>", {"empty a {x=,y=2}"}},
    {"value ending in a blank", "<a x=\"1 \"/>", {"empty a {x=1 }"}},
    {"lone dash, plus and slash in text", "<a>- + /</a>", {"begin a -", "text - + / 0", "end a"}},
    {"unknown entity stays raw", "<a>&lol9;</a>", {"begin a -", "text &lol9; 0", "end a"}},
    {"attributes of the declaration unused", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", {}},
    {"nested elements in order",
     "<a><b k=\"v\">t</b><c/></a>",
     {"begin a -", "begin b {k=v}", "text t 0", "end b", "empty c -", "end a"}},
};

TEST(CBDXmlParserTest, ReportsDocumentsInOrder)
{
    for (const XmlCase& c : kDocuments) {
        SCOPED_TRACE(c.name);
        const XmlRun run = Parse(c.text);
        EXPECT_TRUE(run.scanned);
        EXPECT_EQ(run.error, SyntaxError::None);
        EXPECT_EQ(run.log, c.expected);
    }
}

// Each report reaches the document receiver first, then the notifier.
TEST(CBDXmlParserTest, DocumentReceiverHearsFirst)
{
    const XmlRun run = Parse("<a x=\"1\"><?t c?><![CDATA[d]]>e<b/></a><!DOCTYPE z y>", true);
    const std::vector<std::string> expected = {
        "doc begin a {x=1}",
        "begin a {x=1}",
        "doc pi t c",
        "pi t c",
        "doc text d 1",
        "text d 1",
        "doc text e 0",
        "text e 0",
        "doc empty b -",
        "empty b -",
        "doc end a",
        "end a",
        "doc object DOCTYPE [z,y]",
        "doctype DOCTYPE [z,y]",
    };
    EXPECT_EQ(run.log, expected);
}

const XmlCase kBroken[] = {
    {"end tag without name", "<a>x</ >y</a>", {"begin a -", "text x 0"}},
    {"attribute without value", "<a x><b/></a>", {}},
    {"stray closer before the end tag is reduced", "<a>x</a>?><b/>", {"begin a -", "text x 0"}},
    {"unterminated tag at the end", "<a><b", {"begin a -"}},
};

// A document broken in the middle stops with a syntax error: nothing is reported after
// the fault, and the driver answers the error.
TEST(CBDXmlParserTest, BrokenDocumentsStopWithSyntaxError)
{
    for (const XmlCase& c : kBroken) {
        SCOPED_TRACE(c.name);
        const XmlRun run = Parse(c.text);
        EXPECT_EQ(run.error, SyntaxError::Syntax);
        EXPECT_EQ(run.log, c.expected);
    }
}

struct HostileCase
{
    const char* name;
    std::string text;
};

// Input that is not XML at all is read within its own size, without fault or leak:
// unterminated constructs, NUL bytes, a byte-order mark in the middle.
TEST(CBDXmlParserTest, HostileInputEndsQuietly)
{
    const HostileCase cases[] = {
        {"unterminated comment", "<a><!-- " + std::string(5000, 'x')},
        {"unterminated CDATA", "<a><![CDATA[" + std::string(5000, 'y')},
        {"unterminated value", "<a x=\"" + std::string(5000, 'z')},
        {"NUL inside", std::string("<a>x\0y</a>", 10)},
        {"NUL inside a section", std::string("<a><![CDATA[\0]]></a>", 20)},
        {"BOM in the middle", "<a>x\xEF\xBB\xBFy</a>"},
        {"only blanks", " \r\n\t "},
        {"empty", ""},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        (void)Parse(c.text);
    }
}

// A hundred thousand nested elements cost no recursion: the grammar is flat.
TEST(CBDXmlParserTest, DeepNestingIsFlat)
{
    constexpr int kDepth = 100000;
    std::string text;
    for (int i = 0; i < kDepth; ++i)
        text += "<e>";
    for (int i = 0; i < kDepth; ++i)
        text += "</e>";
    const XmlRun run = Parse(text);
    EXPECT_EQ(run.error, SyntaxError::None);
    ASSERT_EQ(run.log.size(), 2u * kDepth);
    EXPECT_EQ(run.log.front(), "begin e -");
    EXPECT_EQ(run.log.back(), "end e");
}

} // namespace
