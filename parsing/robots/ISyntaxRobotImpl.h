#pragma once

#include <cstdint>

#include "LEX/ISyntaxRobot.h"
#include "parsing/tree/CSyntaxTreeNode.h"
#include "parsing/tree/ISyntaxTreeImpl.h"

// What every parsing robot shares: the notifier with the two user values it hands back,
// the error code and the tree. Nodes the robot frees reach the notifier's OnFreeNode first.
class ISyntaxRobotImpl : public ISyntaxRobot
{
public:
    ISyntaxTree* GetTree() override { return &m_tree; }
    void Release() override { delete this; }
    SyntaxError GetError() override { return m_error; }

protected:
    // notifier: borrowed (may be null for the LL robot); root: owned by the tree, or null.
    ISyntaxRobotImpl(ISyntaxAnalysisNotifier* notifier, uintptr_t value1, uintptr_t value2,
                     CSyntaxTreeNode* root);
    ~ISyntaxRobotImpl() override;

    // A blank node for a token or a reduction, from the nodes the robot freed when it can.
    CSyntaxTreeNode* MakeNode() { return m_nodes.Make(); }
    // Frees the node (detached from any parent) with everything below it.
    void FreeNode(CSyntaxTreeNode* node);
    // Frees what is below the node.
    void FreeChildren(CSyntaxTreeNode* node);
    // The notifier's answers; true without a notifier.
    bool ReportSymbol(int32_t occurrenceValue, CSyntaxTreeNode* node);
    bool ReportReduce(int32_t productionId, CSyntaxTreeNode* node, int32_t flag);
    void ReportUnexpected(int32_t column, int64_t value);
    void ReportEnd();

    SyntaxError m_error = SyntaxError::None;
    ISyntaxTreeImpl m_tree;
    CSyntaxNodeStore m_nodes; // the destructors free into it before it goes

private:
    static void OnFree(CSyntaxTreeNode* node, void* context);

    ISyntaxAnalysisNotifier* m_notifier; // borrowed
    uintptr_t m_value1;
    uintptr_t m_value2;
};
