#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One code of a DEFLATE stream as a lookup table whose entries say what their symbol means:
// a literal byte, a length or distance with its base value and extra bits, the end of the
// block. The next bits of the data, the first bit in bit 0, index a root table; codes longer
// than its bits continue in sub-tables. See note [inflate code tables] in the .cpp.
class CInflateCodeTable
{
public:
    // What the table's symbols are.
    enum class Alphabet : uint8_t
    {
        CodeLengths,   // the code-length code: each symbol is itself (a plain entry)
        LiteralLength, // literals, the end of block and lengths; 286 and 287 are bad
        Distance,      // distances; 30 and 31 are bad
    };
    // An entry, in 32 bits: bits 0..7 the bits its symbol takes with the extra bits, 8..11
    // the code length (of a link: the sub-table's index bits), 12..15 the kind, 16..31 the
    // value (a byte or plain symbol, a base, a sub-table's offset).
    using Entry = uint32_t;
    enum Kind : uint32_t
    {
        kNone = 0,   // no code starts with these bits
        kPlain = 1,  // a literal byte, or a code-length symbol
        kLength = 2, // a match length: base and extra bits
        kDistance = 3,
        kEnd = 4,  // the end of the block
        kBad = 5,  // a code the format leaves unused (lengths 286, 287, distances 30, 31)
        kLink = 6, // the rest of the code in a sub-table
    };

    static int TotalBits(Entry e) { return int(e & 0xFF); }
    static int CodeBits(Entry e) { return int(e >> 8 & 0xF); }
    static uint32_t KindOf(Entry e) { return e >> 12 & 0xF; }
    static uint32_t ValueOf(Entry e) { return e >> 16; }

    // Canonical codes from lengths (symbols 0..count-1, count at most 320). Refuses, leaving
    // the table empty, a set that oversubscribes a length or holds one above maxLength (at
    // most 15). Incomplete sets are valid: their missing codes look up as kNone.
    [[nodiscard]] bool Build(const uint16_t* lengths, int32_t count, Alphabet alphabet, int maxLength,
                             int rootBits);
    bool IsEmpty() const { return m_entries.empty(); }
    // The longest code held.
    int GetMaxLength() const { return m_maxLength; }

    // The lookup's fields copied out, for a hot loop to keep in registers: its output stores
    // may alias the table's members, which would load them again at every symbol. Valid while
    // the table is neither rebuilt nor destroyed.
    struct View
    {
        const Entry* entries;
        uint32_t rootMask;
        int rootBits;
        // The entry for the next bits (first bit in bit 0); kNone where no code matches.
        Entry Lookup(uint64_t bits) const
        {
            Entry e = entries[size_t(bits & rootMask)];
            if (KindOf(e) == kLink)
                e = entries[ValueOf(e) + ((bits >> rootBits) & ((1u << CodeBits(e)) - 1))];
            return e;
        }
    };
    View GetView() const { return View{m_entries.data(), m_rootMask, m_rootBits}; }
    Entry Lookup(uint64_t bits) const { return GetView().Lookup(bits); }

private:
    void Clear();

    std::vector<Entry> m_entries; // the root table, then the sub-tables; keeps its capacity
    uint32_t m_rootMask = 0;
    int m_rootBits = 0;
    int m_maxLength = 0;
};
