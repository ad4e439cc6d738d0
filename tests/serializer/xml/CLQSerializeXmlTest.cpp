/*
 * Checks the XML serializer in both directions: the exact bytes written for documents built
 * through CLQBDXml, and the tree that comes from reading text. Tables of XmlWriteCase each build a
 * fresh document, for which WriteXmlText gives the bytes or "<refused>". Round trips compare
 * DescribeXml of the built document with that of the tree read back, and they read with blanks
 * ignored because the writer puts line ends around texts. The remaining tests press on size and
 * depth, counting attribute walks and heap work so that extra passes show up.
 */
#include "serializer/xml/CLQSerializeXml.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BD/IBDStringArray.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/support/HeapWorkGrowth.h"
#include "serializer/xml/CLQBDXml.h"
#include "serializer/xml/LQXmlWriter.h"
#include "serializer/xml/XmlTestDocuments.h"

namespace {

// One row of a table test: build fills an empty document and expected holds the exact bytes. In
// the refusal tables expected is nullptr and is not read, since those loops compare with
// "<refused>" instead.
struct XmlWriteCase
{
    const char* name;
    std::function<void(CLQBDXml&)> build;
    const char* expected;
};

// Callers pass Get() of the returned temporary, whose reference ends with that statement, while
// the document is written later. The document therefore cannot lean on the caller's reference to
// the bag.
RefPtr<CLQBDPropBag> MakeDeclaration(const char* name, const char* value)
{
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetString(name, value, BDSetMode::Replace);
    return bag;
}

// A bag of another implementation, as a caller may give an element: it holds texts in
// insertion order and counts the walks of its names.
class CountingAttributeBag final : public CLQDataObjectImpl<IBDPropBag>
{
public:
    CountingAttributeBag() : CLQDataObjectImpl<IBDPropBag>(1) {}
    int walks = 0;

    // The mode is ignored and each call appends. Setting a name twice would leave two pairs, of
    // which GetString finds the first, so a test must give each name once.
    void SetString(const char* name, const char* text, BDSetMode) override
    {
        m_pairs.emplace_back(name, text);
    }
    // The pointer leads into the stored string, so it holds only until the bag is changed or
    // freed. An unknown name answers nullptr, which differs from a stored empty text.
    const char* GetString(const char* name) override
    {
        for (const auto& pair : m_pairs)
            if (pair.first == name)
                return pair.second.c_str();
        return nullptr;
    }
    int GetCount() override { return static_cast<int>(m_pairs.size()); }
    // The count goes up when a walk is created, not when it is finished, so even an abandoned walk
    // is counted.
    IQXVObjectIterator* CreateOrderedIterator() override
    {
        ++walks;
        return new NameWalk(m_pairs);
    }

    // Nothing else is asked of an element's attributes when a document is written.
    const char* GetTypeName() override { return "IBDPropBag"; }
    // Goes through CreateOrderedIterator so that a walk of either kind is counted, and both give
    // insertion order.
    IQXVObjectIterator* CreateIterator() override { return CreateOrderedIterator(); }
    void SetChar(const char*, const int8_t*) override {}
    void SetByte(const char*, const uint8_t*) override {}
    void SetBool(const char*, const bool*) override {}
    void SetBoolText(const char*, const char*) override {}
    void SetShort(const char*, const int16_t*) override {}
    void SetWord(const char*, const uint16_t*) override {}
    void SetInt(const char*, const int32_t*) override {}
    void SetUInt(const char*, const uint32_t*) override {}
    void SetInt64(const char*, const int64_t*) override {}
    void SetUInt64(const char*, const uint64_t*) override {}
    void SetFloat(const char*, const float*, int) override {}
    void SetDouble(const char*, const double*) override {}
    void SetTime(const char*, const int64_t*) override {}
    void SetColor(const char*, const uint32_t*, char) override {}
    void SetColorText(const char*, const char*) override {}
    void SetRect(const char*, const CGPRect&) override {}
    void SetRectText(const char*, const char*) override {}
    void SetPoint(const char*, const CGPPoint&) override {}
    void SetPointText(const char*, const char*) override {}
    void SetSize(const char*, const CGPPoint&) override {}
    void SetSizeText(const char*, const char*) override {}
    void SetEdge(const char*, const CGPEdge&) override {}
    void SetEdgeText(const char*, const char*) override {}
    void SetBinary(const char*, const void*, int) override {}
    void SetObject(const char*, IQXVObject*) override {}
    int8_t GetChar(const char*) override { return 0; }
    uint8_t GetByte(const char*) override { return 0; }
    bool GetBool(const char*) override { return false; }
    const char* GetBoolText(const char*) override { return nullptr; }
    int16_t GetShort(const char*) override { return 0; }
    uint16_t GetWord(const char*) override { return 0; }
    int32_t GetInt(const char*) override { return 0; }
    uint32_t GetUInt(const char*) override { return 0; }
    int64_t GetInt64(const char*) override { return 0; }
    uint64_t GetUInt64(const char*) override { return 0; }
    float GetFloat(const char*) override { return 0; }
    double GetDouble(const char*) override { return 0; }
    int64_t GetTime(const char*) override { return 0; }
    uint32_t GetColor(const char*) override { return 0; }
    const char* GetColorText(const char*) override { return nullptr; }
    bool GetRect(const char*, CGPRect&) override { return false; }
    const char* GetRectText(const char*) override { return nullptr; }
    bool GetPoint(const char*, CGPPoint&) override { return false; }
    const char* GetPointText(const char*) override { return nullptr; }
    void GetSize(const char*, CGPPoint&) override {}
    const char* GetSizeText(const char*) override { return nullptr; }
    void GetEdge(const char*, CGPEdge&) override {}
    const char* GetEdgeText(const char*) override { return nullptr; }
    const uint8_t* GetBinary(const char*, int*) override { return nullptr; }
    IQXVObject* GetObject(const char*) override { return nullptr; }
    void Remove(const char*) override {}
    void FreeBuffer(void*) override {}
    void Merge(IBDPropBag*) override {}
    void RemoveAll() override {}

private:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Walks the names by index over the bag's own vector, without copying it. The bag must outlive
    // the walk, because only a reference is held.
    class NameWalk final : public CLQObjectIterator
    {
    public:
        explicit NameWalk(const Pairs& pairs) : m_pairs(pairs) {}
        void First(uint32_t) override { m_at = 0; }
        void Next() override { ++m_at; }
        bool IsEnd(uint32_t) override { return m_at >= m_pairs.size(); }
        // There is no range check, so this may be called only while IsEnd answers false. The
        // const_cast serves the untyped return value alone; the name is still the bag's key and
        // must not be written through it.
        void* GetCurrent() override { return const_cast<char*>(m_pairs[m_at].first.c_str()); }

    private:
        const Pairs& m_pairs;
        size_t m_at = 0;
    };

    // Being private, the destructor keeps a bag from being a local variable or deleted from
    // outside; its life ends through its reference count.
    ~CountingAttributeBag() override = default;
    Pairs m_pairs;
};

} // namespace

TEST(CLQSerializeXmlTest, WritesTheByteForms)
{
    // The expected strings fix the layout as well as the content. An element without children or
    // text is closed in the short form, a start tag that stays open has a blank before ">", and a
    // text stands on a line of its own. A text with an edge blank goes into a CDATA section, so
    // that a reader that drops blanks around texts can still tell it from the framing.
    const XmlWriteCase cases[] = {
        {"empty node", [](CLQBDXml& d) { d.AddNode("a", nullptr); }, "<a />\r\n"},
        {"attribute and text",
         [](CLQBDXml& d) {
             CLQBDXmlNode* a = d.NewNode("a", nullptr);
             d.SetNodeAttribute(a, "k", "v");
             d.SetNodeText(a, "t");
         },
         "<a k=\"v\" >\r\nt\r\n</a>\r\n"},
        {"a removed attribute leaves no trace",
         [](CLQBDXml& d) {
             CLQBDXmlNode* a = d.NewNode("a", nullptr);
             d.SetNodeAttribute(a, "k", "1");
             d.SetNodeAttribute(a, "l", "2");
             d.SetNodeAttribute(a, "m", "3");
             // The attribute is removed through the bag itself, not through the document, so the
             // writer has to take what the bag holds at the time of writing. Here that leaves k
             // and m in their first order, with one blank between them.
             d.GetNodeAttributes(a)->Remove("l");
         },
         "<a k=\"1\" m=\"3\" />\r\n"},
        {"attributes only is the short form",
         [](CLQBDXml& d) { d.SetNodeAttribute(d.NewNode("a", nullptr), "k", "v"); }, "<a k=\"v\" />\r\n"},
        {"text with a leading blank", [](CLQBDXml& d) { d.SetNodeText(d.NewNode("a", nullptr), " t"); },
         "<a >\r\n<![CDATA[ t]]>\r\n</a>\r\n"},
        {"declaration",
         [](CLQBDXml& d) {
             d.SetDeclaration(MakeDeclaration("version", "1.0").Get());
             d.AddNode("r", nullptr);
         },
         "<?xml version=\"1.0\" ?>\r\n<r />\r\n"},
        {"target without texts",
         [](CLQBDXml& d) {
             (void)d.GetRootInstructions("pi");
             // Called only for its effect: asking for the target is enough to make it appear as
             // "<?pi ?>" without a text. No line end follows this form, so "<r />" comes directly
             // after it.
             d.AddNode("r", nullptr);
         },
         "<?pi ?><r />\r\n"},
        {"instruction texts",
         [](CLQBDXml& d) {
             d.BeginNode("r", nullptr);
             // Two texts under one target are written as two instructions, each repeating the
             // target, in the order they were added.
             d.AddInstruction("go", "a=1");
             d.AddInstruction("go", "b");
             d.EndNode("r");
         },
         "<r >\r\n<?go a=1?>\r\n<?go b?>\r\n</r>\r\n"},
        {"children in order",
         [](CLQBDXml& d) {
             d.BeginNode("r", nullptr);
             d.AddText("x", 0);
             d.AddNode("b", nullptr);
             d.BeginNode("c", nullptr);
             d.AddNode("d", nullptr);
             d.EndNode("c");
             // Closing r takes the insertion point back to the top, which makes s a sibling of r
             // and not its last child.
             d.EndNode("r");
             d.AddNode("s", nullptr);
         },
         "<r >\r\nx\r\n<b />\r\n<c >\r\n<d />\r\n</c>\r\n</r>\r\n<s />\r\n"},
    };
    for (const XmlWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
        c.build(*document);
        EXPECT_EQ(WriteXmlText(document.Get()), c.expected);
    }
}

TEST(CLQSerializeXmlTest, EscapesTextsAndValues)
{
    // Quotes are escaped in values but stay plain in element text, and an apostrophe stays plain
    // in both. Tab, carriage return and line feed become numeric references in a value because an
    // XML parser turns the bare characters into spaces there. A CDATA section cannot hold "]]>",
    // so each one is split between two sections: " x]]>y<&]]> " becomes the sections " x]]",
    // ">y<&]]" and "> ".
    const XmlWriteCase cases[] = {
        {"text", [](CLQBDXml& d) { d.SetNodeText(d.NewNode("a", nullptr), "1 < 2 & \"3\" > 'x'"); },
         "<a >\r\n1 &lt; 2 &amp; \"3\" &gt; 'x'\r\n</a>\r\n"},
        {"attribute", [](CLQBDXml& d) { d.SetNodeAttribute(d.NewNode("a", nullptr), "k", "<\"&'>\t\r\n"); },
         "<a k=\"&lt;&quot;&amp;'&gt;&#9;&#13;&#10;\" />\r\n"},
        {"declaration value",
         [](CLQBDXml& d) {
             d.SetDeclaration(MakeDeclaration("v", "\"&").Get());
             d.AddNode("r", nullptr);
         },
         "<?xml v=\"&quot;&amp;\" ?>\r\n<r />\r\n"},
        {"edge blanks and a section end",
         [](CLQBDXml& d) { d.SetNodeText(d.NewNode("a", nullptr), " x]]>y<&]]> "); },
         "<a >\r\n<![CDATA[ x]]]]><![CDATA[>y<&]]]]><![CDATA[> ]]>\r\n</a>\r\n"},
    };
    for (const XmlWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
        c.build(*document);
        const std::string text = WriteXmlText(document.Get());
        EXPECT_EQ(text, c.expected);
        // The bytes alone would not show that an escape can be undone, so each text is also read
        // back. Blanks are ignored to drop the framing line ends, yet the edge blanks inside the
        // CDATA sections have to survive.
        RefPtr<CLQBDXml> read = ReadXmlText(text, true);
        EXPECT_EQ(DescribeXml(read.Get()), DescribeXml(document.Get()));
    }
}

// Plain runs longer than the writer's block, and references at the block's edges.
TEST(CLQSerializeXmlTest, LongTextsCrossTheBlocks)
{
    // In the unescaped text the first ampersand has the index run, so 65535 puts it on the last
    // byte of a 64 KiB span and 65536 on the first byte after it. The run of 1000 is the small
    // case, and 200000 makes a single plain run longer than three such spans.
    for (const size_t run : {size_t{1000}, size_t{65535}, size_t{65536}, size_t{200000}}) {
        SCOPED_TRACE(run);
        std::string text;
        std::string escaped;
        for (int piece = 0; piece < 3; ++piece) {
            text += std::string(run, static_cast<char>('a' + piece)) + "&";
            escaped += std::string(run, static_cast<char>('a' + piece)) + "&amp;";
        }
        RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
        CLQBDXmlNode* node = document->NewNode("a", nullptr);
        document->SetNodeText(node, text.c_str());
        // The same text serves as value and as element text. It holds only letters and ampersands,
        // which are escaped alike in both places, so one escaped string can check the two.
        document->SetNodeAttribute(node, "k", text.c_str());
        EXPECT_EQ(WriteXmlText(document.Get()), "<a k=\"" + escaped + "\" >\r\n" + escaped + "\r\n</a>\r\n");
    }
}

TEST(CLQSerializeXmlTest, RefusesWhatWouldNotBeWellFormed)
{
    // Each of these would change the structure if written as given: a blank or "=" in a name would
    // begin another attribute, and "?>" in an instruction text would end the instruction early.
    // There is no escape for such characters in a name or a target, so the whole document is
    // refused.
    const XmlWriteCase cases[] = {
        {"element name with a blank", [](CLQBDXml& d) { d.AddNode("a b", nullptr); }, nullptr},
        {"element name with markup", [](CLQBDXml& d) { d.AddNode("a><script", nullptr); }, nullptr},
        {"empty element name", [](CLQBDXml& d) { d.AddNode("", nullptr); }, nullptr},
        {"name beginning with a digit", [](CLQBDXml& d) { d.AddNode("1a", nullptr); }, nullptr},
        {"deep bad name",
         [](CLQBDXml& d) {
             // The bad name lies one level down, so a check of the top element alone would not
             // find it.
             d.BeginNode("ok", nullptr);
             d.AddNode("x=\"", nullptr);
         },
         nullptr},
        {"attribute name", [](CLQBDXml& d) { d.SetNodeAttribute(d.NewNode("a", nullptr), "k=v", "1"); },
         nullptr},
        {"declaration name",
         [](CLQBDXml& d) {
             d.SetDeclaration(MakeDeclaration("v ?><x", "1").Get());
             d.AddNode("r", nullptr);
         },
         nullptr},
        {"instruction target", [](CLQBDXml& d) { d.AddInstruction("p i", "t"); }, nullptr},
        {"instruction target xml", [](CLQBDXml& d) { d.AddInstruction("XmL", "t"); }, nullptr},
        {"instruction text with its end", [](CLQBDXml& d) { d.AddInstruction("pi", "a?><x/>"); }, nullptr},
    };
    for (const XmlWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
        c.build(*document);
        EXPECT_EQ(WriteXmlText(document.Get()), "<refused>");
    }
    // The counterpart of the refusals, showing that the checks are not too strict. Digits, "-" and
    // "." are allowed after the first character, and bytes above ASCII are allowed too. XML
    // reserves the target "xml" in any letter case, which is why "XmL" is refused above, but a
    // longer target such as "xml-style" is a name of its own.
    const XmlWriteCase accepted[] = {
        {"names of every allowed kind", [](CLQBDXml& d) { d.AddNode("_a:b-c.d9\xC3\xA9", nullptr); },
         "<_a:b-c.d9\xC3\xA9 />\r\n"},
        {"target beginning with xml", [](CLQBDXml& d) { d.AddInstruction("xml-style", "t"); },
         "<?xml-style t?>\r\n"},
    };
    for (const XmlWriteCase& c : accepted) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
        c.build(*document);
        EXPECT_EQ(WriteXmlText(document.Get()), c.expected);
    }
}

// The tree is walked once: each element's attributes are read once whatever the size of
// the document, and a bag of another implementation is written as the system's own would be.
TEST(CLQSerializeXmlTest, WritingReadsEachBagOnce)
{
    for (const int count : {10, 40}) {
        SCOPED_TRACE(count);
        RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
        document->BeginNode("table", nullptr);
        std::vector<RefPtr<CountingAttributeBag>> bags;
        for (int i = 0; i < count; ++i) {
            // The vector keeps its own reference to each bag, so that the counts can still be read
            // after the document has been written.
            bags.push_back(RefPtr<CountingAttributeBag>::Adopt(new CountingAttributeBag));
            bags.back()->SetString("id", std::to_string(i).c_str(), BDSetMode::Replace);
            bags.back()->SetString("note", "a <b>", BDSetMode::Replace);
            document->AddNode("row", bags.back().Get());
        }
        document->EndNode("table");
        const std::string text = WriteXmlText(document.Get());
        // With a start position of 0, rfind can match only at the beginning, so this asks whether
        // the text starts with the given rows without searching the rest.
        EXPECT_EQ(text.rfind("<table >\r\n<row id=\"0\" note=\"a &lt;b&gt;\" />\r\n<row id=\"1\" ", 0), 0u);
        int walks = 0;
        for (const auto& bag : bags)
            walks += bag->walks;
        // One walk per bag gives 10 and 40. A separate pass that checked the names before writing
        // would give 20 and 80.
        EXPECT_EQ(walks, count);
    }
}

// A fault found after the text has filled several of the writer's blocks still leaves
// the stream as it was.
TEST(CLQSerializeXmlTest, LateRefusalWritesNothing)
{
    // With 3000 rows of this line, more than 300000 bytes of output come before the fault.
    const std::string line(100, 'x');
    const XmlWriteCase cases[] = {
        {"element name", [](CLQBDXml& d) { d.AddNode("a b", nullptr); }, nullptr},
        {"attribute name", [](CLQBDXml& d) { d.SetNodeAttribute(d.NewNode("a", nullptr), "k v", "1"); },
         nullptr},
        {"instruction", [](CLQBDXml& d) { d.AddInstruction("pi", "?>"); }, nullptr},
    };
    for (const XmlWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
        document->BeginNode("table", nullptr);
        for (int i = 0; i < 3000; ++i) {
            document->BeginNode("row", nullptr);
            document->AddText(line.c_str(), 1);
            document->EndNode("row");
        }
        // Opened after the rows and left open, so that the faulty item is reached only when all
        // the rows have been dealt with.
        document->BeginNode("last", nullptr);
        c.build(*document);
        EXPECT_EQ(WriteXmlText(document.Get()), "<refused>");
        // The stream already has content, so that a partial write, an overwritten beginning or a
        // truncation would each change the bytes. WriteXmlText gives back only "<refused>" and
        // cannot show this, hence the direct call to WriteXmlDocument.
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("kept", "r+b");
        EXPECT_FALSE(WriteXmlDocument(document.Get(), stream.Get()));
        EXPECT_EQ(stream->GetBytes(), "kept");
    }
}

TEST(CLQSerializeXmlTest, ReadDecodesReferencesOutsideSections)
{
    // Mixes references that decode with ones that have to stay as they are. Left untouched are an
    // unknown name, a number above the last code point 10FFFF, zero, a surrogate (D800) and a
    // reference without digits. Leading zeros do no harm: "&#x0000041;" is still 41 hexadecimal,
    // the letter A. Inside the CDATA section "&amp;" is plain text and keeps its five characters.
    RefPtr<CLQBDXml> read = ReadXmlText("<a k=\"&lt;&#65;&#x42;&amp;amp;&quot;\">x &amp; "
                                        "&lt;y&gt;<![CDATA[&amp;]]> &apos;&#x20AC;&#128512;&lol9;"
                                        "&#x110000;&#0;&#xD800;&#;&#x0000041;</a>",
                                        false);
    CLQBDXmlNode* a = read->GetFirstNode();
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(read->GetNodeAttributes(a)->GetString("k"), "<AB&amp;\"");
    EXPECT_STREQ(read->GetNodeText(a),
                 "x & <y>&amp; '\xE2\x82\xAC\xF0\x9F\x98\x80&lol9;&#x110000;&#0;&#xD800;&#;A");
}

// Each reference in a value is decoded once: an ampersand written as a reference is the
// ampersand, not the start of another reference.
TEST(CLQSerializeXmlTest, ReadDecodesEachReferenceInAValueOnce)
{
    // In k, "&#38;lt;" decodes to "&lt;" and has to stop there. A second pass over the result
    // would turn the whole value into "<&A". In j, the line feed written as a reference stays a
    // line feed and does not become a space.
    RefPtr<CLQBDXml> read = ReadXmlText("<a k=\"&#38;lt;&#x26;amp;&#38;#65;\" j=\"&#10;&#60;\"/>", false);
    CLQBDXmlNode* a = read->GetFirstNode();
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(read->GetNodeAttributes(a)->GetString("k"), "&lt;&amp;&#65;");
    EXPECT_STREQ(read->GetNodeAttributes(a)->GetString("j"), "\n<");
}

TEST(CLQSerializeXmlTest, ReadKeepsTheTextFramingUnlessBlanksAreIgnored)
{
    const std::string text = "<a >\r\nt\r\n<b />\r\n</a>\r\n";
    RefPtr<CLQBDXml> kept = ReadXmlText(text, false);
    EXPECT_EQ(kept->GetDeclaration(), nullptr);
    // The text is the run before "<b />" with both of its line ends. The line end between "<b />"
    // and "</a>" is not part of it.
    EXPECT_STREQ(kept->GetNodeText(kept->GetFirstNode()), "\r\nt\r\n");
    RefPtr<CLQBDXml> trimmed = ReadXmlText(text, true);
    EXPECT_STREQ(trimmed->GetNodeText(trimmed->GetFirstNode()), "t");
}

TEST(CLQSerializeXmlTest, RandomDocumentsReadBackEqual)
{
    // The names cover the characters allowed after the first one, and a name that begins with a
    // two-byte UTF-8 letter. Targets such as "x" and "xm" are beginnings of the reserved "xml" and
    // must not be mistaken for it.
    const char* const names[] = {"a", "b_1", "x-y", "n.m", "p:q", "\xC3\xA9l"};
    const char* const targets[] = {"pi", "p-i", "q.r", "x", "xm", "xy"};
    // Instruction texts hold references, percent signs, comments and openers, and may end
    // in "<", which the scan would take with the "?" of the end.
    const char* const instructionTexts[] = {"t w", "a&b %c", "<!-- d --> &#", "<?e <f>", "g<"};
    // The pieces are joined at random, so markup characters, section ends and edge blanks meet in
    // many orders. "&amp;" is here as five literal characters: its ampersand has to be escaped
    // again, or the text would read back as "&".
    const char* const pieces[] = {"w",     "<", "&", ">", "\"", "'", "]]>", " ", "\t", "\xE2\x82\xAC",
                                  "&amp;", "z9"};
    // The seed is fixed, so a failure comes back on the next run of the same build.
    std::mt19937 random(1150);
    // Joins from 0 up to and including most pieces: with 4 the remainder of a division by 5 is
    // taken. Empty texts and values are therefore part of the test.
    const auto someText = [&](int most) {
        std::string text;
        for (int i = static_cast<int>(random() % static_cast<unsigned>(most + 1)); i > 0; --i)
            text += pieces[random() % std::size(pieces)];
        return text;
    };
    for (int round = 0; round < 60; ++round) {
        RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
        // Mirrors the number of elements open in the document, so that steps 1 and 4 can be
        // skipped when none is open.
        int depth = 0;
        for (int step = 0; step < 30; ++step) {
            switch (random() % 6) {
            case 0:
                document->BeginNode(names[random() % std::size(names)], nullptr);
                ++depth;
                break;
            case 1:
                if (depth > 0) {
                    document->EndNode(nullptr);
                    --depth;
                }
                break;
            case 2:
                document->AddNode(names[random() % std::size(names)], nullptr);
                break;
            case 3:
                // Only the last element at the top level gets attributes, and a document that is
                // still empty has none to give them to.
                if (CLQBDXmlNode* last = document->GetRoot()->m_lastChild)
                    document->SetNodeAttribute(last, names[random() % std::size(names)], someText(4).c_str());
                break;
            case 4:
                // Text is added only inside an element, because XML allows no character data at
                // the top level.
                if (depth > 0)
                    document->AddText(someText(5).c_str(), 1);
                break;
            default:
                document->AddInstruction(targets[random() % std::size(targets)],
                                         instructionTexts[random() % std::size(instructionTexts)]);
                break;
            }
        }
        // Elements may still be open when the steps run out. The writer works from the tree, so
        // they are closed in the text all the same.
        const std::string text = WriteXmlText(document.Get());
        SCOPED_TRACE(text);
        ASSERT_NE(text, "<refused>");
        RefPtr<CLQBDXml> read = ReadXmlText(text, true);
        EXPECT_EQ(DescribeXml(read.Get()), DescribeXml(document.Get()));
    }
}

TEST(CLQSerializeXmlTest, DeepDocumentIsWrittenCopiedAndFreed)
{
    constexpr int kDepth = 100000;
    RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
    // No level is ended, so each element becomes the child of the one before. Code that called
    // itself once per level would need 100000 nested calls here and could run out of stack.
    for (int i = 0; i < kDepth; ++i)
        document->BeginNode("d", nullptr);
    const std::string text = WriteXmlText(document.Get());
    // "<d >" and "</d>" with their line ends on every level but the last, "<d />" there.
    ASSERT_EQ(text.size(), static_cast<size_t>(kDepth - 1) * 12 + 7);
    RefPtr<CLQBDXml> copy = MakeRef<CLQBDXml>();
    copy->CopyFrom(document.Get());
    EXPECT_EQ(WriteXmlText(copy.Get()), text);
    // Freeing the top element has to take the whole chain with it. The copy was compared before
    // this, while both trees were alive.
    document->FreeNode(document->GetFirstNode());
    EXPECT_EQ(document->GetFirstNode(), nullptr);
}

// Levels each with a text and an instruction read back as written, with heap work that
// grows as the depth does (see note [counted work]): work kept per open level for each new
// one costs sixteen times as much for four times the depth. Then ten thousand levels.
TEST(CLQSerializeXmlTest, NestedDocumentReadsBack)
{
    const auto nested = [](int depth) {
        RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
        for (int i = 0; i < depth; ++i) {
            document->BeginNode("d", nullptr);
            // Each level gets its text and instruction before the next level opens, so the reader
            // has to return to a parent that already has content of its own.
            document->AddText("t", 0);
            document->AddInstruction("p", "q");
        }
        return document;
    };
    const auto readingWork = [&nested](int depth) {
        RefPtr<CLQBDXml> document = nested(depth);
        const std::string text = WriteXmlText(document.Get());
        // The counter starts after the document and its text are built, and it is read before the
        // trees are described, so that only the reading is measured.
        const HeapWorkCounter counter;
        RefPtr<CLQBDXml> read = ReadXmlText(text, true);
        const HeapWork work = counter.Get();
        EXPECT_EQ(DescribeXml(read.Get()), DescribeXml(document.Get()));
        return std::make_pair(work, text.size());
    };
    (void)readingWork(1); // the shared robot builds its scanner and grammar on first use
    // The depths differ by a factor of four. The text sizes go along with the counts so that
    // growth can be judged against the length of the input.
    const auto [few, fewSize] = readingWork(500);
    const auto [many, manySize] = readingWork(2000);
    ASSERT_TRUE(WorkGrowsLinearly(few, fewSize, many, manySize));

    RefPtr<CLQBDXml> document = nested(10000);
    const std::string text = WriteXmlText(document.Get());
    RefPtr<CLQBDXml> read = ReadXmlText(text, true);
    EXPECT_EQ(DescribeXml(read.Get()), DescribeXml(document.Get()));
}
