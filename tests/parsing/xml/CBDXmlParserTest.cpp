#include "parsing/xml/CBDXmlParser.h"

#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/support/TestMemoryStream.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/support/MarkupRecorders.h"
#include "parsing/support/OrdinaryMarkup.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "parsing/xml/CBDXmlRule.h"
#include "resource/support/HeapWorkCounter.h"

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

enum class InputEntry
{
    Text,
    Stream,
};

// Parses the text, given as a text or as a stream, into a recording notifier (and a
// recording document when asked).
XmlRun Parse(const std::string& text, bool withDocument = false, InputEntry entry = InputEntry::Text)
{
    XmlRun run;
    RecordingXmlNotifier notifier(run.log);
    RecordingXmlDocument document(run.log);
    {
        CBDXmlParser parser(withDocument ? &document : nullptr, &SharedRobot(), &notifier);
        run.scanned = entry == InputEntry::Text
                          ? parser.StartText(text.c_str(), static_cast<int32_t>(text.size()))
                          : parser.StartStream(TestMemoryStream::Create(text).Get(), nullptr);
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
    {"a value ends at its own quote character", "<a x=\"1' y='2\"/>", {"empty a {x=1' y='2}"}},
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
    {"instruction target beginning with x", "<p><?xy t?></p>", {"begin p -", "pi xy t", "end p"}},
    {"instruction target that is x or xm",
     "<p><?x t?><?XM?></p>",
     {"begin p -", "pi x t", "pi XM ", "end p"}},
    {"references that name no character stay in a value",
     "<a x=\"&#0;&#xD800;&#x110000;&#12a;&#;&#65\"/>",
     {"empty a {x=&#0;&#xD800;&#x110000;&#12a;&#;&#65}"}},
    {"entity references stay in a value", "<a x=\"&amp;&lt;\"/>", {"empty a {x=&amp;&lt;}"}},
    {"a reference beyond ASCII in a value",
     "<a x=\"&#xE9;&#8364;&#x1F600;\"/>",
     {"empty a {x=\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80}"}},
    {"a document type line's literal keeps its blanks and references",
     "<!DOCTYPE r SYSTEM 'a\tb&#65;'>",
     {"doctype DOCTYPE [r,SYSTEM,a\tb&#65;]"}},
    {"references and line breaks in text stay as written",
     "<a>x&#10;\r\ny</a>",
     {"begin a -", "text x&#10;\r\ny 0", "end a"}},
    {"closers in text are text",
     "<a>x</a>?><b/>",
     {"begin a -", "text x 0", "end a", "text ?> 0", "empty b -"}},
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
    {"scan failure before the end tag is reduced", "<a>x</a><!-x<b/>", {"begin a -", "text x 0"}},
    {"unterminated tag at the end", "<a><b", {"begin a -"}},
    {"declaration opener at the end", "<?xml", {}},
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

TEST(CBDXmlParserTest, ReadsOrdinaryDocumentsWhole)
{
    for (const OrdinaryMarkup& document : OrdinaryMarkupDocuments()) {
        SCOPED_TRACE(document.name);
        const XmlRun run = Parse(document.text);
        EXPECT_TRUE(run.scanned);
        EXPECT_EQ(run.error, SyntaxError::None);
        EXPECT_EQ(run.log, document.xml);
    }
}

// Input that ends inside a token, or a character the scan cannot take, is a broken
// document through either entry: reports stop where the scan stopped, and the error is
// answered, never success.
TEST(CBDXmlParserTest, DocumentsCutShortEndWithSyntaxError)
{
    const XmlCase cases[] = {
        {"inside a comment opener", "<r><a>x</a><!-", {"begin r -", "begin a -", "text x 0"}},
        {"inside a value", "<r><a x=\"abc", {"begin r -"}},
        {"inside a comment", "<p>a<!-- x", {"begin p -"}},
        {"inside a CDATA section", "<p>a<![CDATA[x", {"begin p -"}},
    };
    for (const InputEntry entry : {InputEntry::Text, InputEntry::Stream}) {
        for (const XmlCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (entry == InputEntry::Text ? " as text" : " as stream"));
            const XmlRun run = Parse(c.text, false, entry);
            EXPECT_EQ(run.error, SyntaxError::Syntax);
            EXPECT_EQ(run.log, c.expected);
        }
    }
}

// A reference ends where its name does: an instruction holds "&" and "%" without losing
// what follows it, and a reference without its ";" is text like any other.
TEST(CBDXmlParserTest, ReferencesEndAtMarkup)
{
    const XmlCase cases[] = {
        {"ampersand in an instruction",
         "<r><?p a&b?><b/></r>",
         {"begin r -", "pi p a&b", "empty b -", "end r"}},
        {"character reference opener in an instruction",
         "<r><?p &#?><b/></r>",
         {"begin r -", "pi p &#", "empty b -", "end r"}},
        {"hexadecimal opener in an instruction", "<?p &#x?><b/>", {"pi p &#x", "empty b -"}},
        {"percent sign in an instruction",
         "<r><?p %x?><b/></r>",
         {"begin r -", "pi p %x", "empty b -", "end r"}},
        {"reference cut by a quote", "<a x=\"&b\"/><c/>", {"empty a {x=&b}", "empty c -"}},
        {"reference cut by a tag",
         "<r>&#x41<b/>&am</r>",
         {"begin r -", "text &#x41 0", "empty b -", "text &am 0", "end r"}},
        {"ampersand before a blank", "<r>x & y<b/></r>", {"begin r -", "text x & y 0", "empty b -", "end r"}},
        {"reference at the end", "<r>&am", {"begin r -", "text &am 0"}},
    };
    for (const XmlCase& c : cases) {
        SCOPED_TRACE(c.name);
        const XmlRun run = Parse(c.text);
        EXPECT_EQ(run.error, SyntaxError::None);
        EXPECT_EQ(run.log, c.expected);
    }
}

// An instruction ends at its first "?>" whatever its text holds: markup openers and
// comments are its text, and a "<" right before the end does not take the "?".
TEST(CBDXmlParserTest, InstructionsHoldAnyTextUpToTheirEnd)
{
    const XmlCase cases[] = {
        {"less-than sign before the end",
         "<r><?p a<?><b/></r>",
         {"begin r -", "pi p a<", "empty b -", "end r"}},
        {"opener inside", "<?p a<?b c?><b/>", {"pi p a<?b c", "empty b -"}},
        {"comment inside", "<?p <!-- c --> d?><b/>", {"pi p <!-- c --> d", "empty b -"}},
        {"tags and a section inside",
         "<?p <a>&</a><![CDATA[x]]>?><b/>",
         {"pi p <a>&</a><![CDATA[x]]>", "empty b -"}},
    };
    for (const XmlCase& c : cases) {
        SCOPED_TRACE(c.name);
        const XmlRun run = Parse(c.text);
        EXPECT_EQ(run.error, SyntaxError::None);
        EXPECT_EQ(run.log, c.expected);
    }
}

// XML holds no NUL: one in a stream stops the parse where it stands, in text, in a section
// or in an instruction, rather than reporting a text cut at it. (Text input ends at a NUL.)
TEST(CBDXmlParserTest, ANulStopsTheParse)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {std::string("<p>a\0b<q/></p>", 14), {"begin p -"}},
        {std::string("<p>x<![CDATA[a\0]]><q/></p>", 26), {"begin p -"}},
        {std::string("<p>x<?t a\0b?><q/></p>", 21), {"begin p -", "text x 0"}},
    };
    for (const auto& [text, expected] : cases) {
        const XmlRun run = Parse(text, false, InputEntry::Stream);
        EXPECT_EQ(run.error, SyntaxError::Syntax);
        EXPECT_EQ(run.log, expected);
    }
}

TEST(CBDXmlParserTest, AByteOrderMarkIsSkippedByEitherEntry)
{
    const std::string document = "\xEF\xBB\xBF<a>\xEF\xBB\xBFx</a>";
    const std::vector<std::string> expected = {"begin a -", "text \xEF\xBB\xBFx 0", "end a"};
    for (const InputEntry entry : {InputEntry::Text, InputEntry::Stream}) {
        SCOPED_TRACE(entry == InputEntry::Text ? "text" : "stream");
        const XmlRun run = Parse(document, false, entry);
        EXPECT_EQ(run.error, SyntaxError::None);
        EXPECT_EQ(run.log, expected);
    }
    // Only the input's first text begins it; a mark alone within the budget is all of it.
    std::vector<std::string> log;
    RecordingXmlNotifier notifier(log);
    CBDXmlParser parser(nullptr, &SharedRobot(), &notifier);
    EXPECT_TRUE(parser.StartText("\xEF\xBB\xBF<a>", 3));
    EXPECT_TRUE(parser.StartText("\xEF\xBB\xBF<a>x</a>", 0));
    EXPECT_EQ(parser.Stop(SyntaxEnd::Final), SyntaxError::None);
    EXPECT_EQ(log, (std::vector<std::string>{"note text \xEF\xBB\xBF 0", "note begin a -", "note text x 0",
                                             "note end a"}));
}

// The parser as it read before it followed where tokens stand: every token goes to the
// grammar as the scanner made it (structural tokens without a value, comments nowhere),
// and scan failures go unheard.
class FormerXmlParser final : public CLQInterpretBase
{
public:
    FormerXmlParser(CBDXmlRobot* robot, IBDXmlNotifier* notifier)
        : CLQInterpretBase(robot), m_notifier(notifier)
    {
        SetValueFreer(CBDXmlRule::FreeValue);
    }

    using CLQInterpretBase::PutToken;
    bool PutToken(int32_t token, const char* text, int32_t length) override
    {
        if (token == CBDXmlRobot::kComment)
            return true;
        const bool bare = (token >= CBDXmlRobot::kDecal && token <= CBDXmlRobot::kRendtag) ||
                          token == CBDXmlRobot::kQuote || token == CBDXmlRobot::kEqual;
        PutToken(token, bare ? 0 : CopyTokenText(text, length));
        return true;
    }
    void OnError(const char*, int32_t, int32_t, int32_t, int32_t) override { m_scanFailed = true; }
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t, uintptr_t,
                  int32_t) override
    {
        const CBDXmlRule* rule = CBDXmlRule::Find(productionId);
        return rule == nullptr || rule->Apply(tree, node, nullptr, m_notifier);
    }

    bool m_scanFailed = false;

private:
    IBDXmlNotifier* m_notifier;
};

bool IsAsciiNameByte(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::strchr("-._:", c) != nullptr;
}

// The ways the reading of a document the grammar took before changes on purpose: a value
// that closed with the other quote character; "<?xml" run into a name, which was taken
// for a declaration; an instruction's target run into a byte from 0x80 up, which was taken
// for the start of its content; a target "x" or "xm", which was a scan failure and is read
// as a declaration by the grammar alone.
bool ChangesOnPurpose(const std::string& text)
{
    if (text.find('"') != std::string::npos && text.find('\'') != std::string::npos)
        return true;
    for (size_t at = text.find("<?"); at != std::string::npos; at = text.find("<?", at + 1)) {
        size_t end = at + 2;
        while (end < text.size() && IsAsciiNameByte(text[end]))
            ++end;
        std::string target = text.substr(at + 2, end - at - 2);
        for (char& c : target)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((target.size() > 3 && target.compare(0, 3, "xml") == 0) || target == "x" || target == "xm" ||
            (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80))
            return true;
    }
    return false;
}

// Every document of a sweep of mutations that the former reading took whole (no syntax
// error, no scan failure) reads now with the same calls in the same order.
TEST(CBDXmlParserTest, DocumentsTakenBeforeReadTheSame)
{
    const std::string seeds[] = {
        "<?xml version=\"1.0\"?>\n<a x=\"1\" y=\"t u\">hi &amp; you <b/>\n<!-- c --><c k=\"v\">- + / 12.5% "
        "&#x41; %pe;</c></a>",
        "<!DOCTYPE d p 'q'><?pi data ?><c><![CDATA[x<y]]><d k='v'>text</d><?t a b?></c>",
        "<r>\r\n  <s n='1' m='2'/>\r\n  <t>w x</t>\r\n</r>\r\n",
    };
    const std::string values{'<', '>', '/', '=', '"', '\'', '&', '-', '!',   '?',
                             '%', ' ', ']', '[', ';', '#',  'x', ':', '\x80'};
    std::mt19937 random(46);
    int compared = 0;
    auto compare = [&compared](const std::string& text) {
        if (ChangesOnPurpose(text))
            return;
        std::vector<std::string> formerLog;
        RecordingXmlNotifier formerNotifier(formerLog);
        FormerXmlParser former(&SharedRobot(), &formerNotifier);
        (void)former.StartText(text.c_str(), static_cast<int32_t>(text.size()));
        if (former.Stop(SyntaxEnd::Final) != SyntaxError::None || former.m_scanFailed)
            return;
        ++compared;
        for (std::string& line : formerLog)
            line.erase(0, 5);
        const XmlRun run = Parse(text);
        EXPECT_EQ(run.error, SyntaxError::None) << text;
        EXPECT_EQ(run.log, formerLog) << text;
    };
    for (const std::string& seed : seeds) {
        compare(seed);
        for (size_t at = 0; at < seed.size(); ++at) {
            for (const char value : values) {
                std::string mutated = seed;
                mutated[at] = value;
                compare(mutated);
                compare(seed.substr(0, at) + value + seed.substr(at));
            }
        }
        for (int round = 0; round < 300; ++round) {
            std::string mutated = seed;
            for (int changes = 1 + static_cast<int>(random() % 4); changes > 0; --changes)
                mutated.insert(random() % (mutated.size() + 1), 1, values[random() % values.size()]);
            compare(mutated);
        }
    }
    EXPECT_GE(compared, 1000);
}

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

// A long document of varied parts, whose runs of names, text, values, comments and
// sections grow to thousands of bytes and so cross the stream's blocks at every offset,
// reads part by part as each part reads alone, through either entry.
TEST(CBDXmlParserTest, LongVariedDocumentsReadPartByPart)
{
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE root SYSTEM 'r.dtd'>\n<root>\n";
    std::vector<std::string> expected = {"doctype DOCTYPE [root,SYSTEM,r.dtd]", "begin root -"};
    for (int part = 0; part < 60; ++part) {
        const std::string n = std::to_string(part);
        const size_t run = static_cast<size_t>(1 + (part * 397) % 2900);
        const std::string name = "e" + n + std::string(run % 300, 'n');
        std::string words;
        while (words.size() < run)
            words += (words.size() % 7 == 0 ? "w&amp;" : "word") + n + (part % 3 == 0 ? "\t" : " ");
        words += "end";
        const std::string value(run, static_cast<char>('a' + part % 26));
        const std::string comment(run, '-' + 1);
        const std::string section = "x<y>&" + std::string(run, 'c');
        const std::string content = "c" + n + " " + std::string(1 + run / 2, 'p');
        text += "<" + name + " a=\"v" + n + "\" b='" + value + "'>" + words + "<!--" + comment +
                "--><![CDATA[" + section + "]]><?pi" + n + " " + content + "?><empty k=\"" + n + "\"/></" +
                name + ">\n";
        expected.insert(expected.end(),
                        {"begin " + name + " {a=v" + n + ",b=" + value + "}", "text " + words + " 0",
                         "text " + section + " 1", "pi pi" + n + " " + content, "empty empty {k=" + n + "}",
                         "end " + name});
    }
    text += "</root>\n";
    expected.push_back("end root");
    for (const InputEntry entry : {InputEntry::Text, InputEntry::Stream}) {
        SCOPED_TRACE(entry == InputEntry::Text ? "as text" : "as stream");
        const XmlRun run = Parse(text, false, entry);
        EXPECT_TRUE(run.scanned);
        EXPECT_EQ(run.error, SyntaxError::None);
        EXPECT_EQ(run.log, expected);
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

// The verdict of a parser without receivers, which a text's colouring runs: the grammar
// takes the tokens without their texts.
SyntaxError VerdictWithoutReceivers(const std::string& text)
{
    CBDXmlParser parser(nullptr, &SharedRobot(), nullptr);
    (void)parser.StartText(text.c_str(), static_cast<int32_t>(text.size()));
    return parser.Stop(SyntaxEnd::Final);
}

// Without receivers the grammar comes to the verdict it comes to with them, for documents
// whole, broken, cut short and hostile.
TEST(CBDXmlParserTest, WithoutReceiversTheVerdictStays)
{
    std::vector<std::string> texts;
    for (const XmlCase& c : kDocuments)
        texts.emplace_back(c.text);
    for (const XmlCase& c : kBroken)
        texts.emplace_back(c.text);
    for (const OrdinaryMarkup& document : OrdinaryMarkupDocuments())
        texts.push_back(document.text);
    texts.insert(texts.end(), {"<r><a x=\"abc", "<p>a<!-- x", std::string("<a>x\0y</a>", 10),
                               "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY e 'v'>]><r>&e;</r>",
                               "<?xml-stylesheet href='s'?><r/>", "<a b='1' b='2'/>", "<a></b>"});
    int broken = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        const SyntaxError verdict = Parse(text).error;
        EXPECT_EQ(VerdictWithoutReceivers(text), verdict);
        broken += verdict != SyntaxError::None ? 1 : 0;
    }
    EXPECT_GT(broken, 5) << "the broken documents are among them";
}

// Without receivers no token's text is copied: a document four times as long takes no more
// heap blocks (see note [counted work]).
TEST(CBDXmlParserTest, WithoutReceiversNoTokenTextIsCopied)
{
    const auto parse = [](int elements) {
        std::string text = "<r>";
        for (int i = 0; i < elements; ++i)
            text += "<e a=\"v\" b='w'>some words &amp; more</e><!-- c -->\n";
        text += "</r>";
        const HeapWorkCounter counter;
        EXPECT_EQ(VerdictWithoutReceivers(text), SyntaxError::None);
        return counter.Get();
    };
    (void)parse(4); // the robot's first blocks
    const HeapWork small = parse(250);
    const HeapWork large = parse(1000);
    EXPECT_LE(large.m_blocks, small.m_blocks + 8)
        << small.m_blocks << " blocks for 250 elements, " << large.m_blocks << " for 1000";
}

} // namespace
