#pragma once

#include <cstdint>
#include <iterator>
#include <list>

#include "PAT/IPATCommandHistory.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The undo/redo history over a chain of nodes from the oldest to the newest. The first
// node is the base: it holds no command (or, after Clear, a command that can no longer be
// undone). Nodes after the current one are the redo side; the current node and those
// before it, down to the base, the undo side. Starts with one reference, its creator's.
class CPATCommandHistory : public CLQRefCountImpl<CPATCommandHistory, CLQObjectImpl<IPATCommandHistory>>
{
public:
    static constexpr uint8_t kDefaultDepth = 8;

    CPATCommandHistory();
    CPATCommandHistory(const CPATCommandHistory&) = delete;
    CPATCommandHistory& operator=(const CPATCommandHistory&) = delete;

    void Add(IPATCommand* command, PATExecute execute, PATRefused refused) override;
    IPATCommand* CreateMacro() override;
    uint8_t GetMaxDepth() override { return m_maxDepth; }
    void SetMaxDepth(uint8_t depth) override { m_maxDepth = depth == 0 ? 1 : depth; }
    bool CanUndo() override { return m_current != m_chain.begin(); }
    bool Undo() override;
    bool CanRedo() override { return std::next(m_current) != m_chain.end(); }
    bool Redo() override;
    bool IsLocked() override { return m_locked != 0; }
    void SetLocked(bool locked) override { m_locked = locked ? 1 : 0; }
    bool TestFlags(uint8_t mask) override { return (m_flags & mask) == mask; }
    void SetFlags(bool set, uint8_t mask) override;
    void Clear() override;

    // The commands held on the undo and redo sides.
    uint16_t GetHeldCount() const { return m_held; }

protected:
    virtual ~CPATCommandHistory();

private:
    friend CLQRefCountImpl;
    using Chain = std::list<RefPtr<IPATCommand>>;

    void DropRedoSide();
    void DropOldest();

    CLQRefCount m_count{1};
    uint8_t m_locked = 0;
    uint8_t m_flags = 0; // meaning belongs to the history's user
    // 16 bits, so that depth 255 holds 255 commands: an 8-bit count would wrap at the 256th.
    uint16_t m_held = 0;
    uint8_t m_maxDepth = kDefaultDepth; // never 0
    Chain m_chain;                      // oldest first; never empty
    Chain::iterator m_current;
};
