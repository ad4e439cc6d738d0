// The JPEG reader against libjpeg-turbo in process, on the same in-memory files in the
// same run, both producing a fresh picture of 32-bit BGRA pixels: a 4096 x 3072 picture in 4:2:0 at quality
// 85, with and without restart markers, and the same picture in grey (one component). libjpeg-turbo decodes
// with its float transform and without fancy upsampling, which is what the reader does. Its SIMD paths are on
// unless the environment sets JSIMD_FORCENONE=1 (tools/bench runs these benchmarks both ways): with them off
// the comparison is like for like.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <jpeglib.h>

#include <benchmark/benchmark.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/FakePlatform.h"
#include "platform_win32/services/CQXVAssembler.h"
#include "resource/images/jpeg/CLQImageFileJpeg.h"
#include "resource/images/registry/CLQImageInstance.h"

namespace {

constexpr int kJpegWidth = 4096;
constexpr int kJpegHeight = 3072;

class JpegBenchPlatform final : public FakePlatform
{
public:
    ICOAssembler* GetAssembler() override { return &m_assembler; }

private:
    CQXVAssembler m_assembler;
};

// The files by the benchmarks' argument.
enum BenchFile
{
    kPlain = 0,
    kRestarts = 1, // a restart marker after every MCU row
    kGrey = 2,
};

// Smooth shading with noise, compressed by libjpeg-turbo at quality 85 in 4:2:0, or its
// first channel alone in grey.
std::vector<uint8_t> MakeBenchJpeg(bool restarts, bool grey)
{
    std::mt19937 random(11);
    std::vector<uint8_t> rgb(static_cast<size_t>(kJpegWidth) * kJpegHeight * 3);
    size_t at = 0;
    for (int y = 0; y < kJpegHeight; ++y)
        for (int x = 0; x < kJpegWidth; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[at++] = static_cast<uint8_t>((x * (c + 1) / 24 + y / (c + 5)) + (random() & 31));
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = kJpegWidth;
    compress.image_height = kJpegHeight;
    compress.input_components = grey ? 1 : 3;
    compress.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    if (grey) {
        for (size_t i = 0; i < static_cast<size_t>(kJpegWidth) * kJpegHeight; ++i)
            rgb[i] = rgb[i * 3];
    }
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 85, TRUE);
    if (restarts)
        compress.restart_in_rows = 1;
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(compress.next_scanline) * kJpegWidth * (grey ? 1 : 3)];
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    std::vector<uint8_t> file(buffer, buffer + size);
    jpeg_destroy_compress(&compress);
    std::free(buffer);
    return file;
}

const std::vector<uint8_t>& BenchJpeg(int64_t which)
{
    static const std::vector<uint8_t> plain = MakeBenchJpeg(false, false);
    static const std::vector<uint8_t> restarted = MakeBenchJpeg(true, false);
    static const std::vector<uint8_t> grey = MakeBenchJpeg(false, true);
    return which == kRestarts ? restarted : which == kGrey ? grey : plain;
}

void BM_JpegReader(benchmark::State& state)
{
    static JpegBenchPlatform platform;
    SetPlatform(&platform);
    const std::vector<uint8_t>& file = BenchJpeg(state.range(0));
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>(CLQImageInstance::NoReaders{});
    registry->AddParser(new CLQImageFileJpeg, nullptr);
    for (auto _ : state) {
        RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(
            registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), nullptr));
        if (!bitmap || bitmap->GetWidth() != kJpegWidth) {
            state.SkipWithError("the reader did not decode the picture");
            break;
        }
        benchmark::DoNotOptimize(bitmap->GetPixels());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kJpegWidth * kJpegHeight * 4);
}

void BM_JpegLibjpegTurbo(benchmark::State& state)
{
    const std::vector<uint8_t>& file = BenchJpeg(state.range(0));
    const char* forceNone = std::getenv("JSIMD_FORCENONE");
    state.SetLabel(forceNone != nullptr && forceNone[0] == '1' ? "SIMD off" : "SIMD on");
    for (auto _ : state) {
        // A fresh picture each time, as the reader makes one.
        std::unique_ptr<uint8_t[]> bgra(new uint8_t[static_cast<size_t>(kJpegWidth) * kJpegHeight * 4]);
        jpeg_decompress_struct decompress{};
        jpeg_error_mgr errors{};
        decompress.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decompress);
        jpeg_mem_src(&decompress, file.data(), static_cast<unsigned long>(file.size()));
        jpeg_read_header(&decompress, TRUE);
        decompress.out_color_space = JCS_EXT_BGRA;
        decompress.dct_method = JDCT_FLOAT;
        decompress.do_fancy_upsampling = FALSE;
        jpeg_start_decompress(&decompress);
        while (decompress.output_scanline < decompress.output_height) {
            JSAMPROW row = bgra.get() + static_cast<size_t>(decompress.output_scanline) * kJpegWidth * 4;
            jpeg_read_scanlines(&decompress, &row, 1);
        }
        jpeg_finish_decompress(&decompress);
        jpeg_destroy_decompress(&decompress);
        benchmark::DoNotOptimize(bgra.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kJpegWidth * kJpegHeight * 4);
}

} // namespace

// Argument: the BenchFile.
BENCHMARK(BM_JpegReader)->Arg(kPlain)->Arg(kRestarts)->Arg(kGrey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLibjpegTurbo)->Arg(kPlain)->Arg(kRestarts)->Arg(kGrey)->Unit(benchmark::kMillisecond);
