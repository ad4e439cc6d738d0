// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPBitmap.h"
#include "GP/IGPResource.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWindow.h"
#include "QCD/CQcdAlert.h"
#include "QCD/CQcdButton.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdControl.h"
#include "QCD/CQcdMenuBox.h"
#include "QCD/CQcdScrollbar.h"
#include "QCD/CQcdTabPages.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiAlert.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiControlIterator.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiEmptyTip.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiMenu.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiPopupper.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiTabPages.h"
#include "QUI/IQuiViewport.h"
#include "QUI/IQuiWindow.h"
#include "QUI/IQuiWindowEvent.h"
#include "WindowTestSupport.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/win32/QcdRealInput.h"
#include "common_dialog/win32/QcdTiming.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/popuppers/CQuiAlert.h"
#include "gui/toolkit/popuppers/CQuiSashPopupper.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "painter/entry/PainterLibrary.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The decorated kit in a real window, its pictures read by the resource manager from the
// resource folders beside the program: the application caption, the search box, decorated
// tab pages and a skinned scroll bar in one column; the caption's close button clicked
// through the real loop raises the close command's click.

namespace {

constexpr int32_t kQcdWindowWidth = 360;
constexpr int32_t kQcdWindowHeight = 160;

// The folder of the test program, where the build put the resource folders.
std::string QcdProgramFolder()
{
    wchar_t wide[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, wide, MAX_PATH);
    char path[MAX_PATH * 3] = {};
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), path, sizeof path,
                                            nullptr, nullptr);
    std::string folder(path, bytes > 0 ? static_cast<size_t>(bytes) : 0);
    const size_t slash = folder.find_last_of("\\/");
    return slash != std::string::npos ? folder.substr(0, slash) : ".";
}

// A new resource manager of the resource library's DLL (beside the program), over the kit's
// platform and rooted in the program's folder.
IGPResource* QcdWindowResource()
{
    static IGPResource* resource = []() -> IGPResource* {
        HMODULE library = ::LoadLibraryW(L"QXVResource.dll");
        auto create = library != nullptr ? reinterpret_cast<IGPResource* (*)()>(reinterpret_cast<void*>(
                                               ::GetProcAddress(library, "CreateGPResource")))
                                         : nullptr;
        IGPResource* made = create != nullptr ? create() : nullptr;
        if (made == nullptr)
            return nullptr;
        made->SetPlatform(GetPlatform(), nullptr);
        made->SetRootFolder(QcdProgramFolder().c_str(), nullptr);
        return made;
    }();
    return resource;
}

IGPWidgetSeat* QcdAddFilling(IQuiControl* box, IQuiControl* control, bool fillVertically)
{
    auto* items = dynamic_cast<IQuiBoxBase*>(box);
    IGPWidgetSeat* seat = items != nullptr ? items->AddItem(control, false) : nullptr;
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat)) {
        placer->SetHorzMode(7, 0);
        if (fillVertically)
            placer->SetVertMode(7, 0);
    }
    return seat;
}

// A page takes the whole page area rather than its face's own size.
void QcdFillPage(IQuiTabPages* pages, IGPWidgetSeat* tab)
{
    if (auto* page = dynamic_cast<IGPWidgetPlacer*>(pages->GetPageSeat(tab))) {
        page->SetHorzMode(7, 0);
        page->SetVertMode(7, 0);
    }
}

// The time from Show to the window's first painted frame: the probe, one of the window's
// event objects, puts a window procedure in front of the native window's once it is made,
// which notes the end of the first WM_PAINT.
LARGE_INTEGER g_qcdShowStart{};
double g_qcdFirstPaintMs = -1.0;
WNDPROC g_qcdWindowProcedure = nullptr;

LRESULT CALLBACK QcdFirstPaintProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = ::CallWindowProcW(g_qcdWindowProcedure, window, message, wParam, lParam);
    if (message == WM_PAINT && g_qcdFirstPaintMs < 0.0)
        g_qcdFirstPaintMs = QcdMillisecondsSince(g_qcdShowStart);
    return result;
}

class QcdFirstPaintProbe final : public IQuiWindowEvent
{
public:
    void OnLoadFromConfig(ICOPlatform*) override {}
    void PrepareCreateWindow(ICOPlatform*, void**) override {}
    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam&, ICOPlatform*) override {}
    void OnAfterCreateWindow(IGPWindow* window, ICOPlatform*, void*) override
    {
        auto handle = window != nullptr ? static_cast<HWND>(window->GetHandle()) : nullptr;
        if (handle != nullptr)
            g_qcdWindowProcedure = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
                handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QcdFirstPaintProcedure)));
    }
    void OnWindowRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam&) override {}
    void OnWindowActivate(IGPWindow*) override {}
    void OnWindowInactivate(IGPWindow*) override {}
    bool OnWindowLeave() override { return false; }
    void OnBeforeSizeChange(const CGPRect&, const CGPRect&) override {}
    void OnAfterSizeChange(const CGPRect&, const CGPRect&, bool) override {}
    void OnBeforeDestroy() override {}
    void OnAfterDestroy() override {}
    void OnWillClose(IGPWindow*, uint32_t) override {}
    void OnClose() override {}
    void OnRunning() override {}
};

TEST(CommonDialogWindowTest, CaptionKitAndCloseButton)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(QcdWindowResource(), nullptr);
    gui->SetResource(QcdWindowResource());
    {
        ControlKitWindow window(RECT{40, 40, 40 + kQcdWindowWidth, 40 + kQcdWindowHeight});
        RefPtr<IQuiControl> column = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 1));
        RefPtr<IQuiControl> title = RefPtr<IQuiControl>::Adopt(gui->CreateBox("title", 0));
        RefPtr<IQuiControl> caption =
            RefPtr<IQuiControl>::Adopt(CQcdCaption::CreateCaption(gui, title.Get(), 1, 1));
        ASSERT_TRUE(caption);
        QcdAddFilling(column.Get(), caption.Get(), false);
        RefPtr<IQuiControl> search =
            RefPtr<IQuiControl>::Adopt(CQcdControl::CreateSearchBox(gui, "Search", nullptr, 0xffd28756));
        QcdAddFilling(column.Get(), search.Get(), false);
        RefPtr<IQuiControl> pagesControl = RefPtr<IQuiControl>::Adopt(gui->CreateTabPages("", false));
        auto* pages = dynamic_cast<IQuiTabPages*>(pagesControl.Get());
        ASSERT_NE(pages, nullptr);
        CQcdTabPages::DecorateTabPages(gui, pages);
        std::vector<RefPtr<IQuiControl>> parts;
        for (uint32_t colour : {0xFF4080C0u, 0xFF40C080u, 0xFFC08040u}) {
            parts.push_back(RefPtr<IQuiControl>::Adopt(
                CQcdTabPages::CreateTabItem(MakeKitFace(colour).Get(), gui, nullptr, nullptr, nullptr)));
            parts.push_back(MakeKitFace(colour));
            QcdFillPage(pages, pages->AddPage(parts[parts.size() - 2].Get(), parts.back().Get(), false));
        }
        QcdAddFilling(column.Get(), pagesControl.Get(), true);
        RefPtr<IQuiControl> bar = RefPtr<IQuiControl>::Adopt(gui->CreateScrollBar("", 0));
        CQcdScrollbar::DecorateHorzScroll(gui, dynamic_cast<IQuiScrollBar*>(bar.Get()), 0);
        QcdAddFilling(column.Get(), bar.Get(), false);
        window.Add(column.Get(), kQcdWindowWidth);

        IQuiControl* close = caption->FindControl("button_close", nullptr, false);
        ASSERT_NE(close, nullptr);
        KitEventHandler heard;
        close->AddEventHandler(&heard, 0, 2, false);
        std::vector<uint32_t> pixels;
        CGPPoint closeCentre;
        RunStepsWhenSettled({
            [&] {
                pixels = window.Capture();
                closeCentre = KitCentreOf(WidgetFromControl(close));
                window.ClickAt(closeCentre.x, closeCentre.y);
            },
            [&] { window.GetQuiWindow()->Close(0); },
        });
        QcdFirstPaintProbe probe;
        window.GetQuiWindow()->AddWindowEvent(&probe);
        g_qcdShowStart = QcdCounterNow();
        window.Show(nullptr, nullptr, true);
        // The close click ends the loop first: the test's own close must not reach the
        // next test's window.
        CancelPendingTasks();
        window.GetQuiWindow()->RemoveWindowEvent(&probe);
        std::printf("timing: Show to the first paint of the captioned window %.2f ms\n", g_qcdFirstPaintMs);
        EXPECT_GE(g_qcdFirstPaintMs, 0.0);
        // The real click reached the close button, which raised the click of the close
        // command: the id the window turns into its close code.
        bool clicked = false;
        for (const KitEvent& event : heard.m_events)
            clicked = clicked || (event.operation == "OnClick" && event.value == 15);
        EXPECT_TRUE(clicked);

        ASSERT_EQ(pixels.size(), static_cast<size_t>(kQcdWindowWidth) * kQcdWindowHeight);
        EXPECT_TRUE(
            SavePngToTestResults("CommonDialogWindowTest", pixels.data(), kQcdWindowWidth, kQcdWindowHeight));
        // The caption's gradient runs from light to darker blue, top to bottom.
        const COLORREF top = CapturedColourAt(pixels, kQcdWindowWidth, 100, 1);
        EXPECT_GT(GetBValue(top), GetRValue(top)) << std::hex << top;
        EXPECT_GT(closeCentre.x, kQcdWindowWidth / 2);
    }
    gui->SetResource(nullptr);
}

// The application caption (layout 1, running 1) over a body in the frame of a window: its
// minimise, maximise, restore and close buttons clicked with SendInput through the real loop
// reach the window, which minimises (given back as the task bar would), maximises its main
// sash, restores it and closes with the close button's id, which its modal Show answers.
TEST(CommonDialogWindowTest, CaptionButtonsDriveTheirWindow)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(QcdWindowResource(), nullptr);
    gui->SetResource(QcdWindowResource());
    std::vector<uint32_t> pixels;
    bool minimised = false;
    bool maximised = false;
    bool restored = false;
    int32_t code = -1;
    {
        ControlKitWindow window(RECT{40, 40, 40 + kQcdWindowWidth, 40 + kQcdWindowHeight});
        RefPtr<IQuiFrame> frame =
            RefPtr<IQuiFrame>::Adopt(CQcdCaption::CreateFrame(gui, window.GetQuiWindow()));
        ASSERT_TRUE(frame);
        RefPtr<IQuiControl> title = RefPtr<IQuiControl>::Adopt(gui->CreateBox("title", 0));
        RefPtr<IQuiControl> caption =
            RefPtr<IQuiControl>::Adopt(CQcdCaption::CreateCaption(gui, title.Get(), 1, 1));
        ASSERT_TRUE(caption);
        frame->SetCaptionControl(caption.Get());
        RefPtr<IQuiControl> body = MakeKitFace(0xFF40C080u);
        frame->SetBodyControl(body.Get());
        IQuiControl* minimise = caption->FindControl("button_min", nullptr, false);
        IQuiControl* maximise = caption->FindControl("flip_mr", nullptr, false);
        IQuiControl* close = caption->FindControl("button_close", nullptr, false);
        ASSERT_NE(minimise, nullptr);
        ASSERT_NE(maximise, nullptr);
        ASSERT_NE(close, nullptr);
        CQuiPopupSash* sash = window.Impl()->GetActivity()->GetMainSash();
        ASSERT_NE(sash, nullptr);
        auto clickOn = [&window](IQuiControl* control) {
            const CGPPoint at = KitCentreOf(WidgetFromControl(control));
            QcdSendClick(window.Handle(), at.x, at.y);
        };
        DWORD maximiseClicked = 0;
        // The window's steps start once it shows over its owner.
        RunInLoopWhen([&] { return window.Handle() != nullptr && ::IsWindowVisible(window.Handle()); },
                      [&] {
                          RunStepsWhenSettled({
                              [&] {
                                  pixels = window.Capture();
                                  clickOn(minimise);
                              },
                              [&] {
                                  minimised = ::IsIconic(window.Handle()) != FALSE;
                                  ::ShowWindow(window.Handle(), SW_RESTORE);
                              },
                              [&] {
                                  clickOn(maximise);
                                  maximiseClicked = ::GetTickCount();
                              },
                              [&] {
                                  maximised = sash->IsMaximized(7);
                                  // Two real clicks at one point within the double-click
                                  // time make a double click.
                                  const DWORD apart = ::GetDoubleClickTime() + 50;
                                  const DWORD passed = ::GetTickCount() - maximiseClicked;
                                  if (passed < apart)
                                      ::Sleep(apart - passed);
                                  clickOn(maximise);
                              },
                              [&] {
                                  restored = !sash->IsMaximized(7);
                                  clickOn(close);
                              },
                          });
                      });
        // Only when the close button failed to close it.
        RunInLoop([&] { window.GetQuiWindow()->Close(0); }, kLoopHangStopMs);
        // Shown modal over an owner, the window's Show answers the code it was closed with.
        ControlKitWindow owner(RECT{0, 0, 120, 80});
        RunStepsWhenSettled({[&] {
            code = window.Popup(owner.GetGPWindow(), nullptr);
            owner.GetQuiWindow()->Close(0);
        }});
        owner.Show(nullptr, nullptr, true);
        CancelPendingTasks();
    }
    gui->SetResource(nullptr);

    EXPECT_TRUE(minimised) << "the minimise button";
    EXPECT_TRUE(maximised) << "the maximise button";
    EXPECT_TRUE(restored) << "the restore button, the changer's second face";
    EXPECT_EQ(code, 15) << "the close button's id is the close code";
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kQcdWindowWidth) * kQcdWindowHeight);
    EXPECT_TRUE(SavePngToTestResults("CommonDialogWindowTest_CaptionButtons", pixels.data(), kQcdWindowWidth,
                                     kQcdWindowHeight));
}

// The code each close of the window was asked with.
class QcdCloseCodes final : public IQuiWindowEvent
{
public:
    void OnLoadFromConfig(ICOPlatform*) override {}
    void PrepareCreateWindow(ICOPlatform*, void**) override {}
    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam&, ICOPlatform*) override {}
    void OnAfterCreateWindow(IGPWindow*, ICOPlatform*, void*) override {}
    void OnWindowRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam&) override {}
    void OnWindowActivate(IGPWindow*) override {}
    void OnWindowInactivate(IGPWindow*) override {}
    bool OnWindowLeave() override { return false; }
    void OnBeforeSizeChange(const CGPRect&, const CGPRect&) override {}
    void OnAfterSizeChange(const CGPRect&, const CGPRect&, bool) override {}
    void OnBeforeDestroy() override {}
    void OnAfterDestroy() override {}
    void OnWillClose(IGPWindow*, uint32_t code) override { codes.push_back(code); }
    void OnClose() override {}
    void OnRunning() override {}

    std::vector<uint32_t> codes;
};

// Buttons whose faces raise their clicks close what they stand in with the button's command
// id, each clicked with SendInput through the real loop: the caption's close button (id 15)
// among an alert's extras in a sash of the window closes the alert, a caption in a further
// sash of the window closes that sash, a plain button of id 15 in another sash closes its
// sash, and a plain button of id 2 in the window's content closes the window with 2.
TEST(CommonDialogWindowTest, ButtonsWithCommandIdsCloseTheirSashesAlertAndWindow)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(QcdWindowResource(), nullptr);
    gui->SetResource(QcdWindowResource());
    constexpr int32_t kWidth = 420;
    constexpr int32_t kHeight = 240;
    std::vector<uint32_t> shown;
    std::vector<uint32_t> left;
    bool alertOpenAfter = true;
    int32_t sashesShown = 0;
    int32_t sashesAfterCaption = 0;
    int32_t sashesAfterButton = 0;
    CGPRect alertRect;
    QcdCloseCodes closes;
    {
        ControlKitWindow window(RECT{40, 40, 40 + kWidth, 40 + kHeight});
        RefPtr<IQuiControl> ground = MakeKitFace(0xFF808080u);
        RefPtr<IQuiControl> closeWindow = RefPtr<IQuiControl>::Adopt(gui->CreateButton("close_window"));
        RefPtr<IQuiControl> closeWindowFace = MakeKitFace(0xFF00C0C0u);
        dynamic_cast<IQuiControlY*>(closeWindow.Get())->SetControl(closeWindowFace.Get());
        closeWindow->SetID(2);
        window.Add(closeWindow.Get(), 60);
        window.Add(ground.Get(), kWidth - 60);
        CQuiActivity* activity = window.Impl()->GetActivity();

        // A caption over a body in a sash below the middle.
        RefPtr<IQuiControl> column = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 1));
        RefPtr<IQuiControl> caption = RefPtr<IQuiControl>::Adopt(CQcdCaption::CreateCaption(gui, "Sash"));
        ASSERT_TRUE(caption);
        QcdAddFilling(column.Get(), caption.Get(), false);
        RefPtr<IQuiControl> body = MakeKitFace(0xFF40C080u);
        QcdAddFilling(column.Get(), body.Get(), true);
        IQuiPopupSash* captionSash = activity->CreateSash(true);
        captionSash->SetControl(column.Get());
        captionSash->SetRect(150, 80, 200, 100);
        IQuiControl* captionClose = caption->FindControl("button_close", nullptr, false);
        ASSERT_NE(captionClose, nullptr);

        // A red button of id 15 in a sash at the top right.
        RefPtr<IQuiControl> button = RefPtr<IQuiControl>::Adopt(gui->CreateButton("close_sash"));
        RefPtr<IQuiControl> buttonFace = MakeKitFace(0xFF0000FFu);
        dynamic_cast<IQuiControlY*>(button.Get())->SetControl(buttonFace.Get());
        button->SetID(15);
        IQuiPopupSash* buttonSash = activity->CreateSash(true);
        buttonSash->SetControl(button.Get());
        buttonSash->SetRect(300, 10, 100, 50);

        // A modal alert in a sash, the caption's close button its one extra.
        RefPtr<IQuiControl> alertClose = RefPtr<IQuiControl>::Adopt(CQcdCaption::CreateButtonClose(gui));
        IQuiControl* extras[] = {alertClose.Get(), nullptr};
        IQuiAlert* alert = CQcdAlert::Create(window.GetQuiWindow(), "Saved", "The form was saved.", extras, 0,
                                             true, 0xffffffe0, 0xff808080);
        ASSERT_NE(alert, nullptr);
        CQuiPopupper* alertPopupper = reinterpret_cast<CQuiAlertWindow*>(alert)->GetPopupper();
        window.GetQuiWindow()->AddWindowEvent(&closes);
        const auto clickOn = [&window](IQuiControl* control) {
            const CGPPoint at = KitCentreOf(WidgetFromControl(control));
            QcdSendClick(window.Handle(), at.x, at.y);
        };
        RunStepsWhenSettled({
            [&] { alert->Show(); },
            [&] {
                sashesShown = activity->GetSashCount();
                shown = window.Capture();
                if (auto* open = dynamic_cast<CQuiSashPopupper*>(alertPopupper->GetOpenPopupper()))
                    open->GetSash()->GetSeat()->GetRectInWindow(nullptr, &alertRect);
                clickOn(alertClose.Get());
            },
            [&] {
                alertOpenAfter = alertPopupper->GetOpenPopupper() != nullptr;
                clickOn(captionClose);
            },
            [&] {
                sashesAfterCaption = activity->GetSashCount();
                clickOn(button.Get());
            },
            [&] {
                sashesAfterButton = activity->GetSashCount();
                left = window.Capture();
                clickOn(closeWindow.Get());
            },
        });
        // Only when the window's button failed to close it.
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        window.Show(nullptr, nullptr, true);
        CancelPendingTasks();
        window.GetQuiWindow()->RemoveWindowEvent(&closes);
        alert->Close();
        alert->Release();
    }
    gui->SetResource(nullptr);

    EXPECT_EQ(sashesShown, 4) << "the main sash, the caption's, the button's and the alert's";
    EXPECT_FALSE(alertOpenAfter) << "the alert's close button closed it";
    EXPECT_EQ(sashesAfterCaption, 2) << "the caption's close button closed its sash";
    EXPECT_EQ(sashesAfterButton, 1) << "the button of id 15 closed its sash";
    EXPECT_EQ(closes.codes, std::vector<uint32_t>{2}) << "the button of id 2 closed the window";
    ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
    ASSERT_EQ(left.size(), static_cast<size_t>(kWidth) * kHeight);
    EXPECT_TRUE(
        SavePngToTestResults("CommonDialogWindowTest_CommandIdsShown", shown.data(), kWidth, kHeight));
    EXPECT_TRUE(
        SavePngToTestResults("CommonDialogWindowTest_CommandIdsClosed", left.data(), kWidth, kHeight));
    // Nothing anchors the alert: it stands in the middle of the window, and the corner shows
    // the strip of the window's button as the rest of the strip does.
    EXPECT_FALSE(alertRect.IsEmpty());
    EXPECT_NEAR(alertRect.left + alertRect.right, kWidth, 1) << alertRect.left << " to " << alertRect.right;
    EXPECT_NEAR(alertRect.top + alertRect.bottom, kHeight, 1) << alertRect.top << " to " << alertRect.bottom;
    EXPECT_EQ(CapturedColourAt(shown, kWidth, 5, 5), CapturedColourAt(shown, kWidth, 30, 230));
    // The red button and the caption's body showed in their sashes; the ground shows there
    // once they are gone.
    for (const auto& [what, x, y] :
         {std::tuple{"the button's sash", 350, 35}, {"the caption's sash", 250, 160}}) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(IsNearScreenColour(CapturedColourAt(shown, kWidth, x, y), RGB(128, 128, 128)));
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(left, kWidth, x, y), RGB(128, 128, 128)));
    }
}

// How many pixels of the captured column range [left, right) are of the colour: each
// channel within 40 of the wanted one.
int QcdPixelsOfColour(const std::vector<uint32_t>& pixels, int32_t width, int32_t height, int32_t left,
                      int32_t right, COLORREF wanted)
{
    int count = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const COLORREF at = CapturedColourAt(pixels, width, x, y);
            if (std::abs(GetRValue(at) - GetRValue(wanted)) <= 40 &&
                std::abs(GetGValue(at) - GetGValue(wanted)) <= 40 &&
                std::abs(GetBValue(at) - GetBValue(wanted)) <= 40)
                ++count;
        }
    }
    return count;
}

// The decorated buttons' texts in their font styles' variants: a link button drawn plain and
// one under the pointer moved there with SendInput, whose text turns to the pointer-over
// colour; a simple button enabled and one disabled, whose text turns grey.
TEST(CommonDialogWindowTest, ButtonTextsShowTheirPointerOverAndDisabledFonts)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(QcdWindowResource(), nullptr);
    gui->SetResource(QcdWindowResource());
    constexpr int32_t kWidth = 400;
    constexpr int32_t kHeight = 40;
    constexpr int32_t kCell = kWidth / 4;
    std::vector<uint32_t> pixels;
    {
        ControlKitWindow window(RECT{40, 40, 40 + kWidth, 40 + kHeight});
        std::vector<RefPtr<IQuiControl>> buttons;
        for (int index = 0; index < 2; ++index)
            buttons.push_back(RefPtr<IQuiControl>::Adopt(
                CQcdButton::CreateLinkButton(gui, 7, "more links", 14, 0xff0000ff, 0xff00c000)));
        for (const char* text : {"Enabled", "Disabled"})
            buttons.push_back(RefPtr<IQuiControl>::Adopt(
                CQcdButton::CreateSimpleButton(gui, "", text, 2, 0, 0xffe0a57d, 0xffe0a57d)));
        // Each on white, so that the screenshot shows the dark text too.
        std::vector<RefPtr<IQuiControl>> grounds;
        for (const RefPtr<IQuiControl>& button : buttons) {
            ASSERT_TRUE(button);
            grounds.push_back(RefPtr<IQuiControl>::Adopt(gui->CreateBackground("")));
            auto* ground = dynamic_cast<IQuiBackground*>(grounds.back().Get());
            ASSERT_NE(ground, nullptr);
            CQcdControl::DecorateBackground(gui, ground, 0xffffffff, false);
            ground->SetControl(button.Get());
            window.Add(grounds.back().Get(), kCell);
        }
        if (IGPWidgetSeatImpl* seat = SeatImplOf(buttons[3]->GetSeat()))
            seat->SetMark(3);
        RunStepsWhenSettled({
            [&] {
                const CGPPoint centre = KitCentreOf(WidgetFromControl(buttons[1].Get()));
                ::SetForegroundWindow(window.Handle());
                POINT at{centre.x, centre.y};
                ::ClientToScreen(window.Handle(), &at);
                QcdSendMouse(0, at);
            },
            [&] {
                pixels = window.Capture();
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        window.Show(nullptr, nullptr, true);
        CancelPendingTasks();
    }
    gui->SetResource(nullptr);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight);
    EXPECT_TRUE(SavePngToTestResults("CommonDialogWindowTest_ButtonFonts", pixels.data(), kWidth, kHeight));
    const COLORREF over = RGB(0x00, 0xc0, 0x00);
    const COLORREF grey = RGB(0x99, 0x99, 0x99);
    EXPECT_EQ(QcdPixelsOfColour(pixels, kWidth, kHeight, 0, kCell, over), 0) << "the plain link";
    EXPECT_GT(QcdPixelsOfColour(pixels, kWidth, kHeight, kCell, 2 * kCell, over), 10)
        << "the link under the pointer";
    const COLORREF dark = RGB(0x08, 0x08, 0x08);
    EXPECT_GT(QcdPixelsOfColour(pixels, kWidth, kHeight, 2 * kCell, 3 * kCell, dark), 10)
        << "the enabled text";
    EXPECT_EQ(QcdPixelsOfColour(pixels, kWidth, kHeight, 3 * kCell, kWidth, dark), 0) << "the disabled text";
    const int enabledGrey = QcdPixelsOfColour(pixels, kWidth, kHeight, 2 * kCell, 3 * kCell, grey);
    const int disabledGrey = QcdPixelsOfColour(pixels, kWidth, kHeight, 3 * kCell, kWidth, grey);
    EXPECT_GT(disabledGrey, 10);
    EXPECT_GT(disabledGrey, 2 * enabledGrey) << "the disabled text is grey, the enabled one's edges only";
}

constexpr RECT kQcdPopupPlace{60, 60, 60 + 420, 60 + 240};
constexpr int32_t kQcdPopupWidth = kQcdPopupPlace.right - kQcdPopupPlace.left;
constexpr int32_t kQcdPopupHeight = kQcdPopupPlace.bottom - kQcdPopupPlace.top;

// The native window of the popupper's popup window while it is open, else null.
HWND QcdOpenWindowOf(IQuiPopupper* popupper)
{
    auto* shared = dynamic_cast<CQuiPopupper*>(popupper);
    auto* shown = shared != nullptr ? dynamic_cast<CQuiWindowPopupper*>(shared->GetOpenPopupper()) : nullptr;
    if (shown == nullptr || shown->GetWindow() == nullptr || shown->GetWindow()->GetGPWindow() == nullptr)
        return nullptr;
    return static_cast<HWND>(shown->GetWindow()->GetGPWindow()->GetHandle());
}

// The screen under the window's rectangle, the popups over it included.
std::vector<uint32_t> QcdCaptureScreenOf(HWND window, RECT* area)
{
    ::GetWindowRect(window, area);
    return CaptureScreenArea(*area);
}

bool QcdSaveCapture(const char* name, const std::vector<uint32_t>& pixels, const RECT& area)
{
    const int32_t width = area.right - area.left;
    const int32_t height = area.bottom - area.top;
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) &&
           SavePngToTestResults(name, pixels.data(), width, height);
}

// Tab items over the painter library's chat-tab painter; the second tab clicked through the
// real loop shows its page. Then an alert over a control and a modal alert window with a row
// of extra controls, each captured; the alert window's OK button (id 1) clicked with SendInput
// closes it through its window. Their titles and texts wait for the text controls.
TEST(CommonDialogWindowTest, TabClickAndAlerts)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(QcdWindowResource(), nullptr);
    gui->SetResource(QcdWindowResource());
    SetQcdPainterSource(GetPainterLibraryFactory);
    std::vector<uint32_t> tabPixels;
    std::vector<uint32_t> alertPixels;
    std::vector<uint32_t> alertWindowPixels;
    RECT alertWindowArea{};
    bool secondShown = false;
    bool alertShown = false;
    HWND alertPopup = nullptr;
    bool alertLeftOpen = false;
    {
        ControlKitWindow window(kQcdPopupPlace);
        RefPtr<IQuiControl> column = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 1));
        RefPtr<IQuiControl> pagesControl = RefPtr<IQuiControl>::Adopt(gui->CreateTabPages("", false));
        auto* pages = dynamic_cast<IQuiTabPages*>(pagesControl.Get());
        ASSERT_NE(pages, nullptr);
        CQcdTabPages::DecorateTabPages(gui, pages);
        std::vector<RefPtr<IQuiControl>> parts;
        for (const char* text : {"General", "Pictures", "Fonts"}) {
            parts.push_back(RefPtr<IQuiControl>::Adopt(
                CQcdTabPages::CreateTabItem(MakeKitFace(0xFFE0E0E0u).Get(), gui, nullptr, nullptr, nullptr)));
            parts.push_back(MakeKitFace(text[0] == 'P' ? 0xFF40C080u : 0xFF4080C0u));
            QcdFillPage(pages, pages->AddPage(parts[parts.size() - 2].Get(), parts.back().Get(), false));
        }
        QcdAddFilling(column.Get(), pagesControl.Get(), true);
        // Tall enough for the alert's frame, which shows inside the anchor's seat.
        RefPtr<IQuiControl> anchor = MakeKitFace(0xFFC0C0C0u);
        if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(QcdAddFilling(column.Get(), anchor.Get(), false)))
            placer->SetVertMode(1, 90);
        window.Add(column.Get(), kQcdPopupWidth);

        IQuiAlert* alert = nullptr;
        IQuiAlert* alertWindow = nullptr;
        RefPtr<IQuiControl> extra = MakeKitFace(0xFFD28756u);
        RefPtr<IQuiControl> ok = RefPtr<IQuiControl>::Adopt(
            CQcdButton::CreateButton(gui, 1, "CommonDialog/ok", "ico", kQcdNoColor));
        ASSERT_TRUE(ok);
        IQuiControl* extras[] = {extra.Get(), ok.Get(), nullptr};

        RunStepsWhenSettled({
            [&] {
                const CGPPoint second = KitCentreOf(WidgetFromControl(parts[2].Get()));
                window.ClickAt(second.x, second.y);
            },
            [&] {
                secondShown = pages->GetCurrentTab() == pages->GetTabSeat(1);
                tabPixels = window.Capture();
                alert = CQcdAlert::Create(anchor.Get(), "Saved", "The form was saved.", 0, 0xffffffe0,
                                          0xff808080);
                if (alert != nullptr)
                    alert->Show();
            },
            [&] {
                alertPixels = window.Capture();
                if (alert != nullptr)
                    alert->Close();
                alertWindow = CQcdAlert::Create(window.GetQuiWindow(), "Delete the form",
                                                "The form and its pictures are removed from the folder.",
                                                extras, 0, false, 0xffffffff, 0xffd28756);
                ASSERT_NE(alertWindow, nullptr);
                // Its modal loop runs the capture and the click once it shows. The window is
                // centred on the monitor: no anchor places it.
                auto* shown = reinterpret_cast<CQuiAlertWindow*>(alertWindow);
                RunInLoopWhen(
                    [&, shown] { return QcdOpenWindowOf(shown->GetPopupper()) != nullptr; },
                    [&, shown] {
                        RunStepsWhenSettled({
                            [&, shown] {
                                alertPopup = QcdOpenWindowOf(shown->GetPopupper());
                                if (alertPopup == nullptr)
                                    return;
                                alertShown = true;
                                ::RedrawWindow(alertPopup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                                alertWindowPixels = QcdCaptureScreenOf(alertPopup, &alertWindowArea);
                                const CGPPoint at = KitCentreOf(WidgetFromControl(ok.Get()));
                                QcdSendClick(alertPopup, at.x, at.y);
                            },
                            // Only when the OK button failed to close it.
                            [&, shown] {
                                if (QcdOpenWindowOf(shown->GetPopupper()) != nullptr) {
                                    alertLeftOpen = true;
                                    alertWindow->Close();
                                }
                            },
                        });
                    });
                alertWindow->Show();
            },
            [&] { window.GetQuiWindow()->Close(0); },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        window.Show(nullptr, nullptr, true);
        CancelPendingTasks();
        if (alert != nullptr)
            alert->Release();
        if (alertWindow != nullptr)
            alertWindow->Release();
    }
    SetQcdPainterSource(nullptr);
    gui->SetResource(nullptr);

    EXPECT_TRUE(secondShown) << "the click on the second tab selects it";
    EXPECT_TRUE(
        QcdSaveCapture("CommonDialogTabPages", tabPixels, RECT{0, 0, kQcdPopupWidth, kQcdPopupHeight}));
    EXPECT_TRUE(QcdSaveCapture("CommonDialogAlertOnControl", alertPixels,
                               RECT{0, 0, kQcdPopupWidth, kQcdPopupHeight}));
    EXPECT_TRUE(alertShown);
    EXPECT_FALSE(alertLeftOpen) << "the OK click closed the alert window";
    EXPECT_TRUE(alertPopup == nullptr || !::IsWindow(alertPopup) || !::IsWindowVisible(alertPopup));
    EXPECT_TRUE(QcdSaveCapture("CommonDialogAlertWindow", alertWindowPixels, alertWindowArea));
}

// The scroll arrow's place and the scroller's vertical position in the menu box.
struct QcdMenuParts
{
    IQuiControl* downArrow = nullptr;
    IGPWidgetImpl* scroller = nullptr;
};

QcdMenuParts QcdFindMenuParts(CQcdMenuBox& menuBox)
{
    QcdMenuParts parts;
    auto* box = dynamic_cast<IQuiBoxBase*>(menuBox.GetMenuBox());
    if (box == nullptr)
        return parts;
    auto* view = dynamic_cast<IQuiViewport*>(box->GetSeatControl(box->GetSeatAt(1)));
    auto* lastRow = dynamic_cast<IQuiBoxBase*>(box->GetSeatControl(box->GetSeatAt(2)));
    parts.downArrow = lastRow != nullptr ? lastRow->GetSeatControl(lastRow->GetSeatAt(1)) : nullptr;
    parts.scroller = view != nullptr ? dynamic_cast<IGPWidgetImpl*>(view->GetScroller()) : nullptr;
    return parts;
}

int32_t QcdScrolledBy(IGPWidgetImpl* scroller)
{
    int32_t x = 0;
    int32_t y = 0;
    if (scroller != nullptr)
        scroller->GetScrollOffset(&x, &y);
    return -y;
}

void QcdPostToPopup(HWND popup, UINT message, WPARAM keys, const CGPPoint& at)
{
    ::PostMessageW(popup, message, keys, MAKELPARAM(at.x, at.y));
}

constexpr int32_t kQcdFirstMenuId = 101;

// The menu box popped from a control, held lower than its menu: the down arrow held with the
// real loop scrolls the viewport; a click on an item reports the item's id, and the box
// closes its popup by itself. Its item texts wait for the text controls: faces stand in.
TEST(CommonDialogWindowTest, MenuBoxScrollsAndReportsItsItem)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(QcdWindowResource(), nullptr);
    gui->SetResource(QcdWindowResource());
    std::vector<uint32_t> menuPixels;
    RECT menuArea{};
    int32_t scrolled = 0;
    bool openAfterClick = true;
    bool popupShownAfterClick = true;
    std::vector<uint32_t> chosenPixels;
    RECT chosenArea{};
    int32_t clickedId = -1;
    KitEventHandler heard;
    {
        ControlKitWindow window(kQcdPopupPlace);
        RefPtr<IQuiControl> anchor = MakeKitFace(0xFFC0C0C0u);
        window.Add(anchor.Get(), 60);
        CQcdMenuBox menuBox(gui, "menu_box", false);
        ASSERT_NE(menuBox.GetMenu(), nullptr);
        std::vector<RefPtr<IQuiControl>> faces;
        // Ids apart from the row numbers, so that the event shows which it carries.
        for (int32_t id = kQcdFirstMenuId; id < kQcdFirstMenuId + 12; ++id) {
            faces.push_back(MakeKitFace(id % 2 != 0 ? 0xFF4080C0u : 0xFF40C080u, id));
            ASSERT_GE(menuBox.GetMenu()->AddItem(id, faces.back().Get(), nullptr, nullptr), 0);
        }
        menuBox.GetPopupper()->GetArrangeSetting()->SetMaxSize(false, 60);
        RefPtr<IGPBitmap> up = RefPtr<IGPBitmap>::Adopt(
            QcdWindowResource()->LoadBitmap("scroll/vta_normal.bmp", false, nullptr));
        RefPtr<IGPBitmap> down = RefPtr<IGPBitmap>::Adopt(
            QcdWindowResource()->LoadBitmap("scroll/vba_normal.bmp", false, nullptr));
        ASSERT_TRUE(up);
        ASSERT_TRUE(down);
        menuBox.AddScrollImage(up.Get(), down.Get());
        dynamic_cast<IQuiControl*>(menuBox.GetMenu())->AddEventHandler(&heard, 0, 2, false);
        const QcdMenuParts parts = QcdFindMenuParts(menuBox);
        ASSERT_NE(parts.downArrow, nullptr);
        ASSERT_NE(parts.scroller, nullptr);
        HWND popup = nullptr;
        // The arrow is held until the viewport scrolled (its repeat is the behaviour here, so
        // it is waited for, with no limit but the hang stop); each other step runs once the
        // windows have settled.
        const auto afterRelease = [&] {
            RunStepsWhenSettled({
                [&] {
                    scrolled = QcdScrolledBy(parts.scroller);
                    if (popup == nullptr)
                        return;
                    ::RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                    menuPixels = QcdCaptureScreenOf(popup, &menuArea);
                    // The first item wholly in view after the scroll: the items' places are the
                    // menu's, which the scroller shows moved up by its position.
                    CGPRect scrollerRect;
                    parts.scroller->GetRectInWindow(nullptr, &scrollerRect);
                    CGPRect arrowRect;
                    WidgetFromControl(parts.downArrow)->GetRectInWindow(nullptr, &arrowRect);
                    for (const RefPtr<IQuiControl>& face : faces) {
                        CGPRect rect;
                        WidgetFromControl(face.Get())->GetRectInWindow(nullptr, &rect);
                        rect.Offset(0, -scrolled);
                        if (rect.top >= scrollerRect.top && rect.bottom <= scrollerRect.bottom) {
                            clickedId = face->GetID();
                            const CGPPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
                            QcdPostToPopup(popup, WM_MOUSEMOVE, 0, centre);
                            QcdPostToPopup(popup, WM_LBUTTONDOWN, MK_LBUTTON, centre);
                            QcdPostToPopup(popup, WM_LBUTTONUP, 0, centre);
                            break;
                        }
                    }
                },
                // Nothing but the choice closes the popup: the box does it itself.
                [&] {
                    openAfterClick = QcdOpenWindowOf(menuBox.GetPopupper()) != nullptr;
                    popupShownAfterClick = popup != nullptr && ::IsWindow(popup) && ::IsWindowVisible(popup);
                    // The window and where the popup stood, as the screen shows them now.
                    RECT windowArea{};
                    ::GetWindowRect(window.Handle(), &windowArea);
                    ::UnionRect(&chosenArea, &windowArea, &menuArea);
                    chosenPixels = CaptureScreenArea(chosenArea);
                },
                [&] { window.GetQuiWindow()->Close(0); },
            });
        };
        RunStepsWhenSettled({
            [&] { menuBox.GetPopupper()->Popup(window.GetQuiWindow(), anchor.Get()); },
            [&] {
                popup = QcdOpenWindowOf(menuBox.GetPopupper());
                if (popup == nullptr) {
                    afterRelease();
                    return;
                }
                QcdPostToPopup(popup, WM_LBUTTONDOWN, MK_LBUTTON,
                               KitCentreOf(WidgetFromControl(parts.downArrow)));
                RunInLoopWhen([&] { return QcdScrolledBy(parts.scroller) > 0; },
                              [&] {
                                  QcdPostToPopup(popup, WM_LBUTTONUP, 0,
                                                 KitCentreOf(WidgetFromControl(parts.downArrow)));
                                  afterRelease();
                              });
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        window.Show(nullptr, nullptr, true);
        CancelPendingTasks();
        menuBox.GetPopupper()->Close();
    }
    gui->SetResource(nullptr);

    EXPECT_TRUE(QcdSaveCapture("CommonDialogMenuBox", menuPixels, menuArea)) << "the menu box's popup opened";
    EXPECT_LE(menuArea.bottom - menuArea.top, 61) << "held lower than its menu";
    EXPECT_GT(scrolled, 0) << "the held arrow scrolls the viewport";
    EXPECT_GT(clickedId, kQcdFirstMenuId);
    // The menu's selection and click carry the item's id, not its row.
    bool reported = false;
    for (const KitEvent& event : heard.m_events)
        reported = reported || (event.operation == "OnSelectionChanged" && event.value == clickedId);
    EXPECT_TRUE(reported) << "the item's id";
    EXPECT_FALSE(openAfterClick) << "the popup closes";
    EXPECT_FALSE(popupShownAfterClick) << "its window is gone or hidden";
    EXPECT_TRUE(QcdSaveCapture("CommonDialogMenuBoxChosen", chosenPixels, chosenArea));
}

// Counts the changes the search box's edit reports to its handler.
class QcdSearchHandler final : public IQuiControlEvent
{
public:
    bool OnValueChanged(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        ++changes;
        return false;
    }

    int changes = 0;
};

// The search box in a window: a click in it and "find" typed through SendInput reach its
// edit, whose handler hears a change a key; the box is captured empty (its "Search" tip
// shown) and typed into (the tip hidden behind the text).
TEST(CommonDialogWindowTest, SearchBoxTypedIntoReportsItsChanges)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(QcdWindowResource(), nullptr);
    gui->SetResource(QcdWindowResource());
    constexpr int32_t kWidth = 200;
    constexpr int32_t kHeight = 24;
    QcdSearchHandler heard;
    std::vector<uint32_t> empty;
    std::vector<uint32_t> typed;
    std::string text;
    {
        ControlKitWindow window(RECT{40, 40, 40 + kWidth, 40 + kHeight});
        RefPtr<IQuiControl> search =
            RefPtr<IQuiControl>::Adopt(CQcdControl::CreateSearchBox(gui, "Search", &heard, 0xffd28756));
        ASSERT_TRUE(search);
        window.Add(search.Get(), kWidth);
        // The edit is the empty tip's content.
        auto findEdit = [](IQuiControl* root) -> IQuiControl* {
            std::vector<IQuiControl*> pending{root};
            while (!pending.empty()) {
                IQuiControl* at = pending.back();
                pending.pop_back();
                if (auto* tip = dynamic_cast<IQuiEmptyTip*>(at))
                    return tip->GetContent();
                IQuiControlIterator* children = at->CreateChildIterator(0);
                for (children->Begin(); !children->IsAtEnd(); children->Next()) {
                    if (children->GetCurrent() != nullptr)
                        pending.push_back(children->GetCurrent());
                }
                children->Destroy();
            }
            return nullptr;
        };
        IQuiControl* edit = findEdit(search.Get());
        ASSERT_NE(edit, nullptr);
        RunStepsWhenSettled({
            [&] {
                empty = window.Capture();
                const CGPPoint at = KitCentreOf(WidgetFromControl(edit));
                QcdSendClick(window.Handle(), at.x, at.y);
            },
            [&] { QcdSendText("find"); },
            [&] {
                typed = window.Capture();
                RefPtr<IBDValue> value = KitText("");
                edit->GetValue(value.Get());
                text = value->GetString() != nullptr ? value->GetString() : "";
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        window.Show(nullptr, nullptr, true);
        CancelPendingTasks();
    }
    gui->SetResource(nullptr);
    EXPECT_EQ(text, "find");
    EXPECT_EQ(heard.changes, 4) << "a change a typed key";
    ASSERT_EQ(empty.size(), static_cast<size_t>(kWidth) * kHeight);
    ASSERT_EQ(typed.size(), empty.size());
    EXPECT_NE(typed, empty) << "the typed text shows";
    EXPECT_TRUE(SavePngToTestResults("CommonDialogSearchEmpty", empty.data(), kWidth, kHeight));
    EXPECT_TRUE(SavePngToTestResults("CommonDialogSearchTyped", typed.data(), kWidth, kHeight));
}

} // namespace
