#include "gui/widgets/cursor/CWidgetCursorPlayer.h"

#include <algorithm>

#include "GP/IGPImage.h"
#include "GP/IGPWindow.h"
#include "common/text/LQText.h"

// note [cursor frames]
// A cursor object is an image when its object identifier begins with "IGPBitmap_", as the
// platform window reads it; its frame count is the image count, its frame interval the
// delay, and each frame is an image of its own. Only images of two frames or more play:
// their interval, raised to 30 ms, then to the play timer's 120 ms, steps the frame index
// modulo the frame count, read again at every step, and the window shows that frame.

namespace {

IGPImage* AsImage(IQXVObject* object)
{
    if (object == nullptr)
        return nullptr;
    char buffer[kObjectIdBufferSize] = {};
    const char* id = object->GetObjectId(buffer, sizeof buffer, 0);
    constexpr char kPrefix[] = "IGPBitmap_";
    if (id == nullptr || !StrNEqualNoCase(id, kPrefix, static_cast<int>(sizeof kPrefix - 1)))
        return nullptr;
    return static_cast<IGPImage*>(static_cast<IBDDataObject*>(object));
}

} // namespace

CWidgetCursorPlayer::~CWidgetCursorPlayer()
{
    m_window = nullptr;
    m_cursor.Clear();
}

void CWidgetCursorPlayer::Play(IGPWindow* window, const CGPCursor& cursor)
{
    StopPlay(kPlayTimerId);
    m_window = window;
    m_cursor.Assign(cursor);
    m_frameIndex = 0;
    if (window == nullptr)
        return;
    window->SetCursorImage(&m_cursor);
    IGPImage* image = AsImage(m_cursor.GetObject());
    if (image == nullptr || image->GetImageCount() < 2)
        return;
    const int delay = image->GetDelay();
    const uint32_t interval = delay > 0 ? static_cast<uint32_t>(delay) : 0;
    StartPlay(window, std::max(interval, kLeastObjectInterval), true);
}

void CWidgetCursorPlayer::Stop(IGPWindow* window)
{
    StopPlay(kPlayTimerId);
    m_frameIndex = 0;
    if (window == nullptr)
        return;
    CGPCursor arrow;
    window->SetCursorImage(&arrow);
}

void CWidgetCursorPlayer::OnTimer(uint16_t, uint64_t)
{
    IGPImage* image = m_window != nullptr ? AsImage(m_cursor.GetObject()) : nullptr;
    const int count = image != nullptr ? image->GetImageCount() : 0;
    if (count < 2)
        return;
    m_frameIndex = (m_frameIndex + 1) % static_cast<uint32_t>(count);
    CGPCursor frame(image->GetFrame(static_cast<int>(m_frameIndex)));
    m_window->SetCursorImage(&frame);
}
