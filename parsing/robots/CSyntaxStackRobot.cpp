/*
 * Keeps the parse stack balanced around its bottom entry, state 0 with no node: construction
 * pushes it, and EndParse empties the stack and may push it again.
 */
#include "parsing/robots/CSyntaxStackRobot.h"

#include <new>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/tree/CSyntaxTreeNode.h"

QXV_DEBUG_CHANNEL("parsing")

CSyntaxStackRobot::CSyntaxStackRobot(ISyntaxAnalysisNotifier* notifier, uintptr_t value1, uintptr_t value2)
    : ISyntaxRobotImpl(notifier, value1, value2, nullptr)
{
    m_stack.Push(0, 0, nullptr);
}

CSyntaxStackRobot::~CSyntaxStackRobot()
{
    // The base destructor, which runs later, still holds the notifier and node store that FreeNode
    // needs.
    FreeStack();
}

void CSyntaxStackRobot::EndParse(int32_t endColumn, SyntaxEnd again)
{
    PutToken(endColumn, 0);
    ReportEnd();
    FreeStack();
    if (again == SyntaxEnd::Again) {
        try {
            m_stack.Push(0, 0, nullptr);
        } catch (const std::bad_alloc&) {
            // The stack then stays empty, without its state 0.
            QXV_WARN("out of memory restarting");
        }
    }
}

void CSyntaxStackRobot::FreeStack()
{
    for (int32_t index = 0; index < m_stack.GetSize(); ++index)
        FreeNode(m_stack.At(index).m_node);
    m_stack.Clear();
}
