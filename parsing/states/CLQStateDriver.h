#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "EV/IEVStateDriver.h"
#include "common/object/RefPtr.h"
#include "parsing/states/CLQState.h"
#include "parsing/states/CLQStateMachine.h"
#include "parsing/states/CLQStateTransition.h"
#include "parsing/states/EVSelection.h"

// Walks a linked machine. The transition's own action object wins over the driver's
// default action.
class CLQStateDriver final : public IEVStateDriver
{
public:
    // Holds a reference to the machine and to defaultAction (may be null); starts on the
    // start state.
    CLQStateDriver(CLQStateMachine* machine, IEVTransAction* defaultAction);

    bool Step(int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out) override;
    bool Finish(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out) override;
    void Release() override;

    // Inline: every step reads it.
    CLQState* GetCurrentState()
    {
        // A state deleted under the driver (Clear) must not be touched: start again.
        if (m_generation != m_machine->GetGeneration()) [[unlikely]]
            RestartAfterClear();
        return m_current;
    }

    // Step, for the caller that is this driver's default action, of the concrete type
    // Action: a transition without an action object of its own calls the default action's
    // OnTransition without the virtual call. The scan engine steps every byte here.
    template <typename Action>
    bool StepDefault(Action& defaultAction, int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                     intptr_t* out)
    {
        return StepTransition(input, [&](const CLQStateTransition& transition) {
            if (transition.GetAction() != nullptr)
                return transition.Fire(a, b, c, d, &transition.GetActionData(), &defaultAction, out);
            return defaultAction.Action::OnTransition(a, b, c, d, &transition.GetActionData(),
                                                      transition.GetValueLow(), transition.GetValueHigh(),
                                                      out);
        });
    }

    // Steps the inputs input(0) .. input(count - 1), each in -128..127, in turn while each
    // selects a transition that fires the default action (no action object of its own,
    // never vetoed by it), adjusts no total, leaves a state that always leaves, and on which
    // isIdle(actionData, valueLow, valueHigh) holds; answers how many were stepped, and
    // leaves the first input that selects no such transition unstepped. For the default
    // action only, whose OnTransition does nothing but answer true with *out = 0 on exactly
    // those transitions, and whose Veto answers false for them: neither is called. isIdle
    // answers the same for a transition on every call: the driver keeps its answers, state
    // by state, until the machine or any selection changes (see note [idle rows] in the
    // .cpp).
    template <typename Input, typename IsIdle> int64_t StepIdleRun(int64_t count, Input input, IsIdle isIdle)
    {
        CLQState* current = GetCurrentState();
        if (current == nullptr || count <= 0)
            return 0;
        IdleRow* row = StartIdleRun(current);
        if (row == nullptr && (row = MapIdleRow(current, isIdle)) == nullptr)
            return 0;
        int64_t stepped = 0;
        for (; stepped < count; ++stepped) {
            const auto byte = static_cast<uint8_t>(input(stepped));
            uintptr_t next = row->m_next[byte];
            if ((next & kIdleUnmapped) != 0) [[unlikely]] {
                if (next == kIdleStop || (next = MapIdleTarget(*row, byte, isIdle)) == kIdleStop)
                    break;
            }
            row = reinterpret_cast<IdleRow*>(next);
        }
        m_current = row->m_state;
        m_idleLast = row;
        return stepped;
    }

private:
    // What StepIdleRun knows of a state: by input byte, the row of the state it moves to,
    // kIdleStop, or the state not mapped yet, tagged with kIdleUnmapped.
    struct IdleRow
    {
        CLQState* m_state;
        uintptr_t m_next[256];
    };
    static constexpr uintptr_t kIdleUnmapped = 1;
    static constexpr uintptr_t kIdleStop = kIdleUnmapped; // a null state, tagged

    // The row of the state to start a run on, or null when it is not mapped; forgets every
    // row first when the machine or a selection changed since they were made. Inline where
    // the state is the one the last run ended on or the start state, as after most tokens.
    IdleRow* StartIdleRun(const CLQState* state)
    {
        if (m_idleGeneration == m_machine->GetGeneration() && m_idleRevision == GetSelectionRevision())
            [[likely]] {
            if (m_idleLast != nullptr && m_idleLast->m_state == state)
                return m_idleLast;
            if (m_idleStart != nullptr && m_idleStart->m_state == state)
                return m_idleStart;
        }
        return FindStartRow(state);
    }
    // StartIdleRun, the rest of it.
    IdleRow* FindStartRow(const CLQState* state);
    void RestartAfterClear();
    // The row of the state, or null when it is not mapped.
    IdleRow* FindIdleRow(const CLQState* state) const;
    // Keeps the row for the state; false (and the row deleted) when there is no room.
    bool KeepIdleRow(IdleRow* row);
    void ForgetIdleRows();

    // The state's row, made from its selections; null when memory runs out.
    template <typename IsIdle> [[gnu::noinline]] IdleRow* MapIdleRow(CLQState* state, IsIdle& isIdle)
    {
        auto* row = new (std::nothrow) IdleRow;
        if (row == nullptr)
            return nullptr;
        row->m_state = state;
        const bool leaves = state->AlwaysLeaves();
        for (int byte = 0; byte < 256; ++byte) {
            const CLQStateTransition* chosen = nullptr;
            uintptr_t next = kIdleStop;
            if (leaves && state->PeekSelection(static_cast<int8_t>(byte), &chosen) && chosen != nullptr &&
                chosen->GetAction() == nullptr && chosen->GetTarget() != nullptr &&
                chosen->GetActionData().m_adjust == 0 &&
                isIdle(chosen->GetActionData(), chosen->GetValueLow(), chosen->GetValueHigh())) {
                CLQState* target = chosen->GetTarget();
                if (target == m_machine->GetEndState())
                    target = m_machine->GetStartState();
                next = reinterpret_cast<uintptr_t>(target) | kIdleUnmapped;
            }
            row->m_next[byte] = next;
        }
        return KeepIdleRow(row) ? row : nullptr;
    }
    // The entry of the byte leads to a state not known to be mapped: maps it, and answers
    // (and stores) its row; kIdleStop when memory runs out.
    template <typename IsIdle>
    [[gnu::noinline]] uintptr_t MapIdleTarget(IdleRow& row, uint8_t byte, IsIdle& isIdle)
    {
        auto* target = reinterpret_cast<CLQState*>(row.m_next[byte] & ~kIdleUnmapped);
        IdleRow* found = FindIdleRow(target);
        if (found == nullptr && (found = MapIdleRow(target, isIdle)) == nullptr)
            return kIdleStop;
        row.m_next[byte] = reinterpret_cast<uintptr_t>(found);
        return row.m_next[byte];
    }

    // Selects the current state's transition for the input, has fire(transition) call its
    // action, and moves on when it answers true.
    template <typename Fire> bool StepTransition(int32_t input, Fire fire)
    {
        CLQState* current = GetCurrentState();
        if (current == nullptr)
            return false;
        CLQStateTransition* transition = current->FindTransition(input, m_defaultAction.Get());
        if (transition == nullptr || !fire(*transition))
            return false;
        // The action may have changed the machine; the state fired from is only read again
        // when it still exists.
        if (GetCurrentState() != current || !current->ShouldLeave())
            return true;
        CLQState* target = transition->GetTarget();
        if (target == nullptr)
            return false;
        if (target == m_machine->GetEndState()) {
            m_current = m_machine->GetStartState();
            return true;
        }
        m_current = target;
        target->AdjustTotal(transition->GetActionData());
        return true;
    }

    ~CLQStateDriver() override;

    RefPtr<CLQStateMachine> m_machine;
    RefPtr<IEVTransAction> m_defaultAction; // may be null
    CLQState* m_current;                    // a state of m_machine
    uint32_t m_generation;                  // the machine's when m_current was last known alive

    // StepIdleRun's rows (owned), hashed by state with linear probing, made for the
    // machine's generation and the selection revision below.
    std::unique_ptr<IdleRow*[]> m_idleRows;
    uint32_t m_idleCapacity = 0; // a power of two; 0 until the first row
    uint32_t m_idleCount = 0;
    uint32_t m_idleGeneration = 0;
    uint32_t m_idleRevision = 0;
    IdleRow* m_idleLast = nullptr;  // the row the last run ended on
    IdleRow* m_idleStart = nullptr; // the start state's row, once found
};
