#include "platform_win32/win32/windows/CQXVWindowManager.h"

#include <algorithm>
#include <new>

#include "QXV/IQXVCloseRefusal.h"
#include "common/runtime/CLQDebugChannel.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/windows/QXVWindowMessages.h"

QXV_DEBUG_CHANNEL("platform")

// note [cross-thread posts]
// Other threads reach the user-interface thread only through private messages posted to
// the current level's first window (or queued while the level has none). Three rules
// keep those messages from naming something that is gone:
// - The read of the first window and the post happen under m_lock, and a window's entry
//   leaves its level under the same lock before its handle is destroyed; messages still
//   queued for that handle are taken out of the queue in RemoveWindow and posted again
//   to the next first window, so none is lost with the handle.
// - A message that names a window (create, show, relayout) counts as pending on it until
//   the loop handles it or it is dropped; ReleaseWindow of a window with pending messages
//   only marks it, and the last of them frees it. The loop checks the mark before use.
// - A close request names an object of the close set; the loop uses it only while it is
//   still in the set (compared by address, never read before that).
// A refused close request waits for a 100 ms thread timer rather than being posted again
// at once, so an object that keeps refusing does not spin the loop.

namespace {

constexpr UINT kRetryMs = 100;

CQXVWindowManager* s_manager = nullptr;

bool IsButtonDown(UINT message)
{
    return message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_LBUTTONDOWN ||
           message == WM_RBUTTONDOWN;
}

// The button-up that belongs to a swallowed button-down.
UINT MatchingButtonUp(UINT down)
{
    switch (down) {
    case WM_LBUTTONDOWN:
        return WM_LBUTTONUP;
    case WM_RBUTTONDOWN:
        return WM_RBUTTONUP;
    case WM_NCLBUTTONDOWN:
        return WM_NCLBUTTONUP;
    case WM_NCRBUTTONDOWN:
        return WM_NCRBUTTONUP;
    default:
        return 0;
    }
}

bool NamesWindow(UINT message)
{
    return message == kMessageCreateWindow || message == kMessageShowWindow || message == kMessageRelayout;
}

} // namespace

CQXVWindowManager* CQXVWindowManager::Get()
{
    if (s_manager == nullptr) {
        auto* manager = new (std::nothrow) CQXVWindowManager;
        Level* bottom = new (std::nothrow) Level;
        if (manager == nullptr || bottom == nullptr) {
            delete manager;
            delete bottom;
            return nullptr;
        }
        manager->m_levels.push_back(bottom);
        s_manager = manager;
    }
    return s_manager;
}

void CQXVWindowManager::Destroy()
{
    delete s_manager;
    s_manager = nullptr;
}

CQXVWindowManager::~CQXVWindowManager()
{
    if (m_retryTimer != 0)
        ::KillTimer(nullptr, m_retryTimer);
    for (const QueuedMessage& queued : m_early)
        DropMessage(queued.message, queued.wParam, queued.lParam);
    m_closeSet.clear();
    for (Level* level : m_levels)
        delete level;
}

DWORD CQXVWindowManager::GetUiThreadId()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_levels.back()->threadId;
}

bool CQXVWindowManager::PostToUi(UINT message, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return PostLocked(message, wParam, lParam);
}

bool CQXVWindowManager::PostLocked(UINT message, WPARAM wParam, LPARAM lParam)
{
    Level& level = *m_levels.back();
    if (level.windows.empty()) {
        m_early.push_back({message, wParam, lParam});
        return true;
    }
    return ::PostMessageW(level.windows.back().handle, message, wParam, lParam) != FALSE;
}

bool CQXVWindowManager::PostToWindow(UINT message, WPARAM wParam, CQXVWindowImpl* window)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (window->m_released)
        return false;
    ++window->m_pendingPosts;
    if (PostLocked(message, wParam, reinterpret_cast<LPARAM>(window)))
        return true;
    --window->m_pendingPosts;
    return false;
}

// A message that will never be handled: what it carries is given back.
void CQXVWindowManager::DropMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kMessageCreateWindow)
        CQXVWindowImpl::FreeCreateCopy(reinterpret_cast<tagQuiCreateParam*>(wParam));
    if (NamesWindow(message)) {
        auto* window = reinterpret_cast<CQXVWindowImpl*>(lParam);
        if (--window->m_pendingPosts == 0 && window->m_released && window->m_callDepth == 0)
            delete window;
    }
}

void CQXVWindowManager::RequestClose(IQXVObject* object)
{
    if (object == nullptr)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_closeSet.push_back({RefPtr<IQXVObject>::Adopt(object), false});
    PostLocked(kMessageCloseRequest, 0, reinterpret_cast<LPARAM>(object));
}

void CQXVWindowManager::ReleaseWindow(CQXVWindowImpl* window)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (window->m_pendingPosts > 0 || window->m_callDepth > 0) {
            window->m_released = true;
            return;
        }
    }
    delete window;
}

void CQXVWindowManager::PushLevel()
{
    Level* level = new (std::nothrow) Level;
    if (level == nullptr)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_levels.push_back(level);
}

void CQXVWindowManager::RegisterWindow(CQXVWindowImpl* window, HWND handle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_levels.back()->windows.push_back({handle, window});
    FlushEarlyQueueLocked();
}

void CQXVWindowManager::FlushEarlyQueueLocked()
{
    Level& level = *m_levels.back();
    if (level.windows.empty())
        return;
    HWND target = level.windows.back().handle;
    while (!m_early.empty()) {
        QueuedMessage queued = m_early.front();
        m_early.pop_front();
        if (!::PostMessageW(target, queued.message, queued.wParam, queued.lParam))
            DropMessage(queued.message, queued.wParam, queued.lParam);
    }
}

void CQXVWindowManager::RemoveWindow(HWND handle)
{
    CQXVWindowImpl* removed = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The current level first; a window of a lower level destroyed while a modal level
        // runs leaves its own level, or that level would never end.
        for (auto level = m_levels.rbegin(); level != m_levels.rend() && removed == nullptr; ++level) {
            auto& windows = (*level)->windows;
            auto found = std::find_if(windows.begin(), windows.end(),
                                      [handle](const Entry& entry) { return entry.handle == handle; });
            if (found != windows.end()) {
                removed = found->window;
                windows.erase(found);
            }
        }
    }
    // Outside the lock: PeekMessageW may run messages sent by other threads. It takes a
    // quit message whatever the filter, so one met here is posted again.
    std::vector<MSG> rerouted;
    MSG queued;
    bool quit = false;
    int quitCode = 0;
    while (::PeekMessageW(&queued, handle, kMessageCreateWindow, kMessageCloseRequest, PM_REMOVE)) {
        if (queued.message == WM_QUIT) {
            quit = true;
            quitCode = static_cast<int>(queued.wParam);
            break;
        }
        rerouted.push_back(queued);
    }
    if (quit)
        ::PostQuitMessage(quitCode);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const MSG& message : rerouted)
            if (!PostLocked(message.message, message.wParam, message.lParam))
                DropMessage(message.message, message.wParam, message.lParam);
    }
    if (removed == nullptr)
        return;
    PostCloseRequests(false);
    removed->OnLeftLevel();
}

void CQXVWindowManager::PostCloseRequests(bool refusedOnly)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (CloseEntry& entry : m_closeSet) {
        if (refusedOnly && !entry.refused)
            continue;
        entry.refused = false;
        PostLocked(kMessageCloseRequest, 0, reinterpret_cast<LPARAM>(entry.object.Get()));
    }
}

bool CQXVWindowManager::IsActivationReported(HWND other)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const Entry& entry : m_levels.back()->windows)
        if (entry.handle == other && !entry.window->Activates())
            return false;
    return m_activationReport;
}

void CQXVWindowManager::DeactivateFollowers(HWND owner, HWND other)
{
    // One at a time, looked up again after each call out: a deactivated follower may close
    // and leave the list. Each leaves the active state, so the walk ends.
    for (;;) {
        CQXVWindowImpl* follower = nullptr;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            for (const Entry& entry : m_levels.back()->windows) {
                if (entry.handle == other && !entry.window->Activates())
                    return;
            }
            for (const Entry& entry : m_levels.back()->windows) {
                if (!entry.window->Activates() && entry.window->HoldsActivation() &&
                    ::GetWindow(entry.handle, GW_OWNER) == owner) {
                    follower = entry.window;
                    break;
                }
            }
        }
        if (follower == nullptr)
            return;
        follower->Deactivate(nullptr);
    }
}

bool CQXVWindowManager::RunLevel()
{
    Level* level = m_levels.back();
    if (level->windows.size() > 1)
        return false;
    RunMessageLoop(*level);
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_levels.size() > 1 && m_levels.back() == level) {
        m_levels.pop_back();
        delete level;
        FlushEarlyQueueLocked();
    }
    return true;
}

CQXVWindowImpl* CQXVWindowManager::TakeWindowMessage(LPARAM lParam)
{
    auto* window = reinterpret_cast<CQXVWindowImpl*>(lParam);
    std::lock_guard<std::mutex> guard(m_lock);
    --window->m_pendingPosts;
    if (!window->m_released)
        return window;
    if (window->m_pendingPosts == 0 && window->m_callDepth == 0)
        delete window;
    return nullptr;
}

bool CQXVWindowManager::HandlePrivateMessage(const MSG& message)
{
    switch (message.message) {
    case kMessageCreateWindow: {
        auto* copy = reinterpret_cast<tagQuiCreateParam*>(message.wParam);
        if (CQXVWindowImpl* window = TakeWindowMessage(message.lParam))
            window->CreateFromPost(copy);
        else
            CQXVWindowImpl::FreeCreateCopy(copy);
        return true;
    }
    case kMessageShowWindow:
        if (CQXVWindowImpl* window = TakeWindowMessage(message.lParam)) {
            ShowRequest request = DecodeShowRequest(message.wParam);
            window->ShowAndRun(request.modal, request.command);
        }
        return true;
    case kMessageRelayout:
        if (CQXVWindowImpl* window = TakeWindowMessage(message.lParam))
            window->SetLayoutPause(DecodeLayoutPause(message.wParam));
        return true;
    case kMessageNop:
        return true;
    case kMessageCloseRequest:
        HandleCloseRequest(reinterpret_cast<IQXVObject*>(message.lParam));
        return true;
    default:
        return false;
    }
}

void CQXVWindowManager::HandleCloseRequest(IQXVObject* object)
{
    RefPtr<IQXVObject> held;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto found = std::find_if(m_closeSet.begin(), m_closeSet.end(),
                                  [object](const CloseEntry& entry) { return entry.object.Get() == object; });
        if (found == m_closeSet.end() || found->refused)
            return;
        held = found->object; // the protector while the object is asked
    }
    bool refuse = false;
    if (held->IsKindOf(kCloseRefusalKind))
        static_cast<IQXVCloseRefusal*>(held.Get())->QueryClose(0, &refuse);
    RefPtr<IQXVObject> released;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto found = std::find_if(m_closeSet.begin(), m_closeSet.end(),
                                  [object](const CloseEntry& entry) { return entry.object.Get() == object; });
        if (found == m_closeSet.end())
            return;
        if (refuse) {
            found->refused = true;
        } else {
            released = std::move(found->object);
            m_closeSet.erase(found);
        }
    }
    if (refuse)
        StartRetryTimer();
    QXV_TRACE("close request %p %s", static_cast<void*>(object), refuse ? "refused" : "accepted");
}

void CQXVWindowManager::StartRetryTimer()
{
    if (m_retryTimer == 0)
        m_retryTimer = ::SetTimer(nullptr, 0, kRetryMs, &CQXVWindowManager::OnRetryTimer);
}

void CALLBACK CQXVWindowManager::OnRetryTimer(HWND, UINT, UINT_PTR, DWORD)
{
    CQXVWindowManager* manager = s_manager;
    if (manager == nullptr)
        return;
    ::KillTimer(nullptr, manager->m_retryTimer);
    manager->m_retryTimer = 0;
    manager->PostCloseRequests(true);
}

CQXVWindowImpl* CQXVWindowManager::FindWindow(Level& level, HWND handle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const Entry& entry : level.windows)
        if (entry.handle == handle)
            return entry.window;
    return nullptr;
}

// The outside-click filter: a button press on another window while the level's first
// window is a pop-up that yields (its owner answers QueryLeave true) is swallowed, and the
// pop-up is deactivated.
bool CQXVWindowManager::IsOutsideClick(Level& level, const MSG& message)
{
    CQXVWindowImpl* first = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!level.windows.empty())
            first = level.windows.back().window;
    }
    if (first == nullptr || message.hwnd == nullptr || !IsButtonDown(message.message))
        return false;
    HWND own = first->GetHwnd();
    if (own == nullptr || message.hwnd == own || first->IsShownModal())
        return false;
    if (!first->QueryLeave())
        return false;
    first->Deactivate(nullptr);
    return true;
}

// note [loop pass]: a pass takes messages until WM_QUIT. A swallowed click is reported
// by the window it was meant for and kept; the first later message for that window
// clears it, and its matching button-up is swallowed too. After the pass a click still
// kept is posted again, so the click that closed a pop-up reaches the window under it.
void CQXVWindowManager::DispatchOrFilter(Level& level, MSG& message, PendingClick& pending, HWND& closed)
{
    if (IsOutsideClick(level, message)) {
        if (CQXVWindowImpl* target = FindWindow(level, message.hwnd))
            target->ReportClickOutside(message.message, message.lParam);
        pending = {message.hwnd, message.message, message.wParam, message.lParam};
        return;
    }
    if (message.message == WM_CLOSE) {
        closed = message.hwnd;
    } else if (pending.handle != nullptr && message.hwnd == pending.handle) {
        bool matches = message.message == MatchingButtonUp(pending.message);
        pending = PendingClick{};
        if (matches)
            return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

void CQXVWindowManager::RunMessageLoop(Level& level)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        level.threadId = ::GetCurrentThreadId();
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (level.windows.empty())
                break;
        }
        PendingClick pending;
        HWND closed = nullptr;
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (!HandlePrivateMessage(message))
                DispatchOrFilter(level, message, pending, closed);
        }
        if (closed != nullptr && FindWindow(level, closed) != nullptr)
            RemoveWindow(closed);
        if (pending.handle != nullptr)
            ::PostMessageW(pending.handle, pending.message, pending.wParam, pending.lParam);
    }
}
