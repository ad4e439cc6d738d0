#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "resource/images/DibToImage.h"
#include "resource/support/DibBytes.h"

#include <gtest/gtest.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// A well-formed bitmap of every kind the decoders take: the mutations start from these.
std::vector<std::vector<uint8_t>> Seeds()
{
    std::vector<uint32_t> palette16;
    for (uint32_t i = 0; i < 16; ++i)
        palette16.push_back(i * 0x111111);
    std::vector<uint32_t> palette256;
    for (uint32_t i = 0; i < 256; ++i)
        palette256.push_back(i * 0x010101);
    CBitmapInfoHeader version5 = DibHeader(3, 2, 32, kDibBitFields);
    version5.size = 124;
    std::vector<uint8_t> v5 = PackedDib(version5, {}, std::vector<uint8_t>(24, 0x5A));
    PutLe32(v5, 40, 0x00FF0000);
    PutLe32(v5, 44, 0x0000FF00);
    PutLe32(v5, 48, 0x000000FF);
    CBitmapInfoHeader used = DibHeader(5, 3, 8);
    used.colorsUsed = 4;
    return {
        PackedDib(DibHeader(9, 3, 1), {0xFF0000, 0x00FF00}, std::vector<uint8_t>(12, 0xA5)),
        PackedDib(DibHeader(5, 3, 4), palette16, std::vector<uint8_t>(12, 0x3C)),
        PackedDib(DibHeader(5, -3, 8), palette256, std::vector<uint8_t>(24, 0x81)),
        PackedDib(used, {1, 2, 3, 4}, std::vector<uint8_t>(24, 2)),
        PackedDib(DibHeader(6, 4, 8, kDibRle8), palette256,
                  Bytes({3, 1, 0, 4, 1, 2, 3, 4, 0, 0, 0, 2, 2, 1, 2, 7, 0, 1})),
        PackedDib(DibHeader(6, 4, 4, kDibRle4), palette16,
                  Bytes({3, 0x12, 0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 4, 0x77, 0, 1})),
        PackedDib(DibHeader(3, 3, 16), {}, std::vector<uint8_t>(24, 0x7C)),
        PackedDib(DibHeader(3, 3, 16, kDibBitFields), {0xF800, 0x07E0, 0x001F},
                  std::vector<uint8_t>(24, 0xF0)),
        PackedDib(DibHeader(3, 2, 24), {}, std::vector<uint8_t>(24, 0x42)),
        PackedDib(DibHeader(2, 2, 32), {}, std::vector<uint8_t>(16, 0x99)),
        v5,
    };
}

// The entry gets a block of exactly the bytes, so that a read past it shows.
void RunEntry(const std::vector<uint8_t>& bytes, size_t length)
{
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
        for (size_t offset = 0; offset < seed.size() && offset < 160; ++offset) {
            uint8_t original = seed[offset];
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
    std::mt19937 random(20240611);
    std::vector<std::vector<uint8_t>> seeds = Seeds();
    for (int round = 0; round < 4000; ++round) {
        std::vector<uint8_t> mutated = seeds[random() % seeds.size()];
        int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            size_t offset = random() % mutated.size();
            if (random() % 2 == 0 && offset + 4 <= mutated.size())
                PutLe32(mutated, offset & ~size_t{3}, static_cast<uint32_t>(random()));
            else
                mutated[offset] = static_cast<uint8_t>(random());
        }
        size_t length = random() % 8 == 0 ? random() % (mutated.size() + 1) : mutated.size();
        RunEntry(mutated, length);
    }
}

} // namespace
