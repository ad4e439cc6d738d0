#pragma once

#include <cstdint>
#include <memory>

#include "EV/EVActionData.h"
#include "EV/ForwardEV.h"
#include "parsing/states/CLQStateTransitions.h"

// A state of a linked machine. It keeps a total that counted transitions compare against
// and that entering transitions adjust, the number of transitions that lead here, its
// default (unconditional) transition and its list of conditional ones. The machine owns
// it; drivers over the machine share its total.
class CLQState
{
public:
    // kind: 1 a machine's start state, 2 its end state, 0 an ordinary state; subclasses
    // give their own meanings to others.
    explicit CLQState(int16_t kind);
    virtual ~CLQState();

    CLQState(const CLQState&) = delete;
    CLQState& operator=(const CLQState&) = delete;

    // The list of conditional transitions, made on the first call; null when memory runs out.
    virtual CLQStateTransitions* GetTransitions();
    // Ignored here; subclasses keep what they need of it.
    virtual void SetUserData(uintptr_t value);
    // Whether a driver that fired a transition of this state moves to its target.
    virtual bool ShouldLeave();
    // Whether ShouldLeave answers true on every call, without changing anything: drivers
    // then step the state ahead of time (see CLQStateDriver::StepRuns). A subclass that
    // overrides ShouldLeave overrides this too, and calls NoteSelectionChanged when the
    // answer changes.
    virtual bool AlwaysLeaves() const;
    // Counts one more transition that leads here.
    virtual void AddIncoming(CLQStateTransition* transition);
    // Drops every reference to transitions (list, default, incoming) after the machine
    // deleted them.
    virtual void ForgetTransitions();

    // The transition a driver takes for the input: counted ones first, then uncounted ones
    // the action does not veto, then the default transition (may be null).
    // See note [selection cache].
    CLQStateTransition* FindTransition(int32_t input, IEVTransAction* action);
    // What FindTransition selects for the byte when the action vetoes nothing, without
    // asking it: false when the selection depends on the state's total (a counted
    // transition matches) or the selection cache cannot be made. *chosen may be null.
    bool PeekSelection(int8_t input, const CLQStateTransition** chosen);
    // Changes the selection of inputs that no condition matches (see EVSelection.h).
    void SetDefaultTransition(CLQStateTransition* transition);
    // Adds the action data's adjustment to the total, wrapping at the 32-bit limits. Run on
    // every step a driver takes.
    void AdjustTotal(const EVActionData& actionData)
    {
        m_total =
            static_cast<int32_t>(static_cast<uint32_t>(m_total) + static_cast<uint32_t>(actionData.m_adjust));
    }

    CLQStateTransition* GetDefaultTransition() const { return m_default; }
    int16_t GetKind() const { return m_kind; }
    int16_t GetIncomingCount() const { return m_incoming; }
    int32_t GetTotal() const { return m_total; }
    CLQState* GetPrevious() const { return m_previous; }
    CLQState* GetNext() const { return m_next; }

protected:
    std::unique_ptr<CLQStateTransitions> m_transitions; // made by GetTransitions
    int16_t m_incoming = 0;

private:
    friend class CLQStateMachine; // links and unlinks its list

    struct SelectionCache;
    // The selection as the list walk makes it.
    CLQStateTransition* Walk(int32_t input, IEVTransAction* action);
    // The cache built afresh at the current revision; null when memory runs out.
    const SelectionCache* BuildSelectionCache();

    CLQState* m_previous = nullptr; // the machine's state list
    CLQState* m_next = nullptr;
    int16_t m_kind;
    int32_t m_total = 0;
    CLQStateTransition* m_default = nullptr; // not owned: a transition of the machine
    std::unique_ptr<SelectionCache> m_cache; // see note [selection cache]
};
