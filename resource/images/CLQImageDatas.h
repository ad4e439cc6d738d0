#pragma once

#include <cstdint>

#include "GP/IGPBitmapImpl.h"
#include "common/object/CLQDataObjectImpl.h"

class CLQImageData;

// A frame set: the frames of an icon file, an animated picture or a multi-page document,
// each owned by the set and deleted with it whatever its reference count. Most requests
// answer the current frame's values; the delay, name and ignore-alpha flag are the set's
// own, and frames without their own delay or flag inherit the set's. Made with one
// reference for its creator. Used by one thread at a time.
class CLQImageDatas final : public CLQDataObjectImpl<IGPBitmapImpl>
{
public:
    // count = capacity = n empty slots; n < 1 gives no frames and room for 8.
    explicit CLQImageDatas(int n);
    // Deletes the first count frames, then the array.
    ~CLQImageDatas() override;
    CLQImageDatas(const CLQImageDatas&) = delete;
    CLQImageDatas& operator=(const CLQImageDatas&) = delete;

    const char* GetTypeName() override { return "IGPBitmap"; }
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    IQXVObjectIterator* CreateIterator() override { return nullptr; }

    int GetWidth() override;
    int GetHeight() override;
    int16_t GetTag() override;
    void SetTag(int16_t tag) override;
    int GetDelay() override { return m_delay; }
    void SetDelay(int milliseconds) override { m_delay = milliseconds; }
    bool HasAlpha() override;
    void SetHasAlpha(bool hasAlpha) override;
    int GetImageCount() override { return m_count; }
    // The frame at a valid index, else null.
    IGPImage* GetFrame(int index) override;
    void SelectFrame(int index) override;
    // Forgets the frames without freeing them: whoever took them over (a player) frees them.
    void ClearFrames() override { m_count = 0; }
    const char* GetName() override { return m_name != nullptr ? m_name : ""; }
    void SetName(const char* name) override;

    uint32_t* GetPixels() override;
    void CopyPixels(uint32_t* destination, const CGPRect* rect) override;
    IGPBitmap* CreateSubBitmap(int x, int y, int width, int height) override;
    uint32_t SamplePixel(float row, float column) override;
    uint32_t GetPixel(int row, int column) override;
    void Reserved1(int, int) override {}
    // Applied to every frame.
    void SetTransparentColor(int mode, uint32_t color) override;
    void ApplyMask(const uint8_t*, int, int) override {}
    bool GetIgnoreAlpha() override { return m_ignoreAlpha; }
    void SetIgnoreAlpha(bool ignore) override { m_ignoreAlpha = ignore; }
    void Reserved2(int, int) override {}
    void Reset(int, int) override {}

    int GetFrameCount() override { return 1; }
    void GetBounds(CGPRect* bounds) override;
    // A set has no pixels of its own: the outputs keep their values.
    void GetPixelRGBA(int, int, uint8_t*, uint8_t*, uint8_t*, uint8_t*) override {}
    void SetPixel(int, int, uint8_t, uint8_t, uint8_t, uint8_t) override {}

    // Appends at index count; a full array grows by 8 zeroed slots. False without memory
    // (the frame is then not held).
    bool Push(CLQImageData* frame);
    // Stores the frame when 0 <= index < count.
    void SetFrame(int index, CLQImageData* frame);
    // Deletes every frame held and empties its slot; the count stays.
    void DeleteFrames();
    CLQImageData* FrameAt(int index) const;

private:
    CLQImageData* Current() const { return FrameAt(m_current); }

    int m_count = 0;
    int m_current = 0;
    int m_capacity = 0;
    CLQImageData** m_frames = nullptr; // m_capacity slots, the first m_count in use
    bool m_ignoreAlpha = false;
    int m_delay = 0;
    char* m_name = nullptr; // owned copy, null for none
};
