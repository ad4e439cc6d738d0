/*
 * Keeps a lexer state's links in step as transitions come and go. The outgoing and incoming lists
 * are made on first use without exceptions, so a caller sees null or false when memory is short.
 * CLexStateMachine::UnlinkTransition calls ForgetOutgoing on the source and ForgetIncoming on the
 * target before it deletes a transition; without that the lists, the default and the last-incoming
 * pointer would dangle.
 */
#include "parsing/lexer/CLexState.h"

#include <atomic>
#include <cstring>
#include <new>

#include "parsing/lexer/CLexTransition.h"

namespace {

// Serials number every state the library makes, from 1, so that dumps of different
// machines never share a name. Atomic only so that machines may be built on several
// threads; nothing else depends on the order.
std::atomic<uint32_t> g_nextSerial{1};

} // namespace

CLexState::CLexState(int16_t kind, const char* name)
    : CLQState(kind), m_serial(g_nextSerial.fetch_add(1, std::memory_order_relaxed))
{
    (void)SetName(name);
}

CLexState::~CLexState() = default;

CLQStateTransitions* CLexState::GetTransitions()
{
    if (!m_transitions)
        m_transitions.reset(new (std::nothrow) CLexTransitions());
    return m_transitions.get();
}

void CLexState::AddIncoming(CLQStateTransition* transition)
{
    CLQState::AddIncoming(transition);
    m_lastIncoming = static_cast<CLexTransition*>(transition);
}

void CLexState::ForgetTransitions()
{
    CLQState::ForgetTransitions();
    if (m_incomingList)
        m_incomingList->RemoveAll();
    m_lastIncoming = nullptr;
}

bool CLexState::AddToIncomingList(CLexTransition* transition)
{
    if (!m_incomingList)
        m_incomingList.reset(new (std::nothrow) CLexTransitions());
    return m_incomingList && m_incomingList->Add(transition, CLQStateTransitions::Listing::Once);
}

void CLexState::ForgetOutgoing(const CLexTransition* transition)
{
    // Reads the list directly, since GetTransitions would make one just to remove from it.
    if (m_transitions)
        (void)m_transitions->Remove(transition);
    if (GetDefaultTransition() == transition)
        SetDefaultTransition(nullptr);
}

void CLexState::ForgetIncoming(const CLexTransition* transition)
{
    if (m_incomingList)
        (void)m_incomingList->Remove(transition);
    if (m_incoming > 0)
        --m_incoming;
    // The earlier entry is not looked up: the pointer stays null until the next AddIncoming.
    if (m_lastIncoming == transition)
        m_lastIncoming = nullptr;
}

bool CLexState::IsSingleEntry() const
{
    // The plain count answers only while no incoming list has been made.
    if (m_incomingList)
        return m_incomingList->IsSingle();
    return m_incoming == 1;
}

bool CLexState::SetName(const char* name)
{
    if (name == nullptr || *name == '\0') {
        m_name.reset();
        return true;
    }
    const size_t length = std::strlen(name);
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
    if (!copy)
        return false;
    // The copy is filled before the old name goes, so name may point at this state's own name.
    std::memcpy(copy.get(), name, length + 1);
    m_name = std::move(copy);
    return true;
}

uint64_t CLexState::GetDefaultValue() const
{
    const CLQStateTransition* transition = GetDefaultTransition();
    return transition != nullptr ? transition->GetValue() : 0;
}
