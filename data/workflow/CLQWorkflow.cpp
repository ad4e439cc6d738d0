/*
 * Keeps a directed graph of nodes and transitions and hands out raw pointers to both, which stay
 * valid until the element is removed or the workflow is cleared or destroyed. A transition lies in
 * the workflow's ring and, for each end it has, in that node's leaving or entering ring, so adding
 * and removing must keep links, end pointers and the two degree counts in step. LinkNode and
 * LinkTrans build the elements; AddNode and AddTrans only add the move of the change count.
 */
#include "data/workflow/CLQWorkflow.h"

#include <cstring>
#include <new>
#include <utility>

#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "data/workflow/CLQWorkflowNodeIterator.h"
#include "data/workflow/CLQWorkflowTransIterator.h"

// note [workflow rings]
// Nodes, transitions, and each node's leaving and entering transitions form circular doubly
// linked rings, each reached through its newest element (null while the ring is empty). A
// new element is linked after the newest and becomes the newest, so the element after the
// newest is the oldest and walking forward from it visits the elements in the order they
// were added. Unlinking the newest makes the one before it the newest; unlinking the last
// element empties the ring, so a workflow emptied by Clear or by removals takes new
// elements as a new one does.
//
// Every operation that changes the graph (its elements, their ends, names, texts and kinds)
// moves the change count, by which a painter knows its layout is stale. A new workflow's
// start, end and first transition are its initial state and count nothing.

namespace {

// The links parameter picks the ring to work on, since a transition has three sets of links. The
// element must not be in that ring yet.
template <typename Element, WorkflowRingLinks<Element> Element::*links>
void LinkAsNewest(Element*& newest, Element* element)
{
    WorkflowRingLinks<Element>& own = element->*links;
    if (newest == nullptr) {
        own.previous = element;
        own.next = element;
    } else {
        // With A and B in the ring and B newest, adding C finds A through B's next link, then sets
        // C between B and A.
        Element* oldest = (newest->*links).next;
        own.previous = newest;
        own.next = oldest;
        (newest->*links).next = element;
        (oldest->*links).previous = element;
    }
    newest = element;
}

// The element must be in the ring whose newest is passed: its links are followed unchecked.
template <typename Element, WorkflowRingLinks<Element> Element::*links>
void UnlinkFromRing(Element*& newest, Element* element)
{
    WorkflowRingLinks<Element>& own = element->*links;
    if (own.next == element) {
        newest = nullptr;
    } else {
        (own.previous->*links).next = own.next;
        (own.next->*links).previous = own.previous;
        if (newest == element)
            newest = own.previous;
    }
    own = {};
}

// Deletes every element of the ring, which is dropped whole rather than unlinked one by one.
template <typename Element, WorkflowRingLinks<Element> Element::*links> void DeleteRing(Element*& newest)
{
    if (newest == nullptr)
        return;
    // Cutting the newest's next link turns the ring into a chain from oldest to newest: for A, B,
    // C the loop deletes them in that order and stops at C's null.
    Element* element = (newest->*links).next;
    (newest->*links).next = nullptr;
    newest = nullptr;
    while (element != nullptr) {
        // Read before the delete, which frees the links.
        Element* next = (element->*links).next;
        delete element;
        element = next;
    }
}

IBDPropBag* EnsureWorkflowBag(RefPtr<IBDPropBag>& bag)
{
    if (!bag)
        bag = MakeRef<CLQBDPropBag>(CaseFold::On);
    return bag.Get();
}

} // namespace

bool WorkflowText::Set(const char* text)
{
    if (text == nullptr || *text == '\0') {
        m_text.reset();
        return true;
    }
    const size_t size = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new (std::nothrow) char[size]);
    if (!copy)
        return false;
    std::memcpy(copy.get(), text, size);
    // The old text is freed only now, after the copy is complete, so text may point into the text
    // being replaced.
    m_text = std::move(copy);
    return true;
}

// The order matters: GetFirstNode returns "start" and GetSecondNode "end" because the ring keeps
// the order of adding.
CLQWorkflow::CLQWorkflow() : CLQDataObjectImpl(1)
{
    (void)LinkNode("start");
    (void)LinkNode("end");
    (void)LinkTrans(nullptr, nullptr, 0);
}

CLQWorkflow::~CLQWorkflow()
{
    // The rings are raw pointers, so nothing else would delete the elements.
    Clear();
}

bool CLQWorkflow::IsKindOf(const char* kind)
{
    return kind != nullptr && (StrEqualNoCase(kind, "IBDWorkflow") || StrEqualNoCase(kind, "IBDDataObject"));
}

const char* CLQWorkflow::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatObjectId(this, buffer, bufferSize);
}

BDWorkflowNode* CLQWorkflow::AddNode(const char* name)
{
    BDWorkflowNode* node = LinkNode(name);
    if (node != nullptr)
        Touch();
    return node;
}

BDWorkflowNode* CLQWorkflow::LinkNode(const char* name)
{
    auto* node = new (std::nothrow) BDWorkflowNode();
    if (node == nullptr)
        return nullptr;
    // A node whose name could not be copied is dropped before it enters the ring, which leaves the
    // workflow unchanged.
    if (!node->name.Set(name)) {
        delete node;
        return nullptr;
    }
    LinkAsNewest<BDWorkflowNode, &BDWorkflowNode::ring>(m_newestNode, node);
    return node;
}

// Detaches the node from its transitions before deleting it. Removing A from A to B leaves the
// transition without a source, and B's entering count stays 1. A transition from a node to itself
// is in both of its rings and loses one end in each loop.
void CLQWorkflow::RemoveNode(BDWorkflowNode* node)
{
    if (node == nullptr)
        return;
    // The transitions stay in the workflow without this end; their rings of this node go.
    while (BDWorkflowTrans* trans = node->newestOut) {
        // Unlinking moves node->newestOut, on which the loop depends: it ends when the ring is
        // empty.
        UnlinkFromRing<BDWorkflowTrans, &BDWorkflowTrans::outRing>(node->newestOut, trans);
        trans->from = nullptr;
    }
    while (BDWorkflowTrans* trans = node->newestIn) {
        UnlinkFromRing<BDWorkflowTrans, &BDWorkflowTrans::inRing>(node->newestIn, trans);
        trans->to = nullptr;
    }
    node->outCount = 0;
    node->inCount = 0;
    UnlinkFromRing<BDWorkflowNode, &BDWorkflowNode::ring>(m_newestNode, node);
    delete node;
    Touch();
}

const char* CLQWorkflow::GetNodeName(BDWorkflowNode* node)
{
    return node != nullptr ? node->name.Get() : "";
}

void CLQWorkflow::SetNodeName(BDWorkflowNode* node, const char* name)
{
    // The count moves only when the name was stored, though also when the new name equals the old.
    if (node != nullptr && node->name.Set(name))
        Touch();
}

const char* CLQWorkflow::GetNodeText(BDWorkflowNode* node)
{
    return node != nullptr ? node->text.Get() : "";
}

void CLQWorkflow::SetNodeText(BDWorkflowNode* node, const char* text)
{
    if (node != nullptr && node->text.Set(text))
        Touch();
}

int32_t CLQWorkflow::GetNodeKind(BDWorkflowNode* node)
{
    return node != nullptr ? node->kind : 0;
}

int32_t CLQWorkflow::GetNodeParam(BDWorkflowNode* node)
{
    // A null node answers like a node whose parameter was never set.
    return node != nullptr ? node->param : BDWorkflowNode::kNoParam;
}

void CLQWorkflow::SetNodeKindParam(BDWorkflowNode* node, int32_t kind, int32_t param)
{
    if (node == nullptr)
        return;
    node->kind = kind;
    node->param = param;
    Touch();
}

BDWorkflowNode* CLQWorkflow::GetFirstNode()
{
    return m_newestNode != nullptr ? m_newestNode->ring.next : nullptr;
}

BDWorkflowNode* CLQWorkflow::GetSecondNode()
{
    BDWorkflowNode* first = GetFirstNode();
    // With a single node, next leads back to it, so the first node is returned again.
    return first != nullptr ? first->ring.next : nullptr;
}

int32_t CLQWorkflow::GetOutDegree(BDWorkflowNode* node)
{
    return node != nullptr ? node->outCount : 0;
}

int32_t CLQWorkflow::GetInDegree(BDWorkflowNode* node)
{
    return node != nullptr ? node->inCount : 0;
}

IBDPropBag* CLQWorkflow::GetNodeProps(BDWorkflowNode* node)
{
    // Makes the bag on the first request without moving the change count. The node keeps the
    // reference, so the returned pointer is borrowed.
    return node != nullptr ? EnsureWorkflowBag(node->props) : nullptr;
}

IQXVObjectIterator* CLQWorkflow::CreateIterator()
{
    return new (std::nothrow) CLQWorkflowNodeIterator(this);
}

IQXVObjectIterator* CLQWorkflow::NewInTransIterator(BDWorkflowNode* node)
{
    return new (std::nothrow) CLQWorkflowTransIterator(node, CLQWorkflowTransIterator::Direction::Entering);
}

IQXVObjectIterator* CLQWorkflow::NewOutTransIterator(BDWorkflowNode* node)
{
    return new (std::nothrow) CLQWorkflowTransIterator(node, CLQWorkflowTransIterator::Direction::Leaving);
}

BDWorkflowTrans* CLQWorkflow::AddTrans(BDWorkflowNode* from, BDWorkflowNode* to, int32_t kind)
{
    BDWorkflowTrans* trans = LinkTrans(from, to, kind);
    if (trans != nullptr)
        Touch();
    return trans;
}

// Either end may be null; the transition then joins only the rings it has a node for. The nodes
// must belong to this workflow, which is not checked. With from and to the same node, both of its
// counts rise by one.
BDWorkflowTrans* CLQWorkflow::LinkTrans(BDWorkflowNode* from, BDWorkflowNode* to, int32_t kind)
{
    auto* trans = new (std::nothrow) BDWorkflowTrans();
    if (trans == nullptr)
        return nullptr;
    trans->kind = kind;
    trans->from = from;
    trans->to = to;
    if (from != nullptr) {
        ++from->outCount;
        LinkAsNewest<BDWorkflowTrans, &BDWorkflowTrans::outRing>(from->newestOut, trans);
    }
    if (to != nullptr) {
        ++to->inCount;
        LinkAsNewest<BDWorkflowTrans, &BDWorkflowTrans::inRing>(to->newestIn, trans);
    }
    LinkAsNewest<BDWorkflowTrans, &BDWorkflowTrans::ring>(m_newestTrans, trans);
    return trans;
}

void CLQWorkflow::RemoveTrans(BDWorkflowTrans* trans)
{
    if (trans == nullptr)
        return;
    if (BDWorkflowNode* from = trans->from) {
        UnlinkFromRing<BDWorkflowTrans, &BDWorkflowTrans::outRing>(from->newestOut, trans);
        // An emptied ring sets the count to 0 whatever it was before.
        from->outCount = from->newestOut != nullptr ? from->outCount - 1 : 0;
    }
    if (BDWorkflowNode* to = trans->to) {
        UnlinkFromRing<BDWorkflowTrans, &BDWorkflowTrans::inRing>(to->newestIn, trans);
        to->inCount = to->newestIn != nullptr ? to->inCount - 1 : 0;
    }
    // A transition is in this ring with or without ends, so this step has no condition.
    UnlinkFromRing<BDWorkflowTrans, &BDWorkflowTrans::ring>(m_newestTrans, trans);
    delete trans;
    Touch();
}

const char* CLQWorkflow::GetTransText(BDWorkflowTrans* trans)
{
    return trans != nullptr ? trans->text.Get() : "";
}

void CLQWorkflow::SetTransText(BDWorkflowTrans* trans, const char* text)
{
    if (trans != nullptr && trans->text.Set(text))
        Touch();
}

int32_t CLQWorkflow::GetTransKind(BDWorkflowTrans* trans)
{
    return trans != nullptr ? trans->kind : 0;
}

void CLQWorkflow::SetTransKind(BDWorkflowTrans* trans, int32_t kind)
{
    if (trans == nullptr)
        return;
    trans->kind = kind;
    Touch();
}

const char* CLQWorkflow::GetTransName(BDWorkflowTrans* trans)
{
    return trans != nullptr ? trans->name.Get() : "";
}

void CLQWorkflow::SetTransName(BDWorkflowTrans* trans, const char* name)
{
    if (trans != nullptr && trans->name.Set(name))
        Touch();
}

BDWorkflowNode* CLQWorkflow::GetTransSource(BDWorkflowTrans* trans)
{
    return trans != nullptr ? trans->from : nullptr;
}

BDWorkflowNode* CLQWorkflow::GetTransTarget(BDWorkflowTrans* trans)
{
    return trans != nullptr ? trans->to : nullptr;
}

IBDPropBag* CLQWorkflow::GetTransProps(BDWorkflowTrans* trans)
{
    return trans != nullptr ? EnsureWorkflowBag(trans->props) : nullptr;
}

void CLQWorkflow::Clear()
{
    // Transitions go without being unlinked from their nodes' rings. The nodes' pointers into
    // those rings dangle until the nodes are deleted next, so nothing may walk them in between.
    DeleteRing<BDWorkflowTrans, &BDWorkflowTrans::ring>(m_newestTrans);
    DeleteRing<BDWorkflowNode, &BDWorkflowNode::ring>(m_newestNode);
    Touch();
}
