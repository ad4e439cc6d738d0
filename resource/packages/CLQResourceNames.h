#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// A list of names kept compactly (one pool of zero-terminated texts and a 32-bit offset per
// position), so that a list as long as a package's name block allows costs little more
// than the block. Lookups go through an index made on the first lookup after a change.
class CLQResourceNames
{
public:
    enum class Match : uint8_t
    {
        Exact,
        IgnoreCase,
    };
    // Which position a name found twice answers.
    enum class Duplicates : uint8_t
    {
        FirstWins,
        LastWins,
    };

    CLQResourceNames(Match match, Duplicates duplicates) : m_match(match), m_duplicates(duplicates) {}

    int GetCount() const { return static_cast<int>(m_offsets.size()); }
    // New positions hold ""; false for a negative count or when memory ran out.
    [[nodiscard]] bool SetCount(int count);
    // "" for a position outside the list.
    const char* GetAt(int position) const;
    // A copy of the text (null: ""); false for a position outside the list or when memory
    // ran out.
    bool SetAt(int position, const char* text);
    // The position of the name; -1 for null or an unknown name.
    int Find(const char* name) const;
    void Clear();

private:
    std::string KeyOf(const char* name) const;

    Match m_match;
    Duplicates m_duplicates;
    std::string m_pool = std::string(1, '\0'); // offset 0 is ""
    std::vector<uint32_t> m_offsets;
    mutable std::unordered_map<std::string, int> m_index; // key -> position, while m_indexed
    mutable bool m_indexed = false;
};
