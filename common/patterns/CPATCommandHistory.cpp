#include "common/patterns/CPATCommandHistory.h"

#include <utility>

#include "PAT/IPATCommand.h"
#include "common/patterns/CPATCommands.h"

CPATCommandHistory::CPATCommandHistory() : m_ring(16) {}

CPATCommandHistory::~CPATCommandHistory()
{
    DropRedoSide();
    for (size_t i = 0; i < m_length; ++i)
        Slot(i) = nullptr; // oldest first
}

void CPATCommandHistory::Add(IPATCommand* command, PATExecute execute, PATRefused refused)
{
    // Emptiness is asked before the command has run. A refused command to be released is
    // taken as an accepted one would be and let go at once: commands start with no
    // reference, and releasing one below zero would keep it alive for ever.
    if (m_locked != 0 || command == nullptr || command->IsEmpty()) {
        if (refused == PATRefused::Release && command != nullptr) {
            const RefPtr<IPATCommand> taken(command);
        }
        return;
    }
    RefPtr<IPATCommand> held(command);
    if (m_current + 1 != m_length)
        DropRedoSide();
    if (m_length == m_ring.size())
        Grow();
    Slot(m_length) = held;
    m_current = m_length++;
    ++m_held;
    // One command at most: a lowered depth never shrinks the history at once.
    if (m_held > m_maxDepth)
        DropOldest();
    // The outcome of Do is not examined.
    if (execute == PATExecute::Yes)
        held->Do();
}

IPATCommand* CPATCommandHistory::CreateMacro()
{
    return new CPATCommands;
}

bool CPATCommandHistory::Undo()
{
    if (m_current == 0)
        return false;
    // The command undoes first, then the position moves. Held for the call: an undo that
    // clears the history leaves nothing to step back over.
    RefPtr<IPATCommand> command = Slot(m_current);
    command->Undo();
    if (m_current != 0)
        --m_current;
    return true;
}

bool CPATCommandHistory::Redo()
{
    if (m_current + 1 == m_length)
        return false;
    ++m_current;
    RefPtr<IPATCommand> command = Slot(m_current);
    command->Do();
    return true;
}

void CPATCommandHistory::SetFlags(bool set, uint8_t mask)
{
    m_flags = set ? static_cast<uint8_t>(m_flags | mask) : static_cast<uint8_t>(m_flags & ~mask);
}

void CPATCommandHistory::Clear()
{
    DropRedoSide();
    // The current slot becomes the base; its command stays referenced but out of reach.
    for (size_t i = 0; i < m_current; ++i)
        Slot(i) = nullptr;
    m_base = (m_base + m_current) & (m_ring.size() - 1);
    m_length -= m_current;
    m_current = 0;
    m_held = 0;
}

void CPATCommandHistory::Grow()
{
    std::vector<RefPtr<IPATCommand>> ring(m_ring.size() * 2);
    for (size_t i = 0; i < m_length; ++i)
        ring[i] = std::move(Slot(i));
    m_ring.swap(ring);
    m_base = 0;
}

void CPATCommandHistory::DropRedoSide()
{
    const size_t firstNewer = m_current + 1;
    m_held = static_cast<uint16_t>(m_held - (m_length - firstNewer));
    for (size_t i = firstNewer; i < m_length; ++i)
        Slot(i) = nullptr;
    m_length = firstNewer;
}

void CPATCommandHistory::DropOldest()
{
    // The slot just newer than the base goes; the base itself is never dropped, so its
    // command moves up into that slot, which becomes the base.
    Slot(1) = std::move(Slot(0));
    m_base = (m_base + 1) & (m_ring.size() - 1);
    --m_length;
    --m_current;
    --m_held;
}
