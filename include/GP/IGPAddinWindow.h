#pragma once

#include "GP/ForwardGP.h"

// The Windows headers define CreateWindow as a macro; the operation keeps its own name.
#ifdef CreateWindow
#undef CreateWindow
#endif

// Makes and places addin windows: child windows of the system's own that a native window
// hosts for content the toolkit does not draw. Window handles (HWND) and window
// procedures (WNDPROC) are opaque values here. Owned by the platform
// (ICOPlatform::GetAddinWindow); any thread may call it (SetDestroyNotice excepted):
// placement changes are posted to the host window's thread. Null window handles are ignored.
class IGPAddinWindow
{
public:
    // A hidden 1 x 1 child of the desktop window whose messages all go to the procedure;
    // destroying it is the caller's. Null when it cannot be made.
    virtual void* CreateWindow(void* procedure) = 0;
    // Moves the window into the owner's host window (the owner itself, or its companion
    // window when the owner is presented with per-pixel alpha). owner: borrowed.
    virtual void SetParent(void* window, IGPWindow* owner) = 0;
    virtual void Hide(void* window) = 0;
    // The window rectangle in screen coordinates; all zero for a null window.
    virtual void GetRect(void* window, CGPRect* rect) = 0;
    // Shows the window at the rectangle (the owner's client coordinates, copied).
    virtual void MoveTo(void* window, IGPWindow* owner, const CGPRect* rect) = 0;
    virtual ~IGPAddinWindow() = default;
    // Destroys a window that CreateWindow made; null is ignored. Declared last so that the
    // slots above keep their places.
    virtual void DestroyWindow(void* window) = 0;
    // Calls notice(context, window) once, on the window's thread, when the window is
    // destroyed (its last message), whoever destroys it and whatever its class. A null
    // notice ends the context's watch and undoes what watching changed on the window; a
    // watch ends by itself after its notice. One watch per window and context: watching
    // again replaces the notice. Answers whether a watch was set or ended; false for a
    // null or destroyed window or on a thread other than the window's. context: borrowed,
    // kept until the watch ends. Declared last so that the slots above keep their places.
    virtual bool SetDestroyNotice(void* window, void (*notice)(void* context, void* window),
                                  void* context) = 0;
};
