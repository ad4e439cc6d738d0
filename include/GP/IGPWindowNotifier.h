#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

struct tagQuiCreateParam;
struct GPDragRecord;

// The owner of a native window: the toolkit's window object, told of every message of
// the window it owns. The order of the operations is part of the contract between the
// platform and the toolkit library. The window and every argument are borrowed for the
// call. Called on the user-interface thread only. Points are client coordinates unless
// an operation says otherwise; buttons are 1 left, 2 middle, 3 right. An operation that
// answers "handled" makes the window skip its default handling of the message.
class IGPWindowNotifier
{
public:
    // The owner may change the record; the window is then moved and sized to it.
    virtual void OnRearrange(IGPWindow* window, const CGPRect& monitor, tagQuiCreateParam& record) = 0;
    // Draws the whole window onto the window's surface. value: the paint reason from the
    // GDI back ends (0 paint, 1 moved with an unchanged size, 2 resized, 3 activation
    // changed); the back end itself from the OpenGL back end. area: the rectangle to
    // draw, at (0, 0).
    virtual void OnPaint(IGPWindow* window, uintptr_t value, const CGPRect& monitor, const CGPRect& area) = 0;
    // A click swallowed because the window yields when clicked elsewhere; button 1 or 3.
    // The platform ignores the answer.
    virtual bool OnClickOutside(IGPWindow* window, const CGPPoint& point, int button) = 0;
    virtual bool OnMouseDown(IGPWindow* window, const CGPPoint& point, int button) = 0;
    virtual bool OnMouseUp(IGPWindow* window, const CGPPoint& point, int button) = 0;
    virtual bool OnMouseDoubleClick(IGPWindow* window, const CGPPoint& point, int button) = 0;
    // The platform ignores the answer.
    virtual bool OnMouseEnter(IGPWindow* window, const CGPPoint& point) = 0;
    virtual bool OnMouseMove(IGPWindow* window, const CGPPoint& point) = 0;
    virtual bool OnMouseLeave(IGPWindow* window, const CGPPoint& point) = 0;
    // point: screen coordinates; delta: minus the signed wheel distance.
    virtual bool OnMouseWheel(IGPWindow* window, const CGPPoint& point, int delta) = 0;
    // The owner answers the drop effect through the drag data's kind; the platform
    // ignores the result.
    virtual bool OnDragDrop(IGPWindow* window, const CGPPoint& point, GPDragRecord* record) = 0;
    // code: a key-down is the virtual-key code plus 0x7f000000, a key-up the bare code, a
    // typed character its code; modifiers 0x10 Alt, 0x20 Shift, 0x40 Ctrl, 0x80 typed
    // character; state 1 down or character, 2 up.
    virtual bool OnKey(IGPWindow* window, uint32_t code, uint32_t modifiers, int state) = 0;
    // UTF-8 text, borrowed for the call.
    virtual bool OnText(IGPWindow* window, const char* text) = 0;
    // A Win32 hit-test code.
    virtual int HitTest(IGPWindow* window, const CGPPoint& point) = 0;
    virtual void OnHitTested(IGPWindow* window, const CGPPoint& point, int code) = 0;
    virtual void OnActivation(IGPWindow* window, bool active) = 0;
    virtual void OnActivated(IGPWindow* window) = 0;
    virtual void OnDeactivated(IGPWindow* window) = 0;
    virtual void OnLayoutPause(bool paused) = 0;
    // True: the window closes or yields when the user clicks elsewhere.
    virtual bool QueryLeave() = 0;
    // The owner may change the record before the window is made.
    virtual void OnBeforeCreate(IGPWindow* window, const CGPRect& workArea, tagQuiCreateParam& record) = 0;
    // userData: the record's user data.
    virtual void OnAfterCreate(IGPWindow* window, void* userData) = 0;
    // The destroy notices come in this order: OnBeforeDestroy, OnAfterDestroy, OnClosed.
    // OnClosed is the last call the window makes on its owner, so the owner may release
    // the window there (ICOPlatform::ReleaseNativeWindow): the object is freed only once
    // its window procedure has returned.
    virtual void OnBeforeDestroy() = 0;
    virtual void OnAfterDestroy() = 0;
    // The window left its loop level.
    virtual void OnClosed() = 0;
    // Deletes the owner; the platform never calls it.
    virtual ~IGPWindowNotifier() = default;
    // Spare operations the platform never calls; the toolkit answers false.
    virtual bool Reserved1(uintptr_t first, uintptr_t second) = 0;
    virtual bool Reserved2(uintptr_t first, uintptr_t second) = 0;
    virtual bool Reserved3(uintptr_t first, uintptr_t second) = 0;
};
