#pragma once

#include <cstdint>
#include <memory>

#include "GP/IGPBitmap.h"
#include "common/object/CLQDataObjectImpl.h"

// A bitmap that owns its pixels: width x height 32-bit pixels, blue in bits 0-7 and alpha
// in bits 24-31, storage row 0 at the top. Made with one reference for its creator.
// Reads outside the picture answer 0 and writes outside are ignored; a picture whose
// allocation failed or whose area is 0 has no pixels and every pixel operation does
// nothing. Used by one thread at a time.
class CLQImageData final : public CLQDataObjectImpl<IGPBitmap>
{
public:
    // An empty picture: 0 x 0, no pixels.
    CLQImageData();
    // Allocate (width, height, fill).
    CLQImageData(int width, int height, uint32_t fill);
    ~CLQImageData() override;

    const char* GetTypeName() override { return "IGPBitmap"; }
    // Readers that hold the picture only as an object (a cursor value) tell it by the
    // type name that begins its identifier.
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    IQXVObjectIterator* CreateIterator() override { return nullptr; }

    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    int16_t GetTag() override { return m_tag; }
    void SetTag(int16_t tag) override { m_tag = tag; }
    int GetDelay() override { return m_delay; }
    void SetDelay(int milliseconds) override { m_delay = milliseconds; }
    bool HasAlpha() override { return m_hasAlpha; }
    void SetHasAlpha(bool hasAlpha) override { m_hasAlpha = hasAlpha; }
    int GetImageCount() override { return 1; }
    // Itself for 0.
    IGPImage* GetFrame(int index) override { return index == 0 ? this : nullptr; }
    // A single picture has no frames to select or clear.
    void SelectFrame(int) override {}
    void ClearFrames() override {}
    const char* GetName() override { return m_name != nullptr ? m_name : ""; }
    void SetName(const char* name) override;

    uint32_t* GetPixels() override { return m_pixels.get(); }
    void CopyPixels(uint32_t* destination, const CGPRect* rect) override;
    IGPBitmap* CreateSubBitmap(int x, int y, int width, int height) override;
    uint32_t SamplePixel(float row, float column) override;
    uint32_t GetPixel(int row, int column) override;
    void Reserved1(int, int) override {}
    void SetTransparentColor(int mode, uint32_t color) override;
    void ApplyMask(const uint8_t* mask, int rowBytes, int rows) override;
    bool GetIgnoreAlpha() override { return m_ignoreAlpha; }
    void SetIgnoreAlpha(bool ignore) override { m_ignoreAlpha = ignore; }
    void Reserved2(int, int) override {}
    // Allocate (width, height, opaque black).
    void Reset(int width, int height) override { Allocate(width, height, 0xFF000000); }

    // An area <= 0 frees the pixels and keeps the old size; the current size refills
    // every pixel; any other size stores the size and allocates pixels filled with the
    // pixel value (none when the allocation fails).
    void Allocate(int width, int height, uint32_t fill);
    // One pixel from its channels, the row counted from the bottom: row r is storage row
    // height - 1 - r. The image readers write rows this way.
    void SetPixel(int row, int column, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    // Copies width pixels into storage row row (counted from the top); nothing outside the
    // picture, without pixels or for null pixels.
    void SetRow(int row, const uint32_t* pixels);

private:
    bool Holds(int row, int column) const;
    uint32_t& At(int row, int column) const;
    // Alpha 255 everywhere, then alpha 0 where the mode says the colour is transparent.
    void KeyEdgeRuns(uint32_t key);

    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<uint32_t[]> m_pixels; // width x height, null when there are none
    bool m_hasAlpha = false;
    bool m_ignoreAlpha = false;
    int16_t m_tag = 0;
    int m_delay = 0;
    char* m_name = nullptr; // owned copy, null for none
};
