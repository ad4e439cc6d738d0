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
#include "parsing/states/EVStepKind.h"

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

    // Steps the inputs bytes[start] .. bytes[count - 1], each read as -128..127, in turn
    // while each selects a transition that fires the default action (no action object of its
    // own, never vetoed by it), adjusts no total, leaves a state that always leaves, and
    // that classify(actionData, valueLow, valueHigh) calls EVStepKind::Idle; answers the
    // index of the first input that selects no such transition (count when all were
    // stepped), leaving it unstepped. For the default action only, whose OnTransition does
    // nothing but answer true with *out = 0 on exactly those transitions, and whose Veto
    // answers false for them: neither is called. classify answers the same for a
    // transition on every call: the driver keeps its answers, state by state, until the
    // machine or any selection changes (see note [idle rows] in the .cpp).
    //
    // A transition that StepRuns' conditions but the last allow and that classify calls
    // EVStepKind::Plain does not stop the run: plain(i, valueLow) does the action's work
    // for input i, with the driver still on the state, and answers the index to go on from
    // (the driver moves on as TakePlainStep does) or one of the kEVRun answers of
    // EVStepKind.h. The run also stops, with the driver moved on, after a plain step that
    // changed the machine or a selection; it answers then the index plain answered. A
    // declined step is found by FindPlainStep.
    template <typename Classify, typename Plain>
    int64_t StepRuns(const uint8_t* bytes, int64_t start, int64_t count, Classify classify, Plain plain)
    {
        m_stop = nullptr;
        CLQState* current = GetCurrentState();
        if (current == nullptr || start >= count)
            return start;
        IdleRow* row = StartIdleRun(current);
        if (row == nullptr && (row = MapIdleRow(current, classify)) == nullptr)
            return start;
        const uint8_t* at = bytes + start;
        const uint8_t* const end = bytes + count;
        for (;;) {
            const uintptr_t* stop = nullptr;
            for (; at < end; ++at) {
                uintptr_t next = row->m_next[*at];
                if ((next & (kIdleUnmapped | kPlainTag)) != 0) [[unlikely]] {
                    if ((next & kPlainTag) != 0 || next == kIdleStop) {
                        stop = &row->m_next[*at];
                        break;
                    }
                    if ((next = MapIdleTarget(*row, *at, classify)) == kIdleStop)
                        break;
                }
                row = reinterpret_cast<IdleRow*>(next);
            }
            const int64_t i = at - bytes;
            m_current = row->m_state;
            m_idleLast = row;
            m_stop = stop;
            if (stop == nullptr || (*stop & kPlainTag) == 0)
                return i;
            PlainTarget* target = reinterpret_cast<PlainTarget*>(*stop & ~kPlainTag);
            const int64_t resume = plain(i, target->m_valueLow);
            if (resume == kEVRunDeclined || resume == kEVRunFailed)
                return i;
            const uint32_t generation = m_machine->GetGeneration();
            if (m_generation != generation || m_idleGeneration != generation ||
                m_idleRevision != GetSelectionRevision()) [[unlikely]] {
                TakePlainStep(PlainStep{target->m_valueLow, row->m_state, target->m_to});
                return resume < 0 ? i : resume;
            }
            // Nothing changed: the driver moves on as TakePlainStep has it.
            m_stop = nullptr;
            m_current = target->m_to;
            if (resume < 0)
                return i;
            if (target->m_row == nullptr &&
                (target->m_row = FindTargetRow(target->m_to, classify)) == nullptr)
                return resume;
            row = target->m_row;
            at = bytes + resume;
        }
    }

    // A step with a transition that StepRuns' conditions but the last allow and that
    // the default action's classify called EVStepKind::Plain: m_valueLow is 0 for none (a
    // plain step's value is never 0).
    struct PlainStep
    {
        uint32_t m_valueLow;
        CLQState* m_from;
        CLQState* m_to; // where the driver goes: the start state for the end state
    };
    // The plain step for the input (-128..127) on which the last StepRuns stopped, when
    // the driver has not stepped since; else none.
    PlainStep FindPlainStep(int32_t input) const
    {
        if (m_stop == nullptr || m_stop != &m_idleLast->m_next[static_cast<uint8_t>(input)] ||
            (*m_stop & kPlainTag) == 0)
            return PlainStep{0, nullptr, nullptr};
        const auto* plain = reinterpret_cast<const PlainTarget*>(*m_stop & ~kPlainTag);
        return PlainStep{plain->m_valueLow, m_current, plain->m_to};
    }
    // Moves on as Step does after the default action answered true for the plain step. An
    // action that cleared the machine leaves the driver on the start state; one that
    // changed a selection has the state asked again whether it leaves.
    void TakePlainStep(const PlainStep& step)
    {
        m_stop = nullptr;
        if (m_generation != m_machine->GetGeneration()) [[unlikely]] {
            RestartAfterClear();
            return;
        }
        if (m_current != step.m_from)
            return;
        if (m_idleRevision != GetSelectionRevision() && !step.m_from->ShouldLeave()) [[unlikely]]
            return;
        m_current = step.m_to;
    }

private:
    struct IdleRow;
    // What a plain step does: the value its transition carries and the state it leads to
    // (the start state for the end state), and that state's row once a run has gone there.
    struct PlainTarget
    {
        CLQState* m_to;
        uint32_t m_valueLow;
        IdleRow* m_row; // one of the driver's rows, which all go together; or null
    };
    // What StepRuns knows of a state: by input byte, the row of the state it moves to,
    // kIdleStop, the state not mapped yet, tagged with kIdleUnmapped, or a plain step, one
    // of m_plain tagged with kPlainTag.
    struct IdleRow
    {
        CLQState* m_state;
        uintptr_t m_next[256];
        std::unique_ptr<PlainTarget[]> m_plain; // as many as the entries that use one
    };
    static constexpr uintptr_t kIdleUnmapped = 1;
    static constexpr uintptr_t kIdleStop = kIdleUnmapped; // a null state, tagged
    static constexpr uintptr_t kPlainTag = 2;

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
    template <typename Classify> [[gnu::noinline]] IdleRow* MapIdleRow(CLQState* state, Classify& classify)
    {
        std::unique_ptr<IdleRow> row(new (std::nothrow) IdleRow);
        if (!row)
            return nullptr;
        row->m_state = state;
        const CLQStateTransition* plain[256] = {}; // by byte: the transition of a plain step
        int plainCount = 0;
        const bool leaves = state->AlwaysLeaves();
        for (int byte = 0; byte < 256; ++byte) {
            const CLQStateTransition* chosen = nullptr;
            uintptr_t next = kIdleStop;
            if (leaves && state->PeekSelection(static_cast<int8_t>(byte), &chosen) && chosen != nullptr &&
                chosen->GetAction() == nullptr && chosen->GetTarget() != nullptr &&
                chosen->GetActionData().m_adjust == 0) {
                const EVStepKind kind =
                    classify(chosen->GetActionData(), chosen->GetValueLow(), chosen->GetValueHigh());
                if (kind == EVStepKind::Idle)
                    next = reinterpret_cast<uintptr_t>(StepTarget(*chosen)) | kIdleUnmapped;
                else if (kind == EVStepKind::Plain) {
                    plain[byte] = chosen;
                    ++plainCount;
                }
            }
            row->m_next[byte] = next;
        }
        if (plainCount > 0 && !MapPlainSteps(*row, plain, plainCount))
            return nullptr;
        IdleRow* kept = row.release();
        return KeepIdleRow(kept) ? kept : nullptr;
    }
    // Makes the row's plain steps, count of them, from the transitions by byte (null for
    // none) and points their entries at them; false when memory runs out.
    bool MapPlainSteps(IdleRow& row, const CLQStateTransition* const* plain, int count);
    // Where the driver goes through the transition: the start state for the end state.
    CLQState* StepTarget(const CLQStateTransition& transition) const
    {
        CLQState* target = transition.GetTarget();
        return target == m_machine->GetEndState() ? m_machine->GetStartState() : target;
    }
    // The entry of the byte leads to a state not known to be mapped: maps it, and answers
    // (and stores) its row; kIdleStop when memory runs out.
    template <typename Classify>
    [[gnu::noinline]] uintptr_t MapIdleTarget(IdleRow& row, uint8_t byte, Classify& classify)
    {
        auto* target = reinterpret_cast<CLQState*>(row.m_next[byte] & ~kIdleUnmapped);
        IdleRow* found = FindIdleRow(target);
        if (found == nullptr && (found = MapIdleRow(target, classify)) == nullptr)
            return kIdleStop;
        row.m_next[byte] = reinterpret_cast<uintptr_t>(found);
        return row.m_next[byte];
    }

    // The row of the state a plain step led to, made when it is not yet; null when memory
    // runs out. For rows that are still those of the machine and selections as they are.
    template <typename Classify> IdleRow* FindTargetRow(CLQState* state, Classify& classify)
    {
        IdleRow* row = StartIdleRun(state);
        return row != nullptr ? row : MapIdleRow(state, classify);
    }

    // Selects the current state's transition for the input, has fire(transition) call its
    // action, and moves on when it answers true.
    template <typename Fire> bool StepTransition(int32_t input, Fire fire)
    {
        m_stop = nullptr;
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

    // StepRuns' rows (owned), hashed by state with linear probing, made for the
    // machine's generation and the selection revision below.
    std::unique_ptr<IdleRow*[]> m_idleRows;
    uint32_t m_idleCapacity = 0; // a power of two; 0 until the first row
    uint32_t m_idleCount = 0;
    uint32_t m_idleGeneration = 0;
    uint32_t m_idleRevision = 0;
    IdleRow* m_idleLast = nullptr;     // the row the last run ended on
    IdleRow* m_idleStart = nullptr;    // the start state's row, once found
    const uintptr_t* m_stop = nullptr; // the entry StepRuns stopped on, until the driver steps
};
