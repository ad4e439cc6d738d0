#include "gui/richtext/elements/CExCharacterBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/WordElements.h"

namespace {

constexpr size_t kSlotsPerChunk = CExCharacterBlocks::kSlotsPerBlock * CExCharacterBlocks::kBlocksPerChunk;

// Words of 1 to 7 letters between one or two blanks, exactly length characters.
std::string WordsAndBlanks(size_t length)
{
    std::string text;
    for (size_t i = 0; text.size() < length; ++i) {
        text.append(1 + i % 7, static_cast<char>('a' + i % 26));
        text.append(1 + i % 2, ' ');
    }
    text.resize(length);
    return text;
}

uintptr_t AddressOf(const CSGPEntity* entity)
{
    return reinterpret_cast<uintptr_t>(entity);
}

// Makes blanks until one starts a new chunk and answers it; those before it, in the chunk
// before, are deleted.
CExTextWordBlank* BlankStartingAChunk()
{
    std::vector<CExTextWordBlank*> older;
    for (;;) {
        const uint64_t made = CExCharacterBlocks::GetBlocksMade();
        auto* blank = new CExTextWordBlank();
        if (CExCharacterBlocks::GetBlocksMade() != made) {
            for (CExTextWordBlank* before : older)
                delete before;
            return blank;
        }
        older.push_back(blank);
    }
}

} // namespace

// Characters of one append take slots in text order: one slot after the other, or the first
// slot of the next block, and a run of whole chunks' worth of characters takes exactly that
// many chunks from the heap, whatever the chunk being handed out had left.
TEST(CExCharacterBlocksTest, AppendsTakeWholeChunksWithTheCharactersSideBySide)
{
    const size_t chunkCounts[] = {1, 4};
    uint64_t blocksMade[2] = {};
    for (int size = 0; size < 2; ++size) {
        SCOPED_TRACE(chunkCounts[size]);
        const size_t characters = chunkCounts[size] * kSlotsPerChunk;
        CExTexter texter(false, false, 0);
        CSGPEntity* before = texter.GetTail();
        const uint64_t made = CExCharacterBlocks::GetBlocksMade();
        texter.AppendText(WordsAndBlanks(characters).c_str(), 0);
        blocksMade[size] = CExCharacterBlocks::GetBlocksMade() - made;
        size_t count = 0;
        size_t blockStarts = 0;
        CSGPEntity* previous = nullptr;
        for (CSGPEntity* e = before->GetNext(); !texter.IsTerminator(e); e = e->GetNext(), ++count) {
            ASSERT_NE(dynamic_cast<CExTextWordBase*>(e), nullptr);
            if (previous != nullptr && AddressOf(e) != AddressOf(previous) + CExCharacterBlocks::kSlotBytes) {
                ASSERT_EQ(AddressOf(e) % CExCharacterBlocks::kBlockBytes, CExCharacterBlocks::kHeaderBytes)
                    << "character " << count;
                ++blockStarts;
            }
            previous = e;
        }
        EXPECT_EQ(count, characters);
        // Only a block's end parts characters, and the chunks' blocks follow each other.
        EXPECT_GE(blockStarts, chunkCounts[size] * CExCharacterBlocks::kBlocksPerChunk - 1);
        EXPECT_LE(blockStarts, chunkCounts[size] * CExCharacterBlocks::kBlocksPerChunk);
    }
    EXPECT_EQ(blocksMade[0], CExCharacterBlocks::kBlocksPerChunk);
    EXPECT_EQ(blocksMade[1] - blocksMade[0], 3 * CExCharacterBlocks::kBlocksPerChunk);
}

// Elements are deleted one by one, in any order: the chunk goes back to the heap with the
// last of its characters, not before.
TEST(CExCharacterBlocksTest, ChunkGoesBackWithItsLastCharacter)
{
    CExTextWordBlank* first = BlankStartingAChunk();
    std::vector<CExTextElement*> chunk{first};
    for (size_t i = 1; i < kSlotsPerChunk; ++i)
        chunk.push_back(i % 2 == 0 ? static_cast<CExTextElement*>(new CExTextWordBlank())
                                   : static_cast<CExTextElement*>(new CExTextWord("x", 1)));
    const uint64_t held = CExCharacterBlocks::GetBlocksHeld();
    // A clone takes a slot of the next chunk, which stays while the clone lives.
    auto* clone = dynamic_cast<CExTextWord*>(static_cast<IQXVObject*>(chunk[1]->Clone(0)));
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetBytes(), "x");
    EXPECT_EQ(CExCharacterBlocks::GetBlocksHeld(), held + CExCharacterBlocks::kBlocksPerChunk);
    // Every third, then the rest from the end, the first last: the chunk stays until then.
    for (size_t i = 1; i < chunk.size(); i += 3) {
        delete chunk[i];
        chunk[i] = nullptr;
    }
    for (size_t i = chunk.size(); i-- > 1;) {
        delete chunk[i];
        EXPECT_EQ(CExCharacterBlocks::GetBlocksHeld(), held + CExCharacterBlocks::kBlocksPerChunk);
    }
    delete chunk[0];
    EXPECT_EQ(CExCharacterBlocks::GetBlocksHeld(), held);
    delete clone;
}

// Every thread takes its slots from the chunk being handed out, and any thread may free
// them: the chunk goes back with the last character, whichever thread frees it.
TEST(CExCharacterBlocksTest, ThreadsShareTheChunkAndFreeEachOthersCharacters)
{
    std::vector<CExTextElement*> chunk{BlankStartingAChunk()};
    std::thread maker([&chunk] {
        for (size_t i = 1; i < kSlotsPerChunk; ++i)
            chunk.push_back(new CExTextWord("y", 1));
    });
    maker.join();
    ASSERT_EQ(chunk.size(), kSlotsPerChunk);
    EXPECT_EQ(AddressOf(chunk[1]), AddressOf(chunk[0]) + CExCharacterBlocks::kSlotBytes);
    const uint64_t held = CExCharacterBlocks::GetBlocksHeld();
    std::thread freer([&chunk] {
        for (size_t i = 0; i + 1 < chunk.size(); ++i)
            delete chunk[i];
    });
    freer.join();
    EXPECT_EQ(CExCharacterBlocks::GetBlocksHeld(), held);
    delete chunk.back();
    EXPECT_EQ(CExCharacterBlocks::GetBlocksHeld(), held - CExCharacterBlocks::kBlocksPerChunk);
}

// An append takes the lock once for each block's worth of its characters, not once for
// each character, and gives back the slots it did not hand out: the next append goes on
// right after its last character.
TEST(CExCharacterBlocksTest, AppendTakesTheLockOncePerBlock)
{
    const size_t blockCounts[] = {1, 7};
    uint64_t locks[2] = {};
    for (int size = 0; size < 2; ++size) {
        SCOPED_TRACE(blockCounts[size]);
        CExTexter texter(false, false, 0);
        CSGPEntity* before = texter.GetTail();
        // The fresh chunk's first slot taken: the rest of its first block, then whole blocks.
        CExTextWordBlank* first = BlankStartingAChunk();
        const uint64_t taken = CExCharacterBlocks::GetLocksTaken();
        texter.AppendText(WordsAndBlanks(CExCharacterBlocks::kSlotsPerBlock - 1 +
                                         blockCounts[size] * CExCharacterBlocks::kSlotsPerBlock)
                              .c_str(),
                          0);
        locks[size] = CExCharacterBlocks::GetLocksTaken() - taken;
        EXPECT_EQ(AddressOf(before->GetNext()), AddressOf(first) + CExCharacterBlocks::kSlotBytes);
        delete first;
    }
    EXPECT_EQ(locks[0], 2U);
    EXPECT_EQ(locks[1] - locks[0], 6U);

    CExTexter texter(false, false, 0);
    texter.AppendText("ab", 0);
    CSGPEntity* last = texter.GetTail();
    texter.AppendText("c", 0);
    EXPECT_EQ(AddressOf(texter.GetTail()), AddressOf(last) + CExCharacterBlocks::kSlotBytes);
}
