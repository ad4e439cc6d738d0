/*
 * Evaluates expression trees recursively: an operator asks its operands for their values and
 * combines them, while a call node resolves its member chain to an object and asks the last link
 * for that object's value. Each Evaluate opens a CCPRunStep first and yields null when the step is
 * refused. The answer is borrowed from the node, so a caller that evaluates anything else before
 * using it must take its own reference.
 */
#include "resource/forms/program/CCPExpressions.h"

#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "resource/forms/program/CCPRunBounds.h"

RefPtr<IBDValue> MakeBoolValue(bool value)
{
    RefPtr<CLQValue> made = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueBool);
    if (made)
        made->SetBool(&value);
    return RefPtr<IBDValue>(made.Get());
}

IBDValue* CCPExpressionValue::Evaluate(ICPIdentityManager*, ICodeProgramNotifier*)
{
    CCPRunStep step;
    return step.IsAllowed() ? m_value.Get() : nullptr;
}

IBDValue* CCPExpressionOne::Evaluate(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    CCPRunStep step;
    RefPtr<IBDValue> result;
    if (step.IsAllowed()) {
        RefPtr<IBDValue> operand(m_operand ? m_operand->Evaluate(manager, notifier) : nullptr);
        // A missing operand value counts as false, so its negation is true. The stop check keeps
        // the null left by a halted run from turning into true in the same way.
        if (m_code == kCPOperatorNot && !CCPRunBounds::IsStopped())
            result = MakeBoolValue(!operand || !operand->IsTrue());
    }
    m_last = std::move(result);
    return m_last.Get();
}

namespace {

// The value of a binary operator over its operand values (either may be null).
RefPtr<IBDValue> CombineOperands(int32_t code, IBDValue* left, IBDValue* right)
{
    const bool both = left != nullptr && right != nullptr;
    // Two missing values are not equal: with both null, code 10 gives false and code 11 gives
    // true.
    const bool equal = both && left->Equals(right);
    switch (code) {
    case kCPOperatorEqual:
    case kCPOperatorLooseEqual:
        return MakeBoolValue(equal);
    case kCPOperatorNotEqual:
    case kCPOperatorLooseNotEqual:
        return MakeBoolValue(!equal);
    case kCPOperatorAnd:
        return MakeBoolValue(both && left->IsTrue() && right->IsTrue());
    case kCPOperatorOr:
        return MakeBoolValue((left != nullptr && left->IsTrue()) || (right != nullptr && right->IsTrue()));
    default:
        return RefPtr<IBDValue>(); // arithmetic and ordering yield no value
    }
}

} // namespace

// Both operand values are held for the whole operation: the right operand may run a script
// function that evaluates this node again, which replaces the left operand's last value.
IBDValue* CCPExpressionTwo::Evaluate(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    CCPRunStep step;
    RefPtr<IBDValue> result;
    if (step.IsAllowed()) {
        RefPtr<IBDValue> left(m_left ? m_left->Evaluate(manager, notifier) : nullptr);
        RefPtr<IBDValue> right(m_right ? m_right->Evaluate(manager, notifier) : nullptr);
        // Asked after both operands, since either may have stopped the run; otherwise not-equal
        // over the nulls left behind would answer true.
        if (!CCPRunBounds::IsStopped())
            result = CombineOperands(m_code, left.Get(), right.Get());
    }
    m_last = std::move(result);
    return m_last.Get();
}

IBDValue* CCPExpressionCall::Evaluate(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    CCPRunStep step;
    RefPtr<IBDValue> result;
    // Here m_last is the final link of the chain; the kept value is m_result.
    if (step.IsAllowed() && m_last) {
        RefPtr<IQXVObject> object = ResolveMemberChain(m_chain.get(), manager, notifier);
        // GetValue hands over a reference, which Adopt takes without adding another. The local
        // holds the object during the call.
        if (!CCPRunBounds::IsStopped())
            result = RefPtr<IBDValue>::Adopt(m_last->GetValue(object.Get(), manager, notifier));
    }
    m_result = std::move(result);
    return m_result.Get();
}
