#include "common/patterns/CPATCommands.h"

#include "common/object/RefPtr.h"

template <typename Step> void CPATCommands::ForEachCommand(Step step)
{
    // A sub-command may release the last outside reference to the macro.
    RefPtr<IPATCommand> protector(this);
    CLQObjectList::Node* sentinel = m_commands.GetSentinel();
    if (sentinel == nullptr)
        return;
    for (CLQObjectList::Node* node = sentinel->m_next; node != sentinel; node = node->m_next)
        step(static_cast<IPATCommand*>(node->m_object));
}

void CPATCommands::Do()
{
    ForEachCommand([](IPATCommand* command) { command->Do(); });
}

void CPATCommands::Undo()
{
    ForEachCommand([](IPATCommand* command) { command->Undo(); });
}

void CPATCommands::AddCommand(IPATCommand* command)
{
    if (command == nullptr)
        return;
    // A node that cannot be made leaves the macro as it was.
    static_cast<void>(m_commands.AddTail(command));
}

void CPATCommands::RemoveCommand(IPATCommand* command)
{
    m_commands.Remove(command);
}
