#include "common/patterns/CPATCommandHistory.h"

#include "PAT/IPATCommand.h"
#include "common/patterns/CPATCommands.h"

CPATCommandHistory::CPATCommandHistory() : m_chain(1), m_current(m_chain.begin()) {}

CPATCommandHistory::~CPATCommandHistory()
{
    DropRedoSide();
    m_chain.erase(m_chain.begin(), m_current);
    m_chain.clear();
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
    DropRedoSide();
    m_current = m_chain.insert(m_chain.end(), held);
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
    if (!CanUndo())
        return false;
    // The command undoes first, then the position moves. Held for the call: an undo that
    // clears the history leaves nothing to step back over.
    RefPtr<IPATCommand> command = *m_current;
    command->Undo();
    if (CanUndo())
        --m_current;
    return true;
}

bool CPATCommandHistory::Redo()
{
    if (!CanRedo())
        return false;
    ++m_current;
    RefPtr<IPATCommand> command = *m_current;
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
    // The current node becomes the base; its command stays referenced but out of reach.
    m_chain.erase(m_chain.begin(), m_current);
    m_held = 0;
}

void CPATCommandHistory::DropRedoSide()
{
    const auto firstNewer = std::next(m_current);
    m_held = static_cast<uint16_t>(m_held - std::distance(firstNewer, m_chain.end()));
    m_chain.erase(firstNewer, m_chain.end());
}

void CPATCommandHistory::DropOldest()
{
    // The node just newer than the base; the base itself is never dropped.
    m_chain.erase(std::next(m_chain.begin()));
    --m_held;
}
