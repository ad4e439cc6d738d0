// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/text/CQuiEdit.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiMenu.h"
#include "QUI/IQuiStatic.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/menu/CLQMenu.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"

// A form with access keys in a real window, driven by the keyboard through SendInput and the
// real loop: the static "&Name" before a focused edit, a button captioned "&Go" and a menu of
// "&Open" and "&Close". Each caption underlines its marked letter; Alt+G clicks the button,
// Alt+N moves the focus to the edit after the static, where typed letters then go, and
// Alt+C chooses the menu's Close item.

namespace access_keys_window_test {

constexpr RECT kPlace{60, 60, 60 + 330, 60 + 50};
constexpr int32_t kWidth = kPlace.right - kPlace.left;
constexpr int32_t kHeight = kPlace.bottom - kPlace.top;
constexpr int32_t kButtonId = 5;
constexpr int32_t kCloseId = 42;

// The keys pressed in order, then released in reverse order, as a user's chord.
void SendChord(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = keys.end(); key != keys.begin();) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *--key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The control on a white ground of its own, as on a form (the kit window draws none).
RefPtr<IQuiControl> OnGround(IQuiControl* control)
{
    RefPtr<IQuiControl> ground = MakeKitControl("background", "");
    dynamic_cast<IQuiBuddy*>(ground.Get())->SetControl(control);
    return ground;
}

RefPtr<IQuiControl> PrefixedStatic(const char* name, const char* text)
{
    RefPtr<IQuiControl> label = MakeKitControlByCreator("CreateStatic", name, {KitByte('&')});
    KitAs<IQuiStatic>(label)->SetText(text);
    return label;
}

std::vector<int32_t> ClickedIds(const KitEventHandler& handler)
{
    std::vector<int32_t> ids;
    for (const KitEvent& event : handler.m_events) {
        if (event.operation == "OnClick")
            ids.push_back(event.value);
    }
    return ids;
}

std::string EditText(IQuiControl* edit)
{
    std::string text;
    auto* mouser = dynamic_cast<CLQEditTextMouser*>(WidgetFromControl(edit));
    if (auto* widget = mouser != nullptr ? dynamic_cast<CLQEditText*>(mouser->GetEdit()) : nullptr)
        widget->GetTexter()->GetTextOf(&text);
    return text;
}

// Whether the lowest row of ink in the rectangle is an underline of the first letter: at
// least 5 dark pixels, all within the first letter's 12 columns. Without the underline that
// row is the baseline under every letter of the word (the captions checked have no
// descender).
bool UnderlinesFirstLetter(const std::vector<uint32_t>& pixels, const CGPRect& rect)
{
    const auto dark = [&](int32_t x, int32_t y) {
        const COLORREF colour = CapturedColourAt(pixels, kWidth, x, y);
        return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 96;
    };
    int32_t start = rect.right;
    int32_t lowest = -1;
    for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, kHeight); ++y) {
        for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, kWidth); ++x) {
            if (dark(x, y)) {
                start = std::min(start, x);
                lowest = y;
            }
        }
    }
    if (lowest < 0)
        return false;
    int32_t count = 0;
    for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, kWidth); ++x) {
        if (!dark(x, lowest))
            continue;
        if (x >= start + 12)
            return false;
        ++count;
    }
    return count >= 5;
}

bool Focused(IQuiControl* focuser)
{
    auto* widget = dynamic_cast<CLQFocuser*>(WidgetFromControl(focuser));
    return widget != nullptr && widget->HoldsFocus();
}

TEST(AccessKeysWindowTest, AltAndAnUnderlinedLetterClickTheButtonFocusTheEditAndChooseTheMenuItem)
{
    UseKitPlatform();
    std::vector<uint32_t> shown;
    std::vector<int32_t> buttonClicks;
    std::vector<int32_t> menuClicksBefore;
    std::vector<int32_t> menuClicks;
    bool focusedBefore = true;
    bool focusedAfter = false;
    std::string typed;
    CGPRect captions[3];
    KitEventHandler buttonHeard;
    KitEventHandler menuHeard;
    {
        ControlKitWindow window(kPlace);
        RefPtr<IQuiControl> label = PrefixedStatic("label", "&Name");
        RefPtr<IQuiControl> nameFocus = MakeKitControl("focuser", "name_focus");
        RefPtr<IQuiControl> name = MakeKitControl("edit", "name");
        dynamic_cast<IQuiControlY*>(nameFocus.Get())->SetControl(name.Get());
        RefPtr<IQuiControl> button = MakeKitControl("button", "go");
        RefPtr<IQuiControl> caption = PrefixedStatic("caption", "&Go");
        dynamic_cast<IQuiControlY*>(button.Get())->SetControl(caption.Get());
        button->SetID(kButtonId);
        RefPtr<IQuiControl> menu = MakeKitControl("menu", "menu");
        ASSERT_EQ(KitAs<IQuiMenu>(menu)->AddTextItem(7, "&Open", nullptr, nullptr), 0);
        ASSERT_EQ(KitAs<IQuiMenu>(menu)->AddTextItem(kCloseId, "&Close", nullptr, nullptr), 1);
        button->AddEventHandler(&buttonHeard, 0, 2, false);
        menu->AddEventHandler(&menuHeard, 0, 2, false);

        std::vector<RefPtr<IQuiControl>> grounds;
        for (const auto& [control, width] : {std::pair{label.Get(), 70}, std::pair{nameFocus.Get(), 120},
                                             std::pair{button.Get(), 50}, std::pair{menu.Get(), 90}}) {
            grounds.push_back(OnGround(control));
            window.Add(grounds.back().Get(), width);
        }
        IQuiWindow* keys = window.GetQuiWindow();
        keys->SetAccessKey("n", label.Get());
        keys->SetAccessKey("g", button.Get());
        keys->SetAccessKey("C", menu.Get());

        RunStepsWhenSettled({
            [&] {
                ::SetForegroundWindow(window.Handle());
                menuClicksBefore = ClickedIds(menuHeard);
                focusedBefore = Focused(nameFocus.Get());
                SendChord({VK_MENU, 'G'});
            },
            [&] {
                buttonClicks = ClickedIds(buttonHeard);
                SendChord({VK_MENU, 'N'});
            },
            [&] {
                focusedAfter = Focused(nameFocus.Get());
                SendChord({'O'});
                SendChord({'K'});
            },
            [&] {
                typed = EditText(name.Get());
                SendChord({VK_MENU, 'C'});
            },
            [&] {
                menuClicks = ClickedIds(menuHeard);
                WidgetFromControl(label.Get())->GetRectInWindow(nullptr, &captions[0]);
                WidgetFromControl(caption.Get())->GetRectInWindow(nullptr, &captions[1]);
                dynamic_cast<CLQMenu*>(WidgetFromControl(menu.Get()))
                    ->GetCellWidget(1, kMenuContentColumn)
                    ->GetRectInWindow(nullptr, &captions[2]);
                shown = window.Capture();
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);
        button->RemoveEventHandler(&buttonHeard);
        menu->RemoveEventHandler(&menuHeard);
    }
    ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
    EXPECT_TRUE(SavePngToTestResults("AccessKeysWindowTest", shown.data(), kWidth, kHeight));
    const char* const captionNames[] = {"&Name", "&Go", "&Close"};
    for (size_t i = 0; i < std::size(captionNames); ++i) {
        SCOPED_TRACE(captionNames[i]);
        EXPECT_TRUE(UnderlinesFirstLetter(shown, captions[i])) << "the marked letter is underlined";
    }
    EXPECT_EQ(buttonClicks, std::vector<int32_t>{kButtonId}) << "Alt+G clicks the button";
    EXPECT_FALSE(focusedBefore);
    EXPECT_TRUE(focusedAfter) << "Alt+N focuses the edit after the static";
    EXPECT_EQ(typed, "ok") << "typed letters reach the edit Alt+N focused";
    EXPECT_TRUE(menuClicksBefore.empty());
    EXPECT_EQ(menuClicks, std::vector<int32_t>{kCloseId}) << "Alt+C chooses Close";
    FreeWidgetRegistry();
}

} // namespace access_keys_window_test
