#pragma once

#include <cstdint>
#include <new>

#include "parsing/robots/CSyntaxLRStack.h"
#include "parsing/robots/ISyntaxRobotImpl.h"

// What the LR and loose robots share: the stack of states with the nodes that led to them,
// starting with state 0 and no node; token nodes; and the end of a parse. The nodes on the
// stack are the robot's and are freed with it.
class CSyntaxStackRobot : public ISyntaxRobotImpl
{
public:
    // Ignored: these robots are fed tokens.
    void PutText(const char*) override {}

protected:
    // The notifier is borrowed. Throws std::bad_alloc.
    CSyntaxStackRobot(ISyntaxAnalysisNotifier* notifier, uintptr_t value1, uintptr_t value2);
    ~CSyntaxStackRobot() override;

    // Pushes a token node (its value and column) with the state. Throws std::bad_alloc.
    void PushToken(int32_t state, int32_t column, int64_t value);
    // Feeds the end marker's column, reports OnEnd and frees what the stack holds; with Again
    // the stack starts over at state 0.
    void EndParse(int32_t endColumn, SyntaxEnd again);

    CSyntaxLRStack m_stack;

private:
    void FreeStack();
};

// The robots push a node for every token, from other files than this one's: inline.
inline void CSyntaxStackRobot::PushToken(int32_t state, int32_t column, int64_t value)
{
    auto* node = MakeNode();
    node->m_tokenValue = value;
    node->m_column = static_cast<int16_t>(column);
    try {
        m_stack.Push(state, 0, node);
    } catch (const std::bad_alloc&) {
        delete node;
        throw;
    }
}
