// An application library built on its own, as applications are: its popupper derives from
// the toolkit's exported class and fills its body in OnPrepare, and a "popup" control made by
// kind name takes it. A click on the control given as the user's mouse gives it (SendInput)
// opens the popup below the control, in a sash of the window; the window's pixels are read
// back, saved as a PNG in the results folder named on the command line, and the window
// closes. Every step prints a line.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "GP/IGPPainterBackground.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWindow.h"
#include "GP/QuiCreateParam.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/CQuiWindowBase.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiPopup.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPBrush.h"
#include "platform_win32/win32/support/CommandLineArgument.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"
#include "platform_win32/win32/support/ScreenPointer.h"

namespace {

constexpr int kWindowWidth = 240;
constexpr int kWindowHeight = 120;
// The popup control's cell at the window's top left, and the body's face below it.
constexpr int kControlWidth = 60;
constexpr int kControlHeight = 40;
constexpr int kBodyWidth = 90;
constexpr int kBodyHeight = 50;
constexpr uint32_t kControlColour = 0xFFC00000; // blue, 0xAABBGGRR
constexpr uint32_t kBodyColour = 0xFF00A000;    // green

class PopupApplicationPlugin final : public IQXVGuiPlugin
{
public:
    const char* GetPluginName() override { return "QXVTestPopupApp"; }
    IQXVObject* ReservedA() override { return nullptr; }
    IQuiControl* CreateControl(const char*, uintptr_t) override { return nullptr; }
    void ReservedB(uintptr_t, uintptr_t, uintptr_t) override {}
    void AttachControl(IQXVObject*, const char*) override {}
};

PopupApplicationPlugin g_popupPlugin;
IQXVGui* g_gui = nullptr;
std::string g_resultsFolder;

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// A background control of the colour, made by kind name; one reference for the caller.
IQuiControl* MakeFace(uint32_t colour)
{
    IQuiControl* face = g_gui->CreateControlByKind("background", "face", nullptr);
    auto* background = dynamic_cast<IQuiBackground*>(face);
    auto* painter =
        background != nullptr ? dynamic_cast<IGPPainterBackground*>(background->GetPainter()) : nullptr;
    if (painter != nullptr) {
        painter->GetNormalBrush()->SetKind(1);
        painter->GetNormalBrush()->SetColor(colour);
    }
    return face;
}

// Adds the control to the box at a fixed size; false when the box takes none.
bool AddFixed(IQuiControl* box, IQuiControl* control, int width, int height)
{
    auto* items = dynamic_cast<IQuiBoxBase*>(box);
    auto* placer =
        items != nullptr ? dynamic_cast<IGPWidgetPlacer*>(items->AddItem(control, false)) : nullptr;
    if (placer == nullptr)
        return false;
    placer->SetHorzMode(1, width);
    placer->SetVertMode(1, height);
    return true;
}

// The application's own popupper, derived from the toolkit's exported one: a popup in a
// sash of the window of the control that opens it, sized to its body, a column box that
// OnPrepare fills with a green face before each new popup.
class ApplicationPopupper final : public CQuiPopupper
{
public:
    explicit ApplicationPopupper(IQuiControl* body) : CQuiPopupper(true, body, 1), m_body(body)
    {
        GetArrangeSetting()->SetHorzMode(8, 0);
        GetArrangeSetting()->SetVertMode(8, 0);
    }

    int m_prepared = 0;

protected:
    void OnPrepare() override
    {
        ++m_prepared;
        IQuiControl* face = MakeFace(kBodyColour);
        const bool added = face != nullptr && AddFixed(m_body, face, kBodyWidth, kBodyHeight);
        if (face != nullptr)
            face->Release(); // the body holds it
        Say(added ? "OnPrepare filled the body" : "OnPrepare could NOT fill the body");
    }

private:
    ~ApplicationPopupper() override = default;

    IQuiControl* m_body; // held by the popupper's record
};

ApplicationPopupper* g_popupper = nullptr;
IQuiControl* g_popupControl = nullptr;

class PopupMainWindow;
PopupMainWindow* g_mainWindow = nullptr;

// The captured pixel's colour without its alpha byte; 1, which no check expects, outside.
COLORREF ColourAt(const std::vector<uint32_t>& pixels, int x, int y)
{
    if (x < 0 || y < 0 || x >= kWindowWidth || y >= kWindowHeight ||
        pixels.size() != static_cast<size_t>(kWindowWidth) * kWindowHeight)
        return 1;
    const uint32_t pixel = pixels[static_cast<size_t>(y) * kWindowWidth + static_cast<size_t>(x)];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

class PopupMainWindow final : public CQuiWindowBase
{
public:
    explicit PopupMainWindow(IQXVGuiPlugin* plugin) : CQuiWindowBase(plugin)
    {
        if (IQuiWindow* window = GetQuiWindow()) {
            window->AddWindowEvent(this);
            window->SetWindowText("Popup application window");
        }
    }

    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*) override
    {
        record.kind = tagQuiCreateParam::kPopup;
        record.left = 80;
        record.top = 80;
        record.width = kWindowWidth;
        record.height = kWindowHeight;
    }
    void OnAfterCreateWindow(IGPWindow*, ICOPlatform*, void*) override
    {
        g_mainWindow = this;
        ::SetTimer(nullptr, 0, 800, &PopupMainWindow::ClickTheControl);
        ::SetTimer(nullptr, 0, 30000, &PopupMainWindow::GiveUp);
    }
    void OnWillClose(IGPWindow*, uint32_t code) override
    {
        std::printf("OnWillClose %u\n", code);
        std::fflush(stdout);
    }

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
    // The pointer presses and releases the middle of the popup control.
    static void CALLBACK ClickTheControl(HWND, UINT, UINT_PTR timer, DWORD)
    {
        ::KillTimer(nullptr, timer);
        HWND handle = g_mainWindow != nullptr ? g_mainWindow->Handle() : nullptr;
        if (handle == nullptr) {
            Say("no window to click");
            return;
        }
        Say(g_popupper->GetOpenPopupper() == nullptr ? "no popup before the click"
                                                     : "a popup before the click");
        ::SetForegroundWindow(handle);
        POINT at{kControlWidth / 2, kControlHeight / 2};
        ::ClientToScreen(handle, &at);
        for (DWORD button : {DWORD{0}, DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_LEFTUP}})
            SendScreenPointer(at, button);
        Say("the popup control clicked");
        ::SetTimer(nullptr, 0, 800, &PopupMainWindow::ReadTheWindow);
    }
    static void CALLBACK ReadTheWindow(HWND, UINT, UINT_PTR timer, DWORD)
    {
        ::KillTimer(nullptr, timer);
        HWND handle = g_mainWindow->Handle();
        Say(g_popupper->GetOpenPopupper() != nullptr ? "the click opened the popup"
                                                     : "the click opened NO popup");
        std::printf("OnPrepare ran %d time(s)\n", g_popupper->m_prepared);
        ::RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const std::vector<uint32_t> pixels = CaptureClient(handle, kWindowWidth, kWindowHeight);
        // The control's face at the top left; the body's face right below it, as wide as
        // the body, and the white page beside both.
        const bool control = IsNearScreenColour(ColourAt(pixels, 30, 20), RGB(0, 0, 0xC0));
        const bool body =
            IsNearScreenColour(ColourAt(pixels, 5, kControlHeight + 5), RGB(0, 0xA0, 0)) &&
            IsNearScreenColour(ColourAt(pixels, kBodyWidth - 5, kControlHeight + kBodyHeight - 5),
                               RGB(0, 0xA0, 0));
        const bool page =
            IsNearScreenColour(ColourAt(pixels, kBodyWidth + 20, kControlHeight + 20), RGB(255, 255, 255));
        Say(control && body && page ? "the body shows below the popup control"
                                    : "the body does NOT show below the popup control");
        const std::vector<uint8_t> png = EncodePng(pixels.data(), kWindowWidth, kWindowHeight);
        std::ofstream file(g_resultsFolder + "\\QXVTestPopupApp.png", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        Say(!png.empty() && file.flush() ? "screenshot saved" : "screenshot NOT saved");
        g_popupper->Close();
        g_mainWindow->GetQuiWindow()->Close(0);
    }
};

// A white page filling the window holds a row whose first cell is the popup control around
// a blue face; the controls stay held until the window is gone.
bool PlaceControls(IQuiWindow* window, std::vector<IQuiControl*>* held)
{
    auto* sash = dynamic_cast<IQuiPopupSash*>(window->GetWindow());
    IQuiControl* page = g_gui->CreateControlByKind("background", "page", nullptr);
    IQuiControl* row = g_gui->CreateControlByKind("box", "row", nullptr);
    IQuiControl* face = MakeFace(kControlColour);
    for (IQuiControl* control : {page, row, face, g_popupControl}) {
        if (control == nullptr)
            return false;
        if (control != g_popupControl)
            held->push_back(control);
    }
    auto* background = dynamic_cast<IQuiBackground*>(page);
    auto* popup = dynamic_cast<IQuiPopup*>(g_popupControl);
    if (sash == nullptr || background == nullptr || popup == nullptr)
        return false;
    popup->SetControl(face);
    if (!AddFixed(row, g_popupControl, kControlWidth, kControlHeight))
        return false;
    background->SetControl(row);
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(row->GetSeat())) {
        placer->SetHorzMode(7, 0);
        placer->SetVertMode(7, 0);
    }
    sash->SetControl(page);
    return sash->GetControl() == page;
}

} // namespace

extern "C" __declspec(dllexport) IQXVGuiPlugin* QXVUI_GetGuiPlugin(ICOPlatform*, IQXVGui*)
{
    return &g_popupPlugin;
}

extern "C" __declspec(dllexport) int QXVUI_Main(ICOPlatform*, IQXVGui* gui)
{
    g_gui = gui;
    g_resultsFolder = CommandLineArgument(2, ".");
    if (gui == nullptr)
        return 3;
    IQuiControl* body = gui->CreateControlByKind("box", "body", nullptr);
    g_popupControl = gui->CreateControlByKind("popup", "opener", nullptr);
    auto* popup = dynamic_cast<IQuiPopup*>(g_popupControl);
    if (body == nullptr || popup == nullptr) {
        Say("QXVUI_Main: controls NOT made");
        return 4;
    }
    // The body is a column; the popupper keeps it.
    if (auto* column = dynamic_cast<IQuiBoxBase*>(body))
        column->SetDirection(1);
    g_popupper = new ApplicationPopupper(body);
    body->Release();
    popup->SetPopupper(g_popupper);
    Say(popup->GetPopupper() == g_popupper ? "the popup control keeps the application's popupper"
                                           : "the popup control does NOT keep the application's popupper");
    // Below the control, from its left edge.
    gui->SetPopupAnchor(g_popupper->GetPopupSetting(), g_popupControl, 6);
    int32_t shown = -2;
    {
        PopupMainWindow window(&g_popupPlugin);
        if (window.GetQuiWindow() == nullptr)
            return 5;
        std::vector<IQuiControl*> held;
        Say(PlaceControls(window.GetQuiWindow(), &held) ? "controls placed in the window"
                                                        : "controls NOT placed");
        window.CenterWindow(); // the main sash fills the window
        shown = window.Show(nullptr, nullptr, true);
        g_mainWindow = nullptr;
        for (IQuiControl* control : held)
            control->Release();
    }
    // The anchor goes first: the placement holds the control, which holds the popupper.
    gui->SetPopupAnchor(g_popupper->GetPopupSetting(), nullptr, 6);
    popup->SetPopupper(nullptr);
    g_popupControl->Release();
    g_popupper->Release();
    std::printf("Show returned %d\n", shown);
    std::fflush(stdout);
    return shown == 0 ? 0 : 6;
}
