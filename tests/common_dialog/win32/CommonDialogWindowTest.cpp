// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPResource.h"
#include "GP/IGPWidgetPlacer.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdControl.h"
#include "QCD/CQcdScrollbar.h"
#include "QCD/CQcdTabPages.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiTabPages.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "platform_win32/win32/support/PngWriter.h"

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
            pages->AddPage(parts[parts.size() - 2].Get(), parts.back().Get(), false);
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
        RunInLoop(
            [&] {
                pixels = window.Capture();
                closeCentre = KitCentreOf(WidgetFromControl(close));
                window.ClickAt(closeCentre.x, closeCentre.y);
            },
            800);
        RunInLoop([&] { window.GetQuiWindow()->Close(0); }, 1600);
        window.Show(nullptr, nullptr, true);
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

} // namespace
