#pragma once

#include <cstdint>
#include <vector>

// A set of character positions of an expression: sorted, without duplicates. Unions are
// merges of sorted runs. Operations may throw std::bad_alloc.
class CLexPositionSet
{
public:
    CLexPositionSet() = default;
    explicit CLexPositionSet(uint32_t position) : m_positions{position} {}

    void Add(uint32_t position);
    // The union with the other set, each of its positions raised by offset.
    void Merge(const CLexPositionSet& other, uint32_t offset = 0);
    void Clear() { m_positions.clear(); }
    bool Has(uint32_t position) const;
    bool IsEmpty() const { return m_positions.empty(); }

    const std::vector<uint32_t>& GetPositions() const { return m_positions; }

private:
    std::vector<uint32_t> m_positions;
};
