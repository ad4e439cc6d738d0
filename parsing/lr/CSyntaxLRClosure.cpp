/*
 * Stores a state's items beside a flat array of lookahead words and finds or compares them through
 * sorted core indexes. Items are added first, then Seal builds the indexes; FindItem, Signature
 * and SameAs read those, so an item added after Seal stays invisible to them until the next Seal.
 */
#include "parsing/lr/CSyntaxLRClosure.h"

#include <algorithm>

int32_t CSyntaxLRClosure::AddItem(CSymbolVDNonTerminal* left, CSyntaxFormular* production, int32_t dot,
                                  uint32_t core)
{
    const auto index = static_cast<int32_t>(m_items.size());
    // Room first, so that running out of memory leaves items and bits in step.
    if (m_items.size() == m_items.capacity())
        m_items.reserve(2 * m_items.size() + 8);
    // The new item's words start at index * m_words, all zero. Growing may move the array, so
    // pointers got from Lookaheads must not be kept across this call.
    m_bits.resize(m_bits.size() + static_cast<size_t>(m_words), 0);
    m_items.push_back(CSyntaxLRItem{left, production, dot, core, false});
    return index;
}

void CSyntaxLRClosure::Seal(int32_t kernel)
{
    m_kernel = kernel;
    m_cores.clear();
    m_cores.reserve(m_items.size());
    for (int32_t index = 0; index < static_cast<int32_t>(m_items.size()); ++index)
        m_cores.emplace_back(m_items[static_cast<size_t>(index)].m_core, index);
    // Sorting by core makes kernels comparable whatever order their items were added in.
    std::sort(m_cores.begin(), m_cores.end());
    // Filtering the sorted pairs keeps their order: with kernel 1, (3, 1) (7, 0) leaves only (7,
    // 0).
    m_kernelCores.assign(m_cores.begin(), m_cores.end());
    m_kernelCores.erase(std::remove_if(m_kernelCores.begin(), m_kernelCores.end(),
                                       [kernel](const auto& entry) { return entry.second >= kernel; }),
                        m_kernelCores.end());
}

void CSyntaxLRClosure::Reset()
{
    m_kernel = 0;
    m_items.clear();
    m_cores.clear();
    m_kernelCores.clear();
    m_bits.clear();
}

int32_t CSyntaxLRClosure::FindItem(uint32_t core) const
{
    // Index -1 sorts before every real index, so the search lands on the core's first entry.
    const auto place = std::lower_bound(m_cores.begin(), m_cores.end(), std::make_pair(core, int32_t{-1}));
    return place != m_cores.end() && place->first == core ? place->second : -1;
}

uint64_t CSyntaxLRClosure::Signature(bool withLookaheads) const
{
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    for (const auto& [core, index] : m_kernelCores) {
        mix(core);
        // Without lookaheads the hash covers the cores alone, as SameAs does with the same flag,
        // so equal kernels hash alike.
        for (int32_t k = 0; withLookaheads && k < m_words; ++k)
            mix(Lookaheads(index)[k]);
    }
    return hash;
}

bool CSyntaxLRClosure::SameAs(const CSyntaxLRClosure& other, bool withLookaheads) const
{
    if (m_kernelCores.size() != other.m_kernelCores.size())
        return false;
    for (size_t k = 0; k < m_kernelCores.size(); ++k) {
        const auto& [core, index] = m_kernelCores[k];
        const auto& [otherCore, otherIndex] = other.m_kernelCores[k];
        if (core != otherCore)
            return false;
        if (withLookaheads &&
            !std::equal(Lookaheads(index), Lookaheads(index) + m_words, other.Lookaheads(otherIndex)))
            return false;
    }
    return true;
}

CSyntaxLRClosure* CSyntaxLRClosure::GetTarget(const CSymbolVBase* symbol) const
{
    for (const auto& [on, target] : m_targets) {
        if (on == symbol)
            return target;
    }
    return nullptr;
}
