#pragma once

#include <cstdint>

#include "LEX/ForwardLex.h"

// What a reader implements to receive the reports of a parsing robot. The tree and its
// nodes are borrowed for the call; the user values are the ones given to CreateRobot. Not
// counted: the reader outlives its robots. Called on the thread that feeds the robot.
class ISyntaxAnalysisNotifier
{
public:
    // A child that carries an occurrence value. False stops an LR parse with
    // SyntaxError::Refused; the LL robot does not use the answer.
    virtual bool OnSymbol(ISyntaxTree* tree, int32_t occurrenceValue, CSyntaxTreeNode* node, uintptr_t value1,
                          uintptr_t value2) = 0;
    // A reduction by the production id. flag: 0 for the LR and LL robots; for the loose robot
    // 1 when the node's first child (grammar order) is a node made by an earlier reduction.
    // False stops an LR or LL parse with SyntaxError::Refused; the loose robot does not use
    // the answer.
    virtual bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                          uintptr_t value2, int32_t flag) = 0;
    // A token the loose table has no place for.
    virtual void OnUnexpected(int32_t column, int64_t value) = 0;
    // The parse has ended (End).
    virtual void OnEnd() = 0;
    // The robot is about to free a node it made that nobody took: a token value or
    // anything else the reader left in the node is the reader's to release now.
    virtual void OnFreeNode(ISyntaxTree* tree, CSyntaxTreeNode* node, uintptr_t value1, uintptr_t value2) = 0;

protected:
    ~ISyntaxAnalysisNotifier() = default;
};
