#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class CGPCursor;
class IBDDragData;
class ICOPlatform;
class IEVPublisher;
class IGPDragSourceCallback;
class IGPWindowDragger;
struct tagQuiCreateParam;

// A native top-level window of the platform, made by ICOPlatform::CreateNativeWindow and
// released with ICOPlatform::ReleaseNativeWindow. It reports its messages to its owner
// (IGPWindowNotifier) and draws nothing itself. The order of the operations is part of
// the contract between the platform and the toolkit library.
//
// Everything but Create, Show and ShowModal runs on the user-interface thread; those
// three are posted to it when called elsewhere. Arguments are borrowed for the call;
// texts are UTF-8. Operations that need the Win32 window do nothing (and answer 0, false
// or null) before it is made and after it left its loop level.
class IGPWindow
{
public:
    // The platform, borrowed.
    virtual ICOPlatform* GetPlatform() = 0;
    // The live window handle (an HWND), opaque outside the platform; null before creation
    // and after the window left its level.
    virtual void* GetHandle() = 0;
    // The drawing surface, owned by the window and made on first call; null when the
    // window's surface kind has no back end.
    virtual IGPSurface* GetSurface() = 0;
    // The window's "win32" publisher, borrowed.
    virtual IEVPublisher* GetPublisher() = 0;
    // The parent chosen at creation, borrowed; null when none.
    virtual IGPWindow* GetParent() = 0;
    // 28 bits of the caller's own.
    virtual uint32_t GetUserFlags() = 0;
    virtual void SetUserFlags(uint32_t flags) = 0;
    // Lets the owner compute the window's rectangle again and moves the window there.
    virtual void Rearrange() = 0;
    // Input-method contexts of the calling thread.
    virtual bool AttachInputContext() = 0;
    virtual int SetCompositionPoint(int x, int y) = 0;
    virtual void DetachInputContext() = 0;
    // Follows the mouse under capture from (x, y), reporting to the dragger until it stops;
    // the two values are handed to the dragger.
    virtual void TrackDrag(int x, int y, IGPWindowDragger* dragger, uintptr_t value1, uintptr_t value2) = 0;
    // A system drag-and-drop of the data; effects 1 copy, 2 move. Answers the drag's result.
    virtual int DoDragDrop(IBDDragData* data, uint32_t allowedEffects, IGPDragSourceCallback* callback) = 0;
    virtual void EnableDropTarget() = 0;
    // A surface drawing straight onto a device context of the window, owned by the window;
    // each call is paired with one ReleaseDCSurface.
    virtual IGPSurface* GetDCSurface() = 0;
    virtual void ReleaseDCSurface() = 0;
    virtual void GetCursorPos(CGPPoint* point, bool client) = 0;
    virtual void ClientToScreenPoint(CGPPoint* point) = 0;
    virtual void ClientToScreenRect(CGPRect* rect) = 0;
    virtual bool IsVisible() = 0;
    virtual bool IsActiveAndEnabled() = 0;
    // The window's transparence is an image: the window is presented with per-pixel alpha.
    virtual bool HasTransparenceObject() = 0;
    virtual bool CanOwnWindows() = 0;
    // Flashes the task-bar button count times; count 0 stops.
    virtual int Flash(uint32_t count, uint32_t timeoutMs) = 0;
    // Up to 16 icon files for the icon animation; the path is copied.
    virtual void AddIconFile(const char* path) = 0;
    virtual int ClearIconFiles() = 0;
    virtual void AnimateIcon(int ticks, int intervalMs) = 0;
    // The cursor is copied.
    virtual void SetCursorImage(const CGPCursor* cursor) = 0;
    // Makes the Win32 window from the record, which the owner may change first.
    virtual bool Create(tagQuiCreateParam* record, IGPWindow* parent) = 0;
    virtual void Center() = 0;
    // Both run the window's message-loop level until it ends.
    virtual int ShowModal() = 0;
    virtual int Show(int command) = 0;
    virtual void GetMonitorWorkArea(int* left, int* top, int* right, int* bottom) = 0;
    // Repaints at once without erasing.
    virtual void Redraw(int left, int top, int right, int bottom) = 0;
    // Does nothing.
    virtual void ReservedNotify(uint32_t value) = 0;
    virtual void SetTitle(const char* text) = 0;
    virtual void SetIconFile(const char* path) = 0;
    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    virtual void ToggleMaximize() = 0;
    virtual void Close() = 0;
    // The platform deletes a window when it is released; its Win32 window must be gone.
    virtual ~IGPWindow() = default;
};
