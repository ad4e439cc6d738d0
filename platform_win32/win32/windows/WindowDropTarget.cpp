/*
 * Gives a window at most one OLE drop target, kept in the slot that DropTarget() returns, which is
 * filled only after registration succeeds.
 */
#include "platform_win32/win32/windows/WindowDropTarget.h"

#include <memory>
#include <new>

#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/transfer/CQXVDropTarget.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"

bool RegisterWindowDropTarget(CQXVWindowImpl& window)
{
    // A repeated call keeps the existing target and still reports success.
    if (window.DropTarget())
        return true;
    CQXVPlatformWin32* platform = GetPlatformObject();
    IBDSerialCluster* cluster = platform != nullptr ? platform->GetSerialCluster() : nullptr;
    std::unique_ptr<CQXVDropTarget> target(new (std::nothrow)
                                               CQXVDropTarget(&window, window.GetOwner(), platform, cluster));
    // On failure the local pointer destroys the target and the slot stays empty, so a later call
    // can try again.
    if (!target || !target->Register(window.GetHwnd()))
        return false;
    window.DropTarget() = std::move(target);
    return true;
}

void RevokeWindowDropTarget(CQXVWindowImpl& window)
{
    window.DropTarget().reset(); // the target revokes its registration as it goes
}
