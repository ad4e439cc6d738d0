#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "parsing/lr/CSyntaxLRItem.h"
#include "parsing/states/CLQState.h"

// A state of the LR machine: its items (kernel first, then closure items, in creation
// order), each item's lookahead columns (a bit set of the state's word count; none for
// SLR), and the targets of its transitions. The kernel decides the closure, so states are
// told apart by their kernels: the cores, and for canonical LR also their lookaheads.
// Items are found by core once the state is sealed.
class CSyntaxLRClosure final : public CLQState
{
public:
    // words: the 64-bit words of an item's lookahead set.
    explicit CSyntaxLRClosure(int32_t words) : CLQState(0), m_words(words) {}

    // Appends an item (none of its core present) without lookaheads; answers its index.
    // Throws std::bad_alloc.
    int32_t AddItem(CSymbolVDNonTerminal* left, CSyntaxFormular* production, int32_t dot, uint32_t core);
    // Indexes the items by core; the first kernel ones are the kernel. Throws std::bad_alloc.
    void Seal(int32_t kernel);
    // Forgets the items of a state that has no transitions, keeping the memory.
    void Reset();
    // The item of the core, or -1 (sealed states only).
    int32_t FindItem(uint32_t core) const;
    // The lookahead set of the item: GetWords() 64-bit words.
    uint64_t* Lookaheads(int32_t item) { return m_bits.data() + static_cast<size_t>(item) * m_words; }
    const uint64_t* Lookaheads(int32_t item) const
    {
        return m_bits.data() + static_cast<size_t>(item) * m_words;
    }
    int32_t GetWords() const { return m_words; }
    // A hash of the kernel, and the comparison of two kernels.
    uint64_t Signature(bool withLookaheads) const;
    bool SameAs(const CSyntaxLRClosure& other, bool withLookaheads) const;
    // The target of the transition on the symbol, or null.
    CSyntaxLRClosure* GetTarget(const CSymbolVBase* symbol) const;
    // Throws std::bad_alloc.
    void AddTarget(CSymbolVBase* symbol, CSyntaxLRClosure* target) { m_targets.emplace_back(symbol, target); }

    std::vector<CSyntaxLRItem>& GetItems() { return m_items; }
    const std::vector<CSyntaxLRItem>& GetItems() const { return m_items; }
    int32_t GetItemCount() const { return static_cast<int32_t>(m_items.size()); }
    const std::vector<std::pair<CSymbolVBase*, CSyntaxLRClosure*>>& GetTargets() const { return m_targets; }

    int32_t m_number = -1;
    bool m_processed = false; // its goto step has run
    CSyntaxLRClosure* m_nextWork = nullptr;

private:
    int32_t m_words;
    int32_t m_kernel = 0;
    std::vector<CSyntaxLRItem> m_items;
    std::vector<std::pair<uint32_t, int32_t>> m_cores;                  // (core, item index), ascending
    std::vector<std::pair<uint32_t, int32_t>> m_kernelCores;            // the same for the kernel
    std::vector<uint64_t> m_bits;                                       // item after item, m_words each
    std::vector<std::pair<CSymbolVBase*, CSyntaxLRClosure*>> m_targets; // in the order made
};
