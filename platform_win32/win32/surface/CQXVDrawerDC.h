#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "gui/painting/pieces/CGPPixelPieces.h"
#include "gui/painting/pieces/IGPSurfacePiecesImpl.h"
#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/surface/CQXVDrawerLayer.h"
#include "platform_win32/win32/surface/CQXVSourceSection.h"

struct GPPaintRecord;

// The off-screen pixel buffer of the GDI back ends: a 32-bit top-down DIB section selected
// into a memory device context, on which GDI draws; the alpha layers that give the drawing
// interface its alpha, hole and colour-alpha brackets; and the presenting of the buffer on
// a window, by block transfer or, for a window with an image transparence, as a per-pixel
// alpha layered window. Its pieces are the buffer's pixels.
//
// Pixels carry blue in bits 0-7 and alpha in bits 24-31. GDI leaves alpha 0 in what it
// draws; layers open by filling their rectangle with NoPixel, so that pixels still holding
// it when they close were not drawn. Rectangles are clipped to the buffer. Without a
// buffer (before the first Resize, or after one that failed) every pixel operation does
// nothing and layers save nothing. Used on the window's thread.
class CQXVDrawerDC final : public IGPSurfacePiecesImpl
{
public:
    // The open layers together save at most this many bytes; layers opened beyond it are
    // pass-through.
    static constexpr uint32_t kSavedLimit = 0x08100000;
    // The layer depths whose saved-pixel store outlives the layer (see m_savedStores).
    static constexpr size_t kKeptStoreDepths = 4;

    // perPixel: the window is presented as a per-pixel alpha layered window.
    explicit CQXVDrawerDC(bool perPixel) : m_perPixel(perPixel) {}
    ~CQXVDrawerDC() override;
    CQXVDrawerDC(const CQXVDrawerDC&) = delete;
    CQXVDrawerDC& operator=(const CQXVDrawerDC&) = delete;

    IGPPieceData* GetFullPiece() override;
    void GetPiece(const CGPRect* rect, IGPPieceData** out) override;
    void SetPiece(const CGPRect* rect, IGPPieceData* piece) override;
    void SetPiecePixel(int x, int y, uint32_t pixel) override;
    void UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece) override;
    void OverwritePiece(const CGPRect* rect, uint32_t pixel) override;
    void ZeroPiece(const CGPRect* rect) override;
    // A new opaque-black bitmap of the clamped rectangle's size holding its pixels, owned
    // by the caller; null when nothing of the rectangle lies in the buffer.
    IGPBitmap* CopyToBitmap(const CGPRect* rect) override;

    // Makes the buffer the rectangle's size when it is another size (everything cleared
    // first; dc is what the memory device context is made compatible with), then sets
    // every pixel to 0; a kept buffer presented by block transfer clears only the record's
    // presented rectangle when it has one (the pixels it shows). False when there is no
    // buffer afterwards.
    bool Resize(HDC dc, const CGPRect& rect, const GPPaintRecord* record);
    // Deletes the device context, the bitmap and the kept source section, forgets the
    // pixels, empties the value stacks and closes every layer without composing it.
    void Clear();
    // Puts the rectangle's size of pixels from (sourceX, sourceY) at the rectangle on the
    // target; a per-pixel layered window gets the whole buffer as its image instead.
    void Present(HWND window, HDC target, const CGPRect& rect, int sourceX, int sourceY);
    // Copies rows into the rectangle; a stride of 0 or less means the rectangle's width.
    void PutPixels(const uint32_t* pixels, const CGPRect& rect, int strideBytes);
    // The rectangle's rows, one after the other, into destination.
    void CopyPixels(uint32_t* destination, const CGPRect& rect);
    // Every pixel's alpha byte into destination (row by row; null: dropped), the pixel
    // then set to NoPixel.
    void TakeAlpha(uint8_t* destination, const CGPRect& rect);
    // A layer that saved pixels gets a mask of 255 over its rectangle.
    void AllocateMask(CQXVDrawerLayer& layer);

    HDC GetDC() const { return m_dc.Get(); }
    // The section bitmap draws blend or stretch from, kept until Clear.
    CQXVSourceSection& GetSourceSection() { return m_sourceSection; }
    // The GDI objects kept beside the buffer's own between draws.
    int KeptObjects() const { return m_sourceSection.KeptObjects(); }
    // The pixels' room kept for the layers' saved pixels between paints.
    size_t KeptSavedPixels() const
    {
        size_t kept = 0;
        for (const std::vector<uint32_t>& store : m_savedStores)
            kept += store.size();
        return kept;
    }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsPerPixel() const { return m_perPixel; }
    // The part of the buffer the last Resize cleared: all of it, or what a paint shows.
    const CGPRect& GetCleared() const { return m_cleared; }
    // The buffer, null without one; pixel (x, y) is at y * width + x.
    uint32_t* GetPixels() const { return m_pixels; }

    // Opens a layer over the rectangle (clamped to the buffer and the layer below), saving
    // the pixels under it and filling it with the fill value; pass-through layers, empty
    // ones and those beyond the saved-size limit save nothing. Null when the layer cannot
    // be made.
    CQXVDrawerLayer* PushLayer(bool passThrough, const CGPRect& rect, uint32_t fill);
    // The innermost layer, null when none is open.
    CQXVDrawerLayer* GetTopLayer() const { return m_layers.empty() ? nullptr : m_layers.back().get(); }
    // A constant-alpha layer; alpha below 2 makes it pass-through. Answers alpha > 1.
    bool OpenAlphaLayer(const CGPRect& rect, uint8_t alpha, bool keepOwnAlpha, uint32_t fill);
    // A layer in which pixels drawn in the key's RGB show what lies below; true.
    bool OpenKeyLayer(const CGPRect& rect, uint32_t key);
    // Blends the innermost layer back over what it saved and closes it.
    void CloseLayer();
    // Whether a figure of this colour alpha is drawn straight into the buffer (true) or
    // into a layer opened for it (false); see note [figures and colour alpha].
    bool BeginFigure(const CGPRect& rect, uint8_t colorAlpha, bool keepOwnAlpha);
    void EndFigure(bool direct);
    // A bitmap with meaningful alpha is drawn into a layer that keeps it (false), unless
    // plain is set or the bitmap is null, opaque or treated as opaque (true).
    bool BeginBitmap(const CGPRect& rect, IGPBitmap* bitmap, bool plain);
    // Colours are drawn opaque: no colour-alpha bracket, or the innermost value is 1.
    bool ColoursOpaque() const { return m_colorAlpha.empty() || m_colorAlpha.back() == 1; }

    void PushHole(uint32_t value) { m_holes.push_back(value); }
    void PopHole() { PopValue(m_holes); }
    void PushEnvelopeHole(uint32_t value) { m_envelopeHoles.push_back(value); }
    void PopEnvelopeHole() { PopValue(m_envelopeHoles); }
    void PushColorAlpha(uint32_t value) { m_colorAlpha.push_back(value); }
    void PopColorAlpha() { PopValue(m_colorAlpha); }

    // The innermost layer's alpha applies everywhere again / only inside the list; the
    // listed pixels (buffer coordinates) keep their old values. Nothing without a layer.
    void SetAlphaFull();
    void SetAlphaRegion(const CGPRectList* region);
    void SetForbidAlpha(const CGPRectList* region);

private:
    static void PopValue(std::vector<uint32_t>& stack)
    {
        if (!stack.empty())
            stack.pop_back();
    }
    static bool TopIsOne(const std::vector<uint32_t>& stack) { return !stack.empty() && stack.back() == 1; }

    // The rectangle within the buffer; false when nothing is left.
    bool Clip(const CGPRect& rect, CGPRect& out) const;
    uint32_t* Row(int y) const { return m_pixels + static_cast<size_t>(y) * static_cast<size_t>(m_width); }
    // Saves the pixels under the layer and fills its rectangle; false when the saved
    // pixels cannot be allocated.
    bool SaveUnder(CQXVDrawerLayer& layer, uint32_t fill);
    void Compose(const CQXVDrawerLayer& layer, bool bottom);
    void FadePassThrough(const CQXVDrawerLayer& layer);
    void PresentLayered(HWND window);

    bool m_perPixel;
    CGPRect m_cleared; // see GetCleared
    int m_width = 0;
    int m_height = 0;
    MemoryDC m_dc;
    GdiBitmap m_bitmap;                // selected into m_dc while both exist
    HGDIOBJ m_initialBitmap = nullptr; // what m_dc held before m_bitmap
    uint32_t* m_pixels = nullptr;      // owned by m_bitmap
    CGPPixelPieces m_pieces{nullptr, 0, 0};
    CQXVSourceSection m_sourceSection;
    std::vector<std::unique_ptr<CQXVDrawerLayer>> m_layers; // innermost last
    // The pixels saved under the open layers, one store per depth, kept after the layer
    // closes: a paint opens its layers again at the same depths, and memory fresh from the
    // system costs a page fault per page on first touch (a window-sized layer every paint
    // spent more in the kernel than in drawing). Freed by Clear.
    std::vector<std::vector<uint32_t>> m_savedStores;
    std::vector<uint32_t> m_holes;
    std::vector<uint32_t> m_envelopeHoles;
    std::vector<uint32_t> m_colorAlpha;
};
