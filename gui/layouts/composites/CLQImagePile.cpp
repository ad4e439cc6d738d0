#include "gui/layouts/composites/CLQImagePile.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "GP/IGPImage.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/elements/CLQImage.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [image pile]
// SetPicture selects the offset as the picture's current frame and makes one page per
// frame, each shown for the frame's delay: every frame but the last at the frame's own
// index, the last at its index plus the offset; the last page also keeps the picture
// alive (its frames belong to it). A picture without frames of its own is its only frame.
//
// PushImage adds the first page to an empty pile and asks for arrangement. Later it
// replaces the last page; an image of the size shown there before only needs a redraw,
// any other size a new arrangement.
//
// AppendFrames adds the frames after the pages already there; the last page is shown for
// its frame's delay plus the extra delay. Negative delays, and a sum below zero, count as 0
// (the flip then shows the page for its default time); the sum is taken without overflow.

CLQImagePile::CLQImagePile() : CLKLayoutFlip(true, false, 1)
{
    StartPlay(0, 0, true);
}

bool CLQImagePile::InsertPage(int32_t position, IGPImage* image, IGPImage* picture, uint32_t showMs)
{
    if (picture != nullptr)
        picture->AddRef();
    // The widget takes over the picture's reference, also when it cannot be made.
    auto page = RefPtr<CLQImage>::Adopt(new (std::nothrow) CLQImage(image, picture, true, 1));
    if (!page) {
        if (picture != nullptr)
            picture->Release();
        return false;
    }
    const int32_t at = InsertChildTimedAt(position, page.Get(), showMs, false);
    if (IGPWidgetSeatImpl* seat = GetSeatAt(at)) {
        seat->SetHorzMode(kModeFill, 0);
        seat->SetVertMode(kModeFill, 0);
    }
    return at >= 0;
}

// See note [image pile].
void CLQImagePile::SetPicture(IGPImage* picture, int32_t offset)
{
    if (picture == nullptr)
        return;
    RefPtr<IGPImage> holder(picture);
    picture->SelectFrame(offset);
    const int32_t frames = picture->GetImageCount();
    for (int32_t index = 0; index < frames; ++index) {
        IGPImage* frame = picture->GetFrame(index);
        if (frame == nullptr && frames == 1)
            frame = picture;
        const bool last = index == frames - 1;
        const uint32_t delay =
            frame != nullptr && frame->GetDelay() > 0 ? static_cast<uint32_t>(frame->GetDelay()) : 0;
        (void)InsertPage(last ? index + offset : index, frame, last ? picture : nullptr, delay);
    }
}

// See note [image pile].
void CLQImagePile::AppendFrames(IGPImage* picture, int32_t extraDelay)
{
    if (picture == nullptr)
        return;
    RefPtr<IGPImage> holder(picture);
    const int32_t frames = picture->GetImageCount();
    for (int32_t index = 0; index < frames; ++index) {
        IGPImage* frame = picture->GetFrame(index);
        if (frame == nullptr && frames == 1)
            frame = picture;
        const bool last = index == frames - 1;
        int64_t delay = frame != nullptr ? std::max(frame->GetDelay(), 0) : 0;
        if (last)
            delay = std::clamp<int64_t>(delay + extraDelay, 0, UINT32_MAX);
        (void)InsertPage(GetSeatCount(), frame, last ? picture : nullptr, static_cast<uint32_t>(delay));
    }
}

void CLQImagePile::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (m_replacingSameSize && code == kRequestArrange)
        return;
    CLKLayoutFlip::BubbleRequest(code, request);
}

// See note [image pile].
void CLQImagePile::PushImage(IGPImage* image)
{
    if (image == nullptr)
        return;
    const int32_t count = GetSeatCount();
    // Seating the page asks for the arrangement.
    if (count == 0) {
        (void)InsertPage(0, image, nullptr, 0);
        return;
    }
    auto* shown = dynamic_cast<CLQImage*>(GetWidgetAt(count - 1));
    const bool sameSize = shown != nullptr && shown->HasSameSize(image);
    auto page = RefPtr<CLQImage>::Adopt(new (std::nothrow) CLQImage(image, nullptr, true, 1));
    if (!page)
        return;
    // A new widget in the seat asks for arrangement; at the same size the places stand.
    m_replacingSameSize = sameSize;
    SetWidgetAt(count - 1, page.Get());
    m_replacingSameSize = false;
    if (sameSize)
        Redraw(true);
}
