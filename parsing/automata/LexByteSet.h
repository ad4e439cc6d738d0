#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"

class CLexTransCondition;

// A set of the numbers 0-255, one bit each: the bytes of a condition, or the character
// classes a condition covers. A plain value.
class LexByteSet
{
public:
    LexByteSet() = default;

    // The members of the condition, as robots step bytes (negation applied).
    static LexByteSet FromCondition(CLexTransCondition& condition);
    // A new condition holding the members as ascending ranges, not negated; null when
    // memory runs out.
    RefPtr<CLexTransCondition> ToCondition() const;

    void Add(uint8_t value) { m_words[value >> 6] |= uint64_t{1} << (value & 63); }
    // low..high, both included; nothing when low > high.
    void AddRange(uint8_t low, uint8_t high);
    bool Has(uint8_t value) const { return (m_words[value >> 6] >> (value & 63) & 1) != 0; }
    bool IsEmpty() const { return (m_words[0] | m_words[1] | m_words[2] | m_words[3]) == 0; }
    void Invert();
    void Merge(const LexByteSet& other);
    bool operator==(const LexByteSet& other) const;
    // The members in ascending order: the smallest, then the next after a member; -1 after
    // the last.
    int First() const { return Next(-1); }
    int Next(int after) const;
    // A hash of the members for tables keyed by sets.
    uint64_t Hash() const;

private:
    uint64_t m_words[4] = {};
};
