#include "gui/layouts/elements/CLQSitterIn.h"

#include <algorithm>
#include <new>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceTransformer.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/requests/CRedrawBatch.h"

// note [sitter-in replay]
// Each draw first notes whether it is a full one (children mode 0). Unless the children are
// skipped, the context's clip, narrowed to the content rectangle, becomes the surface's
// clip, and with C the content rectangle and B the union of the recordings' rectangles (not
// empty on either axis) the recordings are replayed through the surface's transformer:
//   scale centre := B's top-left corner (the old one is put back afterwards);
//   zoom := trunc(width(C) * 100 / width(B)) and trunc(height(C) * 100 / height(B)) percent,
//           in double precision and kept within the transformer's 1..1048576;
//   origin += (C.left - B.left, C.top - B.top), pushed only when not (0, 0);
// so that a point x of a recording lands at C.left + (x - B.left) * zoom / 100. The oldest
// recording is replayed first, later ones over it. A sitter-in with no recordings, or on a
// surface without a transformer, replays nothing; the clip is popped all the same. A
// sitter-in drawn while a recording into it is open (inside its own sitter) replays nothing
// either: the replay would write into the recording it reads.

namespace {

int ZoomPercent(int32_t shown, int32_t recorded)
{
    const double percent = static_cast<double>(shown) * 100.0 / static_cast<double>(recorded);
    return static_cast<int>(std::clamp(percent, 1.0, 1048576.0));
}

} // namespace

CLQSitterIn::CLQSitterIn() : CLQWidgetRect(1) {}

CLQSitterIn::CLQSitterIn(CLQSitterIn& source, uint32_t initialCount) : CLQWidgetRect(source, initialCount) {}

IQXVObject* CLQSitterIn::Clone(uint32_t)
{
    return static_cast<IGPWidgetImpl*>(new (std::nothrow) CLQSitterIn(*this, 1));
}

void CLQSitterIn::EndRecord(IGPSurface* surface, intptr_t key, WidgetDrawContext* context)
{
    IGPSitterInImpl::EndRecord(surface, key, context);
    if (context == nullptr || !HasOption(kSitterInFullDraw))
        return;
    WindowWidgetContext* window = context->windowContext;
    if (window != nullptr && window->redrawBatch)
        window->redrawBatch->Queue(this);
}

// See note [sitter-in replay].
bool CLQSitterIn::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (rect == nullptr || context == nullptr)
        return false;
    SetOption(kSitterInFullDraw, context->childrenMode == 0);
    if (SkipChildrenOnce(context))
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    const CGPRect savedRect = context->rect;
    CGPRect savedClip;
    ClipToContent(&savedClip, &context->clip, &context->rect, rect);
    GPClipToken* clip = PushSurfaceClip(surface, &context->clip, true);
    CGPRect content = *rect;
    ApplyMargins(&content);
    if (surface != nullptr && GetCurrentSurface() == nullptr)
        ReplayInto(surface, content);
    if (clip != nullptr)
        surface->EndClip(clip);
    context->clip = savedClip;
    context->rect = savedRect;
    return true;
}

void CLQSitterIn::ReplayInto(IGPSurface* surface, const CGPRect& content)
{
    CGPRect bounds;
    GetBounds(&bounds);
    IGPSurfaceTransformer* transformer = surface->GetTransformer();
    if (transformer == nullptr || bounds.Width() <= 0 || bounds.Height() <= 0)
        return;
    int centre[2] = {0, 0};
    transformer->GetScaleCentre(&centre[0], &centre[1]);
    transformer->SetScaleCentre(bounds.left, bounds.top);
    transformer->PushZoom(ZoomPercent(content.Width(), bounds.Width()),
                          ZoomPercent(content.Height(), bounds.Height()));
    // An origin that moves nothing is left out: the surface would add it to every call.
    const int dx = content.left - bounds.left;
    const int dy = content.top - bounds.top;
    const bool moved = dx != 0 || dy != 0;
    if (moved)
        transformer->PushOrigin(dx, dy);
    ReplayAll(surface, ReplayOrder::OldestFirst);
    if (moved)
        transformer->PopOrigin();
    transformer->PopZoom();
    transformer->SetScaleCentre(centre[0], centre[1]);
}
