#include "resource/audio/mp3/MP3HuffmanDecoding.h"

#include <algorithm>

#include "resource/audio/mp3/CLQMP3ObjFrame.h"
#include "resource/audio/mp3/MP3HuffmanTables.h"

namespace {

// Frame data bits, most significant first; bits at or past the end read as 0. The next bits
// wait in a 64-bit window refilled a byte at a time.
class BitCursor
{
public:
    BitCursor(const uint8_t* data, int64_t end, int64_t position)
        : m_data(data), m_end(data != nullptr ? end : 0), m_position(position), m_next(position & ~int64_t{7})
    {
        Refill();
        m_window <<= position & 7;
        m_available -= int(position & 7);
    }
    int64_t Position() const { return m_position; }
    int64_t End() const { return m_end; }

    int Bit()
    {
        if (m_available == 0)
            Refill();
        int bit = int(m_window >> 63);
        m_window <<= 1;
        --m_available;
        ++m_position;
        return bit;
    }
    // The next count bits (at most 32) without moving.
    uint32_t Peek(int count)
    {
        if (m_available < count)
            Refill();
        return uint32_t(m_window >> (64 - count));
    }
    void Skip(int count)
    {
        m_window <<= count;
        m_available -= count;
        m_position += count;
    }
    int Bits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 1 | Bit();
        return value;
    }

private:
    void Refill()
    {
        while (m_available <= 56) {
            uint64_t byte = 0;
            if (m_next < m_end)
                byte = m_data[m_next >> 3] & (m_end - m_next >= 8 ? 0xFF : 0xFF << (8 - (m_end - m_next)));
            m_window |= byte << (56 - m_available);
            m_available += 8;
            m_next += 8;
        }
    }

    const uint8_t* m_data;
    int64_t m_end;      // bits
    int64_t m_position; // the next bit handed out
    int64_t m_next;     // the bit position of the next byte loaded into the window
    uint64_t m_window = 0;
    int m_available = 0;
};

// note [Huffman lookup]
// A code is decoded by walking the tree form (see MP3HuffmanTables.h) a bit at a time. For
// the decoder's own tables, the walks of every 8-bit prefix are made once: each entry of a
// table of 256 tells whether the walk of those bits reaches a leaf (and after how many of
// them), leaves the tree, or is still inside it at some pair after all 8, where the bit
// walk goes on. Most codes are shorter than 8 bits, so most values cost one look-up.
constexpr int kLookupBits = 8;

enum class Reached : uint8_t
{
    Leaf,
    Inner,
    Outside,
};

struct LookupEntry
{
    uint16_t pair; // where the walk goes on, for Inner
    uint8_t bits;  // bits used
    Reached reached;
    uint8_t value; // the leaf's value, for Leaf
};

struct TreeLookup
{
    LookupEntry entries[1 << kLookupBits];
};

// A Huffman tree resolved through the table whose tree it shares, with its look-up for the
// decoder's own tables.
struct Tree
{
    const uint8_t (*pairs)[2] = nullptr;
    int length = 0;
    int linbits = 0;
    const TreeLookup* lookup = nullptr;
};

Tree TreeOf(const MP3HuffmanTable& table)
{
    const MP3HuffmanTable* owner = &table;
    if (owner->tree == nullptr && owner->treeOf >= 0 && owner->treeOf < 34)
        owner = &kMP3HuffmanTables[owner->treeOf];
    return Tree{owner->tree, owner->tree != nullptr ? owner->treeLength : 0, table.linbits};
}

// One bit's step from a pair that is not a leaf: the next pair, or -1 outside the tree.
int Step(const Tree& tree, int pair, int bit)
{
    while (tree.pairs[pair][bit] >= kMP3TreeJump) {
        pair += tree.pairs[pair][bit];
        if (pair >= tree.length)
            return -1;
    }
    pair += tree.pairs[pair][bit];
    return pair < tree.length ? pair : -1;
}

// Codes are at most 19 bits, so a walk of 32 steps has left the tree.
constexpr int kWalkSteps = 32;

// Out of line: only codes longer than the look-up's bits come here.
[[gnu::noinline]] int WalkFrom(const Tree& tree, int pair, int steps, BitCursor& cursor)
{
    for (int step = 0; step < steps; ++step) {
        if (tree.pairs[pair][0] == 0)
            return tree.pairs[pair][1];
        pair = Step(tree, pair, cursor.Bit());
        if (pair < 0)
            return -1;
    }
    return -1;
}

LookupEntry LookupOf(const Tree& tree, uint32_t prefix)
{
    int pair = 0;
    for (int bit = 0; bit < kLookupBits; ++bit) {
        if (tree.pairs[pair][0] == 0)
            return LookupEntry{0, uint8_t(bit), Reached::Leaf, tree.pairs[pair][1]};
        pair = Step(tree, pair, (prefix >> (kLookupBits - 1 - bit)) & 1);
        if (pair < 0)
            return LookupEntry{0, uint8_t(bit + 1), Reached::Outside, 0};
    }
    if (tree.pairs[pair][0] == 0)
        return LookupEntry{0, kLookupBits, Reached::Leaf, tree.pairs[pair][1]};
    return LookupEntry{uint16_t(pair), kLookupBits, Reached::Inner, 0};
}

// The look-ups of the decoder's tables, made on first use; shared trees share theirs.
struct TreeLookups
{
    TreeLookup lookups[34];
    const TreeLookup* byTable[34] = {};
    TreeLookups()
    {
        for (int number = 0; number < 34; ++number) {
            Tree tree = TreeOf(kMP3HuffmanTables[number]);
            if (tree.length == 0)
                continue;
            for (int earlier = 0; earlier < number && byTable[number] == nullptr; ++earlier)
                if (byTable[earlier] != nullptr && TreeOf(kMP3HuffmanTables[earlier]).pairs == tree.pairs)
                    byTable[number] = byTable[earlier];
            if (byTable[number] != nullptr)
                continue;
            for (uint32_t prefix = 0; prefix < (1u << kLookupBits); ++prefix)
                lookups[number].entries[prefix] = LookupOf(tree, prefix);
            byTable[number] = &lookups[number];
        }
    }
};

Tree DecoderTree(int number)
{
    static const TreeLookups lookups;
    Tree tree = TreeOf(kMP3HuffmanTables[number]);
    tree.lookup = lookups.byTable[number];
    return tree;
}

Tree BigValueTree(int select)
{
    return DecoderTree(select == 4 || select == 14 || select > 31 ? 0 : select);
}

// see note [Huffman lookup]
[[gnu::always_inline]] inline int Walk(const Tree& tree, BitCursor& cursor)
{
    if (tree.length == 0)
        return 0;
    if (tree.lookup == nullptr)
        return WalkFrom(tree, 0, kWalkSteps, cursor);
    const LookupEntry& entry = tree.lookup->entries[cursor.Peek(kLookupBits)];
    cursor.Skip(entry.bits);
    if (entry.reached == Reached::Leaf)
        return entry.value;
    if (entry.reached == Reached::Outside)
        return -1;
    return WalkFrom(tree, entry.pair, kWalkSteps - kLookupBits, cursor);
}

// A non-zero magnitude is followed by its sign bit. Without branches on the bits, which
// are as good as random.
int SignedValue(int magnitude, BitCursor& cursor)
{
    int present = magnitude != 0;
    int negative = int(cursor.Peek(1)) & present;
    cursor.Skip(present);
    return (magnitude ^ -negative) + negative;
}

// The sign bits of count non-zero values, taken at once: the first value's sign is the
// highest bit.
uint32_t TakeSigns(BitCursor& cursor, int count)
{
    uint32_t signs = count != 0 ? cursor.Peek(count) : 0;
    cursor.Skip(count);
    return signs;
}

// The value of a magnitude whose sign, if non-zero, is bit remaining - 1 of signs; answers
// the bits remaining after it.
int Signed(int magnitude, uint32_t signs, int& remaining)
{
    int present = magnitude != 0;
    remaining -= present;
    int negative = int(signs >> remaining) & present;
    return (magnitude ^ -negative) + negative;
}

// Decodes pairs into values[from..to) while the cursor is before end; answers where it
// stopped. Without linbits the two signs follow the code together.
int DecodePairs(const Tree& tree, BitCursor& cursor, int64_t end, int32_t* values, int from, int to)
{
    int i = from;
    for (; i < to && cursor.Position() < end; i += 2) {
        int leaf = std::max(Walk(tree, cursor), 0);
        int x = leaf >> 4;
        int y = leaf & 15;
        if (tree.linbits == 0) {
            int remaining = (x != 0) + (y != 0);
            uint32_t signs = TakeSigns(cursor, remaining);
            values[i] = Signed(x, signs, remaining);
            values[i + 1] = Signed(y, signs, remaining);
            continue;
        }
        if (x == 15)
            x += cursor.Bits(tree.linbits);
        values[i] = SignedValue(x, cursor);
        if (y == 15)
            y += cursor.Bits(tree.linbits);
        values[i + 1] = SignedValue(y, cursor);
    }
    return i;
}

// The number of 1 bits of a quadruple's four.
constexpr uint8_t kOnes[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// Quadruples until the end of the granule's bits or of its values; a quadruple whose code
// or signs run past the end is not part of the granule.
int DecodeQuadruples(const Tree& tree, BitCursor& cursor, int64_t end, int32_t* values, int from)
{
    int i = from;
    while (i < kMP3GranuleValues && cursor.Position() < end) {
        int leaf = std::max(Walk(tree, cursor), 0);
        int remaining = kOnes[leaf & 15];
        uint32_t signs = TakeSigns(cursor, remaining);
        for (int k = 0; k < 4; ++k)
            values[i + k] = Signed(leaf >> (3 - k) & 1, signs, remaining);
        if (cursor.Position() > end) {
            std::fill(values + i, values + i + 4, 0);
            break;
        }
        i += 4;
    }
    return std::min(i, kMP3GranuleValues);
}

} // namespace

int MP3DecodeHuffmanCode(const MP3HuffmanTable& table, const uint8_t* data, int64_t bitEnd, int64_t& position)
{
    BitCursor cursor(data, bitEnd, position);
    bool own = &table >= kMP3HuffmanTables && &table < kMP3HuffmanTables + 34;
    int leaf = Walk(own ? DecoderTree(int(&table - kMP3HuffmanTables)) : TreeOf(table), cursor);
    position = cursor.Position();
    return leaf;
}

// see note [granule bounds] in CLQMP3ObjFrame.cpp
int MP3DecodeGranuleValues(const MP3GranuleInfo& info, const uint8_t* data, int64_t bitEnd, int64_t position,
                           int64_t end, int32_t* values)
{
    BitCursor cursor(data, bitEnd, position);
    int bigEnd = 2 * info.bigValues;
    const int regionEnds[3] = {std::min<int>(info.region1Start, bigEnd),
                               std::min<int>(info.region2Start, bigEnd), bigEnd};
    int i = 0;
    for (int region = 0; region < 3; ++region)
        i = DecodePairs(BigValueTree(info.tableSelect[region]), cursor, end, values, i,
                        std::max(i, regionEnds[region]));
    if (i >= bigEnd)
        i = DecodeQuadruples(DecoderTree(32 + info.count1Table), cursor, end, values, i);
    std::fill(values + i, values + kMP3GranuleValues + 4, 0);
    return i;
}
