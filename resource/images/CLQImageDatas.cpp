/*
 * Keeps a growable array of frame pointers and answers picture requests by forwarding them to the
 * current frame. The forwarding methods go through Current and FrameAt, which give null for an
 * index outside the count or for an empty slot, and the caller then gets a neutral answer or
 * nothing happens. Push and SetFrame fill the array, SelectFrame moves the current index, and
 * DeleteFrames and the destructor release what the first m_count slots hold.
 */
#include "resource/images/CLQImageDatas.h"

#include <cstdlib>
#include <cstring>

#include "common/graphics/CGPRect.h"
#include "common/object/LQObjectId.h"
#include "common/text/LQText.h"
#include "resource/images/CLQImageData.h"

namespace {

constexpr int kFrameSetGrowth = 8;

// calloc zeroes the slots, so one that has not been filled reads as null; FrameAt,
// SetTransparentColor and DeleteFrames rely on that.
CLQImageData** AllocateFrameSlots(int capacity)
{
    return static_cast<CLQImageData**>(std::calloc(static_cast<size_t>(capacity), sizeof(CLQImageData*)));
}

} // namespace

CLQImageDatas::CLQImageDatas(int n) : CLQDataObjectImpl<IGPBitmapImpl>(1)
{
    int capacity = n < 1 ? kFrameSetGrowth : n;
    m_frames = AllocateFrameSlots(capacity);
    // After a failed allocation count and capacity both stay 0, so requests find no frame and the
    // next Push tries to allocate again.
    if (m_frames == nullptr)
        return;
    m_capacity = capacity;
    // With n = 3 the count is 3 at once and the slots are null: SetFrame fills them, while Push
    // would append at index 3.
    m_count = n < 1 ? 0 : n;
}

CLQImageDatas::~CLQImageDatas()
{
    // Must run before the array is freed, since it walks the slots. After ClearFrames the count is
    // 0, so no frame is deleted here.
    DeleteFrames();
    std::free(m_frames);
    FreeAndNull(m_name);
}

const char* CLQImageDatas::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatObjectId(this, buffer, bufferSize);
}

CLQImageData* CLQImageDatas::FrameAt(int index) const
{
    return index >= 0 && index < m_count ? m_frames[index] : nullptr;
}

int CLQImageDatas::GetWidth()
{
    CLQImageData* frame = Current();
    return frame != nullptr ? frame->GetWidth() : 0;
}

int CLQImageDatas::GetHeight()
{
    CLQImageData* frame = Current();
    return frame != nullptr ? frame->GetHeight() : 0;
}

int16_t CLQImageDatas::GetTag()
{
    CLQImageData* frame = Current();
    return frame != nullptr ? frame->GetTag() : 0;
}

void CLQImageDatas::SetTag(int16_t tag)
{
    if (CLQImageData* frame = Current())
        frame->SetTag(tag);
}

bool CLQImageDatas::HasAlpha()
{
    CLQImageData* frame = Current();
    return frame != nullptr && frame->HasAlpha();
}

void CLQImageDatas::SetHasAlpha(bool hasAlpha)
{
    if (CLQImageData* frame = Current())
        frame->SetHasAlpha(hasAlpha);
}

IGPImage* CLQImageDatas::GetFrame(int index)
{
    return FrameAt(index);
}

void CLQImageDatas::SelectFrame(int index)
{
    // A refused index leaves the earlier selection in place.
    if (index >= 0 && index < m_count)
        m_current = index;
}

void CLQImageDatas::SetName(const char* name)
{
    ReplacePictureName(&m_name, name);
}

uint32_t* CLQImageDatas::GetPixels()
{
    CLQImageData* frame = Current();
    return frame != nullptr ? frame->GetPixels() : nullptr;
}

void CLQImageDatas::CopyPixels(uint32_t* destination, const CGPRect* rect)
{
    if (CLQImageData* frame = Current())
        frame->CopyPixels(destination, rect);
}

IGPBitmap* CLQImageDatas::CreateSubBitmap(int x, int y, int width, int height)
{
    CLQImageData* frame = Current();
    return frame != nullptr ? frame->CreateSubBitmap(x, y, width, height) : nullptr;
}

uint32_t CLQImageDatas::SamplePixel(float row, float column)
{
    CLQImageData* frame = Current();
    return frame != nullptr ? frame->SamplePixel(row, column) : 0;
}

uint32_t CLQImageDatas::GetPixel(int row, int column)
{
    CLQImageData* frame = Current();
    return frame != nullptr ? frame->GetPixel(row, column) : 0;
}

void CLQImageDatas::SetTransparentColor(int mode, uint32_t color)
{
    for (int i = 0; i < m_count; ++i) {
        if (m_frames[i] != nullptr)
            m_frames[i]->SetTransparentColor(mode, color);
    }
}

void CLQImageDatas::GetBounds(CGPRect* bounds)
{
    if (CLQImageData* frame = Current())
        frame->GetBounds(bounds);
    else if (bounds != nullptr)
        bounds->Set(0, 0, 0, 0);
}

bool CLQImageDatas::Push(CLQImageData* frame)
{
    if (m_count == m_capacity) {
        int capacity = m_capacity + kFrameSetGrowth;
        CLQImageData** grown = AllocateFrameSlots(capacity);
        // The old array is untouched up to here, so a failure leaves the set as it was and the
        // frame with the caller.
        if (grown == nullptr)
            return false;
        if (m_frames != nullptr)
            std::memcpy(grown, m_frames, static_cast<size_t>(m_count) * sizeof(CLQImageData*));
        std::free(m_frames);
        m_frames = grown;
        m_capacity = capacity;
    }
    m_frames[m_count++] = frame;
    return true;
}

void CLQImageDatas::SetFrame(int index, CLQImageData* frame)
{
    if (index >= 0 && index < m_count)
        m_frames[index] = frame;
}

void CLQImageDatas::DeleteFrames()
{
    for (int i = 0; i < m_count; ++i) {
        delete m_frames[i];
        // Emptying the slot keeps a later call, such as the destructor's, from deleting the same
        // frame twice.
        m_frames[i] = nullptr;
    }
}
