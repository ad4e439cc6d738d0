#pragma once

#include <cstdint>

#include "BD/IBDDataObject.h"

class IQXVObjectIterator;

// A node and a transition of a workflow: handles owned by their workflow, valid until
// removed, cleared or the workflow is destroyed. Their layout is the workflow's own.
struct BDWorkflowNode;
struct BDWorkflowTrans;

// A directed graph of named nodes joined by transitions, a data object (type name
// "IBDWorkflow"). A new workflow holds the nodes "start" and "end", in that order, and one
// transition without ends. Nodes and transitions each keep the order they were added in;
// the data object's iterator (IBDDataObject::CreateIterator) walks the nodes in that order,
// its elements BDWorkflowNode pointers, under the rules of the transition iterators below.
//
// Every node or transition argument may be null: a getter then answers its default ("",
// 0, 2147483647 for the parameter, null for nodes and bags) and a setter does nothing.
// Texts are UTF-8: arguments are copied (an empty text stores none), answers point into the
// workflow and stay valid until the text changes or its owner goes. Bags are borrowed,
// made on first use. After Clear the workflow has no node and no transition; every
// operation keeps working on it. The user-interface thread only. The order of the
// operations is part of the contract between separately built libraries.
class IBDWorkflow : public IBDDataObject
{
public:
    // A new node (kind 0, parameter 2147483647) added as the newest; null when memory runs out.
    virtual BDWorkflowNode* AddNode(const char* name) = 0;
    // Frees the node; its transitions stay with that end unset.
    virtual void RemoveNode(BDWorkflowNode* node) = 0;
    virtual const char* GetNodeName(BDWorkflowNode* node) = 0;
    virtual void SetNodeName(BDWorkflowNode* node, const char* name) = 0;
    virtual const char* GetNodeText(BDWorkflowNode* node) = 0;
    virtual void SetNodeText(BDWorkflowNode* node, const char* text) = 0;
    virtual int32_t GetNodeKind(BDWorkflowNode* node) = 0;
    virtual int32_t GetNodeParam(BDWorkflowNode* node) = 0;
    virtual void SetNodeKindParam(BDWorkflowNode* node, int32_t kind, int32_t param) = 0;
    // The oldest node, and the node after it; null when there is none.
    virtual BDWorkflowNode* GetFirstNode() = 0;
    virtual BDWorkflowNode* GetSecondNode() = 0;
    // The number of transitions leaving and entering the node.
    virtual int32_t GetOutDegree(BDWorkflowNode* node) = 0;
    virtual int32_t GetInDegree(BDWorkflowNode* node) = 0;
    virtual IBDPropBag* GetNodeProps(BDWorkflowNode* node) = 0;
    // A new iterator over the transitions entering (leaving) the node, oldest first, owned
    // by the caller (Destroy); its elements are BDWorkflowTrans pointers. Positioned on the
    // first; at its end at once for a node without such transitions or a null node. The
    // node must outlive it and its ring must not change while it walks. Null when memory
    // runs out.
    virtual IQXVObjectIterator* NewInTransIterator(BDWorkflowNode* node) = 0;
    virtual IQXVObjectIterator* NewOutTransIterator(BDWorkflowNode* node) = 0;
    // A new transition of the kind, without text or name, added as the newest; either node
    // may be null (that end unset). Null when memory runs out.
    virtual BDWorkflowTrans* AddTrans(BDWorkflowNode* from, BDWorkflowNode* to, int32_t kind) = 0;
    // Unlinks the transition from its nodes and frees it.
    virtual void RemoveTrans(BDWorkflowTrans* trans) = 0;
    virtual const char* GetTransText(BDWorkflowTrans* trans) = 0;
    virtual void SetTransText(BDWorkflowTrans* trans, const char* text) = 0;
    virtual int32_t GetTransKind(BDWorkflowTrans* trans) = 0;
    virtual void SetTransKind(BDWorkflowTrans* trans, int32_t kind) = 0;
    virtual const char* GetTransName(BDWorkflowTrans* trans) = 0;
    virtual void SetTransName(BDWorkflowTrans* trans, const char* name) = 0;
    // The node the transition leaves and the one it enters; null when unset.
    virtual BDWorkflowNode* GetTransSource(BDWorkflowTrans* trans) = 0;
    virtual BDWorkflowNode* GetTransTarget(BDWorkflowTrans* trans) = 0;
    virtual IBDPropBag* GetTransProps(BDWorkflowTrans* trans) = 0;
    // Frees every node and every transition, "start", "end" and the first transition too.
    virtual void Clear() = 0;

protected:
    ~IBDWorkflow() = default;
};
