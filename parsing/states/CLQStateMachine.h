#pragma once

#include <cstdint>

#include "EV/IEVStateMachine.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "parsing/states/CLQStateTransition.h"

class CLQStateDriver;

// The linked machine. States form a list from the start state to the list end, newest
// right after the start state; the end state is outside the list. Transitions form a list
// between two sentinels, newest first. The machine owns every state and transition in
// its lists and the end state.
class CLQStateMachine : public CLQRefCountImpl<CLQStateMachine, CLQObjectImpl<IEVStateMachine>>
{
public:
    enum class States : uint8_t
    {
        Own,      // the machine makes its start, list-end and end states
        Subclass, // the subclass installs its own through InstallStates
    };

    // Count 1, owned by the creator.
    explicit CLQStateMachine(States states);

    CLQState* GetStartState() override { return m_start; }
    CLQState* GetEndState() override { return m_end; }
    CLQState* AddState(uintptr_t userData) override;
    void AddConditionTransition(CLQState* from, IEVTransCondition* condition, CLQState* to,
                                const EVActionData* actionData, IEVTransAction* action, uint32_t valueLow,
                                uint32_t valueHigh) override;
    void AddValueTransition(CLQState* from, int32_t value, CLQState* to, const EVActionData* actionData,
                            IEVTransAction* action, uint32_t valueLow, uint32_t valueHigh) override;
    void AddTransition(CLQState* from, CLQState* to, IEVTransAction* action, uint32_t valueLow,
                       uint32_t valueHigh) override;
    IEVStateDriver* CreateDriver(IEVTransAction* defaultAction) override;
    // CreateDriver with the driver's concrete type, for callers that step it directly; null
    // without a start state or memory.
    CLQStateDriver* CreateMachineDriver(IEVTransAction* defaultAction);
    void Clear() override;

    // Makers of the machine's states and transitions, replaced by subclasses; null when
    // memory runs out.
    virtual CLQState* NewState();
    virtual CLQStateTransition* NewConditionTransition(CLQState* from, IEVTransCondition* condition,
                                                       CLQState* to, const EVActionData* actionData,
                                                       IEVTransAction* action, uint32_t valueLow,
                                                       uint32_t valueHigh);
    virtual CLQStateTransition* NewTransition(CLQState* from, CLQState* to, IEVTransAction* action,
                                              uint32_t valueLow, uint32_t valueHigh);

    // The machine takes ownership: the state goes right after the start state, the
    // transition right after the head sentinel.
    void LinkState(CLQState* state);
    void LinkTransition(CLQStateTransition* transition);
    // AddConditionTransition answering the new transition; null when an argument is
    // missing or memory runs out.
    CLQStateTransition* InsertConditionTransition(CLQState* from, IEVTransCondition* condition, CLQState* to,
                                                  const EVActionData* actionData, IEVTransAction* action,
                                                  uint32_t valueLow, uint32_t valueHigh);

    // The listed states (start and list end included) plus the end state.
    int GetStateCount() const { return m_stateCount; }
    // Moves whenever states are deleted, so that drivers know to leave a deleted state.
    uint32_t GetGeneration() const { return m_generation; }
    CLQState* GetListEnd() const { return m_listEnd; }
    // The newest transition; the tail sentinel when there is none.
    CLQStateTransition* GetFirstTransition() const { return m_head.GetNext(); }
    const CLQStateTransition* GetTransitionListEnd() const { return &m_tail; }

protected:
    ~CLQStateMachine() override;

    // The subclass's own three states (States::Subclass); the machine owns them.
    void InstallStates(CLQState* start, CLQState* listEnd, CLQState* end);
    // Take one listed state or transition out of its list and delete it; the start state,
    // the list end and the end state stay.
    void DeleteState(CLQState* state);
    void DeleteTransition(CLQStateTransition* transition);

private:
    friend CLQRefCountImpl;

    void DeleteAll();

    CLQRefCount m_count{1};
    CLQState* m_start = nullptr;   // owned, like every state of the list
    CLQState* m_listEnd = nullptr; // owned
    CLQState* m_end = nullptr;     // owned; not in the list
    CLQStateTransition m_head;     // sentinels of the transition list, whose members are owned
    CLQStateTransition m_tail;
    int m_stateCount = 0;
    uint32_t m_generation = 0;
};
