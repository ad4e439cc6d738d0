#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LEX/ISyntaxAnalysisNotifier.h"
#include "LEX/ISyntaxTree.h"
#include "LEX/ISyntaxTreeIterator.h"

// Records a robot's reports as "symbol <value>", "reduce <id> <tree>", "unexpected <column>
// <value>" and "end", and counts the nodes the robot frees. A reduction's tree is its id and
// its children in grammar order: tokens by name (the value's name; by default the value),
// reduced children by their own trees; children that are neither (empty non-terminals of
// the LL robot) are left out. "S(E(T(ID)))" for a chain. Options: keep every node's
// children, refuse one production id, discard one, refuse every symbol report, leave out
// children that are empty reductions.
class RecordingSyntaxNotifier final : public ISyntaxAnalysisNotifier
{
public:
    bool OnSymbol(ISyntaxTree*, int32_t occurrenceValue, CSyntaxTreeNode*, uintptr_t, uintptr_t) override
    {
        m_log.push_back("symbol " + std::to_string(occurrenceValue));
        return !m_refuseSymbols;
    }
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1, uintptr_t,
                  int32_t flag) override
    {
        m_values1.push_back(value1);
        m_descendants.push_back(CountDescendants(*tree, node));
        const std::string text = Describe(*tree, productionId, node);
        m_trees.push_back(text);
        tree->SetUserValue(node, static_cast<int64_t>(m_trees.size()));
        m_log.push_back("reduce " + text + (flag != 0 ? " flag" : ""));
        if (m_keep)
            tree->SetKeep(node);
        if (productionId == m_discardId)
            tree->SetDiscard(node);
        return productionId != m_refuseId;
    }
    void OnUnexpected(int32_t column, int64_t value) override
    {
        m_log.push_back("unexpected " + std::to_string(column) + " " + std::to_string(value));
    }
    void OnEnd() override { m_log.push_back("end"); }
    void OnFreeNode(ISyntaxTree*, CSyntaxTreeNode*, uintptr_t, uintptr_t) override { ++m_freed; }

    // The last reduction's tree; "" when there was none.
    std::string LastTree() const { return m_trees.empty() ? "" : m_trees.back(); }
    // The log entries that are not symbol reports.
    std::vector<std::string> Reductions() const
    {
        std::vector<std::string> reductions;
        for (const std::string& entry : m_log) {
            if (entry.rfind("symbol", 0) != 0)
                reductions.push_back(entry);
        }
        return reductions;
    }

    std::vector<std::string> m_log;
    std::vector<std::string> m_trees;
    std::vector<uintptr_t> m_values1;
    std::vector<int32_t> m_descendants; // nodes below each reduced node when it was reported
    std::function<std::string(int64_t)> m_tokenName = [](int64_t value) { return std::to_string(value); };
    int32_t m_refuseId = -100;
    int32_t m_discardId = -100;
    bool m_refuseSymbols = false;
    bool m_keep = false;
    bool m_skipEmpty = false;
    int m_freed = 0;

private:
    static int32_t CountDescendants(ISyntaxTree& tree, CSyntaxTreeNode* node)
    {
        int32_t count = 0;
        ISyntaxTreeIterator* children = tree.CreateIterator(node, SyntaxOrder::Grammar);
        for (CSyntaxTreeNode* child = children->First(); !children->IsDone(); child = children->Next())
            count += 1 + CountDescendants(tree, child);
        children->Release();
        return count;
    }

    std::string Describe(ISyntaxTree& tree, int32_t productionId, CSyntaxTreeNode* node)
    {
        std::string text = std::to_string(productionId) + "(";
        bool first = true;
        ISyntaxTreeIterator* children = tree.CreateIterator(node, SyntaxOrder::Grammar);
        for (CSyntaxTreeNode* child = children->First(); !children->IsDone(); child = children->Next()) {
            std::string part;
            if (tree.GetTokenValue(child) != -1)
                part = m_tokenName(tree.GetTokenValue(child));
            else if (tree.GetUserValue(child) > 0)
                part = m_trees[static_cast<size_t>(tree.GetUserValue(child) - 1)];
            // Empty reductions are left out when asked: the LL robot reports none, and the
            // LR kinds expand optional ones away.
            if (part.empty() ||
                (m_skipEmpty && part.size() > 2 && part.compare(part.size() - 2, 2, "()") == 0))
                continue;
            text += (first ? "" : " ") + part;
            first = false;
        }
        children->Release();
        return text + ")";
    }
};
