#include "parsing/ll/LLRewrite.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/ISyntaxAnalysisImpl.h"

QXV_DEBUG_CHANNEL("parsing")

// note [LL rewrites]
//
// Left recursion, for each non-terminal A in list order: every production of A that begins
// with an earlier non-terminal B is substituted (B's first production's entries go in front
// of the rest; each further production of B gives A another production, same id and
// conflict value), unless A and B mention each other; then A -> A a | b becomes
// A -> b A', A' -> a A' | (empty) with A' new and unnamed right after A: the moved
// productions keep their ids, the empty one has none. A -> A (nothing left) fails.
//
// Left factoring, in passes (at most 32): two productions of A that share leading symbols
// (the same non-terminal, or terminals of one token id) keep the shortest shared prefix in
// the first, followed by a new A'; the rest of each goes to A', the first's with its id,
// which the first gives up. With SyntaxLeading::Expand each pass then substitutes every
// production that begins with another non-terminal (one that begins with its own fails),
// and a pass that substituted something calls for another.
//
// Substitution multiplies productions; a grammar that grows beyond kMaxProductions fails
// rather than exhausting memory. What the rewrites leave is checked afterwards: any left
// recursion still there (an exception above, or through nullable prefixes) fails too, so
// the robot never expands without reading input.

namespace {

constexpr int32_t kMaxProductions = 8192;
constexpr int kMaxFactoringPasses = 32;

template <typename Visit> void ForEachNonTerminal(ISyntaxAnalysisImpl& analysis, Visit visit)
{
    for (CSymbolVDNonTerminal* nonTerminal = analysis.GetStart(); nonTerminal != nullptr;
         nonTerminal = ISyntaxAnalysisImpl::NextNonTerminal(nonTerminal))
        visit(*nonTerminal);
}

int32_t CountProductions(ISyntaxAnalysisImpl& analysis)
{
    int32_t count = 0;
    ForEachNonTerminal(
        analysis, [&count](CSymbolVDNonTerminal& nonTerminal) { count += nonTerminal.CountProductions(); });
    return count;
}

const CSymbolVBase* FirstSymbol(const CSyntaxFormular& production)
{
    return production.IsEmpty() ? nullptr : production.GetEntries()[0].m_symbol;
}

bool Mentions(const CSymbolVDNonTerminal& nonTerminal, const CSymbolVBase* symbol)
{
    for (const CSyntaxFormular* production = nonTerminal.GetFirstProduction(); production != nullptr;
         production = production->GetNext()) {
        for (const CSyntaxEntry& entry : production->GetEntries()) {
            if (entry.m_symbol == symbol)
                return true;
        }
    }
    return false;
}

bool SameSymbol(const CSymbolVBase* a, const CSymbolVBase* b)
{
    if (a == b)
        return true;
    return !a->IsNonTerminal() && !b->IsNonTerminal() && a->GetId() == b->GetId();
}

// Replaces the production's leading B by B's productions; false (error 11) when B has none
// or the grammar grows too large. budget: the grammar's production count, kept up to date.
bool Substitute(ISyntaxAnalysisImpl& analysis, CSymbolVDNonTerminal& left, CSyntaxFormular& production,
                CSymbolVDNonTerminal& leading, int32_t& budget)
{
    const CSyntaxFormular* first = leading.GetFirstProduction();
    if (first == nullptr) {
        QXV_TRACE("%s has no productions to substitute", leading.GetName().c_str());
        analysis.SetError(SyntaxError::NotLL);
        return false;
    }
    budget += leading.CountProductions() - 1;
    if (budget > kMaxProductions) {
        QXV_WARN("substituting %s grows the grammar beyond %d productions", leading.GetName().c_str(),
                 kMaxProductions);
        analysis.SetError(SyntaxError::NotLL);
        return false;
    }
    std::vector<CSyntaxEntry>& entries = production.GetEntries();
    const std::vector<CSyntaxEntry> rest(entries.begin() + 1, entries.end());
    for (const CSyntaxFormular* other = first->GetNext(); other != nullptr; other = other->GetNext()) {
        CSyntaxFormular* copy = left.NewProduction(production.GetId(), production.GetConflictValue());
        copy->GetEntries() = other->GetEntries();
        copy->GetEntries().insert(copy->GetEntries().end(), rest.begin(), rest.end());
    }
    entries = first->GetEntries();
    entries.insert(entries.end(), rest.begin(), rest.end());
    return true;
}

bool RemoveImmediate(ISyntaxAnalysisImpl& analysis, CSymbolVDNonTerminal& left)
{
    CSymbolVDNonTerminal* rest = analysis.InsertNonTerminal(&left);
    rest->NewProduction(-1, 0);
    for (CSyntaxFormular* production : left.ListProductions()) {
        if (FirstSymbol(*production) == &left) {
            production->GetEntries().erase(production->GetEntries().begin());
            if (production->IsEmpty()) {
                QXV_TRACE("%s -> %s", left.GetName().c_str(), left.GetName().c_str());
                analysis.SetError(SyntaxError::NotLL);
                return false;
            }
            rest->PushProduction(left.UnlinkProduction(production));
        }
        production->Append(rest, -1);
    }
    return true;
}

int32_t CommonPrefix(const CSyntaxFormular& a, const CSyntaxFormular& b)
{
    const int32_t limit = std::min(a.GetLength(), b.GetLength());
    int32_t length = 0;
    while (length < limit && SameSymbol(a.GetEntries()[static_cast<size_t>(length)].m_symbol,
                                        b.GetEntries()[static_cast<size_t>(length)].m_symbol))
        ++length;
    return length;
}

void FactorNonTerminal(ISyntaxAnalysisImpl& analysis, CSymbolVDNonTerminal& left)
{
    for (CSyntaxFormular* production = left.GetFirstProduction(); production != nullptr;
         production = production->GetNext()) {
        int32_t shared = INT32_MAX;
        std::vector<CSyntaxFormular*> marked;
        for (CSyntaxFormular* later = production->GetNext(); later != nullptr; later = later->GetNext()) {
            const int32_t length = CommonPrefix(*production, *later);
            if (length >= 1) {
                marked.push_back(later);
                shared = std::min(shared, length);
            }
        }
        if (marked.empty())
            continue;
        CSymbolVDNonTerminal* rest = analysis.InsertNonTerminal(&left);
        std::vector<CSyntaxEntry>& entries = production->GetEntries();
        CSyntaxFormular* tail = rest->NewProduction(production->GetId(), production->GetConflictValue());
        tail->GetEntries().assign(entries.begin() + shared, entries.end());
        entries.resize(static_cast<size_t>(shared));
        production->Append(rest, -1);
        production->SetId(-1);
        for (CSyntaxFormular* later : marked) {
            std::unique_ptr<CSyntaxFormular> moved = left.UnlinkProduction(later);
            moved->GetEntries().erase(moved->GetEntries().begin(), moved->GetEntries().begin() + shared);
            rest->PushProduction(std::move(moved));
        }
    }
}

// Substitutes every leading non-terminal; answers whether any was.
bool SubstituteLeading(ISyntaxAnalysisImpl& analysis, int32_t& budget, bool& failed)
{
    bool substituted = false;
    for (CSymbolVDNonTerminal* left = analysis.GetStart(); left != nullptr && !failed;
         left = ISyntaxAnalysisImpl::NextNonTerminal(left)) {
        for (CSyntaxFormular* production : left->ListProductions()) {
            const CSymbolVBase* first = FirstSymbol(*production);
            if (first == nullptr || !first->IsNonTerminal())
                continue;
            if (first == left) {
                QXV_TRACE("%s begins with itself", left->GetName().c_str());
                analysis.SetError(SyntaxError::NotLL);
                failed = true;
                break;
            }
            auto* leading = static_cast<CSymbolVDNonTerminal*>(production->GetEntries()[0].m_symbol);
            if (!Substitute(analysis, *left, *production, *leading, budget)) {
                failed = true;
                break;
            }
            substituted = true;
        }
    }
    return substituted;
}

} // namespace

void RemoveLeftRecursion(ISyntaxAnalysisImpl& analysis)
{
    int32_t budget = CountProductions(analysis);
    for (CSymbolVDNonTerminal* left = analysis.GetStart();
         left != nullptr && analysis.GetError() == SyntaxError::None;
         left = ISyntaxAnalysisImpl::NextNonTerminal(left)) {
        for (CSymbolVDNonTerminal* earlier = analysis.GetStart(); earlier != left;
             earlier = ISyntaxAnalysisImpl::NextNonTerminal(earlier)) {
            if (Mentions(*left, earlier) && Mentions(*earlier, left))
                continue;
            for (CSyntaxFormular* production : left->ListProductions()) {
                if (FirstSymbol(*production) == earlier &&
                    !Substitute(analysis, *left, *production, *earlier, budget))
                    return;
            }
        }
        const std::vector<CSyntaxFormular*> productions = left->ListProductions();
        const bool recursive = std::any_of(productions.begin(), productions.end(),
                                           [left](CSyntaxFormular* p) { return FirstSymbol(*p) == left; });
        if (recursive && !RemoveImmediate(analysis, *left))
            return;
    }
}

void FactorLeft(ISyntaxAnalysisImpl& analysis, SyntaxLeading leading)
{
    int32_t budget = CountProductions(analysis);
    for (int pass = 0; pass < kMaxFactoringPasses; ++pass) {
        for (CSymbolVDNonTerminal* left = analysis.GetStart(); left != nullptr;
             left = ISyntaxAnalysisImpl::NextNonTerminal(left))
            FactorNonTerminal(analysis, *left);
        if (leading == SyntaxLeading::Keep)
            return;
        bool failed = false;
        if (!SubstituteLeading(analysis, budget, failed) || failed)
            return;
    }
}

bool HasLeftRecursion(ISyntaxAnalysisImpl& analysis)
{
    // Kahn's algorithm over the left-corner graph: A -> B when B can be the first symbol a
    // production of A derives; a cycle is what remains when no more nodes can be removed.
    std::unordered_map<const CSymbolVBase*, size_t> index;
    std::vector<CSymbolVDNonTerminal*> nodes;
    ForEachNonTerminal(analysis, [&](CSymbolVDNonTerminal& nonTerminal) {
        index.emplace(&nonTerminal, nodes.size());
        nodes.push_back(&nonTerminal);
    });
    std::vector<std::vector<size_t>> edges(nodes.size());
    std::vector<int32_t> incoming(nodes.size(), 0);
    for (size_t from = 0; from < nodes.size(); ++from) {
        for (const CSyntaxFormular* production = nodes[from]->GetFirstProduction(); production != nullptr;
             production = production->GetNext()) {
            for (const CSyntaxEntry& entry : production->GetEntries()) {
                if (!entry.m_symbol->IsNonTerminal())
                    break;
                const size_t to = index.at(entry.m_symbol);
                edges[from].push_back(to);
                ++incoming[to];
                if (entry.m_symbol->GetNullable() != SymbolNullable::Yes)
                    break;
            }
        }
    }
    std::vector<size_t> ready;
    for (size_t node = 0; node < nodes.size(); ++node) {
        if (incoming[node] == 0)
            ready.push_back(node);
    }
    size_t removed = 0;
    while (!ready.empty()) {
        const size_t node = ready.back();
        ready.pop_back();
        ++removed;
        for (size_t to : edges[node]) {
            if (--incoming[to] == 0)
                ready.push_back(to);
        }
    }
    return removed < nodes.size();
}
