#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "gui/richtext/elements/CExMarkPool.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/lexing/TokenMarks.h"

namespace {

// The chunks taking count blocks makes, from the blocks the current chunk has left.
int64_t ChunksFor(uint32_t left, int64_t count)
{
    const int64_t beyond = count - static_cast<int64_t>(left);
    return beyond <= 0 ? 0 : (beyond + CExMarkPool::kBlocksPerChunk - 1) / CExMarkPool::kBlocksPerChunk;
}

// Blocks come a chunk at a time, each apart from the others, 8-aligned and whole.
TEST(CExMarkPoolTest, BlocksComeAChunkAtATime)
{
    const uint32_t left = CExMarkPool::GetBlocksLeft();
    const int64_t made = CExMarkPool::GetChunksMade();
    const int64_t count = left + 2 * CExMarkPool::kBlocksPerChunk + 1;
    std::vector<unsigned char*> blocks;
    for (int64_t i = 0; i < count; ++i) {
        auto* block = static_cast<unsigned char*>(CExMarkPool::Take(CExMarkPool::kMaxObject));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0U);
        std::memset(block, static_cast<int>(i & 0xff), CExMarkPool::kMaxObject);
        blocks.push_back(block);
    }
    EXPECT_EQ(CExMarkPool::GetChunksMade() - made, 3);
    EXPECT_EQ(CExMarkPool::GetBlocksLeft(), CExMarkPool::kBlocksPerChunk - 1);
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (size_t at = 0; at < CExMarkPool::kMaxObject; ++at)
            ASSERT_EQ(blocks[i][at], static_cast<unsigned char>(i & 0xff)) << "block " << i;
    }
    EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (unsigned char* block : blocks)
        CExMarkPool::Give(block, CExMarkPool::kMaxObject);
    CExMarkPool::Give(nullptr, CExMarkPool::kMaxObject);
}

// A block given back is the next one taken, and a chunk goes back to the heap with its last
// block, unless it is the one blocks are taken from.
TEST(CExMarkPoolTest, BlocksGivenBackAreTakenAgain)
{
    void* first = CExMarkPool::Take(CExMarkPool::kMaxObject);
    CExMarkPool::Give(first, CExMarkPool::kMaxObject);
    void* again = CExMarkPool::Take(CExMarkPool::kMaxObject);
    EXPECT_EQ(again, first);
    CExMarkPool::Give(again, CExMarkPool::kMaxObject);

    // Fills the current chunk, then a whole chunk, then takes one block of a third.
    std::vector<void*> filling;
    for (uint32_t left = CExMarkPool::GetBlocksLeft(); left > 0; --left)
        filling.push_back(CExMarkPool::Take(1));
    std::vector<void*> whole;
    for (uint32_t i = 0; i < CExMarkPool::kBlocksPerChunk; ++i)
        whole.push_back(CExMarkPool::Take(1));
    void* last = CExMarkPool::Take(1);
    const int64_t held = CExMarkPool::GetChunksHeld();
    for (void* block : whole)
        CExMarkPool::Give(block, 1);
    EXPECT_EQ(CExMarkPool::GetChunksHeld(), held - 1) << "the whole chunk went back";
    // A chunk with blocks given back is used before a new one is made.
    CExMarkPool::Give(filling.back(), 1);
    filling.pop_back();
    for (uint32_t left = CExMarkPool::GetBlocksLeft(); left > 0; --left)
        filling.push_back(CExMarkPool::Take(1));
    const int64_t made = CExMarkPool::GetChunksMade();
    filling.push_back(CExMarkPool::Take(1));
    EXPECT_EQ(CExMarkPool::GetChunksMade(), made);
    EXPECT_EQ(CExMarkPool::GetBlocksLeft(), 0U);
    for (void* block : filling)
        CExMarkPool::Give(block, 1);
    CExMarkPool::Give(last, 1);
}

// Objects larger than a block come from the heap and leave the current chunk alone.
TEST(CExMarkPoolTest, LargerObjectsComeFromTheHeap)
{
    (void)CExMarkPool::GetBlocksLeft();
    void* first = CExMarkPool::Take(1);
    const uint32_t left = CExMarkPool::GetBlocksLeft();
    const int64_t made = CExMarkPool::GetChunksMade();
    void* large = CExMarkPool::Take(CExMarkPool::kMaxObject + 1);
    ASSERT_NE(large, nullptr);
    std::memset(large, 0x5a, CExMarkPool::kMaxObject + 1);
    EXPECT_EQ(CExMarkPool::GetBlocksLeft(), left);
    EXPECT_EQ(CExMarkPool::GetChunksMade(), made);
    CExMarkPool::Give(large, CExMarkPool::kMaxObject + 1);
    CExMarkPool::Give(first, 1);
}

// The marks a coloured text holds by the hundred thousand take a block each.
TEST(CExMarkPoolTest, MarksTakeABlockEach)
{
    struct Case
    {
        const char* name;
        std::function<CSGPEntity*()> make;
    };
    const Case kCases[] = {
        {"token begin", [] { return new CExTextTokenBegin(); }},
        {"token end", [] { return new (std::nothrow) CExTextTokenEnd(); }},
        {"token font", [] { return new CExFontParsing(); }},
        {"own token font", [] { return new CExFontParsingEat(); }},
        {"font end", [] { return new (std::nothrow) CExFontEnd(kExKindFontBold); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const uint32_t left = CExMarkPool::GetBlocksLeft();
        const int64_t made = CExMarkPool::GetChunksMade();
        CSGPEntity* mark = c.make();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(CExMarkPool::GetChunksMade() - made, ChunksFor(left, 1));
        EXPECT_EQ(CExMarkPool::GetBlocksLeft(), left == 0 ? CExMarkPool::kBlocksPerChunk - 1 : left - 1);
        IQXVObject* copy = mark->Clone(0);
        ASSERT_NE(copy, nullptr);
        delete static_cast<CSGPEntity*>(copy);
        delete mark;
    }
}

} // namespace
