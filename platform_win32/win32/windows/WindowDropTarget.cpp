#include "platform_win32/win32/windows/WindowDropTarget.h"

#include "common/runtime/CLQDebugChannel.h"

QXV_DEBUG_CHANNEL("platform")

// FIXME: OLE drag-and-drop is not built yet; the window's IDropTarget and its
// registration with RegisterDragDrop belong here.
bool RegisterWindowDropTarget(CQXVWindowImpl& window)
{
    QXV_FIXME("window %p: no drop target yet", static_cast<void*>(&window));
    return false;
}

void RevokeWindowDropTarget(CQXVWindowImpl&)
{
    // Nothing is ever registered yet, so there is nothing to revoke.
}
