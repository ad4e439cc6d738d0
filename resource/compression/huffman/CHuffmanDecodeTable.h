#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A code as a lookup table: the next bits of the data, the first bit in bit 0, index a root
// table of up to 2^rootBits entries; codes longer than the root bits continue in sub-tables.
// Decoding then costs one or two lookups instead of a walk of one bit per step.
class CHuffmanDecodeTable
{
public:
    // Codes up to this length are tabled; longer ones are left to the tree walk.
    static constexpr int kLongestTabled = 16;

    struct Entry
    {
        uint16_t value = 0; // the symbol; for a link, the sub-table's offset / 2
        uint8_t length = 0; // the code length; for a link, the sub-table's index bits
        uint8_t kind = kNone;
    };
    enum Kind : uint8_t
    {
        kNone = 0, // no code starts with these bits
        kLeaf = 1,
        kLink = 2,
    };

    void Clear();
    bool IsEmpty() const { return m_entries.empty(); }
    // Canonical codes from lengths (symbols 0..count-1). Refuses, leaving the table empty, a
    // set that oversubscribes a length or holds a length above maxLength or kLongestTabled.
    // Incomplete sets are valid: their missing codes look up as kNone.
    [[nodiscard]] bool BuildFromLengths(const uint16_t* lengths, int32_t count, int maxLength, int rootBits);
    // The same from explicit codes (first bit highest); false on a collision or a length
    // outside 1..kLongestTabled.
    [[nodiscard]] bool BuildFromCodes(const uint32_t* codes, const uint8_t* lengths, const int32_t* symbols,
                                      int32_t count, int rootBits);
    // The entry for the next bits (first bit in bit 0); kNone where no code matches.
    Entry Lookup(uint64_t bits) const
    {
        Entry e = m_entries[size_t(bits & m_rootMask)];
        if (e.kind == kLink)
            e = m_entries[size_t(e.value) * 2 + ((bits >> m_rootBits) & ((1u << e.length) - 1))];
        return e;
    }
    // The longest code held.
    int GetMaxLength() const { return m_maxLength; }

    // The lookup's fields copied out, for a hot loop to keep in registers: its output stores
    // may alias the table's members, which would load them again at every symbol. Valid
    // while the table is neither rebuilt nor destroyed.
    struct View
    {
        const Entry* entries;
        uint32_t rootMask;
        int rootBits;
        Entry Lookup(uint64_t bits) const
        {
            Entry e = entries[size_t(bits & rootMask)];
            if (e.kind == kLink)
                e = entries[size_t(e.value) * 2 + ((bits >> rootBits) & ((1u << e.length) - 1))];
            return e;
        }
    };
    View GetView() const { return View{m_entries.data(), m_rootMask, m_rootBits}; }

private:
    std::vector<Entry> m_entries;
    uint32_t m_rootMask = 0;
    int m_rootBits = 0;
    int m_maxLength = 0;
};
