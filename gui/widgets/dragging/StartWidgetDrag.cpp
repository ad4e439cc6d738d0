#include "gui/widgets/dragging/StartWidgetDrag.h"

#include <new>

#include "GP/IGPBitmap.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfacePieces.h"
#include "GP/IGPWidgetDragger.h"
#include "GP/IGPWindow.h"
#include "common/object/RefPtr.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"

// note [widget drag]
// A payload is made for the window's drag. The dragger, when given, fills it with the
// allowed effects for the style and chooses the drag image: answer 1 asks for the window
// surface's pixels under the rectangle, else it may hand an image, owned or not. The
// payload holds the image (its held object, which the platform shows while dragging); the
// window's DoDragDrop runs the drag and its answer is the result.
//
// The payload's creation value is 32 bits wide and so cannot name the window at every word
// size: it is made with 0, and the window is the one that runs the drag.

namespace {

// The image the dragger chose, with a reference for the caller; null for none.
RefPtr<IGPBitmap> ChooseImage(IGPWidgetDragger* dragger, IGPWindow* window, const CGPRect* rect)
{
    IGPBitmap* image = nullptr;
    bool owned = false;
    if (dragger->GetDragImage(window, &image, &owned) == 1) {
        IGPSurface* surface = window->GetSurface();
        IGPSurfacePieces* pieces = surface != nullptr ? surface->GetPieces() : nullptr;
        return pieces != nullptr ? RefPtr<IGPBitmap>::Adopt(pieces->CopyToBitmap(rect)) : nullptr;
    }
    return owned ? RefPtr<IGPBitmap>::Adopt(image) : RefPtr<IGPBitmap>(image);
}

} // namespace

int StartWidgetDrag(uint32_t style, IGPDragSourceCallback* callback, IGPWidgetDragger* dragger,
                    CWidgetInputEvent* event)
{
    IGPWindow* window =
        event != nullptr && event->windowContext != nullptr ? event->windowContext->gpWindow : nullptr;
    if (window == nullptr)
        return 0;
    auto data = RefPtr<CLQBDDragData>::Adopt(new (std::nothrow) CLQBDDragData(0));
    if (!data)
        return 0;
    uint32_t effects = 0;
    if (dragger != nullptr) {
        // The dragger may give up its last reference to itself while it fills the payload.
        RefPtr<IGPWidgetDragger> protector(dragger);
        dragger->FillDragData(style, data.Get(), &effects);
        if (RefPtr<IGPBitmap> image = ChooseImage(dragger, window, &event->rect))
            data->SetHeldObject(image.Get());
    }
    return window->DoDragDrop(data.Get(), effects, callback);
}
