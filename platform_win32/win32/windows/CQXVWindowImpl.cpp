/*
 * Wraps one top-level Win32 window and turns its messages into calls on an owner notifier, with
 * drawing passed to a surface back end. Creation and showing belong to the user-interface thread,
 * so calls from another thread are posted through the window manager. WindowProc finds the object
 * from the handle, holds a call guard and dispatches through HandleMessage, whose handlers share
 * the m_state bits, m_handle and m_created. Create must come before Show, which does nothing while
 * m_handle is null. WM_NCDESTROY clears m_handle, and a release asked for during a call waits for
 * the last guard.
 */
#include "platform_win32/win32/windows/CQXVWindowImpl.h"

#include <commctrl.h>
#include <imm.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "CO/ICOPlatform.h"
#include "GP/IGPWindowNotifier.h"
#include "GP/QuiCreateParam.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "platform_win32/events/CLQEventPublisherImpl.h"
#include "platform_win32/surface/IGPSurfaceImpl.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/QXVWideText.h"
#include "platform_win32/win32/WindowClasses.h"
#include "platform_win32/win32/surface/CQXVSurfaceImpl.h"
#include "platform_win32/win32/surface/GPPaintRecord.h"
#include "platform_win32/win32/surface/SurfaceBackends.h"
#include "platform_win32/win32/transfer/CQXVDropTarget.h"
#include "platform_win32/win32/transfer/RunOleDrag.h"
#include "platform_win32/win32/windows/CQXVAddinWindow.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"
#include "platform_win32/win32/windows/WindowCursor.h"
#include "platform_win32/win32/windows/WindowDrag.h"
#include "platform_win32/win32/windows/WindowDropTarget.h"
#include "platform_win32/windows/QXVKeyCodes.h"
#include "platform_win32/windows/QXVWindowMessages.h"
#include "platform_win32/windows/QXVWindowPlacement.h"

QXV_DEBUG_CHANNEL("platform")

namespace {

// Holds the object pointer on the window from WM_NCCREATE until WM_NCDESTROY; FromHandle falls
// back to it when the extra bytes answer 0.
constexpr wchar_t kWindowProperty[] = L"QXV_RES_WINDOW_UNIQUE_TAG";
// Timer ids share one number space per window: this one and kPublishTimer must differ, as OnTimer
// tells them apart by wParam alone.
constexpr UINT_PTR kIconTimer = 1;
constexpr UINT_PTR kPublishTimer = 2;
// At best 1000 / 60, about 16 events a second. WM_TIMER gives way to other messages and is merged
// when late, so elapsed time comes from the published tick count, not from counting events.
constexpr UINT kPublishMs = 60;

CGPRect ToRect(const RECT& rect)
{
    return CGPRect(rect.left, rect.top, rect.right, rect.bottom);
}

RECT WorkAreaOf(HMONITOR monitor)
{
    // Zeroed, so a failed query answers an empty rectangle; cbSize has to be set or the call
    // fails.
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

bool IsKeyHeld(int key)
{
    // The high bit is the state as of the message being handled, not of the hardware now, so
    // modifiers match the key message they are reported with.
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Null stays null. The caller owns the copy; for a posted creation FreeCreateCopy frees it.
char* CopyText(const char* text)
{
    char* copy = nullptr;
    if (text != nullptr)
        StrDup(text, &copy);
    return copy;
}

} // namespace

// A release made while the guard lives (the owner may release the window in OnClosed)
// frees the object when the last guard goes.
class CQXVWindowImpl::CallGuard
{
public:
    // Guards nest: a handler that sends its own window a message re-enters WindowProc and takes a
    // second one, and only the outermost brings the depth back to 0.
    explicit CallGuard(CQXVWindowImpl* window) : m_window(window) { ++m_window->m_callDepth; }
    ~CallGuard()
    {
        // The object may be gone after ReleaseWindow, so nothing of it is read afterwards.
        if (--m_window->m_callDepth == 0 && m_window->m_released)
            if (CQXVWindowManager* manager = CQXVWindowManager::Get())
                manager->ReleaseWindow(m_window);
    }
    // A copy would lower the depth twice for one raise and free the object too early.
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

private:
    CQXVWindowImpl* m_window;
};

// Answers null when memory runs out or the publisher could not be made. A constructor cannot
// report the latter, so it is checked here, and the destructor copes with the null publisher.
CQXVWindowImpl* CQXVWindowImpl::Create(IGPWindowNotifier* owner, const CGPTransparence* transparence,
                                       uint8_t surfaceKind)
{
    auto* window = new (std::nothrow) CQXVWindowImpl(owner, transparence, surfaceKind);
    if (window != nullptr && !window->m_publisher) {
        delete window;
        return nullptr;
    }
    return window;
}

CQXVWindowImpl::CQXVWindowImpl(IGPWindowNotifier* owner, const CGPTransparence* transparence,
                               uint8_t surfaceKind)
    : m_owner(owner),
      m_publisher(RefPtr<CLQEventPublisherImpl>::Adopt(CLQEventPublisherImpl::Create("win32")))
{
    // The surface kind is packed into its own bits of m_state, and the mask keeps a larger value
    // from spilling into other flags. GetSurface and GetDCSurface shift it back out.
    m_state |= (static_cast<uint32_t>(surfaceKind) << kSurfaceShift) & kSurfaceMask;
    if (transparence != nullptr)
        m_transparence = *transparence;
    if (m_publisher)
        m_publisher->AddGenerator(this);
}

CQXVWindowImpl::~CQXVWindowImpl()
{
    // The publisher is reference-counted and may outlive the window, so it must forget this object
    // before the object goes.
    if (m_publisher)
        m_publisher->RemoveGenerator(this);
    // Destroyed while the back end it was made over still exists; m_backEnd goes with the members,
    // after this body.
    if (m_front != nullptr)
        m_front->Destroy();
    // Does nothing when WM_NCDESTROY has already given the context back.
    ReleaseDCSurface();
}

// The native window's extra bytes first: under Wine every property read is a round trip to
// the window server, once per message. Windows without the slot (an addin window) answer 0
// there and keep the property alone.
CQXVWindowImpl* CQXVWindowImpl::FromHandle(HWND handle)
{
    if (auto* window =
            reinterpret_cast<CQXVWindowImpl*>(::GetWindowLongPtrW(handle, kNativeWindowObjectSlot)))
        return window;
    // Null for messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO; WindowProc then leaves
    // them to DefWindowProcW.
    return static_cast<CQXVWindowImpl*>(::GetPropW(handle, kWindowProperty));
}

// Takes only records whose strings came from CopyText: the fields are const in the structure, but
// here they are owned and freed. Null is ignored.
void CQXVWindowImpl::FreeCreateCopy(tagQuiCreateParam* copy)
{
    if (copy == nullptr)
        return;
    char* title = const_cast<char*>(copy->title);
    char* icon = const_cast<char*>(copy->icon);
    FreeAndNull(title);
    FreeAndNull(icon);
    delete copy;
}

ICOPlatform* CQXVWindowImpl::GetPlatform()
{
    return GetPlatformObject();
}

IGPSurface* CQXVWindowImpl::GetSurface()
{
    // Made on first use, back end first because the front is built over it. When either fails
    // m_front stays null, and the next call tries again with a new back end.
    if (m_front == nullptr) {
        m_backEnd = CreateSurfaceBackend((m_state & kSurfaceMask) >> kSurfaceShift, this);
        if (m_backEnd)
            m_front = IGPSurfaceImpl::Create(m_backEnd.get());
    }
    return m_front;
}

IEVPublisher* CQXVWindowImpl::GetPublisher()
{
    return m_publisher.Get();
}

// The object kind, also without an object (every application window's setting): the window
// is presented with the alpha of its own pixels.
bool CQXVWindowImpl::HasTransparenceObject()
{
    return m_transparence.GetKind() == CGPTransparence::Kind::Object;
}

// Creation

bool CQXVWindowImpl::Create(tagQuiCreateParam* record, IGPWindow* parent)
{
    if (record == nullptr)
        return false;
    CQXVWindowManager* manager = CQXVWindowManager::Get();
    if (manager == nullptr)
        return false;
    // A window belongs to the thread that makes it, and only that thread receives its messages.
    // While no user-interface thread is recorded (0), the calling thread makes the window.
    DWORD uiThread = manager->GetUiThreadId();
    if (uiThread == 0 || uiThread == ::GetCurrentThreadId()) {
        // The owner is called during creation and may release the window there.
        CallGuard guard(this);
        return CreateOnUiThread(*record, parent);
    }
    // The message is handled after this call has returned, when the caller's record may be gone,
    // so it travels as a heap copy.
    auto* copy = new (std::nothrow) tagQuiCreateParam(*record);
    if (copy == nullptr)
        return false;
    // Copying the structure copied only the pointers. The strings are duplicated, because
    // FreeCreateCopy frees them and must not free the caller's.
    copy->title = CopyText(record->title);
    copy->icon = CopyText(record->icon);
    copy->parent = parent;
    // True means only that the request is queued: there is no handle yet, and a later failure is
    // not reported here. From now on the copy belongs to the receiver.
    if (manager->PostToWindow(kMessageCreateWindow, reinterpret_cast<WPARAM>(copy), this))
        return true;
    FreeCreateCopy(copy); // undeliverable: nothing will ever make the window
    return false;
}

// The receiving end of the message Create posts. It owns the copy and frees it whether or not the
// window could be made.
void CQXVWindowImpl::CreateFromPost(tagQuiCreateParam* copy)
{
    CallGuard guard(this);
    if (copy != nullptr)
        CreateOnUiThread(*copy, copy->parent);
    FreeCreateCopy(copy);
}

// Climbs from the wanted parent to the first window that may own others: for a pop-up that may
// not, inside a frame that may, the frame is chosen. m_parent keeps the window found, not the one
// asked for; with none found the new window has no owner.
HWND CQXVWindowImpl::ChooseOwnerWindow(IGPWindow* parent)
{
    IGPWindow* candidate = parent;
    while (candidate != nullptr && !candidate->CanOwnWindows())
        candidate = candidate->GetParent();
    m_parent = candidate;
    return candidate != nullptr ? static_cast<HWND>(candidate->GetHandle()) : nullptr;
}

bool CQXVWindowImpl::CreateOnUiThread(tagQuiCreateParam& record, IGPWindow* parent)
{
    CQXVWindowManager* manager = CQXVWindowManager::Get();
    if (m_created != nullptr || manager == nullptr)
        return false;            // one Win32 window per object
    m_state &= ~kDropRegistered; // a drop target asked for before Create stays pending
    // The primary monitor has its top left corner at 0,0, so the point 1,1 lies on it.
    POINT origin{1, 1};
    HMONITOR primary = ::MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(primary, &info);
    // The whole monitor, kept for Rearrange and for paint records; the owner is given the work
    // area instead.
    m_monitor = ToRect(info.rcMonitor);
    // Called before the title, flags and size are read from the record, so that changes made to it
    // here still take effect.
    if (m_owner != nullptr)
        m_owner->OnBeforeCreate(this, ToRect(info.rcWork), record);
    std::wstring title = ToWide(record.title);
    HWND ownerWindow = ChooseOwnerWindow(parent != nullptr ? parent : record.parent);

    // With kCreated off, an activation that arrives inside CreateWindowExW takes the short path of
    // Activate, which reports nothing to the owner.
    m_state &= ~(kCreated | kCanOwn | kActivates);
    if (record.canOwnWindows != 0)
        m_state |= kCanOwn;
    if (record.activates != 0)
        m_state |= kActivates;
    // Read before CreateWindowExW, which may change the active window. The modal path of
    // ShowAndRun disables this window and activates it again at the end.
    m_activeAtCreation = ::GetActiveWindow();
    // A window that takes no activation is made hidden and shown without activating: shown
    // at creation (WS_VISIBLE) it would take the activation and the focus from its owner.
    const bool activates = record.activates != 0;
    DWORD style = (activates ? WS_VISIBLE : 0) | WS_CLIPCHILDREN;
    DWORD extended = activates ? 0 : WS_EX_NOACTIVATE;
    if (record.kind == tagQuiCreateParam::kPopup) {
        style |= WS_POPUP;
    } else {
        style |= record.kind == tagQuiCreateParam::kSizeable ? WS_THICKFRAME : WS_OVERLAPPED;
        // Gives the window a taskbar button even when it has an owner.
        extended |= WS_EX_APPWINDOW;
    }
    if (record.topmost != 0)
        extended |= WS_EX_TOPMOST;
    // SetLayeredWindowAttributes in FinishCreation works only on a layered window. The object kind
    // does not get the style here.
    CGPTransparence::Kind transparence = m_transparence.GetKind();
    if (transparence == CGPTransparence::Kind::Alpha || transparence == CGPTransparence::Kind::Value)
        extended |= WS_EX_LAYERED;

    // Off while a window that takes no activation is being made: Deactivate asks the manager
    // before it tells an owner about the loss.
    manager->SetActivationReport(record.activates != 0);
    // The pause outlasts creation; EndOfShow lifts it once the window has been shown.
    SetLayoutPause(true);
    // The last argument comes back as lpCreateParams in WM_NCCREATE, where WindowProc stores the
    // handle, so messages sent during this call already reach the object.
    HWND handle =
        ::CreateWindowExW(extended, kNativeWindowClass, title.c_str(), style, record.left, record.top,
                          record.width, record.height, ownerWindow, nullptr, GetWindowClassInstance(), this);
    // Stands before the failure return, so that reporting is back on whatever the result.
    manager->SetActivationReport(true);
    // WM_NCCREATE may have stored a handle before the creation failed.
    if (handle == nullptr) {
        m_handle = nullptr;
        return false;
    }
    if (!activates)
        ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    FinishCreation(record);
    return true;
}

void CQXVWindowImpl::FinishCreation(const tagQuiCreateParam& record)
{
    // Alpha gives the whole window one opacity; Value makes the pixels of one colour transparent.
    // A layered window does not appear until one of these calls has been made.
    if (m_transparence.GetKind() == CGPTransparence::Kind::Alpha)
        ::SetLayeredWindowAttributes(m_handle, 0, m_transparence.GetAlpha(), LWA_ALPHA);
    else if (m_transparence.GetKind() == CGPTransparence::Kind::Value)
        ::SetLayeredWindowAttributes(m_handle, m_transparence.GetValue(), 0, LWA_COLORKEY);
    // The call itself makes m_backEnd, and a front that is not null implies a back end.
    if (GetSurface() != nullptr)
        m_backEnd->AttachWindow(m_handle);
    SetIconFile(record.icon);
    // OnNcDestroy clears m_handle but leaves this copy, which serves late default handling and
    // ReleaseDC and also bars a second creation on the same object.
    m_created = m_handle;
    // The window starts without an input method; AttachInputContext gives it one.
    DetachInputContext();
    ::SetWindowRgn(m_handle, nullptr, FALSE);
    if (m_owner != nullptr)
        m_owner->OnAfterCreate(this, record.userData);
    if (m_handle == nullptr)
        return; // destroyed by the owner meanwhile
    // Subscriptions made before there was a handle could only raise the count; the timer catches
    // up with it here.
    SyncTimer();
    // Honours an EnableDropTarget that came too early. When registration fails, the request stays
    // pending.
    if ((m_state & kDropPending) != 0 && RegisterWindowDropTarget(*this))
        m_state = (m_state & ~kDropPending) | kDropRegistered;
    // Set last: until now EnableDropTarget only notes its request and Activate does not call
    // OnActivation or OnActivated.
    m_state |= kCreated;
}

// Showing

int CQXVWindowImpl::ShowModal()
{
    CQXVWindowManager* manager = CQXVWindowManager::Get();
    if (manager == nullptr)
        return 0;
    DWORD uiThread = manager->GetUiThreadId();
    // From another thread the request is only queued: the 0 comes back at once, without waiting
    // for the modal window to close.
    if (uiThread != 0 && uiThread != ::GetCurrentThreadId()) {
        manager->PostToWindow(kMessageShowWindow, kShowModalFlag | SW_SHOWNORMAL, this);
        return 0;
    }
    return ShowAndRun(true, SW_SHOWNORMAL);
}

int CQXVWindowImpl::Show(int command)
{
    CQXVWindowManager* manager = CQXVWindowManager::Get();
    if (manager == nullptr)
        return 0;
    DWORD uiThread = manager->GetUiThreadId();
    if (uiThread != 0 && uiThread != ::GetCurrentThreadId()) {
        // The command is cut to its low byte, because the wParam of this message also carries
        // kShowModalFlag when ShowModal sends it.
        manager->PostToWindow(kMessageShowWindow, static_cast<WPARAM>(command & 0xFF), this);
        return 0;
    }
    return ShowAndRun(false, command);
}

// Nothing of the object is touched once the level runs: the owner may release the
// window before the loop returns.
int CQXVWindowImpl::ShowAndRun(bool modal, int command)
{
    CQXVWindowManager* manager = CQXVWindowManager::Get();
    if (m_handle == nullptr || manager == nullptr)
        return 0;
    // Both handles are copied out of the object, since the lines after RunLevel can no longer read
    // its members.
    HWND handle = m_handle;
    HWND previous = m_activeAtCreation;
    // A modal window needs a live window to disable and return to; without one it is not shown.
    if (modal && (previous == nullptr || !::IsWindow(previous)))
        return 0;
    m_state = modal ? m_state | kShownModal : m_state & ~kShownModal;
    {
        // The guard ends before the level runs. Held through the loop, it would put off a release
        // until the loop had returned.
        CallGuard guard(this);
        if (!modal) {
            manager->RegisterWindow(this, handle);
            ::ShowWindow(handle, Activates() ? command : ShowCommandWithoutActivation(command));
            ::UpdateWindow(handle);
            EndOfShow(command);
        } else {
            // The level exists before the window registers. The previous window is disabled before
            // this one appears, so no input reaches it meanwhile.
            manager->PushLevel();
            manager->RegisterWindow(this, handle);
            ::EnableWindow(previous, FALSE);
            ::ShowWindow(handle, SW_SHOWNORMAL);
            ::UpdateWindow(handle);
            ::SetActiveWindow(handle);
            EndOfShow(SW_SHOWNORMAL);
        }
    }
    // Runs for modeless windows too: Show returns only when this call does.
    manager->RunLevel();
    // The previous window may have been destroyed during the loop. It is enabled before it is
    // activated, since a disabled window takes no input.
    if (modal && ::IsWindow(previous)) {
        ::EnableWindow(previous, TRUE);
        ::SetActiveWindow(previous);
    }
    return 0;
}

void CQXVWindowImpl::EndOfShow(int command)
{
    // Showing normally brings an activation message that has set kActive already, and then nothing
    // is repeated. This covers a window shown without activation; command 0 is SW_HIDE and reports
    // none.
    if (command != 0 && (m_state & kActive) == 0) {
        m_state |= kActive;
        if (m_owner != nullptr)
            m_owner->OnActivated(this);
    }
    SetLayoutPause(false);
}

// The publisher, the owner and the back end are told in that order, each only if it exists. During
// creation the back end may not exist yet, as FinishCreation is what asks for the surface.
void CQXVWindowImpl::SetLayoutPause(bool paused)
{
    if (m_publisher)
        m_publisher->SetFlag(paused ? 1 : 0);
    if (m_owner != nullptr)
        m_owner->OnLayoutPause(paused);
    if (m_backEnd)
        m_backEnd->SetLayoutPause(paused);
}

void CQXVWindowImpl::OnLeftLevel()
{
    // The handle is cleared after the owner's call, so the object must survive OnClosed: a call
    // guard has to be held around this method.
    if (m_owner != nullptr)
        m_owner->OnClosed();
    m_handle = nullptr;
}

bool CQXVWindowImpl::QueryLeave()
{
    // Without an owner the answer is false, which in Activate refuses activation to a window still
    // being created.
    return m_owner != nullptr && m_owner->QueryLeave();
}

void CQXVWindowImpl::ReportClickOutside(UINT message, LPARAM lParam)
{
    // Numbered as in OnButton, 1 left and 3 right. Other messages, the middle button's among them,
    // leave 0 and are not reported.
    int button = 0;
    if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN)
        button = 1;
    else if (message == WM_RBUTTONDOWN || message == WM_NCRBUTTONDOWN)
        button = 3;
    if (button != 0 && m_owner != nullptr)
        m_owner->OnClickOutside(this, PointOf(lParam), button);
}

void CQXVWindowImpl::Close()
{
    // Posted rather than sent, so it works from any thread and the window still exists when the
    // call returns.
    if (m_handle != nullptr)
        ::PostMessageW(m_handle, WM_CLOSE, 0, 0);
}

// Placement, title and icons

void CQXVWindowImpl::Rearrange()
{
    if (m_handle == nullptr)
        return;
    // The owner is to fill in the new place; without an owner the record's default values are
    // used.
    tagQuiCreateParam record;
    if (m_owner != nullptr)
        m_owner->OnRearrange(this, m_monitor, record);
    ::SetWindowPos(m_handle, nullptr, record.left, record.top, record.width, record.height,
                   SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
    // SWP_NOREDRAW kept the move from painting, so the repaint is asked for here.
    Redraw(record.left, record.top, record.width, record.height);
}

void CQXVWindowImpl::Center()
{
    if (m_handle == nullptr)
        return;
    // The owner, if any, decides both the area to centre in and the monitor whose work area limits
    // the result. Without an owner both are the work area of the window's own monitor.
    HWND owner = ::GetWindow(m_handle, GW_OWNER);
    HMONITOR monitor = ::MonitorFromWindow(owner != nullptr ? owner : m_handle, MONITOR_DEFAULTTOPRIMARY);
    RECT clamp = WorkAreaOf(monitor);
    RECT area = clamp;
    // The client rectangle starts at 0,0 and has to be mapped to the screen: an 800 by 600 client
    // area whose corner is at 100,50 becomes 100,50,900,650.
    if (owner != nullptr) {
        ::GetClientRect(owner, &area);
        ::MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&area), 2);
    }
    RECT own{};
    ::GetWindowRect(m_handle, &own);
    CGPPoint at = CenterInArea(ToRect(area), ToRect(clamp), own.right - own.left, own.bottom - own.top);
    ::SetWindowPos(m_handle, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQXVWindowImpl::GetMonitorWorkArea(int* left, int* top, int* right, int* bottom)
{
    // Measures the monitor under the cursor, not the window's. If the cursor cannot be read, the
    // point 1,1 selects the primary monitor.
    POINT cursor{1, 1};
    if (!::GetCursorPos(&cursor))
        cursor = POINT{1, 1};
    RECT work = WorkAreaOf(::MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY));
    // Each output may be null on its own.
    if (left != nullptr)
        *left = work.left;
    if (top != nullptr)
        *top = work.top;
    if (right != nullptr)
        *right = work.right;
    if (bottom != nullptr)
        *bottom = work.bottom;
}

// The rectangle is not read: the whole client area is repainted.
void CQXVWindowImpl::Redraw(int, int, int, int)
{
    // RDW_UPDATENOW delivers WM_PAINT before the call returns, so the drawing is done by then.
    if (m_handle != nullptr)
        ::RedrawWindow(m_handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
}

void CQXVWindowImpl::SetTitle(const char* text)
{
    if (m_handle != nullptr)
        ::SetWindowTextW(m_handle, ToWide(text).c_str());
}

// The window uses the icon without owning it, so the handle has to live until another replaces it;
// that is why m_windowIcon and m_icons keep theirs.
void CQXVWindowImpl::SetWindowIcons(HICON icon)
{
    ::SendMessageW(m_handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    ::SendMessageW(m_handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

void CQXVWindowImpl::SetIconFile(const char* path)
{
    if (m_handle == nullptr || path == nullptr || path[0] == '\0')
        return;
    // A null or empty path returned above and kept the current icon. A file that cannot be loaded
    // leaves a null handle here, and sending that removes the window's icon.
    m_windowIcon.Reset();
    m_windowIcon.Reset(CountMade(static_cast<HICON>(
        ::LoadImageW(nullptr, ToWide(path).c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE))));
    SetWindowIcons(m_windowIcon.Get());
}

void CQXVWindowImpl::AddIconFile(const char* path)
{
    // Paths past kMaxIcons are dropped. The file is not opened until its frame first comes up in
    // StepIconAnimation.
    if (path == nullptr || path[0] == '\0' || m_iconCount >= kMaxIcons)
        return;
    m_iconFiles[m_iconCount++] = path;
}

int CQXVWindowImpl::ClearIconFiles()
{
    // Handles go together with the paths: StepIconAnimation loads only empty slots, so a handle
    // left behind would be shown for whatever path takes the slot next.
    for (int i = 0; i < kMaxIcons; ++i) {
        m_iconFiles[i].clear();
        m_icons[i].Reset();
    }
    m_iconCount = 0;
    return 0;
}

void CQXVWindowImpl::AnimateIcon(int ticks, int intervalMs)
{
    if (m_handle == nullptr)
        return;
    if (ticks <= 0) {
        StopIconAnimation();
        return;
    }
    // Calling again during an animation starts it over; SetTimer with the same id replaces the
    // running timer.
    m_animation.Start(static_cast<uint32_t>(ticks));
    ::SetTimer(m_handle, kIconTimer, CQXVIconAnimation::Interval(intervalMs), nullptr);
}

void CQXVWindowImpl::StepIconAnimation()
{
    int index = -1;
    // Two ways to show nothing: false ends the animation and restores the icon, while an index
    // below 0 only skips this tick.
    if (!m_animation.Tick(m_iconCount, &index)) {
        StopIconAnimation();
        return;
    }
    if (index < 0)
        return;
    // Loaded once and kept for later rounds. After a failed load the slot stays empty: the icon
    // does not change, and the next round tries the file again.
    if (!m_icons[index])
        m_icons[index].Reset(
            CountMade(static_cast<HICON>(::LoadImageW(nullptr, ToWide(m_iconFiles[index].c_str()).c_str(),
                                                      IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE))));
    if (m_icons[index])
        SetWindowIcons(m_icons[index].Get());
}

void CQXVWindowImpl::StopIconAnimation()
{
    ::KillTimer(m_handle, kIconTimer);
    m_animation.Stop();
    // The icon of SetIconFile comes back; the executable's serves only when there is none.
    if (m_windowIcon) {
        SetWindowIcons(m_windowIcon.Get());
        return;
    }
    // The executable's own icon, kept for the process.
    static HICON s_shellIcon = [] {
        wchar_t path[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, path, MAX_PATH);
        return ::ExtractIconW(::GetModuleHandleW(nullptr), path, 0);
    }();
    SetWindowIcons(s_shellIcon);
}

void CQXVWindowImpl::Minimize()
{
    if (m_handle == nullptr)
        return;
    // Paused before ShowWindow, which sends the size messages from inside the call.
    SetLayoutPause(true);
    ::ShowWindow(m_handle, SW_SHOWMINIMIZED);
}

void CQXVWindowImpl::Restore()
{
    if (m_handle == nullptr)
        return;
    SetLayoutPause(true);
    ::ShowWindow(m_handle, SW_SHOWNORMAL);
}

void CQXVWindowImpl::ToggleMaximize()
{
    if (m_handle == nullptr)
        return;
    SetLayoutPause(true);
    ::ShowWindow(m_handle, ::IsZoomed(m_handle) ? SW_RESTORE : SW_SHOWMAXIMIZED);
    // Posted, so it is handled after the messages ShowWindow sent while changing the size.
    if (CQXVWindowManager* manager = CQXVWindowManager::Get())
        manager->PostToWindow(kMessageRelayout, 0, this);
}

int CQXVWindowImpl::Flash(uint32_t count, uint32_t timeoutMs)
{
    if (m_handle == nullptr)
        return 0;
    FLASHWINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = m_handle;
    // A count of 0 stops the flashing; otherwise only the taskbar button flashes, not the caption.
    info.dwFlags = count == 0 ? FLASHW_STOP : FLASHW_TRAY;
    info.uCount = count;
    info.dwTimeout = timeoutMs;
    // Tells whether the window was active before the call, not whether the call succeeded.
    return ::FlashWindowEx(&info);
}

// Cursor, input method, coordinates

void CQXVWindowImpl::SetCursorImage(const CGPCursor* cursor)
{
    // Kept as a copy, because WM_SETCURSOR applies it again whenever the pointer moves over the
    // window.
    if (cursor != nullptr)
        m_cursor.Assign(*cursor);
    else
        m_cursor.Clear();
    SetCursorFromValue(&m_cursor);
}

void CQXVWindowImpl::GetCursorPos(CGPPoint* point, bool client)
{
    if (point == nullptr)
        return;
    POINT at{};
    ::GetCursorPos(&at);
    // Without a window there is nothing to convert by, and the point stays in screen coordinates.
    if (client && m_handle != nullptr)
        ::ScreenToClient(m_handle, &at);
    point->Set(at.x, at.y);
}

void CQXVWindowImpl::ClientToScreenPoint(CGPPoint* point)
{
    if (point == nullptr || m_handle == nullptr)
        return;
    POINT at{point->x, point->y};
    ::ClientToScreen(m_handle, &at);
    point->Set(at.x, at.y);
}

void CQXVWindowImpl::ClientToScreenRect(CGPRect* rect)
{
    if (rect == nullptr || m_handle == nullptr)
        return;
    // Both corners shift by the same offset and the size is kept: with the client origin at
    // 200,100 the rectangle 10,10,60,40 becomes 210,110,260,140.
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    ::ClientToScreen(m_handle, &corners[0]);
    ::ClientToScreen(m_handle, &corners[1]);
    *rect = CGPRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

bool CQXVWindowImpl::IsVisible()
{
    return m_handle != nullptr && ::IsWindowVisible(m_handle);
}

bool CQXVWindowImpl::IsActiveAndEnabled()
{
    // Both bits are needed: kActive follows the window and kAppActive follows WM_ACTIVATEAPP.
    // Without a handle the enabled check is passed over and the bits alone decide.
    if (m_handle != nullptr && !::IsWindowEnabled(m_handle))
        return false;
    return (m_state & (kActive | kAppActive)) == (kActive | kAppActive);
}

namespace {

BOOL CALLBACK AssociateContext(HIMC context, LPARAM window)
{
    ::ImmAssociateContext(reinterpret_cast<HWND>(window), context);
    // TRUE continues the enumeration, so when a thread has several contexts the last one stays
    // associated.
    return TRUE;
}

} // namespace

bool CQXVWindowImpl::AttachInputContext()
{
    // Thread 0 means the calling thread, whose contexts are the ones tried, so this belongs on the
    // window's own thread.
    return m_handle != nullptr &&
           ::ImmEnumInputContext(0, AssociateContext, reinterpret_cast<LPARAM>(m_handle));
}

int CQXVWindowImpl::SetCompositionPoint(int x, int y)
{
    if (m_handle == nullptr)
        return 0;
    HIMC context = ::ImmGetContext(m_handle);
    if (context == nullptr)
        return 0;
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    // In client coordinates of the window.
    form.ptCurrentPos = POINT{x, y};
    ::ImmSetCompositionWindow(context, &form);
    // Every context from ImmGetContext has to be given back; the answer is that of the release,
    // not of the placement.
    return ::ImmReleaseContext(m_handle, context);
}

void CQXVWindowImpl::DetachInputContext()
{
    // A null context turns the input method off for this window.
    if (m_handle != nullptr)
        ::ImmAssociateContext(m_handle, nullptr);
}

// Drawing

IGPSurface* CQXVWindowImpl::GetDCSurface()
{
    // Draws outside WM_PAINT through a back end of its own, separate from the one behind
    // GetSurface. The surface is usable until ReleaseDCSurface or the next call here, which gives
    // the earlier context back first, so one context at most is held.
    if (m_handle == nullptr)
        return nullptr;
    if (!m_dcBackEnd)
        m_dcBackEnd = CreateSurfaceBackend((m_state & kSurfaceMask) >> kSurfaceShift, this);
    if (!m_dcBackEnd)
        return nullptr;
    ReleaseDCSurface();
    HDC dc = ::GetDC(m_handle);
    if (dc == nullptr)
        return nullptr;
    m_dcSurfaceDC = dc;
    m_dcBackEnd->SetDC(dc);
    return m_dcBackEnd.get();
}

void CQXVWindowImpl::ReleaseDCSurface()
{
    // The context is released against m_created, which stays set after m_handle is cleared. The
    // back end is then given null, so that it does not keep a context already returned.
    if (m_dcSurfaceDC == nullptr || !m_dcBackEnd)
        return;
    ::ReleaseDC(m_created, m_dcSurfaceDC);
    m_dcSurfaceDC = nullptr;
    m_dcBackEnd->SetDC(nullptr);
}

void CQXVWindowImpl::Present(int reason, HDC dc, const RECT* windowRect, const RECT* presented)
{
    // Nothing is drawn before the surface has been asked for, while the window is minimized, or
    // without a device context.
    if (m_handle == nullptr || ::IsIconic(m_handle) || m_front == nullptr || !m_backEnd || dc == nullptr)
        return;
    RECT client{};
    ::GetClientRect(m_handle, &client);
    GPPaintRecord record;
    RECT window{};
    // A given rectangle stands for a place the window has not reached yet (OnWindowPosChanging);
    // otherwise the current one is read.
    if (windowRect != nullptr)
        window = *windowRect;
    else
        ::GetWindowRect(m_handle, &window);
    record.window = ToRect(window);
    record.monitor = m_monitor;
    record.reason = reason;
    if (presented != nullptr)
        record.presented = ToRect(*presented);
    m_backEnd->Paint(ToRect(client), dc, m_owner, &record);
}

// Drag-and-drop and capture

int CQXVWindowImpl::DoDragDrop(IBDDragData* data, uint32_t allowedEffects, IGPDragSourceCallback* callback)
{
    if (m_handle == nullptr || data == nullptr)
        return 0;
    // The drag runs a message loop of its own, during which the owner may release the window.
    CallGuard guard(this);
    CQXVPlatformWin32* platform = GetPlatformObject();
    IBDSerialCluster* cluster = platform != nullptr ? platform->GetSerialCluster() : nullptr;
    // The 1 says that the drag was run, not that anything was dropped: RunOleDrag answers true on
    // all its paths, and the outcome goes to the callback.
    return RunOleDrag(data, allowedEffects, callback, ShowDragFeedback, cluster) ? 1 : 0;
}

void CQXVWindowImpl::EnableDropTarget()
{
    if ((m_state & kDropRegistered) != 0)
        return;
    // Only a finished window can register. Before that, or when registration fails, kDropPending
    // keeps the request, and FinishCreation takes it up.
    if (m_handle != nullptr && (m_state & kCreated) != 0 && RegisterWindowDropTarget(*this)) {
        m_state = (m_state & ~kDropPending) | kDropRegistered;
        return;
    }
    m_state |= kDropPending;
}

void CQXVWindowImpl::TrackDrag(int x, int y, IGPWindowDragger* dragger, uintptr_t value1, uintptr_t value2)
{
    if (m_handle == nullptr || dragger == nullptr)
        return;
    CallGuard guard(this);
    WindowDrag drag{this, m_handle, dragger, CGPPoint(x, y), value1, value2};
    m_lastDrag = drag.start;
    RunWindowDrag(drag, m_lastDrag);
    // The next move counts as an entry again, which rearms leave tracking and tells the owner.
    m_state &= ~kPointerInside;
}

// Timer 2 publishes "timer" while anybody subscribes to the window's publisher.
void CQXVWindowImpl::OnSubscribed(const char*, const char*)
{
    // fetch_add answers the old count, so only the step from 0 to 1 starts the timer. With two
    // subscribers the calls see 0 and 1; on the way out they see 2 and 1, and the last one stops
    // it.
    if (m_timerUsers.fetch_add(1) == 0)
        SyncTimer();
}

void CQXVWindowImpl::OnUnsubscribed(const char*, const char*)
{
    if (m_timerUsers.fetch_sub(1) == 1)
        SyncTimer();
}

// SetTimer and KillTimer act only on windows of the calling thread: other threads ask
// the window's thread to bring the timer in line with the count.
void CQXVWindowImpl::SyncTimer()
{
    // Read once, so that the thread check and the timer calls use the same handle.
    HWND handle = m_handle;
    if (handle == nullptr)
        return;
    if (::GetWindowThreadProcessId(handle, nullptr) != ::GetCurrentThreadId()) {
        ::PostMessageW(handle, kMessageSyncTimer, 0, 0);
        return;
    }
    // Acts on the difference between the wish and the state, not on single events, so extra or
    // late sync messages do no harm.
    bool wanted = m_timerUsers.load() > 0;
    if (wanted == m_timerRunning)
        return;
    // The flag records what really happened: a SetTimer that fails leaves it false and the next
    // sync tries again, and a KillTimer that succeeds is not zero, which turns it false.
    if (wanted)
        m_timerRunning = ::SetTimer(handle, kPublishTimer, kPublishMs, nullptr) != 0;
    else
        m_timerRunning = !::KillTimer(handle, kPublishTimer);
}

// Messages

LRESULT CALLBACK CQXVWindowImpl::WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The first message to carry the object, which is the this pointer given to CreateWindowExW.
    // Both stores are filled here for FromHandle, and the message then goes on to Default, whose
    // answer lets the creation proceed.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* window = static_cast<CQXVWindowImpl*>(create->lpCreateParams);
        ::SetPropW(handle, kWindowProperty, window);
        ::SetWindowLongPtrW(handle, kNativeWindowObjectSlot, reinterpret_cast<LONG_PTR>(window));
        if (window != nullptr)
            window->m_handle = handle;
    }
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0); // ends the pass of the loop that runs (see note [loop pass])
        // The object's own cleanup waits for WM_NCDESTROY, which comes after the child windows are
        // gone.
        return 0;
    }
    CQXVWindowImpl* window = FromHandle(handle);
    if (window == nullptr)
        return ::DefWindowProcW(handle, message, wParam, lParam);
    // Any handler may call the owner, and the owner may release the window there.
    CallGuard guard(window);
    return window->HandleMessage(message, wParam, lParam);
}

LRESULT CQXVWindowImpl::Default(UINT message, WPARAM wParam, LPARAM lParam)
{
    // During creation only m_handle is set; during destruction m_handle may be cleared already
    // while m_created still names the window.
    return ::DefWindowProcW(m_created != nullptr ? m_created : m_handle, message, wParam, lParam);
}

LRESULT CQXVWindowImpl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Relies on the manager's messages forming one unbroken range. The private messages in the
    // switch below have to lie outside it or they would not be reached.
    if (message >= kMessageCreateWindow && message <= kMessageCloseRequest) {
        // Dispatched by a loop that is not the level's (a drag, a system menu).
        if (CQXVWindowManager* manager = CQXVWindowManager::Get())
            manager->HandlePrivateMessage(MSG{m_handle, message, wParam, lParam, 0, {}});
        return 0;
    }
    switch (message) {
    case WM_SIZE:
        return OnSize(message, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // The windows it owns that take no activation never lose one of their own: they
            // lose it with their owner, unless it went to one of them or to the companion.
            // Only this notice names the window taking the activation (WM_NCACTIVATE, sent
            // before, does not).
            HWND other = reinterpret_cast<HWND>(lParam);
            CQXVWindowManager* manager = CQXVWindowManager::Get();
            if (Activates() && manager != nullptr && (other == nullptr || other != m_companion))
                manager->DeactivateFollowers(m_handle, other);
            Deactivate(other);
        } else {
            Activate();
        }
        return Default(message, wParam, lParam);
    case WM_NCACTIVATE:
        // Deactivate answers 1 on every path, which lets the system carry on; 0 to this message
        // would hold the deactivation back.
        if (wParam == 0)
            return Deactivate(nullptr);
        Activate();
        return 0;
    case WM_MOUSEACTIVATE:
        // The click is still delivered, but the window is not activated by it.
        return Activates() ? Default(message, wParam, lParam) : MA_NOACTIVATE;
    case WM_ACTIVATEAPP: {
        LRESULT result = Default(message, wParam, lParam);
        // Read by IsActiveAndEnabled together with kActive.
        m_state = wParam != 0 ? m_state | kAppActive : m_state & ~kAppActive;
        return result;
    }
    case WM_SETTEXT:
    case WM_SETICON:
        return OnTextSetting(message, wParam, lParam);
    case WM_PAINT:
        return OnPaint();
    case WM_PRINTCLIENT:
        Present(GPPaintRecord::kPaint, reinterpret_cast<HDC>(wParam), nullptr);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, so that no fill flashes up before Present draws the
        // client area.
        return 1;
    case WM_SETCURSOR:
        // Applied whatever part the pointer is over; the default handling, which would set the
        // class cursor, is skipped.
        SetCursorFromValue(&m_cursor);
        return 0;
    case WM_WINDOWPOSCHANGING:
        return OnWindowPosChanging(message, wParam, lParam);
    case WM_NCHITTEST:
        return OnHitTest(lParam);
    // With 0 for WM_NCCALCSIZE the client area takes up the whole window, so an 800 by 600 window
    // has an 800 by 600 client area and no frame; WM_NCPAINT then has nothing to draw.
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
    case 0x00AE: // the themed caption's private messages
    case 0x00AF:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return 0;
    case WM_NCLBUTTONDBLCLK:
        return OnNonClientDoubleClick();
    case WM_NCDESTROY:
        return OnNcDestroy(message, wParam, lParam);
    case WM_SIZING:
        SetLayoutPause(true);
        return Default(message, wParam, lParam);
    case WM_TIMER:
        return OnTimer(message, wParam, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(message, wParam, lParam);
    case WM_MOUSELEAVE:
        return OnMouseLeave();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return OnButton(message, wParam, lParam);
    case WM_MOUSEWHEEL:
        return OnWheel(message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return OnKey(message, wParam, lParam);
    case WM_CHAR:
    case WM_SYSCHAR:
        return OnChar(message, wParam, lParam);
    case kMessageResetRegion:
        ::SetWindowRgn(m_handle, nullptr, FALSE);
        return 0;
    case kMessageSurfacePieces:
        if (m_backEnd)
            m_backEnd->RunPieceJob(static_cast<int>(wParam), reinterpret_cast<void*>(lParam), nullptr, true);
        return 0;
    case kMessageAddinReparent:
        return OnAddinReparent(lParam);
    case kMessageAddinMove:
        return OnAddinMove(wParam, lParam);
    case kMessageSyncTimer:
        SyncTimer();
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

LRESULT CQXVWindowImpl::OnSize(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = Default(message, wParam, lParam);
    {
        // The inner block gives the device context back before the messages below are posted.
        WindowDC dc(m_handle);
        Present(GPPaintRecord::kResized, dc.Get(), nullptr);
    }
    ::PostMessageW(m_handle, kMessageResetRegion, 0, 0);
    if (CQXVWindowManager* manager = CQXVWindowManager::Get())
        manager->PostToWindow(kMessageRelayout, 0, this);
    return result;
}

LRESULT CQXVWindowImpl::OnPaint()
{
    PAINTSTRUCT paint{};
    // BeginPaint and EndPaint run for a minimized window too: they validate the update region, and
    // without them WM_PAINT would keep coming.
    HDC dc = ::BeginPaint(m_handle, &paint);
    if (!::IsIconic(m_handle))
        Present(GPPaintRecord::kPaint, dc, nullptr, &paint.rcPaint);
    ::EndPaint(m_handle, &paint);
    return 0;
}

LRESULT CQXVWindowImpl::OnWindowPosChanging(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    RECT current{};
    ::GetWindowRect(m_handle, &current);
    // Paints ahead of a pure move, recognised by an unchanged size. A 400 by 300 window going to
    // 150,100 is painted with the rectangle 150,100,550,400. The test for cx above 0 leaves out
    // changes that carry no size.
    if (position != nullptr && !::IsIconic(m_handle) && position->cx > 0 &&
        position->cx == current.right - current.left && position->cy == current.bottom - current.top) {
        RECT moved{position->x, position->y, position->x + position->cx, position->y + position->cy};
        WindowDC dc(m_handle);
        Present(GPPaintRecord::kMoved, dc.Get(), &moved);
    }
    return Default(message, wParam, lParam);
}

LRESULT CQXVWindowImpl::OnHitTest(LPARAM lParam)
{
    // A window filling the work area has no borders or caption to grab.
    if ((m_state & kZoomed) != 0)
        return HTCLIENT;
    // The halves are signed: left of the primary monitor x is negative, and 0xFFF6 has to be read
    // as -10, not 65526.
    POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    ::ScreenToClient(m_handle, &at);
    CGPPoint point(at.x, at.y);
    if (m_owner == nullptr)
        return HTCLIENT;
    int code = m_owner->HitTest(this, point);
    m_owner->OnHitTested(this, point, code);
    return code;
}

LRESULT CQXVWindowImpl::OnNonClientDoubleClick()
{
    m_state ^= kZoomed;
    // The place to return to is saved before the move. The window is enlarged by a plain move to
    // the work area, so the taskbar stays free and IsZoomed, which ToggleMaximize asks, does not
    // change.
    if ((m_state & kZoomed) != 0) {
        ::GetWindowRect(m_handle, &m_restoreRect);
        RECT work = WorkAreaOf(::MonitorFromWindow(m_handle, MONITOR_DEFAULTTOPRIMARY));
        ::MoveWindow(m_handle, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
    } else {
        ::MoveWindow(m_handle, m_restoreRect.left, m_restoreRect.top,
                     m_restoreRect.right - m_restoreRect.left, m_restoreRect.bottom - m_restoreRect.top,
                     TRUE);
    }
    ::SetWindowRgn(m_handle, nullptr, TRUE);
    return 0;
}

// The owner hears OnBeforeDestroy, OnAfterDestroy and then OnClosed, the last call it
// gets, so that it may release the window there (the call guard keeps the object).
LRESULT CQXVWindowImpl::OnNcDestroy(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The drop target, the surface and the device context are let go while the handle is still
    // valid, before the default handling ends the window.
    if ((m_state & kDropRegistered) != 0) {
        RevokeWindowDropTarget(*this);
        m_state &= ~kDropRegistered;
    }
    if (m_owner != nullptr)
        m_owner->OnBeforeDestroy();
    if (m_backEnd)
        m_backEnd->DetachWindow();
    ReleaseDCSurface();
    // The system removes a window's timers with it, so only the flag has to follow.
    m_timerRunning = false;
    LRESULT result = Default(message, wParam, lParam);
    ::RemovePropW(m_created != nullptr ? m_created : m_handle, kWindowProperty);
    ::SetWindowLongPtrW(m_created != nullptr ? m_created : m_handle, kNativeWindowObjectSlot, 0);
    if (m_owner != nullptr)
        m_owner->OnAfterDestroy();
    // Taken into a local before the manager is called, since leaving the level clears m_handle
    // (OnLeftLevel).
    HWND handle = m_created != nullptr ? m_created : m_handle;
    // The companion is owned by this window, and the system destroys owned windows with their
    // owner.
    m_companion = nullptr;
    if (CQXVWindowManager* manager = CQXVWindowManager::Get())
        manager->RemoveWindow(handle);
    m_handle = nullptr; // also for a window that never joined a level
    return result;
}

LRESULT CQXVWindowImpl::OnTimer(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (wParam == kIconTimer) {
        StepIconAnimation();
        return 0;
    }
    if (wParam != kPublishTimer)
        return Default(message, wParam, lParam);
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (bag && m_publisher) {
        // A 32-bit count widened to 64 bits: it starts again from 0 after about 49.7 days.
        uint64_t ticks = ::GetTickCount();
        bag->SetUInt64("tick_count", &ticks);
        // A reference of its own keeps the publisher alive through Publish, whatever a subscriber
        // does to the window.
        RefPtr<CLQEventPublisherImpl> publisher = m_publisher;
        publisher->Publish("timer", bag.Get());
    }
    return 0;
}

// The show command that shows as the given one does without activating the window.
int CQXVWindowImpl::ShowCommandWithoutActivation(int command)
{
    switch (command) {
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        return SW_SHOWNOACTIVATE;
    case SW_SHOW:
        return SW_SHOWNA;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        return SW_SHOWMINNOACTIVE;
    // SW_HIDE and SW_SHOWMAXIMIZED are among those passed on unchanged; Win32 has no command that
    // maximizes without activating.
    default:
        return command;
    }
}

// Activation: see the table of the header.
void CQXVWindowImpl::Activate()
{
    // WM_NCACTIVATE and WM_ACTIVATE both lead here for one activation; the second finds the bit
    // set and reports nothing.
    if ((m_state & kActive) != 0)
        return;
    bool created = (m_state & kCreated) != 0;
    // While the window is being created, the owner's QueryLeave decides whether it may count as
    // active; no report or painting follows.
    if (!created && !QueryLeave())
        return;
    // Set before the owner is called, so that an activation arriving from inside those calls stops
    // at the check above.
    m_state |= kActive;
    if (!created)
        return;
    if (m_owner != nullptr && m_handle != nullptr)
        m_owner->OnActivation(this, true);
    {
        WindowDC dc(m_handle);
        Present(GPPaintRecord::kActivation, dc.Get(), nullptr);
    }
    if (m_owner != nullptr)
        m_owner->OnActivated(this);
    if (CQXVWindowManager* manager = CQXVWindowManager::Get())
        manager->PostToWindow(kMessageRelayout, 0, this);
}

LRESULT CQXVWindowImpl::Deactivate(HWND other)
{
    // The companion belongs to this window, so the window still counts as active when the
    // activation goes there.
    if (other != nullptr && other == m_companion)
        return 1;
    if ((m_state & kActive) == 0 || (m_state & kCreated) == 0)
        return 1;
    CQXVWindowManager* manager = CQXVWindowManager::Get();
    // The manager withholds the report while a window that takes no activation is being made. The
    // bit, the repaint and the pause still follow; only the owner's two calls are left out.
    bool report = m_handle != nullptr && manager != nullptr && manager->IsActivationReported(other);
    if (report && m_owner != nullptr)
        m_owner->OnActivation(this, false);
    m_state &= ~kActive;
    {
        WindowDC dc(m_handle);
        Present(GPPaintRecord::kActivation, dc.Get(), nullptr);
    }
    SetLayoutPause(true);
    if (report && m_owner != nullptr)
        m_owner->OnDeactivated(this);
    return 1;
}

LRESULT CQXVWindowImpl::OnTextSetting(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The default handling of both messages draws the standard caption, which would land on the
    // client area. Redrawing is switched off around it, except for windows presented with
    // per-pixel alpha.
    if (HasTransparenceObject())
        return Default(message, wParam, lParam);
    ::DefWindowProcW(m_handle, WM_SETREDRAW, FALSE, 0);
    Default(message, wParam, lParam);
    ::DefWindowProcW(m_handle, WM_SETREDRAW, TRUE, 0);
    return 1;
}

// Pointer: a move to the point reported last is not reported again; the first move
// inside arms leave tracking and reports the entry first.
LRESULT CQXVWindowImpl::OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam)
{
    CGPPoint point = PointOf(lParam);
    if (point.x == m_lastMouse.x && point.y == m_lastMouse.y)
        return 0;
    m_lastMouse = point;
    if ((m_state & kPointerInside) == 0) {
        // Leave tracking is good for one WM_MOUSELEAVE, so it is armed anew at each entry;
        // OnMouseLeave clears the bit for that.
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_handle;
        ::_TrackMouseEvent(&track);
        m_state |= kPointerInside;
        QXV_TRACE("OnMouseEnter %d,%d", point.x, point.y);
        if (m_owner != nullptr)
            m_owner->OnMouseEnter(this, point);
    }
    if (m_owner != nullptr && m_owner->OnMouseMove(this, point))
        return 0;
    return Default(message, wParam, lParam);
}

LRESULT CQXVWindowImpl::OnMouseLeave()
{
    m_state &= ~kPointerInside;
    CGPPoint point;
    // WM_MOUSELEAVE carries no position, so the cursor is asked for; the point may lie outside the
    // client area, even at negative coordinates.
    GetCursorPos(&point, true);
    if (m_owner != nullptr)
        m_owner->OnMouseLeave(this, point);
    return 0;
}

LRESULT CQXVWindowImpl::OnButton(UINT message, WPARAM wParam, LPARAM lParam)
{
    struct ButtonMessage
    {
        UINT message;
        int button;
        int action; // 0 down, 1 up, 2 double click
    };
    // Each message stands here once, so the loop calls the owner at most once. Without an owner no
    // entry matches, and the message goes to the default handling.
    static const ButtonMessage kButtons[] = {
        {WM_LBUTTONDOWN, 1, 0}, {WM_LBUTTONUP, 1, 1}, {WM_LBUTTONDBLCLK, 1, 2},
        {WM_MBUTTONDOWN, 2, 0}, {WM_MBUTTONUP, 2, 1}, {WM_MBUTTONDBLCLK, 2, 2},
        {WM_RBUTTONDOWN, 3, 0}, {WM_RBUTTONUP, 3, 1}, {WM_RBUTTONDBLCLK, 3, 2},
    };
    bool handled = false;
    for (const ButtonMessage& entry : kButtons) {
        if (entry.message != message || m_owner == nullptr)
            continue;
        CGPPoint point = PointOf(lParam);
        if (entry.action == 0)
            handled = m_owner->OnMouseDown(this, point, entry.button);
        else if (entry.action == 1)
            handled = m_owner->OnMouseUp(this, point, entry.button);
        else
            handled = m_owner->OnMouseDoubleClick(this, point, entry.button);
    }
    return handled ? 0 : Default(message, wParam, lParam);
}

LRESULT CQXVWindowImpl::OnWheel(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The sign is turned round: a notch away from the user, 120 in the message, is reported as
    // -120.
    int delta = -static_cast<int16_t>(HIWORD(wParam));
    if (m_owner != nullptr && m_owner->OnMouseWheel(this, PointOf(lParam), delta))
        return 0;
    return Default(message, wParam, lParam);
}

namespace {

uint32_t CurrentModifiers(LPARAM lParam)
{
    // Bit 29 of a key message is its context code, set while Alt is down.
    return KeyModifiers(
        KeyState{(lParam & (1 << 29)) != 0, IsKeyHeld(VK_MENU), IsKeyHeld(VK_SHIFT), IsKeyHeld(VK_CONTROL)});
}

} // namespace

LRESULT CQXVWindowImpl::OnKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    // Presses and releases of one key get different codes: kKeyDownBase is added to the virtual
    // key for a press only. The last argument of OnKey repeats it, 1 down and 2 up.
    uint32_t code = static_cast<uint32_t>(wParam & 0xFF) + (down ? kKeyDownBase : 0);
    if (m_owner != nullptr && m_owner->OnKey(this, code, CurrentModifiers(lParam), down ? 1 : 2))
        return 0;
    return Default(message, wParam, lParam);
}

// A typed character: text of more than one byte goes to OnText; a single byte to OnKey
// (with 0x80), and to OnText when OnKey leaves it. Backspace, Enter and Escape came as
// keys already.
LRESULT CQXVWindowImpl::OnChar(UINT message, WPARAM wParam, LPARAM lParam)
{
    uint32_t repeat = LOWORD(lParam);
    // Take is called once for each message and may answer nothing: half of a surrogate pair gives
    // no text until the other half has come.
    std::string text = m_chars.Take(static_cast<char16_t>(wParam), repeat);
    bool handled = false;
    if (text.size() > 1) {
        handled = m_owner != nullptr && m_owner->OnText(this, text.c_str());
    } else if (text.size() == 1) {
        auto byte = static_cast<uint8_t>(text[0]);
        // Only with a repeat count above 0; with a count of 0 these three bytes go on to OnKey
        // like any other.
        if (repeat != 0 && (byte == 8 || byte == 13 || byte == 27))
            return Default(message, wParam, lParam);
        uint32_t modifiers = CurrentModifiers(lParam);
        // Marked only for a count of exactly 1: a message standing for three presses goes without
        // it.
        if (repeat == 1)
            modifiers |= kModifierTyped;
        handled = m_owner != nullptr && m_owner->OnKey(this, byte, modifiers, 1);
        if (!handled && repeat != 0 && m_owner != nullptr)
            handled = m_owner->OnText(this, text.c_str());
    } else if (wParam >= 0xD800 && wParam <= 0xDBFF) {
        return 0; // the first half of a pair: the text comes with the second
    }
    return handled ? 0 : Default(message, wParam, lParam);
}

// Addin windows

HWND CQXVWindowImpl::GetAddinHost()
{
    // An ordinary window hosts addin windows itself. One presented with per-pixel alpha uses a
    // companion pop-up laid over it, made at the first request and reused until the window is
    // destroyed.
    if (!HasTransparenceObject())
        return m_handle;
    if (m_companion != nullptr || m_handle == nullptr)
        return m_companion;
    RECT area{};
    ::GetWindowRect(m_handle, &area);
    // CompanionProc travels as the creation parameter. Being owned by m_handle keeps the companion
    // above this window and ends it together with it.
    m_companion =
        ::CreateWindowExW(WS_EX_LAYERED, kAddinWindowClass, L"", WS_POPUP | WS_CLIPCHILDREN, area.left,
                          area.top, area.right - area.left, area.bottom - area.top, m_handle, nullptr,
                          GetWindowClassInstance(), reinterpret_cast<void*>(&CQXVAddinWindow::CompanionProc));
    // Pixels of the key colour are see-through, so the window below shows between the addins.
    // Showing it without activation leaves the focus where it is.
    if (m_companion != nullptr) {
        ::SetLayeredWindowAttributes(m_companion, kAddinColorKey, 0, LWA_COLORKEY);
        ::ShowWindow(m_companion, SW_SHOWNOACTIVATE);
    }
    return m_companion;
}

LRESULT CQXVWindowImpl::OnAddinReparent(LPARAM lParam)
{
    return CQXVAddinWindow::Reparent(m_handle, reinterpret_cast<HWND>(lParam));
}

LRESULT CQXVWindowImpl::OnAddinMove(WPARAM wParam, LPARAM lParam)
{
    // Move takes over the rectangle that MoveTo allocated and deletes it, even when the addin
    // window is gone.
    return CQXVAddinWindow::Move(reinterpret_cast<HWND>(wParam), reinterpret_cast<CGPRect*>(lParam));
}
