#pragma once

#include <cstdint>

#include "EV/EVActionData.h"
#include "EV/ForwardEV.h"
#include "EV/IEVTransAction.h"
#include "EV/IEVTransCondition.h"
#include "common/object/RefPtr.h"

// One transition of a linked machine: a condition (none: an unconditional, default
// transition), the target state, action data, an optional action object and a 64-bit user
// value. The machine owns it and links it into its transition list; states refer to it
// without owning it.
class CLQStateTransition
{
public:
    // An empty transition: the machine's list sentinels.
    CLQStateTransition() = default;
    // The condition and the action (either may be null) gain a reference; actionData (null:
    // zeros) is copied.
    CLQStateTransition(IEVTransCondition* condition, CLQState* target, const EVActionData* actionData,
                       IEVTransAction* action, uint32_t valueLow, uint32_t valueHigh);
    virtual ~CLQStateTransition();

    CLQStateTransition(const CLQStateTransition&) = delete;
    CLQStateTransition& operator=(const CLQStateTransition&) = delete;

    // Calls OnTransition of the transition's own action object, else of defaultAction, with
    // actionData (borrowed; null when a driver finishes). False with neither action. Inline:
    // drivers fire once for every byte a robot scans.
    bool Fire(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, const EVActionData* actionData,
              IEVTransAction* defaultAction, intptr_t* out) const
    {
        IEVTransAction* action = m_action ? m_action.Get() : defaultAction;
        return action != nullptr &&
               action->OnTransition(a, b, c, d, actionData, GetValueLow(), GetValueHigh(), out);
    }

    IEVTransCondition* GetCondition() const { return m_condition.Get(); }
    CLQState* GetTarget() const { return m_target; }
    const EVActionData& GetActionData() const { return m_actionData; }
    IEVTransAction* GetAction() const { return m_action.Get(); }
    uint64_t GetValue() const { return m_value; }
    uint32_t GetValueLow() const { return static_cast<uint32_t>(m_value); }
    uint32_t GetValueHigh() const { return static_cast<uint32_t>(m_value >> 32); }
    bool IsCounted() const { return m_actionData.m_counted != 0; }

    CLQStateTransition* GetPrevious() const { return m_previous; }
    CLQStateTransition* GetNext() const { return m_next; }

protected:
    // Releases the old condition and takes a reference to the new one (may be null).
    void ReplaceCondition(IEVTransCondition* condition);

private:
    friend class CLQStateMachine; // links and unlinks its list

    RefPtr<IEVTransCondition> m_condition; // one reference, or none
    CLQState* m_target = nullptr;          // not owned: a state of the same machine
    EVActionData m_actionData;
    RefPtr<IEVTransAction> m_action; // one reference, or none
    uint64_t m_value = 0;
    CLQStateTransition* m_previous = nullptr; // the machine's transition list
    CLQStateTransition* m_next = nullptr;
};
