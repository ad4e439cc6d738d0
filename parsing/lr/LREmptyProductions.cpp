#include "parsing/lr/LREmptyProductions.h"

#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/GrammarCleanup.h"
#include "parsing/grammar/ISyntaxAnalysisImpl.h"

QXV_DEBUG_CHANNEL("parsing")

// note [empty productions]
//
// Self-productions (A -> A) go first: they add no sentence, only endless derivations.
//
// A non-terminal is optional when it has an empty production and a non-empty one. For
// every occurrence of an optional non-terminal X (in any production, X's own included), a
// copy of the production without that entry joins the production's left side, with the
// same id and conflict value; the entry is marked so that it is expanded once, and a copy
// keeps the marks of its other entries. A copy equal to a production the left side already
// has, or a copy A -> A, is not added: it would only give a sentence a second derivation.
// Copies can make further non-terminals optional, so the sweeps over all non-terminals
// repeat until one adds nothing. Then every expanded non-terminal loses its empty
// productions: each of its occurrences has its copy, so no sentence is lost.
//
// The start symbol S cannot lose the empty sentence that way, since S' -> S has no copy.
// When S was expanded (it stands on a right side), its non-empty productions move to a
// new non-terminal "S+", which takes S's place on every right side, and S keeps its empty
// productions beside S -> S+ (no id): the empty sentence comes from S alone, every other
// one through S+ only, so the grammar stays as unambiguous as it was. Rule objects see
// reductions of the same production id with fewer children, and S's non-empty productions
// reduced as S+'s.
//
// A grammar whose copies would pass kMaxCopies (a production of n optional entries has up
// to 2^n) keeps every empty production instead; the tables then reduce them as they are.

namespace {

constexpr int32_t kMaxCopies = 1 << 16;

bool IsOptional(const CSymbolVBase* symbol)
{
    if (!symbol->IsNonTerminal())
        return false;
    bool empty = false;
    bool full = false;
    for (const CSyntaxFormular* production =
             static_cast<const CSymbolVDNonTerminal*>(symbol)->GetFirstProduction();
         production != nullptr && !(empty && full); production = production->GetNext())
        (production->IsEmpty() ? empty : full) = true;
    return empty && full;
}

bool IsSelfProduction(const CSymbolVDNonTerminal& left, const CSyntaxFormular& production)
{
    return production.GetLength() == 1 && production.GetEntries()[0].m_symbol == &left;
}

void DropSelfProductions(ISyntaxAnalysisImpl& analysis)
{
    for (CSymbolVDNonTerminal* left = analysis.GetStart(); left != nullptr;
         left = ISyntaxAnalysisImpl::NextNonTerminal(left)) {
        for (CSyntaxFormular* production : left->ListProductions()) {
            if (IsSelfProduction(*left, *production))
                (void)left->UnlinkProduction(production);
        }
    }
}

// A left side being swept, with the right sides it has.
struct SweptSide
{
    CSymbolVDNonTerminal& m_left;
    std::unordered_set<std::string> m_rightSides;
};

// Adds the copy of the production without entry k; null when the left side has it already
// or the copy would be a self-production.
CSyntaxFormular* AddCopyWithout(SweptSide& side, const CSyntaxFormular& production, size_t k)
{
    const std::vector<CSyntaxEntry>& entries = production.GetEntries();
    if (entries.size() == 2 && entries[1 - k].m_symbol == &side.m_left)
        return nullptr;
    CSyntaxFormular* copy = side.m_left.NewProduction(production.GetId(), production.GetConflictValue());
    for (size_t other = 0; other < entries.size(); ++other) {
        if (other != k)
            copy->GetEntries().push_back(entries[other]);
    }
    if (!side.m_rightSides.insert(RightSideKey(*copy)).second) {
        (void)side.m_left.UnlinkProduction(copy);
        return nullptr;
    }
    return copy;
}

// Expands the unmarked optional entries of the productions; answers the copies added.
std::vector<CSyntaxFormular*> ExpandEntries(SweptSide& side, const std::vector<CSyntaxFormular*>& productions,
                                            int32_t& copies)
{
    std::vector<CSyntaxFormular*> added;
    for (CSyntaxFormular* production : productions) {
        for (size_t k = 0; k < production->GetEntries().size() && copies < kMaxCopies; ++k) {
            CSyntaxEntry& entry = production->GetEntries()[k];
            if ((entry.m_flags & CSyntaxEntry::kExpanded) != 0 || !IsOptional(entry.m_symbol))
                continue;
            entry.m_flags |= CSyntaxEntry::kExpanded;
            auto* optional = static_cast<CSymbolVDNonTerminal*>(entry.m_symbol);
            optional->SetOptionalCount(optional->GetOptionalCount() + 1);
            if (CSyntaxFormular* copy = AddCopyWithout(side, *production, k)) {
                added.push_back(copy);
                ++copies;
            }
        }
    }
    return added;
}

// One sweep over every non-terminal; answers whether it added copies.
bool Sweep(ISyntaxAnalysisImpl& analysis, int32_t& copies)
{
    bool any = false;
    for (CSymbolVDNonTerminal* left = analysis.GetStart(); left != nullptr;
         left = ISyntaxAnalysisImpl::NextNonTerminal(left)) {
        SweptSide side{*left, {}};
        std::vector<CSyntaxFormular*> pending = left->ListProductions();
        for (const CSyntaxFormular* production : pending)
            side.m_rightSides.insert(RightSideKey(*production));
        while (!pending.empty()) {
            pending = ExpandEntries(side, pending, copies);
            if (!pending.empty()) {
                QXV_TRACE("===== %s", left->GetName().c_str());
                any = true;
            }
        }
    }
    return any;
}

void DropEmptyProductions(CSymbolVDNonTerminal& nonTerminal)
{
    for (CSyntaxFormular* production : nonTerminal.ListProductions()) {
        if (production->IsEmpty())
            (void)nonTerminal.UnlinkProduction(production);
    }
    QXV_TRACE("----- %s", nonTerminal.GetName().c_str());
}

// See note [empty productions]: S -> S+ | (empty), S+ with S's other productions and S's
// place on every right side.
void SeparateEmptyStart(ISyntaxAnalysisImpl& analysis)
{
    CSymbolVDNonTerminal* start = analysis.GetStart();
    auto* rest = static_cast<CSymbolVDNonTerminal*>(
        analysis.NewNonTerminal((start->GetName() + "+").c_str(), SyntaxReuse::New));
    if (rest == nullptr)
        throw std::bad_alloc();
    const std::vector<CSyntaxFormular*> productions = start->ListProductions();
    for (auto production = productions.rbegin(); production != productions.rend(); ++production) {
        if (!(*production)->IsEmpty())
            rest->PushProduction(start->UnlinkProduction(*production));
    }
    for (CSymbolVDNonTerminal* left = start; left != nullptr;
         left = ISyntaxAnalysisImpl::NextNonTerminal(left)) {
        for (CSyntaxFormular* production = left->GetFirstProduction(); production != nullptr;
             production = production->GetNext()) {
            for (CSyntaxEntry& entry : production->GetEntries()) {
                if (entry.m_symbol == start)
                    entry.m_symbol = rest;
            }
        }
    }
    start->NewProduction(-1, 0)->Append(rest, -1);
    QXV_TRACE("----- %s into %s", start->GetName().c_str(), rest->GetName().c_str());
}

} // namespace

void RemoveEmptyProductions(ISyntaxAnalysisImpl& analysis)
{
    DropSelfProductions(analysis);
    int32_t copies = 0;
    while (Sweep(analysis, copies) && copies < kMaxCopies) {
    }
    const bool complete = copies < kMaxCopies;
    if (!complete)
        QXV_WARN("more than %d copies: empty productions are kept", kMaxCopies);
    CSymbolVDNonTerminal* start = analysis.GetStart();
    const bool startExpanded = start->GetOptionalCount() > 0;
    for (CSymbolVDNonTerminal* nonTerminal = start; nonTerminal != nullptr;
         nonTerminal = ISyntaxAnalysisImpl::NextNonTerminal(nonTerminal)) {
        if (complete && nonTerminal->GetOptionalCount() > 0 && nonTerminal != start)
            DropEmptyProductions(*nonTerminal);
        nonTerminal->SetOptionalCount(0);
    }
    if (complete && startExpanded)
        SeparateEmptyStart(analysis);
}
