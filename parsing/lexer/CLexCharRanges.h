#pragma once

#include <cstdint>

class CLQString;

// Up to 128 inclusive byte ranges stored as (low, high) pairs one after another; a plain
// value, copied whole. Pairs are addressed by byte index, twice the pair number. The sets
// the alphabet partition builds keep their pairs ascending and not adjacent; Overlaps and
// SplitWith rely on that order.
class CLexCharRanges
{
public:
    static constexpr int kCapacity = 128;

    CLexCharRanges() = default;
    CLexCharRanges(uint8_t low, uint8_t high);

    // The runs of consecutive members (non-zero entries) of a 256-entry table, ascending.
    static CLexCharRanges FromTable(const uint8_t* table);

    // Writes the pair after the last one, neither sorted nor merged; false when all 128
    // pairs are in use.
    bool AppendRange(uint8_t low, uint8_t high);
    // Removes the pair at the byte index, moving later pairs down; an index past the last
    // pair does nothing.
    void RemoveAt(int byteIndex);
    bool IsEmpty() const { return m_count == 0; }
    int GetCount() const { return m_count; }
    uint8_t GetLow(int byteIndex) const { return m_pairs[byteIndex & 0xFE]; }
    uint8_t GetHigh(int byteIndex) const { return m_pairs[(byteIndex & 0xFE) + 1]; }
    // The same pairs in the same order.
    bool operator==(const CLexCharRanges& other) const;
    // Whether any pair of one meets any pair of the other.
    bool Overlaps(const CLexCharRanges& other) const;
    // Removes low..high, which lies inside the pair at the byte index. True when the number
    // of pairs changed: the pair was removed whole, or split in two with the upper part
    // inserted right after it (false when no room is left for it, nothing changed then).
    bool SubtractRange(int byteIndex, uint8_t low, uint8_t high);
    // Moves the part shared with added out of added; see note [splitting].
    void SplitWith(CLexCharRanges& added, CLexCharRanges& intersection);
    // map[c] = classNumber for every member c of the 256-entry map.
    void FillClassMap(uint8_t* map, uint8_t classNumber) const;
    // Appends the pairs separated by ", ": a single character, or low " - " high.
    void Print(CLQString& text) const;

private:
    // False only when removing low..high would split a pair and no room is left.
    bool CanSubtract(int byteIndex, uint8_t low, uint8_t high) const;
    // The byte index of the first pair that meets low..high, or -1.
    int FindMeeting(uint8_t low, uint8_t high) const;

    uint8_t m_pairs[2 * kCapacity] = {};
    uint8_t m_count = 0;
};
