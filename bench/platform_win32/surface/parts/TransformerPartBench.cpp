#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "gui/painting/pieces/CGPPixelPieces.h"
#include "gui/painting/support/NullSurface.h"
#include "gui/painting/surface/CGPSurfaceTransformer.h"
#include "platform_win32/surface/parts/CGPSurfacePartRotate.h"
#include "platform_win32/surface/parts/CGPSurfacePartZoom.h"

namespace {

constexpr int kSurfaceWidth = 1600;
constexpr int kSurfaceHeight = 1200;
constexpr int kPieceWidth = 1024;
constexpr int kPieceHeight = 768;

// A surface whose only ability is its pixel pieces.
class PixelSurface : public NullSurface
{
public:
    PixelSurface()
        : pixels(static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight, 0xFF202020),
          m_pieces(pixels.data(), kSurfaceWidth, kSurfaceHeight)
    {
    }
    IGPSurfacePieces* GetPieces() override { return &m_pieces; }

    std::vector<uint32_t> pixels;

private:
    CGPPixelPieces m_pieces;
};

// A 1024 x 768 drawing in the middle of the surface, every pixel drawn, with colour
// changes in every row and column so that the bilinear mixes do real work.
const CGPRect kPiece((kSurfaceWidth - kPieceWidth) / 2, (kSurfaceHeight - kPieceHeight) / 2,
                     (kSurfaceWidth + kPieceWidth) / 2, (kSurfaceHeight + kPieceHeight) / 2);

void Draw(PixelSurface& surface)
{
    for (int y = kPiece.top; y < kPiece.bottom; ++y) {
        uint32_t* row = surface.pixels.data() + static_cast<size_t>(y) * kSurfaceWidth;
        for (int x = kPiece.left; x < kPiece.right; ++x)
            row[x] = 0xFF000000u | static_cast<uint32_t>(x * 7 & 0xFF) << 16 |
                     static_cast<uint32_t>(y * 5 & 0xFF) << 8 | static_cast<uint32_t>((x ^ y) & 0xFF);
    }
}

template <typename MakePart> void RunPart(benchmark::State& state, MakePart makePart)
{
    PixelSurface surface;
    CGPSurfaceTransformer transformer;
    for (auto _ : state) {
        transformer.PushSurfacePart(&surface, CGPSurfaceTransformer::kRotate, makePart());
        Draw(surface);
        transformer.PopSurfacePart(&surface, CGPSurfaceTransformer::kRotate);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    // Megapixels of the piece per second.
    state.SetItemsProcessed(state.iterations() * kPieceWidth * kPieceHeight);
}

void Rotate30(benchmark::State& state)
{
    RunPart(state,
            [] { return std::make_unique<CGPSurfaceTransformer::CGPSurfacePartRotate>(kPiece, 30.0f); });
}

void ZoomUp(benchmark::State& state)
{
    RunPart(state,
            [] { return std::make_unique<CGPSurfaceTransformer::CGPSurfacePartZoom>(kPiece, 1.5f, 1.5f); });
}

void ZoomDown(benchmark::State& state)
{
    RunPart(state,
            [] { return std::make_unique<CGPSurfaceTransformer::CGPSurfacePartZoom>(kPiece, 0.75f, 0.75f); });
}

// Only the drawing and the saving and restoring of the background, for comparison.
void DrawOnly(benchmark::State& state)
{
    RunPart(state,
            [] { return std::make_unique<CGPSurfaceTransformer::CGPSurfacePartZoom>(kPiece, 0.0f, 0.0f); });
}

BENCHMARK(Rotate30)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomUp)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomDown)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawOnly)->Unit(benchmark::kMillisecond);

} // namespace
