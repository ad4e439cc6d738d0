/*
 * Checks that the serializer writes a document purely through IBDXml. Each build function is run
 * on the system's document and on a second implementation whose node handles are plain numbers,
 * and the two texts must agree. Fixed cases also compare the text with an expected one, while
 * random cases rely on the agreement and on the writer not refusing. The second implementation
 * keeps its nodes in one growing list and a current node that decides where added elements, text
 * and instructions go.
 */
#include "serializer/xml/CLQSerializeXml.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BD/IBDXml.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQBDPropBag.h"
#include "serializer/xml/CLQBDXml.h"
#include "serializer/xml/XmlTestDocuments.h"

namespace {

// A document of another implementation than the system's: nodes of its own, whose handles
// are their numbers (a small address that no one may read through), so a writer that looked
// into a handle as the system's node would crash rather than pass.
class NumberedXml final : public CLQDataObjectImpl<IBDXml>
{
public:
    // The root has to exist from the start: m_current begins at 0, and an instruction or element
    // may be added before any node is begun.
    NumberedXml() : CLQDataObjectImpl<IBDXml>(1) { m_nodes.push_back(std::make_unique<Node>()); }

    const char* GetTypeName() override { return "IBDXml"; }
    // Walks the top-level elements only; deeper ones are reached through CreateChildIterator.
    IQXVObjectIterator* CreateIterator() override { return new ChildWalk(Root().children); }

    IBDPropBag* GetDeclaration() override { return m_declaration.Get(); }
    void SetDeclaration(IBDPropBag* bag) override { m_declaration = bag; }
    IBDStringArray* GetInstructions(CLQBDXmlNode* node, const char* target) override
    {
        // Asking is not free of effects: TextsOf adds the target when it is absent, and from then
        // on IsNodeEmpty answers false for the node.
        return node != nullptr ? TextsOf(Of(node), target) : nullptr;
    }
    IBDStringArray* GetRootInstructions(const char* target) override { return TextsOf(Root(), target); }
    IQXVObject* GetDocumentObject(const char*) override { return nullptr; }
    CLQBDXmlNode* GetFirstNode() override
    {
        return Root().children.empty() ? nullptr : Handle(Root().children.front());
    }
    // Adds below the current node but leaves the current node where it was, unlike BeginNode,
    // which moves into the new one.
    void AddNode(const char* name, IBDPropBag* attributes) override
    {
        (void)Make(name, attributes, m_current);
    }
    CLQBDXmlNode* NewNode(const char* name, CLQBDXmlNode* parent) override
    {
        // Without a parent the node goes below the root, number 0. The current node plays no part
        // here and does not change.
        return Handle(Make(name, nullptr, parent != nullptr ? Number(parent) : 0));
    }
    const char* GetNodeName(CLQBDXmlNode* node) override
    {
        return node != nullptr ? Of(node).name.c_str() : "";
    }
    void SetNodeName(CLQBDXmlNode* node, const char* name) override { Of(node).name = name; }
    const char* GetNodeText(CLQBDXmlNode* node) override
    {
        return node != nullptr ? Of(node).text.c_str() : "";
    }
    void SetNodeText(CLQBDXmlNode* node, const char* text) override { Of(node).text = text; }
    void FreeNode(CLQBDXmlNode*) override {} // no case frees a node
    // Attributes do not count as content: an element that has only attributes is still empty, in
    // line with the expected short form <a z="1" b="2" />.
    bool IsNodeEmpty(CLQBDXmlNode* node) override
    {
        if (node == nullptr)
            return true;
        const Node& n = Of(node);
        return n.targets.empty() && n.children.empty() && n.text.empty();
    }
    IBDPropBag* GetNodeAttributes(CLQBDXmlNode* node) override { return Of(node).attributes.Get(); }
    void SetNodeAttribute(CLQBDXmlNode* node, const char* name, const char* text) override
    {
        Node& n = Of(node);
        // The bag is made at the first attribute. A node created with a bag holds that same bag,
        // so setting an attribute here also changes the one the caller passed in.
        if (!n.attributes)
            n.attributes = MakeRef<CLQBDPropBag>(CaseFold::Off);
        n.attributes->SetString(name, text, BDSetMode::Replace);
    }
    void RemoveNodeAttribute(CLQBDXmlNode* node, const char* name) override
    {
        if (Of(node).attributes)
            Of(node).attributes->Remove(name);
    }
    void Clear() override {} // no case clears the document
    void SetCurrentNode(CLQBDXmlNode* node) override { m_current = node != nullptr ? Number(node) : 0; }
    void BeginNode(const char* name, IBDPropBag* attributes) override
    {
        m_current = Make(name, attributes, m_current);
    }
    // Appends to what the current node already has, where SetNodeText replaces it. With no node
    // begun, the text lands on the root.
    void AddText(const char* text, int32_t) override { m_nodes[m_current]->text += text; }
    void AddInstruction(const char* target, const char* text) override
    {
        (void)TextsOf(*m_nodes[m_current], target)->Add(text);
    }
    void SetDocumentObject(const char*, IQXVObject*) override {} // no case stores one
    // The name is ignored and the current node is closed whatever it is called. The root is its
    // own parent, so one EndNode too many stays at the root.
    void EndNode(const char*) override { m_current = m_nodes[m_current]->parent; }
    IQXVObjectIterator* CreateChildIterator(CLQBDXmlNode* node) override
    {
        return new ChildWalk(Of(node).children);
    }
    IQXVObjectIterator* GetInstructionTargets(CLQBDXmlNode* node) override
    {
        // No targets are answered by null, not by an empty walk, so the caller has to test the
        // result.
        return Of(node).targets.empty() ? nullptr : new TargetWalk(Of(node).targets);
    }
    IQXVObjectIterator* GetRootInstructionTargets() override
    {
        return Root().targets.empty() ? nullptr : new TargetWalk(Root().targets);
    }

private:
    using Targets = std::vector<std::pair<std::string, RefPtr<CLQStringArray>>>;
    // Links are numbers into m_nodes rather than pointers; the default parent 0 makes the root its
    // own parent.
    struct Node
    {
        std::string name;
        std::string text;
        RefPtr<IBDPropBag> attributes;
        Targets targets;
        std::vector<size_t> children;
        size_t parent = 0;
    };

    // Handles are the node numbers times eight: aligned, and far below any mapped page.
    static CLQBDXmlNode* Handle(size_t number)
    {
        // Node 3 becomes the address 24, and Number turns 24 back into 3. The root's handle would
        // be null, so a null handle given to Of means the root; children start at 1 and never look
        // like null.
        return reinterpret_cast<CLQBDXmlNode*>(uintptr_t{number} * 8);
    }
    static size_t Number(CLQBDXmlNode* node) { return reinterpret_cast<uintptr_t>(node) / 8; }

    // Refers to the node's own list, so the document must outlive the walk. Nodes are held by
    // unique_ptr and stay in place when m_nodes grows, which keeps the reference good.
    class ChildWalk final : public CLQObjectIterator
    {
    public:
        explicit ChildWalk(const std::vector<size_t>& children) : m_children(children) {}
        void First(uint32_t) override { m_at = 0; }
        void Next() override { ++m_at; }
        bool IsEnd(uint32_t) override { return m_at >= m_children.size(); }
        // Has no range check; it may be called only while IsEnd answers false.
        void* GetCurrent() override { return Handle(m_children[m_at]); }

    private:
        const std::vector<size_t>& m_children;
        size_t m_at = 0;
    };

    class TargetWalk final : public CLQObjectIterator
    {
    public:
        explicit TargetWalk(const Targets& targets) : m_targets(targets) {}
        void First(uint32_t) override { m_at = 0; }
        void Next() override { ++m_at; }
        bool IsEnd(uint32_t) override { return m_at >= m_targets.size(); }
        // The pointer reaches into the node's target list and lasts only until another target is
        // added there, since growing the list can move the strings.
        void* GetCurrent() override { return const_cast<char*>(m_targets[m_at].first.c_str()); }

    private:
        const Targets& m_targets;
        size_t m_at = 0;
    };

    // Private, so a document can be neither put on the stack nor deleted directly; its life ends
    // through the reference count.
    ~NumberedXml() override = default;

    Node& Root() { return *m_nodes[0]; }
    Node& Of(CLQBDXmlNode* node) { return *m_nodes.at(Number(node)); }
    size_t Make(const char* name, IBDPropBag* attributes, size_t parent)
    {
        auto node = std::make_unique<Node>();
        node->name = name;
        node->attributes = attributes;
        node->parent = parent;
        m_nodes.push_back(std::move(node));
        // The new node's number is its place in the list, known only after the push. The first
        // node made gets 1, and 1 is entered in its parent's children, which keeps them in order
        // of creation.
        m_nodes[parent]->children.push_back(m_nodes.size() - 1);
        return m_nodes.size() - 1;
    }
    // Finds the target by exact, case-sensitive name or appends it with an empty list, so targets
    // stay in the order of their first use and the result is never null.
    static IBDStringArray* TextsOf(Node& node, const char* target)
    {
        for (auto& [name, texts] : node.targets) {
            if (name == target)
                return texts.Get();
        }
        node.targets.emplace_back(target, MakeRef<CLQStringArray>(CLQStringArray::Uniqueness::Any,
                                                                  CLQStringArray::LetterCase::Sensitive,
                                                                  nullptr, nullptr));
        return node.targets.back().second.Get();
    }

    // Nodes are only ever appended, so a number, and with it a handle, stays good for the
    // document's whole life.
    std::vector<std::unique_ptr<Node>> m_nodes; // 0 is the root
    size_t m_current = 0;
    RefPtr<IBDPropBag> m_declaration;
};

// The result is often a temporary whose Get() is passed on; the receiving document must take its
// own reference before the statement ends, as NumberedXml does.
RefPtr<CLQBDPropBag> MakeBag(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    for (const auto& [name, value] : entries)
        bag->SetString(name, value, BDSetMode::Replace);
    return bag;
}

// The build runs once per implementation, so it must do the same thing both times. A case that
// must not be written expects "<refused>".
struct InterfaceCase
{
    const char* name;
    std::function<void(IBDXml&)> build;
    const char* expected;
};

// A document built alike as the system's and as the other implementation: the serializer
// writes the same text for both, which it answers.
std::string ExpectWrittenAlike(const std::function<void(IBDXml&)>& build)
{
    RefPtr<CLQBDXml> own = MakeRef<CLQBDXml>();
    RefPtr<NumberedXml> other = MakeRef<NumberedXml>();
    build(*own);
    build(*other);
    const std::string written = WriteXmlText(own.Get());
    EXPECT_EQ(WriteXmlText(other.Get()), written);
    return written;
}

} // namespace

TEST(CLQSerializeXmlTest, WritesAnyDocumentThroughItsInterface)
{
    const InterfaceCase cases[] = {
        {"no element", [](IBDXml&) {}, ""},
        {"empty element", [](IBDXml& d) { d.AddNode("a", nullptr); }, "<a />\r\n"},
        {"attributes, text and an end tag",
         [](IBDXml& d) {
             CLQBDXmlNode* a = d.NewNode("a", nullptr);
             d.SetNodeAttribute(a, "k", "v\"1");
             // A value of two blanks comes out as "&#32; ": the first blank is written as a
             // reference and the second as it is.
             d.SetNodeAttribute(a, "l", "  ");
             d.SetNodeText(a, "x<y");
         },
         "<a k=\"v&quot;1\" l=\"&#32; \" >\r\nx&lt;y\r\n</a>\r\n"},
        {"attributes given as a bag",
         [](IBDXml& d) {
             // z stands before b to show that attributes are written in the order they were
             // entered, not sorted.
             d.AddNode("a", MakeBag({{"z", "1"}, {"b", "2"}}).Get());
         },
         "<a z=\"1\" b=\"2\" />\r\n"},
        {"a text with blanks at its edges",
         [](IBDXml& d) { d.SetNodeText(d.NewNode("a", nullptr), " ]]> "); },
         "<a >\r\n<![CDATA[ ]]]]><![CDATA[> ]]>\r\n</a>\r\n"},
        {"declaration and root instructions",
         [](IBDXml& d) {
             d.SetDeclaration(MakeBag({{"version", "1.0"}, {"encoding", "UTF-8"}}).Get());
             (void)d.GetRootInstructions("empty");
             // No node has been begun, so both instructions go to the root. The target asked for
             // just before has no texts and is still written, as <?empty ?>.
             d.AddInstruction("pi", "one");
             d.AddInstruction("pi", "two");
             d.AddNode("r", nullptr);
         },
         "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<?empty ?><?pi one?>\r\n<?pi two?>\r\n<r />\r\n"},
        {"an element of instructions only",
         [](IBDXml& d) {
             // The node must be begun for the instruction to land in it rather than on the root.
             // The instruction alone makes it non-empty, so it gets an end tag.
             d.BeginNode("r", nullptr);
             d.AddInstruction("go", "a=1");
             d.EndNode("r");
         },
         "<r >\r\n<?go a=1?>\r\n</r>\r\n"},
        {"nesting closes every level in order",
         [](IBDXml& d) {
             d.BeginNode("r", nullptr);
             d.AddText("x", 0);
             d.AddNode("b", nullptr);
             d.BeginNode("c", nullptr);
             d.BeginNode("d", nullptr);
             d.AddNode("e", nullptr);
             d.EndNode("d");
             d.EndNode("c");
             d.EndNode("r");
             d.AddNode("s", nullptr);
             // This node is left open by the build and still gets its end tag, because the writer
             // follows the tree and not the calls that made it.
             d.BeginNode("t", nullptr);
             d.AddNode("u", nullptr);
         },
         "<r >\r\nx\r\n<b />\r\n<c >\r\n<d >\r\n<e />\r\n</d>\r\n</c>\r\n</r>\r\n<s />\r\n<t >\r\n<u "
         "/>\r\n</t>\r\n"},
        {"a name that is no XML name", [](IBDXml& d) { d.AddNode("1a", nullptr); }, "<refused>"},
        {"an attribute name that is no XML name",
         [](IBDXml& d) {
             // A good element and a good attribute come before the bad name, so the refusal
             // happens midway; the helper then answers only "<refused>", without the text already
             // written.
             d.AddNode("a", nullptr);
             d.AddNode("b", MakeBag({{"ok", "1"}, {"n o", "2"}}).Get());
         },
         "<refused>"},
        {"a deep instruction text with its end",
         [](IBDXml& d) {
             d.AddNode("a", nullptr);
             d.BeginNode("b", nullptr);
             d.BeginNode("c", nullptr);
             // Inside an instruction this text would close it early, so the whole document is
             // refused even though the node lies two levels below the top.
             d.AddInstruction("pi", "?>");
         },
         "<refused>"},
        {"a root instruction target named xml", [](IBDXml& d) { d.AddInstruction("XML", "t"); }, "<refused>"},
    };
    for (const InterfaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpectWrittenAlike(c.build), c.expected);
    }
}

// Random documents built alike in both implementations write the same text.
TEST(CLQSerializeXmlTest, WritesRandomDocumentsAlikeThroughTheInterface)
{
    const char* const names[] = {"a", "b_1", "x-y", "\xC3\xA9l"};
    const char* const texts[] = {"w", "<&>", " edge", "z ", "]]>"};
    // A fixed seed with a generator whose sequence the standard prescribes gives the same
    // documents in each run, so a failing round can be repeated.
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
        // The steps are drawn before the build, which runs twice; drawing inside it would give the
        // two documents different content.
        std::vector<std::pair<int, int>> steps;
        for (int step = 0; step < 40; ++step)
            steps.emplace_back(static_cast<int>(random() % 6), static_cast<int>(random() % 4));
        SCOPED_TRACE(round);
        const std::string written = ExpectWrittenAlike([&](IBDXml& d) {
            int depth = 0;
            for (const auto& [kind, pick] : steps) {
                switch (kind) {
                case 0:
                    d.BeginNode(names[pick], nullptr);
                    ++depth;
                    break;
                case 1:
                    // An end is skipped when nothing is open, so depth matches the number of begun
                    // nodes and never goes below 0.
                    if (depth > 0) {
                        d.EndNode(nullptr);
                        --depth;
                    }
                    break;
                case 2:
                    d.AddNode(names[pick], MakeBag({{names[3 - pick], texts[pick]}}).Get());
                    break;
                case 3:
                    // Text is added only inside an open element, as it would otherwise go to the
                    // root.
                    if (depth > 0)
                        d.AddText(texts[pick], 1);
                    break;
                case 4:
                    // Skipping the first character turns "w" into an empty text and "<&>" into
                    // "&>". None of the results contains "?>", which would make the writer refuse.
                    d.AddInstruction(pick < 2 ? "p" : "q", texts[pick] + 1);
                    break;
                default:
                    (void)d.GetRootInstructions(names[pick]);
                    break;
                }
            }
        });
        // Two refusals would also compare equal, so the agreement alone does not prove that
        // anything was written.
        EXPECT_NE(written, "<refused>");
    }
}
