/*
 * Lets a test supply a window with no platform behind it. The bodies ignore their arguments and
 * store nothing, so a window that was created or shown through them still answers that it is
 * neither visible nor active.
 */
#pragma once

#include <cstdint>

#include "GP/IGPWindow.h"

// A platform window that does nothing: every operation does nothing and answers 0, false
// or null. Doubles derive from it and override what they answer.
class NullWindow : public IGPWindow
{
public:
    // GetDCSurface answers null as well, so a double for code that draws has to supply a surface.
    IGPSurface* GetSurface() override { return nullptr; }
    ICOPlatform* GetPlatform() override { return nullptr; }
    void* GetHandle() override { return nullptr; }
    IEVPublisher* GetPublisher() override { return nullptr; }
    IGPWindow* GetParent() override { return nullptr; }
    uint32_t GetUserFlags() override { return 0; }
    // The flags are dropped: GetUserFlags answers 0 after any call.
    void SetUserFlags(uint32_t) override {}
    void Rearrange() override {}
    bool AttachInputContext() override { return false; }
    int SetCompositionPoint(int, int) override { return 0; }
    void DetachInputContext() override {}
    void TrackDrag(int, int, IGPWindowDragger*, uintptr_t, uintptr_t) override {}
    int DoDragDrop(IBDDragData*, uint32_t, IGPDragSourceCallback*) override { return 0; }
    void EnableDropTarget() override {}
    IGPSurface* GetDCSurface() override { return nullptr; }
    void ReleaseDCSurface() override {}
    void GetCursorPos(CGPPoint*, bool) override {}
    // Leaves the point as it is, so (10,20) stays (10,20), as if the client area began at the
    // screen's origin.
    void ClientToScreenPoint(CGPPoint*) override {}
    void ClientToScreenRect(CGPRect*) override {}
    bool IsVisible() override { return false; }
    bool IsActiveAndEnabled() override { return false; }
    bool HasTransparenceObject() override { return false; }
    bool CanOwnWindows() override { return false; }
    int Flash(uint32_t, uint32_t) override { return 0; }
    void AddIconFile(const char*) override {}
    int ClearIconFiles() override { return 0; }
    void AnimateIcon(int, int) override {}
    void SetCursorImage(const CGPCursor*) override {}
    bool Create(tagQuiCreateParam*, IGPWindow*) override { return false; }
    void Center() override {}
    // Returns at once, without waiting for the window to close.
    int ShowModal() override { return 0; }
    int Show(int) override { return 0; }
    // None of the four values is written, so callers must initialise them.
    void GetMonitorWorkArea(int*, int*, int*, int*) override {}
    void Redraw(int, int, int, int) override {}
    void ReservedNotify(uint32_t) override {}
    void SetTitle(const char*) override {}
    void SetIconFile(const char*) override {}
    void Minimize() override {}
    void Restore() override {}
    void ToggleMaximize() override {}
    void Close() override {}
};
