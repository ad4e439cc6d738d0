#include "parsing/html/CBDHtmlParser.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/support/TestMemoryStream.h"
#include "parsing/html/HtmlStatics.h"
#include "parsing/support/MarkupRecorders.h"
#include "parsing/support/OrdinaryMarkup.h"

namespace {

std::vector<std::string> Parse(const std::string& text, uint8_t mode = 1)
{
    std::vector<std::string> log;
    RecordingHtmlNotifier notifier(log);
    CBDHtmlParser parser(nullptr, mode, &notifier);
    EXPECT_TRUE(parser.StartText(text.c_str(), static_cast<int32_t>(text.size())));
    EXPECT_EQ(parser.Stop(SyntaxEnd::Final), SyntaxError::None);
    return log;
}

struct HtmlCase
{
    const char* name;
    const char* text;
    std::vector<std::string> expected;
};

const HtmlCase kDocuments[] = {
    {"attributes, entities and end tag",
     "<p class=big id=\"x\">Hi &lt;you&gt;</p>",
     {"begin p {class=big,id=x}", "text Hi <you> 0", "end p"}},
    {"attribute without value", "<input disabled/>", {"empty input {disabled=true}"}},
    {"declaration", "<!DOCTYPE html>", {"declaration DOCTYPE {html=true}"}},
    {"entities of the bag only",
     "<b>&NBSP;&#12288;&copy;&amp</b>",
     {"begin b -", "text  \xE3\x80\x80&copy;& 0", "end b"}},
    {"line comment inside script",
     "<script>// a < b\n</script>",
     {"begin script -", "text // a < b\n 0", "end script"}},
    {"block comment inside style",
     "<style>/* <i> */</style>",
     {"begin style -", "text /* <i> */ 0", "end style"}},
    {"slashes outside script are words",
     "<p>// a < b\n</p>",
     {"begin p -", "text // a  0", "begin b {p=true}"}},
    {"HTML comment dropped", "<p><!-- <b> --></p>", {"begin p -", "end p"}},
    {"text at the end of input", "<p>tail", {"begin p -", "text tail 0"}},
    {"blanks in tags dropped", "<p   a = 1  b  >", {"begin p {a=1,b=true}"}},
    {"end opener between tags dropped", "<p></ p>", {"begin p -", "end p"}},
    {"instruction, server script and CDATA are text",
     "a<?x?>b<% y %>c<%%%>d<![CDATA[z]]>",
     {"text a<?x?>b<% y %>c<%%%>d<![CDATA[z]]> 0"}},
    {"quoted strings in text lose their quotes", "say \"hi\" = 'yes' />", {"text say hi = yes /> 0"}},
    {"empty element tag after a value", "<img src='a.png'/>", {"empty img {src=a.png}"}},
    {"end tag without start", "</q>", {"end q"}},
    {"stray closer and opener", "<>x<<p>", {"text x 0", "begin p -"}},
    {"opener mark left in a run of text", "<!/>x<p>", {"text x 0", "begin p -"}},
    {"end opener inside a start tag dropped", "<a b=1 </i>", {"begin a {b=1,i=true}"}},
    {"apostrophe in a double-quoted value", "<a x=\"it's\"/>", {"empty a {x=it's}"}},
    {"double quotes in a single-quoted value", "<a x='say \"hi\"'>", {"begin a {x=say \"hi\"}"}},
    {"a value ends at its own quote character", "<a x=\"1' y='2\"/>", {"empty a {x=1' y='2}"}},
    {"input cut inside a reference",
     "<r><a>x</a>&am",
     {"begin r -", "begin a -", "text x 0", "end a", "text &am 0"}},
};

TEST(CBDHtmlParserTest, ReportsTagSoupGroups)
{
    for (const HtmlCase& c : kDocuments) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.text), c.expected);
    }
}

// What XML readers take whole reads as the tag soup it always was; only a value holding
// the other quote character changed, as in the XML parser.
TEST(CBDHtmlParserTest, ReadsOrdinaryXmlAsTagSoup)
{
    for (const OrdinaryMarkup& document : OrdinaryMarkupDocuments()) {
        SCOPED_TRACE(document.name);
        EXPECT_EQ(Parse(document.text), document.html.empty() ? document.xml : document.html);
    }
}

// A byte-order mark that begins the input is no text, whether it comes as a text or as a
// stream.
TEST(CBDHtmlParserTest, AByteOrderMarkIsSkippedByEitherEntry)
{
    const std::string document = "\xEF\xBB\xBF<p>x</p>";
    const std::vector<std::string> expected = {"begin p -", "text x 0", "end p"};
    EXPECT_EQ(Parse(document), expected);
    std::vector<std::string> log;
    RecordingHtmlNotifier notifier(log);
    CBDHtmlParser parser(nullptr, 1, &notifier);
    // The stream's answer is its end's, false when the input ends between tokens.
    (void)parser.StartStream(TestMemoryStream::Create(document).Get(), nullptr);
    EXPECT_EQ(parser.Stop(SyntaxEnd::Final), SyntaxError::None);
    EXPECT_EQ(log, expected);
}

// Mode 0 has no analysis: the tokens are read and nothing is reported.
TEST(CBDHtmlParserTest, ModeZeroReportsNothing)
{
    EXPECT_TRUE(Parse("<p a=1>x</p>", 0).empty());
}

// The process-wide objects can be released between parses and are made again.
TEST(CBDHtmlParserTest, StaticsReleaseAndComeBack)
{
    EXPECT_EQ(Parse("<b>&lt;</b>").size(), 3u);
    ReleaseHtmlParserStatics();
    EXPECT_EQ(Parse("<b>&lt;</b>"), (std::vector<std::string>{"begin b -", "text < 0", "end b"}));
}

// Unterminated constructs, NUL bytes and a byte-order mark in the middle are read without
// fault or leak.
TEST(CBDHtmlParserTest, HostileInputEndsQuietly)
{
    const std::string cases[] = {
        "<p><!-- " + std::string(5000, 'x'),
        "<p><![CDATA[" + std::string(5000, 'y'),
        "<p a=\"" + std::string(5000, 'z'),
        "<script>/* " + std::string(5000, 'w'),
        std::string("<p>x\0y</p>", 10),
        "<p>x\xEF\xBB\xBFy</p>",
        "<p a=1 b=2 c",
        "<p a=",
        "",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 12));
        (void)Parse(text);
    }
}

} // namespace
