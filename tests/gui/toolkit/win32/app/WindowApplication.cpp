// An application library built on its own, as applications are: its main window derives
// from the toolkit's exported window base and shows controls made by kind name in its main
// sash. Its QXVUI_Main shows the window modelessly,
// which runs the loop level; from the window's own events a thread timer reads the window's
// pixels back, saves them as a PNG in the results folder named on the
// command line, and clicks the window's button, which closes it with code 15. Before the
// window it derives a popupper of its own from the exported one. Every step prints a line.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWindow.h"
#include "GP/QuiCreateParam.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/CQuiWindowBase.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiWindow.h"
#include "platform_win32/win32/support/CommandLineArgument.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

namespace {

class WindowApplicationPlugin final : public IQXVGuiPlugin
{
public:
    const char* GetPluginName() override { return "QXVTestWindowApp"; }
    IQXVObject* ReservedA() override { return nullptr; }
    IQuiControl* CreateControl(const char*, uintptr_t) override { return nullptr; }
    void ReservedB(uintptr_t, uintptr_t, uintptr_t) override {}
    void AttachControl(IQXVObject*, const char*) override {}
};

WindowApplicationPlugin g_windowPlugin;

// The application's own popupper, derived from the toolkit's exported one.
class ApplicationPopupper final : public CQuiPopupper
{
public:
    ApplicationPopupper() : CQuiPopupper(false, 1) {}

protected:
    void OnPrepare() override {}
};
std::string g_resultsFolder;

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The captured pixel's colour without its alpha byte (the same value as a COLORREF for
// white and grey); 1, which no check expects, outside.
uint32_t ColourAt(const std::vector<uint32_t>& pixels, int width, int height, int x, int y)
{
    if (x < 0 || y < 0 || x >= width || y >= height ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return 1;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] & 0xFFFFFFu;
}

class TestMainWindow;
TestMainWindow* g_mainWindow = nullptr;

class TestMainWindow final : public CQuiWindowBase
{
public:
    explicit TestMainWindow(IQXVGuiPlugin* plugin) : CQuiWindowBase(plugin)
    {
        if (IQuiWindow* window = GetQuiWindow()) {
            window->AddWindowEvent(this);
            window->SetWindowText("Test application window");
        }
    }

    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*) override
    {
        record.kind = tagQuiCreateParam::kPopup;
        record.left = 80;
        record.top = 80;
        record.width = 240;
        record.height = 120;
        Say("OnBeforeCreateWindow");
    }
    void OnAfterCreateWindow(IGPWindow* window, ICOPlatform*, void*) override
    {
        Say(window != nullptr ? "OnAfterCreateWindow with a native window"
                              : "OnAfterCreateWindow without a window");
        g_mainWindow = this;
        ::SetTimer(nullptr, 0, 800, &TestMainWindow::Step);
    }
    void OnWillClose(IGPWindow* window, uint32_t code) override
    {
        std::printf("OnWillClose %s %u\n", window != nullptr ? "window" : "null", code);
        std::fflush(stdout);
    }
    void OnBeforeDestroy() override { Say("OnBeforeDestroy"); }
    void OnAfterDestroy() override { Say("OnAfterDestroy"); }
    void OnClose() override { Say("OnClose"); }

    HWND Handle()
    {
        return GetGPWindow() != nullptr ? static_cast<HWND>(GetGPWindow()->GetHandle()) : nullptr;
    }

private:
    static void CALLBACK GiveUp(HWND, UINT, UINT_PTR timer, DWORD)
    {
        ::KillTimer(nullptr, timer);
        if (g_mainWindow != nullptr)
            g_mainWindow->GetQuiWindow()->Close(99);
    }
    static void CALLBACK Step(HWND, UINT, UINT_PTR timer, DWORD)
    {
        ::KillTimer(nullptr, timer);
        TestMainWindow* self = g_mainWindow;
        HWND handle = self != nullptr ? self->Handle() : nullptr;
        RECT area{};
        RECT client{};
        if (handle == nullptr || !::GetWindowRect(handle, &area) || !::GetClientRect(handle, &client)) {
            Say("no window to read");
            return;
        }
        ::RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Read from the window itself: the display may not show the drawing yet.
        const int width = client.right;
        const int height = client.bottom;
        const std::vector<uint32_t> pixels = CaptureClient(handle, width, height);
        std::printf("read %dx%d pixels at %ld,%ld\n", width, height, static_cast<long>(area.left),
                    static_cast<long>(area.top));
        // The background control fills its 60 x 40 cell white (a step of rounding allowed);
        // below the row the window shows nothing of its own.
        Say(IsNearScreenColour(ColourAt(pixels, width, height, 30, 20), RGB(255, 255, 255)) &&
                    !IsNearScreenColour(ColourAt(pixels, width, height, 200, 100), RGB(255, 255, 255))
                ? "the background control shows"
                : "the background control does NOT show");
        const std::vector<uint8_t> png = EncodePng(pixels.data(), width, height);
        std::ofstream file(g_resultsFolder + "\\QXVTestWindowApp.png", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        Say(!png.empty() && file.flush() ? "screenshot saved" : "screenshot NOT saved");
        // A click on the button closes the window with its id; should it not, the window
        // closes with 99 a while later and the run fails.
        ::PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 20));
        ::PostMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(90, 20));
        ::SetTimer(nullptr, 0, 5000, &TestMainWindow::GiveUp);
    }
};

// A row box of a background and a button with id 15, 60 by 40 px each, made by kind name and
// hosted by the window's main sash, which fills the window: all through the public
// interfaces, as an application places its controls. The controls stay held until the
// window is gone.
bool PlaceControls(IQuiWindow* window, IQXVGui* gui, std::vector<IQuiControl*>* held)
{
    IQuiControl* box = gui->CreateControlByKind("box", "row", nullptr);
    auto* row = dynamic_cast<IQuiBoxBase*>(box);
    // The window's only sash yet, its main sash, is the one its content answers.
    auto* sash = dynamic_cast<IQuiPopupSash*>(window->GetWindow());
    if (row == nullptr || sash == nullptr) {
        if (box != nullptr)
            box->Release();
        return false;
    }
    held->push_back(box);
    // A button reports its inner control as the clicked one: the face inside it carries the
    // id, 15, with which the window closes.
    IQuiControl* face = gui->CreateControlByKind("background", "face", nullptr);
    if (face == nullptr)
        return false;
    held->push_back(face);
    face->SetID(15);
    for (const char* kind : {"background", "button"}) {
        IQuiControl* control = gui->CreateControlByKind(kind, kind, nullptr);
        if (control == nullptr)
            return false;
        held->push_back(control);
        if (auto* button = dynamic_cast<IQuiControlY*>(control);
            button != nullptr && std::string(kind) == "button")
            button->SetControl(face);
        auto* placer = dynamic_cast<IGPWidgetPlacer*>(row->AddItem(control, false));
        if (placer == nullptr)
            return false;
        placer->SetHorzMode(1, 60);
        placer->SetVertMode(1, 40);
    }
    sash->SetControl(box);
    return sash->GetControl() == box;
}

} // namespace

extern "C" __declspec(dllexport) IQXVGuiPlugin* QXVUI_GetGuiPlugin(ICOPlatform*, IQXVGui*)
{
    return &g_windowPlugin;
}

extern "C" __declspec(dllexport) int QXVUI_Main(ICOPlatform*, IQXVGui* gui)
{
    g_resultsFolder = CommandLineArgument(2, ".");
    if (gui == nullptr || CQuiWindowBase::GetQXVGui() != gui) {
        Say("QXVUI_Main: the window base reaches another toolkit object");
        return 3;
    }
    // The button kind, reached through the toolkit object by its kind name as an application
    // reaches it.
    if (IQuiControl* button = gui->CreateControlByKind("button", "ok", nullptr)) {
        char kind[64] = {};
        const char* id = button->GetObjectId(kind, sizeof kind, 0);
        Say(id != nullptr && std::string(id) == "button" ? "button made by kind name"
                                                         : "button of another kind");
        button->Release();
    }
    // A popupper of the application's own class, and the toolkit's handed out as the
    // exported class it is: both work through their settings.
    auto* own = new ApplicationPopupper();
    IQuiPopupper* made = gui->CreatePopupper(true, nullptr);
    own->SetDocking(true);
    const bool popuppers = own->IsDocking() && !own->IsSashMode() && own->GetPopupSetting() != nullptr &&
                           made != nullptr && made->GetArrangeSetting() != nullptr;
    Say(popuppers ? "popupper derived from the exported class" : "popuppers NOT working");
    if (made != nullptr)
        made->Release();
    own->Release();
    int32_t shown = -2;
    HWND handle = nullptr;
    bool released = false;
    {
        TestMainWindow window(&g_windowPlugin);
        if (window.GetQuiWindow() == nullptr) {
            Say("QXVUI_Main: no window object");
            return 4;
        }
        std::vector<IQuiControl*> held;
        Say(PlaceControls(window.GetQuiWindow(), gui, &held) ? "controls placed in the window"
                                                             : "controls NOT placed");
        window.CenterWindow(); // the main sash fills the window
        shown = window.Show(nullptr, nullptr, true);
        handle = window.Handle();
        released = window.GetGPWindow() == nullptr;
        g_mainWindow = nullptr;
        for (IQuiControl* control : held)
            control->Release();
    }
    std::printf("Show returned %d, native window %s.\n", shown,
                released && handle == nullptr ? "released" : "KEPT");
    std::fflush(stdout);
    return shown == 0 && released ? 0 : 5;
}
