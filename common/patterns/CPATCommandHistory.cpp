#include "common/patterns/CPATCommandHistory.h"

#include <utility>

#include "PAT/IPATCommand.h"
#include "common/patterns/CPATCommands.h"

CPATCommandHistory::CPATCommandHistory() : m_ring(16), m_mask(m_ring.size() - 1) {}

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
    if (m_current + 1 != m_length)
        DropRedoSide();
    if (m_length > m_mask)
        Grow();
    Slot(m_length) = RefPtr<IPATCommand>(command);
    m_current = m_length++;
    // One command at most: a lowered depth never shrinks the history at once.
    if (m_length - 1 > m_maxDepth)
        DropOldest();
    // The outcome of Do is not examined.
    if (execute == PATExecute::Yes) {
        const RefPtr<IPATCommand> held(command);
        command->Do();
    }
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
    m_base = (m_base + m_current) & m_mask;
    m_length -= m_current;
    m_current = 0;
}

void CPATCommandHistory::Grow()
{
    std::vector<RefPtr<IPATCommand>> ring(m_ring.size() * 2);
    for (size_t i = 0; i < m_length; ++i)
        ring[i] = std::move(Slot(i));
    m_ring.swap(ring);
    m_mask = m_ring.size() - 1;
    m_base = 0;
}

void CPATCommandHistory::DropRedoSide()
{
    const size_t firstNewer = m_current + 1;
    for (size_t i = firstNewer; i < m_length; ++i)
        Slot(i) = nullptr;
    m_length = firstNewer;
}

void CPATCommandHistory::DropOldest()
{
    // The slot just newer than the base goes; the base itself is never dropped, so its
    // command moves up into that slot, which becomes the base. The dropped command is
    // released once the chain is whole again.
    const RefPtr<IPATCommand> dropped = std::move(Slot(1));
    Slot(1) = std::move(Slot(0));
    m_base = (m_base + 1) & m_mask;
    --m_length;
    --m_current;
}
