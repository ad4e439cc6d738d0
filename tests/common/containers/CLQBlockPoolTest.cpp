/*
 * Tests a pool that cuts aligned blocks from chunks which double in size, up to a limit on their
 * total. Blocks are not freed one by one: Empty drops the chunks together, and a move hands them
 * to the new pool. After either, the pool starts again with its first chunk size. Allocate answers
 * null when it can't serve a request.
 */
#include "common/containers/CLQBlockPool.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

bool IsAligned(const void* block)
{
    return reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t) == 0;
}

TEST(CLQBlockPoolTest, CutsAlignedBlocksThatDoNotOverlap)
{
    struct Case
    {
        const char* name;
        size_t size;
    };
    const Case cases[] = {
        {"one byte", 1}, {"odd size", 37}, {"one alignment", alignof(std::max_align_t)}, {"a hundred", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Twenty blocks of 100 bytes need 2000, more than the first chunk holds, so the larger
        // cases also cross from chunk to chunk.
        CLQBlockPool pool(512, 4096);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 20; ++i) {
            auto* block = static_cast<unsigned char*>(pool.Allocate(c.size));
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(IsAligned(block));
            std::memset(block, i, c.size);
            blocks.push_back(block);
        }
        // The check waits until all blocks are written: a block overlapping a later one would by
        // now hold the later number.
        for (size_t i = 0; i < blocks.size(); ++i) {
            for (size_t at = 0; at < c.size; ++at)
                ASSERT_EQ(blocks[i][at], i) << "block " << i << " byte " << at;
        }
    }
}

TEST(CLQBlockPoolTest, AnswersNullPastTheLimitAndForBlocksLargerThanAChunk)
{
    struct Case
    {
        const char* name;
        size_t firstChunk;
        size_t limit;
        size_t size;
        int expectedBlocks; // blocks handed out before the first null
    };
    const Case cases[] = {
        // Chunks of 512 and 1024 bytes fit in 2048, the next of 2048 no longer.
        {"limit reached", 512, 2048, 100, 4 + 9},
        {"block larger than the chunk", 512, 1 << 20, 600, 0},
        {"size near the largest", 512, 1 << 20, SIZE_MAX - 3, 0},
        {"limit below the first chunk", 512, 256, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQBlockPool pool(c.firstChunk, c.limit);
        int blocks = 0;
        // The cap of 1000 ends the loop even if the pool never answers null.
        while (blocks < 1000 && pool.Allocate(c.size) != nullptr)
            ++blocks;
        EXPECT_LE(pool.GetChunkBytes(), c.limit);
        if (c.expectedBlocks > 0)
            EXPECT_GE(blocks, c.expectedBlocks - 2); // the header takes a little of each chunk
        else
            EXPECT_EQ(blocks, 0);
    }
}

TEST(CLQBlockPoolTest, EmptyAndMoveStartAgainFromTheFirstChunk)
{
    CLQBlockPool pool(512, 1024 + 512);
    while (pool.Allocate(64) != nullptr) {
    }
    EXPECT_EQ(pool.GetChunkBytes(), 1024u + 512u);

    CLQBlockPool taken(std::move(pool));
    EXPECT_EQ(taken.GetChunkBytes(), 1024u + 512u);
    // The source of the move gives up its chunks but stays usable, and its next block opens a new
    // first chunk of 512.
    EXPECT_EQ(pool.GetChunkBytes(), 0u);
    void* again = pool.Allocate(64);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pool.GetChunkBytes(), 512u);

    taken.Empty();
    EXPECT_EQ(taken.GetChunkBytes(), 0u);
    EXPECT_NE(taken.Allocate(64), nullptr);
    EXPECT_EQ(taken.GetChunkBytes(), 512u);
}

} // namespace
