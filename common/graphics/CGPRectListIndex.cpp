#include "common/graphics/CGPRectListIndex.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"

// note [rectangle grid]
// A rectangle of the list goes to one cell of one of several square grids: the grid whose
// cells are the smallest power of two, 32 pixels at least, longer than the rectangle's
// longer side, and there the cell that holds its top-left corner. A rectangle thus reaches
// at most into the next cell to the right and the next one down, and the rectangles a box
// may meet lie, in every grid, in the cells from one left of and one above the box's
// top-left cell to its bottom-right cell. A grid keeps only its occupied cells, in a hash
// table (linear probing; a removal shifts the following entries back, so there are no
// tombstones), and each cell heads a list of its rectangles. When a box spans more cells of
// a grid than the grid occupies, the occupied cells are read instead. A lookup therefore
// costs about what the rectangles near the box number, whatever the length of the list.
// Inverted rectangles, and those too long for the coarsest grid, are kept aside in a list
// of their own, which every lookup reads.

namespace {

constexpr uint32_t kMinShift = 5; // the finest grid has 32-pixel cells
constexpr uint32_t kLevels = 20;  // and the coarsest 2^24-pixel ones
constexpr uint8_t kLoose = 0xFE;  // the level of a node kept aside
constexpr uint8_t kNowhere = 0xFF;
constexpr uint32_t kMinCells = 8;

uint8_t LevelOf(const CGPRect& rect)
{
    if (rect.right < rect.left || rect.bottom < rect.top)
        return kLoose;
    const auto width = static_cast<uint64_t>(static_cast<int64_t>(rect.right) - rect.left);
    const auto height = static_cast<uint64_t>(static_cast<int64_t>(rect.bottom) - rect.top);
    const auto shift = std::max(static_cast<uint32_t>(std::bit_width(std::max(width, height))), kMinShift);
    return shift < kMinShift + kLevels ? static_cast<uint8_t>(shift - kMinShift) : kLoose;
}

uint32_t ShiftOf(uint32_t level)
{
    return level + kMinShift;
}

uint64_t KeyOf(int64_t column, int64_t row)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32 | static_cast<uint32_t>(row);
}

uint64_t KeyOf(const CGPRect& rect, uint32_t shift)
{
    return KeyOf(rect.left >> shift, rect.top >> shift);
}

int32_t ColumnOf(uint64_t key)
{
    return static_cast<int32_t>(static_cast<uint32_t>(key >> 32));
}

int32_t RowOf(uint64_t key)
{
    return static_cast<int32_t>(static_cast<uint32_t>(key));
}

} // namespace

struct CGPRectListIndex::Cell
{
    uint64_t key;
    CGPRectListNode* head; // the cell's first node; null for a free slot
};

struct CGPRectListIndex::Level
{
    Cell* cells = nullptr; // owned, calloc; capacity slots, a power of two
    uint32_t capacity = 0;
    uint32_t homeShift = 63; // 64 - log2(capacity)
    uint32_t used = 0;       // occupied cells
    uint32_t nodes = 0;      // nodes in them

    uint32_t Home(uint64_t key) const
    {
        return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15u) >> homeShift);
    }
};

CGPRectListIndex::~CGPRectListIndex()
{
    Clear();
    std::free(m_near);
}

bool CGPRectListIndex::Build(CGPRectListNode* head)
{
    Clear();
    m_levels = new (std::nothrow) Level[kLevels];
    for (CGPRectListNode* node = head; node != nullptr && IsBuilt(); node = node->next)
        Insert(node);
    return IsBuilt();
}

void CGPRectListIndex::Clear()
{
    if (m_levels != nullptr) {
        for (uint32_t level = 0; level < kLevels; ++level)
            std::free(m_levels[level].cells);
        delete[] m_levels;
        m_levels = nullptr;
    }
    m_loose = nullptr;
}

void CGPRectListIndex::Insert(CGPRectListNode* node)
{
    if (!IsBuilt())
        return;
    node->level = LevelOf(node->rect);
    node->cellPrevious = nullptr;
    if (node->level == kLoose) {
        node->cellNext = m_loose;
        if (m_loose != nullptr)
            m_loose->cellPrevious = node;
        m_loose = node;
        return;
    }
    Level& level = m_levels[node->level];
    if (!AddToCell(level, KeyOf(node->rect, ShiftOf(node->level)), node)) {
        Clear();
        return;
    }
    ++level.nodes;
}

void CGPRectListIndex::Remove(CGPRectListNode* node)
{
    if (!IsBuilt() || node->level == kNowhere)
        return;
    if (node->cellPrevious != nullptr)
        node->cellPrevious->cellNext = node->cellNext;
    if (node->cellNext != nullptr)
        node->cellNext->cellPrevious = node->cellPrevious;
    if (node->level == kLoose) {
        if (m_loose == node)
            m_loose = node->cellNext;
    } else {
        Level& level = m_levels[node->level];
        if (node->cellPrevious == nullptr) {
            Cell* cell = FindCell(level, KeyOf(node->rect, ShiftOf(node->level)));
            if (node->cellNext != nullptr)
                cell->head = node->cellNext;
            else
                DropCell(level, cell);
        }
        --level.nodes;
    }
    node->level = kNowhere;
}

CGPRectListNode* CGPRectListIndex::FindEqual(const CGPRect& rect) const
{
    if (!IsBuilt())
        return nullptr;
    const uint8_t level = LevelOf(rect);
    CGPRectListNode* node = m_loose;
    if (level != kLoose) {
        const Cell* cell = FindCell(m_levels[level], KeyOf(rect, ShiftOf(level)));
        node = cell != nullptr ? cell->head : nullptr;
    }
    for (; node != nullptr; node = node->cellNext) {
        if (node->rect == rect)
            return node;
    }
    return nullptr;
}

bool CGPRectListIndex::GatherNear(const CGPRect& box)
{
    m_nearCount = 0;
    if (!IsBuilt())
        return false;
    for (CGPRectListNode* node = m_loose; node != nullptr; node = node->cellNext) {
        if (!Gather(node))
            return false;
    }
    const int64_t left = std::min(box.left, box.right);
    const int64_t right = std::max(box.left, box.right);
    const int64_t top = std::min(box.top, box.bottom);
    const int64_t bottom = std::max(box.top, box.bottom);
    for (uint32_t level = 0; level < kLevels; ++level) {
        if (m_levels[level].nodes > 0 &&
            !GatherLevel(m_levels[level], ShiftOf(level), left, top, right, bottom))
            return false;
    }
    return true;
}

// See note [rectangle grid]: the cells a box's rectangles may lie in.
bool CGPRectListIndex::GatherLevel(const Level& level, uint32_t shift, int64_t left, int64_t top,
                                   int64_t right, int64_t bottom)
{
    const int64_t firstColumn = (left >> shift) - 1;
    const int64_t lastColumn = right >> shift;
    const int64_t firstRow = (top >> shift) - 1;
    const int64_t lastRow = bottom >> shift;
    const auto columns = static_cast<uint64_t>(lastColumn - firstColumn + 1);
    const auto rows = static_cast<uint64_t>(lastRow - firstRow + 1);
    if (columns <= level.used && rows <= level.used && columns * rows <= level.used) {
        for (int64_t row = firstRow; row <= lastRow; ++row) {
            for (int64_t column = firstColumn; column <= lastColumn; ++column) {
                const Cell* cell = FindCell(level, KeyOf(column, row));
                for (CGPRectListNode* node = cell != nullptr ? cell->head : nullptr; node != nullptr;
                     node = node->cellNext) {
                    if (!Gather(node))
                        return false;
                }
            }
        }
        return true;
    }
    for (uint32_t slot = 0; slot < level.capacity; ++slot) {
        const Cell& cell = level.cells[slot];
        if (cell.head == nullptr || ColumnOf(cell.key) < firstColumn || ColumnOf(cell.key) > lastColumn ||
            RowOf(cell.key) < firstRow || RowOf(cell.key) > lastRow)
            continue;
        for (CGPRectListNode* node = cell.head; node != nullptr; node = node->cellNext) {
            if (!Gather(node))
                return false;
        }
    }
    return true;
}

bool CGPRectListIndex::Gather(CGPRectListNode* node)
{
    if (m_nearCount == m_nearCapacity) {
        const size_t capacity = m_nearCapacity == 0 ? 64 : m_nearCapacity * 2;
        auto* grown =
            static_cast<CGPRectListNode**>(std::realloc(m_near, capacity * sizeof(CGPRectListNode*)));
        if (grown == nullptr)
            return false;
        m_near = grown;
        m_nearCapacity = capacity;
    }
    m_near[m_nearCount++] = node;
    return true;
}

CGPRectListIndex::Cell* CGPRectListIndex::FindCell(const Level& level, uint64_t key) const
{
    if (level.used == 0)
        return nullptr;
    const uint32_t mask = level.capacity - 1;
    for (uint32_t slot = level.Home(key); level.cells[slot].head != nullptr; slot = (slot + 1) & mask) {
        if (level.cells[slot].key == key)
            return &level.cells[slot];
    }
    return nullptr;
}

bool CGPRectListIndex::AddToCell(Level& level, uint64_t key, CGPRectListNode* node)
{
    if ((level.used + 1) * 2 > level.capacity && !Rehash(level, std::max(kMinCells, level.capacity * 2)))
        return false;
    const uint32_t mask = level.capacity - 1;
    uint32_t slot = level.Home(key);
    while (level.cells[slot].head != nullptr && level.cells[slot].key != key)
        slot = (slot + 1) & mask;
    Cell& cell = level.cells[slot];
    node->cellNext = cell.head;
    if (cell.head != nullptr)
        cell.head->cellPrevious = node;
    else
        ++level.used;
    cell = {key, node};
    return true;
}

// Frees the cell's slot; the entries after it whose home slot does not lie between the hole
// and themselves move back into the hole, so that no probe stops short of them.
void CGPRectListIndex::DropCell(Level& level, Cell* cell)
{
    const uint32_t mask = level.capacity - 1;
    auto hole = static_cast<uint32_t>(cell - level.cells);
    level.cells[hole].head = nullptr;
    --level.used;
    for (uint32_t next = (hole + 1) & mask; level.cells[next].head != nullptr; next = (next + 1) & mask) {
        const uint32_t home = level.Home(level.cells[next].key);
        if (((next - home) & mask) < ((next - hole) & mask))
            continue;
        level.cells[hole] = level.cells[next];
        level.cells[next].head = nullptr;
        hole = next;
    }
}

bool CGPRectListIndex::Rehash(Level& level, uint32_t capacity)
{
    if (capacity > (1u << 30))
        return false;
    auto* cells = static_cast<Cell*>(std::calloc(capacity, sizeof(Cell)));
    if (cells == nullptr)
        return false;
    Level grown;
    grown.cells = cells;
    grown.capacity = capacity;
    grown.homeShift = 64 - static_cast<uint32_t>(std::countr_zero(capacity));
    const uint32_t mask = capacity - 1;
    for (uint32_t slot = 0; slot < level.capacity; ++slot) {
        if (level.cells[slot].head == nullptr)
            continue;
        uint32_t at = grown.Home(level.cells[slot].key);
        while (cells[at].head != nullptr)
            at = (at + 1) & mask;
        cells[at] = level.cells[slot];
    }
    std::free(level.cells);
    level.cells = cells;
    level.capacity = capacity;
    level.homeShift = grown.homeShift;
    return true;
}
