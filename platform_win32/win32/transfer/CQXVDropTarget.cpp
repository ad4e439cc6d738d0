/*
 * Turns OLE's drag callbacks for a window into drag records for its notifier and answers with the
 * drop effect. Register must succeed before OLE calls in; from then on enter, over, leave and drop
 * go through Report, the first three with the data kept at enter. After each report the shell's
 * drop image is moved on as well, where there is one.
 */
#include "platform_win32/win32/transfer/CQXVDropTarget.h"

#include "CO/ICOPlatform.h"
#include "GP/GPDragRecord.h"
#include "GP/IGPWindowNotifier.h"
#include "common/graphics/CGPPoint.h"
#include "platform_win32/win32/transfer/DragDataTransfer.h"

uint8_t DragButtonOf(DWORD keyState)
{
    // Left wins over right and right over middle when several are down: MK_LBUTTON with MK_RBUTTON
    // gives 1.
    if ((keyState & MK_LBUTTON) != 0)
        return 1;
    if ((keyState & MK_RBUTTON) != 0)
        return 3;
    return (keyState & MK_MBUTTON) != 0 ? 2 : 0;
}

uint16_t DragModifiersOf(DWORD keyState)
{
    // The bits add up: Shift with Ctrl gives 0x20 | 0x40 = 0x60.
    uint16_t modifiers = 0;
    if ((keyState & MK_ALT) != 0)
        modifiers |= 0x10;
    if ((keyState & MK_SHIFT) != 0)
        modifiers |= 0x20;
    if ((keyState & MK_CONTROL) != 0)
        modifiers |= 0x40;
    return modifiers;
}

CQXVDropTarget::CQXVDropTarget(IGPWindow* window, IGPWindowNotifier* notifier, ICOPlatform* platform,
                               IBDSerialCluster* cluster)
    : m_window(window), m_notifier(notifier), m_platform(platform), m_cluster(cluster)
{
}

CQXVDropTarget::~CQXVDropTarget()
{
    // OLE keeps the target's address until it is revoked, and AddRef keeps nothing alive, so the
    // registration must end before the object does.
    Revoke();
}

bool CQXVDropTarget::Register(HWND window)
{
    if (m_handle != nullptr || window == nullptr)
        return false;
    IDropTargetHelper* image = nullptr;
    // The image is optional: without the helper m_image stays null and the target still registers.
    if (SUCCEEDED(::CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IDropTargetHelper, reinterpret_cast<void**>(&image))))
        m_image = RefPtr<IDropTargetHelper>::Adopt(image);
    if (FAILED(::RegisterDragDrop(window, this))) {
        m_image = nullptr;
        return false;
    }
    m_handle = window;
    return true;
}

void CQXVDropTarget::Revoke()
{
    if (m_handle == nullptr)
        return;
    ::RevokeDragDrop(m_handle);
    m_handle = nullptr;
    m_image = nullptr;
}

STDMETHODIMP CQXVDropTarget::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *out = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

uint16_t CQXVDropTarget::Report(uint8_t phase, uint8_t button, uint16_t modifiers, POINT screen,
                                IBDDragData* data)
{
    POINT client = screen;
    if (m_handle != nullptr)
        ::ScreenToClient(m_handle, &client);
    // The record lives on the stack, so its address holds only during the OnDragDrop call.
    GPDragRecord record{phase, button, modifiers, data};
    if (m_notifier != nullptr)
        m_notifier->OnDragDrop(m_window, CGPPoint(client.x, client.y), &record);
    // Read after the notifier ran, so a kind the owner sets during the call is the one answered;
    // no data gives 0, no drop.
    return data != nullptr ? data->GetKind() : 0;
}

STDMETHODIMP CQXVDropTarget::DragEnter(IDataObject* object, DWORD keyState, POINTL point, DWORD* effect)
{
    // The last drag's data goes before the new object is read; neither leave nor drop clears it.
    m_kept = nullptr;
    m_kept = DataObjectToDragData(object, m_cluster);
    POINT screen{point.x, point.y};
    DWORD answer =
        Report(GPDragRecord::kEnter, DragButtonOf(keyState), DragModifiersOf(keyState), screen, m_kept.Get());
    if (effect != nullptr)
        *effect = answer;
    if (m_image && object != nullptr)
        m_image->DragEnter(m_handle, object, &screen, answer);
    return S_OK;
}

STDMETHODIMP CQXVDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    POINT screen{point.x, point.y};
    DWORD answer =
        Report(GPDragRecord::kOver, DragButtonOf(keyState), DragModifiersOf(keyState), screen, m_kept.Get());
    if (effect != nullptr)
        *effect = answer;
    if (m_image)
        m_image->DragOver(&screen, answer);
    return S_OK;
}

STDMETHODIMP CQXVDropTarget::DragLeave()
{
    // OLE passes no point or keys on leave, so both are fetched here.
    POINT screen{};
    ::GetCursorPos(&screen);
    uint16_t modifiers = m_platform != nullptr ? static_cast<uint16_t>(m_platform->GetModifierKeys()) : 0;
    Report(GPDragRecord::kLeave, 0, modifiers, screen, m_kept.Get());
    if (m_image)
        m_image->DragLeave();
    return S_OK;
}

STDMETHODIMP CQXVDropTarget::Drop(IDataObject* object, DWORD keyState, POINTL point, DWORD* effect)
{
    // Held only by this local: an owner that wants the data after the call needs its own
    // reference.
    RefPtr<IBDDragData> dropped = DataObjectToDragData(object, m_cluster);
    POINT screen{point.x, point.y};
    DWORD answer =
        Report(GPDragRecord::kDrop, DragButtonOf(keyState), DragModifiersOf(keyState), screen, dropped.Get());
    if (effect != nullptr)
        *effect = answer;
    if (m_image && object != nullptr)
        m_image->Drop(object, &screen, answer);
    return S_OK;
}
