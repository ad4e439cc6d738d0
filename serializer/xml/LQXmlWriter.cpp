#include "serializer/xml/LQXmlWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "BD/IBDPropBag.h"
#include "CO/ICOByteStream.h"
#include "common/object/IteratorGuard.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQBDPropBag.h"
#include "serializer/xml/CLQBDXml.h"

// note [XML writing]
//
// The text has no indentation; every start tag, end tag and text line ends with CR LF:
//
//   | part              | form                                                               |
//   | declaration       | `<?xml ` then `name="value" ` per entry, then `?>` CR LF           |
//   | element           | `<name ` then `name="value" ` per attribute                        |
//   | empty element     | ... then `/>` CR LF (attributes do not count against emptiness)   |
//   | other element     | ... `>` CR LF, the text line, the instructions, the children, then |
//   |                   | `</name>` CR LF                                                    |
//   | text              | escaped, CR LF; with a blank at either edge between `<![CDATA[`    |
//   |                   | and `]]>` CR LF, a `]]>` inside split across two sections          |
//   | instruction       | `<?target text?>` CR LF per text; `<?target ?>` with no line end   |
//   |                   | for a target without texts                                         |
//
// Texts escape &, < and >; attribute and declaration values also " and the blanks TAB, CR
// and LF, which readers would otherwise fold into spaces, and the first space of a value
// made only of spaces. Names must be XML names (a letter,
// "_", ":" or a non-ASCII byte first; then also digits, "-" and "."), instruction targets
// also not "xml" in any case, and instruction texts must not hold "?>". A refused document
// writes nothing: each node is checked as the one walk reaches it, and the text is kept in
// blocks of kXmlBlockSize bytes that go to the stream once the whole document has passed.
// A second walk to check first would read every node, bag and entry twice, which costs a
// large tree more than holding its text (a fraction of the tree's own size). The tree is
// walked without recursion.

namespace {

constexpr size_t kXmlBlockSize = 64 * 1024;

bool IsXmlNameStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsXmlName(const char* name)
{
    if (name == nullptr || !IsXmlNameStart(static_cast<unsigned char>(name[0])))
        return false;
    for (const char* c = name + 1; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (!IsXmlNameStart(byte) && !(byte >= '0' && byte <= '9') && byte != '-' && byte != '.')
            return false;
    }
    return true;
}

bool IsXmlBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Calls visit(name, value) for every entry of the bag in insertion order; false as soon as
// a visit answers false. The system's own bag is walked in place: every element's
// attributes pass here twice, and an iterator and a lookup per name would cost more than
// writing them. The bag's class is final, so its type is matched without a cast's search.
template <typename Visit> bool ForEachEntry(IBDPropBag* bag, Visit&& visit)
{
    if (bag == nullptr)
        return true;
    if (typeid(*bag) == typeid(CLQBDPropBag)) {
        auto* own = static_cast<CLQBDPropBag*>(bag);
        for (int32_t place = 0; place < own->GetOrderCount(); ++place) {
            const CLQBDPropBag::Entry* entry = own->GetOrderEntry(place);
            if (entry != nullptr &&
                !visit(CLQBDPropBag::GetEntryName(entry), CLQBDPropBag::GetEntryText(entry)))
                return false;
        }
        return true;
    }
    IteratorGuard names(bag->CreateOrderedIterator());
    if (!names)
        return bag->GetCount() == 0;
    for (names->First(0); !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        if (!visit(name, bag->GetString(name)))
            return false;
    }
    return true;
}

template <typename Visit> bool ForEachInstruction(CLQBDXmlNode* node, Visit&& visit)
{
    if (!node->m_instructions)
        return true;
    IteratorGuard targets(node->m_instructions->CreateOrderedIterator());
    if (!targets)
        return node->m_instructions->GetCount() == 0;
    for (targets->First(0); !targets->IsEnd(0); targets->Next()) {
        const auto* target = static_cast<const char*>(targets->GetCurrent());
        if (!visit(target, static_cast<CLQStringArray*>(node->m_instructions->GetObject(target))))
            return false;
    }
    return true;
}

bool AreInstructionsWritable(CLQBDXmlNode* node)
{
    return ForEachInstruction(node, [](const char* target, CLQStringArray* texts) {
        if (!IsXmlName(target) || (std::strlen(target) == 3 && (target[0] | 0x20) == 'x' &&
                                   (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l'))
            return false;
        for (int i = 0; texts != nullptr && i < texts->GetCount(); ++i) {
            const char* text = texts->GetAt(i);
            if (text != nullptr && std::strstr(text, "?>") != nullptr)
                return false;
        }
        return true;
    });
}

// The next node in document order after a node whose subtree is done, and the number of
// end tags passed on the way; null after the last.
template <typename Leave> CLQBDXmlNode* NextAfter(CLQBDXmlNode* node, CLQBDXmlNode* root, Leave&& leave)
{
    while (node != root && node->m_next == nullptr) {
        node = node->m_parent;
        if (node != root)
            leave(node);
    }
    return node == root ? nullptr : node->m_next;
}

// Visits every node under the root in document order: enter(node) answers whether to
// descend; leave(node) follows a node whose children were entered.
template <typename Enter, typename Leave> bool WalkTree(CLQBDXmlNode* root, Enter&& enter, Leave&& leave)
{
    CLQBDXmlNode* node = root->m_firstChild;
    while (node != nullptr) {
        bool descend = false;
        if (!enter(node, descend))
            return false;
        if (descend && node->m_firstChild != nullptr) {
            node = node->m_firstChild;
            continue;
        }
        if (descend)
            leave(node);
        node = NextAfter(node, root, leave);
    }
    return true;
}

class XmlTextOut
{
public:
    // Whether the byte ends a run of plain text: the terminator and the bytes Escaped
    // replaces.
    static bool NeedsReference(char c, bool inValue)
    {
        switch (c) {
        case '\0':
        case '&':
        case '<':
        case '>':
            return true;
        case '"':
        case '\t':
        case '\r':
        case '\n':
            return inValue;
        default:
            return false;
        }
    }

    explicit XmlTextOut(ICOByteStream* stream) : m_stream(stream) {}

    // A literal's length is known where it is written, so its copy is a few moves.
    template <size_t N> void Raw(const char (&literal)[N])
    {
        if (N - 1 > m_room) [[unlikely]] {
            RawInNewBlock(literal, N - 1);
            return;
        }
        std::memcpy(m_cursor, literal, N - 1);
        m_cursor += N - 1;
        m_room -= N - 1;
    }
    void RawText(const char* text) { Raw(text, std::strlen(text)); }
    void Raw(const char* text, size_t length)
    {
        if (length > m_room) [[unlikely]] {
            RawInNewBlock(text, length);
            return;
        }
        std::memcpy(m_cursor, text, length);
        m_cursor += length;
        m_room -= length;
    }
    void Raw(const std::string& text) { Raw(text.data(), text.size()); }

    void Escaped(const char* text, bool inValue)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            // The bytes that need no reference go out as one run.
            const char* run = c;
            while (!NeedsReference(*c, inValue))
                ++c;
            if (c != run)
                Raw(run, static_cast<size_t>(c - run));
            if (*c == '\0')
                break;
            switch (*c) {
            case '&':
                Raw("&amp;");
                break;
            case '<':
                Raw("&lt;");
                break;
            case '>':
                Raw("&gt;");
                break;
            case '"':
                inValue ? Raw("&quot;") : Raw(c, 1);
                break;
            case '\t':
                inValue ? Raw("&#9;") : Raw(c, 1);
                break;
            case '\r':
                inValue ? Raw("&#13;") : Raw(c, 1);
                break;
            case '\n':
                inValue ? Raw("&#10;") : Raw(c, 1);
                break;
            default:
                Raw(c, 1);
                break;
            }
        }
    }

    void Entry(const char* name, const char* value)
    {
        if (value == nullptr)
            value = "";
        RawText(name);
        Raw("=\"");
        // The system's XML parser takes a quoted value of nothing but spaces for no value.
        if (value[0] == ' ' && value[std::strspn(value, " ")] == '\0') {
            Raw("&#32;");
            ++value;
        }
        Escaped(value, true);
        Raw("\" ");
    }

    void Text(const std::string& text)
    {
        if (!IsXmlBlankByte(text.front()) && !IsXmlBlankByte(text.back())) {
            Escaped(text.c_str(), false);
            Raw("\r\n");
            return;
        }
        // A "]]>" would end the section: its "]]" closes one and its ">" opens the next.
        Raw("<![CDATA[");
        size_t from = 0;
        for (size_t end = text.find("]]>"); end != std::string::npos; end = text.find("]]>", from)) {
            Raw(text.data() + from, end + 2 - from);
            Raw("]]><![CDATA[");
            from = end + 2;
        }
        Raw(text.data() + from, text.size() - from);
        Raw("]]>\r\n");
    }

    // Hands every block to the stream, in order.
    void Commit()
    {
        CloseBlock();
        for (const Block& block : m_blocks) {
            if (block.used != 0)
                (void)m_stream->Write(block.bytes.get(), 1, static_cast<uint32_t>(block.used));
        }
        m_blocks.clear();
    }

private:
    struct Block
    {
        std::unique_ptr<char[]> bytes; // owned, uninitialised past used
        size_t used;                   // set when the block is closed
    };

    void RawInNewBlock(const char* text, size_t length)
    {
        // A long text is a block of its own, after the one being filled.
        NewBlock(std::max(length, kXmlBlockSize));
        std::memcpy(m_cursor, text, length);
        m_cursor += length;
        m_room -= length;
    }

    void NewBlock(size_t size)
    {
        CloseBlock();
        m_blocks.push_back(Block{std::unique_ptr<char[]>(new char[size]), 0});
        m_cursor = m_blocks.back().bytes.get();
        m_room = size;
    }

    void CloseBlock()
    {
        if (!m_blocks.empty())
            m_blocks.back().used = static_cast<size_t>(m_cursor - m_blocks.back().bytes.get());
        m_cursor = nullptr;
        m_room = 0;
    }

    ICOByteStream* m_stream;     // borrowed
    std::vector<Block> m_blocks; // the text so far; the last one is being filled
    char* m_cursor = nullptr;    // the next free byte of the last block
    size_t m_room = 0;           // free bytes of the last block
};

void WriteInstructions(CLQBDXmlNode* node, XmlTextOut& out)
{
    (void)ForEachInstruction(node, [&out](const char* target, CLQStringArray* texts) {
        if (texts == nullptr || texts->GetCount() == 0) {
            out.Raw("<?");
            out.RawText(target);
            out.Raw(" ?>");
            return true;
        }
        for (int i = 0; i < texts->GetCount(); ++i) {
            out.Raw("<?");
            out.RawText(target);
            out.Raw(" ");
            out.RawText(texts->GetAt(i));
            out.Raw("?>\r\n");
        }
        return true;
    });
}

// The start of an element and what comes before its children; descend tells whether it
// has children or an end tag to come. False, with the text to be dropped, for a name,
// an attribute name or an instruction that cannot be written; each attribute is checked
// as it is written, so a bag is walked once.
bool WriteElementStart(CLQBDXml* document, CLQBDXmlNode* node, XmlTextOut& out, bool& descend)
{
    if (!IsXmlName(node->m_name.c_str()) || !AreInstructionsWritable(node))
        return false;
    out.Raw("<");
    out.Raw(node->m_name);
    out.Raw(" ");
    const bool named = ForEachEntry(node->m_attributes.Get(), [&out](const char* name, const char* value) {
        if (!IsXmlName(name))
            return false;
        out.Entry(name, value);
        return true;
    });
    if (!named)
        return false;
    descend = !document->IsNodeEmpty(node);
    if (!descend) {
        out.Raw("/>\r\n");
        return true;
    }
    out.Raw(">\r\n");
    if (!node->m_text.empty())
        out.Text(node->m_text);
    WriteInstructions(node, out);
    return true;
}

void WriteElementEnd(CLQBDXmlNode* node, XmlTextOut& out)
{
    out.Raw("</");
    out.Raw(node->m_name);
    out.Raw(">\r\n");
}

// Writes the document into out, checking each part as it comes; false, with out to be
// dropped, at the first part that cannot be written.
bool WriteDocument(CLQBDXml* document, XmlTextOut& out)
{
    CLQBDXmlNode* root = document->GetRoot();
    if (IBDPropBag* declaration = document->GetDeclaration()) {
        out.Raw("<?xml ");
        const bool written = ForEachEntry(declaration, [&out](const char* name, const char* value) {
            if (!IsXmlName(name))
                return false;
            out.Entry(name, value);
            return true;
        });
        if (!written)
            return false;
        out.Raw("?>\r\n");
    }
    if (!AreInstructionsWritable(root))
        return false;
    WriteInstructions(root, out);
    return WalkTree(
        root,
        [document, &out](CLQBDXmlNode* node, bool& descend) {
            return WriteElementStart(document, node, out, descend);
        },
        [&out](CLQBDXmlNode* node) { WriteElementEnd(node, out); });
}

} // namespace

bool WriteXmlDocument(CLQBDXml* document, ICOByteStream* stream)
{
    if (document == nullptr || stream == nullptr)
        return false;
    try {
        XmlTextOut out(stream);
        if (!WriteDocument(document, out))
            return false;
        out.Commit();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
