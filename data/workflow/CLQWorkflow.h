#pragma once

#include <cstdint>
#include <memory>

#include "BD/IBDWorkflow.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/RefPtr.h"

// The two links of an element in one circular doubly linked ring; see note [workflow rings]
// in CLQWorkflow.cpp.
template <typename Element> struct WorkflowRingLinks
{
    Element* previous = nullptr;
    Element* next = nullptr;
};

// An owned text of a node or a transition: none until set to a text that is not empty. A
// pointer wide, which keeps nodes and transitions small.
class WorkflowText
{
public:
    const char* Get() const { return m_text ? m_text.get() : ""; }
    // Keeps a copy; a null or empty text stores none. False, with the old text kept, when
    // memory runs out.
    bool Set(const char* text);

private:
    std::unique_ptr<char[]> m_text;
};

// A node: owned by its workflow, which deletes it.
struct BDWorkflowNode
{
    static constexpr int32_t kNoParam = 2147483647;

    int32_t kind = 0;
    int32_t param = kNoParam;
    int32_t outCount = 0;
    int32_t inCount = 0;
    WorkflowText name;
    WorkflowText text;
    WorkflowRingLinks<BDWorkflowNode> ring;
    RefPtr<IBDPropBag> props;             // made on first use
    BDWorkflowTrans* newestOut = nullptr; // null while no transition leaves the node
    BDWorkflowTrans* newestIn = nullptr;  // null while none enters it
};

// A transition: owned by its workflow. Its nodes are borrowed and unset when removed.
struct BDWorkflowTrans
{
    int32_t kind = 0;
    WorkflowText text;
    WorkflowText name;
    BDWorkflowNode* from = nullptr;
    BDWorkflowNode* to = nullptr;
    WorkflowRingLinks<BDWorkflowTrans> ring;    // the workflow's ring of every transition
    WorkflowRingLinks<BDWorkflowTrans> outRing; // the leaving ring of from
    WorkflowRingLinks<BDWorkflowTrans> inRing;  // the entering ring of to
    RefPtr<IBDPropBag> props;                   // made on first use
};

// The workflow graph behind IBDWorkflow. Count 1, owned by the creator. Each operation
// that changes the graph moves the change count.
class CLQWorkflow final : public CLQDataObjectImpl<IBDWorkflow>
{
public:
    // Holds "start", "end" and one transition without ends.
    CLQWorkflow();
    ~CLQWorkflow() override;
    CLQWorkflow(const CLQWorkflow&) = delete;
    CLQWorkflow& operator=(const CLQWorkflow&) = delete;

    // "IBDWorkflow" and "IBDDataObject".
    bool IsKindOf(const char* kind) override;
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    const char* GetTypeName() override { return "IBDWorkflow"; }
    // A new iterator over the nodes, oldest first (CLQWorkflowNodeIterator), owned by the
    // caller; null when memory runs out. Transitions are walked through the nodes' rings.
    IQXVObjectIterator* CreateIterator() override;

    BDWorkflowNode* AddNode(const char* name) override;
    void RemoveNode(BDWorkflowNode* node) override;
    const char* GetNodeName(BDWorkflowNode* node) override;
    void SetNodeName(BDWorkflowNode* node, const char* name) override;
    const char* GetNodeText(BDWorkflowNode* node) override;
    void SetNodeText(BDWorkflowNode* node, const char* text) override;
    int32_t GetNodeKind(BDWorkflowNode* node) override;
    int32_t GetNodeParam(BDWorkflowNode* node) override;
    void SetNodeKindParam(BDWorkflowNode* node, int32_t kind, int32_t param) override;
    BDWorkflowNode* GetFirstNode() override;
    BDWorkflowNode* GetSecondNode() override;
    int32_t GetOutDegree(BDWorkflowNode* node) override;
    int32_t GetInDegree(BDWorkflowNode* node) override;
    IBDPropBag* GetNodeProps(BDWorkflowNode* node) override;
    IQXVObjectIterator* NewInTransIterator(BDWorkflowNode* node) override;
    IQXVObjectIterator* NewOutTransIterator(BDWorkflowNode* node) override;
    BDWorkflowTrans* AddTrans(BDWorkflowNode* from, BDWorkflowNode* to, int32_t kind) override;
    void RemoveTrans(BDWorkflowTrans* trans) override;
    const char* GetTransText(BDWorkflowTrans* trans) override;
    void SetTransText(BDWorkflowTrans* trans, const char* text) override;
    int32_t GetTransKind(BDWorkflowTrans* trans) override;
    void SetTransKind(BDWorkflowTrans* trans, int32_t kind) override;
    const char* GetTransName(BDWorkflowTrans* trans) override;
    void SetTransName(BDWorkflowTrans* trans, const char* name) override;
    BDWorkflowNode* GetTransSource(BDWorkflowTrans* trans) override;
    BDWorkflowNode* GetTransTarget(BDWorkflowTrans* trans) override;
    IBDPropBag* GetTransProps(BDWorkflowTrans* trans) override;
    void Clear() override;

private:
    // AddNode and AddTrans without moving the change count.
    BDWorkflowNode* LinkNode(const char* name);
    BDWorkflowTrans* LinkTrans(BDWorkflowNode* from, BDWorkflowNode* to, int32_t kind);

    BDWorkflowNode* m_newestNode = nullptr;   // owned ring; null when empty
    BDWorkflowTrans* m_newestTrans = nullptr; // owned ring; null when empty
};
