// The GIF reader against giflib on the same in-memory file in the same run: a 500 x 500
// animation of 50 frames (smooth shading with noise, sub-rectangles, transparency and both
// kept and restored frames), decoded to 50 full-canvas BGRA frames. giflib's DGifSlurp is
// followed by the same compositing. Beside it, the GIF-style LZW decoder against the "lzw"
// codec's decoder, each on its own coding of the same irregular bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gif_lib.h>

#include <benchmark/benchmark.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CodecFactory.h"
#include "resource/compression/support/CompressionCorpus.h"
#include "resource/images/gif/LzwCoder.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/GifFileBytes.h"

namespace {

// Both GIF benchmarks depend on these: the first checks the decoded frame count against
// kAnimationFrames, and the rectangle arithmetic below keeps each image inside a square canvas of
// this side.
constexpr int kAnimationSide = 500;
constexpr int kAnimationFrames = 50;

// Built once, on the first call, and returned by reference. Both GIF benchmarks fetch it before
// their timed loop, so they decode the same bytes and the cost of writing the file is not
// measured.
const std::vector<uint8_t>& BenchAnimation()
{
    static std::vector<uint8_t> file = [] {
        GifFileLayout layout;
        layout.width = kAnimationSide;
        layout.height = kAnimationSide;
        layout.globalPalette = GifTestPalette(256, 1);
        for (int i = 0; i < kAnimationFrames; ++i) {
            // Partial frames have sides of 200 to 449. The modulus in left and top is the free
            // room plus one, so a rectangle never leaves the canvas: for i = 7 the side is 200 +
            // 259 % 250 = 209, left is 371 % 292 = 79 and top is 203.
            GifImageLayout image;
            // Every fifth frame covers the canvas, the others a moving part of it.
            int side = i % 5 == 0 ? kAnimationSide : 200 + (i * 37) % 250;
            image.left = i % 5 == 0 ? 0 : (i * 53) % (kAnimationSide - side + 1);
            image.top = i % 5 == 0 ? 0 : (i * 29) % (kAnimationSide - side + 1);
            image.width = side;
            image.height = side;
            // The frame number is passed as the last argument, so the noise is tied to the frame
            // and not to the run.
            image.indexes = GifNoiseIndexes(side, side, 256, static_cast<uint32_t>(i));
            image.control = true;
            image.delay = 4;
            // In GIF terms 2 restores the area to the background and 1 leaves the frame in place.
            // Frames 2, 5, 8 and so on are restored.
            image.disposal = i % 3 == 2 ? 2 : 1;
            // The full frames get -1, which no palette index can equal; in the partial ones the
            // pixels of index 17 let the canvas show through.
            image.transparentIndex = i % 5 == 0 ? -1 : 17;
            layout.images.push_back(image);
        }
        return WriteGif(layout);
    }();
    return file;
}

void GifOurs(benchmark::State& state)
{
    const std::vector<uint8_t>& file = BenchAnimation();
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    for (auto _ : state) {
        // Adopt takes over the reference that LoadMemory hands out, so each iteration's frames are
        // released before the next decode.
        RefPtr<IGPBitmap> frames = RefPtr<IGPBitmap>::Adopt(
            registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), nullptr));
        if (!frames || frames->GetImageCount() != kAnimationFrames)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(frames.Get());
    }
    state.SetBytesProcessed(int64_t(file.size()) * int64_t(state.iterations()));
}
BENCHMARK(GifOurs)->Unit(benchmark::kMillisecond);

// Read position over a file held in memory. The bytes are borrowed, and at must not pass their
// size, because the reader subtracts it from the size in unsigned arithmetic.
struct GifBenchInput
{
    const std::vector<uint8_t>* bytes;
    size_t at;
};

// giflib's input callback; UserData is the pointer given to DGifOpen. It copies what is left when
// less than count remains: with 10 bytes left and 255 asked for, it returns 10, and after that 0.
int ReadGifBenchInput(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* input = static_cast<GifBenchInput*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(count), input->bytes->size() - input->at);
    std::memcpy(buffer, input->bytes->data() + input->at, n);
    input->at += n;
    return static_cast<int>(n);
}

// Packs an opaque pixel as 0xAARRGGBB, which lies in memory as B, G, R, A on a little-endian
// machine: red 0x12, green 0x34, blue 0x56 give 0xFF123456. The index must be within the map.
uint32_t GifBenchColour(const ColorMapObject* map, int index)
{
    const GifColorType& c = map->Colors[index];
    return 0xFF000000u | uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
}

// DGifSlurp, then the frames composed as the reader composes them.
void GifGiflib(benchmark::State& state)
{
    const std::vector<uint8_t>& file = BenchAnimation();
    for (auto _ : state) {
        // A new cursor for each iteration, since giflib reads the file from its start every time.
        GifBenchInput input{&file, 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&input, ReadGifBenchInput, &error);
        if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
            state.SkipWithError("giflib failed");
            break;
        }
        const size_t area = size_t(gif->SWidth) * size_t(gif->SHeight);
        const uint32_t background = GifBenchColour(gif->SColorMap, gif->SBackGroundColor);
        std::vector<std::unique_ptr<uint32_t[]>> frames;
        std::unique_ptr<uint32_t[]> canvas(new uint32_t[area]);
        // The first frame is drawn over the background colour, so transparent pixels have
        // something defined beneath them.
        std::fill(canvas.get(), canvas.get() + area, background);
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            GraphicsControlBlock control{};
            // For an image without a transparent index giflib reports -1, which no byte of the
            // raster equals, so every pixel is then drawn.
            DGifSavedExtensionToGCB(gif, i, &control);
            const GifImageDesc& d = image.ImageDesc;
            // An image's own palette takes precedence over the global one.
            const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
            uint32_t colours[256];
            // All 256 entries are filled, opaque black past the end of the map, so that any raster
            // byte can index the table without a check in the pixel loop.
            for (int c = 0; c < 256; ++c)
                colours[c] = c < map->ColorCount ? GifBenchColour(map, c) : 0xFF000000u;
            for (int y = 0; y < d.Height; ++y) {
                // The raster is packed at the image's width, while the canvas advances by the
                // screen's width.
                const GifByteType* row = image.RasterBits + size_t(y) * size_t(d.Width);
                uint32_t* target = canvas.get() + size_t(d.Top + y) * size_t(gif->SWidth) + size_t(d.Left);
                for (int x = 0; x < d.Width; ++x) {
                    if (row[x] == control.TransparentColor)
                        continue;
                    target[x] = colours[row[x]];
                }
            }
            // The finished canvas becomes the stored frame and a copy carries on as the next
            // canvas. The copy has to come before the disposal below, which would otherwise erase
            // the area from the frame just stored.
            std::unique_ptr<uint32_t[]> next(new uint32_t[area]);
            std::memcpy(next.get(), canvas.get(), area * sizeof(uint32_t));
            frames.push_back(std::move(canvas));
            canvas = std::move(next);
            // The animation uses only disposals 1 and 2. For 1 nothing is done, and the next image
            // is drawn over this one.
            if (control.DisposalMode == DISPOSE_BACKGROUND)
                for (int y = d.Top; y < d.Top + d.Height; ++y)
                    std::fill(canvas.get() + size_t(y) * size_t(gif->SWidth) + size_t(d.Left),
                              canvas.get() + size_t(y) * size_t(gif->SWidth) + size_t(d.Left + d.Width),
                              background);
        }
        // Closing frees the saved images and palettes, so it has to follow the composing that
        // reads them.
        DGifCloseFile(gif, &error);
        benchmark::DoNotOptimize(frames.data());
    }
    // The rate counts bytes of the compressed file, as in GifOurs, not bytes of pixels.
    state.SetBytesProcessed(int64_t(file.size()) * int64_t(state.iterations()));
}
BENCHMARK(GifGiflib)->Unit(benchmark::kMillisecond);

// 16 MiB of the compression corpus: texts, a program and seeded random bytes in turn.
const std::vector<uint8_t>& LzwBenchBytes()
{
    static std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> all;
        std::vector<CorpusInput> corpus = LoadCompressionCorpus(1 << 16, size_t(4) << 20);
        // Whole rounds of the corpus are appended until 16 MiB is reached, then the surplus is
        // cut. The exact 16777216 bytes fit the int32_t sizes the coders take.
        while (all.size() < (size_t(16) << 20))
            for (const CorpusInput& input : corpus)
                if (input.name != "one byte")
                    all.insert(all.end(), input.bytes.begin(), input.bytes.end());
        all.resize(size_t(16) << 20);
        return all;
    }();
    return bytes;
}

void LzwGifStyleDecode(benchmark::State& state)
{
    const std::vector<uint8_t>& input = LzwBenchBytes();
    CLQBitBuffer codes;
    // Encoding happens once, outside the timing. The 8 must be the same here and in LzwDecode.
    LzwEncode(input.data(), int32_t(input.size()), &codes, 8);
    for (auto _ : state) {
        CLQBitBuffer output;
        // The check compares the decoded length only, not the bytes.
        if (LzwDecode(codes.GetData(), int32_t(codes.GetByteLength()), &output, 8, false) !=
            int64_t(input.size()))
            state.SkipWithError("round trip failed");
    }
    // Coded size over original size, so smaller is better: 0.25 means a quarter of the input.
    state.counters["ratio"] = double(codes.GetByteLength()) / double(input.size());
    state.SetBytesProcessed(int64_t(input.size()) * int64_t(state.iterations()));
}
BENCHMARK(LzwGifStyleDecode)->Unit(benchmark::kMillisecond);

void LzwNamedCodecDecode(benchmark::State& state)
{
    const std::vector<uint8_t>& input = LzwBenchBytes();
    std::unique_ptr<CLQCompress> coder(CreateCompressor("lzw"));
    coder->Write(input.data(), int32_t(input.size()));
    coder->Finish();
    int32_t size = 0;
    const uint8_t* stream = coder->GetOutput(&size);
    // The coded stream is copied into a vector of its own, which the timed loop reads.
    std::vector<uint8_t> codes(stream, stream + size);
    for (auto _ : state) {
        // A new decoder is made for each iteration, so its creation and Reset are part of the
        // measured time.
        std::unique_ptr<CLQUncompress> codec(CreateDecompressor("lzw"));
        codec->Reset(0);
        codec->Write(codes.data(), int32_t(codes.size()));
        codec->Finish();
        int32_t out = 0;
        codec->GetOutput(&out);
        if (size_t(out) != input.size())
            state.SkipWithError("round trip failed");
    }
    state.counters["ratio"] = double(codes.size()) / double(input.size());
    state.SetBytesProcessed(int64_t(input.size()) * int64_t(state.iterations()));
}
BENCHMARK(LzwNamedCodecDecode)->Unit(benchmark::kMillisecond);

} // namespace
