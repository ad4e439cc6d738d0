#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PAT/IPATCommandHistory.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The undo/redo history over a chain of slots from the oldest to the newest. The first
// slot is the base: it holds no command (or, after Clear, a command that can no longer be
// undone). Slots after the current one are the redo side; the current slot and those
// before it, down to the base, the undo side. The chain lives in a ring that grows only
// when full, so that once the history is as deep as it may be, a new command takes the
// oldest one's slot without allocating or moving the others. Starts with one reference,
// its creator's.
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
    bool CanUndo() override { return m_current != 0; }
    bool Undo() override;
    bool CanRedo() override { return m_current + 1 != m_length; }
    bool Redo() override;
    bool IsLocked() override { return m_locked != 0; }
    void SetLocked(bool locked) override { m_locked = locked ? 1 : 0; }
    bool TestFlags(uint8_t mask) override { return (m_flags & mask) == mask; }
    void SetFlags(bool set, uint8_t mask) override;
    void Clear() override;

    // The commands held on the undo and redo sides: every slot of the chain but the base.
    uint16_t GetHeldCount() const { return static_cast<uint16_t>(m_length - 1); }

protected:
    virtual ~CPATCommandHistory();

private:
    friend CLQRefCountImpl;
    // The slot `index` steps newer than the base.
    RefPtr<IPATCommand>& Slot(size_t index) { return m_ring[(m_base + index) & m_mask]; }
    void Grow();
    void DropRedoSide();
    void DropOldest();

    CLQRefCount m_count{1};
    uint8_t m_locked = 0;
    uint8_t m_flags = 0;                     // meaning belongs to the history's user
    uint8_t m_maxDepth = kDefaultDepth;      // never 0
    std::vector<RefPtr<IPATCommand>> m_ring; // a power of two long; slots outside the chain are empty
    size_t m_mask;                           // the ring's length - 1
    size_t m_base = 0;                       // the ring index of the base slot
    size_t m_length = 1;                     // the slots in the chain, the base among them
    size_t m_current = 0;                    // steps from the base
};
