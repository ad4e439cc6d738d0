#include "parsing/lr/CSyntaxLRClosure.h"

#include <algorithm>

int32_t CSyntaxLRClosure::FindItem(uint32_t core) const
{
    const auto place = std::lower_bound(m_cores.begin(), m_cores.end(), std::make_pair(core, int32_t{-1}));
    return place != m_cores.end() && place->first == core ? place->second : -1;
}

int32_t CSyntaxLRClosure::AddItem(CSymbolVDNonTerminal* left, CSyntaxFormular* production, int32_t dot,
                                  uint32_t core)
{
    const auto index = static_cast<int32_t>(m_items.size());
    m_items.push_back(CSyntaxLRItem{left, production, dot, core, {}, false});
    const auto place = std::lower_bound(m_cores.begin(), m_cores.end(), std::make_pair(core, int32_t{-1}));
    m_cores.insert(place, std::make_pair(core, index));
    (void)AddKey(CoreKey(core));
    return index;
}

bool CSyntaxLRClosure::AddKey(uint64_t key)
{
    const auto place = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    if (place != m_keys.end() && *place == key)
        return false;
    m_keys.insert(place, key);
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
