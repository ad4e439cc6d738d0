#include "parsing/lr/CSyntaxLRMachine.h"

#include <algorithm>
#include <memory>
#include <new>

#include "common/object/MakeRef.h"
#include "parsing/lr/CSyntaxLRCondition.h"
#include "parsing/lr/ISyntaxAnalysisLR.h"
#include "parsing/states/CLQStateSimple.h"

// note [LR states]
//
// State 0 holds S' -> . S. A state is closed by walking its items, the ones it gains
// included: an item whose dot stands before a non-terminal B gets the item B -> . g of each
// production of B (found by its core, else made), and the kind's InitLookaheads gives it
// lookaheads from the walked item. When that makes an item that was walked already grow,
// it is walked again, so the closure's lookaheads are complete (a single walk misses what
// reaches an item after its own walk, such as the '+' of E -> . E + T for the items of T
// when E -> . T was listed first).
//
// A state from the work list takes its goto step: for each symbol after a dot, in the
// reverse of the order the items show them (the order of the state's transition list),
// the items are advanced over it into a new state, which is closed and compared with the
// existing states by its key set. An equal state takes its place (the kind's MergeStates
// hears of it after the transition exists, so that LALR lookaheads arriving at the state
// being stepped still travel on); otherwise the new state is numbered and joins the work
// list. Finding an equal state goes through a hash of the key sets.
//
// LALR propagation: an item that gains columns hands them to the item it advanced to (when
// its state has that transition already; a state still in the work list reads its items
// when it is stepped) and, when what follows its dot symbol B is nullable, to the closure
// items of B in its own state. Only items that gained something pass it on, so the result
// is the least fixed point: the canonical LR(1) lookaheads merged by core.

namespace {

uint64_t HashKeys(const std::vector<uint64_t>& keys)
{
    uint64_t hash = 1469598103934665603ull;
    for (uint64_t key : keys) {
        hash ^= key;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

CSyntaxLRMachine::CSyntaxLRMachine(ISyntaxAnalysisLR& analysis)
    : CLQStateMachine(States::Subclass), m_analysis(analysis)
{
    InstallStates(new (std::nothrow) CSyntaxLRClosure(), new (std::nothrow) CLQStateSimple(0),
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
    (void)m_analysis.InitLookaheads(*start, start->GetItems()[item], nullptr);
    Close(*start);
    (void)Adopt(start);
    while (m_workHead != nullptr) {
        CSyntaxLRClosure* state = m_workHead;
        m_workHead = state->m_nextWork;
        if (m_workHead == nullptr)
            m_workTail = nullptr;
        StepGoto(*state);
    }
}

void CSyntaxLRMachine::Close(CSyntaxLRClosure& state)
{
    std::vector<int32_t> grown;
    int32_t index = 0;
    for (; index < static_cast<int32_t>(state.GetItems().size()); ++index)
        Expand(state, index, index, grown);
    while (!grown.empty()) {
        const int32_t again = grown.back();
        grown.pop_back();
        Expand(state, again, index, grown);
    }
}

void CSyntaxLRMachine::Expand(CSyntaxLRClosure& state, int32_t index, int32_t walked,
                              std::vector<int32_t>& grown)
{
    CSymbolVBase* symbol = state.GetItems()[index].GetDotSymbol();
    if (symbol == nullptr || !symbol->IsNonTerminal())
        return;
    auto* left = static_cast<CSymbolVDNonTerminal*>(symbol);
    for (CSyntaxFormular* production = left->GetFirstProduction(); production != nullptr;
         production = production->GetNext()) {
        const uint32_t core = m_analysis.GetCore(*production, 0);
        int32_t found = state.FindItem(core);
        const bool made = found < 0;
        if (made) {
            found = state.AddItem(left, production, 0, core);
            if (production->IsEmpty())
                m_analysis.RegisterReduction(*production);
        }
        std::vector<CSyntaxLRItem>& items = state.GetItems();
        const bool more = m_analysis.InitLookaheads(state, items[found], &items[index]);
        if (more && !made && found <= walked && std::find(grown.begin(), grown.end(), found) == grown.end())
            grown.push_back(found);
    }
}

void CSyntaxLRMachine::StepGoto(CSyntaxLRClosure& state)
{
    state.m_processed = true;
    std::vector<CSymbolVBase*> symbols;
    for (const CSyntaxLRItem& item : state.GetItems()) {
        if (item.IsComplete())
            continue;
        if (item.m_dot + 1 == item.m_production->GetLength())
            m_analysis.RegisterReduction(*item.m_production);
        CSymbolVBase* symbol = m_analysis.GetGotoSymbol(item.GetDotSymbol());
        if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end())
            symbols.push_back(symbol);
    }
    for (auto symbol = symbols.rbegin(); symbol != symbols.rend(); ++symbol)
        MakeTarget(state, *symbol);
}

void CSyntaxLRMachine::MakeTarget(CSyntaxLRClosure& state, CSymbolVBase* symbol)
{
    auto target = std::make_unique<CSyntaxLRClosure>();
    std::vector<CSyntaxLRItem>& items = state.GetItems();
    for (CSyntaxLRItem& item : items) {
        if (item.IsComplete() || m_analysis.GetGotoSymbol(item.GetDotSymbol()) != symbol)
            continue;
        const uint32_t core = item.m_core + 1;
        int32_t found = target->FindItem(core);
        if (found < 0)
            found = target->AddItem(item.m_left, item.m_production, item.m_dot + 1, core);
        (void)m_analysis.AddGotoLookaheads(*target, target->GetItems()[found], item.m_lookaheads);
        item.m_advanced = true;
    }
    Close(*target);
    CSyntaxLRClosure* existing = FindEqual(*target);
    if (existing != nullptr) {
        Link(state, symbol, *existing);
        m_analysis.MergeStates(*target, *existing);
        return;
    }
    CSyntaxLRClosure* adopted = Adopt(target.get());
    (void)target.release(); // the machine's list owns it now
    Link(state, symbol, *adopted);
}

CSyntaxLRClosure* CSyntaxLRMachine::FindEqual(const CSyntaxLRClosure& state) const
{
    const auto [first, last] = m_byKeys.equal_range(HashKeys(state.GetKeys()));
    for (auto candidate = first; candidate != last; ++candidate) {
        if (candidate->second->GetKeys() == state.GetKeys())
            return candidate->second;
    }
    return nullptr;
}

CSyntaxLRClosure* CSyntaxLRMachine::Adopt(CSyntaxLRClosure* state)
{
    m_states.reserve(m_states.size() + 1);
    m_byKeys.emplace(HashKeys(state->GetKeys()), state);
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
    RefPtr<CSyntaxLRCondition> condition = MakeRef<CSyntaxLRCondition>(symbol);
    if (!condition ||
        InsertConditionTransition(&from, condition.Get(), &to, nullptr, nullptr, 0, 0) == nullptr)
        throw std::bad_alloc();
}

void CSyntaxLRMachine::MergeLookaheads(CSyntaxLRClosure& added, CSyntaxLRClosure& existing)
{
    std::vector<Propagation> work;
    for (const CSyntaxLRItem& item : added.GetItems()) {
        const int32_t index = existing.FindItem(item.m_core);
        if (index < 0)
            continue;
        std::vector<int32_t> fresh = MergeColumns(existing.GetItems()[index].m_lookaheads, item.m_lookaheads);
        if (!fresh.empty())
            work.push_back(Propagation{&existing, index, std::move(fresh)});
    }
    Propagate(work);
}

void CSyntaxLRMachine::Propagate(std::vector<Propagation>& work)
{
    while (!work.empty()) {
        Propagation step = std::move(work.back());
        work.pop_back();
        const CSyntaxLRItem& item = step.m_state->GetItems()[step.m_item];
        CSymbolVBase* symbol = item.GetDotSymbol();
        if (symbol == nullptr)
            continue;
        const uint32_t advancedCore = item.m_core + 1;
        if (CSyntaxLRClosure* target = step.m_state->GetTarget(m_analysis.GetGotoSymbol(symbol))) {
            const int32_t index = target->FindItem(advancedCore);
            if (index >= 0) {
                std::vector<int32_t> fresh =
                    MergeColumns(target->GetItems()[index].m_lookaheads, step.m_columns);
                if (!fresh.empty())
                    work.push_back(Propagation{target, index, std::move(fresh)});
            }
        }
        bool nullable = false;
        (void)m_analysis.GetSuffixFirst(advancedCore, nullable);
        if (!symbol->IsNonTerminal() || !nullable)
            continue;
        auto* left = static_cast<CSymbolVDNonTerminal*>(symbol);
        for (const CSyntaxFormular* production = left->GetFirstProduction(); production != nullptr;
             production = production->GetNext()) {
            const int32_t index = step.m_state->FindItem(m_analysis.GetCore(*production, 0));
            if (index < 0)
                continue;
            std::vector<int32_t> fresh =
                MergeColumns(step.m_state->GetItems()[index].m_lookaheads, step.m_columns);
            if (!fresh.empty())
                work.push_back(Propagation{step.m_state, index, std::move(fresh)});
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
