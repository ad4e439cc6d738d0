#pragma once

#include "EV/IEVSubsciber.h"
#include "common/object/RefPtr.h"
#include "parsing/recognizers/CGenFAStateMachine.h"

class IEVPublisher;

// The recognisers, one of each kind, shared by every reader of the library: made on first
// use and kept until the exit event of the root publisher, when the instance unsubscribes,
// releases them (readers still running keep them through their drivers) and deletes
// itself; the next use makes a new instance. Not locked: scanners are built on one thread
// at a time.
class CLexStateMachines final : public IEVSubsciber
{
public:
    // The instance, subscribed to the exit channel when the library has a platform with an
    // event system; null when memory runs out.
    static CLexStateMachines* Get();

    // Each recogniser is built on first request; null when memory runs out. Borrowed: a
    // reader's driver holds its own reference.
    CGenFAStateMachine* GetRegular();
    CGenFAStateMachine* GetGrammar();
    CGenFAStateMachine* GetNamedCondition();
    CGenFAStateMachine* GetCondition();

    // Any event of the exit channel ends the instance.
    void OnEvent(const char* publisherId, const char* eventName, IBDPropBag* parameters) override;

private:
    CLexStateMachines() = default;
    ~CLexStateMachines() = default;

    template <typename Recognizer> CGenFAStateMachine* Make(RefPtr<CGenFAStateMachine>& slot);

    IEVPublisher* m_exitChannel = nullptr; // borrowed: lives as long as the root publisher
    RefPtr<CGenFAStateMachine> m_regular;
    RefPtr<CGenFAStateMachine> m_grammar;
    RefPtr<CGenFAStateMachine> m_namedCondition;
    RefPtr<CGenFAStateMachine> m_condition;
};
