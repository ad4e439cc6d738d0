#include "serializer/xml/LQXmlWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "BD/IBDPropBag.h"
#include "BD/IBDStringArray.h"
#include "BD/IBDXml.h"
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
// walked without recursion (see note [XML trees]).

namespace {

constexpr size_t kXmlBlockSize = 64 * 1024;

bool IsXmlNameStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsXmlName(std::string_view name)
{
    if (name.empty() || !IsXmlNameStart(static_cast<unsigned char>(name[0])))
        return false;
    for (const char c : name.substr(1)) {
        const auto byte = static_cast<unsigned char>(c);
        if (!IsXmlNameStart(byte) && !(byte >= '0' && byte <= '9') && byte != '-' && byte != '.')
            return false;
    }
    return true;
}

bool IsXmlName(const char* name)
{
    return name != nullptr && IsXmlName(std::string_view(name));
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

// Whether an instruction target and its texts can be written.
template <typename Texts> bool IsInstructionWritable(const char* target, Texts* texts)
{
    if (!IsXmlName(target) || (std::strlen(target) == 3 && (target[0] | 0x20) == 'x' &&
                               (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l'))
        return false;
    for (int i = 0; texts != nullptr && i < texts->GetCount(); ++i) {
        const char* text = texts->GetAt(i);
        if (text != nullptr && std::strstr(text, "?>") != nullptr)
            return false;
    }
    return true;
}

// note [XML trees]
//
// The writer reads a document through a tree: the system's own document (CLQBDXml) by its
// nodes' fields, any other IBDXml through the interface, where nodes are handles the
// writer never looks into. Both trees answer the same questions, so both write the same
// text:
//
//   | question                      | own tree               | interface tree                |
//   | the root                      | the root node          | null: the interface's Root... |
//   | name, text, attributes, empty | the node's fields      | GetNodeName ... IsNodeEmpty   |
//   | instructions                  | the node's target bag  | GetInstructionTargets and     |
//   |                               |                        | GetInstructions               |
//   | document order                | the links              | a stack of child iterators    |
//
// Neither walk recurses. Walk calls enter(node, descend), which answers whether to go on
// and sets descend when the node's children and end tag follow, then leave(node) once
// they have.

class OwnXmlTree
{
public:
    explicit OwnXmlTree(CLQBDXml* document) : m_document(document) {}

    IBDXml* GetDocument() const { return m_document; }
    CLQBDXmlNode* Root() const { return m_document->GetRoot(); }
    static std::string_view Name(CLQBDXmlNode* node) { return node->m_name; }
    static std::string_view Text(CLQBDXmlNode* node) { return node->m_text; }
    static IBDPropBag* Attributes(CLQBDXmlNode* node) { return node->m_attributes.Get(); }
    bool IsEmpty(CLQBDXmlNode* node) const { return m_document->IsNodeEmpty(node); }

    // visit(target, texts) for each target in order; false as soon as a visit answers false.
    template <typename Visit> static bool ForEachInstruction(CLQBDXmlNode* node, Visit&& visit)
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

    template <typename Enter, typename Leave> bool Walk(Enter&& enter, Leave&& leave) const
    {
        CLQBDXmlNode* root = Root();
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
            // Up past every node whose subtree is done, closing each on the way.
            while (node != root && node->m_next == nullptr) {
                node = node->m_parent;
                if (node != root)
                    leave(node);
            }
            node = node == root ? nullptr : node->m_next;
        }
        return true;
    }

private:
    CLQBDXml* m_document; // borrowed
};

struct IteratorDestroy
{
    void operator()(IQXVObjectIterator* iterator) const { iterator->Destroy(); }
};
using OwnedIterator = std::unique_ptr<IQXVObjectIterator, IteratorDestroy>;

class InterfaceXmlTree
{
public:
    explicit InterfaceXmlTree(IBDXml* document) : m_document(document) {}

    IBDXml* GetDocument() const { return m_document; }
    static CLQBDXmlNode* Root() { return nullptr; }
    std::string_view Name(CLQBDXmlNode* node) const { return Checked(m_document->GetNodeName(node)); }
    std::string_view Text(CLQBDXmlNode* node) const { return Checked(m_document->GetNodeText(node)); }
    IBDPropBag* Attributes(CLQBDXmlNode* node) const { return m_document->GetNodeAttributes(node); }
    bool IsEmpty(CLQBDXmlNode* node) const { return m_document->IsNodeEmpty(node); }

    template <typename Visit> bool ForEachInstruction(CLQBDXmlNode* node, Visit&& visit) const
    {
        IteratorGuard targets(node != nullptr ? m_document->GetInstructionTargets(node)
                                              : m_document->GetRootInstructionTargets());
        if (!targets)
            return true; // the interface answers null for a node without targets
        for (targets->First(0); !targets->IsEnd(0); targets->Next()) {
            const auto* target = static_cast<const char*>(targets->GetCurrent());
            IBDStringArray* texts = node != nullptr ? m_document->GetInstructions(node, target)
                                                    : m_document->GetRootInstructions(target);
            if (!visit(target, texts))
                return false;
        }
        return true;
    }

    template <typename Enter, typename Leave> bool Walk(Enter&& enter, Leave&& leave) const
    {
        std::vector<std::pair<CLQBDXmlNode*, OwnedIterator>> open; // each entered node's children
        OwnedIterator top(m_document->CreateIterator());
        if (!top)
            return m_document->GetFirstNode() == nullptr;
        top->First(0);
        open.emplace_back(nullptr, std::move(top));
        while (!open.empty()) {
            IQXVObjectIterator* children = open.back().second.get();
            if (children->IsEnd(0)) {
                CLQBDXmlNode* done = open.back().first;
                open.pop_back();
                if (done != nullptr)
                    leave(done);
                continue;
            }
            auto* node = static_cast<CLQBDXmlNode*>(children->GetCurrent());
            children->Next();
            bool descend = false;
            if (!enter(node, descend))
                return false;
            if (!descend)
                continue;
            OwnedIterator below(m_document->CreateChildIterator(node));
            if (!below)
                return false; // no memory for it: the children cannot be walked
            below->First(0);
            open.emplace_back(node, std::move(below));
        }
        return true;
    }

private:
    static std::string_view Checked(const char* text) { return text != nullptr ? text : ""; }

    IBDXml* m_document; // borrowed
};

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
    void Raw(std::string_view text) { Raw(text.data(), text.size()); }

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

    // text: not empty, and a terminator follows it (the trees answer views of whole texts).
    void Text(std::string_view text)
    {
        if (!IsXmlBlankByte(text.front()) && !IsXmlBlankByte(text.back())) {
            Escaped(text.data(), false);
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

template <typename Tree> bool AreInstructionsWritable(const Tree& tree, CLQBDXmlNode* node)
{
    return tree.ForEachInstruction(
        node, [](const char* target, auto* texts) { return IsInstructionWritable(target, texts); });
}

template <typename Tree> void WriteInstructions(const Tree& tree, CLQBDXmlNode* node, XmlTextOut& out)
{
    (void)tree.ForEachInstruction(node, [&out](const char* target, auto* texts) {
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
template <typename Tree>
bool WriteElementStart(const Tree& tree, CLQBDXmlNode* node, XmlTextOut& out, bool& descend)
{
    const std::string_view name = tree.Name(node);
    if (!IsXmlName(name) || !AreInstructionsWritable(tree, node))
        return false;
    out.Raw("<");
    out.Raw(name);
    out.Raw(" ");
    const bool named = ForEachEntry(tree.Attributes(node), [&out](const char* name, const char* value) {
        if (!IsXmlName(name))
            return false;
        out.Entry(name, value);
        return true;
    });
    if (!named)
        return false;
    descend = !tree.IsEmpty(node);
    if (!descend) {
        out.Raw("/>\r\n");
        return true;
    }
    out.Raw(">\r\n");
    if (const std::string_view text = tree.Text(node); !text.empty())
        out.Text(text);
    WriteInstructions(tree, node, out);
    return true;
}

template <typename Tree> void WriteElementEnd(const Tree& tree, CLQBDXmlNode* node, XmlTextOut& out)
{
    out.Raw("</");
    out.Raw(tree.Name(node));
    out.Raw(">\r\n");
}

// Writes the document into out, checking each part as it comes; false, with out to be
// dropped, at the first part that cannot be written.
template <typename Tree> bool WriteDocument(const Tree& tree, XmlTextOut& out)
{
    if (IBDPropBag* declaration = tree.GetDocument()->GetDeclaration()) {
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
    if (!AreInstructionsWritable(tree, tree.Root()))
        return false;
    WriteInstructions(tree, tree.Root(), out);
    return tree.Walk([&tree, &out](CLQBDXmlNode* node,
                                   bool& descend) { return WriteElementStart(tree, node, out, descend); },
                     [&tree, &out](CLQBDXmlNode* node) { WriteElementEnd(tree, node, out); });
}

template <typename Tree> bool WriteTree(const Tree& tree, ICOByteStream* stream)
{
    try {
        XmlTextOut out(stream);
        if (!WriteDocument(tree, out))
            return false;
        out.Commit();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace

bool WriteXmlDocument(IBDXml* document, ICOByteStream* stream)
{
    if (document == nullptr || stream == nullptr)
        return false;
    // The system's own document is read by its fields: its class is final, so its type is
    // matched without a cast's search.
    if (typeid(*document) == typeid(CLQBDXml))
        return WriteTree(OwnXmlTree(static_cast<CLQBDXml*>(document)), stream);
    return WriteTree(InterfaceXmlTree(document), stream);
}
