/*
 * Checks the combo control from its creation to its release: how its creator's value reaches the
 * popup, which control stands for each part, how the popup opens and closes, and what happens when
 * parts are replaced. Each test starts with a new combo, seen both as a control and as the widget
 * below it. The popupper is reached through the widget's drop button, the list through the border
 * and background that make up the popup's body. Counts of popups are kept outside the test, so
 * they are compared with a number taken beforehand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPopupper.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiList.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/combo/CLQCombo.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/listing/CLKLayoutList.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/toolkit/content/CQuiArrangeSetting.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

// 120 wide and 20 high. The width is the one that matters, as the popup and its rows are measured
// against it.
const CGPRect kComboRect{10, 10, 130, 30};

// Both plain pointers look into the one combo that control owns, and are good for as long as it is
// held.
class ComboControlTest : public ControlKitTest
{
protected:
    // The kit is set up first, because the combo is made with it. A failed assertion here keeps
    // the test's body from running on null pointers.
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitCombo("c");
        combo = KitAs<IQuiCombo>(control);
        ASSERT_NE(combo, nullptr);
        widget = dynamic_cast<CLQCombo*>(WidgetFromControl(control.Get()));
        ASSERT_NE(widget, nullptr);
    }

    // Goes from the combo's widget to its drop button and on to the button's popup service. It
    // gives null if any step is missing, and takes the control as an argument so it serves other
    // combos than the fixture's.
    static CQuiPopupperInternal* PopupperOf(IQuiControl* made)
    {
        auto* comboWidget = dynamic_cast<CLQCombo*>(WidgetFromControl(made));
        CLQPopup* button = comboWidget != nullptr ? comboWidget->GetPopup() : nullptr;
        return button != nullptr ? dynamic_cast<CQuiPopupperInternal*>(button->GetPopupService()) : nullptr;
    }
    // Looks the background up afresh at each call, through the border that wraps it.
    CLWBackground* Background()
    {
        auto* border = dynamic_cast<CLWBorder*>(WidgetFromControl(combo->GetBorderControl()));
        return border != nullptr ? dynamic_cast<CLWBackground*>(border->GetWrappedWidget()) : nullptr;
    }

    RefPtr<IQuiControl> control;
    IQuiCombo* combo = nullptr;
    CLQCombo* widget = nullptr;
};

TEST_F(ComboControlTest, TheCreatorsFirstValueIsThePopuppersSashMode)
{
    struct Case
    {
        const char* name;
        RefPtr<IBDValueList> arguments;
        bool sashMode;
    };
    const Case cases[] = {
        {"nothing", nullptr, false},
        {"true", KitArguments({KitBool(true)}), true},
        {"false", KitArguments({KitBool(false)}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> made = MakeKitCombo("made", c.arguments.Get());
        CQuiPopupperInternal* popupper = PopupperOf(made.Get());
        ASSERT_NE(popupper, nullptr);
        EXPECT_EQ(popupper->IsSashMode(), c.sashMode);
        EXPECT_EQ(popupper->GetOpenPopupper(), nullptr);
        // Below the combo, at least as wide, as high as the list, all named without references.
        auto* setting = static_cast<IGPPopupSettingImpl*>(popupper->GetPopupSetting());
        EXPECT_EQ(setting->GetAnchorWidget(), WidgetFromControl(made.Get()));
        EXPECT_EQ(setting->GetSide(), 6);
        auto* arrange = dynamic_cast<CQuiArrangeSetting*>(popupper->GetArrangeSetting());
        ASSERT_NE(arrange, nullptr);
        // GetAxis(true) is the width and GetAxis(false) the height; only the width is tied to the
        // combo's widget.
        EXPECT_EQ(arrange->GetAxis(true).mode, CQuiArrangeSetting::kModeRelative);
        EXPECT_EQ(arrange->GetAxis(true).weakWidget, WidgetFromControl(made.Get()));
        EXPECT_EQ(arrange->GetAxis(true).relativeFlag, 1);
        EXPECT_EQ(arrange->GetAxis(false).mode, 8);
    }
}

TEST_F(ComboControlTest, ThePartsGetOneNamedControlEach)
{
    IQuiControl* list = combo->GetListControl();
    ASSERT_NE(list, nullptr);
    // Asking twice must give the same control, not a second one for the same part.
    EXPECT_EQ(combo->GetListControl(), list);
    EXPECT_STREQ(list->GetName(), "list");
    EXPECT_NE(dynamic_cast<CLKLayoutList*>(WidgetFromControl(list)), nullptr);
    EXPECT_EQ(Background()->GetWrappedWidget(), WidgetFromControl(list)) << "the list in the background";
    EXPECT_STREQ(combo->GetBorderControl()->GetName(), "border");
    EXPECT_STREQ(combo->GetBackgroundControl()->GetName(), "background");
    EXPECT_EQ(WidgetFromControl(combo->GetBackgroundControl()), Background());
    IQuiControl* dropdown = combo->GetDropdownControl();
    ASSERT_NE(KitAs<IQuiDropdown>(dropdown), nullptr);
    EXPECT_EQ(combo->GetDropdownControl(), dropdown);
    EXPECT_STREQ(dropdown->GetName(), "popuper");
    // Cast to the interface the drop-down returns, so that two pointers of one type are compared.
    EXPECT_EQ(KitAs<IQuiDropdown>(dropdown)->GetPopupper(),
              static_cast<IQuiPopupper*>(PopupperOf(control.Get())));
    EXPECT_EQ(combo->GetButtonSeat(), widget->GetLastSeat());
    EXPECT_EQ(combo->GetTextSeat(), widget->GetFirstSeat());
}

// The text part is a static text of the engine; another control may take its seat.
TEST_F(ComboControlTest, TheTextPartIsAStaticTextUntilReplaced)
{
    auto* text = dynamic_cast<CLQStatic<RecordingTextEngine>*>(widget->GetFieldWidget());
    ASSERT_NE(text, nullptr);
    // Written and read on the widget itself, since this static has no control to go through.
    text->SetText("chosen");
    std::string shown;
    text->GetText(&shown);
    EXPECT_EQ(shown, "chosen");
    EXPECT_EQ(combo->GetTextControl(), nullptr) << "a static of the test engine has no control";
    RefPtr<IQuiControl> face = MakeKitFace(0xFF00FF00);
    // The replacement takes over the first seat only. The pointer text is not used after this, as
    // its widget has lost its place.
    combo->SetTextControl(face.Get());
    EXPECT_EQ(widget->GetFieldWidget(), WidgetFromControl(face.Get()));
    EXPECT_EQ(combo->GetTextControl(), face.Get());
    EXPECT_EQ(widget->GetLastSeat()->GetWidget(), widget->GetPopup()) << "the button stays last";
    RefPtr<IQuiControl> content = MakeKitFace(0xFF0000FF);
    combo->SetButtonContentControl(content.Get());
    EXPECT_EQ(combo->GetButtonContentControl(), content.Get());
}

TEST_F(ComboControlTest, ClosingWithoutAnOpenPopupMakesNothing)
{
    // Taken before anything is opened. Closing must not create a popup merely to close it, so the
    // number has to stay the same.
    const int32_t windowsMade = CQuiPopupper::GetMadeCount().windows;
    EXPECT_FALSE(combo->ClosePopup());
    EXPECT_EQ(PopupperOf(control.Get())->GetOpenPopupper(), nullptr);
    EXPECT_EQ(CQuiPopupper::GetMadeCount().windows, windowsMade) << "closing made a popup window";
    RefPtr<IQuiControl> arrow = MakeKitFace(0xFF000000);
    combo->SetButtonContentControl(arrow.Get());
    Seat(control.Get(), kComboRect);
    Redraw();
    EXPECT_TRUE(Click(KitCentreOf(widget->GetPopup())));
    auto* shown = dynamic_cast<CQuiWindowPopupper*>(PopupperOf(control.Get())->GetOpenPopupper());
    ASSERT_NE(shown, nullptr) << "the drop button opens it";
    // The popup window is at least as wide as the combo, though its content is narrower.
    const QuiArrangeAxis& width = shown->GetWindow()->GetWindowArrange().GetAxis(true);
    EXPECT_EQ(CQuiArrangeSetting::ComputeArrangeLength(width, true, 1280, 10), kComboRect.Width());
    EXPECT_EQ(CQuiArrangeSetting::ComputeArrangeLength(width, true, 1280, 300), 300);
    // Only the first call finds something to close, and the result says so.
    EXPECT_TRUE(combo->ClosePopup());
    EXPECT_FALSE(combo->ClosePopup());
    EXPECT_EQ(CQuiPopupper::GetMadeCount().windows, windowsMade + 1) << "only the open made one";
}

TEST_F(ComboControlTest, AnotherListOrBodyTakesTheListsPlace)
{
    RefPtr<IQuiControl> replacement = MakeKitFace(0xFF00FF00);
    combo->SetListControl(replacement.Get());
    EXPECT_EQ(combo->GetListControl(), replacement.Get());
    EXPECT_EQ(Background()->GetWrappedWidget(), WidgetFromControl(replacement.Get()));
    RefPtr<IQuiControl> body = MakeKitFace(0xFFFF0000);
    // This replaces the whole body, with the border, the background and the list inside it, so the
    // combo has no list afterwards.
    KitAs<IQuiDropdown>(combo->GetDropdownControl())->SetBodyControl(body.Get());
    EXPECT_EQ(combo->GetListControl(), nullptr);
    // A list set now does not bring the old border back.
    combo->SetListControl(replacement.Get());
    EXPECT_EQ(combo->GetBorderControl(), nullptr);
}

// The list's items stand in its rows, and it has no columns: each row spans the list, which
// fills the popup's body, so the items show across the drop-down.
TEST_F(ComboControlTest, TheListsRowsSpanTheDropDown)
{
    auto* list = KitAs<IQuiList>(combo->GetListControl());
    ASSERT_NE(list, nullptr);
    std::vector<RefPtr<IQuiControl>> items;
    // The colours only tell the items apart; each item becomes a row of its own.
    for (const uint32_t colour : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}) {
        items.push_back(MakeKitFace(colour));
        ASSERT_NE(list->AddRow(items.back().Get()), nullptr);
    }
    // The body arranged as the popup arranges it, at the combo's width.
    Seat(control.Get(), kComboRect);
    // The border is the outermost part of the body. It is seated directly under the combo, from 30
    // to 100, so the rows can be measured without opening a popup.
    Seat(combo->GetBorderControl(), CGPRect(kComboRect.left, kComboRect.bottom, kComboRect.right, 100));
    Redraw();
    CGPRect listRect;
    WidgetFromControl(list)->GetRectInWindow(nullptr, &listRect);
    // The border may take up to 4 in all, so the list must be at least 116 wide.
    EXPECT_GE(listRect.Width(), kComboRect.Width() - 4) << "the list fills the body inside its border";
    // Moves down to the bottom of each row in turn, so a row that overlapped the one before it
    // would fail.
    int32_t top = listRect.top;
    for (size_t row = 0; row < items.size(); ++row) {
        SCOPED_TRACE(row);
        CGPRect rect;
        WidgetFromControl(items[row].Get())->GetRectInWindow(nullptr, &rect);
        EXPECT_EQ(rect.left, listRect.left);
        EXPECT_EQ(rect.right, listRect.right);
        EXPECT_EQ(rect.Height(), 10) << "the item's own height";
        EXPECT_GE(rect.top, top) << "one under the other";
        top = rect.bottom;
    }
}

TEST_F(ComboControlTest, BadInputChangesNothing)
{
    // The widget is remembered, not the control, because the text part of this engine has no
    // control to compare.
    IGPWidgetImpl* field = widget->GetFieldWidget();
    combo->SetTextControl(nullptr);
    combo->SetTextControl(control.Get());
    EXPECT_EQ(widget->GetFieldWidget(), field) << "nothing, not the combo in itself";
    IGPWidgetImpl* list = WidgetFromControl(combo->GetListControl());
    combo->SetListControl(nullptr);
    // The border holds the list, so putting it in the list's place would make it contain itself.
    combo->SetListControl(combo->GetBorderControl());
    EXPECT_EQ(WidgetFromControl(combo->GetListControl()), list);
    combo->SetButtonContentControl(control.Get());
    EXPECT_EQ(combo->GetButtonContentControl(), nullptr);
}

// The popupper names the combo and its control without references: everything goes with the
// last release, an open popup closed first (LeakSanitizer and ASan watch). Every other combo
// is named, which parks its names and its named parts' outside a window: they keep nothing.
TEST_F(ComboControlTest, AThousandCombosOpenedOnceAllGo)
{
    // Other popuppers may be alive already, the fixture's own among them, so only the difference
    // counts.
    const int32_t live = CQuiPopupper::GetLiveCount();
    for (int i = 0; i < 1000; ++i) {
        // Rounds 0 and 1 of every four are named, 2 and 3 are not. As the sash mode changes each
        // round, four rounds meet every pairing of the two.
        const char* name = i % 4 < 2 ? "named" : "";
        RefPtr<IQuiControl> made = MakeKitCombo(name, KitArguments({KitBool(i % 2 == 0)}).Get());
        ASSERT_NE(made.Get(), nullptr);
        ASSERT_EQ(CQuiPopupper::GetLiveCount(), live + 1) << "the last one's went with it";
        (void)KitAs<IQuiCombo>(made)->GetListControl();
        IGPPopupper* open = nullptr;
        EXPECT_TRUE(dynamic_cast<CLQCombo*>(WidgetFromControl(made.Get()))->GetPopup()->OpenPopup(&open));
        // Two rounds in three leave the popup open, so the combo's release has to close it. Twelve
        // rounds bring each pairing of name and sash mode together with both endings.
        if (i % 3 == 0) {
            EXPECT_TRUE(KitAs<IQuiCombo>(made)->ClosePopup());
        }
    }
    EXPECT_EQ(CQuiPopupper::GetLiveCount(), live);
}

} // namespace
