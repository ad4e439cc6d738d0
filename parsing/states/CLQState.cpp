#include "parsing/states/CLQState.h"

#include <cstring>
#include <new>

#include "parsing/states/CLQStateTransition.h"
#include "parsing/states/EVSelection.h"

// note [selection cache]
//
// FindTransition runs once for every byte a robot scans, and the selection as written
// walks the state's list asking each condition in turn. So a state remembers, for each of
// the 256 inputs -128..127 that robots step (bytes read as signed values), which
// transition the walk would stop at, and the list node it sits in. Selecting through the
// cache answers as the walk does:
// - an input that any counted transition matches takes the walk: counted transitions come
//   first and depend on the state's total;
// - the remembered uncounted candidate is still offered to the action's Veto, and when it
//   is vetoed the walk continues after its node, asking the same questions in the same
//   order;
// - an input that no condition matches selects the default transition, read when asked,
//   since setting it changes no condition;
// - inputs outside -128..127, and lists longer than the slots can number, take the walk.
// The cache carries the selection revision it was built at (EVSelection.h) and is built
// again when anything that selection depends on has changed since. A hit costs the
// revision check, two table reads and the Veto call.

namespace {

constexpr uint8_t kNoCandidate = 0;
constexpr uint8_t kWalk = 255;
constexpr int kMaxCachedNodes = 254; // slots 1..254 number the nodes

} // namespace

struct CLQState::SelectionCache
{
    // The uncounted transition the walk stops at, and its node to go on from after a veto.
    struct Choice
    {
        CLQStateTransition* m_transition;
        const CLQStateTransitions::Node* m_node;
    };

    uint32_t m_revision = 0;
    uint8_t m_slots[256] = {};           // by input byte: 0, kWalk or choice number
    std::unique_ptr<Choice[]> m_choices; // choice number - 1 -> choice

    // Fills the slots from the list (null: no conditional transitions).
    void Build(const CLQStateTransitions* list);
};

void CLQState::SelectionCache::Build(const CLQStateTransitions* list)
{
    std::memset(m_slots, kNoCandidate, sizeof m_slots);
    const int count = list != nullptr ? list->GetCount() : 0;
    m_choices.reset(count > 0 && count <= kMaxCachedNodes ? new (std::nothrow) Choice[count] : nullptr);
    if (count > 0 && !m_choices) {
        std::memset(m_slots, kWalk, sizeof m_slots);
        return;
    }
    uint8_t number = 0;
    for (const CLQStateTransitions::Node* node = count > 0 ? list->GetFirst() : nullptr; node != nullptr;
         node = node->m_next) {
        CLQStateTransition* transition = node->m_transition;
        m_choices[number++] = Choice{transition, node};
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

bool CLQState::AlwaysLeaves() const
{
    return true;
}

void CLQState::SetDefaultTransition(CLQStateTransition* transition)
{
    if (m_default == transition)
        return;
    m_default = transition;
    NoteSelectionChanged();
}

void CLQState::AddIncoming(CLQStateTransition*)
{
    ++m_incoming;
}

void CLQState::ForgetTransitions()
{
    if (m_transitions)
        m_transitions->RemoveAll();
    SetDefaultTransition(nullptr);
    m_incoming = 0;
}

CLQStateTransition* CLQState::FindTransition(int32_t input, IEVTransAction* action)
{
    const SelectionCache* cache = m_cache.get();
    if (cache == nullptr || cache->m_revision != GetSelectionRevision() || input < -128 || input > 127)
        [[unlikely]] {
        cache = input >= -128 && input <= 127 ? BuildSelectionCache() : nullptr;
        if (cache == nullptr)
            return Walk(input, action);
    }
    const uint8_t slot = cache->m_slots[static_cast<uint8_t>(input)];
    if (slot == kNoCandidate)
        return m_default;
    if (slot == kWalk)
        return Walk(input, action);
    const SelectionCache::Choice& choice = cache->m_choices[slot - 1];
    if (action == nullptr || !action->Veto(input, &choice.m_transition->GetActionData())) [[likely]]
        return choice.m_transition;
    CLQStateTransition* chosen = CLQStateTransitions::SelectUncounted(choice.m_node->m_next, input, action);
    return chosen != nullptr ? chosen : m_default;
}

bool CLQState::PeekSelection(int8_t input, const CLQStateTransition** chosen)
{
    const SelectionCache* cache = m_cache.get();
    if (cache == nullptr || cache->m_revision != GetSelectionRevision()) {
        cache = BuildSelectionCache();
        if (cache == nullptr)
            return false;
    }
    const uint8_t slot = cache->m_slots[static_cast<uint8_t>(input)];
    if (slot == kWalk)
        return false;
    *chosen = slot == kNoCandidate ? m_default : cache->m_choices[slot - 1].m_transition;
    return true;
}

CLQStateTransition* CLQState::Walk(int32_t input, IEVTransAction* action)
{
    CLQStateTransition* chosen = m_transitions ? m_transitions->Select(input, action, m_total) : nullptr;
    return chosen != nullptr ? chosen : m_default;
}

const CLQState::SelectionCache* CLQState::BuildSelectionCache()
{
    if (!m_cache)
        m_cache.reset(new (std::nothrow) SelectionCache);
    if (!m_cache)
        return nullptr;
    m_cache->Build(m_transitions.get());
    m_cache->m_revision = GetSelectionRevision();
    return m_cache.get();
}
