/*
 * Makes a dragger widget whose class depends on a type byte, and exposes its settings through the
 * control's inner object. The setting operations look up the widget on each call and answer false
 * or do nothing without it. Drag callbacks take another path: the inner object keeps one adapter,
 * made when a callback is first set, and the widget calls that adapter, which forwards to the
 * application's callback.
 */
#include "gui/controls/behaviours/CQuiDragger.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/behaviours/CLQDraggerAdvance.h"
#include "gui/layouts/behaviours/CLQDraggerSelection.h"

namespace {

constexpr uint8_t kSelectionDragType = 5;
constexpr uint8_t kAdvanceDragType = 6;
// Types past 29 have bits of their own meaning in the widget's mask.
constexpr uint8_t kLastDragType = 29;

CLQDragger* MakeDraggerOfType(uint8_t type)
{
    // Types 5 and 6 have widget classes of their own, which are not passed the type; any other
    // value, say 3, goes to the plain dragger as its type.
    switch (type) {
    case kSelectionDragType:
        return new (std::nothrow) CLQDraggerSelection(nullptr, 1);
    case kAdvanceDragType:
        return new (std::nothrow) CLQDraggerAdvance(nullptr, 1);
    default:
        return new (std::nothrow) CLQDragger(nullptr, type, 1);
    }
}

bool IsSettableDragType(uint8_t type)
{
    // Accepts 1 to 29: 0 and 30 are both refused.
    return type >= 1 && type <= kLastDragType;
}

} // namespace

IQuiControl* CQuiDragger::Create(IBDValueList* arguments)
{
    // The type is read from argument 0 of the creator's list.
    return AttachNewControl<CQuiDragger>(MakeDraggerOfType(CreatorByteArgument(arguments, 0)));
}

CQuiDragger::CQuiDragger(CLQDragger* widget)
{
    AttachWidget(widget);
}

IGPPainter* CQuiDragger::Impl::GetPainter()
{
    CLQDragger* dragger = m_owner->Dragger();
    return dragger != nullptr ? CGPPainterManager::GetWidgetPainter(dragger, 0) : nullptr;
}

IGPPainterManager* CQuiDragger::Impl::GetPainterManager()
{
    CLQDragger* dragger = m_owner->Dragger();
    return dragger != nullptr ? dragger->GetPainterManager() : nullptr;
}

CQuiCallbackDraggerImpl* CQuiDragger::Impl::Adapter()
{
    // Made on first need and then kept. The new object already counts one reference, so it is
    // adopted; if memory runs out the pointer stays null and the next call tries again.
    if (!m_adapter)
        m_adapter = RefPtr<CQuiCallbackDraggerImpl>::Adopt(new (std::nothrow) CQuiCallbackDraggerImpl());
    return m_adapter.Get();
}

IQuiDraggerCallback* CQuiDragger::Impl::GetCallback()
{
    return m_adapter ? m_adapter->GetCallback() : nullptr;
}

// The previous callback goes only after the widget holds the new handler.
void CQuiDragger::Impl::SetCallback(IQuiDraggerCallback* callback)
{
    // Clearing does not create an adapter: if none was made, there is no callback to remove and
    // the call ends.
    CQuiCallbackDraggerImpl* adapter = callback != nullptr ? Adapter() : m_adapter.Get();
    if (adapter == nullptr)
        return;
    // This reference keeps the old callback alive past the assignment below, until the function
    // returns.
    RefPtr<IQuiDraggerCallback> previous(adapter->GetCallback());
    adapter->SetCallback(callback);
    // On clearing, the widget drops its delegate but the adapter stays here, ready for the next
    // callback.
    if (CLQDragger* dragger = m_owner->Dragger())
        dragger->SetDelegate(callback != nullptr ? adapter : nullptr);
}

bool CQuiDragger::Impl::IsDragTypeEnabled(uint8_t type)
{
    CLQDragger* dragger = m_owner->Dragger();
    // The range is tested before the widget is asked, so an unsettable type reads as not enabled.
    return dragger != nullptr && IsSettableDragType(type) && dragger->IsStyleAllowed(type);
}

void CQuiDragger::Impl::EnableDragType(uint8_t type, bool enable)
{
    CLQDragger* dragger = m_owner->Dragger();
    // Types outside the range are ignored without notice.
    if (dragger != nullptr && IsSettableDragType(type))
        (void)dragger->AllowStyle(type, enable);
}

bool CQuiDragger::Impl::GetDeltaFromOrigin()
{
    CLQDragger* dragger = m_owner->Dragger();
    return dragger != nullptr && dragger->IsRelativeMode();
}

void CQuiDragger::Impl::SetDeltaFromOrigin(bool fromOrigin)
{
    if (CLQDragger* dragger = m_owner->Dragger())
        dragger->SetRelativeMode(fromOrigin);
}

bool CQuiDragger::Impl::GetKeepCursor(bool pressed)
{
    CLQDragger* dragger = m_owner->Dragger();
    return dragger != nullptr && dragger->GetCursorSuppressed(pressed);
}

void CQuiDragger::Impl::SetKeepCursor(bool pressed, bool keep)
{
    if (CLQDragger* dragger = m_owner->Dragger())
        dragger->SetCursorSuppressed(pressed, keep);
}
