#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "EV/IEVGenerator.h"
#include "GP/IGPWindow.h"
#include "common/graphics/CGPCursor.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPTransparence.h"
#include "common/object/RefPtr.h"
#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/windows/CQXVCharJoiner.h"
#include "platform_win32/windows/CQXVIconAnimation.h"

class CLQEventPublisherImpl;
class CQXVDropTarget;
class CQXVSurfaceImpl;
class CQXVWindowManager;
class IGPSurfaceImpl;
struct tagQuiCreateParam;

// The platform's top-level window behind a toolkit window. It turns the messages of its
// Win32 window into calls on its owner and draws nothing itself: painting goes through
// the back end of its surface kind, which calls the owner back. The object is made by
// the platform and lives until ICOPlatform::ReleaseNativeWindow, which frees it once no
// private message names it any more (see note [cross-thread posts] of the manager).
//
// Everything but Create, Show and ShowModal runs on the user-interface thread; those
// three are posted there when called elsewhere once a loop runs. The owner is told of the
// window's end in the order OnBeforeDestroy, OnAfterDestroy, OnClosed.
class CQXVWindowImpl final : public IGPWindow, public IEVGenerator
{
public:
    // State word bits.
    enum : uint32_t
    {
        kCreated = 0x001,
        kPointerInside = 0x002,
        kZoomed = 0x004,
        kActive = 0x008,
        kAppActive = 0x010,
        kActivates = 0x020,
        kShownModal = 0x040,
        kCanOwn = 0x080,
        kDropRegistered = 0x100,
        kDropPending = 0x200,
        kSurfaceShift = 10,
        kSurfaceMask = 0xF << kSurfaceShift,
        kInitialState = 0x0A0,
    };

    // owner: not counted, outlives the window. Null when memory runs out.
    static CQXVWindowImpl* Create(IGPWindowNotifier* owner, const CGPTransparence* transparence,
                                  uint8_t surfaceKind);
    // The window kept in the Win32 window's property; null for other windows.
    static CQXVWindowImpl* FromHandle(HWND handle);
    // The class procedure of native windows.
    static LRESULT CALLBACK WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    // Frees a creation record copied for a post, with its texts; null is ignored.
    static void FreeCreateCopy(tagQuiCreateParam* copy);

    ICOPlatform* GetPlatform() override;
    void* GetHandle() override { return m_handle; }
    IGPSurface* GetSurface() override;
    IEVPublisher* GetPublisher() override;
    IGPWindow* GetParent() override { return m_parent; }
    uint32_t GetUserFlags() override { return m_userFlags; }
    void SetUserFlags(uint32_t flags) override { m_userFlags = flags & 0x0FFFFFFF; }
    void Rearrange() override;
    bool AttachInputContext() override;
    int SetCompositionPoint(int x, int y) override;
    void DetachInputContext() override;
    void TrackDrag(int x, int y, IGPWindowDragger* dragger, uintptr_t value1, uintptr_t value2) override;
    // Runs the system drag of the data until it drops or is cancelled; 0 without a window
    // or without data.
    int DoDragDrop(IBDDragData* data, uint32_t allowedEffects, IGPDragSourceCallback* callback) override;
    void EnableDropTarget() override;
    IGPSurface* GetDCSurface() override;
    void ReleaseDCSurface() override;
    void GetCursorPos(CGPPoint* point, bool client) override;
    void ClientToScreenPoint(CGPPoint* point) override;
    void ClientToScreenRect(CGPRect* rect) override;
    bool IsVisible() override;
    bool IsActiveAndEnabled() override;
    bool HasTransparenceObject() override;
    bool CanOwnWindows() override { return (m_state & kCanOwn) != 0; }
    int Flash(uint32_t count, uint32_t timeoutMs) override;
    void AddIconFile(const char* path) override;
    int ClearIconFiles() override;
    void AnimateIcon(int ticks, int intervalMs) override;
    void SetCursorImage(const CGPCursor* cursor) override;
    bool Create(tagQuiCreateParam* record, IGPWindow* parent) override;
    void Center() override;
    int ShowModal() override;
    int Show(int command) override;
    void GetMonitorWorkArea(int* left, int* top, int* right, int* bottom) override;
    void Redraw(int left, int top, int right, int bottom) override;
    void ReservedNotify(uint32_t) override {}
    void SetTitle(const char* text) override;
    void SetIconFile(const char* path) override;
    void Minimize() override;
    void Restore() override;
    void ToggleMaximize() override;
    void Close() override;

    // Subscriptions come from any thread; timer 2 is started and stopped on the window's.
    void OnSubscribed(const char* publisherId, const char* eventName) override;
    void OnUnsubscribed(const char* publisherId, const char* eventName) override;

    // What the window manager and the addin windows ask of a window.
    HWND GetHwnd() const { return m_handle; }
    uint32_t GetState() const { return m_state; }
    IGPWindowNotifier* GetOwner() const { return m_owner; }
    // The registered drop target, kept until the window revokes it (null: none).
    std::unique_ptr<CQXVDropTarget>& DropTarget() { return m_dropTarget; }
    bool Activates() const { return (m_state & kActivates) != 0; }
    // Made and active: a window that Deactivate would take out of its active state.
    bool HoldsActivation() const { return (m_state & (kCreated | kActive)) == (kCreated | kActive); }
    bool IsShownModal() const { return (m_state & kShownModal) != 0; }
    bool QueryLeave();
    // Creates the Win32 window from a posted copy of the record and frees the copy.
    void CreateFromPost(tagQuiCreateParam* copy);
    int ShowAndRun(bool modal, int command);
    void SetLayoutPause(bool paused);
    // The window's entry left its loop level: the owner is told and the handle forgotten.
    void OnLeftLevel();
    // A swallowed click that was meant for this window.
    void ReportClickOutside(UINT message, LPARAM lParam);
    // Loses activation to the other window (null: none); answers the WM_ACTIVATE result.
    LRESULT Deactivate(HWND other);
    // The window that hosts this window's addin windows: the window itself, or its
    // companion when it is presented with per-pixel alpha (made on first need).
    HWND GetAddinHost();

private:
    friend class CQXVWindowManager;
    // Keeps the object allocated while one of its calls runs (see CallGuard in the .cpp).
    class CallGuard;

    CQXVWindowImpl(IGPWindowNotifier* owner, const CGPTransparence* transparence, uint8_t surfaceKind);
    ~CQXVWindowImpl() override;

    bool CreateOnUiThread(tagQuiCreateParam& record, IGPWindow* parent);
    HWND ChooseOwnerWindow(IGPWindow* parent);
    void FinishCreation(const tagQuiCreateParam& record);
    void EndOfShow(int command);
    void ApplyCursor();
    void SetWindowIcons(HICON icon);
    void StepIconAnimation();
    void StopIconAnimation();
    void SyncTimer();
    // presented: the bounds of what dc lets through (client coordinates), null for all of it.
    void Present(int reason, HDC dc, const RECT* windowRect, const RECT* presented = nullptr);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnPaint();
    LRESULT OnWindowPosChanging(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTest(LPARAM lParam);
    LRESULT OnNonClientDoubleClick();
    LRESULT OnNcDestroy(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam);
    void Activate();
    static int ShowCommandWithoutActivation(int command);
    LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave();
    LRESULT OnButton(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnWheel(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnKey(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnTextSetting(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnAddinReparent(LPARAM lParam);
    LRESULT OnAddinMove(WPARAM wParam, LPARAM lParam);

    HWND m_activeAtCreation = nullptr; // restored after a modal show
    HWND m_companion = nullptr;        // owned by the Win32 window, destroyed with it
    RECT m_restoreRect{};              // saved by the non-client double click
    CGPRect m_monitor;                 // the primary monitor at creation
    CGPPoint m_lastMouse{-1, -10};
    OwnedIcon m_windowIcon;
    static constexpr int kMaxIcons = 16;
    std::string m_iconFiles[kMaxIcons];
    OwnedIcon m_icons[kMaxIcons]; // loaded on first use by the animation
    int m_iconCount = 0;
    CQXVIconAnimation m_animation;
    CGPCursor m_cursor;
    std::atomic<int> m_timerUsers{0};
    bool m_timerRunning = false;
    std::unique_ptr<CQXVSurfaceImpl> m_backEnd;   // the front's back end
    IGPSurfaceImpl* m_front = nullptr;            // owned, freed with Destroy
    std::unique_ptr<CQXVSurfaceImpl> m_dcBackEnd; // direct drawing, made on first use
    HDC m_dcSurfaceDC = nullptr;                  // held between GetDCSurface and its release
    uint32_t m_userFlags = 0;
    HWND m_handle = nullptr;  // the live handle, cleared when the window leaves its level
    HWND m_created = nullptr; // the handle as made, kept
    uint32_t m_state = kInitialState;
    CGPPoint m_lastDrag;
    IGPWindowNotifier* m_owner; // not counted
    std::unique_ptr<CQXVDropTarget> m_dropTarget;
    RefPtr<CLQEventPublisherImpl> m_publisher;
    CGPTransparence m_transparence;
    IGPWindow* m_parent = nullptr; // not counted
    CQXVCharJoiner m_chars;
    int m_callDepth = 0; // calls under way on the user-interface thread
    // Guarded by the window manager's lock (see note [cross-thread posts]).
    int m_pendingPosts = 0;
    bool m_released = false;
};
