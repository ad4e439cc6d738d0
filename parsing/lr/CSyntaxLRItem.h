#pragma once

#include <cstdint>

#include "parsing/grammar/CSymbolVDNonTerminal.h"

// An item of an LR state: a production with a dot before one of its entries (or at its
// end), known by its core (a number for the production and dot position). Its lookahead
// columns are kept by its state (CSyntaxLRClosure).
struct CSyntaxLRItem
{
    CSymbolVDNonTerminal* m_left; // not owned
    CSyntaxFormular* m_production;
    int32_t m_dot;
    uint32_t m_core;
    bool m_advanced = false; // the state's goto step moved it over its dot symbol

    // The symbol after the dot; null when the dot is at the end.
    CSymbolVBase* GetDotSymbol() const
    {
        return m_dot < m_production->GetLength() ? m_production->GetEntries()[m_dot].m_symbol : nullptr;
    }
    bool IsComplete() const { return m_dot >= m_production->GetLength(); }
};
