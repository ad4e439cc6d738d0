#pragma once

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

class ICodeProgramNotifier;
class ICPIdentityManager;

// Operator codes of the expression nodes.
enum : int32_t
{
    kCPOperatorMultiply = 1,
    kCPOperatorDivide = 2,
    kCPOperatorModulo = 3,
    kCPOperatorAdd = 4,
    kCPOperatorSubtract = 5,
    kCPOperatorGreater = 6,
    kCPOperatorGreaterEqual = 7,
    kCPOperatorLess = 8,
    kCPOperatorLessEqual = 9,
    kCPOperatorEqual = 10,
    kCPOperatorNotEqual = 11,
    kCPOperatorAnd = 12,
    kCPOperatorOr = 13,
    kCPOperatorNot = 14,
    kCPOperatorLooseEqual = 16,
    kCPOperatorLooseNotEqual = 17,
};

// An expression node of a code program. Counted; one thread at a time. The order of the
// operations is part of the contract between separately built libraries.
class ICPExpression : public IQXVObject
{
public:
    // The value, borrowed from the node: valid until the node is evaluated again or released;
    // null for no value. Both contexts are borrowed for the call; the notifier may be null.
    virtual IBDValue* Evaluate(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) = 0;

protected:
    ~ICPExpression() = default;
};
