#include "QUI/CQuiPopupper.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "PaintingTextEngine.h"
#include "QUI/CQuiWindowBase.h"
#include "QUI/IQuiArrangeSetting.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/decorations/CLWTooltip.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/layouts/text/edit/CLQEditMouser.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/content/CQuiPopupperTooltip.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// Popups on real native windows: a popup in a sash of its owner window that closes by its
// own time, one in a popup window of its own placed beside its anchor, and a tooltip's tip
// opened through the window's tooltip popupper; a docking popup window opened by a button
// and closed by a click outside it, both given as the user's mouse gives them (SendInput).
// A docking popup shown over an edit that has the focus leaves the activation and the keys
// with the edit. Read back from the screen and saved as pictures.

namespace {

// Fills its rectangle with its colour (0xAABBGGRR); measures as given.
class PopupSwatch final : public CLQWidgetRect
{
public:
    PopupSwatch(uint32_t argb, int32_t width, int32_t height)
        : CLQWidgetRect(1), m_brush(argb), m_width(width), m_height(height)
    {
    }

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
        return true;
    }
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }

private:
    ~PopupSwatch() override = default;

    CGPBrush m_brush;
    int32_t m_width;
    int32_t m_height;
};

// A button around its face that runs the test's action when clicked.
class PopupButton final : public CLQButton
{
public:
    PopupButton(IGPWidgetImpl* face, std::function<void()> action)
        : CLQButton(face, 1), m_action(std::move(action))
    {
    }

    void OnAction(CWidgetInputEvent*, const CGPPoint*) override { m_action(); }

private:
    ~PopupButton() override = default;

    std::function<void()> m_action;
};

// A grey owner window at a fixed place whose main sash holds the given widget.
class PopupOwnerWindow final : public CQuiWindowBase
{
public:
    PopupOwnerWindow(RECT place, IGPWidgetImpl* content) : m_place(place)
    {
        GetQuiWindow()->AddWindowEvent(this);
        Impl()->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(content);
        CenterWindow();
    }
    ~PopupOwnerWindow() override
    {
        Impl()->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(nullptr);
    }

    CQuiWindowImpl* Impl() { return static_cast<CQuiWindowImpl*>(GetQuiWindow()); }
    HWND Handle()
    {
        return GetGPWindow() != nullptr ? static_cast<HWND>(GetGPWindow()->GetHandle()) : nullptr;
    }
    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*) override
    {
        record.kind = tagQuiCreateParam::kPopup;
        record.left = m_place.left;
        record.top = m_place.top;
        record.width = m_place.right - m_place.left;
        record.height = m_place.bottom - m_place.top;
    }

private:
    RECT m_place;
};

void UsePopupPlatform()
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    EnsureWindowClasses();
}

HWND PopupWindowHandle(CQuiPopupper& popupper)
{
    auto* shown = dynamic_cast<CQuiWindowPopupper*>(popupper.GetOpenPopupper());
    IGPWindow* native =
        shown != nullptr && shown->GetWindow() != nullptr ? shown->GetWindow()->GetGPWindow() : nullptr;
    return native != nullptr ? static_cast<HWND>(native->GetHandle()) : nullptr;
}

// The owner and the popup window beside it (null: none) painted and read back from the
// screen: the area covers both; the popup's window rectangle goes to *popupRect.
std::vector<uint32_t> CaptureOwnerAndPopup(HWND owner, HWND popup, RECT* area, RECT* popupRect)
{
    ::RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (popup != nullptr) {
        ::RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ::GetWindowRect(popup, popupRect);
    }
    ::GetWindowRect(owner, area);
    area->right = std::max(area->right, popupRect->right);
    area->bottom = std::max(area->bottom, popupRect->bottom);
    return CaptureScreenArea(*area);
}

TEST(CQuiPopupperWindowTest, APopupInASashClosesByItsTimeAndOneInAWindowSitsBesideItsAnchor)
{
    UsePopupPlatform();
    const RECT ownerPlace{60, 60, 380, 300};
    RefPtr<PopupSwatch> ground = MakeRef<PopupSwatch>(0xFF808080, 10, 10);
    RefPtr<PopupSwatch> green = MakeRef<PopupSwatch>(0xFF00FF00, 60, 30);
    RefPtr<PopupSwatch> yellow = MakeRef<PopupSwatch>(0xFF00FFFF, 80, 40);
    std::vector<uint32_t> pixels;
    RECT area{};
    RECT popupRect{};
    int32_t sashesShown = 0;
    int32_t sashesAfter = 0;
    int32_t sashAnswer = -2;
    int32_t windowAnswer = -2;
    {
        PopupOwnerWindow owner(ownerPlace, ground.Get());
        auto* sashPopupper = new CQuiPopupper(true, green.Get(), 1);
        auto* windowPopupper = new CQuiPopupper(false, yellow.Get(), 1);
        // In the owner: below and right of (20, 20)-(60, 40), closing after a second.
        const CGPRect sashAnchor(20, 20, 60, 40);
        sashPopupper->GetPopupSetting()->SetAnchorRect(&sashAnchor, 9);
        sashPopupper->GetPopupSetting()->SetDelay(1);
        // On the screen: below and right of a rectangle at the owner's right part.
        const CGPRect windowAnchor(ownerPlace.left + 200, ownerPlace.top + 100, ownerPlace.left + 240,
                                   ownerPlace.top + 120);
        windowPopupper->GetPopupSetting()->SetAnchorRect(&windowAnchor, 9);
        // The window takes its body's size.
        windowPopupper->GetArrangeSetting()->SetHorzMode(8, 0);
        windowPopupper->GetArrangeSetting()->SetVertMode(8, 0);
        // The sash's popup closes by its own time, which is the behaviour here: its going is
        // waited for, with no limit but the hang stop.
        RunStepsWhenSettled({
            [&] {
                sashAnswer = sashPopupper->Popup(owner.GetQuiWindow(), nullptr);
                windowAnswer = windowPopupper->Popup(owner.GetQuiWindow(), nullptr);
                sashesShown = owner.Impl()->GetActivity()->GetSashCount();
            },
            [&] {
                pixels = CaptureOwnerAndPopup(owner.Handle(), PopupWindowHandle(*windowPopupper), &area,
                                              &popupRect);
                windowPopupper->Close();
                RunInLoopWhen([&] { return owner.Impl()->GetActivity()->GetSashCount() < sashesShown; },
                              [&] {
                                  sashesAfter = owner.Impl()->GetActivity()->GetSashCount();
                                  owner.GetQuiWindow()->Close(0);
                              });
            },
        });
        RunInLoop([&] { owner.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(owner.Show(nullptr, nullptr, true), 0);
        sashPopupper->Release();
        windowPopupper->Release();
    }
    EXPECT_EQ(sashAnswer, 0);
    EXPECT_EQ(windowAnswer, 0);
    EXPECT_EQ(sashesShown, 2) << "the main sash and the popup's";
    EXPECT_EQ(sashesAfter, 1) << "the popup's sash removed after its second";
    const int32_t width = area.right - area.left;
    const int32_t height = area.bottom - area.top;
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CQuiPopupperWindowTest", pixels.data(), width, height));
    // The sash's body shows green inside the owner, over its grey ground.
    const int32_t ownerWidth = ownerPlace.right - ownerPlace.left;
    const int32_t ownerHeight = ownerPlace.bottom - ownerPlace.top;
    int greenPixels = 0;
    for (int32_t y = 0; y < ownerHeight; ++y)
        for (int32_t x = 0; x < ownerWidth; ++x)
            greenPixels += IsNearScreenColour(CapturedColourAt(pixels, width, x, y), RGB(0, 255, 0)) ? 1 : 0;
    EXPECT_EQ(greenPixels, 60 * 30) << "the whole body, once";
    EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(pixels, width, 2, 2), RGB(128, 128, 128)));
    // The popup window: 80 x 40 (one pixel more each way) at the anchor's bottom right.
    EXPECT_EQ(popupRect.left, ownerPlace.left + 240);
    EXPECT_EQ(popupRect.top, ownerPlace.top + 120);
    EXPECT_EQ(popupRect.right - popupRect.left, 81);
    EXPECT_EQ(popupRect.bottom - popupRect.top, 41);
    const int32_t popupX = popupRect.left - area.left + 40;
    const int32_t popupY = popupRect.top - area.top + 20;
    EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(pixels, width, popupX, popupY), RGB(255, 255, 0)));
    FreeWidgetRegistry();
}

// A docking popup window opened by a real click on a button in its owner: below the button
// at its left edge; a real click on the owner beside it closes it, and the popupper holds no
// open popup afterwards.
TEST(CQuiPopupperWindowTest, ADockingPopupWindowFromAButtonClosesOnAClickOutsideIt)
{
    UsePopupPlatform();
    const RECT ownerPlace{60, 60, 380, 300};
    RefPtr<PopupSwatch> yellow = MakeRef<PopupSwatch>(0xFF00FFFF, 80, 40);
    auto* popupper = new CQuiPopupper(false, yellow.Get(), 1);
    popupper->SetDocking(true);
    popupper->GetArrangeSetting()->SetHorzMode(8, 0);
    popupper->GetArrangeSetting()->SetVertMode(8, 0);
    int32_t presses = 0;
    int32_t popupAnswer = -2;
    IQuiWindow* ownerWindow = nullptr;
    RefPtr<PopupButton> button = MakeRef<PopupButton>(MakeRef<PopupSwatch>(0xFFFF0000, 80, 30).Get(), [&] {
        ++presses;
        popupAnswer = popupper->Popup(ownerWindow, nullptr);
    });
    // Below the button, at its left edge.
    popupper->GetPopupSetting()->SetAnchorWidget(button.Get(), 6);
    // The blue button, 80 x 30 at the top left, over a grey filler; a grey filler beside.
    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    IGPWidgetSeatImpl* buttonSeat = column->InsertChild(button.Get(), false);
    buttonSeat->SetHorzMode(1, 80);
    buttonSeat->SetVertMode(1, 30);
    RefPtr<CLKLayoutBox> row = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    IGPWidgetSeatImpl* columnSeat = row->InsertChild(column.Get(), false);
    columnSeat->SetHorzMode(1, 80);
    columnSeat->SetVertMode(7, 0);
    for (CLKLayoutBox* box : {column.Get(), row.Get()}) {
        IGPWidgetSeatImpl* filler = box->InsertChild(MakeRef<PopupSwatch>(0xFF808080, 10, 10).Get(), false);
        filler->SetHorzMode(7, 0);
        filler->SetVertMode(7, 0);
    }
    std::vector<uint32_t> pixels;
    RECT area{};
    RECT buttonRect{};
    RECT popupRect{};
    HWND popup = nullptr;
    bool openBeforeClick = true;
    bool openAfterClick = true;
    bool windowAfterClick = true;
    {
        PopupOwnerWindow owner(ownerPlace, row.Get());
        ownerWindow = owner.GetQuiWindow();
        RunStepsWhenSettled({
            [&] {
                openBeforeClick = popupper->GetOpenPopupper() != nullptr;
                CGPRect inWindow;
                button->GetRectInWindow(nullptr, &inWindow);
                buttonRect = RECT{inWindow.left, inWindow.top, inWindow.right, inWindow.bottom};
                ::MapWindowPoints(owner.Handle(), nullptr, reinterpret_cast<POINT*>(&buttonRect), 2);
                ::SetForegroundWindow(owner.Handle());
                SendScreenClick(POINT{(buttonRect.left + buttonRect.right) / 2,
                                      (buttonRect.top + buttonRect.bottom) / 2});
            },
            [&] {
                popup = PopupWindowHandle(*popupper);
                pixels = CaptureOwnerAndPopup(owner.Handle(), popup, &area, &popupRect);
                // On the grey filler, well away from the popup.
                SendScreenClick(POINT{ownerPlace.right - 30, ownerPlace.bottom - 30});
            },
            [&] {
                openAfterClick = popupper->GetOpenPopupper() != nullptr;
                windowAfterClick = popup != nullptr && ::IsWindow(popup) && ::IsWindowVisible(popup);
                owner.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { owner.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(owner.Show(nullptr, nullptr, true), 0);
    }
    EXPECT_FALSE(openBeforeClick);
    EXPECT_EQ(presses, 1) << "the button clicked once; the click outside reached no button";
    EXPECT_EQ(popupAnswer, 0);
    ASSERT_NE(popup, nullptr) << "the click on the button opened a popup window";
    EXPECT_FALSE(openAfterClick) << "the click outside closed the popup";
    EXPECT_FALSE(windowAfterClick) << "its window went with it";
    const int32_t width = area.right - area.left;
    const int32_t height = area.bottom - area.top;
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CQuiPopupperDockingWindowTest", pixels.data(), width, height));
    // Below the button at its left edge, the body's size (one pixel more each way).
    const int32_t grow = popupper->IsExtendRB() ? 1 : 0;
    EXPECT_EQ(popupRect.left, buttonRect.left);
    EXPECT_EQ(popupRect.top, buttonRect.bottom);
    EXPECT_EQ(popupRect.right - popupRect.left, 80 + grow);
    EXPECT_EQ(popupRect.bottom - popupRect.top, 40 + grow);
    const struct
    {
        const char* what;
        POINT at; // on the screen
        COLORREF colour;
    } reads[] = {
        {"the button", {buttonRect.left + 40, buttonRect.top + 15}, RGB(0, 0, 255)},
        {"the popup's body", {popupRect.left + 40, popupRect.top + 20}, RGB(255, 255, 0)},
        {"the filler beside the popup", {popupRect.right + 20, popupRect.top + 20}, RGB(128, 128, 128)},
        {"the filler below the popup", {popupRect.left + 40, popupRect.bottom + 2}, RGB(128, 128, 128)},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.what);
        EXPECT_TRUE(IsNearScreenColour(
            CapturedColourAt(pixels, width, read.at.x - area.left, read.at.y - area.top), read.colour));
    }
    popupper->Release();
    button = nullptr;
    column = nullptr;
    row = nullptr;
    FreeWidgetRegistry();
}

// Lower-case letters typed as the user's keyboard types them (SendInput): to the focus of
// the active window.
void SendTypedLetters(const char* letters)
{
    for (const char* at = letters; *at != '\0'; ++at) {
        INPUT inputs[2]{};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = static_cast<WORD>(*at - 'a' + 'A');
        }
        inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, inputs, sizeof inputs[0]);
    }
}

// An edit clicked and typed into with the real mouse and keyboard; a docking popup window
// shown below it takes neither the activation nor the focus: the owner stays the active
// and foreground window, more typing still reaches the edit, and the popup stays open
// until another window takes the activation from the owner.
TEST(CQuiPopupperWindowTest, ADockingPopupShownOverAFocusedEditLeavesItTheFocus)
{
    UsePopupPlatform();
    using Edit = CLQEdit<CLQWidgetTexter>;
    using Mouser = CLQEditMouser<CLQWidgetTexter>;
    const RECT ownerPlace{60, 60, 380, 300};
    RefPtr<Edit> edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
    RefPtr<Mouser> mouser = RefPtr<Mouser>::Adopt(new Mouser(edit.Get(), 1));
    CLQEditPainterDefault editPainter;
    LoggingProvider editProvider;
    editProvider.answer = &editPainter;
    edit->SetFirstProvider(&editProvider);
    RefPtr<PopupSwatch> yellow = MakeRef<PopupSwatch>(0xFF00FFFF, 120, 40);
    auto* popupper = new CQuiPopupper(false, yellow.Get(), 1);
    popupper->SetDocking(true);
    popupper->GetArrangeSetting()->SetHorzMode(8, 0);
    popupper->GetArrangeSetting()->SetVertMode(8, 0);
    popupper->GetPopupSetting()->SetAnchorWidget(mouser.Get(), 6); // below, at its left edge
    // The edit on its painted ground, 200 x 24 at the top left, over a grey filler.
    RefPtr<CLWBackground> ground = RefPtr<CLWBackground>::Adopt(new CLWBackground(mouser.Get(), 1));
    CLQBackgroundPainterDefault groundPainter;
    ground->SetFirstProvider(&groundPainter);
    ground->GetPrivateSeat()->SetHorzMode(7, 0);
    ground->GetPrivateSeat()->SetVertMode(7, 0);
    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    IGPWidgetSeatImpl* editSeat = column->InsertChild(ground.Get(), false);
    editSeat->SetHorzMode(1, 200);
    editSeat->SetVertMode(1, 24);
    IGPWidgetSeatImpl* filler = column->InsertChild(MakeRef<PopupSwatch>(0xFF808080, 10, 10).Get(), false);
    filler->SetHorzMode(7, 0);
    filler->SetVertMode(7, 0);
    const auto textNow = [&] {
        std::string text;
        edit->GetText(&text);
        return text;
    };
    std::string typedBefore;
    std::string typedAfter;
    int32_t popupAnswer = -2;
    HWND ownerHandle = nullptr;
    HWND popup = nullptr;
    HWND activeWithPopup = nullptr;
    HWND foregroundWithPopup = nullptr;
    bool openAfterTyping = false;
    HWND other = nullptr;
    bool openAfterOther = true;
    std::vector<uint32_t> pixels;
    RECT area{};
    RECT popupRect{};
    RECT editRect{};
    {
        PopupOwnerWindow owner(ownerPlace, column.Get());
        RunStepsWhenSettled({
            [&] {
                ownerHandle = owner.Handle();
                CGPRect inWindow;
                mouser->GetRectInWindow(nullptr, &inWindow);
                editRect = RECT{inWindow.left, inWindow.top, inWindow.right, inWindow.bottom};
                ::MapWindowPoints(ownerHandle, nullptr, reinterpret_cast<POINT*>(&editRect), 2);
                ::SetForegroundWindow(ownerHandle);
                SendScreenClick(POINT{editRect.left + 20, (editRect.top + editRect.bottom) / 2});
            },
            [&] { SendTypedLetters("ab"); },
            [&] {
                typedBefore = textNow();
                popupAnswer = popupper->Popup(owner.GetQuiWindow(), nullptr);
            },
            [&] {
                popup = PopupWindowHandle(*popupper);
                activeWithPopup = ::GetActiveWindow();
                foregroundWithPopup = ::GetForegroundWindow();
                SendTypedLetters("cd");
            },
            [&] {
                typedAfter = textNow();
                openAfterTyping =
                    popupper->GetOpenPopupper() != nullptr && popup != nullptr && ::IsWindowVisible(popup);
                pixels = CaptureOwnerAndPopup(ownerHandle, popup, &area, &popupRect);
                // Another window beside the owner takes the activation.
                other = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, ownerPlace.right + 20,
                                          ownerPlace.top, 60, 40, nullptr, nullptr, nullptr, nullptr);
                ::SetForegroundWindow(other);
            },
            [&] {
                openAfterOther = popupper->GetOpenPopupper() != nullptr;
                ::DestroyWindow(other);
                owner.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { owner.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(owner.Show(nullptr, nullptr, true), 0);
    }
    EXPECT_EQ(typedBefore, "ab") << "the click gave the edit the focus";
    EXPECT_EQ(popupAnswer, 0);
    ASSERT_NE(popup, nullptr) << "a popup window opened";
    EXPECT_EQ(activeWithPopup, ownerHandle) << "the popup took the activation";
    EXPECT_EQ(foregroundWithPopup, ownerHandle);
    EXPECT_EQ(typedAfter, "abcd") << "the keys typed with the popup shown reached the edit";
    EXPECT_TRUE(openAfterTyping) << "typing in the owner left the popup open";
    EXPECT_NE(other, nullptr);
    EXPECT_FALSE(openAfterOther) << "the popup closed as its owner lost the activation";
    const int32_t width = area.right - area.left;
    const int32_t height = area.bottom - area.top;
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CQuiPopupperFocusedEditWindowTest", pixels.data(), width, height));
    EXPECT_EQ(popupRect.left, editRect.left);
    EXPECT_EQ(popupRect.top, editRect.bottom);
    EXPECT_TRUE(IsNearScreenColour(
        CapturedColourAt(pixels, width, popupRect.left - area.left + 60, popupRect.top - area.top + 20),
        RGB(255, 255, 0)))
        << "the popup's body";
    int ink = 0;
    for (int32_t y = editRect.top; y < editRect.bottom; ++y)
        for (int32_t x = editRect.left; x < editRect.left + 40; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, width, x - area.left, y - area.top);
            ink += GetRValue(colour) < 96 && GetGValue(colour) < 96 && GetBValue(colour) < 96 ? 1 : 0;
        }
    EXPECT_GT(ink, 10) << "the typed text shows in the edit";
    popupper->Release();
    edit->SetFirstProvider(nullptr);
    ground->SetFirstProvider(nullptr);
    column = nullptr;
    ground = nullptr;
    mouser = nullptr;
    edit = nullptr;
    FreeWidgetRegistry();
}

TEST(CQuiPopupperWindowTest, ATooltipOpensItsTipThroughTheWindowsTooltipPopupper)
{
    UsePopupPlatform();
    using Static = CLQStatic<PaintingTextEngine>;
    RefPtr<PopupSwatch> leaf = MakeRef<PopupSwatch>(0xFF808080, 10, 10);
    RefPtr<CLWTooltip> tooltip = RefPtr<CLWTooltip>::Adopt(new CLWTooltip());
    tooltip->SetInnerWidget(leaf.Get());
    tooltip->SetTipText<PaintingTextEngine>("Tip text");
    auto* border = dynamic_cast<CLWBorder*>(tooltip->GetTipWidget());
    ASSERT_NE(border, nullptr);
    auto* background = dynamic_cast<CLWBackground*>(border->GetWrappedWidget());
    ASSERT_NE(background, nullptr);
    auto* text = dynamic_cast<Static*>(background->GetWrappedWidget());
    ASSERT_NE(text, nullptr);
    CLQBorderPainterDefault borderPainter;
    CLQBackgroundPainterDefault backgroundPainter;
    CLQStaticPainterDefault staticPainter;
    border->SetFirstProvider(&borderPainter);
    background->SetFirstProvider(&backgroundPainter);
    text->SetFirstProvider(&staticPainter);
    for (CLQWidgetBuddy* buddy :
         {static_cast<CLQWidgetBuddy*>(border), static_cast<CLQWidgetBuddy*>(background)}) {
        buddy->GetPrivateSeat()->SetHorzMode(7, 0);
        buddy->GetPrivateSeat()->SetVertMode(7, 0);
    }
    const RECT ownerPlace{60, 60, 300, 180};
    std::vector<uint32_t> pixels;
    RECT tipRect{};
    bool shownBefore = true;
    bool shownAfterHover = false;
    {
        PopupOwnerWindow owner(ownerPlace, tooltip.Get());
        // The hover delay is the behaviour here: the tip is waited for, with no limit but the
        // hang stop, and captured once it has settled.
        const auto captureTip = [&] {
            CQuiPopupperTooltip* tips = owner.Impl()->GetActivity()->GetTooltipPopupper();
            auto* shown = dynamic_cast<CQuiWindowPopupper*>(tips->GetGPPopupper(0, 0, nullptr));
            HWND tip = shown != nullptr && shown->GetWindow() != nullptr &&
                               shown->GetWindow()->GetGPWindow() != nullptr
                           ? static_cast<HWND>(shown->GetWindow()->GetGPWindow()->GetHandle())
                           : nullptr;
            if (tip != nullptr) {
                ::RedrawWindow(tip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                ::GetWindowRect(tip, &tipRect);
                pixels = CaptureScreenArea(tipRect);
            }
            owner.GetQuiWindow()->Close(0);
        };
        RunStepsWhenSettled({[&] {
            shownBefore = tooltip->IsTipShown();
            // The pointer rests on the tooltip's widget.
            ::PostMessageW(owner.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(40, 30));
            ::PostMessageW(owner.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(41, 30));
            RunInLoopWhen([&] { return tooltip->IsTipShown(); },
                          [&] {
                              shownAfterHover = true;
                              RunStepsWhenSettled({captureTip});
                          });
        }});
        RunInLoop([&] { owner.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(owner.Show(nullptr, nullptr, true), 0);
    }
    EXPECT_FALSE(shownBefore);
    EXPECT_TRUE(shownAfterHover) << "the tip opened after the hover delay";
    const int32_t width = tipRect.right - tipRect.left;
    const int32_t height = tipRect.bottom - tipRect.top;
    ASSERT_GT(width, 2);
    ASSERT_GT(height, 2);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CQuiPopupperTooltipWindowTest", pixels.data(), width, height));
    // Below and right of the pointer, in screen coordinates.
    EXPECT_GE(tipRect.left, ownerPlace.left + 40);
    EXPECT_GE(tipRect.top, ownerPlace.top + 30);
    EXPECT_EQ(CapturedColourAt(pixels, width, 0, 0), RGB(0, 0, 0)) << "the tip's frame";
    border->SetFirstProvider(nullptr);
    background->SetFirstProvider(nullptr);
    text->SetFirstProvider(nullptr);
    tooltip = nullptr;
    FreeWidgetRegistry();
}

} // namespace
