#pragma once

#include <cstdint>
#include <memory>

class CExTableCell;

// The cells of a grid by place: an open-addressed table keyed by row and column, in buckets
// of four slots that share a cache line. It holds borrowed cells and adds only (the grid
// builds it again rather than removing from it), and stays at most half full.
//
// A bucket is read whole: its four keys are compared without branching, and the next bucket
// is read only when this one is full. Most reads in a sparse grid find no cell, and a branch
// on each slot would mispredict on every other read.
class CExTableCellIndex
{
public:
    CExTableCellIndex() = default;
    CExTableCellIndex(const CExTableCellIndex&) = delete;
    CExTableCellIndex& operator=(const CExTableCellIndex&) = delete;

    // The cell at the place, or null.
    CExTableCell* Find(int32_t row, int32_t column) const;
    // Adds a cell (not null) at a place that holds none yet; false, with the index emptied,
    // when memory runs out.
    [[nodiscard]] bool Add(int32_t row, int32_t column, CExTableCell* cell);
    void Clear();
    int32_t GetCount() const { return static_cast<int32_t>(m_count); }

private:
    static constexpr int kBucketSlots = 4;
    static constexpr uint64_t kNoKey = ~uint64_t{0}; // no place has it: rows and columns are 32-bit
    static constexpr uint32_t kFirstBuckets = 16;
    // A grid has 2^40 places, but its cells run out of memory long before 2^27 of them: the
    // buckets stop doubling here, where their count and size are still far from overflowing.
    static constexpr uint32_t kMaxBuckets = 1U << 26;

    struct Slot
    {
        uint64_t key = kNoKey;
        CExTableCell* cell = nullptr; // borrowed
    };
    struct alignas(64) Bucket
    {
        Slot slots[kBucketSlots];
    };

    static uint64_t KeyOf(int32_t row, int32_t column);
    static uint32_t HashOf(uint64_t key);
    // Moves every cell into the bucket count (a power of two); false when it cannot be made.
    [[nodiscard]] bool Grow(uint32_t buckets);
    void Place(uint64_t key, CExTableCell* cell);

    std::unique_ptr<Bucket[]> m_buckets; // m_mask + 1 buckets, none before the first Add
    uint32_t m_mask = 0;
    uint32_t m_count = 0;
};
