#include "parsing/lr/LREmptyProductions.h"

#include <memory>
#include <vector>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/ISyntaxAnalysisImpl.h"

QXV_DEBUG_CHANNEL("parsing")

// note [empty productions]
//
// A non-terminal is optional when it has an empty production and a non-empty one. For
// every occurrence of an optional non-terminal X (in any production, X's own included), a
// copy of the production without that entry joins the production's left side, with the
// same id and conflict value; the entry is marked so that it is expanded once, and a copy
// keeps the marks of its other entries. Copies can make further non-terminals optional, so
// the sweeps over all non-terminals repeat until one adds nothing. Then every expanded
// non-terminal loses its empty productions: each of its occurrences has its copy, so no
// sentence is lost. The start symbol keeps its empty productions, since its occurrence in
// S' -> S is never expanded. Rule objects see reductions of the same production id with
// fewer children.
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

// Expands the unmarked optional entries of the productions; answers the copies made.
std::vector<CSyntaxFormular*> ExpandEntries(CSymbolVDNonTerminal& left,
                                            const std::vector<CSyntaxFormular*>& productions, int32_t& copies)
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
            CSyntaxFormular* copy = left.NewProduction(production->GetId(), production->GetConflictValue());
            for (size_t other = 0; other < production->GetEntries().size(); ++other) {
                if (other != k)
                    copy->GetEntries().push_back(production->GetEntries()[other]);
            }
            added.push_back(copy);
            ++copies;
        }
    }
    return added;
}

// One sweep over every non-terminal; answers whether it made copies.
bool Sweep(ISyntaxAnalysisImpl& analysis, int32_t& copies)
{
    bool any = false;
    for (CSymbolVDNonTerminal* left = analysis.GetStart(); left != nullptr;
         left = ISyntaxAnalysisImpl::NextNonTerminal(left)) {
        std::vector<CSyntaxFormular*> pending;
        for (CSyntaxFormular* production = left->GetFirstProduction(); production != nullptr;
             production = production->GetNext())
            pending.push_back(production);
        while (!pending.empty()) {
            pending = ExpandEntries(*left, pending, copies);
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
    std::vector<CSyntaxFormular*> empty;
    for (CSyntaxFormular* production = nonTerminal.GetFirstProduction(); production != nullptr;
         production = production->GetNext()) {
        if (production->IsEmpty())
            empty.push_back(production);
    }
    for (CSyntaxFormular* production : empty)
        (void)nonTerminal.UnlinkProduction(production);
    QXV_TRACE("----- %s", nonTerminal.GetName().c_str());
}

} // namespace

void RemoveEmptyProductions(ISyntaxAnalysisImpl& analysis)
{
    int32_t copies = 0;
    while (Sweep(analysis, copies) && copies < kMaxCopies) {
    }
    const bool complete = copies < kMaxCopies;
    if (!complete)
        QXV_WARN("more than %d copies: empty productions are kept", kMaxCopies);
    for (CSymbolVDNonTerminal* nonTerminal = analysis.GetStart(); nonTerminal != nullptr;
         nonTerminal = ISyntaxAnalysisImpl::NextNonTerminal(nonTerminal)) {
        if (complete && nonTerminal->GetOptionalCount() > 0 && nonTerminal != analysis.GetStart())
            DropEmptyProductions(*nonTerminal);
        nonTerminal->SetOptionalCount(0);
    }
}
