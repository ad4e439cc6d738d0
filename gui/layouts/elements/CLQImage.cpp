#include "gui/layouts/elements/CLQImage.h"

#include <algorithm>
#include <new>
#include <utility>

#include "BD/IBDPropBag.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPImage.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQRefCount2.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [image drawing]
// Only with an image and unless the content mode says skip:
//   1. the context's clip and rectangle are narrowed to the content rectangle (the
//      rectangle less the margins); V is the narrowed clip;
//   2. an image wider or higher than a non-empty V is drawn inside V as the surface clip;
//   3. the drawing rectangle is the rectangle less the margins; with option bit 14 its
//      right and bottom edges stop at V's (the left and top stay, so the image keeps its
//      place and loses only what lies beyond the visible part);
//   4. the painter gets the image as its item and a bag with the seat's "horz_align" and
//      "vert_align" when the widget has a seat;
//   5. the clip and the context's rectangles are put back.

// The picture an image pile hands its last page. Its frames are the pages' images, which
// the picture would free with itself: the last holder to go, the page or one of its
// clones, tells it to forget them first. Made with one reference for the first page.
class CLQImage::SharedPicture final : public CLQRefCount2
{
public:
    explicit SharedPicture(RefPtr<IGPImage>&& picture) : CLQRefCount2(1), m_picture(std::move(picture)) {}
    ~SharedPicture() override { m_picture->ClearFrames(); }
    SharedPicture(const SharedPicture&) = delete;
    SharedPicture& operator=(const SharedPicture&) = delete;

    IGPImage* Get() const { return m_picture.Get(); }

private:
    RefPtr<IGPImage> m_picture;
};

CLQImage::CLQImage(IGPImage* image, IGPImage* picture, bool parentPainter, uint32_t initialCount)
    : CLQWidgetRect(initialCount), m_image(image)
{
    // Without memory for the holder the caller's reference is let go here.
    RefPtr<IGPImage> held = RefPtr<IGPImage>::Adopt(picture);
    if (held)
        m_picture = RefPtr<SharedPicture>::Adopt(new (std::nothrow) SharedPicture(std::move(held)));
    SetOption(kImageParentPainter, parentPainter);
}

// A clone shares the picture: whichever of them goes first leaves the other its frames.
CLQImage::CLQImage(CLQImage& source, uint32_t initialCount)
    : CLQWidgetRect(source, initialCount), CGPPainterManager(source), m_image(source.m_image),
      m_picture(source.m_picture)
{
}

CLQImage::~CLQImage() = default;

IGPImage* CLQImage::GetPicture() const
{
    return m_picture ? m_picture->Get() : nullptr;
}

IQXVObject* CLQImage::Clone(uint32_t)
{
    return new (std::nothrow) CLQImage(*this, 1);
}

void CLQImage::SaveProperties(IBDPropBag* properties)
{
    CLQWidgetRect::SaveProperties(properties);
    if (properties == nullptr)
        return;
    const char* name = m_image ? m_image->GetName() : nullptr;
    properties->SetString("path", name != nullptr ? name : "", BDSetMode::Replace);
}

void CLQImage::SetImage(IGPImage* image)
{
    m_image = RefPtr<IGPImage>(image);
    (void)RequestArrange();
}

void CLQImage::SetImageFromHorzStrip(IGPBitmap* strip, int n, int i)
{
    SetImageFromStrip(strip, n, i, true);
}

void CLQImage::SetImageFromVertStrip(IGPBitmap* strip, int n, int i)
{
    SetImageFromStrip(strip, n, i, false);
}

// A frame shorter than a pixel (more frames than the strip is long) shows nothing rather
// than an empty bitmap.
void CLQImage::SetImageFromStrip(IGPBitmap* strip, int n, int i, bool horizontal)
{
    if (strip == nullptr || n <= 0 || i < 0 || i >= n)
        return;
    const int width = strip->GetWidth();
    const int height = strip->GetHeight();
    const int frame = (horizontal ? width : height) / n;
    if (frame <= 0 || (horizontal ? height : width) <= 0)
        return;
    // i < n, so i * frame stays within the strip's length.
    const int offset = i * frame;
    RefPtr<IGPBitmap> cut =
        RefPtr<IGPBitmap>::Adopt(horizontal ? strip->CreateSubBitmap(offset, 0, frame, height)
                                            : strip->CreateSubBitmap(0, offset, width, frame));
    if (cut)
        SetImage(cut.Get());
}

bool CLQImage::HasSameSize(IGPImage* other)
{
    return m_image && other != nullptr && m_image->GetWidth() == other->GetWidth() &&
           m_image->GetHeight() == other->GetHeight();
}

bool CLQImage::IsOpaque()
{
    return m_image && !m_image->HasAlpha();
}

IGPPainter* CLQImage::GetPainter(int index, IGPPainterManager* manager)
{
    if (!HasOption(kImageParentPainter))
        return CLQWidgetRect::GetPainter(index, manager);
    auto* parent = dynamic_cast<IGPWidgetImpl*>(GetParent());
    return parent != nullptr ? parent->GetPainter(index, manager) : nullptr;
}

bool CLQImage::GetContentSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = m_image ? std::max(m_image->GetWidth(), 0) : 0;
    if (height != nullptr)
        *height = m_image ? std::max(m_image->GetHeight(), 0) : 0;
    return true;
}

int32_t CLQImage::OnHorzArrange(const CGPRect*, ArrangeContext*, ArrangeContext*)
{
    return m_image ? std::max(m_image->GetWidth(), 0) : 0;
}

int32_t CLQImage::OnVertArrange(const CGPRect*, ArrangeContext*, ArrangeContext*)
{
    return m_image ? std::max(m_image->GetHeight(), 0) : 0;
}

// See note [image drawing].
bool CLQImage::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (rect == nullptr || context == nullptr || TakeContentMode(context) || !m_image)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPImage> image = m_image;
    const CGPRect savedRect = context->rect;
    CGPRect savedClip;
    ClipToContent(&savedClip, &context->clip, &context->rect, rect);
    const CGPRect visible = context->clip;
    const bool clips =
        !visible.IsEmpty() && (image->GetWidth() > visible.Width() || image->GetHeight() > visible.Height());
    GPClipToken* clip = PushSurfaceClip(surface, &visible, clips);
    CGPRect drawn = *rect;
    ApplyMargins(&drawn);
    if (HasOption(kImageLimitToContent)) {
        drawn.right = std::min(drawn.right, visible.right);
        drawn.bottom = std::min(drawn.bottom, visible.bottom);
    }
    // Counted on the heap: the painter may keep the bag past the draw.
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    IGPWidgetSeatImpl* seat = GetSeat(false);
    if (bag && seat != nullptr) {
        const auto horizontal = static_cast<int8_t>(seat->GetAlign(true));
        const auto vertical = static_cast<int8_t>(seat->GetAlign(false));
        bag->SetChar("horz_align", &horizontal);
        bag->SetChar("vert_align", &vertical);
    }
    DrawWithPainter(surface, this, &drawn, &context->state, image.Get(), bag.Get());
    if (clip != nullptr)
        surface->EndClip(clip);
    context->clip = savedClip;
    context->rect = savedRect;
    return true;
}
