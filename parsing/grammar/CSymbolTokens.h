#pragma once

#include <cstdint>
#include <vector>

class CSyntaxFormular;

// A token of a FIRST, FOLLOW or SELECT set, with where it came from: the production in which
// it stands as a terminal and the position of the entry after it there (the production's
// length when it ends the right side). The LL computation looks further ahead through it.
struct SyntaxToken
{
    int32_t m_id;
    const CSyntaxFormular* m_production; // null when the origin is unknown
    int32_t m_follow;
};

// A set of tokens kept in ascending id order; a token added again keeps its first origin.
class CSymbolTokens
{
public:
    // False when the id is present already. Throws std::bad_alloc.
    bool Add(const SyntaxToken& token);
    // True when anything was added. Throws std::bad_alloc.
    bool AddAll(const CSymbolTokens& other);
    // The token of the id, or null.
    const SyntaxToken* Find(int32_t id) const;
    bool Contains(int32_t id) const { return Find(id) != nullptr; }
    bool Shares(const CSymbolTokens& other) const;
    void Clear() { m_tokens.clear(); }

    const std::vector<SyntaxToken>& GetTokens() const { return m_tokens; }
    bool IsEmpty() const { return m_tokens.empty(); }

private:
    std::vector<SyntaxToken> m_tokens;
};
