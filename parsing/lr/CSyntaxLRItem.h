#pragma once

#include <cstdint>
#include <vector>

#include "parsing/grammar/CSymbolVDNonTerminal.h"

// An item of an LR state: a production with a dot before one of its entries (or at its
// end), known by its core (a number for the production and dot position), with the
// lookahead columns the kind keeps for it.
struct CSyntaxLRItem
{
    CSymbolVDNonTerminal* m_left; // not owned
    CSyntaxFormular* m_production;
    int32_t m_dot;
    uint32_t m_core;
    std::vector<int32_t> m_lookaheads; // ascending columns
    bool m_advanced = false;           // the state's goto step moved it over its dot symbol

    // The symbol after the dot; null when the dot is at the end.
    CSymbolVBase* GetDotSymbol() const
    {
        return m_dot < m_production->GetLength() ? m_production->GetEntries()[m_dot].m_symbol : nullptr;
    }
    bool IsComplete() const { return m_dot >= m_production->GetLength(); }
};

// Adds the columns (ascending) to the set (ascending); answers those that were new, in
// ascending order. Throws std::bad_alloc.
std::vector<int32_t> MergeColumns(std::vector<int32_t>& set, const std::vector<int32_t>& added);
