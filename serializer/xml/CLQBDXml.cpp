/*
 * Keeps an XML document as a tree of linked nodes under a root that is itself a member of the
 * document. A reader builds the tree through a cursor, m_current: BeginNode adds a child and moves
 * down to it, AddText and AddInstruction fill the current node, and EndNode moves back up. Both
 * the cursor calls and the direct tree calls create nodes through MakeNode, which links the node
 * and attaches its attribute bag. Nodes are plain pointers owned by the tree, so FreeNode first
 * moves the cursor out of the part that is about to go.
 */
#include "serializer/xml/CLQBDXml.h"

#include <cstring>
#include <new>

#include "BD/IBDPropBag.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQBDPropBag.h"
#include "serializer/xml/CLQBDXmlIterator.h"
#include "serializer/xml/LQXmlReferences.h"

namespace {

bool IsXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Decodes the character references of every value of the bag in place.
void DecodeBagValues(IBDPropBag* bag)
{
    IteratorGuard names(bag->CreateOrderedIterator());
    if (!names)
        return;
    for (names->First(0); !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        const char* value = bag->GetString(name);
        // A value without '&' cannot hold a reference, so it is left alone and costs no copy.
        if (value != nullptr && std::strchr(value, '&') != nullptr) {
            const std::string decoded = DecodeXmlReferences(value);
            bag->SetString(name, decoded.c_str(), BDSetMode::Replace);
        }
    }
}

} // namespace

// The name is copied before the node is linked, so a failed allocation leaves the parent's list of
// children as it was.
CLQBDXmlNode::CLQBDXmlNode(const char* name, CLQBDXmlNode* parent) : m_name(name != nullptr ? name : "")
{
    if (parent != nullptr)
        LinkUnder(parent);
}

CLQBDXmlNode::~CLQBDXmlNode() = default;

// The node must not be linked elsewhere, since its old neighbours are not updated. The parent's
// last child is read before it is replaced: adding C after A and B sets C's previous to B, B's
// next to C, and then C as the last child.
void CLQBDXmlNode::LinkUnder(CLQBDXmlNode* parent)
{
    m_parent = parent;
    m_previous = parent->m_lastChild;
    m_next = nullptr;
    if (m_previous != nullptr)
        m_previous->m_next = this;
    else
        parent->m_firstChild = this;
    parent->m_lastChild = this;
}

// At either end of the list the parent's first or last pointer takes the place of the missing
// sibling's link. The node is not freed, and a second call does nothing because the parent is null
// by then.
void CLQBDXmlNode::Unlink()
{
    if (m_parent == nullptr)
        return;
    if (m_previous != nullptr)
        m_previous->m_next = m_next;
    else
        m_parent->m_firstChild = m_next;
    if (m_next != nullptr)
        m_next->m_previous = m_previous;
    else
        m_parent->m_lastChild = m_previous;
    m_parent = m_next = m_previous = nullptr;
}

// m_current is declared, and so initialized, before m_root. Only the address of m_root is taken
// here, which is valid before its constructor has run.
CLQBDXml::CLQBDXml() : CLQDataObjectImpl<IBDXml>(1), m_current(&m_root), m_root("", nullptr) {}

CLQBDXml::~CLQBDXml()
{
    FreeChildren(&m_root);
}

const char* CLQBDXml::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatObjectId(this, buffer, bufferSize);
}

bool CLQBDXml::IsKindOf(const char* kind)
{
    return kind != nullptr && (std::strcmp(kind, "IBDXml") == 0 || std::strcmp(kind, "IBDDataObject") == 0);
}

IQXVObjectIterator* CLQBDXml::CreateIterator()
{
    return CreateChildIterator(&m_root);
}

void CLQBDXml::SetDeclaration(IBDPropBag* bag)
{
    m_declaration = bag;
}

// Asking for a target that is not there yet puts an empty list under it, so a lookup alone can
// change the node. Null means a null node or no memory.
IBDStringArray* CLQBDXml::GetInstructions(CLQBDXmlNode* node, const char* target)
{
    if (node == nullptr)
        return nullptr;
    if (target == nullptr)
        target = "";
    if (!node->m_instructions) {
        node->m_instructions = MakeRef<CLQBDPropBag>(CaseFold::Off);
        if (!node->m_instructions)
            return nullptr;
    }
    // The cast relies on these bags holding nothing but CLQStringArray objects; whatever is added
    // to them must keep to that.
    if (IQXVObject* found = node->m_instructions->GetObject(target))
        return static_cast<CLQStringArray*>(found);
    RefPtr<CLQStringArray> texts = MakeRef<CLQStringArray>(
        CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Sensitive, nullptr, nullptr);
    if (!texts)
        return nullptr;
    node->m_instructions->SetObject(target, texts.Get());
    // The local reference ends with this return, so the list lives on through the bag and the
    // caller gets a borrowed pointer.
    return texts.Get();
}

IBDStringArray* CLQBDXml::GetRootInstructions(const char* target)
{
    return GetInstructions(&m_root, target);
}

IQXVObject* CLQBDXml::GetDocumentObject(const char* name)
{
    return m_documentObjects ? m_documentObjects->GetObject(name) : nullptr;
}

// Unlike BeginNode, this leaves the cursor where it is, so the next addition becomes a sibling of
// the new node and not its child.
void CLQBDXml::AddNode(const char* name, IBDPropBag* attributes)
{
    (void)MakeNode(name, attributes, m_current);
}

CLQBDXmlNode* CLQBDXml::NewNode(const char* name, CLQBDXmlNode* parent)
{
    return MakeNode(name, nullptr, parent != nullptr ? parent : &m_root);
}

const char* CLQBDXml::GetNodeName(CLQBDXmlNode* node)
{
    return node != nullptr ? node->m_name.c_str() : "";
}

void CLQBDXml::SetNodeName(CLQBDXmlNode* node, const char* name)
{
    if (node == nullptr)
        return;
    try {
        node->m_name = name != nullptr ? name : "";
    } catch (const std::bad_alloc&) {
        // the old name stays
    }
    Touch();
}

const char* CLQBDXml::GetNodeText(CLQBDXmlNode* node)
{
    return node != nullptr ? node->m_text.c_str() : "";
}

void CLQBDXml::SetNodeText(CLQBDXmlNode* node, const char* text)
{
    if (node == nullptr)
        return;
    try {
        node->m_text = text != nullptr ? text : "";
    } catch (const std::bad_alloc&) {
        // the old text stays
    }
    Touch();
}

void CLQBDXml::FreeNode(CLQBDXmlNode* node)
{
    if (node == nullptr)
        return;
    // This must come before anything is freed, because IsUnder follows parent links through the
    // nodes about to go. With a/b/c and the cursor at c, freeing b moves the cursor to a.
    if (IsUnder(m_current, node))
        m_current = node == &m_root ? &m_root : node->m_parent;
    FreeChildren(node);
    // The root is a member of the document and cannot be deleted, so for it only the children go.
    if (node != &m_root) {
        node->Unlink();
        delete node;
    }
    Touch();
}

// Attributes do not count: a node that has only attributes is still empty here.
bool CLQBDXml::IsNodeEmpty(CLQBDXmlNode* node)
{
    if (node == nullptr)
        return true;
    const bool noInstructions = !node->m_instructions || node->m_instructions->GetCount() == 0;
    return noInstructions && node->m_firstChild == nullptr && node->m_text.empty();
}

IBDPropBag* CLQBDXml::GetNodeAttributes(CLQBDXmlNode* node)
{
    return node != nullptr ? node->m_attributes.Get() : nullptr;
}

void CLQBDXml::SetNodeAttribute(CLQBDXmlNode* node, const char* name, const char* text)
{
    if (node == nullptr || name == nullptr)
        return;
    if (!node->m_attributes) {
        node->m_attributes = MakeRef<CLQBDPropBag>(CaseFold::Off);
        if (!node->m_attributes)
            return;
    }
    node->m_attributes->SetString(name, text != nullptr ? text : "", BDSetMode::Replace);
    Touch();
}

void CLQBDXml::RemoveNodeAttribute(CLQBDXmlNode* node, const char* name)
{
    if (node != nullptr && node->m_attributes && name != nullptr) {
        node->m_attributes->Remove(name);
        Touch();
    }
}

void CLQBDXml::Clear()
{
    FreeNode(&m_root);
}

// The cursor moves down only when the node was really made.
void CLQBDXml::BeginNode(const char* name, IBDPropBag* attributes)
{
    if (CLQBDXmlNode* node = MakeNode(name, attributes, m_current))
        m_current = node;
}

// A raw value other than 0 takes the text as it is, with neither decoding nor trimming. Otherwise
// decoding comes first, so trimming works on the decoded characters. With blanks ignored, " a b "
// adds "a b", and a text of blanks alone adds nothing.
void CLQBDXml::AddText(const char* text, int32_t raw)
{
    if (text == nullptr || *text == '\0')
        return;
    try {
        std::string added = raw == 0 && m_decodeReferences ? DecodeXmlReferences(text) : std::string(text);
        if (raw == 0 && IgnoresBlanks()) {
            size_t first = 0;
            size_t last = added.size();
            while (first < last && IsXmlBlank(added[first]))
                ++first;
            while (last > first && IsXmlBlank(added[last - 1]))
                --last;
            added = added.substr(first, last - first);
        }
        if (!added.empty()) {
            // Pieces are joined in order of arrival, so the texts around a child element end up as
            // one: "x", a child, then "y" leaves "xy" in the parent.
            m_current->m_text.append(added);
            Touch();
        }
    } catch (const std::bad_alloc&) {
        // the text is lost; the node keeps what it had
    }
}

void CLQBDXml::AddInstruction(const char* target, const char* text)
{
    if (IBDStringArray* texts = GetInstructions(m_current, target)) {
        (void)texts->Add(text != nullptr ? text : "");
        Touch();
    }
}

void CLQBDXml::SetDocumentObject(const char* name, IQXVObject* object)
{
    if (!m_documentObjects) {
        m_documentObjects = MakeRef<CLQBDPropBag>(CaseFold::Off);
        if (!m_documentObjects)
            return;
    }
    m_documentObjects->SetObject(name, object);
}

// The name is not compared with the current node's. The root has no parent, so a surplus end
// leaves the cursor on the root.
void CLQBDXml::EndNode(const char*)
{
    if (m_current->m_parent != nullptr)
        m_current = m_current->m_parent;
}

IQXVObjectIterator* CLQBDXml::CreateChildIterator(CLQBDXmlNode* node)
{
    return new (std::nothrow) CLQBDXmlIterator(node);
}

IQXVObjectIterator* CLQBDXml::GetInstructionTargets(CLQBDXmlNode* node)
{
    if (node == nullptr || !node->m_instructions || node->m_instructions->GetCount() == 0)
        return nullptr;
    return node->m_instructions->CreateOrderedIterator();
}

CLQBDXmlNode* CLQBDXml::MakeNode(const char* name, IBDPropBag* attributes, CLQBDXmlNode* parent)
{
    CLQBDXmlNode* node = nullptr;
    try {
        node = new CLQBDXmlNode(name, parent);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // The node keeps the caller's bag itself, not a copy. Decoding below works in place, so other
    // holders of the bag see the decoded values too.
    node->m_attributes = attributes;
    if (attributes != nullptr && m_decodeReferences) {
        try {
            DecodeBagValues(attributes);
        } catch (const std::bad_alloc&) {
            // the values stay as read
        }
    }
    Touch();
    return node;
}

void CLQBDXml::FreeChildren(CLQBDXmlNode* top)
{
    // Always frees the first child of a node without children, so the walk needs no stack.
    CLQBDXmlNode* node = top->m_firstChild;
    while (node != nullptr) {
        while (node->m_firstChild != nullptr)
            node = node->m_firstChild;
        CLQBDXmlNode* parent = node->m_parent;
        // The next node is chosen before the delete, while the links are still valid: the sibling
        // if there is one, else the parent, which has no children left by then. For a top with a
        // (holding b and c) and d, the order is b, c, a, d; after d the parent is top, and the
        // walk ends.
        CLQBDXmlNode* next = node->m_next != nullptr ? node->m_next : (parent == top ? nullptr : parent);
        node->Unlink();
        delete node;
        node = next;
    }
}

// A node counts as under itself, which FreeNode needs when the cursor stands on the very node
// being freed.
bool CLQBDXml::IsUnder(const CLQBDXmlNode* node, const CLQBDXmlNode* ancestor) const
{
    for (; node != nullptr; node = node->m_parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}

// Looked up for each text that is not raw, so a declaration set midway applies to the texts after
// it. Without a declaration blanks are kept.
bool CLQBDXml::IgnoresBlanks()
{
    return m_declaration && m_declaration->GetInt("IgnoreBlanks") == 1;
}

void CLQBDXml::CopyFrom(IQXVObject* other)
{
    // Copying from itself must stop here, since Clear would empty the source before it is read.
    if (other == nullptr || other == this || !other->IsKindOf("IBDXml"))
        return;
    auto* source = dynamic_cast<CLQBDXml*>(other);
    if (source == nullptr)
        return;
    Clear();
    m_declaration = source->m_declaration;
    CopyNodeContent(&source->m_root, &m_root);
    // A walk over the source tree in document order, with the copy's node beside it.
    CLQBDXmlNode* from = source->m_root.m_firstChild;
    CLQBDXmlNode* toParent = &m_root;
    while (from != nullptr) {
        // No bag is passed, so MakeNode decodes nothing; CopyNodeContent then brings over the
        // attribute values as the source holds them.
        CLQBDXmlNode* to = MakeNode(from->m_name.c_str(), nullptr, toParent);
        if (to == nullptr)
            return;
        CopyNodeContent(from, to);
        if (from->m_firstChild != nullptr) {
            from = from->m_firstChild;
            toParent = to;
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling, moving toParent up in step. For a
        // (holding b) and then c: after b, from goes to a and toParent from a's copy to the root,
        // so c is copied under the root. After the last node both become null and the loop ends.
        while (from != nullptr && from->m_next == nullptr) {
            from = from->m_parent == &source->m_root ? nullptr : from->m_parent;
            toParent = toParent->m_parent;
        }
        if (from != nullptr)
            from = from->m_next;
    }
}

void CLQBDXml::CopyNodeContent(CLQBDXmlNode* from, CLQBDXmlNode* to)
{
    to->m_text = from->m_text;
    if (from->m_attributes) {
        // The copy gets a bag of its own, so later changes to one document's attributes do not
        // reach the other.
        RefPtr<CLQBDPropBag> attributes = MakeRef<CLQBDPropBag>(CaseFold::Off);
        if (attributes) {
            attributes->CopyFrom(from->m_attributes.Get());
            to->m_attributes = attributes;
        }
    }
    if (!from->m_instructions)
        return;
    IteratorGuard targets(from->m_instructions->CreateOrderedIterator());
    if (!targets)
        return;
    for (targets->First(0); !targets->IsEnd(0); targets->Next()) {
        const auto* target = static_cast<const char*>(targets->GetCurrent());
        auto* texts = static_cast<CLQStringArray*>(from->m_instructions->GetObject(target));
        RefPtr<CLQStringArray> copy = MakeRef<CLQStringArray>(
            CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Sensitive, nullptr, nullptr);
        if (!to->m_instructions)
            to->m_instructions = MakeRef<CLQBDPropBag>(CaseFold::Off);
        if (!copy || !to->m_instructions)
            return;
        for (int i = 0; texts != nullptr && i < texts->GetCount(); ++i)
            (void)copy->Add(texts->GetAt(i));
        to->m_instructions->SetObject(target, copy.Get());
    }
}
