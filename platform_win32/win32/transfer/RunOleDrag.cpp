#include "platform_win32/win32/transfer/RunOleDrag.h"

#include <shlobj.h>

#include <new>

#include "BD/IBDDragData.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPDragSourceCallback.h"
#include "platform_win32/win32/gdi/GdiBitmaps.h"
#include "platform_win32/win32/transfer/CQXVDataObject.h"
#include "platform_win32/win32/transfer/DragDataTransfer.h"

namespace {

// The image's offset from the cursor's hot spot.
constexpr POINT kImageOffset{10, 7};

// Hands the image to the shell's drag image of the data object; nothing when the shell
// has none. The shell owns the bitmap once it took it.
void ShowDragImage(IGPBitmap* image, IDataObject* object)
{
    IDragSourceHelper* made = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDragSourceHelper,
                                  reinterpret_cast<void**>(&made))))
        return;
    RefPtr<IDragSourceHelper> helper = RefPtr<IDragSourceHelper>::Adopt(made);
    GdiBitmap bitmap = ImageToDibSection(image);
    if (!bitmap)
        return;
    SHDRAGIMAGE drag{};
    drag.sizeDragImage = {image->GetWidth(), image->GetHeight()};
    drag.ptOffset = kImageOffset;
    drag.hbmpDragImage = bitmap.Get();
    drag.crColorKey = ::GetSysColor(COLOR_WINDOW);
    if (SUCCEEDED(helper->InitializeFromBitmap(&drag, object)))
        (void)bitmap.Release(); // the shell frees it with the drag image
}

} // namespace

bool RunOleDrag(IBDDragData* data, uint32_t allowedEffects, IGPDragSourceCallback* callback,
                QXVDragFeedback feedback, IBDSerialCluster* cluster)
{
    RefPtr<CQXVDataObject> object = MakeDataObject(data, cluster);
    RefPtr<CQXVDropSource> source =
        RefPtr<CQXVDropSource>::Adopt(new (std::nothrow) CQXVDropSource(data, callback, feedback));
    if (!object || !source)
        return true;
    auto* image = data != nullptr ? static_cast<IGPBitmap*>(data->GetHeldObject()) : nullptr;
    if (image != nullptr)
        ShowDragImage(image, object.Get());
    DWORD effect = DROPEFFECT_NONE;
    HRESULT result = ::DoDragDrop(object.Get(), source.Get(), allowedEffects, &effect);
    object = nullptr;
    source = nullptr;
    if (callback == nullptr)
        return true;
    if (result == DRAGDROP_S_DROP)
        callback->OnDropped(data, effect & 3);
    else if (result == DRAGDROP_S_CANCEL)
        callback->OnCancelled(data, effect & 3);
    return true;
}
