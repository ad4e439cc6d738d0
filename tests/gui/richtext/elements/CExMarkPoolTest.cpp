#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/support/NothrowNewFailure.h"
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

// Blocks taken and not given back yet, given back when the holder goes.
class HeldBlocks
{
public:
    HeldBlocks() = default;
    HeldBlocks(const HeldBlocks&) = delete;
    HeldBlocks& operator=(const HeldBlocks&) = delete;
    ~HeldBlocks()
    {
        for (void* block : m_blocks)
            CExMarkPool::Give(block, 1);
    }
    void Add(void* block) { m_blocks.push_back(block); }

private:
    std::vector<void*> m_blocks;
};

// Takes blocks into held until the current chunk is a new one with one block taken, which
// it answers: a chunk with blocks given back, which the pool takes first, may be current.
unsigned char* StartNewChunk(HeldBlocks& held)
{
    for (;;) {
        for (uint32_t left = CExMarkPool::GetBlocksLeft(); left > 0; --left)
            held.Add(CExMarkPool::Take(1));
        const int64_t made = CExMarkPool::GetChunksMade();
        auto* first = static_cast<unsigned char*>(CExMarkPool::Take(1));
        held.Add(first);
        if (CExMarkPool::GetChunksMade() == made + 1 &&
            CExMarkPool::GetBlocksLeft() == CExMarkPool::kBlocksPerChunk - 1)
            return first;
    }
}

// A script of takes ("t") and gives ("g" and the number of the block taken, from 0) run
// on a new chunk: the blocks taken, as offsets from the chunk's first block, then the
// blocks the chunk has left, and the locks taken on the way.
struct ScriptRun
{
    std::vector<ptrdiff_t> offsets;
    uint32_t left = 0;
    uint64_t locks = 0;
};

ScriptRun RunScript(const std::string& script, bool inRun)
{
    HeldBlocks held;
    unsigned char* first = StartNewChunk(held);
    ScriptRun result;
    std::vector<void*> taken;
    std::vector<bool> given;
    const uint64_t locks = CExMarkPool::GetLocksTaken();
    {
        std::unique_ptr<CExMarkPool::Run> run(inRun ? new CExMarkPool::Run() : nullptr);
        for (size_t at = 0; at < script.size(); ++at) {
            if (script[at] == 't') {
                auto* block = static_cast<unsigned char*>(CExMarkPool::Take(1));
                result.offsets.push_back(block - first);
                taken.push_back(block);
                given.push_back(false);
            } else if (script[at] == 'g') {
                const size_t index = static_cast<size_t>(script[++at] - '0');
                CExMarkPool::Give(taken[index], 1);
                given[index] = true;
            }
        }
    }
    result.locks = CExMarkPool::GetLocksTaken() - locks;
    result.left = CExMarkPool::GetBlocksLeft();
    for (size_t i = 0; i < taken.size(); ++i) {
        if (!given[i])
            held.Add(taken[i]);
    }
    return result;
}

// A run hands out the blocks Take would, in the same order, blocks given back meanwhile
// first, and leaves the chunk as Take would: under one lock for what the chunk has left and
// one for what goes back, where Take takes one a block.
TEST(CExMarkPoolTest, ARunHandsOutTheBlocksTakeWould)
{
    struct Case
    {
        const char* name;
        std::string script;
    };
    const Case kCases[] = {
        {"blocks never handed out", "tttt"},
        {"a block given back is the next taken", "tttg1tt"},
        {"blocks given back, the last first", "ttttg0g2ttt"},
        {"every block taken given back", "ttg0g1tt"},
        {"every block the chunk has left", std::string(CExMarkPool::kBlocksPerChunk - 1, 't')},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ScriptRun alone = RunScript(c.script, false);
        const ScriptRun batched = RunScript(c.script, true);
        EXPECT_EQ(batched.offsets, alone.offsets);
        EXPECT_EQ(batched.left, alone.left);
        EXPECT_LE(batched.locks, 2U);
    }
}

// A run that needs more than the current chunk has goes on in new chunks, as Take does, and
// takes the lock once a chunk.
TEST(CExMarkPoolTest, ARunTakesChunksAsTakeDoes)
{
    const uint32_t left = CExMarkPool::GetBlocksLeft();
    const int64_t made = CExMarkPool::GetChunksMade();
    const uint64_t locks = CExMarkPool::GetLocksTaken();
    const int64_t count = left + 2 * CExMarkPool::kBlocksPerChunk + 1;
    HeldBlocks held;
    std::set<void*> distinct;
    {
        const CExMarkPool::Run run;
        for (int64_t i = 0; i < count; ++i) {
            void* block = CExMarkPool::Take(CExMarkPool::kMaxObject);
            ASSERT_NE(block, nullptr);
            std::memset(block, 0x3c, CExMarkPool::kMaxObject);
            held.Add(block);
            distinct.insert(block);
        }
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(count));
    EXPECT_EQ(CExMarkPool::GetChunksMade() - made, 3);
    EXPECT_EQ(CExMarkPool::GetBlocksLeft(), CExMarkPool::kBlocksPerChunk - 1);
    EXPECT_LE(CExMarkPool::GetLocksTaken() - locks, 5U);
}

// Runs nest: the outermost hands out, so an inner one takes no blocks of its own.
TEST(CExMarkPoolTest, AnInnerRunHandsOutTheOutersBlocks)
{
    HeldBlocks held;
    const CExMarkPool::Run outer;
    held.Add(CExMarkPool::Take(1));
    const uint64_t locks = CExMarkPool::GetLocksTaken();
    {
        const CExMarkPool::Run inner;
        held.Add(CExMarkPool::Take(1));
    }
    held.Add(CExMarkPool::Take(1));
    EXPECT_EQ(CExMarkPool::GetLocksTaken(), locks);
}

// Running out of memory for a new chunk answers null in a run as alone, and the next take
// goes on once there is memory again.
TEST(CExMarkPoolTest, ARunMeetsRunningOutOfMemoryAsTakeDoes)
{
    for (const bool inRun : {false, true}) {
        SCOPED_TRACE(inRun ? "in a run" : "alone");
        HeldBlocks held;
        std::unique_ptr<CExMarkPool::Run> run(inRun ? new CExMarkPool::Run() : nullptr);
        const int64_t made = CExMarkPool::GetChunksMade();
        // Chunks with blocks given back go first: the failure comes with the first new one.
        for (;;) {
            const NothrowNewFailure failure(0);
            void* block = CExMarkPool::Take(1);
            if (failure.Happened()) {
                EXPECT_EQ(block, nullptr);
                break;
            }
            ASSERT_NE(block, nullptr);
            held.Add(block);
        }
        EXPECT_EQ(CExMarkPool::GetChunksMade(), made);
        void* after = CExMarkPool::Take(1);
        ASSERT_NE(after, nullptr);
        held.Add(after);
        EXPECT_EQ(CExMarkPool::GetChunksMade(), made + 1);
    }
}

// Texts on other threads share the pool while a run holds a chunk's blocks: a block one of
// them gives back to that chunk goes to the chunk, and what the run did not hand out goes
// back after it, the block the run would have handed out next first.
TEST(CExMarkPoolTest, OtherThreadsShareThePoolWithARun)
{
    HeldBlocks held;
    if (CExMarkPool::GetBlocksLeft() < 8)
        (void)StartNewChunk(held); // the blocks below come from one chunk
    void* elsewhere = CExMarkPool::Take(1);
    void* next = nullptr;
    std::set<void*> distinct;
    {
        const CExMarkPool::Run run;
        for (int i = 0; i < 3; ++i) {
            void* block = CExMarkPool::Take(1);
            held.Add(block);
            distinct.insert(block);
        }
        next = CExMarkPool::Take(1);
        CExMarkPool::Give(next, 1); // the run's next block again
        std::thread other([elsewhere] {
            CExMarkPool::Give(elsewhere, 1);
            CExMarkPool::Give(CExMarkPool::Take(1), 1);
        });
        other.join();
    }
    void* after = CExMarkPool::Take(1);
    held.Add(after);
    EXPECT_EQ(after, next);
    EXPECT_EQ(distinct.count(after), 0U);
}

} // namespace
