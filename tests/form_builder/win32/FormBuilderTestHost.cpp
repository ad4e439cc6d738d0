#include "form_builder/win32/FormBuilderTestHost.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPResource.h"
#include "GP/IGPWidgetSeat.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiSplitter.h"
#include "QUI/IQuiTextBase.h"
#include "QXV/QXVGuiExports.h"
#include "QXV/QXVPluginEntry.h"
#include "QXV/QXVResourceExports.h"
#include "common/object/RefPtr.h"
#include "form_builder/form/FormFiles.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ProgramFolder.h"
#include "platform_win32/win32/support/ScreenCapture.h"
#include "platform_win32/win32/support/ScreenPointer.h"

namespace {

template <typename Function> Function FindHostExport(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

HMODULE LoadBeside(const wchar_t* name)
{
    return ::LoadLibraryExW((ProgramFolder() + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// A fresh root: the program's resources and an empty data folder.
std::wstring MakeRoot()
{
    static int made = 0;
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("qxv-designer-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++made));
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(root / "Data");
    std::filesystem::copy(std::filesystem::path(ProgramFolder()) / "Resource", root / "Resource",
                          std::filesystem::copy_options::recursive, ignored);
    return root.wstring() + L"\\";
}

// Keeps the first visible top-level window in the HWND the value points to. A named procedure:
// the 32-bit build cannot turn a lambda into a stdcall callback.
BOOL CALLBACK KeepShownTopWindow(HWND window, LPARAM result)
{
    if (!::IsWindowVisible(window) || ::GetParent(window) != nullptr)
        return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
}

// The top-level window of the thread, once it shows.
HWND FindThreadWindow(DWORD thread)
{
    HWND found = nullptr;
    ::EnumThreadWindows(thread, KeepShownTopWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The first WM_PAINT a top-level window of the hooked thread returned from, as a counter
// value; 0 until then. A paint sent to the window is seen returning; a paint the loop took
// from the queue has returned when the loop takes its next message.
LONGLONG g_firstPaintReturned = 0;
LONGLONG g_runStarted = 0;
bool g_paintDispatched = false;

void NotePaintReturned()
{
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    g_firstPaintReturned = now.QuadPart;
}

bool IsTopLevelPaint(HWND window, UINT message)
{
    return message == WM_PAINT && window != nullptr && ::GetParent(window) == nullptr;
}

LRESULT CALLBACK CatchSentPaint(int code, WPARAM sent, LPARAM message)
{
    const auto* returned = reinterpret_cast<const CWPRETSTRUCT*>(message);
    if (code == HC_ACTION && g_firstPaintReturned == 0 && IsTopLevelPaint(returned->hwnd, returned->message))
        NotePaintReturned();
    return ::CallNextHookEx(nullptr, code, sent, message);
}

LRESULT CALLBACK CatchQueuedPaint(int code, WPARAM removed, LPARAM message)
{
    const auto* taken = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && g_firstPaintReturned == 0) {
        if (g_paintDispatched)
            NotePaintReturned();
        else
            g_paintDispatched = IsTopLevelPaint(taken->hwnd, taken->message);
    }
    return ::CallNextHookEx(nullptr, code, removed, message);
}

// Under Wine the designer's window takes no WM_PAINT at all: its platform window presents
// its drawing through the window's own device context when it is sized and when it is
// activated, and Wine finds nothing left to paint after that. So each top-level window the
// thread creates gets the test host's procedure in front of its own, which notes the return
// of the first message the window presents on, WM_PAINT included, once the window shows.
struct HookedProcedure
{
    HWND window;
    WNDPROC original;
};
std::vector<HookedProcedure> g_hookedProcedures;

LRESULT CALLBACK NotePaintProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC original = nullptr;
    for (const HookedProcedure& hooked : g_hookedProcedures) {
        if (hooked.window == window)
            original = hooked.original;
    }
    if (original == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = ::CallWindowProcW(original, window, message, wParam, lParam);
    const bool presents = message == WM_PAINT || message == WM_SIZE || message == WM_ACTIVATE;
    if (presents && g_firstPaintReturned == 0 && ::IsWindowVisible(window))
        NotePaintReturned();
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        std::erase_if(g_hookedProcedures,
                      [&](const HookedProcedure& hooked) { return hooked.window == window; });
    }
    return result;
}

LRESULT CALLBACK CatchCreatedWindow(int code, WPARAM handle, LPARAM details)
{
    if (code == HCBT_CREATEWND) {
        auto* window = reinterpret_cast<HWND>(handle);
        const CREATESTRUCTW* created = reinterpret_cast<CBT_CREATEWNDW*>(details)->lpcs;
        if ((created->style & WS_CHILD) == 0) {
            auto original = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC));
            g_hookedProcedures.push_back(HookedProcedure{window, original});
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NotePaintProcedure));
        }
    }
    return ::CallNextHookEx(nullptr, code, handle, details);
}

} // namespace

double FormBuilderTestHost::GetFirstPaintMilliseconds() const
{
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    if (g_firstPaintReturned == 0)
        return -1;
    return static_cast<double>(g_firstPaintReturned - g_runStarted) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

FormBuilderTestHost::FormBuilderTestHost() : m_root(MakeRoot())
{
    m_platformLibrary = LoadBeside(L"QXVPlatformWin32.dll");
    auto getPlatform = FindHostExport<GetQXVPlatformWin32Function>(m_platformLibrary, kGetQXVPlatformWin32);
    m_platform = getPlatform != nullptr ? getPlatform() : nullptr;
    m_toolkitLibrary = LoadBeside(L"QXVGui.dll");
    auto getGui = FindHostExport<GetQXVGuiPtrFunction>(m_toolkitLibrary, kGetQXVGuiPtr);
    m_gui = getGui != nullptr && m_platform != nullptr ? getGui() : nullptr;
    if (m_gui != nullptr)
        m_gui->SetPlatform(m_platform);
    m_resourceLibrary = LoadBeside(L"QXVResource.dll");
    HandResourceManager();
}

void FormBuilderTestHost::UseFreshRoot()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
    m_root = MakeRoot();
}

// As the host does at start-up: the process-wide manager gets the platform and the root and
// goes to the toolkit. Done again before every run: the designer's main window frees the
// manager as the designer unloads, and the next manager made would know no root, so a second
// run in this process would keep its store somewhere else.
void FormBuilderTestHost::HandResourceManager()
{
    auto instance = FindHostExport<GPResourceInstanceFunction>(m_resourceLibrary, kGPResourceInstance);
    m_resource = instance != nullptr && m_platform != nullptr ? instance() : nullptr;
    if (m_resource != nullptr) {
        m_resource->SetPlatform(m_platform, nullptr);
        m_resource->SetRootFolder(Utf8Of(m_root).c_str(), nullptr);
        if (m_gui != nullptr)
            m_gui->SetResource(m_resource);
    }
}

// The libraries stay loaded: the process-wide objects they made serve the next test too.
FormBuilderTestHost::~FormBuilderTestHost()
{
    if (m_gui != nullptr)
        m_gui->SetResource(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

int FormBuilderTestHost::RunDesigner(const std::function<void(HWND)>& driver)
{
    return RunApplication("QXVFormBuilder", driver);
}

int FormBuilderTestHost::RunApplication(const char* plugin, const std::function<void(HWND)>& driver)
{
    if (IsReady())
        HandResourceManager();
    if (!IsReady() || m_platform->LoadGuiPlugin(m_gui, "", plugin) == nullptr)
        return -2;
    const std::string name = std::string(plugin) + ".dll";
    HMODULE designer = ::GetModuleHandleW(std::wstring(name.begin(), name.end()).c_str());
    auto runMain = FindHostExport<QXVUI_MainFunction>(designer, kQXVUI_Main);
    if (runMain == nullptr)
        return -2;
    // The calling thread is the user-interface thread of every run: the toolkit hands
    // windows made on any other thread to the thread whose loop ran first.
    const DWORD uiThread = ::GetCurrentThreadId();
    HWND window = nullptr;
    LARGE_INTEGER frequency{};
    LARGE_INTEGER started{};
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&started);
    m_startMilliseconds = -1;
    // The window is waited for as long as the designer runs: a large store takes longer than
    // any fixed limit to build its window, and a driver that gave up first would never close it.
    std::atomic<bool> mainEnded{false};
    std::thread driverThread([&] {
        while (window == nullptr && !mainEnded.load()) {
            ::Sleep(2);
            window = FindThreadWindow(uiThread);
        }
        if (window == nullptr)
            return;
        // The window shows before its first paint; the first message it answers after that
        // comes once the loop took the paint.
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &answer);
        LARGE_INTEGER answered{};
        ::QueryPerformanceCounter(&answered);
        m_startMilliseconds = static_cast<double>(answered.QuadPart - started.QuadPart) * 1000.0 /
                              static_cast<double>(frequency.QuadPart);
        WaitForIdle(window);
        driver(window);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    });
    g_firstPaintReturned = 0;
    g_paintDispatched = false;
    g_runStarted = started.QuadPart;
    HHOOK sentPaints = ::SetWindowsHookExW(WH_CALLWNDPROCRET, CatchSentPaint, nullptr, uiThread);
    HHOOK queuedPaints = ::SetWindowsHookExW(WH_GETMESSAGE, CatchQueuedPaint, nullptr, uiThread);
    HHOOK createdWindows = ::SetWindowsHookExW(WH_CBT, CatchCreatedWindow, nullptr, uiThread);
    const int status = runMain(m_platform, m_gui);
    for (HHOOK hook : {sentPaints, queuedPaints, createdWindows}) {
        if (hook != nullptr)
            ::UnhookWindowsHookEx(hook);
    }
    mainEnded = true;
    driverThread.join();
    // The designer's own reference from LoadGuiPlugin: its unload closes its store.
    ::FreeLibrary(designer);
    return window != nullptr ? status : -3;
}

std::string Utf8Of(const std::wstring& text)
{
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(length > 0 ? static_cast<size_t>(length) : 1, '\0');
    if (length > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(length > 0 ? static_cast<size_t>(length) - 1 : 0);
    return utf8;
}

namespace {

// The presents noted since the watch began, as counter values.
std::vector<LONGLONG> g_presents;
LONGLONG g_watchStarted = 0;

using UpdateLayeredFunction = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                            DWORD);
using BitBltFunction = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, DWORD);
UpdateLayeredFunction g_updateLayered = nullptr;
BitBltFunction g_bitBlt = nullptr;

// Every present onto a window of the process, counted: see note [idle probe].
std::atomic<uint64_t> g_presentCount{0};

void NotePresent(HWND window)
{
    if (window == nullptr)
        return;
    ++g_presentCount;
    if (g_watchStarted == 0 || ::GetParent(window) != nullptr)
        return;
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    g_presents.push_back(now.QuadPart);
}

BOOL WINAPI WatchedUpdateLayered(HWND window, HDC screen, POINT* position, SIZE* size, HDC source,
                                 POINT* sourcePosition, COLORREF key, BLENDFUNCTION* blend, DWORD flags)
{
    const BOOL done =
        g_updateLayered(window, screen, position, size, source, sourcePosition, key, blend, flags);
    NotePresent(window);
    return done;
}

// Only a copy onto a window's device context presents; the platform copies between memory
// contexts too, which have no window.
BOOL WINAPI WatchedBitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                          int sourceY, DWORD operation)
{
    const BOOL done = g_bitBlt(target, x, y, width, height, source, sourceX, sourceY, operation);
    NotePresent(::WindowFromDC(target));
    return done;
}

// Puts the replacement in the module's import slot of the named function, with the function the
// slot held in *original first, since another thread may call through the slot at once; false
// when the module does not import it.
bool RedirectImport(HMODULE module, const char* library, const char* function, void* replacement,
                    void** original)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    if (base == nullptr)
        return false;
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return false;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), library) != 0 ||
            entry->OriginalFirstThunk == 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* named = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(named->Name), function) != 0)
                continue;
            DWORD protection = 0;
            ::VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
            *original = reinterpret_cast<void*>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            ::VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
            return true;
        }
    }
    return false;
}

// The platform library stays loaded for the process, so its slots are redirected once; false
// while it is not loaded.
bool RedirectPresents()
{
    HMODULE platform = ::GetModuleHandleW(L"QXVPlatformWin32.dll");
    if (g_updateLayered == nullptr)
        RedirectImport(platform, "user32.dll", "UpdateLayeredWindow",
                       reinterpret_cast<void*>(&WatchedUpdateLayered),
                       reinterpret_cast<void**>(&g_updateLayered));
    if (g_bitBlt == nullptr)
        RedirectImport(platform, "gdi32.dll", "BitBlt", reinterpret_cast<void*>(&WatchedBitBlt),
                       reinterpret_cast<void**>(&g_bitBlt));
    return g_updateLayered != nullptr && g_bitBlt != nullptr;
}

// note [idle probe]
// A task for the window's thread runs from a message hook there, either when the thread
// takes the task message the driver posts, or at the thread's next idle moment: the task
// message then sets a thread timer, and the loop takes a WM_TIMER only when nothing else is
// waiting (sent, posted, input and paint messages all come first). WaitForIdle reads what the
// thread shows at idle moments and returns once two in a row agree, so work the
// first idle moment still had coming (a post to itself, a focus change coming back from the
// display) has shown too. Reading a 1280 x 1024 window back from the screen takes tens of
// milliseconds under Wine, so within this process the pixels are read only when the platform
// presented something since the last idle moment (its presents are counted, see
// RedirectPresents): with nothing presented and the windows where they stood, the window shows
// what it showed.
constexpr UINT kDesignerTaskMessage = WM_APP + 0x121;
// Every wait for the thread only stops a hang: a designer step takes at most a few seconds on
// a loaded two-core machine under Wine, and 120 s is more than 20 times that.
constexpr DWORD kThreadHangLimitMs = 120000;

// Recursive: a task that paints may take messages, which runs the hook again.
std::recursive_mutex g_taskLock;
std::function<void()> g_designerTask;
bool g_taskAtIdle = false;
UINT_PTR g_idleTimer = 0;
HANDLE g_taskDone = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);

void RunDesignerTaskNow()
{
    g_designerTask();
    g_designerTask = nullptr;
    ::SetEvent(g_taskDone);
}

LRESULT CALLBACK RunDesignerTask(int code, WPARAM removed, LPARAM message)
{
    const auto* taken = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE) {
        std::lock_guard<std::recursive_mutex> guard(g_taskLock);
        if (taken->message == kDesignerTaskMessage && g_designerTask) {
            if (g_taskAtIdle)
                g_idleTimer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, nullptr);
            else
                RunDesignerTaskNow();
        } else if (taken->message == WM_TIMER && taken->hwnd == nullptr && g_idleTimer != 0 &&
                   taken->wParam == g_idleTimer) {
            ::KillTimer(nullptr, g_idleTimer);
            g_idleTimer = 0;
            if (g_designerTask)
                RunDesignerTaskNow();
        }
    }
    return ::CallNextHookEx(nullptr, code, removed, message);
}

enum class TaskMoment
{
    NextMessage,
    Idle,
};

// Runs the task on the thread (see note [idle probe]); false when the thread did not get to
// it within the hang limit, and then it never runs. The task message goes to the thread, not
// to a window: a window destroyed meanwhile would take its posted messages along.
bool RunOnThread(DWORD thread, std::function<void()> task, TaskMoment moment = TaskMoment::NextMessage)
{
    {
        std::lock_guard<std::recursive_mutex> guard(g_taskLock);
        g_designerTask = std::move(task);
        g_taskAtIdle = moment == TaskMoment::Idle;
        ::ResetEvent(g_taskDone);
    }
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, RunDesignerTask, nullptr, thread);
    const bool ran = hook != nullptr && ::PostThreadMessageW(thread, kDesignerTaskMessage, 0, 0) &&
                     ::WaitForSingleObject(g_taskDone, kThreadHangLimitMs) == WAIT_OBJECT_0;
    {
        std::lock_guard<std::recursive_mutex> guard(g_taskLock);
        g_designerTask = nullptr;
    }
    if (hook != nullptr)
        ::UnhookWindowsHookEx(hook);
    return ran;
}

// What the window's thread shows: the window's client pixels (when read), which windows of the
// thread show where, with the focus, the capture and the foreground among them, and how many
// presents the platform had made.
struct ThreadView
{
    std::vector<uint32_t> pixels;
    bool pixelsRead = false;
    int width = 0;
    int height = 0;
    std::vector<uintptr_t> windows;
    uint64_t presents = 0;
};

BOOL CALLBACK NoteShownWindow(HWND window, LPARAM value)
{
    if (::IsWindowVisible(window)) {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        auto* windows = reinterpret_cast<std::vector<uintptr_t>*>(value);
        windows->insert(windows->end(),
                        {reinterpret_cast<uintptr_t>(window), static_cast<uintptr_t>(rect.left),
                         static_cast<uintptr_t>(rect.top), static_cast<uintptr_t>(rect.right),
                         static_cast<uintptr_t>(rect.bottom)});
    }
    return TRUE;
}

ThreadView ViewOf(HWND window, DWORD thread, bool readPixels)
{
    ThreadView view;
    view.presents = g_presentCount;
    RECT client{};
    ::GetClientRect(window, &client);
    view.width = client.right;
    view.height = client.bottom;
    if (readPixels) {
        view.pixels = CaptureClient(window, client.right, client.bottom);
        view.pixelsRead = true;
    }
    ::EnumThreadWindows(thread, NoteShownWindow, reinterpret_cast<LPARAM>(&view.windows));
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(thread, &info);
    for (HWND held : {info.hwndFocus, info.hwndCapture, ::GetForegroundWindow()})
        view.windows.push_back(reinterpret_cast<uintptr_t>(held));
    return view;
}

// Whether the later view shows what the earlier one showed (see note [idle probe]).
bool ShowsTheSame(const ThreadView& earlier, const ThreadView& later, bool presentsCounted)
{
    if (later.width != earlier.width || later.height != earlier.height || later.windows != earlier.windows)
        return false;
    if (presentsCounted && later.presents == earlier.presents)
        return true;
    return earlier.pixelsRead && later.pixelsRead && later.pixels == earlier.pixels;
}

std::function<void(const std::vector<uint32_t>&, int, int)> g_viewWatcher;

} // namespace

void WatchDesignerViews(
    std::function<void(const std::vector<uint32_t>& pixels, int width, int height)> watcher)
{
    g_viewWatcher = std::move(watcher);
}

void WaitForIdle(HWND window)
{
    DWORD process = 0;
    const DWORD thread = ::GetWindowThreadProcessId(window, &process);
    if (thread == 0)
        return; // the window is gone
    const bool ownProcess = process == ::GetCurrentProcessId();
    const bool presentsCounted = ownProcess && RedirectPresents();
    const DWORD start = ::GetTickCount();
    ThreadView last;
    bool seen = false;
    while (::GetTickCount() - start < kThreadHangLimitMs) {
        ThreadView view;
        // The first view is compared by its presents alone; a later one is read when something
        // was presented since the last, so that a repaint of the same pixels still agrees.
        const auto readPixels = [&] {
            return !presentsCounted || g_viewWatcher || (seen && g_presentCount != last.presents);
        };
        if (ownProcess) {
            if (!RunOnThread(
                    thread, [&] { view = ViewOf(window, thread, readPixels()); }, TaskMoment::Idle))
                return;
        } else {
            // Another process's thread takes no hook of this one: a sent message answered
            // shows its loop is back, and the view is read from here.
            DWORD_PTR answer = 0;
            if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, kThreadHangLimitMs, &answer))
                return;
            view = ViewOf(window, thread, true);
        }
        if (g_viewWatcher)
            g_viewWatcher(view.pixels, view.width, view.height);
        if (seen && ShowsTheSame(last, view, presentsCounted))
            return;
        last = std::move(view);
        seen = true;
    }
}

std::vector<uint32_t> CaptureDesigner(HWND window, const char* name, int* width, int* height)
{
    std::vector<uint32_t> pixels;
    RunOnThread(::GetWindowThreadProcessId(window, nullptr), [&] {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT client{};
        ::GetClientRect(window, &client);
        *width = client.right - client.left;
        *height = client.bottom - client.top;
        pixels = CaptureClient(window, *width, *height);
    });

    if (!pixels.empty())
        SavePngToTestResults(name, pixels.data(), *width, *height);
    return pixels;
}

namespace {

bool IsNearDesignerColour(uint32_t pixel, uint32_t colour)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((pixel >> shift) & 0xff);
        const int b = static_cast<int>((colour >> shift) & 0xff);
        if (a - b > 4 || b - a > 4)
            return false;
    }
    return true;
}

} // namespace

int CountColour(const std::vector<uint32_t>& pixels, int width, int left, int top, int right, int bottom,
                uint32_t colour)
{
    int count = 0;
    const int height = width > 0 ? static_cast<int>(pixels.size()) / width : 0;
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, width); ++x)
            count += IsNearDesignerColour(pixels[static_cast<size_t>(y) * width + x], colour) ? 1 : 0;
    }
    return count;
}

void SendDesignerMouse(DWORD flags, POINT at)
{
    SendScreenPointer(at, flags);
}

void ClickClientPoint(HWND window, int x, int y)
{
    ClickClientPoint(window, x, y, [] {});
}

namespace {

POINT g_lastPress{};
DWORD g_lastPressTick = 0;
bool g_pressed = false;

// Two presses at one point within the double-click time make a double click, and the presses
// of these drivers are single ones: a press where the last one was waits out that time.
void PressAsSingle(POINT at)
{
    if (g_pressed && std::abs(at.x - g_lastPress.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) &&
        std::abs(at.y - g_lastPress.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK)) {
        // The margin covers the tick counter's steps.
        const DWORD apart = ::GetDoubleClickTime() + 50;
        const DWORD passed = ::GetTickCount() - g_lastPressTick;
        if (passed < apart)
            ::Sleep(apart - passed);
    }
    SendDesignerMouse(MOUSEEVENTF_LEFTDOWN, at);
    g_lastPress = at;
    g_lastPressTick = ::GetTickCount();
    g_pressed = true;
}

// Waits until the window's thread has taken what was queued before: one idle moment, without
// the view. Enough between the steps of one gesture, whose messages the thread handles in order.
void WaitForTaken(HWND window)
{
    RunOnThread(
        ::GetWindowThreadProcessId(window, nullptr), [] {}, TaskMoment::Idle);
}

} // namespace

void ClickClientPoint(HWND window, int x, int y, const std::function<void()>& beforeRelease)
{
    POINT at{x, y};
    ::ClientToScreen(window, &at);
    // The window must be in front: input goes to the window under the pointer. An open
    // popup of the window stays: bringing the window forward would close it. The activation
    // comes back from the display, so its end is waited for as the click's is.
    const bool inFront =
        ::GetForegroundWindow() != nullptr && ::GetAncestor(::GetForegroundWindow(), GA_ROOTOWNER) == window;
    if (!inFront)
        ::SetForegroundWindow(window);
    SendDesignerMouse(0, at);
    if (inFront)
        WaitForTaken(window);
    else
        WaitForIdle(window);
    PressAsSingle(at);
    WaitForTaken(window);
    beforeRelease();
    SendDesignerMouse(MOUSEEVENTF_LEFTUP, at);
    WaitForIdle(window);
}

void TypeText(HWND window, const char* text)
{
    for (const char* at = text; *at != '\0'; ++at)
        ::PostMessageW(window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*at)), 1);
    WaitForIdle(window);
}

void MoveClientPoint(HWND window, int x, int y)
{
    POINT at{x, y};
    ::ClientToScreen(window, &at);
    SendDesignerMouse(0, at);
    WaitForIdle(window);
}

void DragClientPoint(HWND window, POINT from, POINT to)
{
    ::ClientToScreen(window, &from);
    ::ClientToScreen(window, &to);
    ::SetForegroundWindow(window);
    SendDesignerMouse(0, from);
    WaitForIdle(window);
    PressAsSingle(from);
    WaitForTaken(window);
    // Each step taken before the next is sent: the queue would merge moves still waiting.
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step) {
        SendDesignerMouse(
            0, POINT{from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
        WaitForTaken(window);
    }
    WaitForIdle(window);
    SendDesignerMouse(MOUSEEVENTF_LEFTUP, to);
    WaitForIdle(window);
}

bool FindColourPoint(const std::vector<uint32_t>& pixels, int width, int left, int top, int right, int bottom,
                     uint32_t colour, int* x, int* y)
{
    const int height = width > 0 ? static_cast<int>(pixels.size()) / width : 0;
    for (int row = std::max(top, 0); row < std::min(bottom, height); ++row) {
        for (int column = std::max(left, 0); column < std::min(right, width); ++column) {
            if (IsNearDesignerColour(pixels[static_cast<size_t>(row) * width + column], colour)) {
                *x = column;
                *y = row;
                return true;
            }
        }
    }
    return false;
}

void FormBuilderTestHost::WatchPresents()
{
    RedirectPresents();
    g_presents.clear();
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    g_watchStarted = now.QuadPart;
}

std::vector<double> FormBuilderTestHost::GetPresentMilliseconds()
{
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (LONGLONG present : g_presents)
        times.push_back(static_cast<double>(present - g_watchStarted) * 1000.0 /
                        static_cast<double>(frequency.QuadPart));
    return times;
}

namespace {

// The palette's kinds the mixed form draws its controls from; the containers are built apart.
constexpr const char* kMixedLeafKinds[] = {"static", "edit",    "button",     "check",     "radio",
                                           "combo",  "slider",  "progress",   "separator", "picture",
                                           "spin",   "wordbox", "hyper_link", "shape"};
constexpr const char* kMixedWords[] = {"Name",  "Amount", "Due date", "Customer",
                                       "Notes", "OK",     "Total",    "Ship to the second address",
                                       "Tax",   "Region", "Apply",    "Phone"};

class MixedFormBuilder
{
public:
    MixedFormBuilder(IQXVGui* gui, unsigned seed) : m_gui(gui), m_random(seed) {}

    int Made() const { return m_made; }
    const std::vector<IQuiControl*>& Holders() const { return m_holders; }

    RefPtr<IQuiControl> Make(const char* kind)
    {
        RefPtr<IQuiControl> control =
            RefPtr<IQuiControl>::Adopt(m_gui->CreateControlByKind(kind, nullptr, nullptr));
        if (!control)
            return control;
        ++m_made;
        control->SetName(
            (std::string(kind) + std::to_string(m_made) + "_" + std::to_string(Draw(1000))).c_str());
        control->SetID(m_made);
        if (auto* text = dynamic_cast<IQuiTextBase*>(control.Get())) {
            std::string words = kMixedWords[Draw(std::size(kMixedWords))];
            for (unsigned more = Draw(3); more > 0; --more)
                words += std::string(" ") + kMixedWords[Draw(std::size(kMixedWords))];
            text->SetText(words.c_str());
        }
        return control;
    }

    // A box that takes controls. Its direction is not part of a saved tree, so none is set.
    RefPtr<IQuiControl> MakeHolder()
    {
        RefPtr<IQuiControl> box = Make("box");
        if (box)
            m_holders.push_back(box.Get());
        return box;
    }

    // One section under the root: a box with two boxes in it, a splitter of two boxes, or a
    // background or border around a box.
    void AddSection(IQuiControl* root, int kind)
    {
        static constexpr const char* kWrappers[] = {"background", "border"};
        RefPtr<IQuiControl> section;
        if (kind == 0) {
            section = MakeHolder();
            for (int inner = 0; inner < 2 && section; ++inner)
                section->AddChild(MakeHolder().Get(), false);
        } else if (kind == 1) {
            section = Make("splitter");
            if (auto* panes = dynamic_cast<IQuiSplitter*>(section.Get())) {
                panes->SetItem(true, MakeHolder().Get());
                panes->SetItem(false, MakeHolder().Get());
            }
        } else {
            section = Make(kWrappers[kind - 2]);
            if (section)
                section->AddChild(MakeHolder().Get(), false);
        }
        if (section)
            root->AddChild(section.Get(), false);
    }

    void AddLeaf()
    {
        IQuiControl* holder = m_holders[Draw(static_cast<unsigned>(m_holders.size()))];
        RefPtr<IQuiControl> leaf = Make(kMixedLeafKinds[Draw(std::size(kMixedLeafKinds))]);
        if (leaf)
            holder->AddChild(leaf.Get(), false);
    }

private:
    unsigned Draw(size_t below) { return static_cast<unsigned>(m_random() % below); }

    IQXVGui* m_gui;
    std::mt19937 m_random;
    int m_made = 0;
    // Held by the tree under construction.
    std::vector<IQuiControl*> m_holders;
};

} // namespace

bool WriteMixedForm(FormBuilderTestHost& host, const std::wstring& path, int controls, unsigned seed)
{
    IQXVGui* gui = host.Gui();
    ICOFileSystem* files = host.Platform() != nullptr ? host.Platform()->GetFileSystem() : nullptr;
    if (gui == nullptr || files == nullptr)
        return false;
    MixedFormBuilder builder(gui, seed);
    // Each seat is a seat of a holding box, as the designer's are seats of its surface's box.
    RefPtr<IQuiControl> seats = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 1));
    RefPtr<IQuiControl> caption = builder.Make("static");
    RefPtr<IQuiControl> body = builder.MakeHolder();
    if (!seats || !caption || !body)
        return false;
    for (int section = 0; section < 6; ++section)
        builder.AddSection(body.Get(), section % 4);
    while (builder.Made() < controls)
        builder.AddLeaf();
    IGPWidgetSeat* captionSeat = seats->AddChild(caption.Get(), false);
    IGPWidgetSeat* bodySeat = seats->AddChild(body.Get(), false);
    if (captionSeat == nullptr || bodySeat == nullptr)
        return false;
    const FormFileWrite writes[] = {{captionSeat, Utf8Of(path + L".caption")},
                                    {bodySeat, Utf8Of(path + L".body")}};
    return WriteFormFiles(gui, files, writes, 2);
}
