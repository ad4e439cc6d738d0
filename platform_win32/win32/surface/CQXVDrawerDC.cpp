#include "platform_win32/win32/surface/CQXVDrawerDC.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "GP/IGPBitmap.h"
#include "GP/IGPSurfacePieces.h"
#include "common/object/MakeRef.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/surface/GPPaintRecord.h"
#include "resource/images/CLQImageData.h"

// note [composing a layer]
// A layer L closes over the pixels it saved. Untouched is 0 for the bottom layer (what the
// window shows where nothing was drawn: transparent black) and NoPixel inside another
// layer. For each pixel of L, with cur the buffer pixel, saved the saved one and a the
// layer's alpha there (the key test, the mask, or the constant):
//
// | saved      | cur        | result                                                       |
// |------------|------------|--------------------------------------------------------------|
// | untouched  | NoPixel    | untouched                                                    |
// | untouched  | drawn      | cur with its alpha combined with a (below); nested layers    |
// |            |            | keep alpha 0 as 1, the bottom layer turns 1 into 0 and       |
// |            |            | premultiplies the colour for the layered window              |
// | something  | NoPixel    | saved                                                        |
// | something  | drawn      | t = the pixel's alpha combined with a; t < 2 shows saved     |
// |            |            | (untouched inside a hole), else cur blended over saved by t  |
//
// The combination: alpha 0 (what GDI leaves) takes a; any other alpha o becomes o * a / 256
// unless the layer keeps the pixels' own alpha; inside an envelope hole a result of 0 or
// 1 keeps o. In every product of this note, the premultiplication and the blend an alpha of
// 255 counts as one: the shift by 8 would take a step off every full channel, and an
// opaque colour would read back as 254 for 255. Pixels in the forbid region, and outside the alpha region
// while the layer has one, are left as they are.
//
// note [figures and colour alpha]
// Outside a colour-alpha bracket, or while its innermost value is 1, figures are drawn
// straight into the buffer, opaque. Otherwise a figure whose colour alpha is 2 or more is
// drawn into a constant-alpha layer of that alpha; one of alpha 0 or 1 is drawn straight
// in (and the back end then skips it) unless a hole bracket is in force, when it is drawn
// into a pass-through layer that fades what it drew when it closes.

namespace {

constexpr uint32_t kRgbMask = 0x00FFFFFF;

uint32_t WithAlpha(uint32_t pixel, uint32_t alpha)
{
    return (pixel & kRgbMask) | alpha << 24;
}

// value * alpha / 256, with full alpha leaving the value whole.
uint32_t Times(uint32_t value, uint32_t alpha)
{
    return alpha == 255 ? value : value * alpha >> 8;
}

// The product of two alphas, either of which counts as one when full.
uint32_t AlphaTimes(uint32_t first, uint32_t second)
{
    return first == 255 ? second : Times(first, second);
}

uint32_t Premultiplied(uint32_t pixel)
{
    uint32_t alpha = pixel >> 24;
    uint32_t blue = Times(pixel & 0xFF, alpha);
    uint32_t green = Times(pixel >> 8 & 0xFF, alpha);
    uint32_t red = Times(pixel >> 16 & 0xFF, alpha);
    return alpha << 24 | red << 16 | green << 8 | blue;
}

uint32_t Blend(uint32_t over, uint32_t under, uint32_t t)
{
    if (t == 255)
        return over | 0xFF000000;
    uint32_t result = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t channel = ((over >> shift & 0xFF) * t + (under >> shift & 0xFF) * (255 - t)) >> 8;
        result |= channel << shift;
    }
    return result;
}

bool HasPoint(const CGPRectList& list, int x, int y)
{
    return !list.IsEmpty() && list.PtInList(x, y);
}

} // namespace

CQXVDrawerDC::~CQXVDrawerDC()
{
    Clear();
}

bool CQXVDrawerDC::Clip(const CGPRect& rect, CGPRect& out) const
{
    CGPRect r(rect);
    r.Normalize();
    out.Set(std::clamp(r.left, 0, m_width), std::clamp(r.top, 0, m_height), std::clamp(r.right, 0, m_width),
            std::clamp(r.bottom, 0, m_height));
    return m_pixels != nullptr && out.left < out.right && out.top < out.bottom;
}

IGPPieceData* CQXVDrawerDC::GetFullPiece()
{
    ::GdiFlush();
    return m_pieces.GetFullPiece();
}

void CQXVDrawerDC::GetPiece(const CGPRect* rect, IGPPieceData** out)
{
    ::GdiFlush();
    m_pieces.GetPiece(rect, out);
}

void CQXVDrawerDC::SetPiece(const CGPRect* rect, IGPPieceData* piece)
{
    ::GdiFlush();
    m_pieces.SetPiece(rect, piece);
}

void CQXVDrawerDC::SetPiecePixel(int x, int y, uint32_t pixel)
{
    ::GdiFlush();
    m_pieces.SetPiecePixel(x, y, pixel);
}

void CQXVDrawerDC::UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece)
{
    ::GdiFlush();
    m_pieces.UpdatePiece(target, source, piece);
}

void CQXVDrawerDC::OverwritePiece(const CGPRect* rect, uint32_t pixel)
{
    ::GdiFlush();
    m_pieces.OverwritePiece(rect, pixel);
}

void CQXVDrawerDC::ZeroPiece(const CGPRect* rect)
{
    OverwritePiece(rect, 0);
}

IGPBitmap* CQXVDrawerDC::CopyToBitmap(const CGPRect* rect)
{
    CGPRect clip;
    if (rect == nullptr || !Clip(*rect, clip))
        return nullptr;
    RefPtr<CLQImageData> image =
        MakeRef<CLQImageData>(clip.right - clip.left, clip.bottom - clip.top, 0xFF000000);
    if (image && image->GetPixels() != nullptr)
        CopyPixels(image->GetPixels(), clip);
    return image.Leak();
}

bool CQXVDrawerDC::Resize(HDC dc, const CGPRect& rect, const GPPaintRecord* record)
{
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    CGPRect cleared(0, 0, width, height);
    if (width != m_width || height != m_height || m_pixels == nullptr) {
        Clear();
        MemoryDC memory(width > 0 && height > 0 ? CountMade(::CreateCompatibleDC(dc)) : nullptr);
        uint32_t* pixels = nullptr;
        GdiBitmap bitmap = memory ? CreateTopDownDib(memory.Get(), width, height, &pixels) : GdiBitmap();
        if (!bitmap)
            return false;
        m_initialBitmap = ::SelectObject(memory.Get(), bitmap.Get());
        m_dc = std::move(memory);
        m_bitmap = std::move(bitmap);
        m_pixels = pixels;
        m_width = width;
        m_height = height;
        m_pieces = CGPPixelPieces(m_pixels, width, height);
    } else if (record != nullptr && !record->presented.IsEmpty() && !m_perPixel) {
        // The paint shows only what its device context lets through; a layered window
        // shows the whole buffer.
        CGPRect presented(record->presented);
        presented.Offset(-rect.left, -rect.top);
        if (!Clip(presented, cleared))
            cleared.SetEmpty();
    }
    m_cleared = cleared;
    if (cleared.IsEmpty())
        return true;
    ::GdiFlush();
    for (int y = cleared.top; y < cleared.bottom; ++y)
        std::fill(Row(y) + cleared.left, Row(y) + cleared.right, 0u);
    return true;
}

void CQXVDrawerDC::Clear()
{
    if (m_dc && m_initialBitmap != nullptr)
        ::SelectObject(m_dc.Get(), m_initialBitmap);
    m_initialBitmap = nullptr;
    m_sourceSection.Release();
    m_dc.Reset();
    m_bitmap.Reset();
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
    m_cleared.SetEmpty();
    m_pieces = CGPPixelPieces(nullptr, 0, 0);
    m_holes.clear();
    m_envelopeHoles.clear();
    m_colorAlpha.clear();
    m_layers.clear();
    m_savedStores.clear();
}

void CQXVDrawerDC::Present(HWND window, HDC target, const CGPRect& rect, int sourceX, int sourceY)
{
    if (!m_dc)
        return;
    if (m_perPixel) {
        PresentLayered(window);
        return;
    }
    ::BitBlt(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_dc.Get(), sourceX,
             sourceY, SRCCOPY);
}

void CQXVDrawerDC::PresentLayered(HWND window)
{
    LONG_PTR style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    if ((style & WS_EX_LAYERED) == 0)
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
    RECT placed{};
    if (!::GetWindowRect(window, &placed))
        return;
    POINT position{placed.left, placed.top};
    SIZE size{placed.right - placed.left, placed.bottom - placed.top};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiFlush();
    ::UpdateLayeredWindow(window, nullptr, &position, &size, m_dc.Get(), &source, 0, &blend, ULW_ALPHA);
}

void CQXVDrawerDC::PutPixels(const uint32_t* pixels, const CGPRect& rect, int strideBytes)
{
    CGPRect clip;
    if (pixels == nullptr || !Clip(rect, clip))
        return;
    size_t stride = strideBytes > 0 ? static_cast<size_t>(strideBytes) / sizeof(uint32_t)
                                    : static_cast<size_t>(rect.right - rect.left);
    const uint32_t* source =
        pixels + static_cast<size_t>(clip.top - rect.top) * stride + (clip.left - rect.left);
    ::GdiFlush();
    for (int y = clip.top; y < clip.bottom; ++y, source += stride)
        std::copy(source, source + (clip.right - clip.left), Row(y) + clip.left);
}

void CQXVDrawerDC::CopyPixels(uint32_t* destination, const CGPRect& rect)
{
    CGPRect clip;
    if (destination == nullptr || !Clip(rect, clip))
        return;
    ::GdiFlush();
    for (int y = clip.top; y < clip.bottom; ++y)
        destination = std::copy(Row(y) + clip.left, Row(y) + clip.right, destination);
}

void CQXVDrawerDC::TakeAlpha(uint8_t* destination, const CGPRect& rect)
{
    CGPRect clip;
    if (!Clip(rect, clip))
        return;
    ::GdiFlush();
    for (int y = clip.top; y < clip.bottom; ++y) {
        for (uint32_t* pixel = Row(y) + clip.left; pixel != Row(y) + clip.right; ++pixel) {
            if (destination != nullptr)
                *destination++ = static_cast<uint8_t>(*pixel >> 24);
            *pixel = NoPixel;
        }
    }
}

void CQXVDrawerDC::AllocateMask(CQXVDrawerLayer& layer)
{
    if (layer.IsPassThrough())
        return;
    size_t size = static_cast<size_t>(layer.Width()) * static_cast<size_t>(layer.Height());
    layer.mask.reset(new (std::nothrow) uint8_t[size]);
    if (layer.mask != nullptr)
        std::memset(layer.mask.get(), 255, size);
}

CQXVDrawerLayer* CQXVDrawerDC::PushLayer(bool passThrough, const CGPRect& rect, uint32_t fill)
{
    auto layer = std::unique_ptr<CQXVDrawerLayer>(new (std::nothrow) CQXVDrawerLayer);
    if (layer == nullptr)
        return nullptr;
    CQXVDrawerLayer* below = GetTopLayer();
    Clip(rect, layer->rect);
    if (below != nullptr)
        layer->rect.Intersect(below->rect);
    if (layer->rect.right < layer->rect.left || layer->rect.bottom < layer->rect.top)
        layer->rect.SetEmpty();
    uint32_t belowTotal = below != nullptr ? below->savedTotal : 0;
    layer->savedTotal = belowTotal;
    bool saves = !passThrough && belowTotal < kSavedLimit && m_pixels != nullptr && !layer->rect.IsEmpty();
    if (saves && SaveUnder(*layer, fill)) {
        uint64_t total =
            belowTotal + static_cast<uint64_t>(layer->Width()) * static_cast<uint64_t>(layer->Height()) * 4;
        layer->savedTotal = static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
    }
    m_layers.push_back(std::move(layer));
    return m_layers.back().get();
}

bool CQXVDrawerDC::SaveUnder(CQXVDrawerLayer& layer, uint32_t fill)
{
    int width = layer.Width();
    const size_t depth = m_layers.size();
    try {
        if (m_savedStores.size() <= depth)
            m_savedStores.resize(depth + 1);
        std::vector<uint32_t>& store = m_savedStores[depth];
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(layer.Height());
        if (store.size() < count)
            store.resize(count);
        layer.saved = store.data();
    } catch (const std::bad_alloc&) {
        return false;
    }
    ::GdiFlush();
    uint32_t* saved = layer.saved;
    for (int y = layer.rect.top; y < layer.rect.bottom; ++y, saved += width) {
        uint32_t* row = Row(y) + layer.rect.left;
        std::copy(row, row + width, saved);
        std::fill(row, row + width, fill);
    }
    return true;
}

bool CQXVDrawerDC::OpenAlphaLayer(const CGPRect& rect, uint8_t alpha, bool keepOwnAlpha, uint32_t fill)
{
    CQXVDrawerLayer* layer = PushLayer(alpha < 2, rect, fill);
    if (layer != nullptr) {
        layer->alpha = alpha;
        layer->keepOwnAlpha = keepOwnAlpha;
    }
    return alpha > 1;
}

bool CQXVDrawerDC::OpenKeyLayer(const CGPRect& rect, uint32_t key)
{
    CQXVDrawerLayer* layer = PushLayer(false, rect, NoPixel);
    if (layer != nullptr) {
        layer->kind = CQXVDrawerLayer::Kind::ColorKey;
        layer->key = key;
    }
    return true;
}

void CQXVDrawerDC::CloseLayer()
{
    if (m_layers.empty())
        return;
    std::unique_ptr<CQXVDrawerLayer> layer = std::move(m_layers.back());
    m_layers.pop_back();
    if (!layer->IsPassThrough())
        Compose(*layer, m_layers.empty());
    else
        FadePassThrough(*layer);
    // Only the shallow depths every paint reaches keep their store: a deep nest once would
    // otherwise hold its saved pixels for the window's life.
    const size_t depth = m_layers.size();
    if (depth >= kKeptStoreDepths && depth < m_savedStores.size())
        std::vector<uint32_t>().swap(m_savedStores[depth]);
}

// A pass-through layer drawn inside a hole fades what it drew by its alpha; alpha 0
// leaves the pixels undrawn.
void CQXVDrawerDC::FadePassThrough(const CQXVDrawerLayer& layer)
{
    if (m_pixels == nullptr || layer.rect.top < 0 || layer.rect.top >= m_height || !TopIsOne(m_holes))
        return;
    ::GdiFlush();
    for (int y = layer.rect.top; y < layer.rect.bottom; ++y) {
        for (uint32_t* pixel = Row(y) + layer.rect.left; pixel != Row(y) + layer.rect.right; ++pixel)
            *pixel = layer.alpha != 0 ? WithAlpha(*pixel, AlphaTimes(*pixel >> 24, layer.alpha)) : NoPixel;
    }
}

// See note [composing a layer].
void CQXVDrawerDC::Compose(const CQXVDrawerLayer& layer, bool bottom)
{
    if (m_pixels == nullptr || layer.rect.top < 0 || layer.rect.top >= m_height)
        return;
    const CQXVDrawerLayer* below = GetTopLayer();
    int dx = below != nullptr ? layer.rect.left - below->rect.left : 0;
    int dy = below != nullptr ? layer.rect.top - below->rect.top : 0;
    uint32_t untouched = bottom ? 0 : NoPixel;
    bool hole = TopIsOne(m_holes);
    bool envelope = TopIsOne(m_envelopeHoles);
    const uint32_t* saved = layer.saved;
    // Invariant over the layer: whether any pixel may be skipped for the regions.
    const bool regions = !layer.forbidRegion.IsEmpty() || !layer.alphaEverywhere;
    ::GdiFlush();
    for (int r = 0; r < layer.Height(); ++r) {
        uint32_t* row = Row(layer.rect.top + r) + layer.rect.left;
        for (int c = 0; c < layer.Width(); ++c) {
            uint32_t under = *saved++;
            if (regions && (HasPoint(layer.forbidRegion, c, r) ||
                            (!layer.alphaEverywhere &&
                             !layer.alphaRegion.PtInList(layer.rect.left + c, layer.rect.top + r))))
                continue;
            uint32_t& cur = row[c];
            uint32_t own = cur >> 24;
            if (under == untouched) {
                if (cur == NoPixel) {
                    cur = untouched;
                    continue;
                }
                uint32_t result = own;
                if (!layer.keepOwnAlpha) {
                    uint32_t a = layer.AlphaAt(cur, c, r);
                    if (own == 0)
                        result = a;
                    else if (!(envelope && AlphaTimes(own, a) <= 1))
                        result = AlphaTimes(own, a);
                }
                if (!bottom)
                    cur = WithAlpha(cur, result == 0 ? 1 : result);
                else
                    cur = Premultiplied(WithAlpha(cur, result == 1 ? 0 : result));
            } else if (cur == NoPixel) {
                cur = under;
            } else {
                // A layer that keeps the pixels' own alpha never asks its own.
                uint32_t t = layer.keepOwnAlpha ? own
                             : own == 0         ? layer.AlphaAt(cur, c, r)
                                                : AlphaTimes(layer.AlphaAt(cur, c, r), own);
                if (t >= 2)
                    cur = Blend(cur, under, t);
                else if (hole)
                    cur = untouched;
                else
                    cur = WithAlpha(under, below != nullptr ? below->AlphaAt(under, dx + c, dy + r) : 255);
            }
        }
    }
}

bool CQXVDrawerDC::BeginFigure(const CGPRect& rect, uint8_t colorAlpha, bool keepOwnAlpha)
{
    if (ColoursOpaque() || (!TopIsOne(m_holes) && colorAlpha < 2))
        return true;
    CQXVDrawerLayer* layer = PushLayer(colorAlpha < 2, rect, NoPixel);
    if (layer == nullptr)
        return true;
    layer->alpha = colorAlpha;
    layer->keepOwnAlpha = keepOwnAlpha;
    return false;
}

void CQXVDrawerDC::EndFigure(bool direct)
{
    if (!direct)
        CloseLayer();
}

bool CQXVDrawerDC::BeginBitmap(const CGPRect& rect, IGPBitmap* bitmap, bool plain)
{
    if (plain || bitmap == nullptr || bitmap->GetIgnoreAlpha() || !bitmap->HasAlpha())
        return true;
    CQXVDrawerLayer* layer = PushLayer(false, rect, 0);
    if (layer == nullptr)
        return true;
    layer->keepOwnAlpha = true;
    layer->alpha = 2;
    return false;
}

void CQXVDrawerDC::SetAlphaFull()
{
    if (CQXVDrawerLayer* layer = GetTopLayer())
        layer->alphaEverywhere = true;
}

void CQXVDrawerDC::SetAlphaRegion(const CGPRectList* region)
{
    CQXVDrawerLayer* layer = GetTopLayer();
    if (layer == nullptr)
        return;
    layer->alphaEverywhere = false;
    if (region != nullptr)
        layer->alphaRegion = *region;
    else
        layer->alphaRegion.RemoveAll();
}

void CQXVDrawerDC::SetForbidAlpha(const CGPRectList* region)
{
    CQXVDrawerLayer* layer = GetTopLayer();
    if (layer == nullptr)
        return;
    layer->forbidRegion.RemoveAll();
    if (region != nullptr)
        layer->forbidRegion.AppendOffset(*region, layer->rect.left, layer->rect.top);
}
