// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiCheck.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiRadio.h"
#include "QUI/IQuiRadioGroup.h"
#include "QUI/IQuiSash.h"
#include "QUI/IQuiSlider.h"
#include "QUI/IQuiSpin.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "common/object/MakeRef.h"
#include "gui/controls/common/CQuiSpin.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composites/DateTimeTexts.h"
#include "gui/layouts/focus/CLQSash.h"
#include "gui/layouts/scrolling/CLMMoveSlider.h"
#include "gui/layouts/spin/CLQSpin.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"

// The choice and value controls in a real window: a check box, a slider, a spin without an
// edit, a spin with the library's edit on a background, and three radios in a radio group
// beside two focusers, all of these inside a sash; driven by posted clicks, a posted drag and
// Tab through the real loop.

namespace {

// Builds one window whose row holds a check box, a slider, two spins and a sash of radios and
// focusers, works them with posted input, then checks their state and their pixels. The controls
// are wired first, the input and the readings are queued as steps, and the modal Show runs the
// loop that carries the steps out. Messages posted by a step are handled after it returns, so
// their effect is read in a later step. The readings land in locals captured by reference, which
// the expectations examine once Show has returned and before the links between the controls are
// cut.
constexpr int32_t kEditSpinWidth = 70;
// The widths given to the row add up to this: 60 + 120 + 40 + 70 + 180 = 470.
constexpr int32_t kChoiceWidth = 400 + kEditSpinWidth;
constexpr int32_t kChoiceHeight = 120;
// The checked looks: red on the window's dark background.
constexpr uint32_t kMarkArgb = 0xFF0000FF;
// The same red as kMarkArgb: both keep red in the lowest byte, so 0xFF0000FF without its alpha is
// RGB(255, 0, 0).
const COLORREF kMark = RGB(255, 0, 0);

// The answer holds for the layout at the time of the call, so a control that moves, such as the
// slider's thumb, is asked again after the input.
POINT CentreOf(IQuiControl* control)
{
    const CGPPoint centre = KitCentreOf(WidgetFromControl(control));
    return POINT{centre.x, centre.y};
}

// A seat of the box holding the control's widget at its measured size.
void Append(CLKLayoutBox* box, IQuiControl* control)
{
    box->InsertChild(WidgetFromControl(control), false);
}

TEST(ChoiceControlsWindowTest, ClicksADragAndTabReachTheChoiceControls)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kChoiceWidth, 60 + kChoiceHeight});
        // Holds a reference to each face while the test uses it through a raw pointer. Growing the
        // vector moves the references and not the controls, so pointers handed out earlier stay
        // good.
        std::vector<RefPtr<IQuiControl>> faces;
        auto face = [&faces](uint32_t argb) {
            faces.push_back(MakeKitFace(argb));
            return faces.back().Get();
        };

        RefPtr<IQuiControl> checkControl = MakeKitControl("check", "check");
        auto* check = dynamic_cast<IQuiCheck*>(checkControl.Get());
        // The order of the two states matters: the grey box is the look before the click and the
        // tick the look after it, so the click is aimed at the box and the red is looked for at
        // the tick.
        IQuiControl* box = face(0xFFC0C0C0);
        check->AddState(box);
        IQuiControl* tick = face(kMarkArgb);
        check->AddState(tick);

        RefPtr<IQuiControl> sliderControl = MakeKitControl("slider", "slider");
        auto* slider = dynamic_cast<IQuiSlider*>(sliderControl.Get());
        IQuiControl* thumb = face(0xFFFF0000);
        slider->SetThumbControl(thumb);

        RefPtr<IQuiControl> spinControl = MakeKitControlByCreator("CreateSpin", "spin");
        auto* spin = dynamic_cast<IQuiSpin*>(spinControl.Get());
        dynamic_cast<IQuiControlY*>(spin->GetFirstButton())->SetControl(face(0xFF00C000));
        dynamic_cast<IQuiControlY*>(spin->GetLastButton())->SetControl(face(0xFF008000));

        // The library's spin with an edit, its dark text on a white background.
        RefPtr<IQuiControl> editSpinControl =
            MakeKitControlByCreator("CreateSpin", "edit_spin", {KitBool(true)});
        auto* editSpin = dynamic_cast<IQuiSpin*>(editSpinControl.Get());
        dynamic_cast<IQuiControlY*>(editSpin->GetFirstButton())->SetControl(face(0xFF00C000));
        dynamic_cast<IQuiControlY*>(editSpin->GetLastButton())->SetControl(face(0xFF008000));
        RefPtr<IQuiControl> editSpinGround = MakeKitControl("background", "");
        dynamic_cast<IQuiBuddy*>(editSpinGround.Get())->SetControl(editSpinControl.Get());
        // Lets the spin fill the background, so that its edit gets its share of the 70-pixel slot.
        if (auto* seat = dynamic_cast<IGPWidgetPlacer*>(editSpinControl->GetSeat())) {
            seat->SetHorzMode(7, 0);
            seat->SetVertMode(7, 0);
        }

        RefPtr<IQuiControl> groupControl = MakeKitControl("radio_group", "group");
        auto* group = dynamic_cast<IQuiRadioGroup*>(groupControl.Get());
        auto column = MakeRef<CLKLayoutBox>(1, 1u);
        column->SetSpacing(4);
        std::vector<RefPtr<IQuiControl>> radios;
        std::vector<IQuiControl*> marks;
        // The three radios share the group's chooser, which ties them together: checking the
        // middle one must leave the other two unchecked.
        for (int index = 0; index < 3; ++index) {
            radios.push_back(MakeKitControl("radio", "radio"));
            auto* radio = dynamic_cast<IQuiRadio*>(radios.back().Get());
            radio->SetUncheckedControl(face(0xFFC0C0C0));
            marks.push_back(face(kMarkArgb));
            radio->SetCheckedControl(marks.back());
            radio->SetRadioChooser(group->GetChooser());
            Append(column.Get(), radios.back().Get());
        }
        // The chooser links the radios' state but gives them no place; they are laid out through
        // the column wrapped here.
        WidgetFromControl(groupControl.Get())->SetWrappedWidget(column.Get());

        std::vector<RefPtr<IQuiControl>> focusers;
        RefPtr<IQuiControl> sashControl = MakeKitControl("sash", "sash");
        auto inside = MakeRef<CLKLayoutBox>(0, 1u);
        inside->SetSpacing(8);
        Append(inside.Get(), groupControl.Get());
        // Two focusers are the fewest that can show both where the first Tab lands and that the
        // second one wraps. MakeKitWrapping hands the face back through its last argument, and
        // faces keeps it with the others.
        for (uint32_t colour : {0xFF808080u, 0xFF404040u}) {
            RefPtr<IQuiControl> focusFace;
            focusers.push_back(MakeKitWrapping("focuser", colour, &focusFace));
            faces.push_back(focusFace);
            dynamic_cast<IQuiFocuser*>(focusers.back().Get())->SetDrawMark(true);
            Append(inside.Get(), focusers.back().Get());
        }
        WidgetFromControl(sashControl.Get())->SetWrappedWidget(inside.Get());
        auto* sash = dynamic_cast<CLQSash*>(WidgetFromControl(sashControl.Get()));
        sash->SetActive(true);

        window.Add(checkControl.Get(), 60);
        window.Add(sliderControl.Get(), 120);
        window.Add(spinControl.Get(), 40);
        window.Add(editSpinGround.Get(), kEditSpinWidth);
        window.Add(sashControl.Get(), 180);

        // These casts are unchecked: they rely on the creators used above giving widgets of
        // exactly these classes.
        auto* sliderWidget = static_cast<CLMMoveSlider*>(WidgetFromControl(sliderControl.Get()));
        auto* spinWidget = static_cast<CLQSpin*>(WidgetFromControl(spinControl.Get()));
        auto* editSpinWidget = static_cast<CLQSpin*>(WidgetFromControl(editSpinControl.Get()));
        CGPRect editRect;
        std::vector<uint32_t> before;
        std::vector<uint32_t> after;
        POINT tickAt{};
        POINT markAt{};
        POINT thumbBefore{};
        POINT thumbAfter{};
        // -1 marks a position not yet read.
        int32_t posBefore = -1;
        int32_t posAfter = -1;
        bool focusAfterOneTab[2] = {false, false};
        bool focusAfterTwoTabs[2] = {false, false};
        // The steps are only queued here and run inside Show below, so the locals they capture
        // must stay alive until it returns.
        RunStepsWhenSettled({
            [&] {
                before = window.Capture();
                thumbBefore = CentreOf(thumb);
                posBefore = sliderWidget->GetPos();
                // A drag of 50 pixels is posted as five moves of 10. The thumb has not moved when
                // this returns, because nothing is handled until the step ends; the centres read
                // below therefore also belong to the untouched layout.
                PostKitDrag(window.Handle(), thumbBefore, POINT{thumbBefore.x + 50, thumbBefore.y});
                const CGPPoint up = KitCentreOf(spinWidget->GetUpButton());
                window.ClickAt(up.x, up.y);
                const CGPPoint editUp = KitCentreOf(editSpinWidget->GetUpButton());
                // Two clicks here against one on the plain spin, so the expected values differ: 2
                // and 1.
                for (int i = 0; i < 2; ++i)
                    window.ClickAt(editUp.x, editUp.y);
                const POINT checkAt = CentreOf(box);
                window.ClickAt(checkAt.x, checkAt.y);
                // Last: a press inside the sash makes it the one that hears Tab.
                const POINT radioAt = CentreOf(radios[1].Get());
                window.ClickAt(radioAt.x, radioAt.y);
            },
            [&] { window.PressKey(VK_TAB); },
            [&] {
                // The Tab of the step before has been handled by now. The focus has to be read
                // before the next Tab is posted, or the two stops could not be told apart.
                for (int index = 0; index < 2; ++index)
                    focusAfterOneTab[index] = dynamic_cast<IQuiFocuser*>(focusers[index].Get())->HasFocus();
                window.PressKey(VK_TAB);
            },
            [&] {
                for (int index = 0; index < 2; ++index)
                    focusAfterTwoTabs[index] = dynamic_cast<IQuiFocuser*>(focusers[index].Get())->HasFocus();
                // Capture redraws first, so these pixels show the outcome of all the clicks, the
                // drag and both Tabs.
                after = window.Capture();
                tickAt = CentreOf(tick);
                markAt = CentreOf(marks[1]);
                thumbAfter = CentreOf(thumb);
                posAfter = sliderWidget->GetPos();
                editSpinWidget->GetFieldWidget()->GetRectInWindow(nullptr, &editRect);
                // Ends the modal Show with 0, the result that tells a full run from a stopped one.
                window.GetQuiWindow()->Close(0);
            },
        });
        // Should the steps stall, this close ends the loop with 99, so the test fails at the
        // expectation below instead of hanging.
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        // The colour lookups below index the captures by x and y, so a capture of the wrong size,
        // not 470 x 120 pixels, must stop the test here.
        ASSERT_EQ(before.size(), static_cast<size_t>(kChoiceWidth) * kChoiceHeight);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_TRUE(
            SavePngToTestResults("ChoiceControlsWindowTest", after.data(), kChoiceWidth, kChoiceHeight));
        EXPECT_TRUE(check->IsChecked());
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(after, kChoiceWidth, tickAt.x, tickAt.y), kMark))
            << "the tick at " << tickAt.x << "," << tickAt.y;
        std::vector<bool> checked;
        for (const RefPtr<IQuiControl>& radio : radios)
            checked.push_back(dynamic_cast<IQuiRadio*>(radio.Get())->IsChecked());
        // The parentheses keep the preprocessor from splitting the braced list at its commas.
        EXPECT_EQ(checked, (std::vector<bool>{false, true, false}));
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(after, kChoiceWidth, markAt.x, markAt.y), kMark))
            << "the radio mark at " << markAt.x << "," << markAt.y;
        EXPECT_EQ(thumbAfter.x - thumbBefore.x, 50) << "the thumb follows the drag";
        // The slider's position is expected to move one for one with the thumb's pixels.
        EXPECT_EQ(posAfter - posBefore, 50);
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(after, kChoiceWidth, thumbAfter.x, thumbAfter.y),
                                       RGB(0, 0, 255)))
            << "the thumb drawn where it went";
        EXPECT_EQ(dynamic_cast<CQuiSpin*>(OuterFromInterface(spinControl.Get()))->GetSpinValue(), 1);
        // Two clicks on the edit spin's up button: "2" in its edit, drawn over the "0" it showed.
        EXPECT_EQ(ReadWidgetText(editSpinWidget->GetFieldWidget()), "2");
        // Makes sure that columns are left to scan after one pixel is cut from each side.
        ASSERT_GT(editRect.Width(), 4);
        size_t inkBefore = 0;
        size_t inkAfter = 0;
        size_t changed = 0;
        // Starts and ends one pixel inside the edit, so that its outermost pixels are not counted.
        for (int32_t y = editRect.top + 1; y < editRect.bottom - 1; ++y) {
            for (int32_t x = editRect.left + 1; x < editRect.right - 1; ++x) {
                const COLORREF was = CapturedColourAt(before, kChoiceWidth, x, y);
                const COLORREF is = CapturedColourAt(after, kChoiceWidth, x, y);
                // A pixel counts as ink when its channels sum to less than 288, an average below
                // 96: black text sums to 0, the white ground to 765.
                inkBefore += GetRValue(was) + GetGValue(was) + GetBValue(was) < 3 * 96 ? 1 : 0;
                inkAfter += GetRValue(is) + GetGValue(is) + GetBValue(is) < 3 * 96 ? 1 : 0;
                // Compared exactly, unlike the colour checks, so a slight change of shade at a
                // glyph's edge counts as well.
                changed += was != is ? 1 : 0;
            }
        }
        EXPECT_GT(inkBefore, 4u) << "the \"0\" the spin wrote when made";
        EXPECT_GT(inkAfter, 4u) << "the \"2\" after the clicks";
        EXPECT_GT(changed, 4u) << "the edit redrawn with the new value";
        EXPECT_TRUE(focusAfterOneTab[1] && !focusAfterOneTab[0])
            << "Tab from no focus takes the last focuser";
        EXPECT_TRUE(focusAfterTwoTabs[0] && !focusAfterTwoTabs[1]) << "the next Tab wraps to the first";

        // Locals are destroyed in reverse order, the sash before the radios, the radios before the
        // group and the window last. The links between them are cut here, while both ends of each
        // still exist.
        for (const RefPtr<IQuiControl>& radio : radios)
            dynamic_cast<IQuiRadio*>(radio.Get())->SetRadioChooser(nullptr);
        WidgetFromControl(groupControl.Get())->SetWrappedWidget(nullptr);
        WidgetFromControl(sashControl.Get())->SetWrappedWidget(nullptr);
    }
    // Stands outside the block so that the window and the controls' references are gone before the
    // registry is freed.
    FreeWidgetRegistry();
}

} // namespace
