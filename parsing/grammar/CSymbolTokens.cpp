/*
 * Keeps a token set as a vector sorted by id, without duplicates. Add and Find locate an id by
 * binary search, while AddAll and Shares walk two sets in step, which works only while both stay
 * sorted.
 */
#include "parsing/grammar/CSymbolTokens.h"

#include <algorithm>

namespace {

bool Before(const SyntaxToken& token, int32_t id)
{
    return token.m_id < id;
}

} // namespace

bool CSymbolTokens::Add(const SyntaxToken& token)
{
    const auto place = std::lower_bound(m_tokens.begin(), m_tokens.end(), token.m_id, Before);
    if (place != m_tokens.end() && place->m_id == token.m_id)
        return false;
    // Inserting at the lower bound keeps the order: 5 added to 3 and 8 goes in before 8.
    m_tokens.insert(place, token);
    return true;
}

bool CSymbolTokens::AddAll(const CSymbolTokens& other)
{
    if (other.m_tokens.empty())
        return false;
    std::vector<SyntaxToken> merged;
    merged.reserve(m_tokens.size() + other.m_tokens.size());
    auto mine = m_tokens.begin();
    auto theirs = other.m_tokens.begin();
    bool added = false;
    while (mine != m_tokens.end() || theirs != other.m_tokens.end()) {
        if (theirs == other.m_tokens.end() || (mine != m_tokens.end() && mine->m_id < theirs->m_id)) {
            merged.push_back(*mine++);
        } else if (mine == m_tokens.end() || theirs->m_id < mine->m_id) {
            merged.push_back(*theirs++);
            added = true;
        } else {
            // Equal ids keep this set's token, so its origin survives, and both sides advance.
            merged.push_back(*mine++);
            ++theirs;
        }
    }
    // The set changes only after the merge is complete, so an allocation failure leaves it as it
    // was.
    if (added)
        m_tokens.swap(merged);
    return added;
}

const SyntaxToken* CSymbolTokens::Find(int32_t id) const
{
    const auto place = std::lower_bound(m_tokens.begin(), m_tokens.end(), id, Before);
    return place != m_tokens.end() && place->m_id == id ? &*place : nullptr;
}

bool CSymbolTokens::Shares(const CSymbolTokens& other) const
{
    auto mine = m_tokens.begin();
    auto theirs = other.m_tokens.begin();
    while (mine != m_tokens.end() && theirs != other.m_tokens.end()) {
        if (mine->m_id == theirs->m_id)
            return true;
        if (mine->m_id < theirs->m_id)
            ++mine;
        else
            ++theirs;
    }
    return false;
}
