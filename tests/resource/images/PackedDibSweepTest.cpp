/*
 * Runs the fuzz entry of packed bitmaps over damaged copies of known good seeds. The entry aborts
 * when a picture disagrees with its checked header, so most of these tests need no expectations of
 * their own: reaching the end is the result. Damage comes as single changed bytes, as truncation
 * and as random mixtures.
 */
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "resource/images/DibToImage.h"
#include "resource/support/DibBytes.h"
#include "resource/support/DibSeeds.h"

#include <gtest/gtest.h>

// The fuzz target of packed bitmaps (tests/fuzz/packed_dib/PackedDibFuzz.cpp), compiled into
// this test program so that the sweeps below run under the native sanitizers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Drops the seeds' names and moves their bytes out of the list.
std::vector<std::vector<uint8_t>> Seeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (auto& [name, bytes] : PackedDibSeeds())
        seeds.push_back(std::move(bytes));
    return seeds;
}

// The entry gets a block of exactly the bytes, so that a read past it shows.
void RunEntry(const std::vector<uint8_t>& bytes, size_t length)
{
    // The length must not exceed the bytes given. Length 0 still allocates one byte but hands the
    // entry a null pointer.
    std::unique_ptr<uint8_t[]> block(new uint8_t[length > 0 ? length : 1]);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length), block.get());
    LLVMFuzzerTestOneInput(length > 0 ? block.get() : nullptr, length);
}

TEST(PackedDibSweepTest, EveryByteOfTheHeadersTakesHostileValues)
{
    for (const std::vector<uint8_t>& seed : Seeds()) {
        GPDibLayout layout{};
        EXPECT_TRUE(CheckPackedDib(seed.data(), seed.size(), layout)) << "every seed decodes";
        RunEntry(seed, seed.size());
        // The first 160 bytes take in a 124-byte header and the start of what follows; later bytes
        // are left alone here.
        for (size_t offset = 0; offset < seed.size() && offset < 160; ++offset) {
            uint8_t original = seed[offset];
            // 0x7F and 0x80 sit on both sides of the sign bit, so in the top byte of a height they
            // give a huge or a negative one. The sum wraps at 256.
            for (uint8_t value :
                 {uint8_t{0}, uint8_t{0xFF}, uint8_t{0x7F}, uint8_t{0x80}, static_cast<uint8_t>(original ^ 1),
                  static_cast<uint8_t>(original + 0x10)}) {
                std::vector<uint8_t> mutated = seed;
                mutated[offset] = value;
                RunEntry(mutated, mutated.size());
            }
        }
    }
}

TEST(PackedDibSweepTest, EveryTruncationIsSafe)
{
    for (const std::vector<uint8_t>& seed : Seeds()) {
        for (size_t length = 0; length <= seed.size(); ++length)
            RunEntry(seed, length);
    }
}

TEST(PackedDibSweepTest, RandomMutationsAreSafe)
{
    // A fixed seed makes each run repeat the same mutations, so a failure can be reproduced.
    std::mt19937 random(20240611);
    std::vector<std::vector<uint8_t>> seeds = Seeds();
    for (int round = 0; round < 4000; ++round) {
        std::vector<uint8_t> mutated = seeds[random() % seeds.size()];
        int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            size_t offset = random() % mutated.size();
            // Half of the changes try to replace a whole aligned 32-bit field: offset 10 writes
            // bytes 8 to 11. Rounding down keeps the write inside, as offset + 4 already fits.
            if (random() % 2 == 0 && offset + 4 <= mutated.size())
                PutLe32(mutated, offset & ~size_t{3}, static_cast<uint32_t>(random()));
            else
                mutated[offset] = static_cast<uint8_t>(random());
        }
        // About one round in eight is also cut short, to any length from 0 to the full size.
        size_t length = random() % 8 == 0 ? random() % (mutated.size() + 1) : mutated.size();
        RunEntry(mutated, length);
    }
}

} // namespace
