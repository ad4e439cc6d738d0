#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/object/RefPtr.h"

class ICPIdentityManager;
class ICPStatement;

// The blocks a Python text has open, innermost on top: each with the indentation that opened
// it, its block statement and the statement waiting for a body there (an if or a function
// definition that was the block's last statement), if any. The bottom block is the program's
// (level 0). The stack holds references; blocks are owned by the statements that contain
// them. The thread that loads forms.
class CPythonBlockStack
{
public:
    // Indentation that would open a block deeper than this stops the reading: execution and
    // destruction recurse over the blocks.
    static constexpr size_t kMaxDepth = 256;

    // The program's block (level 0) with a scope table of its own; empty when memory runs out.
    explicit CPythonBlockStack(ICPIdentityManager* manager);

    bool IsEmpty() const { return m_nodes.empty(); }
    size_t GetDepth() const { return m_nodes.size(); }
    int64_t GetTopLevel() const { return m_nodes.empty() ? 0 : m_nodes.back().m_level; }
    // Borrowed; null when the stack is empty.
    ICPStatement* GetTopBlock() const;
    ICPStatement* GetOpenStatement() const;
    // Null: the top block waits for no body.
    void SetOpenStatement(ICPStatement* statement);

    enum class Outcome : uint8_t
    {
        Kept,
        Misaligned, // the dedent reached no open level: the reading goes on in the block below it
        TooDeep,    // the block would nest more than kMaxDepth deep; nothing changed
    };
    // Follows the indentation of a line's first token: a deeper one opens a block, which
    // becomes the body of the waiting statement or else a statement of the enclosing block; a
    // shallower one closes blocks down to it.
    [[nodiscard]] Outcome FollowIndentation(int64_t indentation);
    // Closes every block down to the program's, whose block is answered with a reference
    // (null when the stack is empty).
    RefPtr<ICPStatement> CloseAll();

private:
    struct Node
    {
        int64_t m_level;
        RefPtr<ICPStatement> m_open;
        RefPtr<ICPStatement> m_block;
    };
    [[nodiscard]] bool Push(int64_t level);

    ICPIdentityManager* m_manager; // borrowed, outlives the stack
    std::vector<Node> m_nodes;
};
