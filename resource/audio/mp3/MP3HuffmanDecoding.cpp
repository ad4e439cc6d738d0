#include "resource/audio/mp3/MP3HuffmanDecoding.h"

#include <algorithm>
#include <cstdlib>

#include "resource/audio/mp3/CLQMP3ObjFrame.h"
#include "resource/audio/mp3/MP3DecodeTables.h"
#include "resource/audio/mp3/MP3HuffmanTables.h"

namespace {

// Frame data bits, most significant first; bits at or past the end read as 0. The next bits
// wait in a 64-bit window, refilled eight bytes at a time while eight lie before the end and
// a byte at a time near it.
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

private:
    // The bits of a whole load past the bytes counted are those that follow, so loading them
    // again later changes nothing.
    void Refill()
    {
        if (m_next + 64 <= m_end) {
            const uint8_t* bytes = m_data + (m_next >> 3);
            uint64_t word = 0;
            for (int i = 0; i < 8; ++i)
                word = word << 8 | bytes[i];
            int taken = (64 - m_available) >> 3;
            m_window |= word >> m_available;
            m_available += 8 * taken;
            m_next += 8 * taken;
            return;
        }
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
//
// Decoding a granule, a second look-up per table, of 10-bit prefixes, takes the sign bits as
// well: an entry whose code and the sign bits of its non-zero values all lie within the 10
// bits holds the signed values and the bits of both. An entry whose code lies within them
// but not its signs, or whose values of 15 take linbits, holds the magnitudes and the code's
// bits; the linbits and signs are read after it. Only codes longer than 10 bits decode the
// long way.
constexpr int kLookupBits = 8;
constexpr int kSignedLookupBits = 10;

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

struct SignedEntry
{
    int8_t values[4]; // x and y, or the quadruple's v, w, x and y
    uint8_t bits;     // of the code, and of the signs when signed; 0 for the long way
    bool isSigned;
};

struct SignedLookup
{
    SignedEntry entries[1 << kSignedLookupBits];
};

// A Huffman tree resolved through the table whose tree it shares, with its look-ups for the
// decoder's own tables.
struct Tree
{
    const uint8_t (*pairs)[2] = nullptr;
    int length = 0;
    int linbits = 0;
    const TreeLookup* lookup = nullptr;
    const SignedLookup* signedLookup = nullptr;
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

// The walk of the first prefixBits bits of prefix.
LookupEntry LookupOf(const Tree& tree, uint32_t prefix, int prefixBits)
{
    int pair = 0;
    for (int bit = 0; bit < prefixBits; ++bit) {
        if (tree.pairs[pair][0] == 0)
            return LookupEntry{0, uint8_t(bit), Reached::Leaf, tree.pairs[pair][1]};
        pair = Step(tree, pair, (prefix >> (prefixBits - 1 - bit)) & 1);
        if (pair < 0)
            return LookupEntry{0, uint8_t(bit + 1), Reached::Outside, 0};
    }
    if (tree.pairs[pair][0] == 0)
        return LookupEntry{0, uint8_t(prefixBits), Reached::Leaf, tree.pairs[pair][1]};
    return LookupEntry{uint16_t(pair), uint8_t(prefixBits), Reached::Inner, 0};
}

// The signed entry of a prefix of kSignedLookupBits; see note [Huffman lookup].
SignedEntry SignedOf(const Tree& tree, uint32_t prefix, bool quadruple)
{
    LookupEntry entry = LookupOf(tree, prefix, kSignedLookupBits);
    if (entry.reached != Reached::Leaf)
        return SignedEntry{};
    SignedEntry magnitudes{};
    int count = quadruple ? 4 : 2;
    for (int k = 0; k < count; ++k)
        magnitudes.values[k] = int8_t(quadruple ? entry.value >> (3 - k) & 1
                                      : k == 0  ? entry.value >> 4
                                                : entry.value & 15);
    magnitudes.bits = entry.bits;
    SignedEntry result = magnitudes;
    result.isSigned = true;
    for (int k = 0; k < count; ++k) {
        int magnitude = magnitudes.values[k];
        if (!quadruple && magnitude == 15 && tree.linbits != 0)
            return magnitudes;
        if (magnitude == 0)
            continue;
        if (result.bits == kSignedLookupBits)
            return magnitudes;
        if ((prefix >> (kSignedLookupBits - 1 - result.bits)) & 1)
            result.values[k] = int8_t(-magnitude);
        ++result.bits;
    }
    return result;
}

// The look-ups of the decoder's tables, made on first use; tables that share a tree share
// its look-up, and its signed look-up too when both have linbits or neither has.
struct TreeLookups
{
    TreeLookup lookups[34];
    SignedLookup signedLookups[34];
    const TreeLookup* byTable[34] = {};
    const SignedLookup* signedByTable[34] = {};
    TreeLookups()
    {
        for (int number = 0; number < 34; ++number) {
            Tree tree = TreeOf(kMP3HuffmanTables[number]);
            if (tree.length == 0)
                continue;
            for (int earlier = 0; earlier < number; ++earlier) {
                Tree other = TreeOf(kMP3HuffmanTables[earlier]);
                if (byTable[earlier] == nullptr || other.pairs != tree.pairs)
                    continue;
                byTable[number] = byTable[earlier];
                if ((other.linbits != 0) == (tree.linbits != 0))
                    signedByTable[number] = signedByTable[earlier];
            }
            if (byTable[number] == nullptr) {
                for (uint32_t prefix = 0; prefix < (1u << kLookupBits); ++prefix)
                    lookups[number].entries[prefix] = LookupOf(tree, prefix, kLookupBits);
                byTable[number] = &lookups[number];
            }
            if (signedByTable[number] == nullptr) {
                for (uint32_t prefix = 0; prefix < (1u << kSignedLookupBits); ++prefix)
                    signedLookups[number].entries[prefix] = SignedOf(tree, prefix, number >= 32);
                signedByTable[number] = &signedLookups[number];
            }
        }
    }
};

Tree DecoderTree(int number)
{
    static const TreeLookups lookups;
    Tree tree = TreeOf(kMP3HuffmanTables[number]);
    tree.lookup = lookups.byTable[number];
    tree.signedLookup = lookups.signedByTable[number];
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

// |x|^(4/3) with the sign of x, the value requantisation scales: from the small table for
// the values a signed entry holds, from the full one for the rest.
struct SmallPowers
{
    float values[31];
    SmallPowers()
    {
        const MP3ComputedTables& tables = MP3Tables();
        for (int value = -15; value <= 15; ++value)
            values[value + 15] = value < 0 ? -tables.pow43[-value] : tables.pow43[value];
    }
};

const float* SmallPowersAtZero()
{
    static const SmallPowers powers;
    return powers.values + 15;
}

float Powered(int value)
{
    const float* pow43 = MP3Tables().pow43;
    int magnitude = std::min(std::abs(value), kMP3Pow43Size - 1);
    return value < 0 ? -pow43[magnitude] : pow43[magnitude];
}

// A value from its magnitude as the code gives it and the field that follows: the linbits
// (for a magnitude of 15 in a table with them) and the sign bit, if the magnitude is not 0;
// a magnitude of 0 has an empty field, 0. Without branches: the bits are as good as random.
float ValueOfField(int magnitude, uint32_t field)
{
    static constexpr float kSigns[2] = {1.0f, -1.0f};
    return Powered(magnitude + int(field >> 1)) * kSigns[field & 1];
}

// The linbits and signs that follow a pair's code, x's and then y's, taken at once.
[[gnu::always_inline]] inline void TakeLinbitsAndSigns(const Tree& tree, BitCursor& cursor, int x, int y,
                                                       float* values)
{
    int xExtra = x == 15 ? tree.linbits : 0;
    int yExtra = y == 15 ? tree.linbits : 0;
    int yBits = yExtra + (y != 0);
    int total = xExtra + (x != 0) + yBits;
    uint32_t fields = total != 0 ? cursor.Peek(total) : 0;
    cursor.Skip(total);
    values[0] = ValueOfField(x, fields >> yBits);
    values[1] = ValueOfField(y, fields & ((1u << yBits) - 1));
}

// One pair the long way: a code longer than the look-up, then linbits and signs.
[[gnu::noinline]] void DecodePairSlowly(const Tree& tree, BitCursor& cursor, float* values)
{
    int leaf = std::max(Walk(tree, cursor), 0);
    TakeLinbitsAndSigns(tree, cursor, leaf >> 4, leaf & 15, values);
}

// Decodes pairs into values[from..to), each raised to the power 4/3 with its sign, while
// the cursor is before end; answers where it stopped. see note [Huffman lookup]
int DecodePairs(const Tree& tree, BitCursor& cursor, int64_t end, float* values, int from, int to)
{
    const float* powers = SmallPowersAtZero();
    int i = from;
    for (; i < to && cursor.Position() < end; i += 2) {
        const SignedEntry* entry = tree.signedLookup != nullptr
                                       ? &tree.signedLookup->entries[cursor.Peek(kSignedLookupBits)]
                                       : nullptr;
        if (entry == nullptr || entry->bits == 0) {
            DecodePairSlowly(tree, cursor, values + i);
            continue;
        }
        cursor.Skip(entry->bits);
        if (entry->isSigned) {
            values[i] = powers[entry->values[0]];
            values[i + 1] = powers[entry->values[1]];
        } else {
            TakeLinbitsAndSigns(tree, cursor, entry->values[0], entry->values[1], values + i);
        }
    }
    return i;
}

// The number of 1 bits of a quadruple's four.
constexpr uint8_t kOnes[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// The signs that follow a quadruple's code.
void TakeQuadrupleSigns(BitCursor& cursor, int leaf, float* values)
{
    int remaining = kOnes[leaf & 15];
    uint32_t signs = TakeSigns(cursor, remaining);
    for (int k = 0; k < 4; ++k)
        values[k] = float(Signed(leaf >> (3 - k) & 1, signs, remaining));
}

// Quadruples until the end of the granule's bits or of its values; a quadruple whose code
// or signs run past the end is not part of the granule. Their values, 0 and 1, are their
// own powers.
int DecodeQuadruples(const Tree& tree, BitCursor& cursor, int64_t end, float* values, int from)
{
    int i = from;
    while (i < kMP3GranuleValues && cursor.Position() < end) {
        const SignedEntry* entry = tree.signedLookup != nullptr
                                       ? &tree.signedLookup->entries[cursor.Peek(kSignedLookupBits)]
                                       : nullptr;
        if (entry != nullptr && entry->isSigned) {
            cursor.Skip(entry->bits);
            for (int k = 0; k < 4; ++k)
                values[i + k] = float(entry->values[k]);
        } else {
            TakeQuadrupleSigns(cursor, std::max(Walk(tree, cursor), 0), values + i);
        }
        if (cursor.Position() > end) {
            std::fill(values + i, values + i + 4, 0.0f);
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
                           int64_t end, float* values)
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
    std::fill(values + i, values + kMP3GranuleValues + 4, 0.0f);
    return i;
}
