#pragma once

#include <cstdint>

#include "BD/IBDValue.h"
#include "CP/ICPExpression.h"
#include "CP/ICPObjectCall.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "resource/forms/program/CCPMemberChain.h"

// The expression nodes of a code program. Each takes over the references of the nodes it is
// made from; an operator or call node keeps the value of its last evaluation, replaced at the
// next one and released with the node.

// A literal.
class CCPExpressionValue final : public CLQRefCountImpl<CCPExpressionValue, CLQObjectImpl<ICPExpression>>
{
    friend CLQRefCountImpl<CCPExpressionValue, CLQObjectImpl<ICPExpression>>;

public:
    // A reference is taken on the value (borrowed).
    explicit CCPExpressionValue(IBDValue* value) : m_value(value) {}

    IBDValue* Evaluate(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPExpressionValue() = default;

    int m_count = 1;
    RefPtr<IBDValue> m_value;
};

// A unary operator: only logical not (kCPOperatorNot) yields a value.
class CCPExpressionOne final : public CLQRefCountImpl<CCPExpressionOne, CLQObjectImpl<ICPExpression>>
{
    friend CLQRefCountImpl<CCPExpressionOne, CLQObjectImpl<ICPExpression>>;

public:
    CCPExpressionOne(int32_t code, RefPtr<ICPExpression> operand)
        : m_code(code), m_operand(std::move(operand))
    {
    }

    IBDValue* Evaluate(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPExpressionOne() = default;

    int m_count = 1;
    int32_t m_code;
    RefPtr<ICPExpression> m_operand;
    RefPtr<IBDValue> m_last;
};

// A binary operator; both operands are always evaluated, left first.
//
//   | code      | result                                                   |
//   | 1 to 9    | no value                                                 |
//   | 10, 16    | true when both values exist and the left Equals the right |
//   | 11, 17    | the negation of the above                                |
//   | 12        | true when both values exist and are true                 |
//   | 13        | true when at least one value exists and is true          |
//   | other     | no value                                                 |
class CCPExpressionTwo final : public CLQRefCountImpl<CCPExpressionTwo, CLQObjectImpl<ICPExpression>>
{
    friend CLQRefCountImpl<CCPExpressionTwo, CLQObjectImpl<ICPExpression>>;

public:
    CCPExpressionTwo(RefPtr<ICPExpression> left, int32_t code, RefPtr<ICPExpression> right)
        : m_code(code), m_left(std::move(left)), m_right(std::move(right))
    {
    }

    IBDValue* Evaluate(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPExpressionTwo() = default;

    int m_count = 1;
    int32_t m_code;
    RefPtr<ICPExpression> m_left;
    RefPtr<ICPExpression> m_right;
    RefPtr<IBDValue> m_last;
};

// A member chain and its last link: the link's value.
class CCPExpressionCall final : public CLQRefCountImpl<CCPExpressionCall, CLQObjectImpl<ICPExpression>>
{
    friend CLQRefCountImpl<CCPExpressionCall, CLQObjectImpl<ICPExpression>>;

public:
    CCPExpressionCall(CCPNodeList chain, RefPtr<ICPObjectCall> last)
        : m_chain(std::move(chain)), m_last(std::move(last))
    {
    }

    IBDValue* Evaluate(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPExpressionCall() = default;

    int m_count = 1;
    CCPNodeList m_chain;
    RefPtr<ICPObjectCall> m_last;
    RefPtr<IBDValue> m_result;
};

// A new bool value (kind 2, flag clear); null when memory runs out.
RefPtr<IBDValue> MakeBoolValue(bool value);
