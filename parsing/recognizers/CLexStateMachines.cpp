/*
 * Keeps one shared set of recognisers, created on first use. Get makes the instance and subscribes
 * it to the exit channel; each getter then builds its machine on demand through Make. The exit
 * event unsubscribes and deletes the instance, which drops its references to the machines.
 */
#include "parsing/recognizers/CLexStateMachines.h"

#include <new>

#include "CO/ICOEventSystem.h"
#include "EV/IEVPublisher.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/LQPlatformHolder.h"
#include "parsing/recognizers/CConditionStateMachine.h"
#include "parsing/recognizers/CGrammarStateMachine.h"
#include "parsing/recognizers/CNamedCondStateMachine.h"
#include "parsing/recognizers/CRegularStateMachine.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

CLexStateMachines* g_instance = nullptr; // owned by itself until the exit event

} // namespace

CLexStateMachines* CLexStateMachines::Get()
{
    if (g_instance != nullptr)
        return g_instance;
    g_instance = new (std::nothrow) CLexStateMachines();
    if (g_instance == nullptr)
        return nullptr;
    IEVPublisher* root = GetRootEventPublisher(false);
    IEVPublisher* channel = root != nullptr ? root->GetChannel(kExitChannelName) : nullptr;
    // The channel is stored only when the subscription succeeded, so OnEvent does not unsubscribe
    // from one that refused it; without a channel the instance still serves its callers.
    if (channel != nullptr && channel->Subscribe(g_instance))
        g_instance->m_exitChannel = channel;
    QXV_TRACE("recognisers %p, exit channel %p", static_cast<void*>(g_instance),
              static_cast<void*>(g_instance->m_exitChannel));
    return g_instance;
}

void CLexStateMachines::OnEvent(const char*, const char* eventName, IBDPropBag*)
{
    QXV_TRACE("%s", eventName != nullptr ? eventName : "(null)");
    if (m_exitChannel != nullptr)
        m_exitChannel->Unsubscribe(this);
    // Cleared before the delete, so that a later Get builds a new instance instead of returning a
    // dangling pointer.
    if (g_instance == this)
        g_instance = nullptr;
    delete this;
}

template <typename Recognizer> CGenFAStateMachine* CLexStateMachines::Make(RefPtr<CGenFAStateMachine>& slot)
{
    if (!slot) {
        RefPtr<Recognizer> made = MakeRef<Recognizer>();
        // A machine whose building ran out of memory is discarded and the slot stays empty, so the
        // next call tries again.
        if (made && made->IsComplete())
            slot = made;
    }
    return slot.Get();
}

CGenFAStateMachine* CLexStateMachines::GetRegular()
{
    return Make<CRegularStateMachine>(m_regular);
}

CGenFAStateMachine* CLexStateMachines::GetGrammar()
{
    return Make<CGrammarStateMachine>(m_grammar);
}

CGenFAStateMachine* CLexStateMachines::GetNamedCondition()
{
    return Make<CNamedCondStateMachine>(m_namedCondition);
}

CGenFAStateMachine* CLexStateMachines::GetCondition()
{
    return Make<CConditionStateMachine>(m_condition);
}
