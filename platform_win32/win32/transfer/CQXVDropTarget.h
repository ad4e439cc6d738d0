#pragma once

#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstdint>

#include "BD/IBDDragData.h"
#include "common/object/RefPtr.h"

class ICOPlatform;
class IBDSerialCluster;
class IGPWindow;
class IGPWindowNotifier;

// The drop target of one native window: each phase of a drag over the window reaches the
// window's owner as a drag record (GPDragRecord) with the point in client coordinates, and
// the owner's answer, the data's kind, is the drop effect. The window owns it and it counts
// nothing: AddRef and Release only answer 1. The shell's drop image follows each phase.
//
//   DragEnter: new drag data from the data object, kept; phase 0, button and modifiers of the key state
//   DragOver:  phase 1 with the kept data
//   DragLeave: phase 2, no button, the platform's modifiers, the cursor's point, the kept data
//   Drop:      phase 3 with data made anew from the dropped object, released afterwards
class CQXVDropTarget final : public IDropTarget
{
public:
    // All borrowed and outliving the target; platform and cluster may be null (no
    // modifiers on leave, no custom objects).
    CQXVDropTarget(IGPWindow* window, IGPWindowNotifier* notifier, ICOPlatform* platform,
                   IBDSerialCluster* cluster);
    ~CQXVDropTarget();
    CQXVDropTarget(const CQXVDropTarget&) = delete;
    CQXVDropTarget& operator=(const CQXVDropTarget&) = delete;

    // Registers the target for the window handle with the shell's drop image; false when
    // the system refuses it or it is registered already.
    [[nodiscard]] bool Register(HWND window);
    // Revokes a registration; nothing when none.
    void Revoke();
    bool IsRegistered() const { return m_handle != nullptr; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP DragEnter(IDataObject* object, DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* object, DWORD keyState, POINTL point, DWORD* effect) override;

    // The data kept since the last enter, borrowed; null before any.
    IBDDragData* GetKeptData() const { return m_kept.Get(); }

private:
    // Tells the owner of the phase at the screen point; answers the data's kind.
    uint16_t Report(uint8_t phase, uint8_t button, uint16_t modifiers, POINT screen, IBDDragData* data);

    IGPWindow* m_window;               // not counted
    IGPWindowNotifier* m_notifier;     // not counted
    ICOPlatform* m_platform;           // not counted; may be null
    IBDSerialCluster* m_cluster;       // not counted; may be null
    HWND m_handle = nullptr;           // the registered window, null while not registered
    RefPtr<IDropTargetHelper> m_image; // the shell's drop image; null when it has none
    RefPtr<IBDDragData> m_kept;        // the data of the drag over the window
};

// The button of a drag's key state: 1 left, 3 right, 2 middle, 0 none.
uint8_t DragButtonOf(DWORD keyState);
// The modifiers of a drag's key state: 0x10 Alt, 0x20 Shift, 0x40 Ctrl.
uint16_t DragModifiersOf(DWORD keyState);
