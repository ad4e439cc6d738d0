#include "form_builder/win32/FormBuilderTestHost.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "CO/ICOPlatform.h"
#include "GP/IGPResource.h"
#include "QUI/IQXVGui.h"
#include "QXV/QXVGuiExports.h"
#include "QXV/QXVPluginEntry.h"
#include "QXV/QXVResourceExports.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ProgramFolder.h"
#include "platform_win32/win32/support/ScreenCapture.h"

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

void WaitForIdle(HWND window)
{
    // A message sent to the window returns once the thread reached its loop again; the
    // arrangement and drawing batches run before it, and the widget timer ticks every 60 ms.
    for (int round = 0; round < 4; ++round) {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 2000, &result);
        ::Sleep(150);
    }
}

namespace {

// A task the driver hands the user-interface thread: a message hook there runs it when the
// window's thread takes the task message from its queue.
constexpr UINT kDesignerTaskMessage = WM_APP + 0x121;
std::function<void()> g_designerTask;

LRESULT CALLBACK RunDesignerTask(int code, WPARAM removed, LPARAM message)
{
    const auto* taken = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && taken->message == kDesignerTaskMessage &&
        g_designerTask) {
        g_designerTask();
        g_designerTask = nullptr;
    }
    return ::CallNextHookEx(nullptr, code, removed, message);
}

void RunOnWindowThread(HWND window, std::function<void()> task)
{
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, RunDesignerTask, nullptr,
                                     ::GetWindowThreadProcessId(window, nullptr));
    g_designerTask = std::move(task);
    ::PostMessageW(window, kDesignerTaskMessage, 0, 0);
    for (int wait = 0; wait < 100 && g_designerTask; ++wait)
        ::Sleep(50);
    ::UnhookWindowsHookEx(hook);
}

} // namespace

std::vector<uint32_t> CaptureDesigner(HWND window, const char* name, int* width, int* height)
{
    std::vector<uint32_t> pixels;
    RunOnWindowThread(window, [&] {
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

namespace {

void SendDesignerMouse(DWORD flags, POINT at)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((at.x * 65535 + width / 2) / (width - 1));
    input.mi.dy = static_cast<LONG>((at.y * 65535 + height / 2) / (height - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
}

} // namespace

void ClickClientPoint(HWND window, int x, int y)
{
    POINT at{x, y};
    ::ClientToScreen(window, &at);
    // The window must be in front: input goes to the window under the pointer. An open
    // popup of the window stays: bringing the window forward would close it.
    if (::GetForegroundWindow() == nullptr || ::GetAncestor(::GetForegroundWindow(), GA_ROOTOWNER) != window)
        ::SetForegroundWindow(window);
    SendDesignerMouse(0, at);
    WaitForIdle(window);
    SendDesignerMouse(MOUSEEVENTF_LEFTDOWN, at);
    ::Sleep(60);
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
    SendDesignerMouse(MOUSEEVENTF_LEFTDOWN, from);
    ::Sleep(60);
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step) {
        SendDesignerMouse(
            0, POINT{from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
        ::Sleep(40);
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
