#pragma once

#include <windows.h>

#include <deque>
#include <mutex>
#include <vector>

#include "QXV/ForwardQXV.h"
#include "common/object/RefPtr.h"

class CQXVWindowImpl;

// The process-wide bookkeeping of native windows: a stack of loop levels (the bottom one
// plus one per modal show), the windows of each level, the loop that runs a level, the
// close set of objects released later on the user-interface thread, and the early queue
// of private messages posted before any window exists. See note [cross-thread posts].
//
// The loops and every level change run on the user-interface thread; PostToUi,
// PostToWindow and RequestClose may be called from any thread. m_lock guards the levels'
// window lists, the early queue, the close set and the windows' pending-post counts.
class CQXVWindowManager
{
public:
    // Made on first use; null when memory runs out.
    static CQXVWindowManager* Get();
    // The library's unload: releases what the close set still holds and frees the early
    // queue's records.
    static void Destroy();

    // The thread that runs the current level's loop; 0 before any loop ran.
    DWORD GetUiThreadId();
    // Posts to the current level's first window, or queues the message while the level has
    // none. False when the message could not be delivered (nothing queued or posted).
    bool PostToUi(UINT message, WPARAM wParam, LPARAM lParam);
    // PostToUi of a message whose lParam is the window: the window stays allocated until
    // the message is handled or dropped. A window already released is refused.
    bool PostToWindow(UINT message, WPARAM wParam, CQXVWindowImpl* window);
    // Takes the caller's reference; it is released on the user-interface thread once the
    // object accepts (or at once when it is no refusal object).
    void RequestClose(IQXVObject* object);
    // Frees the window now, or once the last private message naming it is handled.
    void ReleaseWindow(CQXVWindowImpl* window);

    void PushLevel();
    // The window becomes the current level's first; the early queue goes to its handle.
    void RegisterWindow(CQXVWindowImpl* window, HWND handle);
    // The window's handle is being destroyed: its entry leaves its level, close requests
    // are posted again, private messages still queued for the handle go to the next
    // first window, and the window is told it left.
    void RemoveWindow(HWND handle);
    // Whether losing activation to the other window is reported to the owner.
    bool IsActivationReported(HWND other);
    // Deactivates each active window of the current level that takes no activation and is
    // owned by the owner window, unless the other window (the one taking the activation,
    // null: none) is one of them.
    void DeactivateFollowers(HWND owner, HWND other);
    // The flag that IsActivationReported answers; the window sets it while it is made.
    void SetActivationReport(bool report) { m_activationReport = report; }
    // Runs the current level's loop; a modal level is popped when its loop ends. False when
    // the loop of the level was already running.
    bool RunLevel();
    // The work of a private message (2125-2129); false for any other message.
    bool HandlePrivateMessage(const MSG& message);

private:
    struct Entry
    {
        HWND handle;
        CQXVWindowImpl* window; // not owned
    };
    struct Level
    {
        DWORD threadId = 0;
        std::vector<Entry> windows; // the first window is the last one registered (back)
    };
    struct QueuedMessage
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    struct CloseEntry
    {
        RefPtr<IQXVObject> object;
        bool refused; // waits for the retry timer
    };
    struct PendingClick
    {
        HWND handle = nullptr;
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    CQXVWindowManager() = default;
    ~CQXVWindowManager();

    bool PostLocked(UINT message, WPARAM wParam, LPARAM lParam);
    void DropMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void FlushEarlyQueueLocked();
    void PostCloseRequests(bool refusedOnly);
    void HandleCloseRequest(IQXVObject* object);
    // The window named by a private message, or null when it was released (the message's
    // count is given back either way; a released window whose last message this was is
    // freed).
    CQXVWindowImpl* TakeWindowMessage(LPARAM lParam);
    void RunMessageLoop(Level& level);
    void DispatchOrFilter(Level& level, MSG& message, PendingClick& pending, HWND& closed);
    bool IsOutsideClick(Level& level, const MSG& message);
    CQXVWindowImpl* FindWindow(Level& level, HWND handle);
    void StartRetryTimer();
    static void CALLBACK OnRetryTimer(HWND, UINT, UINT_PTR, DWORD);

    std::mutex m_lock;
    bool m_activationReport = true;
    std::vector<Level*> m_levels; // owned; the bottom level first, never popped
    std::deque<QueuedMessage> m_early;
    std::vector<CloseEntry> m_closeSet;
    UINT_PTR m_retryTimer = 0; // a thread timer of the user-interface thread, 0 when off
};
