#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>

class ILexCondition;

// A named set of bytes, for the token rules of a grammar notation.
class CBnfCharSet
{
public:
    explicit CBnfCharSet(std::string name) : m_name(std::move(name)) {}

    // Marks every byte of the inclusive range (bounds swapped when inverted).
    void AddRange(uint8_t low, uint8_t high);
    // Unmarks each member character of the text.
    void RemoveChars(const char* text);

    bool Contains(uint8_t byte) const { return m_members[byte] != 0; }
    // The number of bytes marked.
    int32_t GetMemberCount() const { return m_count; }
    const std::string& GetName() const { return m_name; }
    // Calls the function with the bounds of each run of members, from the lowest.
    template <typename Function> void ForEachRun(Function function) const
    {
        for (int32_t byte = 0; byte < 256; ++byte) {
            if (m_members[byte] == 0)
                continue;
            int32_t last = byte;
            while (last + 1 < 256 && m_members[last + 1] != 0)
                ++last;
            function(static_cast<uint8_t>(byte), static_cast<uint8_t>(last));
            byte = last;
        }
    }
    // The set as a class text of a grammar scanner ("[...]", a range for each run of
    // members; byte 0 left out, as texts end there), or "" when that leaves it empty.
    std::string ToClassText() const;

private:
    std::string m_name;
    std::array<uint8_t, 256> m_members{};
    int32_t m_count = 0;
};

// The token names and character sets of a grammar notation or of a grammar read with one.
// Token ids are handed out from 2 (1 marks the tokens a reader skips). Token and set names
// are compared without regard to ASCII case. May throw std::bad_alloc.
class CBnfSymbolTable
{
public:
    // The id of the name, handed out on its first use.
    int32_t GetTokenId(const char* name);
    // True with the id only when the name has one.
    bool FindTokenId(const char* name, int32_t* outId) const;
    int32_t GetLastTokenId() const { return m_nextTokenId - 1; }

    // The set of the name, made empty and put first on first use; borrowed from the table.
    CBnfCharSet* DefineCharSet(const char* name);
    // The set of the name, borrowed from the table; null when none.
    CBnfCharSet* FindCharSet(const char* name);
    // Adds each run of the named set's members to the condition as one range; nothing when
    // no set has the name.
    void AddCharSetToCondition(ILexCondition* condition, const char* name);

private:
    int32_t m_nextTokenId = 2;
    std::map<std::string, int32_t> m_tokenIds; // by the name folded to lower case
    std::list<CBnfCharSet> m_charSets;         // newest first
};

// The name folded to ASCII lower case ("" for null).
std::string FoldBnfName(const char* name);
