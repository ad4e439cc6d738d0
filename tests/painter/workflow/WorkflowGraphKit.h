#pragma once

#include <map>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "data/workflow/CLQWorkflow.h"

// A workflow built from named nodes and edges, emptied first: the first node named is the
// first node of the workflow.
struct WorkflowGraphKit
{
    RefPtr<CLQWorkflow> workflow = MakeRef<CLQWorkflow>();
    std::map<std::string, BDWorkflowNode*> nodes;

    WorkflowGraphKit() { workflow->Clear(); }

    BDWorkflowNode* Node(const std::string& name)
    {
        auto found = nodes.find(name);
        if (found != nodes.end())
            return found->second;
        return nodes[name] = workflow->AddNode(name.c_str());
    }

    BDWorkflowTrans* Edge(const std::string& from, const std::string& to, int32_t kind = 0)
    {
        BDWorkflowNode* source = Node(from); // named first, so placed first
        return workflow->AddTrans(source, Node(to), kind);
    }

    IBDPropBag& Bag(const std::string& name) { return *workflow->GetNodeProps(Node(name)); }

    CGPRect Rect(const std::string& name)
    {
        CGPRect rect;
        Bag(name).GetRect("lqwf_rect", rect);
        return rect;
    }
};
