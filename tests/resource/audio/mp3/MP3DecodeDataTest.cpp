#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/audio/mp3/MP3HuffmanTables.h"
#include "resource/audio/mp3/MP3SynthesisWindow.h"

// The decoding data checked for the shape a typing slip breaks: every tree a complete prefix
// code that yields each value once, and the window's symmetry.

namespace {

struct Leaf
{
    int value;
    int depth;
};

// Walks every path of the tree as the decoder does, jumps included. False when a walk leaves
// the tree or loops.
bool CollectLeaves(const MP3HuffmanTable& table, int pair, int depth, std::vector<Leaf>& leaves)
{
    if (pair < 0 || pair >= table.treeLength || depth > 24)
        return false;
    if (table.tree[pair][0] == 0) {
        leaves.push_back({table.tree[pair][1], depth});
        return true;
    }
    for (int bit = 0; bit < 2; ++bit) {
        int next = pair;
        while (next < table.treeLength && table.tree[next][bit] >= kMP3TreeJump)
            next += table.tree[next][bit];
        if (next >= table.treeLength)
            return false;
        next += table.tree[next][bit];
        if (!CollectLeaves(table, next, depth + 1, leaves))
            return false;
    }
    return true;
}

TEST(MP3DecodeDataTest, EveryTreeIsACompleteCodeOfItsValues)
{
    for (int number = 0; number < 34; ++number) {
        const MP3HuffmanTable& table = kMP3HuffmanTables[number];
        EXPECT_EQ(table.name, std::to_string(number));
        if (table.treeLength == 0) {
            EXPECT_TRUE(number == 0 || number == 4 || number == 14) << number;
            continue;
        }
        std::vector<Leaf> leaves;
        ASSERT_TRUE(CollectLeaves(table, 0, 0, leaves)) << number;
        double kraft = 0;
        std::set<int> values;
        for (const Leaf& leaf : leaves) {
            kraft += std::ldexp(1.0, -leaf.depth);
            values.insert(leaf.value);
            if (number < 32) {
                EXPECT_LT(leaf.value >> 4, table.xLength) << number;
                EXPECT_LT(leaf.value & 15, table.yLength) << number;
            } else {
                EXPECT_LT(leaf.value, 16) << number;
            }
        }
        EXPECT_EQ(kraft, 1.0) << number;
        EXPECT_EQ(values.size(), leaves.size()) << number << ": a value appears twice";
        EXPECT_EQ(static_cast<int>(leaves.size()), number < 32 ? table.xLength * table.yLength : 16)
            << number;
        EXPECT_EQ(table.linMax, (1 << table.linbits) - 1) << number;
    }
}

TEST(MP3DecodeDataTest, SharedTreesDifferOnlyInLinbits)
{
    const int linbits[34] = {0, 0, 0, 0, 0, 0,  0,  0, 0, 0, 0, 0, 0, 0,  0,  0, 1,
                             2, 3, 4, 6, 8, 10, 13, 4, 5, 6, 7, 8, 9, 11, 13, 0, 0};
    for (int number = 0; number < 34; ++number) {
        const MP3HuffmanTable& table = kMP3HuffmanTables[number];
        EXPECT_EQ(table.linbits, linbits[number]) << number;
        int owner = number >= 17 && number <= 23 ? 16 : number >= 25 && number <= 31 ? 24 : -1;
        EXPECT_EQ(table.treeOf, owner) << number;
        if (owner >= 0) {
            EXPECT_EQ(table.tree, kMP3HuffmanTables[owner].tree) << number;
            EXPECT_EQ(table.treeLength, kMP3HuffmanTables[owner].treeLength) << number;
        }
    }
}

// Decoding a few codes by hand: (0, 0) is the one-bit code "1" of table 1, and table B's
// quadruples are their four bits inverted.
TEST(MP3DecodeDataTest, KnownCodesDecode)
{
    auto decode = [](const MP3HuffmanTable& table, const std::string& bits) {
        int pair = 0;
        for (char bit : bits) {
            if (table.tree[pair][0] == 0)
                break;
            pair += table.tree[pair][bit - '0'];
        }
        return table.tree[pair][0] == 0 ? table.tree[pair][1] : -1;
    };
    struct Row
    {
        int table;
        const char* bits;
        int value;
    };
    const Row rows[] = {
        {1, "1", 0x00}, {1, "001", 0x01}, {1, "01", 0x10},  {1, "000", 0x11},
        {32, "1", 0},   {33, "1111", 0},  {33, "0000", 15}, {33, "0101", 10},
    };
    for (const Row& row : rows)
        EXPECT_EQ(decode(kMP3HuffmanTables[row.table], row.bits), row.value) << row.table << " " << row.bits;
}

// Whole steps of 1/65536, odd about the middle tap except at the multiples of 64, which are
// even; the middle tap is the largest.
TEST(MP3DecodeDataTest, WindowIsInStepsAndSymmetric)
{
    float largest = 0;
    for (int i = 0; i < 512; ++i) {
        float steps = kMP3SynthesisWindow[i] * 65536.0f;
        EXPECT_EQ(steps, std::round(steps)) << i;
        largest = std::max(largest, std::fabs(kMP3SynthesisWindow[i]));
        if (i == 0)
            continue;
        float mirror = kMP3SynthesisWindow[512 - i];
        EXPECT_EQ(kMP3SynthesisWindow[i], i % 64 == 0 ? mirror : -mirror) << i;
    }
    EXPECT_EQ(kMP3SynthesisWindow[0], 0.0f);
    EXPECT_EQ(largest, kMP3SynthesisWindow[256]);
    EXPECT_EQ(kMP3SynthesisWindow[256] * 65536.0f, 75038.0f);
}

} // namespace
