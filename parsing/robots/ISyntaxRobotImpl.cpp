#include "parsing/robots/ISyntaxRobotImpl.h"

#include "LEX/ISyntaxAnalysisNotifier.h"
#include "parsing/tree/CSyntaxTreeNode.h"

ISyntaxRobotImpl::ISyntaxRobotImpl(ISyntaxAnalysisNotifier* notifier, uintptr_t value1, uintptr_t value2,
                                   CSyntaxTreeNode* root)
    : m_tree(root), m_notifier(notifier), m_value1(value1), m_value2(value2)
{
}

ISyntaxRobotImpl::~ISyntaxRobotImpl()
{
    FreeChildren(m_tree.GetRoot());
}

void ISyntaxRobotImpl::FreeNode(CSyntaxTreeNode* node)
{
    // A detached leaf, such as a token entry a folded reduction frees, goes as the walk
    // would take it, without its callback between the notifier and the node.
    if (node != nullptr && node->m_firstChild == nullptr && node->m_parent == nullptr) {
        if (m_notifier != nullptr)
            m_notifier->OnFreeNode(&m_tree, node, m_value1, m_value2);
        m_nodes.Keep(node);
        return;
    }
    FreeTree(node, &ISyntaxRobotImpl::OnFree, this, &m_nodes);
}

void ISyntaxRobotImpl::FreeChildren(CSyntaxTreeNode* node)
{
    // Leaves straight under the node, what a reduction frees, go newest first as the walk
    // would take them, without its callback between the notifier and each node.
    if (node == nullptr)
        return;
    while (CSyntaxTreeNode* leaf = node->m_firstChild) {
        if (leaf->m_firstChild != nullptr) {
            FreeTreeChildren(node, &ISyntaxRobotImpl::OnFree, this, &m_nodes);
            return;
        }
        if (m_notifier != nullptr)
            m_notifier->OnFreeNode(&m_tree, leaf, m_value1, m_value2);
        leaf->Detach();
        m_nodes.Keep(leaf);
    }
}

void ISyntaxRobotImpl::OnFree(CSyntaxTreeNode* node, void* context)
{
    auto* robot = static_cast<ISyntaxRobotImpl*>(context);
    if (robot->m_notifier != nullptr)
        robot->m_notifier->OnFreeNode(&robot->m_tree, node, robot->m_value1, robot->m_value2);
}

bool ISyntaxRobotImpl::ReportSymbol(int32_t occurrenceValue, CSyntaxTreeNode* node)
{
    return m_notifier == nullptr || m_notifier->OnSymbol(&m_tree, occurrenceValue, node, m_value1, m_value2);
}

bool ISyntaxRobotImpl::ReportReduce(int32_t productionId, CSyntaxTreeNode* node, int32_t flag)
{
    return m_notifier == nullptr ||
           m_notifier->OnReduce(&m_tree, productionId, node, m_value1, m_value2, flag);
}

void ISyntaxRobotImpl::ReportUnexpected(int32_t column, int64_t value)
{
    if (m_notifier != nullptr)
        m_notifier->OnUnexpected(column, value);
}

void ISyntaxRobotImpl::ReportEnd()
{
    if (m_notifier != nullptr)
        m_notifier->OnEnd();
}
