// The TIFF reader against libtiff's TIFFReadRGBAImage on the same in-memory 4096 x 3072
// RGBA file in the same run, both producing 32-bit BGRA pixels top row first; the PCX
// (24-bit run-length) and raw readers on pictures of the same size, figures only.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <tiffio.h>

#include <benchmark/benchmark.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/RasterFileBytes.h"

namespace {

// The encoded files live in function-local statics, so a file is built on the first request,
// before the timed loop, and kept for later calls. All three are made from the pixels of
// IrregularArgb, whose fixed seed gives the readers the same picture. DecodeRasterOurs runs the
// loop for the three registry readers, while TiffLibtiff runs its own and feeds libtiff through
// callbacks over a TiffMemory. Both loops report through SetRasterMegapixels, so the figures
// compare directly.
constexpr uint32_t kRasterWidth = 4096;
constexpr uint32_t kRasterHeight = 3072;

// Shading with noise: no regular pattern, and runs of equal bytes as seldom as in photographs.
std::vector<uint32_t> IrregularArgb(uint32_t width, uint32_t height)
{
    std::mt19937 random(11);
    std::vector<uint32_t> pixels(size_t{width} * height);
    size_t at = 0;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t noise = random();
            // The divisors spread the shades over the picture: x / 16 and y / 12 reach 255 at the
            // last column and row. Noise of up to 7 can go beyond that and the mask wraps it, so
            // 255 + 7 = 262 becomes 6. Blue has no noise and stays equal for up to 28 pixels along
            // a row, which gives the PCX encoder its longer runs.
            pixels[at++] = (0xC0u + (noise & 63)) << 24 | ((x / 16 + (noise >> 8 & 7)) & 255) << 16 |
                           ((y / 12 + (noise >> 12 & 7)) & 255) << 8 | ((x + y) / 28 & 255);
        }
    return pixels;
}

const std::vector<uint8_t>& LargeTiff()
{
    static std::vector<uint8_t> file =
        RgbaTiff(false, {TiffImage{kRasterWidth, kRasterHeight, IrregularArgb(kRasterWidth, kRasterHeight)}});
    return file;
}

// A run-length PCX of three planes: runs for repeated bytes, 0xC1 before single bytes of
// 0xC0 and above.
const std::vector<uint8_t>& LargePcx()
{
    static std::vector<uint8_t> file = [] {
        std::vector<uint32_t> pixels = IrregularArgb(kRasterWidth, kRasterHeight);
        std::vector<uint8_t> data;
        std::vector<uint8_t> line(kRasterWidth);
        for (uint32_t y = 0; y < kRasterHeight; ++y)
            for (int plane = 0; plane < 3; ++plane) {
                // The shifts 16, 8 and 0 pick red, green and blue in turn, so a row is stored as
                // three plane lines and alpha is dropped. Runs are searched within one such line
                // and never cross into the next.
                for (uint32_t x = 0; x < kRasterWidth; ++x)
                    line[x] = static_cast<uint8_t>(pixels[size_t{y} * kRasterWidth + x] >> (16 - 8 * plane));
                for (uint32_t x = 0; x < kRasterWidth;) {
                    // A run stops at 63 because 0xC0 + 63 = 0xFF is the largest count byte. Five
                    // bytes of 0x20 become 0xC5 0x20 and a single 0x20 stays as it is, but a
                    // single 0xD0 must become 0xC1 0xD0, or it would read as a count.
                    uint32_t run = 1;
                    while (x + run < kRasterWidth && run < 63 && line[x + run] == line[x])
                        ++run;
                    if (run > 1 || line[x] >= 0xC0)
                        data.push_back(static_cast<uint8_t>(0xC0 + run));
                    data.push_back(line[x]);
                    x += run;
                }
            }
        return PcxFile(PcxHeader(kRasterWidth, kRasterHeight, 8, 3, kRasterWidth, 1), data);
    }();
    return file;
}

const std::vector<uint8_t>& LargeQraw()
{
    static std::vector<uint8_t> file = [] {
        std::vector<uint32_t> pixels = IrregularArgb(kRasterWidth, kRasterHeight);
        std::vector<uint8_t> bytes(pixels.size() * 4);
        // Low byte first, whatever the host's byte order: 0xC0102030 is stored as 30 20 10 C0,
        // which is B, G, R, A.
        for (size_t i = 0; i < pixels.size(); ++i)
            for (int k = 0; k < 4; ++k)
                bytes[4 * i + static_cast<size_t>(k)] = static_cast<uint8_t>(pixels[i] >> (8 * k));
        return QrawFile('1', kRasterWidth, kRasterHeight, bytes);
    }();
    return file;
}

// Call it after the loop, when the iteration count is final. One iteration counts 4096 * 3072 /
// 1e6, about 12.58 megapixels, and kIsRate divides the total by the measured time.
void SetRasterMegapixels(benchmark::State& state)
{
    state.counters["MP/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRasterWidth * kRasterHeight / 1e6,
                           benchmark::Counter::kIsRate);
}

void DecodeRasterOurs(benchmark::State& state, const std::vector<uint8_t>& file)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    for (auto _ : state) {
        // Adopt takes over the reference LoadMemory returns, so the picture is released at the end
        // of each iteration and its release is part of the time.
        RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(
            registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), nullptr));
        if (!bitmap || bitmap->GetWidth() != static_cast<int>(kRasterWidth) ||
            bitmap->GetPixels() == nullptr) {
            // SkipWithError does not leave the loop body by itself; without the break the line
            // below would use a null bitmap.
            state.SkipWithError("no pixels");
            break;
        }
        benchmark::DoNotOptimize(bitmap->GetPixels());
    }
    SetRasterMegapixels(state);
}

void TiffOurs(benchmark::State& state)
{
    DecodeRasterOurs(state, LargeTiff());
}

// libtiff over the bytes in memory.
struct TiffMemory
{
    // Borrowed: the vector must outlive the TIFF handle that reads through it.
    const std::vector<uint8_t>* bytes;
    toff_t position;
};

tmsize_t TiffMemoryRead(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* memory = static_cast<TiffMemory*>(handle);
    // Clamping the position first keeps the unsigned subtraction from wrapping: a position past
    // the end leaves 0 bytes, and a read across the end is cut short.
    toff_t left = memory->bytes->size() - std::min<toff_t>(memory->position, memory->bytes->size());
    auto count = static_cast<tmsize_t>(std::min<toff_t>(static_cast<toff_t>(size), left));
    std::memcpy(buffer, memory->bytes->data() + memory->position, static_cast<size_t>(count));
    memory->position += static_cast<toff_t>(count);
    return count;
}

tmsize_t TiffMemoryWrite(thandle_t, void*, tmsize_t)
{
    return 0;
}

// toff_t is unsigned, so a negative offset arrives wrapped and the addition wraps it back: -8 from
// the end of 100 bytes gives 92. SEEK_SET uses the offset unchanged.
toff_t TiffMemorySeek(thandle_t handle, toff_t offset, int whence)
{
    auto* memory = static_cast<TiffMemory*>(handle);
    if (whence == SEEK_CUR)
        offset += memory->position;
    else if (whence == SEEK_END)
        offset += memory->bytes->size();
    memory->position = offset;
    return offset;
}

int TiffMemoryClose(thandle_t)
{
    return 0;
}

toff_t TiffMemorySize(thandle_t handle)
{
    return static_cast<TiffMemory*>(handle)->bytes->size();
}

// Opening, decoding, the channel swap and closing are all timed. The swap keeps alpha and green in
// place and exchanges the outer two colours: 0xC0302010 becomes 0xC0102030.
void TiffLibtiff(benchmark::State& state)
{
    const std::vector<uint8_t>& file = LargeTiff();
    TIFFSetWarningHandler(nullptr);
    for (auto _ : state) {
        // A new picture per decode, as the reader makes one.
        std::vector<uint32_t> pixels(size_t{kRasterWidth} * kRasterHeight);
        // Starts at position 0 for each decode and must stay alive until TIFFClose, since libtiff
        // keeps its address as the callback handle.
        TiffMemory memory{&file, 0};
        TIFF* tiff = TIFFClientOpen("memory", "r", &memory, TiffMemoryRead, TiffMemoryWrite, TiffMemorySeek,
                                    TiffMemoryClose, TiffMemorySize, nullptr, nullptr);
        if (tiff == nullptr || !TIFFReadRGBAImageOriented(tiff, kRasterWidth, kRasterHeight, pixels.data(),
                                                          ORIENTATION_TOPLEFT, 0)) {
            state.SkipWithError("libtiff refused");
            if (tiff != nullptr)
                TIFFClose(tiff);
            break;
        }
        // libtiff's pixels hold red in the low byte: swapped to the same BGRA layout.
        for (uint32_t& p : pixels)
            p = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
        benchmark::DoNotOptimize(pixels.data());
        TIFFClose(tiff);
    }
    SetRasterMegapixels(state);
}

void Pcx24Ours(benchmark::State& state)
{
    DecodeRasterOurs(state, LargePcx());
}

void QrawOurs(benchmark::State& state)
{
    DecodeRasterOurs(state, LargeQraw());
}

BENCHMARK(TiffOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(TiffLibtiff)->Unit(benchmark::kMillisecond);
BENCHMARK(Pcx24Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(QrawOurs)->Unit(benchmark::kMillisecond);

} // namespace
