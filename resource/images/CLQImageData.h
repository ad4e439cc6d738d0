#pragma once

#include <cstdint>
#include <memory>

#include "GP/IGPBitmapHook.h"
#include "GP/IGPBitmapImpl.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/RefPtr.h"

class CLQImageDatas;

// The most pixels a picture holds (256 MiB of pixels). Readers hold a declared size
// against it before they allocate anything for it, so a few bytes of header cannot ask
// for gigabytes.
inline constexpr int64_t kLargestPicturePixels = int64_t{1} << 26;
// True when width x height is positive and within kLargestPicturePixels.
[[nodiscard]] bool IsPictureSize(int64_t width, int64_t height);
// Replaces an owned picture name (null for none) with a copy of the text.
void ReplacePictureName(char** name, const char* text);

// A bitmap that owns its pixels: width x height 32-bit pixels, blue in bits 0-7 and alpha
// in bits 24-31, storage row 0 at the top. Made with one reference for its creator.
// Reads outside the picture answer 0 and writes outside are ignored; a picture whose
// allocation failed or whose area is 0 has no pixels and every pixel operation does
// nothing. A picture made during a load holds the load's hook (IGPBitmapHook), which may
// change its size before it allocates and veto or move each SetPixel. Frames of a frame
// set (CLQImageDatas) link to the next frame and to their set, neither owned. Used by one
// thread at a time.
class CLQImageData : public CLQDataObjectImpl<IGPBitmapImpl>
{
public:
    // An empty picture: 0 x 0, no pixels, no hook.
    CLQImageData();
    // An empty picture holding a reference to the hook (none for null); what readers start from.
    explicit CLQImageData(IGPBitmapHook* hook);
    // The other picture's size and a copy of its pixels, holding the hook; name, delay,
    // flags and tag are not copied.
    CLQImageData(CLQImageData& other, IGPBitmapHook* hook);
    // Allocate (width, height, fill), no hook.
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
    // Own delay when non-zero, else the owning set's.
    int GetDelay() override;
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
    // Own flag; when it is clear, the owning set's.
    bool GetIgnoreAlpha() override;
    void SetIgnoreAlpha(bool ignore) override { m_ignoreAlpha = ignore; }
    void Reserved2(int, int) override {}
    // Allocate (width, height, opaque black).
    void Reset(int width, int height) override { Allocate(width, height, 0xFF000000); }

    int GetFrameCount() override { return 0; }
    void GetBounds(CGPRect* bounds) override;
    void GetPixelRGBA(int row, int column, uint8_t* red, uint8_t* green, uint8_t* blue,
                      uint8_t* alpha) override;
    // One pixel from its channels, the row counted from the bottom: row r is storage row
    // height - 1 - r, after the hook accepted (and perhaps moved) the position. The image
    // readers write pixels this way.
    void SetPixel(int row, int column, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) override;

    // The hook may change the size first. An area <= 0 or above kLargestPicturePixels frees
    // the pixels and keeps the old size; the current size refills every pixel; any other
    // size stores the size and allocates pixels filled with the pixel value (none when the
    // allocation fails).
    void Allocate(int width, int height, uint32_t fill);
    // Allocate without the fill: pixels are left as they were or as the allocation gave
    // them, for a reader that writes every pixel before the picture is read. True when the
    // picture has pixels.
    bool AllocateUnfilled(int width, int height);
    // Copies width pixels into storage row row (counted from the top); nothing outside the
    // picture, without pixels or for null pixels.
    void SetRow(int row, const uint32_t* pixels);
    // Width pixels as the row counted from the bottom, as SetPixel counts: whole with no
    // hook, else pixel by pixel through SetPixel so that the hook sees every write.
    void WriteRow(int row, const uint32_t* pixels);
    // A whole pixel at a storage position; false outside or without pixels.
    bool SetPixelValue(int row, int column, uint32_t value);
    // One byte of the pixel at a storage position: channel 0 red, 1 green, 2 blue; other
    // channels and positions outside are ignored.
    void SetChannel(int row, int column, uint8_t value, int channel);
    // Every byte of the buffer.
    void FillBytes(uint8_t value);
    // min(count, the buffer's bytes) bytes to the start of the buffer; a negative count
    // means the whole buffer.
    void SetPixelBytes(const void* bytes, int64_t count);
    // Alpha 255 everywhere.
    void SetAllOpaque();

    IGPBitmapHook* GetHook() const { return m_hook.Get(); }
    CLQImageData* GetNextFrame() const { return m_nextFrame; }
    void SetNextFrame(CLQImageData* next) { m_nextFrame = next; }
    CLQImageDatas* GetOwningSet() const { return m_owningSet; }
    void SetOwningSet(CLQImageDatas* set) { m_owningSet = set; }

private:
    bool Holds(int row, int column) const;
    uint32_t& At(int row, int column) const;
    // Alpha 255 everywhere, then alpha 0 where the mode says the colour is transparent.
    void KeyEdgeRuns(uint32_t key);

    CLQImageData* m_nextFrame = nullptr;  // not owned
    CLQImageDatas* m_owningSet = nullptr; // not owned; null for a free picture
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<uint32_t[]> m_pixels; // width x height, null when there are none
    RefPtr<IGPBitmapHook> m_hook;
    bool m_hasAlpha = false;
    bool m_ignoreAlpha = false;
    int16_t m_tag = 0;
    int m_delay = 0;
    char* m_name = nullptr; // owned copy, null for none
};
