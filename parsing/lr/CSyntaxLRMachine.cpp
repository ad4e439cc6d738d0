#include "parsing/lr/CSyntaxLRMachine.h"

#include <algorithm>
#include <memory>
#include <new>
#include <unordered_map>

#include "common/object/MakeRef.h"
#include "parsing/lr/CSyntaxLRCondition.h"
#include "parsing/lr/ISyntaxAnalysisLR.h"
#include "parsing/lr/LRColumnSet.h"
#include "parsing/states/CLQStateSimple.h"
#include "parsing/states/CLQStateTransitions.h"

// note [LR states]
//
// State 0 holds S' -> . S. A state is closed by walking its items, the ones it gains
// included: an item whose dot stands before a non-terminal B gets the item B -> . g of each
// production of B (found by its core, else made), and the kind's InitLookaheads gives it
// what can follow B there. When that makes an item that was walked already grow, it is
// walked again, so the closure's lookaheads are complete (a single walk misses what reaches
// an item after its own walk, such as the '+' of E -> . E + T for the items of T when
// E -> . T was listed first).
//
// A state from the work list takes its goto step: for each symbol after a dot, in the
// reverse of the order the items show them (the order of the state's transition list),
// the items are advanced over it into the kernel of a new state. The kernel decides the
// closure, so it is compared with the existing states' kernels (same cores; for canonical
// LR also the same lookaheads), found through a hash of what is compared. An equal state
// takes its place (the kind's MergeStates hears of it after the transition exists, so that
// LALR lookaheads arriving at the state being stepped still travel on); otherwise the new
// state is closed, numbered and joins the work list. While a state is closed its items are
// found by core through an index over all cores.
//
// LALR propagation: an item that gains columns hands them to the item it advanced to (when
// its state has that transition already; a state still in the work list reads its items
// when it is stepped) and, when what follows its dot symbol B is nullable, to the closure
// items of B in its own state. Only items that gained something pass it on, so the result
// is the least fixed point: the canonical LR(1) lookaheads merged by core.
//
// Lookahead sets are bit sets, one bit per column, kept by each state for all its items.

CSyntaxLRMachine::CSyntaxLRMachine(ISyntaxAnalysisLR& analysis)
    : CLQStateMachine(States::Subclass), m_analysis(analysis), m_words(analysis.GetLookaheadWords()),
      m_keyed(analysis.ComparesLookaheads()), m_following(static_cast<size_t>(m_words), 0)
{
    InstallStates(new (std::nothrow) CSyntaxLRClosure(m_words), new (std::nothrow) CLQStateSimple(0),
                  new (std::nothrow) CLQStateSimple(2));
}

CSyntaxLRMachine::~CSyntaxLRMachine() = default;

void CSyntaxLRMachine::Construct()
{
    auto* start = static_cast<CSyntaxLRClosure*>(GetStartState());
    if (start == nullptr)
        throw std::bad_alloc();
    CSymbolVDNonTerminal* added = m_analysis.GetAddedStart();
    CSyntaxFormular* augmented = added->GetFirstProduction();
    const int32_t item = start->AddItem(added, augmented, 0, m_analysis.GetCore(*augmented, 0));
    std::vector<uint64_t> end(static_cast<size_t>(m_words), 0);
    if (m_words > 0)
        LRColumnSet::Add(end.data(), m_analysis.GetEndColumn());
    (void)m_analysis.InitLookaheads(*start, item, end.data());
    Close(*start, 1);
    (void)Adopt(start);
    while (m_workHead != nullptr) {
        CSyntaxLRClosure* state = m_workHead;
        m_workHead = state->m_nextWork;
        if (m_workHead == nullptr)
            m_workTail = nullptr;
        StepGoto(*state);
    }
}

void CSyntaxLRMachine::Close(CSyntaxLRClosure& state, int32_t kernel)
{
    if (m_openItems.empty()) {
        m_openItems.assign(m_analysis.GetCoreCount(), -1);
        m_openStamps.assign(m_analysis.GetCoreCount(), 0);
    }
    ++m_stamp;
    for (int32_t index = 0; index < state.GetItemCount(); ++index)
        NoteOpenItem(state.GetItems()[static_cast<size_t>(index)].m_core, index);
    std::vector<int32_t> grown;
    int32_t index = 0;
    for (; index < state.GetItemCount(); ++index)
        Expand(state, index, index, grown);
    while (!grown.empty()) {
        const int32_t again = grown.back();
        grown.pop_back();
        Expand(state, again, index, grown);
    }
    state.Seal(kernel);
}

int32_t CSyntaxLRMachine::FindOpenItem(uint32_t core) const
{
    return m_openStamps[core] == m_stamp ? m_openItems[core] : -1;
}

void CSyntaxLRMachine::NoteOpenItem(uint32_t core, int32_t item)
{
    m_openItems[core] = item;
    m_openStamps[core] = m_stamp;
}

void CSyntaxLRMachine::Expand(CSyntaxLRClosure& state, int32_t index, int32_t walked,
                              std::vector<int32_t>& grown)
{
    const uint32_t core = state.GetItems()[static_cast<size_t>(index)].m_core;
    CSymbolVBase* symbol = m_analysis.GetGotoSymbol(core);
    if (symbol == nullptr || !symbol->IsNonTerminal())
        return;
    // What can follow B here: the same for every production of B.
    bool nullable = false;
    const uint64_t* first = m_analysis.GetSuffixFirst(core + 1, nullable);
    std::copy(first, first + m_words, m_following.begin());
    if (nullable && m_words > 0)
        (void)LRColumnSet::Merge(m_following.data(), state.Lookaheads(index), m_words, nullptr);
    auto* left = static_cast<CSymbolVDNonTerminal*>(symbol);
    for (CSyntaxFormular* production = left->GetFirstProduction(); production != nullptr;
         production = production->GetNext()) {
        const uint32_t itemCore = m_analysis.GetCore(*production, 0);
        int32_t found = FindOpenItem(itemCore);
        const bool made = found < 0;
        if (made) {
            found = state.AddItem(left, production, 0, itemCore);
            NoteOpenItem(itemCore, found);
            if (production->IsEmpty())
                m_analysis.RegisterReduction(*production);
        }
        const bool more = m_analysis.InitLookaheads(state, found, m_following.data());
        if (more && !made && found <= walked && std::find(grown.begin(), grown.end(), found) == grown.end())
            grown.push_back(found);
    }
}

void CSyntaxLRMachine::StepGoto(CSyntaxLRClosure& state)
{
    state.m_processed = true;
    // The items of each symbol after a dot, the symbols in the order the items show them.
    std::vector<CSymbolVBase*> symbols;
    std::vector<std::vector<int32_t>> items;
    std::unordered_map<CSymbolVBase*, size_t> slots;
    for (int32_t index = 0; index < state.GetItemCount(); ++index) {
        const CSyntaxLRItem& item = state.GetItems()[static_cast<size_t>(index)];
        if (item.IsComplete())
            continue;
        if (item.m_dot + 1 == item.m_production->GetLength())
            m_analysis.RegisterReduction(*item.m_production);
        CSymbolVBase* symbol = m_analysis.GetGotoSymbol(item.m_core);
        const auto [slot, fresh] = slots.emplace(symbol, symbols.size());
        if (fresh) {
            symbols.push_back(symbol);
            items.emplace_back();
        }
        items[slot->second].push_back(index);
    }
    for (size_t k = symbols.size(); k > 0; --k)
        MakeTarget(state, symbols[k - 1], items[k - 1]);
}

void CSyntaxLRMachine::MakeTarget(CSyntaxLRClosure& state, CSymbolVBase* symbol,
                                  const std::vector<int32_t>& items)
{
    // The kernel decides the state: an equal one takes the new kernel's lookaheads, and only
    // a new state is closed.
    if (m_kernel)
        m_kernel->Reset();
    else
        m_kernel = std::make_unique<CSyntaxLRClosure>(m_words);
    CSyntaxLRClosure* target = m_kernel.get();
    for (int32_t index : items) {
        CSyntaxLRItem& item = state.GetItems()[static_cast<size_t>(index)];
        const int32_t added =
            target->AddItem(item.m_left, item.m_production, item.m_dot + 1, item.m_core + 1);
        (void)m_analysis.AddGotoLookaheads(*target, added, state.Lookaheads(index));
        item.m_advanced = true;
    }
    const int32_t kernel = target->GetItemCount();
    target->Seal(kernel);
    CSyntaxLRClosure* existing = FindEqual(*target);
    if (existing != nullptr) {
        Link(state, symbol, *existing);
        m_analysis.MergeStates(*target, *existing);
        return;
    }
    Close(*target, kernel);
    CSyntaxLRClosure* adopted = Adopt(target);
    (void)m_kernel.release(); // the machine's list owns it now
    Link(state, symbol, *adopted);
}

CSyntaxLRClosure* CSyntaxLRMachine::FindEqual(const CSyntaxLRClosure& state) const
{
    const auto [first, last] = m_bySignature.equal_range(state.Signature(m_keyed));
    for (auto candidate = first; candidate != last; ++candidate) {
        if (candidate->second->SameAs(state, m_keyed))
            return candidate->second;
    }
    return nullptr;
}

CSyntaxLRClosure* CSyntaxLRMachine::Adopt(CSyntaxLRClosure* state)
{
    m_states.reserve(m_states.size() + 1);
    m_bySignature.emplace(state->Signature(m_keyed), state);
    if (state != GetStartState())
        LinkState(state);
    state->m_number = static_cast<int32_t>(m_states.size());
    m_states.push_back(state);
    if (m_workTail != nullptr)
        m_workTail->m_nextWork = state;
    else
        m_workHead = state;
    m_workTail = state;
    return state;
}

void CSyntaxLRMachine::Link(CSyntaxLRClosure& from, CSymbolVBase* symbol, CSyntaxLRClosure& to)
{
    from.AddTarget(symbol, &to);
    // A state has one transition per symbol, so the list need not look for it first.
    RefPtr<CSyntaxLRCondition> condition = MakeRef<CSyntaxLRCondition>(symbol);
    CLQStateTransitions* list = from.GetTransitions();
    CLQStateTransition* transition =
        condition && list != nullptr
            ? NewConditionTransition(&from, condition.Get(), &to, nullptr, nullptr, 0, 0)
            : nullptr;
    if (transition == nullptr)
        throw std::bad_alloc();
    LinkTransition(transition);
    if (!list->Add(transition, CLQStateTransitions::Listing::Always))
        throw std::bad_alloc();
    to.AddIncoming(transition);
}

void CSyntaxLRMachine::MergeLookaheads(CSyntaxLRClosure& added, CSyntaxLRClosure& existing)
{
    std::vector<Propagation> work;
    std::vector<uint64_t> fresh(static_cast<size_t>(m_words), 0);
    for (int32_t index = 0; index < added.GetItemCount(); ++index) {
        const int32_t found = existing.FindItem(added.GetItems()[static_cast<size_t>(index)].m_core);
        if (found >= 0 &&
            LRColumnSet::Merge(existing.Lookaheads(found), added.Lookaheads(index), m_words, fresh.data()))
            work.push_back(Propagation{&existing, found, fresh});
    }
    Propagate(work);
}

void CSyntaxLRMachine::Propagate(std::vector<Propagation>& work)
{
    std::vector<uint64_t> fresh(static_cast<size_t>(m_words), 0);
    while (!work.empty()) {
        const Propagation step = std::move(work.back());
        work.pop_back();
        const uint32_t core = step.m_state->GetItems()[static_cast<size_t>(step.m_item)].m_core;
        CSymbolVBase* symbol = m_analysis.GetGotoSymbol(core);
        if (symbol == nullptr)
            continue;
        if (CSyntaxLRClosure* target = step.m_state->GetTarget(symbol)) {
            const int32_t index = target->FindItem(core + 1);
            if (index >= 0 &&
                LRColumnSet::Merge(target->Lookaheads(index), step.m_columns.data(), m_words, fresh.data()))
                work.push_back(Propagation{target, index, fresh});
        }
        bool nullable = false;
        (void)m_analysis.GetSuffixFirst(core + 1, nullable);
        if (!symbol->IsNonTerminal() || !nullable)
            continue;
        auto* left = static_cast<CSymbolVDNonTerminal*>(symbol);
        for (const CSyntaxFormular* production = left->GetFirstProduction(); production != nullptr;
             production = production->GetNext()) {
            const int32_t index = step.m_state->FindItem(m_analysis.GetCore(*production, 0));
            if (index >= 0 && LRColumnSet::Merge(step.m_state->Lookaheads(index), step.m_columns.data(),
                                                 m_words, fresh.data()))
                work.push_back(Propagation{step.m_state, index, fresh});
        }
    }
}

std::vector<const CSyntaxLRClosure*> CSyntaxLRMachine::GetListOrder() const
{
    std::vector<const CSyntaxLRClosure*> order;
    order.reserve(m_states.size());
    if (!m_states.empty())
        order.push_back(m_states[0]);
    for (size_t k = m_states.size(); k > 1; --k)
        order.push_back(m_states[k - 1]);
    return order;
}
