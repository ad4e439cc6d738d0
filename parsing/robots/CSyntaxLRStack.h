#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CSyntaxTreeNode;

// The stack of the LR and loose robots: states with the nodes that led to them. An entry's
// reduced flag marks a node made by a loose reduction. The nodes belong to the robot.
class CSyntaxLRStack
{
public:
    struct Entry
    {
        int32_t m_state;
        uint8_t m_reduced;
        CSyntaxTreeNode* m_node; // null for the initial entry
    };

    // Throws std::bad_alloc.
    void Push(int32_t state, uint8_t reduced, CSyntaxTreeNode* node)
    {
        m_entries.push_back(Entry{state, reduced, node});
    }
    Entry Pop()
    {
        const Entry entry = m_entries.back();
        m_entries.pop_back();
        return entry;
    }
    // The top entry (there is one) leads to the state now.
    void SetTopState(int32_t state) { m_entries.back().m_state = state; }
    // Takes the entries from the index up off; their nodes are the caller's.
    void Truncate(int32_t size) { m_entries.resize(static_cast<size_t>(size)); }
    bool IsEmpty() const { return m_entries.empty(); }
    int32_t GetSize() const { return static_cast<int32_t>(m_entries.size()); }
    // The top state; -1 for an empty stack.
    int32_t GetTopState() const { return m_entries.empty() ? -1 : m_entries.back().m_state; }
    const Entry& At(int32_t index) const { return m_entries[static_cast<size_t>(index)]; }
    // The index of the topmost entry of the state; -1 when there is none.
    int32_t FindState(int32_t state) const;
    // Takes every entry off; their nodes are the caller's to free first.
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries; // bottom first
};
