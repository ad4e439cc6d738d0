// Times drawing through the surface front and the GDI back end against the same drawing
// made straight on a memory device context, the composing of alpha layers against
// AlphaBlend, text and bitmaps with alpha against TextOutW and AlphaBlend, and the background
// painter's draws against the handier fills they come down to. A Windows program (Google
// Benchmark is built natively only): tools/bench runs it under Wine. Each case and its
// yardstick run in turn several times; the medians are reported.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "bench/platform_win32/win32/TimedPairs.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "platform_win32/surface/IGPSurfaceImpl.h"
#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"
#include "resource/images/CLQImageData.h"

namespace {

constexpr int kSize = 512;
constexpr int kCalls = 10000;
constexpr int kLayers = 100;
// Must stay below kSize: the layer offsets are taken modulo kSize - kLayerSize, which is a
// division by zero when the two are equal.
constexpr int kLayerSize = 256;
constexpr int kRuns = 7;
constexpr int kTexts = 10000;
constexpr int kBitmaps = 1000;
constexpr int kBitmapSize = 64;
constexpr int kPainterDraws = 100000;
constexpr int kCellSize = 64;

struct Figure
{
    CGPRect rect; // a rectangle, or a line from (left, top) to (right, bottom)
    uint32_t color;
    uint16_t width;
};

// Small rectangles and lines of irregular sizes, places and colours.
std::vector<Figure> MakeFigures(bool lines)
{
    // Fixed seeds make the figures repeat from start to start, with separate sequences for lines
    // and rectangles.
    std::mt19937 random(lines ? 7 : 11);
    std::uniform_int_distribution<int> place(0, kSize - 1);
    std::uniform_int_distribution<int> extent(1, 32);
    std::uniform_int_distribution<uint32_t> color(0, 0xFFFFFF);
    std::uniform_int_distribution<int> width(1, 3);
    std::vector<Figure> figures;
    for (int i = 0; i < kCalls; ++i) {
        int x = place(random);
        int y = place(random);
        // Rectangles get extents of 1 to 32. Lines get -15 to 16, so they run in all directions
        // and right may be less than left. A figure starting at 511 can reach past the 512-pixel
        // surface, which leaves clipping to both sides of the comparison.
        int dx = lines ? extent(random) - 16 : extent(random);
        int dy = lines ? extent(random) - 16 : extent(random);
        // The top byte makes the colour opaque for the front; the direct GDI cases mask it off,
        // since the high byte of a COLORREF must be zero. Rectangles carry a width of 1 that their
        // drawing does not use.
        figures.push_back({CGPRect(x, y, x + dx, y + dy), 0xFF000000 | color(random),
                           static_cast<uint16_t>(lines ? width(random) : 1)});
    }
    return figures;
}

// A memory device context holding a 32-bit top-down DIB section.
class MemoryBitmap
{
public:
    // The steps depend on each other: the section is created for the device context, then selected
    // into it. Members are initialised in the order they are declared, not in the order of this
    // list.
    MemoryBitmap(int width, int height)
        : m_dc(CountMade(::CreateCompatibleDC(nullptr))),
          m_bitmap(CreateTopDownDib(m_dc.Get(), width, height, &m_pixels)),
          m_selected(m_dc.Get(), m_bitmap.Get())
    {
    }
    // Null when no pixel memory was obtained, so one test by the caller covers a failed section as
    // well as a failed device context.
    HDC Get() const { return m_pixels != nullptr ? m_dc.Get() : nullptr; }
    uint32_t* GetPixels() const { return m_pixels; }

private:
    MemoryDC m_dc;
    // Declared before m_bitmap on purpose: its null initialiser must run before CreateTopDownDib
    // stores the address here. Declared after it, the initialiser would wipe the address out.
    uint32_t* m_pixels = nullptr;
    GdiBitmap m_bitmap;
    // Declared last and so destroyed first, while the bitmap and the device context it refers to
    // still exist.
    SelectGuard m_selected;
};

// Short texts of irregular lengths at irregular places.
struct Text
{
    int x;
    int y;
    std::string utf8;
    std::wstring wide;
};

std::vector<Text> MakeTexts()
{
    std::mt19937 random(13);
    std::uniform_int_distribution<int> place(0, kSize - 40);
    std::uniform_int_distribution<int> length(3, 24);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::vector<Text> texts;
    for (int i = 0; i < kTexts; ++i) {
        Text t{place(random), place(random), {}, {}};
        for (int n = length(random); n > 0; --n) {
            auto c = static_cast<char>(letter(random));
            // Letters a to z are one byte in UTF-8 and one UTF-16 unit, so the two strings match
            // character by character.
            t.utf8 += c;
            t.wide += static_cast<wchar_t>(c);
        }
        texts.push_back(t);
    }
    return texts;
}

// A bitmap with irregular colours and alpha.
RefPtr<CLQImageData> MakeAlphaBitmap()
{
    std::mt19937 random(17);
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(kBitmapSize, kBitmapSize, 0);
    // Each 32-bit random value fills a whole pixel, its alpha byte included.
    for (int i = 0; i < kBitmapSize * kBitmapSize; ++i)
        image->GetPixels()[i] = static_cast<uint32_t>(random());
    image->SetHasAlpha(true);
    return image;
}

} // namespace

int main()
{
    CQXVSurfaceGDI backEnd(nullptr);
    // The drawer is given its size before its device context is fetched and handed to the back
    // end, which then draws into a 512 x 512 area like that of the direct bitmap.
    backEnd.GetDrawer()->Resize(nullptr, CGPRect(0, 0, kSize, kSize), nullptr);
    backEnd.SetDC(backEnd.GetDrawer()->GetDC());
    IGPSurfaceImpl* front = IGPSurfaceImpl::Create(&backEnd);
    MemoryBitmap direct(kSize, kSize);
    // Everything below draws without further checks, so a missing surface or device context has to
    // end the program here.
    if (front == nullptr || backEnd.GetDC() == nullptr || direct.Get() == nullptr) {
        std::printf("the surfaces could not be made\n");
        return 1;
    }

    std::vector<Figure> rects = MakeFigures(false);
    PairMedians medians = TimeInterleaved(
        kRuns,
        [&] {
            for (const Figure& f : rects) {
                // A brush is built for each rectangle because the yardstick also creates and
                // deletes one for each.
                CGPBrush brush(f.color);
                front->FillRect(f.rect.left, f.rect.top, f.rect.right, f.rect.bottom, &brush);
            }
        },
        [&] {
            for (const Figure& f : rects) {
                HBRUSH brush = ::CreateSolidBrush(f.color & 0xFFFFFF);
                // Win32's FillRect leaves out the right and bottom edges, so a RECT from 10 to 14
                // covers four columns.
                RECT r{f.rect.left, f.rect.top, f.rect.right, f.rect.bottom};
                ::FillRect(direct.Get(), &r, brush);
                ::DeleteObject(brush);
            }
        });
    ReportPair("10000 FillRect, front + GDI back end", "FillRect on the DC", medians);

    std::vector<Figure> lines = MakeFigures(true);
    medians = TimeInterleaved(
        kRuns,
        [&] {
            for (const Figure& f : lines) {
                CGPPen pen;
                pen.Set(1, f.width, f.color, 0);
                front->DrawLine(f.rect.left, f.rect.top, f.rect.right, f.rect.bottom, &pen);
            }
        },
        [&] {
            for (const Figure& f : lines) {
                HPEN pen = ::CreatePen(PS_SOLID, f.width, f.color & 0xFFFFFF);
                // The previous pen is kept and selected again before the deletion, because GDI
                // does not delete a pen that is still selected into a device context.
                HGDIOBJ old = ::SelectObject(direct.Get(), pen);
                ::MoveToEx(direct.Get(), f.rect.left, f.rect.top, nullptr);
                ::LineTo(direct.Get(), f.rect.right, f.rect.bottom);
                ::SelectObject(direct.Get(), old);
                ::DeleteObject(pen);
            }
        });
    ReportPair("10000 DrawLine, front + GDI back end", "CreatePen + LineTo on the DC", medians);

    // Each layer is filled inside and blended down at alpha 128; the yardstick fills a
    // 256 x 256 bitmap and AlphaBlends it at constant alpha 128.
    MemoryBitmap scratch(kLayerSize, kLayerSize);
    // The yardstick's brush has the same colour as 0xCC6633, since a COLORREF holds blue, green,
    // red from high to low: red 33, green 66, blue CC.
    CGPBrush fill(0xFF3366CC);
    medians = TimeInterleaved(
        kRuns,
        [&] {
            for (int i = 0; i < kLayers; ++i) {
                // Spreads the layers while keeping them inside the surface. For i = 7, 259 % 256
                // gives 3, so the layer starts at (3, 1); the largest offset, 255, ends at column
                // 511.
                int at = (i * 37) % (kSize - kLayerSize);
                CGPRect layer(at, at / 2, at + kLayerSize, at / 2 + kLayerSize);
                // The fill must lie between BeginAlpha1 and EndAlpha to go into the layer. It
                // stays 8 pixels inside on each side, so part of every layer is left undrawn.
                front->BeginAlpha1(&layer, 128);
                front->FillRect(layer.left + 8, layer.top + 8, layer.right - 8, layer.bottom - 8, &fill);
                front->EndAlpha();
            }
        },
        [&] {
            HBRUSH brush = ::CreateSolidBrush(0xCC6633);
            // The fields are operation, flags, constant alpha and alpha format. With a format of 0
            // the alpha bytes of the source pixels are ignored and 128 applies to the whole
            // bitmap.
            BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
            for (int i = 0; i < kLayers; ++i) {
                int at = (i * 37) % (kSize - kLayerSize);
                // The scratch bitmap has its own origin, so the 8-pixel inset is the same for each
                // layer; only the blend below uses the moving offset.
                RECT r{8, 8, kLayerSize - 8, kLayerSize - 8};
                ::FillRect(scratch.Get(), &r, brush);
                ::AlphaBlend(direct.Get(), at, at / 2, kLayerSize, kLayerSize, scratch.Get(), 0, 0,
                             kLayerSize, kLayerSize, blend);
            }
            ::DeleteObject(brush);
        });
    ReportPair("100 alpha-128 layers of 256 x 256", "FillRect + AlphaBlend", medians);

    std::vector<Text> texts = MakeTexts();
    CGPFont font;
    // Matches the TRANSPARENT mode set on the yardstick's device context, so neither side has text
    // backgrounds to fill.
    font.SetTransparentBack(true);
    medians = TimeInterleaved(
        kRuns,
        [&] {
            for (const Text& t : texts)
                front->OutputText(t.x, t.y, t.utf8.c_str(), &font);
        },
        [&] {
            // Declared outside the loop, so the font lasts until all texts are drawn and the
            // previous font is selected again. The font is looked up once per run, not once per
            // text.
            SharedGdiFont made;
            HGDIOBJ previous = SelectGdiFont(direct.Get(), &font, 0, made);
            ::SetBkMode(direct.Get(), TRANSPARENT);
            for (const Text& t : texts)
                ::TextOutW(direct.Get(), t.x, t.y, t.wide.c_str(), static_cast<int>(t.wide.size()));
            ::SelectObject(direct.Get(), previous);
        });
    ReportPair("10000 OutputText, front + GDI back end", "TextOutW on the DC", medians);

    // Bitmaps with alpha: the back end opens a layer that keeps their alpha and AlphaBlends
    // the pixels from a DIB section; the yardstick AlphaBlends a section made once.
    RefPtr<CLQImageData> image = MakeAlphaBitmap();
    std::mt19937 random(19);
    // The largest start is 448, and 448 + 64 = 512, so every bitmap lies fully inside the surface
    // and none is clipped.
    std::uniform_int_distribution<int> place(0, kSize - kBitmapSize);
    std::vector<CGPPoint> places;
    for (int i = 0; i < kBitmaps; ++i)
        places.push_back(CGPPoint(place(random), place(random)));
    MemoryBitmap source(kBitmapSize, kBitmapSize);
    ::GdiFlush();
    // Writes straight into the section's memory. GDI may hold back drawing calls in a batch, so
    // the flush above has to come before the program touches the pixels itself.
    std::copy(image->GetPixels(), image->GetPixels() + kBitmapSize * kBitmapSize, source.GetPixels());
    medians = TimeInterleaved(
        kRuns,
        [&] {
            for (const CGPPoint& p : places) {
                // The destination has the size of the image, so no scaling enters the comparison.
                CGPRect destination(p.x, p.y, p.x + kBitmapSize, p.y + kBitmapSize);
                front->DrawBitmap3(image.Get(), &destination, 0, nullptr, false);
            }
        },
        [&] {
            // A constant alpha of 255 adds no fading of its own, which leaves the blending to the
            // alpha of each source pixel.
            BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            for (const CGPPoint& p : places)
                ::AlphaBlend(direct.Get(), p.x, p.y, kBitmapSize, kBitmapSize, source.Get(), 0, 0,
                             kBitmapSize, kBitmapSize, blend);
        });
    ReportPair("1000 DrawBitmap3 of 64 x 64 with alpha", "AlphaBlend on the DC", medians);

    // Without styles the painter fills opaque white.
    CLQBackgroundPainterDefault background;
    WidgetStateRecord record;
    // Holds the address of record, which must therefore live as long as the draws below use the
    // context.
    PainterContext context{0, nullptr, &record, nullptr, nullptr};
    const CGPRect cell(0, 0, kCellSize, kCellSize);
    medians = TimeInterleaved(
        kRuns,
        [&] {
            for (int i = 0; i < kPainterDraws; ++i)
                background.Draw(front, &cell, &context);
        },
        [&] {
            // Fills the same cell with the same opaque white through the front's own handier, so
            // the difference between the two times is what the painter adds.
            for (int i = 0; i < kPainterDraws; ++i)
                front->GetHandier()->FillRect(cell, 0xFFFFFFFFu);
        });
    ReportPair("100000 background draws of 64 x 64", "handier FillRect", medians);

    // The front was created on top of backEnd, so it is destroyed while that local object still
    // exists.
    front->Destroy();
    return 0;
}
