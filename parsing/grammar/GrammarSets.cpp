#include "parsing/grammar/GrammarSets.h"

#include "parsing/grammar/CSymbolData.h"
#include "parsing/grammar/ISyntaxAnalysisImpl.h"

// note [grammar sets]
//
// Nullability is decided for every non-terminal before the sets, and the sets count a
// non-terminal as nullable exactly when it derives the empty text (a non-terminal without
// productions counts as nullable too). FIRST and FOLLOW are least fixed points reached by
// passes over the productions until no set grows:
// - FIRST(A) holds, for each production of A, the tokens its entries start with, walking on
//   past nullable non-terminals; a production whose entries are all nullable gives A the
//   empty flag. Each token keeps the production and position where it stands as a terminal.
// - FOLLOW(S) has the end flag. For every occurrence of X in a production of A, FOLLOW(X)
//   takes FIRST of what follows the occurrence, and FOLLOW(A) with its end flag when all of
//   that is nullable.

namespace {

template <typename Visit> void ForEachNonTerminal(ISyntaxAnalysisImpl& analysis, Visit visit)
{
    for (CSymbolVDNonTerminal* nonTerminal = analysis.GetStart(); nonTerminal != nullptr;
         nonTerminal = ISyntaxAnalysisImpl::NextNonTerminal(nonTerminal))
        visit(*nonTerminal);
}

bool AllNullable(const CSyntaxFormular& production)
{
    for (const CSyntaxEntry& entry : production.GetEntries()) {
        if (entry.m_symbol->GetNullable() != SymbolNullable::Yes)
            return false;
    }
    return true;
}

bool DerivesEmpty(const CSymbolVDNonTerminal& nonTerminal)
{
    if (!nonTerminal.HasProductions())
        return true;
    for (const CSyntaxFormular* production = nonTerminal.GetFirstProduction(); production != nullptr;
         production = production->GetNext()) {
        if (AllNullable(*production))
            return true;
    }
    return false;
}

} // namespace

void ComputeNullable(ISyntaxAnalysisImpl& analysis)
{
    ForEachNonTerminal(analysis, [](CSymbolVDNonTerminal& nonTerminal) {
        nonTerminal.SetNullable(SymbolNullable::Undecided);
    });
    bool changed = true;
    while (changed) {
        changed = false;
        ForEachNonTerminal(analysis, [&changed](CSymbolVDNonTerminal& nonTerminal) {
            if (nonTerminal.GetNullable() != SymbolNullable::Yes && DerivesEmpty(nonTerminal)) {
                nonTerminal.SetNullable(SymbolNullable::Yes);
                changed = true;
            }
        });
    }
    ForEachNonTerminal(analysis, [](CSymbolVDNonTerminal& nonTerminal) {
        if (nonTerminal.GetNullable() != SymbolNullable::Yes)
            nonTerminal.SetNullable(SymbolNullable::No);
    });
}

bool AddFirstOfEntries(const CSyntaxFormular& production, int32_t position, CSymbolTokens& tokens)
{
    const std::vector<CSyntaxEntry>& entries = production.GetEntries();
    for (size_t k = static_cast<size_t>(position); k < entries.size(); ++k) {
        CSymbolVBase* symbol = entries[k].m_symbol;
        if (!symbol->IsNonTerminal()) {
            tokens.Add(SyntaxToken{symbol->GetId(), &production, static_cast<int32_t>(k + 1)});
            return false;
        }
        tokens.AddAll(symbol->GetData()->m_first);
        if (symbol->GetNullable() != SymbolNullable::Yes)
            return false;
    }
    return true;
}

void ComputeFirstSets(ISyntaxAnalysisImpl& analysis)
{
    ForEachNonTerminal(analysis, [](CSymbolVDNonTerminal& nonTerminal) {
        CSymbolData* data = nonTerminal.GetData();
        data->m_first.Clear();
        data->m_firstHasEmpty = false;
    });
    bool changed = true;
    while (changed) {
        changed = false;
        ForEachNonTerminal(analysis, [&changed](CSymbolVDNonTerminal& nonTerminal) {
            CSymbolData* data = nonTerminal.GetData();
            for (const CSyntaxFormular* production = nonTerminal.GetFirstProduction(); production != nullptr;
                 production = production->GetNext()) {
                CSymbolTokens first;
                const bool empty = AddFirstOfEntries(*production, 0, first);
                changed |= data->m_first.AddAll(first);
                if (empty && !data->m_firstHasEmpty) {
                    data->m_firstHasEmpty = true;
                    changed = true;
                }
            }
        });
    }
}

void ComputeFollowSets(ISyntaxAnalysisImpl& analysis)
{
    ForEachNonTerminal(analysis, [](CSymbolVDNonTerminal& nonTerminal) {
        CSymbolData* data = nonTerminal.GetData();
        data->m_follow.Clear();
        data->m_followHasEnd = false;
    });
    analysis.GetStart()->GetData()->m_followHasEnd = true;
    bool changed = true;
    while (changed) {
        changed = false;
        ForEachNonTerminal(analysis, [&changed](CSymbolVDNonTerminal& left) {
            const CSymbolData* leftData = left.GetData();
            for (const CSyntaxFormular* production = left.GetFirstProduction(); production != nullptr;
                 production = production->GetNext()) {
                const std::vector<CSyntaxEntry>& entries = production->GetEntries();
                for (size_t k = 0; k < entries.size(); ++k) {
                    if (!entries[k].m_symbol->IsNonTerminal())
                        continue;
                    CSymbolData* data = entries[k].m_symbol->GetData();
                    CSymbolTokens following;
                    const bool open = AddFirstOfEntries(*production, static_cast<int32_t>(k + 1), following);
                    changed |= data->m_follow.AddAll(following);
                    if (!open)
                        continue;
                    changed |= data->m_follow.AddAll(leftData->m_follow);
                    if (leftData->m_followHasEnd && !data->m_followHasEnd) {
                        data->m_followHasEnd = true;
                        changed = true;
                    }
                }
            }
        });
    }
}
