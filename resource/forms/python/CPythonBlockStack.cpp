/*
 * Turns line indentation into nested statement blocks. A deeper line pushes a block and hangs it
 * on the waiting statement or the enclosing block; a shallower one pops, and the popped blocks
 * live on in the statements that hold them.
 */
#include "resource/forms/python/CPythonBlockStack.h"

#include "CP/ICPIdentityManager.h"
#include "CP/ICPIdentityTable.h"
#include "CP/ICPStatement.h"

CPythonBlockStack::CPythonBlockStack(ICPIdentityManager* manager) : m_manager(manager)
{
    (void)Push(0);
}

ICPStatement* CPythonBlockStack::GetTopBlock() const
{
    return m_nodes.empty() ? nullptr : m_nodes.back().m_block.Get();
}

ICPStatement* CPythonBlockStack::GetOpenStatement() const
{
    return m_nodes.empty() ? nullptr : m_nodes.back().m_open.Get();
}

void CPythonBlockStack::SetOpenStatement(ICPStatement* statement)
{
    if (!m_nodes.empty())
        m_nodes.back().m_open = RefPtr<ICPStatement>(statement);
}

bool CPythonBlockStack::Push(int64_t level)
{
    if (m_manager == nullptr)
        return false;
    RefPtr<ICPIdentityTable> scope = RefPtr<ICPIdentityTable>::Adopt(m_manager->NewIdentityTable(1));
    RefPtr<ICPStatement> block = RefPtr<ICPStatement>::Adopt(m_manager->NewStmtBlock(nullptr, scope.Get()));
    if (!block)
        return false;
    m_nodes.push_back(Node{level, RefPtr<ICPStatement>(), std::move(block)});
    return true;
}

CPythonBlockStack::Outcome CPythonBlockStack::FollowIndentation(int64_t indentation)
{
    if (m_nodes.empty() || indentation == GetTopLevel())
        return Outcome::Kept;
    if (indentation > GetTopLevel()) {
        // The size includes the program's block, so at most 255 indented blocks lie above it.
        if (m_nodes.size() >= kMaxDepth)
            return Outcome::TooDeep;
        // Both are taken before Push, after which the back of m_nodes is the new block. The outer
        // node keeps its m_open, so an elif or else after the dedent still finds its if.
        RefPtr<ICPStatement> open = m_nodes.back().m_open;
        RefPtr<ICPStatement> outer(GetTopBlock());
        if (!Push(indentation))
            return Outcome::Kept; // out of memory: the line stays in the enclosing block
        if (open)
            open->SetBody(GetTopBlock());
        else
            (void)outer->AddStatement(GetTopBlock());
        return Outcome::Kept;
    }
    // With levels 0, 4 and 8 open, indentation 4 pops one block and is kept; indentation 2 pops
    // two and is misaligned at level 0.
    while (m_nodes.size() > 1 && GetTopLevel() > indentation)
        m_nodes.pop_back();
    return GetTopLevel() < indentation ? Outcome::Misaligned : Outcome::Kept;
}

RefPtr<ICPStatement> CPythonBlockStack::CloseAll()
{
    if (m_nodes.empty())
        return RefPtr<ICPStatement>();
    m_nodes.resize(1);
    return m_nodes.front().m_block;
}
