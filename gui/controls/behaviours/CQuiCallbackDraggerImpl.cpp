#include "gui/controls/behaviours/CQuiCallbackDraggerImpl.h"

#include <utility>

#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// note [dragger forwarding]
//   widget call                          | callback operation   | without callback
//   FillDragData (id, data, effects)     | FillDragData         | nothing
//   OnDropped, OnCancelled (id)          | OnDropped, OnCancelled | nothing
//   GetDragImage (window, image, owned)  | GetDragImage (bool)  | false: no snapshot, no image
//   OnDragEnded (id)                     | OnDragEnded          | nothing
//   GetStyleForPress (rect, point, .)    | GetStyleForPress     | 0
//   GetSizeTypeAt (rect, point, .)       | GetSizeTypeAt        | 9 (none)
//   GetDraggedWidgets (count)            | GetControlCount, GetControl per index | 0, no array
//   GetWidgetAt (point, widget)          | GetControlAt         | (0, null)
//   GetThreshold (style)                 | GetThreshold         | 1
// Every forwarded call holds the adapter and the callback: a callback may release the
// control (and with it the widget and its last reference to the adapter) while it runs.

namespace {

constexpr uint8_t kNoDragStyle = 0;
constexpr uint8_t kNoSizeType = 9;
constexpr uint8_t kDefaultThreshold = 1;

} // namespace

void CQuiCallbackDraggerImpl::FillDragData(uint32_t id, IBDDragData* data, uint32_t* allowedEffects)
{
    RefPtr<IGPWidgetDragger> protector(this);
    if (RefPtr<IQuiDraggerCallback> callback = m_callback)
        callback->FillDragData(id, data, allowedEffects);
}

int CQuiCallbackDraggerImpl::GetDragImage(IGPWindow* window, IGPBitmap** image, bool* owned)
{
    RefPtr<IGPWidgetDragger> protector(this);
    RefPtr<IQuiDraggerCallback> callback = m_callback;
    return callback && callback->GetDragImage(window, image, owned) ? 1 : 0;
}

uint8_t CQuiCallbackDraggerImpl::GetStyleForPress(const CGPRect* rect, const CGPPoint* point, const CGPPoint*)
{
    RefPtr<IGPWidgetDragger> protector(this);
    RefPtr<IQuiDraggerCallback> callback = m_callback;
    return callback ? callback->GetStyleForPress(rect, point) : kNoDragStyle;
}

uint8_t CQuiCallbackDraggerImpl::GetSizeTypeAt(const CGPRect* rect, const CGPPoint* point, const CGPPoint*)
{
    RefPtr<IGPWidgetDragger> protector(this);
    RefPtr<IQuiDraggerCallback> callback = m_callback;
    return callback ? callback->GetSizeTypeAt(rect, point) : kNoSizeType;
}

uint8_t CQuiCallbackDraggerImpl::GetThreshold(uint8_t style)
{
    RefPtr<IGPWidgetDragger> protector(this);
    RefPtr<IQuiDraggerCallback> callback = m_callback;
    return callback ? callback->GetThreshold(style) : kDefaultThreshold;
}

void CQuiCallbackDraggerImpl::OnDropped(uint32_t id)
{
    RefPtr<IGPWidgetDragger> protector(this);
    if (RefPtr<IQuiDraggerCallback> callback = m_callback)
        callback->OnDropped(id, 0, 0);
}

void CQuiCallbackDraggerImpl::OnCancelled(uint32_t id)
{
    RefPtr<IGPWidgetDragger> protector(this);
    if (RefPtr<IQuiDraggerCallback> callback = m_callback)
        callback->OnCancelled(id, 0, 0);
}

void CQuiCallbackDraggerImpl::OnDragEnded(uint32_t id)
{
    RefPtr<IGPWidgetDragger> protector(this);
    if (RefPtr<IQuiDraggerCallback> callback = m_callback)
        callback->OnDragEnded(id, 0, 0);
}

IGPWidgetImpl* const* CQuiCallbackDraggerImpl::GetDraggedWidgets(int32_t* count)
{
    RefPtr<IGPWidgetDragger> protector(this);
    std::vector<IGPWidgetImpl*> widgets;
    RefPtr<IQuiDraggerCallback> callback = m_callback;
    const int32_t asked = callback ? callback->GetControlCount() : 0;
    for (int32_t index = 0; index < asked; ++index)
        widgets.push_back(WidgetFromControl(callback->GetControl(index)));
    m_dragged = std::move(widgets);
    if (count != nullptr)
        *count = static_cast<int32_t>(m_dragged.size());
    return m_dragged.empty() ? nullptr : m_dragged.data();
}

int32_t CQuiCallbackDraggerImpl::GetWidgetAt(const CGPPoint* point, IGPWidgetImpl** widget)
{
    RefPtr<IGPWidgetDragger> protector(this);
    if (widget != nullptr)
        *widget = nullptr;
    RefPtr<IQuiDraggerCallback> callback = m_callback;
    if (!callback)
        return 0;
    IQuiControl* control = nullptr;
    const int32_t result = callback->GetControlAt(point, &control);
    if (widget != nullptr)
        *widget = WidgetFromControl(control);
    return result;
}
