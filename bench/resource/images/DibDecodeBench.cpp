#include "resource/images/CLQImageData.h"
#include "resource/images/DibToImage.h"
#include "resource/support/DibBytes.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A packed bitmap of kWidth x kHeight with random bits (and a random palette for 8 bits),
// so that no decoder meets a regular pattern.
const std::vector<uint8_t>& Bitmap(int bits)
{
    static std::vector<uint8_t> made[33];
    std::vector<uint8_t>& packed = made[bits];
    if (packed.empty()) {
        std::mt19937 random(static_cast<uint32_t>(bits));
        std::vector<uint32_t> palette;
        if (bits == 8) {
            for (int i = 0; i < 256; ++i)
                palette.push_back(random() & 0xFFFFFF);
        }
        std::vector<uint8_t> rows(static_cast<size_t>((kWidth * bits + 31) / 32 * 4) * kHeight);
        for (uint8_t& byte : rows)
            byte = static_cast<uint8_t>(random());
        packed = PackedDib(DibHeader(kWidth, kHeight, bits), palette, rows);
    }
    return packed;
}

void SetPixelRate(benchmark::State& state)
{
    state.counters["MP/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6, benchmark::Counter::kIsRate);
}

// PackedDibToImage of the bitmap: the header checks, a new picture, the copy into a
// memory stream and the decoding of every row.
void DecodePackedDib(benchmark::State& state)
{
    const std::vector<uint8_t>& packed = Bitmap(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RefPtr<CLQImageData> image = PackedDibToImage(packed.data(), packed.size());
        benchmark::DoNotOptimize(image->GetPixels());
    }
    SetPixelRate(state);
}
BENCHMARK(DecodePackedDib)->Arg(8)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

// The yardstick: the same rows copied as they stand into a picture-sized buffer.
void CopyDibRows(benchmark::State& state)
{
    int bits = static_cast<int>(state.range(0));
    const std::vector<uint8_t>& packed = Bitmap(bits);
    size_t rowBytes = static_cast<size_t>((kWidth * bits + 31) / 32 * 4);
    const uint8_t* rows = packed.data() + packed.size() - rowBytes * kHeight;
    for (auto _ : state) {
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        auto* out = reinterpret_cast<uint8_t*>(pixels.data());
        for (int row = 0; row < kHeight; ++row)
            std::memcpy(out + static_cast<size_t>(kHeight - 1 - row) * kWidth * 4, rows + row * rowBytes,
                        rowBytes);
        benchmark::DoNotOptimize(pixels.data());
    }
    SetPixelRate(state);
}
BENCHMARK(CopyDibRows)->Arg(8)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace
