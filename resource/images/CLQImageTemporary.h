#pragma once

#include <cstddef>
#include <cstdint>

#include "GP/IGPBitmapImpl.h"
#include "GP/IGPSurfacePieces.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQDataObjectImpl.h"

// A bitmap view over a pixel buffer it does not own: width x height pixels, rows top to
// bottom, of which only the clip rectangle is reachable. Positions (row, column) are
// absolute buffer positions; reads outside the clip answer NoPixel (GetPixel) or zeros
// (GetPixelRGBA), writes outside are ignored. The caller keeps the buffer alive. Counted
// when the registry hands one out (one reference for the caller); the platform's
// transformer parts make it on the stack, where nothing counts it.
class CLQImageTemporary final : public CLQDataObjectImpl<IGPBitmapImpl>
{
public:
    // The clip is (0, 0, width, height) intersected with the given rectangle; a null
    // buffer or a size <= 0 leaves nothing reachable.
    CLQImageTemporary(uint32_t* pixels, int width, int height, const CGPRect& clip);
    ~CLQImageTemporary() override;
    CLQImageTemporary(const CLQImageTemporary&) = delete;
    CLQImageTemporary& operator=(const CLQImageTemporary&) = delete;

    const char* GetTypeName() override { return "IGPBitmap"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }

    int GetWidth() const { return m_clip.right - m_clip.left; }
    int GetHeight() const { return m_clip.bottom - m_clip.top; }
    int GetWidth() override { return m_clip.right - m_clip.left; }
    int GetHeight() override { return m_clip.bottom - m_clip.top; }
    int16_t GetTag() override { return 0; }
    void SetTag(int16_t) override {}
    int GetDelay() override { return m_delay; }
    void SetDelay(int milliseconds) override { m_delay = milliseconds; }
    bool HasAlpha() override { return false; }
    void SetHasAlpha(bool) override {}
    int GetImageCount() override { return 1; }
    IGPImage* GetFrame(int index) override { return index == 0 ? this : nullptr; }
    void SelectFrame(int) override {}
    void ClearFrames() override {}
    const char* GetName() override { return m_name != nullptr ? m_name : ""; }
    void SetName(const char* name) override;

    // The address of the clip's top-left pixel; rows are the buffer's width apart. Null
    // when nothing is reachable.
    uint32_t* GetPixels() const;
    uint32_t* GetPixels() override { return static_cast<const CLQImageTemporary*>(this)->GetPixels(); }
    // A view copies nothing and makes no sub-bitmaps.
    void CopyPixels(uint32_t*, const CGPRect*) override {}
    IGPBitmap* CreateSubBitmap(int, int, int, int) override { return nullptr; }
    uint32_t SamplePixel(float row, float column) override;
    uint32_t GetPixel(int row, int column) const { return Holds(row, column) ? At(row, column) : NoPixel; }
    uint32_t GetPixel(int row, int column) override { return Holds(row, column) ? At(row, column) : NoPixel; }
    void Reserved1(int, int) override {}
    void SetTransparentColor(int, uint32_t) override {}
    void ApplyMask(const uint8_t*, int, int) override {}
    bool GetIgnoreAlpha() override { return m_ignoreAlpha; }
    void SetIgnoreAlpha(bool ignore) override { m_ignoreAlpha = ignore; }
    void Reserved2(int, int) override {}
    void Reset(int, int) override {}

    int GetFrameCount() override { return 0; }
    const CGPRect& GetBounds() const { return m_clip; }
    void GetBounds(CGPRect* bounds) override
    {
        if (bounds != nullptr)
            *bounds = m_clip;
    }
    // The four bytes of the pixel; all 0 outside.
    void GetPixelRGBA(int row, int column, uint8_t* red, uint8_t* green, uint8_t* blue, uint8_t* alpha) const;
    void GetPixelRGBA(int row, int column, uint8_t* red, uint8_t* green, uint8_t* blue,
                      uint8_t* alpha) override
    {
        static_cast<const CLQImageTemporary*>(this)->GetPixelRGBA(row, column, red, green, blue, alpha);
    }
    // The row counts from the top (no flip), only inside the clip.
    void SetPixel(int row, int column, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) override;

    // Right and bottom edges excluded.
    bool Holds(int row, int column) const
    {
        return row >= m_clip.top && row < m_clip.bottom && column >= m_clip.left && column < m_clip.right;
    }
    // Unchecked: callers test Holds first.
    uint32_t At(int row, int column) const
    {
        return m_pixels[static_cast<size_t>(row) * static_cast<size_t>(m_width) +
                        static_cast<size_t>(column)];
    }

private:
    uint32_t* m_pixels; // not owned
    int m_width;        // row length in pixels
    CGPRect m_clip;
    bool m_ignoreAlpha = false;
    int m_delay = 0;
    char* m_name = nullptr; // owned copy, null for none
};
