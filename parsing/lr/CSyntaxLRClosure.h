#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "parsing/lr/CSyntaxLRItem.h"
#include "parsing/states/CLQState.h"

// A state of the LR machine: its items (kernel first, then closure items, in creation
// order), their cores for finding an item, the sorted key set that tells states apart (the
// cores; for canonical LR also every core with each of its lookaheads), and the targets of
// its transitions.
class CSyntaxLRClosure final : public CLQState
{
public:
    CSyntaxLRClosure() : CLQState(0) {}

    // The item of the core, or -1.
    int32_t FindItem(uint32_t core) const;
    // A new item (none of its core present); answers its index. Throws std::bad_alloc.
    int32_t AddItem(CSymbolVDNonTerminal* left, CSyntaxFormular* production, int32_t dot, uint32_t core);
    // Adds the key; false when it was present. Throws std::bad_alloc.
    bool AddKey(uint64_t key);
    // The target of the transition on the symbol, or null.
    CSyntaxLRClosure* GetTarget(const CSymbolVBase* symbol) const;
    // Throws std::bad_alloc.
    void AddTarget(CSymbolVBase* symbol, CSyntaxLRClosure* target) { m_targets.emplace_back(symbol, target); }
    // Core keys and the lookahead keys of canonical LR: the core in the high half, the
    // column + 1 in the low half (0 for the core key itself).
    static uint64_t CoreKey(uint32_t core) { return uint64_t{core} << 32; }
    static uint64_t LookaheadKey(uint32_t core, int32_t column)
    {
        return CoreKey(core) | (static_cast<uint32_t>(column) + 1);
    }

    std::vector<CSyntaxLRItem>& GetItems() { return m_items; }
    const std::vector<CSyntaxLRItem>& GetItems() const { return m_items; }
    const std::vector<uint64_t>& GetKeys() const { return m_keys; }
    const std::vector<std::pair<CSymbolVBase*, CSyntaxLRClosure*>>& GetTargets() const { return m_targets; }

    int32_t m_number = -1;
    bool m_processed = false; // its goto step has run
    CSyntaxLRClosure* m_nextWork = nullptr;

private:
    std::vector<CSyntaxLRItem> m_items;
    std::vector<std::pair<uint32_t, int32_t>> m_cores;                  // (core, item index), ascending
    std::vector<uint64_t> m_keys;                                       // ascending
    std::vector<std::pair<CSymbolVBase*, CSyntaxLRClosure*>> m_targets; // in the order made
};
