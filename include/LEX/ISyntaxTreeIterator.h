#pragma once

#include <cstdint>

#include "LEX/ForwardLex.h"
#include "LEX/SyntaxTypes.h"

// A walk over the children of one node (see ISyntaxTree::CreateIterator). Token values of
// reader robots are texts allocated with malloc; DropValues, DropValue and TakeNumber free
// them. Owned by its creator (Release); valid while the node's children are. Not counted.
class ISyntaxTreeIterator
{
public:
    // Moves to the first child and answers it; null when there is none.
    virtual CSyntaxTreeNode* First() = 0;
    // Moves to the following child and answers it; null once the walk is back at its start.
    virtual CSyntaxTreeNode* Next() = 0;
    // True when there is no node or no current child.
    virtual bool IsDone() = 0;
    // The current child, or null.
    virtual CSyntaxTreeNode* Current() = 0;
    // With SyntaxSkip::Empty first skips children whose token value is 0 or -1; then, for up
    // to count children, frees a text value (neither 0 nor -1), sets it to 0 and moves on;
    // with SyntaxSkip::Empty skips empty children again at the end. tree: the node's tree.
    virtual void DropValues(ISyntaxTree* tree, int32_t count, SyntaxSkip skip) = 0;
    // Reads the current child's text value as a decimal number (0 for none or no digits),
    // frees the text and sets the value to 0; stays on the child.
    virtual int64_t TakeNumber(ISyntaxTree* tree) = 0;
    // Frees the current child's text value, sets it to 0 and with SyntaxAdvance::Next moves on.
    virtual void DropValue(ISyntaxTree* tree, SyntaxAdvance advance) = 0;
    virtual void Release() = 0;

protected:
    virtual ~ISyntaxTreeIterator() = default;
};
