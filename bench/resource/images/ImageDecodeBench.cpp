// The image readers against their yardsticks, on the same in-memory files in the same run,
// each producing 32-bit BGRA pixels: PNG against libpng (a 4096 x 3072 RGBA picture and
// the icon theme's PNGs), 24-bit BMP against stb_image. The PNG reader inflates through the
// library's own DEFLATE decoder, libpng through zlib.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <benchmark/benchmark.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/compare/PngFiles.h"
#include "resource/images/png/CLQImageFilePng.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/DibBytes.h"
#include "resource/support/ImageFileBytes.h"

namespace {

// 4096 x 3072 is 12582912 pixels, about 12.6 megapixels for each decode of a large picture.
constexpr uint32_t kLargeWidth = 4096;
constexpr uint32_t kLargeHeight = 3072;

// Smooth shading with noise on top: what photographs and screenshots are like to a
// compressor and to the row filters, with no regular pattern.
std::vector<uint8_t> IrregularPixels(uint32_t width, uint32_t height, int channels)
{
    // The fixed seed gives the same pixels, and so the same files, in every run.
    std::mt19937 random(7);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * static_cast<size_t>(channels));
    size_t at = 0;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                pixels[at++] = static_cast<uint8_t>((x * (c + 1) / 16 + y / (c + 3)) + (random() & 15));
    return pixels;
}

// Written once, on the first call, and shared by the reader's and libpng's benchmarks, which both
// fetch it before timing.
const std::vector<uint8_t>& LargePng()
{
    static std::vector<uint8_t> file = [] {
        PngFileLayout layout;
        layout.width = kLargeWidth;
        layout.height = kLargeHeight;
        // PNG colour type 6 is RGBA, hence the four channels below. The alpha channel carries
        // shading and noise too, so it is not constant.
        layout.colorType = 6;
        layout.pixels = IrregularPixels(kLargeWidth, kLargeHeight, 4);
        return WritePng(layout);
    }();
    return file;
}

// Reads the icons into memory once, so neither icon benchmark times the disk. Both go through the
// same files in the same order.
const std::vector<std::vector<uint8_t>>& IconCorpus()
{
    static std::vector<std::vector<uint8_t>> corpus = [] {
        std::vector<std::vector<uint8_t>> files;
        // Without the folder the corpus is empty: the icon benchmarks then decode nothing and
        // report 0 files.
        if (!std::filesystem::exists("/usr/share/icons"))
            return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/icons")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".png")
                continue;
            std::string text = ReadWholeFile(entry.path().string());
            // The signature and the IHDR chunk take 8 + 25 = 33 bytes. Byte 24 is the bit depth,
            // 25 the colour type and 28 the interlace method, so this keeps 8-bit, non-interlaced
            // files in RGB, palette, grey with alpha or RGBA. Plain grey, type 0, is left out.
            if (text.size() < 33 || text[24] != 8 || text[28] != 0 ||
                (text[25] != 2 && text[25] != 3 && text[25] != 4 && text[25] != 6))
                continue;
            files.emplace_back(text.begin(), text.end());
        }
        return files;
    }();
    return corpus;
}

const std::vector<uint8_t>& LargeBmp()
{
    static std::vector<uint8_t> file = [] {
        std::vector<uint8_t> rows =
            IrregularPixels(kLargeWidth, kLargeHeight, 3); // rows of 4096 x 3: no padding
        // A row is 4096 x 3 = 12288 bytes, already a multiple of the 4 that bitmap rows are
        // aligned to, so the pixels serve as rows unchanged. At 24 bits there is no palette.
        return BmpFile(PackedDib(DibHeader(kLargeWidth, kLargeHeight, 24), {}, rows), 40);
    }();
    return file;
}

// One timed decode through the registry, shared by the PNG and BMP benchmarks. The bitmap is
// released on return, so its release is measured as well.
void DecodeOurs(const std::vector<uint8_t>& file, CLQImageInstance* registry, benchmark::State& state)
{
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), nullptr));
    if (!bitmap || bitmap->GetPixels() == nullptr)
        state.SkipWithError("no pixels");
    // Handing the pixel pointer to the benchmark library keeps the compiler from dropping the
    // decode as unused.
    benchmark::DoNotOptimize(bitmap->GetPixels());
}

RefPtr<CLQImageInstance> PngRegistry()
{
    // Starting without readers leaves the PNG reader as the only one added, so no other format's
    // reader takes part in the measurement.
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>(CLQImageInstance::NoReaders{});
    RefPtr<CLQImageFilePng> reader = MakeRef<CLQImageFilePng>(); // the library's own inflater
    registry->AddParser(reader.Get(), nullptr);
    return registry;
}

// pixels is the count for one iteration. Call it after the loop, when the iteration count is
// final: 10 iterations of the large picture are 125.8 megapixels, which over 2 seconds show as
// 62.9 MP/s.
void SetMegapixels(benchmark::State& state, double pixels)
{
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * pixels / 1e6,
                                                benchmark::Counter::kIsRate);
}

void PngLargeOurs(benchmark::State& state)
{
    RefPtr<CLQImageInstance> registry = PngRegistry();
    const std::vector<uint8_t>& file = LargePng();
    for (auto _ : state)
        DecodeOurs(file, registry.Get(), state);
    SetMegapixels(state, double{kLargeWidth} * kLargeHeight);
}

void PngLargeLibpng(benchmark::State& state)
{
    // The output vector lives across the iterations, whereas DecodeOurs receives a bitmap from the
    // registry each time.
    std::vector<uint8_t> out;
    const std::vector<uint8_t>& file = LargePng();
    for (auto _ : state) {
        uint32_t width = 0, height = 0;
        if (!DecodeBgraWithLibpng(file, &width, &height, out))
            state.SkipWithError("libpng refused");
        benchmark::DoNotOptimize(out.data());
    }
    SetMegapixels(state, double{kLargeWidth} * kLargeHeight);
}

void PngIconsOurs(benchmark::State& state)
{
    RefPtr<CLQImageInstance> registry = PngRegistry();
    const std::vector<std::vector<uint8_t>>& corpus = IconCorpus();
    // One iteration is the whole corpus, so the reported time is for all the icons together;
    // divide by the "files" counter for the mean per icon.
    for (auto _ : state)
        for (const std::vector<uint8_t>& file : corpus)
            DecodeOurs(file, registry.Get(), state);
    state.counters["files"] = static_cast<double>(IconCorpus().size());
}

void PngIconsLibpng(benchmark::State& state)
{
    std::vector<uint8_t> out;
    const std::vector<std::vector<uint8_t>>& corpus = IconCorpus();
    for (auto _ : state)
        for (const std::vector<uint8_t>& file : corpus) {
            uint32_t width = 0, height = 0;
            if (!DecodeBgraWithLibpng(file, &width, &height, out))
                state.SkipWithError("libpng refused");
            benchmark::DoNotOptimize(out.data());
        }
    state.counters["files"] = static_cast<double>(IconCorpus().size());
}

void Bmp24Ours(benchmark::State& state)
{
    // Unlike PngRegistry, this takes the registry as its default constructor makes it and adds no
    // reader.
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    const std::vector<uint8_t>& file = LargeBmp();
    for (auto _ : state)
        DecodeOurs(file, registry.Get(), state);
    SetMegapixels(state, double{kLargeWidth} * kLargeHeight);
}

// stb_image gives RGBA; the swap of red and blue makes the same BGRA output.
void Bmp24StbImage(benchmark::State& state)
{
    const std::vector<uint8_t>& file = LargeBmp();
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        // The final 4 asks for four channels whatever the file holds; channels receives the file's
        // own count.
        stbi_uc* pixels =
            stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
        if (pixels == nullptr) {
            state.SkipWithError("stb_image refused");
            // Leaving the loop here keeps the swap below from running on a null pointer.
            break;
        }
        // The swap is inside the timed loop on purpose, as part of the cost of reaching the same
        // pixel format.
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
            std::swap(pixels[4 * i], pixels[4 * i + 2]);
        benchmark::DoNotOptimize(pixels);
        // stb_image allocates a new buffer for each load, and the caller has to free it.
        stbi_image_free(pixels);
    }
    SetMegapixels(state, double{kLargeWidth} * kLargeHeight);
}

// Each reader is registered next to its yardstick, so the two results appear together in the
// report.
BENCHMARK(PngLargeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(PngLargeLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(PngIconsOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(PngIconsLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(Bmp24Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Bmp24StbImage)->Unit(benchmark::kMillisecond);

} // namespace
