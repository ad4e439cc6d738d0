#include "parsing/states/CLQState.h"

#include <cstring>
#include <new>

#include "parsing/states/CLQStateTransition.h"
#include "parsing/states/EVSelection.h"

// note [selection cache]
//
// FindTransition runs once for every byte a robot scans, and the selection as written
// walks the state's list asking each condition in turn. So a state remembers, for each of
// the 256 inputs -128..127 that robots step (bytes read as signed values), which list
// node the walk would stop at. Selecting through the cache answers as the walk does:
// - an input that any counted transition matches takes the walk: counted transitions come
//   first and depend on the state's total;
// - the remembered uncounted candidate is still offered to the action's Veto, and when it
//   is vetoed the walk continues after it, asking the same questions in the same order;
// - inputs outside -128..127, and lists longer than the slots can number, take the walk.
// The cache carries the selection revision it was built at (EVSelection.h) and is built
// again when anything that selection depends on has changed since.

namespace {

constexpr uint8_t kNoCandidate = 0;
constexpr uint8_t kWalk = 255;
constexpr int kMaxCachedNodes = 254; // slots 1..254 number the nodes

} // namespace

struct CLQState::SelectionCache
{
    uint32_t m_revision = 0;
    uint8_t m_slots[256] = {};                                   // by input byte: 0, kWalk or node number
    std::unique_ptr<const CLQStateTransitions::Node*[]> m_nodes; // node number - 1 -> node

    void Build(const CLQStateTransitions& list);
};

void CLQState::SelectionCache::Build(const CLQStateTransitions& list)
{
    std::memset(m_slots, kNoCandidate, sizeof m_slots);
    const int count = list.GetCount();
    m_nodes.reset(count > 0 && count <= kMaxCachedNodes ? new (std::nothrow)
                                                              const CLQStateTransitions::Node*[count]
                                                        : nullptr);
    if (count > 0 && !m_nodes) {
        std::memset(m_slots, kWalk, sizeof m_slots);
        return;
    }
    uint8_t number = 0;
    for (const CLQStateTransitions::Node* node = list.GetFirst(); node != nullptr; node = node->m_next) {
        m_nodes[number++] = node;
        const CLQStateTransition* transition = node->m_transition;
        IEVTransCondition* condition = transition->GetCondition();
        if (condition == nullptr)
            continue;
        for (int byte = 0; byte < 256; ++byte) {
            uint8_t& slot = m_slots[byte];
            if (slot == kWalk || (slot != kNoCandidate && !transition->IsCounted()))
                continue;
            if (condition->Match(static_cast<int8_t>(byte)))
                slot = transition->IsCounted() ? kWalk : number;
        }
    }
}

CLQState::CLQState(int16_t kind) : m_kind(kind) {}

CLQState::~CLQState() = default;

CLQStateTransitions* CLQState::GetTransitions()
{
    if (!m_transitions)
        m_transitions.reset(new (std::nothrow) CLQStateTransitions(CLQStateTransitions::Insert::AtHead));
    return m_transitions.get();
}

void CLQState::SetUserData(uintptr_t) {}

bool CLQState::ShouldLeave()
{
    return true;
}

void CLQState::AddIncoming(CLQStateTransition*)
{
    ++m_incoming;
}

void CLQState::ForgetTransitions()
{
    if (m_transitions)
        m_transitions->RemoveAll();
    m_default = nullptr;
    m_incoming = 0;
}

CLQStateTransition* CLQState::FindTransition(int32_t input, IEVTransAction* action)
{
    CLQStateTransition* chosen = SelectConditional(input, action);
    return chosen != nullptr ? chosen : m_default;
}

void CLQState::AdjustTotal(const EVActionData& actionData)
{
    m_total =
        static_cast<int32_t>(static_cast<uint32_t>(m_total) + static_cast<uint32_t>(actionData.m_adjust));
}

CLQStateTransition* CLQState::SelectConditional(int32_t input, IEVTransAction* action)
{
    const CLQStateTransitions* list = m_transitions.get();
    if (list == nullptr || list->GetFirst() == nullptr)
        return nullptr;
    const SelectionCache* cache = input >= -128 && input <= 127 ? GetSelectionCache() : nullptr;
    const uint8_t slot = cache != nullptr ? cache->m_slots[static_cast<uint8_t>(input)] : kWalk;
    if (slot == kNoCandidate)
        return nullptr;
    if (slot == kWalk)
        return list->Select(input, action, m_total);
    const CLQStateTransitions::Node* node = cache->m_nodes[slot - 1];
    CLQStateTransition* candidate = node->m_transition;
    if (action == nullptr || !action->Veto(input, &candidate->GetActionData()))
        return candidate;
    return CLQStateTransitions::SelectUncounted(node->m_next, input, action);
}

const CLQState::SelectionCache* CLQState::GetSelectionCache()
{
    const uint32_t revision = GetSelectionRevision();
    if (m_cache && m_cache->m_revision == revision) [[likely]]
        return m_cache.get();
    if (!m_cache)
        m_cache.reset(new (std::nothrow) SelectionCache);
    if (!m_cache)
        return nullptr;
    m_cache->Build(*m_transitions);
    m_cache->m_revision = revision;
    return m_cache.get();
}
