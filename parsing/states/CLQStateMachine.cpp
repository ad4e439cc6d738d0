/*
 * Builds and owns a graph of states that drivers step through. States hang in a doubly linked list
 * between the start state and the list end, transitions in a second list between two sentinels. A
 * new transition comes from a virtual maker, is linked here so that the machine owns it, and is
 * then registered with the state it leaves and counted by the state it enters. Deleting states
 * moves the generation, and deleting transitions calls NoteSelectionChanged. Until the three fixed
 * states are installed, AddState and the driver makers answer null.
 */
#include "parsing/states/CLQStateMachine.h"

#include <new>

#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/states/CLQState.h"
#include "parsing/states/CLQStateDriver.h"
#include "parsing/states/CLQStateSimple.h"
#include "parsing/states/CLQStateTransConditionSimple.h"
#include "parsing/states/EVSelection.h"

// The operations that run once per byte scanned (driver steps, cell and condition lookups,
// the actions) are not traced.
QXV_DEBUG_CHANNEL("parsing")

CLQStateMachine::CLQStateMachine(States states)
{
    m_head.m_next = &m_tail;
    m_tail.m_previous = &m_head;
    // A virtual call from here would not reach a subclass, so with States::Subclass m_start stays
    // null until the subclass calls InstallStates itself.
    if (states == States::Own)
        InstallStates(new (std::nothrow) CLQStateSimple(1), new (std::nothrow) CLQStateSimple(0),
                      new (std::nothrow) CLQStateSimple(2));
}

CLQStateMachine::~CLQStateMachine()
{
    DeleteAll();
}

void CLQStateMachine::InstallStates(CLQState* start, CLQState* listEnd, CLQState* end)
{
    // Earlier states and transitions go first, so m_start is null again if the check below fails.
    DeleteAll();
    // Ownership passes in on failure too: whichever of the three were made are deleted here, and
    // deleting a null one does nothing.
    if (start == nullptr || listEnd == nullptr || end == nullptr) {
        // A machine without its three states adds nothing: every operation checks for them.
        delete start;
        delete listEnd;
        delete end;
        return;
    }
    m_start = start;
    m_listEnd = listEnd;
    m_end = end;
    // An empty list is start followed by list end, which lets LinkState use m_start->m_next
    // unchecked. m_end is not linked, so DeleteAll has to delete it separately.
    m_start->m_next = m_listEnd;
    m_listEnd->m_previous = m_start;
    m_stateCount = 3;
}

CLQState* CLQStateMachine::AddState(uintptr_t userData)
{
    QXV_TRACE("user data %p", reinterpret_cast<void*>(userData));
    if (m_start == nullptr)
        return nullptr;
    CLQState* state = NewState();
    if (state == nullptr)
        return nullptr;
    // For a CLQStateSimple the low byte is the join flag: 1 makes a join, 256 does not, as its low
    // byte is 0.
    state->SetUserData(userData);
    LinkState(state);
    return state;
}

void CLQStateMachine::AddConditionTransition(CLQState* from, IEVTransCondition* condition, CLQState* to,
                                             const EVActionData* actionData, IEVTransAction* action,
                                             uint32_t valueLow, uint32_t valueHigh)
{
    QXV_TRACE("from %p, condition %p, to %p, action %p, value %08x%08x", static_cast<void*>(from),
              static_cast<void*>(condition), static_cast<void*>(to), static_cast<void*>(action), valueHigh,
              valueLow);
    (void)InsertConditionTransition(from, condition, to, actionData, action, valueLow, valueHigh);
}

void CLQStateMachine::AddValueTransition(CLQState* from, int32_t value, CLQState* to,
                                         const EVActionData* actionData, IEVTransAction* action,
                                         uint32_t valueLow, uint32_t valueHigh)
{
    QXV_TRACE("from %p, value %d, to %p, action %p, value %08x%08x", static_cast<void*>(from), value,
              static_cast<void*>(to), static_cast<void*>(action), valueHigh, valueLow);
    if (from == nullptr || to == nullptr)
        return;
    // Holds the condition until a transition has taken its own reference.
    RefPtr<IEVTransCondition> condition = MakeRef<CLQStateTransConditionSimple>(value);
    // Goes through the virtual method, so a subclass that overrides AddConditionTransition sees
    // value transitions too.
    AddConditionTransition(from, condition.Get(), to, actionData, action, valueLow, valueHigh);
}

void CLQStateMachine::AddTransition(CLQState* from, CLQState* to, IEVTransAction* action, uint32_t valueLow,
                                    uint32_t valueHigh)
{
    QXV_TRACE("from %p, to %p, action %p, value %08x%08x", static_cast<void*>(from), static_cast<void*>(to),
              static_cast<void*>(action), valueHigh, valueLow);
    if (from == nullptr || to == nullptr)
        return;
    CLQStateTransition* transition = NewTransition(from, to, action, valueLow, valueHigh);
    if (transition == nullptr)
        return;
    LinkTransition(transition);
    from->SetDefaultTransition(transition);
    to->AddIncoming(transition);
}

IEVStateDriver* CLQStateMachine::CreateDriver(IEVTransAction* defaultAction)
{
    QXV_TRACE("default action %p", static_cast<void*>(defaultAction));
    return CreateMachineDriver(defaultAction);
}

CLQStateDriver* CLQStateMachine::CreateMachineDriver(IEVTransAction* defaultAction)
{
    if (m_start == nullptr)
        return nullptr;
    return new (std::nothrow) CLQStateDriver(this, defaultAction);
}

void CLQStateMachine::Clear()
{
    QXV_TRACE("%d states", m_stateCount);
    if (m_start == nullptr)
        return;
    // With two added states the count drops from 5 to 3, and DeleteState moves the generation
    // twice.
    while (m_start->m_next != m_listEnd)
        DeleteState(m_start->m_next);
    while (m_head.m_next != &m_tail)
        DeleteTransition(m_head.m_next);
    // The fixed states survive, but their transitions are gone, so they must drop their pointers
    // before anything steps through them again.
    m_start->ForgetTransitions();
    m_listEnd->ForgetTransitions();
    m_end->ForgetTransitions();
    // Moves the generation even when the loop above found no state to delete.
    ++m_generation;
}

CLQState* CLQStateMachine::NewState()
{
    return new (std::nothrow) CLQStateSimple(0);
}

CLQStateTransition* CLQStateMachine::NewConditionTransition(CLQState*, IEVTransCondition* condition,
                                                            CLQState* to, const EVActionData* actionData,
                                                            IEVTransAction* action, uint32_t valueLow,
                                                            uint32_t valueHigh)
{
    return new (std::nothrow) CLQStateTransition(condition, to, actionData, action, valueLow, valueHigh);
}

CLQStateTransition* CLQStateMachine::NewTransition(CLQState*, CLQState* to, IEVTransAction* action,
                                                   uint32_t valueLow, uint32_t valueHigh)
{
    // No condition and no action data: AddTransition makes this the default of the state it
    // leaves, outside the condition list.
    return new (std::nothrow) CLQStateTransition(nullptr, to, nullptr, action, valueLow, valueHigh);
}

void CLQStateMachine::LinkState(CLQState* state)
{
    state->m_previous = m_start;
    state->m_next = m_start->m_next;
    // The old first state must be reached through m_start->m_next before the next line overwrites
    // it. From start, A, list end, linking B gives start, B, A, list end.
    m_start->m_next->m_previous = state;
    m_start->m_next = state;
    ++m_stateCount;
}

void CLQStateMachine::LinkTransition(CLQStateTransition* transition)
{
    transition->m_previous = &m_head;
    transition->m_next = m_head.m_next;
    m_head.m_next->m_previous = transition;
    m_head.m_next = transition;
}

CLQStateTransition* CLQStateMachine::InsertConditionTransition(CLQState* from, IEVTransCondition* condition,
                                                               CLQState* to, const EVActionData* actionData,
                                                               IEVTransAction* action, uint32_t valueLow,
                                                               uint32_t valueHigh)
{
    if (from == nullptr || condition == nullptr || to == nullptr)
        return nullptr;
    CLQStateTransitions* list = from->GetTransitions();
    if (list == nullptr)
        return nullptr;
    CLQStateTransition* transition =
        NewConditionTransition(from, condition, to, actionData, action, valueLow, valueHigh);
    if (transition == nullptr)
        return nullptr;
    // Linked before it is registered: if Add fails, the machine already owns the transition and
    // frees it later, though the caller gets null.
    LinkTransition(transition);
    // Without its node the transition stays in the machine, never selected.
    if (!list->Add(transition, CLQStateTransitions::Listing::Once))
        return nullptr;
    // Counted only once the transition is registered. A CLQStateSimple join with two ways in
    // leaves on the second firing; counting a transition that can never be selected would make it
    // wait for a third.
    to->AddIncoming(transition);
    return transition;
}

void CLQStateMachine::DeleteState(CLQState* state)
{
    // With the fixed states refused, a listed state has a neighbour on both sides.
    if (state == nullptr || state == m_start || state == m_listEnd || state == m_end)
        return;
    state->m_previous->m_next = state->m_next;
    state->m_next->m_previous = state->m_previous;
    // Transitions leading to the state are not looked for here; a caller that goes on using the
    // machine must remove them too, as Clear does.
    delete state;
    --m_stateCount;
    ++m_generation;
}

void CLQStateMachine::DeleteTransition(CLQStateTransition* transition)
{
    if (transition == nullptr || transition == &m_head || transition == &m_tail)
        return;
    transition->m_previous->m_next = transition->m_next;
    transition->m_next->m_previous = transition->m_previous;
    delete transition;
    // The generation stays put, as it stands for deleted states. States still pointing to the
    // transition are not updated here.
    NoteSelectionChanged();
}

void CLQStateMachine::DeleteAll()
{
    while (m_head.m_next != &m_tail)
        DeleteTransition(m_head.m_next);
    for (CLQState* state = m_start; state != nullptr;) {
        // The successor is read before the delete, and the walk ends at m_listEnd by address, not
        // at a null m_next.
        CLQState* next = state == m_listEnd ? nullptr : state->m_next;
        delete state;
        state = next;
    }
    delete m_end;
    // Null pointers let a later InstallStates or the destructor run this again without deleting
    // twice.
    m_start = m_listEnd = m_end = nullptr;
    m_stateCount = 0;
    ++m_generation;
}
