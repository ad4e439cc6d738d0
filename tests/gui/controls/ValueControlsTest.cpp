/*
 * Tests the controls that hold a value or a position: check, slider, spin, radio, sash, ruler and
 * radio group. One table gives each kind's creator, interface and defaults, and serves both the
 * creation test and the test of forms that lack the values. Other tests seat a control in the
 * fixture's window, redraw so that it is arranged, and then click, drag or send keys. The spin
 * tests compare the stored number with the text in the edit, and the last group saves properties
 * set by name and loads them again.
 */
#include <climits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValue.h"
#include "GP/IGPSpinner.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiButton.h"
#include "QUI/IQuiCheck.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiRadio.h"
#include "QUI/IQuiRadioGroup.h"
#include "QUI/IQuiRuler.h"
#include "QUI/IQuiSash.h"
#include "QUI/IQuiSlider.h"
#include "QUI/IQuiSpin.h"
#include "QUI/IQuiSpinner.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "gui/controls/common/CQuiSlider.h"
#include "gui/controls/common/CQuiSpin.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/SavedForm.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composites/DateTimeTexts.h"
#include "gui/layouts/elements/CLQRuler.h"
#include "gui/layouts/focus/CLQSash.h"
#include "gui/layouts/panel/CLKLayoutPanel.h"
#include "gui/layouts/scrolling/CLMMoveSlider.h"
#include "gui/layouts/spin/CLQSpin.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

// Turns a cast to one interface into a plain function, so that a table row can hold the check as a
// pointer.
template <typename Interface> bool AnswersAs(IQuiControl* control)
{
    return dynamic_cast<Interface*>(control) != nullptr;
}

struct ValueKindRow
{
    const char* kind;
    const char* creator;
    bool (*answers)(IQuiControl*);
    // The kind's defaults on a control made with a null list.
    void (*defaults)(IQuiControl*);
};

// The lambdas capture nothing, which lets them convert to the function pointers of the row. They
// run on controls made by kind, by creator and, further down, on controls read back from a form.
const ValueKindRow kValueKindRows[] = {
    {"check", "CreateCheck", AnswersAs<IQuiCheck>,
     [](IQuiControl* c) {
         EXPECT_FALSE(dynamic_cast<IQuiCheck*>(c)->IsChecked());
         EXPECT_EQ(dynamic_cast<IQuiCheck*>(c)->GetSpacing(), 3);
     }},
    {"slider", "CreateSlider", AnswersAs<IQuiSlider>,
     [](IQuiControl* c) {
         auto* slider = dynamic_cast<IQuiSlider*>(c);
         EXPECT_EQ(slider->GetDirection(), 0);
         EXPECT_EQ(slider->GetScale(), 100);
         EXPECT_EQ(slider->GetScalePos(), 0);
         EXPECT_EQ(slider->GetPageSize(), 0);
     }},
    {"spin", "CreateSpin", AnswersAs<IQuiSpin>,
     [](IQuiControl* c) {
         IQuiSpinner* spinner = dynamic_cast<IQuiSpin*>(c)->GetSpinner();
         EXPECT_EQ(spinner->GetStep(), 1);
         // One above the lowest int, so a spin reaches INT_MIN as its minimum only when it is set
         // explicitly.
         EXPECT_EQ(spinner->GetMin(), -2147483647);
         EXPECT_EQ(spinner->GetMax(), 2147483647);
         EXPECT_EQ(dynamic_cast<IQuiSpin*>(c)->GetLayoutMode(), 0);
         EXPECT_EQ(dynamic_cast<IQuiSpin*>(c)->GetButtonsDirection(), 1);
     }},
    {"radio", "CreateRadio", AnswersAs<IQuiRadio>,
     [](IQuiControl* c) {
         EXPECT_FALSE(dynamic_cast<IQuiRadio*>(c)->IsChecked());
         // A new radio has no chooser, whereas a new radio group already has one.
         EXPECT_EQ(dynamic_cast<IQuiRadio*>(c)->GetRadioChooser(), nullptr);
     }},
    {"sash", "CreateSash", AnswersAs<IQuiSash>,
     [](IQuiControl* c) { EXPECT_TRUE(dynamic_cast<IQuiSash*>(c)->GetPassToContent()); }},
    {"ruler", "CreateRuler", AnswersAs<IQuiRuler>,
     [](IQuiControl* c) { EXPECT_EQ(dynamic_cast<IQuiRuler*>(c)->GetDirection(), 0); }},
    {"radio_group", "CreateRadioGroup", AnswersAs<IQuiRadioGroup>,
     [](IQuiControl* c) { EXPECT_NE(dynamic_cast<IQuiRadioGroup*>(c)->GetChooser(), nullptr); }},
};

class ValueControlsTest : public ControlKitTest
{
};

// Creators run with a null list when forms load: each makes its kind with its defaults.
TEST_F(ValueControlsTest, EveryKindIsMadeByKindAndByCreatorWithItsDefaults)
{
    for (const ValueKindRow& row : kValueKindRows) {
        SCOPED_TRACE(row.kind);
        RefPtr<IQuiControl> byKind = MakeKitControl(row.kind, "made", nullptr);
        ASSERT_NE(byKind.Get(), nullptr);
        EXPECT_TRUE(row.answers(byKind.Get()));
        char id[kObjectIdBufferSize] = {};
        EXPECT_EQ(std::string(byKind->GetObjectId(id, sizeof id, 0)), row.kind);
        // The outer object and the interface handed to callers must lead back to each other, since
        // the tests reach the implementation by this route.
        EXPECT_EQ(OuterFromInterface(byKind.Get())->GetInner(), byKind.Get());
        row.defaults(byKind.Get());

        RefPtr<IQuiControl> byCreator = MakeKitControlByCreator(row.creator, "named last");
        ASSERT_NE(byCreator.Get(), nullptr);
        EXPECT_TRUE(row.answers(byCreator.Get()));
        EXPECT_STREQ(byCreator->GetName(), "named last");
        row.defaults(byCreator.Get());
    }
}

// A slider mover that records what its position hook hears.
class HookedSlider final : public CLMMoveSlider
{
public:
    HookedSlider() : CLMMoveSlider(0, 0) {}
    void OnPosChanged(int32_t oldPos, int32_t newPos, bool, bool) override
    {
        // Records the pair and does not call the base hook.
        heard.emplace_back(oldPos, newPos);
    }
    std::vector<std::pair<int32_t, int32_t>> heard;

private:
    // Private, so outside code cannot delete the slider or put it on the stack; it goes when its
    // last reference is released.
    ~HookedSlider() override = default;
};

TEST_F(ValueControlsTest, AScalePositionSetBeforeTheFirstArrangementIsShownByIt)
{
    auto* widget = new HookedSlider();
    // The control is built around the given widget, which the test goes on using through its raw
    // pointer while the control lives.
    auto control = RefPtr<IQuiControl>::Adopt((new CQuiSlider(widget))->GetInner());
    auto* slider = dynamic_cast<IQuiSlider*>(control.Get());
    EXPECT_EQ(slider->GetThumbControl(), nullptr);
    RefPtr<IQuiControl> thumb = MakeKitFace(0xFF000000);
    slider->SetThumbControl(thumb.Get());
    EXPECT_EQ(slider->GetThumbControl(), thumb.Get());
    EXPECT_EQ(slider->GetBeforeControl(), nullptr);
    EXPECT_NE(slider->GetThumbSeat(), slider->GetBeforeSeat());
    slider->SetScale(100);
    // Nothing is seated yet, so no track length exists to turn 50 into pixels; the value has to
    // wait for the first arrangement.
    slider->SetScalePos(50);
    slider->SetPageSize(10);
    IGPWidgetSeatImpl* seat = Seat(control.Get(), CGPRect(0, 0, 100, 20));
    Redraw();
    EXPECT_EQ(widget->GetPos(), 45) << "50 of 100 on a track of 100 - 10 pixels";
    EXPECT_EQ(slider->GetScalePos(), 50);
    EXPECT_EQ(slider->GetPageSize(), 10);

    // Forgets the moves of the first arrangement, so only the resize is heard.
    widget->heard.clear();
    top->SetSeatRect(seat, CGPRect(0, 0, 190, 20));
    (void)widget->RequestArrange();
    Redraw();
    // The thumb stays 10 pixels long on the wider track: 190 - 10 leaves 180, and 50 of 100 is 90.
    EXPECT_EQ(widget->GetPos(), 90);
    // One entry means the thumb went straight from 45 to 90, with no stop in between.
    EXPECT_EQ(widget->heard, (std::vector<std::pair<int32_t, int32_t>>{{45, 90}}));
}

// The thumb follows the pointer: three moves of 10 pixels and a release where the last
// move ended take it 30 pixels on, however many steps the drag has.
TEST_F(ValueControlsTest, TheThumbFollowsADragOfManySteps)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> moves; // along the track from the press, the last one the release
        int32_t moved;
    };
    // Offsets count from the press and not from the previous point. In the first case, adding them
    // up would give 10 + 20 + 30 + 30 = 90, where 30 is right. A drag of 300 stops at 90, the end
    // of a 100-pixel track with a 10-pixel thumb.
    const Case cases[] = {
        {"three moves", {10, 20, 30, 30}, 30},
        {"one move", {30, 30}, 30},
        {"back and forth", {40, 20, 10}, 10},
        {"past the end", {300, 300}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeKitControl("slider", "s");
        auto* slider = dynamic_cast<IQuiSlider*>(control.Get());
        RefPtr<IQuiControl> thumb = MakeKitFace(0xFF000000);
        slider->SetThumbControl(thumb.Get());
        Seat(control.Get(), CGPRect(0, 0, 100, 20));
        Redraw();
        auto* widget = static_cast<CLMMoveSlider*>(WidgetFromControl(control.Get()));
        ASSERT_EQ(widget->GetPos(), 0);
        // Taken after the redraw, because the thumb has its place only once the slider is
        // arranged.
        const CGPPoint press = KitCentreOf(WidgetFromControl(thumb.Get()));
        std::vector<TrackStep> script;
        for (size_t i = 0; i < c.moves.size(); ++i) {
            const CGPPoint at(press.x + c.moves[i], press.y);
            // The last point becomes the release and the ones before it moves.
            script.push_back(i + 1 < c.moves.size() ? TrackMove(at.x, at.y) : TrackEnd(at.x, at.y));
        }
        EXPECT_TRUE(Click(press, script)) << "the press reaches the thumb";
        EXPECT_EQ(widget->GetPos(), c.moved);
        // Empties the shared top widget, so the next case's slider is alone in it.
        top->RemoveAllChildren(false);
    }
}

TEST_F(ValueControlsTest, TheSliderDirectionIsItsOwnOrItsParents)
{
    // The creator's first argument is the direction.
    RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateSlider", "s", {KitByte(1)});
    auto* slider = dynamic_cast<IQuiSlider*>(control.Get());
    EXPECT_EQ(slider->GetDirection(), 1);
    auto column = MakeRef<CLKLayoutBox>(1, 1u);
    column->InsertChild(WidgetFromControl(control.Get()), false);
    auto row = MakeRef<CLKLayoutBox>(0, 1u);
    slider->SetDirection(2);
    // Setting 2 makes the slider read its parent's direction, and the box was made with 1. The
    // values 0 and 255 below are read back as they were set.
    EXPECT_EQ(slider->GetDirection(), 1) << "the vertical parent's";
    slider->SetDirection(0);
    EXPECT_EQ(slider->GetDirection(), 0);
    slider->SetDirection(255);
    EXPECT_EQ(slider->GetDirection(), 255);
    // Takes the slider's widget out of the column before either of them goes out of scope.
    column->RemoveAllChildren(false);
}

TEST_F(ValueControlsTest, OutOfRangeSliderSettingsArrangeWithoutHarm)
{
    struct Case
    {
        const char* name;
        int16_t scale;
        int16_t scalePos;
        int16_t pageSize;
        int32_t pos;
    };
    // The free track is 90 pixels. A position of 32767 on a scale of 10 stops at its end, -5 stops
    // at its start, and 5 of 10 gives 45 even with a page larger than the scale. The scale of 0,
    // set with a position of -1, must give 0 and not a division by zero.
    const Case cases[] = {
        {"scale 0", 0, static_cast<int16_t>(0xFFFF), 0, 0},
        {"a position past the scale", 10, 0x7FFF, 0, 90},
        {"a negative position", 10, -5, 0, 0},
        {"a page above the scale", 10, 5, 0x7FFF, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeKitControl("slider", "s");
        auto* slider = dynamic_cast<IQuiSlider*>(control.Get());
        RefPtr<IQuiControl> thumb = MakeKitFace(0xFF000000);
        slider->SetThumbControl(thumb.Get());
        slider->SetScale(c.scale);
        slider->SetScalePos(c.scalePos);
        slider->SetPageSize(c.pageSize);
        Seat(control.Get(), CGPRect(0, 0, 100, 20));
        Redraw();
        EXPECT_EQ(static_cast<CLMMoveSlider*>(WidgetFromControl(control.Get()))->GetPos(), c.pos);
        top->RemoveAllChildren(false);
    }
}

// Counts the steps it is told.
class CountingSpinner final : public IGPSpinner
{
public:
    void StepDown() override { ++downs; }
    void StepUp() override { ++ups; }
    int downs = 0;
    int ups = 0;
};

class SpinControlsTest : public ControlKitTest
{
protected:
    // The spin's content edit's text.
    static std::string EditText(IQuiControl* control)
    {
        // Gives an empty string when the content is not an edit with the recording engine, so a
        // wrong content fails the comparison and not the cast.
        auto* spin = dynamic_cast<CLQSpin*>(WidgetFromControl(control));
        auto* edit = dynamic_cast<CLQEdit<RecordingTextEngine>*>(spin->GetFieldWidget());
        std::string text;
        if (edit != nullptr)
            edit->GetText(&text);
        return text;
    }
    // Reaches the implementation behind the interface, which is where the tests read the stored
    // value.
    static CQuiSpin* Outer(IQuiControl* control)
    {
        return dynamic_cast<CQuiSpin*>(OuterFromInterface(control));
    }
};

TEST_F(SpinControlsTest, WithAnEditTheValueIsClampedMaximumFirstAndShown)
{
    auto control = RefPtr<IQuiControl>::Adopt(MakeSpinWithEdit<RecordingTextEngine>());
    ASSERT_NE(control.Get(), nullptr);
    auto* spin = dynamic_cast<IQuiSpin*>(control.Get());
    IQuiSpinner* spinner = spin->GetSpinner();
    EXPECT_EQ(EditText(control.Get()), "0") << "written when made";
    spinner->SetMax(10);
    spinner->SetStep(10);
    EXPECT_EQ(EditText(control.Get()), "0") << "setting the step or bounds writes nothing";
    // The value goes from 0 to 10, exactly the maximum.
    spinner->StepUp();
    EXPECT_EQ(EditText(control.Get()), "10");
    RefPtr<IQuiControl> arrows[] = {MakeKitFace(0xFF000000), MakeKitFace(0xFF000000)};
    dynamic_cast<IQuiControlY*>(spin->GetFirstButton())->SetControl(arrows[0].Get());
    dynamic_cast<IQuiControlY*>(spin->GetLastButton())->SetControl(arrows[1].Get());
    // The buttons need their places before the centre of one can be clicked.
    Seat(control.Get(), CGPRect(10, 10, 110, 50));
    Redraw();
    auto* widget = dynamic_cast<CLQSpin*>(WidgetFromControl(control.Get()));
    EXPECT_TRUE(Click(KitCentreOf(widget->GetUpButton())));
    // Another step of 10 would make 20; the maximum keeps it at 10.
    EXPECT_EQ(Outer(control.Get())->GetSpinValue(), 10);
    EXPECT_EQ(EditText(control.Get()), "10");

    struct Case
    {
        const char* name;
        int32_t minimum;
        int32_t maximum;
        int32_t step;
        bool up;
        int32_t expected;
    };
    // The value carries over from case to case. From 10, a step up gives 11, the maximum cuts it
    // to 10 and the minimum then raises it to 20. From 20, 100 down gives -80, raised to -3. The
    // next steps bring -3 to 2147483644 and then to INT_MAX.
    const Case cases[] = {
        {"a minimum above the maximum wins", 20, 10, 1, true, 20},
        {"down to the minimum", -3, 10, 100, false, -3},
        {"a step of INT_MAX saturates, then clamps", INT_MIN, INT_MAX, INT_MAX, true, INT_MAX},
        {"down past INT_MIN saturates", INT_MIN, INT_MAX, INT_MAX, false, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spinner->SetMin(c.minimum);
        spinner->SetMax(c.maximum);
        spinner->SetStep(c.step);
        // Three steps are needed in the last case: from INT_MAX down by INT_MAX gives 0, then
        // -2147483647, and only the third would pass INT_MIN and is held there.
        for (int i = 0; i < 3; ++i) {
            if (c.up)
                spinner->StepUp();
            else
                spinner->StepDown();
        }
        EXPECT_EQ(Outer(control.Get())->GetSpinValue(), c.expected);
        EXPECT_EQ(EditText(control.Get()), std::to_string(c.expected));
    }
}

TEST_F(SpinControlsTest, WithoutAnEditTheValueSaturatesUnclamped)
{
    RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateSpin", "s", {KitBool(false)});
    IQuiSpinner* spinner = dynamic_cast<IQuiSpin*>(control.Get())->GetSpinner();
    CQuiSpin* outer = Outer(control.Get());
    EXPECT_EQ(dynamic_cast<CLQSpin*>(WidgetFromControl(control.Get()))->GetFieldWidget(), nullptr)
        << "no content";
    // Without an edit this bound is stored but not applied: the first step goes from 0 straight to
    // INT_MAX.
    spinner->SetMax(5);
    spinner->SetStep(INT_MAX);
    spinner->StepUp();
    EXPECT_EQ(outer->GetSpinValue(), INT_MAX) << "no clamping without an edit";
    spinner->StepUp();
    EXPECT_EQ(outer->GetSpinValue(), INT_MAX) << "no overflow";
    for (int i = 0; i < 3; ++i)
        spinner->StepDown();
    // The steps give 0, -2147483647 and then INT_MIN, which lies below the default minimum; that
    // bound is not applied either.
    EXPECT_EQ(outer->GetSpinValue(), INT_MIN);
}

// The library's creator with true: the content is an edit of the library's own engine, the
// value written into it and clamped as with any edit.
TEST_F(SpinControlsTest, TheLibrarysSpinWithAnEditShowsItsValueInTheEdit)
{
    struct Case
    {
        const char* name;
        RefPtr<IQuiControl> (*make)();
    };
    // Both ways of making the spin must end in the same state, so they share one set of checks.
    const Case kCases[] = {
        {"by creator", [] { return MakeKitControlByCreator("CreateSpin", "s", {KitBool(true)}); }},
        {"by the toolkit object",
         [] { return RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateSpin("s", true)); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = c.make();
        ASSERT_NE(control.Get(), nullptr);
        auto* spin = dynamic_cast<CLQSpin*>(WidgetFromControl(control.Get()));
        ASSERT_NE(spin, nullptr);
        // The engine is part of the edit's type, so this cast fails for an edit made with the
        // recording engine.
        auto* edit = dynamic_cast<CLQEdit<CLQWidgetTexter>*>(spin->GetFieldWidget());
        ASSERT_NE(edit, nullptr) << "an edit of the library's engine";
        EXPECT_EQ(ReadWidgetText(edit), "0") << "written when made";
        // The edit exists only as a widget, and GetContent answers with controls.
        EXPECT_EQ(dynamic_cast<IQuiSpin*>(control.Get())->GetContent(), nullptr) << "no control made for it";
        IQuiSpinner* spinner = dynamic_cast<IQuiSpin*>(control.Get())->GetSpinner();
        // With the default step of 1 the three steps show 1, 2 and 2.
        spinner->SetMax(2);
        for (int i = 0; i < 3; ++i)
            spinner->StepUp();
        EXPECT_EQ(ReadWidgetText(edit), "2") << "clamped to the maximum";
        spinner->SetMin(-1);
        spinner->SetStep(5);
        // 2 - 5 is -3, which the minimum raises to -1.
        spinner->StepDown();
        EXPECT_EQ(ReadWidgetText(edit), "-1") << "raised to the minimum";
        EXPECT_EQ(Outer(control.Get())->GetSpinValue(), -1);
    }
}

// An edit that keeps every value it is handed, as a content widget may.
class KeepingEdit final : public CLQEdit<RecordingTextEngine>
{
public:
    KeepingEdit() : CLQEdit(nullptr, 1) {}
    void AcceptState(uint32_t flag, IBDValue* value) override
    {
        // The RefPtr made from the raw pointer adds a reference, so the value outlives the call;
        // the base call then still writes the text.
        kept.emplace_back(value);
        CLQEdit::AcceptState(flag, value);
    }
    std::vector<RefPtr<IBDValue>> kept;
};

TEST_F(SpinControlsTest, TheEditMayKeepTheValuesItIsHanded)
{
    // The test keeps its own reference to the edit, because it reads the kept values from it at
    // the end.
    auto edit = RefPtr<KeepingEdit>::Adopt(new KeepingEdit());
    auto control = RefPtr<IQuiControl>::Adopt(CQuiSpin::MakeWithEdit(edit.Get()));
    ASSERT_NE(control.Get(), nullptr);
    IQuiSpinner* spinner = dynamic_cast<IQuiSpin*>(control.Get())->GetSpinner();
    spinner->SetMin(-12);
    spinner->SetStep(12);
    spinner->StepUp();
    spinner->StepDown();
    spinner->StepDown();
    spinner->StepDown();
    std::vector<std::string> texts;
    // Read after each step returned: a value made on the step's stack would be gone.
    for (const RefPtr<IBDValue>& value : edit->kept)
        texts.emplace_back(value ? value->GetString() : "(null)");
    // The first 0 is written when the spin is made. The steps then give 12, 0, -12 and, from -24
    // clamped, -12 again: a step that leaves the value as it was still writes it.
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "12", "0", "-12", "-12"}));
}

TEST_F(SpinControlsTest, StepsBelowOneStoreOne)
{
    IQuiSpinner* spinner = nullptr;
    RefPtr<IQuiControl> control = MakeKitControl("spin", "s");
    spinner = dynamic_cast<IQuiSpin*>(control.Get())->GetSpinner();
    // Pairs of the step given and the step stored. A step of 0 would never move the value and a
    // negative one would turn up into down, so anything below 1 becomes 1.
    const int32_t steps[][2] = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {1, 1}, {7, 7}, {INT_MAX, INT_MAX}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step[0]);
        spinner->SetStep(step[0]);
        EXPECT_EQ(spinner->GetStep(), step[1]);
    }
}

TEST_F(SpinControlsTest, TheButtonsGetOneNamedControlEach)
{
    RefPtr<IQuiControl> control = MakeKitControl("spin", "s");
    auto* spin = dynamic_cast<IQuiSpin*>(control.Get());
    auto* widget = dynamic_cast<CLQSpin*>(WidgetFromControl(control.Get()));
    struct Case
    {
        const char* name;
        // A pointer to a member function, so both getters run through the same checks.
        IQuiControl* (IQuiSpin::*get)();
        IGPWidgetImpl* widget;
    };
    const Case cases[] = {
        {"first_button", &IQuiSpin::GetFirstButton, widget->GetUpButton()},
        {"last_button", &IQuiSpin::GetLastButton, widget->GetDownButton()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IQuiControl* button = (spin->*c.get)();
        ASSERT_NE(button, nullptr);
        // The second call must return the same control, as callers may keep what the first one
        // gave them.
        EXPECT_EQ((spin->*c.get)(), button) << "made once";
        EXPECT_STREQ(button->GetName(), c.name);
        EXPECT_NE(dynamic_cast<IQuiButton*>(button), nullptr);
        // The button control stands for the button the spin already has and brings no new widget.
        EXPECT_EQ(WidgetFromControl(button), c.widget);
    }
    EXPECT_EQ(spin->GetFirstButtonSeat(), widget->GetButtonBox()->GetFirstSeat());
    EXPECT_EQ(spin->GetLastButtonSeat(), widget->GetButtonBox()->GetLastSeat());
    EXPECT_EQ(spin->GetButtonsSeat(), widget->GetButtonBox()->GetSeat(false));
    spin->SetButtonsDirection(0);
    EXPECT_EQ(spin->GetButtonsDirection(), 0);
    spin->SetButtonsDirection(255);
    EXPECT_EQ(spin->GetButtonsDirection(), 1) << "any direction but 0 is vertical";
}

TEST_F(SpinControlsTest, LayoutModeFourPutsTheContentBetweenTheButtonsAndBack)
{
    RefPtr<IQuiControl> control = MakeKitControl("spin", "s");
    auto* spin = dynamic_cast<IQuiSpin*>(control.Get());
    auto* widget = dynamic_cast<CLQSpin*>(WidgetFromControl(control.Get()));
    RefPtr<IQuiControl> content = MakeKitFace(0xFF00FF00);
    // Outside mode 4 the content sits in the spin's own first seat, next to the box that holds the
    // buttons.
    spin->SetContent(content.Get());
    EXPECT_EQ(spin->GetContent(), content.Get());
    EXPECT_EQ(spin->GetContentSeat(), widget->GetFirstSeat());

    spin->SetLayoutMode(4);
    EXPECT_EQ(spin->GetLayoutMode(), 4);
    // The content moves into the button box at index 1, between the up and down buttons, and the
    // content seat reported by the control moves with it.
    EXPECT_EQ(spin->GetContentSeat(), widget->GetButtonBox()->GetSeatAt(1)) << "the middle seat";
    EXPECT_EQ(widget->GetButtonBox()->GetWidgetAt(1), WidgetFromControl(content.Get()));
    EXPECT_EQ(spin->GetContent(), content.Get());
    // The two ends of int8_t and the value just past 4. Starting from mode 4 shows that a refused
    // mode keeps the current one and does not fall back to 0.
    for (int8_t refused : {static_cast<int8_t>(-128), static_cast<int8_t>(127), static_cast<int8_t>(5)}) {
        SCOPED_TRACE(refused);
        spin->SetLayoutMode(refused);
        EXPECT_EQ(spin->GetLayoutMode(), 4);
    }
    spin->SetLayoutMode(0);
    EXPECT_EQ(spin->GetLayoutMode(), 0);
    EXPECT_EQ(spin->GetContentSeat(), widget->GetFirstSeat()) << "back in front of the buttons";
    EXPECT_EQ(widget->GetFirstSeat()->GetWidget(), WidgetFromControl(content.Get()));
}

TEST_F(SpinControlsTest, AListenerAddedTwiceIsToldTwiceUntilOneEntryGoes)
{
    RefPtr<IQuiControl> control = MakeKitControl("spin", "s");
    auto* spin = dynamic_cast<IQuiSpin*>(control.Get());
    auto* widget = dynamic_cast<CLQSpin*>(WidgetFromControl(control.Get()));
    // Lives on the stack and is destroyed before the control, so its entries must be removed
    // before the test ends.
    CountingSpinner counted;
    spin->AddSpinner(&counted);
    spin->AddSpinner(&counted);
    spin->AddSpinner(nullptr);
    // Steps the widget directly, which tells its listeners; the control's own value changes
    // because the control is one of them.
    widget->Step(true);
    EXPECT_EQ(counted.ups, 2);
    EXPECT_EQ(Outer(control.Get())->GetSpinValue(), 1) << "the control is still a listener, once";
    // Takes out one of the two entries, so the step down is counted once and the value returns to
    // 0.
    spin->RemoveSpinner(&counted);
    widget->Step(false);
    EXPECT_EQ(counted.downs, 1);
    spin->RemoveSpinner(&counted);
    // No entry is left by now; removing once more, or removing null, must not touch the control's
    // own entry, as the last value of 1 shows.
    spin->RemoveSpinner(&counted);
    spin->RemoveSpinner(nullptr);
    widget->Step(true);
    EXPECT_EQ(counted.ups, 2);
    EXPECT_EQ(Outer(control.Get())->GetSpinValue(), 1);
}

TEST_F(ValueControlsTest, TabMovesTheFocusAmongTheSashsFocusersAndWraps)
{
    RefPtr<IQuiControl> control = MakeKitControl("sash", "sash");
    auto* sash = dynamic_cast<IQuiSash*>(control.Get());
    EXPECT_TRUE(sash->GetPassToContent());
    sash->SetPassToContent(false);
    EXPECT_FALSE(sash->GetPassToContent());
    sash->SetPassToContent(true);
    auto panel = MakeRef<CLKLayoutPanel>(1u);
    // Sized in advance, so the address of each element stays valid while the loop fills it.
    std::vector<RefPtr<IQuiControl>> faces(3);
    std::vector<RefPtr<IQuiControl>> focusers;
    for (int index = 0; index < 3; ++index) {
        focusers.push_back(MakeKitWrapping("focuser", 0xFF808080, &faces[index]));
        IGPWidgetSeatImpl* seat = panel->InsertChild(WidgetFromControl(focusers.back().Get()), false);
        // Rectangles 30 pixels wide at 10, 50 and 90, so the focusers do not overlap.
        panel->SetSeatRect(seat, CGPRect(10 + 40 * index, 10, 40 + 40 * index, 40));
    }
    // Set on the widget because the panel has no control of its own; it is taken out again at the
    // end, before the panel's reference goes.
    WidgetFromControl(control.Get())->SetWrappedWidget(panel.Get());
    Seat(control.Get(), CGPRect(0, 0, 200, 60));
    Redraw();
    dynamic_cast<CLQSash*>(WidgetFromControl(control.Get()))->SetActive(true);
    // Tab from no focus goes to the last focuser, then wraps to the first.
    const int expected[] = {2, 0, 1, 2};
    for (int focused : expected) {
        SCOPED_TRACE(focused);
        // A key going down (state 1), as the window hands it to the current sash.
        CWidgetKeyEvent record(&window, 1, Context(), root.Get());
        EXPECT_TRUE(WidgetFromControl(control.Get())->OnKey(kSashKeyTab, 0, 1, &record));
        // Looks at all three focusers, so a focus left behind on the former one is caught too.
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(dynamic_cast<IQuiFocuser*>(focusers[index].Get())->HasFocus(), index == focused);
    }
    WidgetFromControl(control.Get())->SetWrappedWidget(nullptr);
}

TEST_F(ValueControlsTest, TheRulerTakesItsDirectionFromTheFirstArgumentsNumber)
{
    struct Case
    {
        const char* name;
        std::vector<RefPtr<IBDValue>> values;
        uint8_t direction;
    };
    // No argument and an explicit 0 give the same direction.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"1", {KitByte(1)}, 1},
        {"0", {KitByte(0)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateRuler", "r", c.values);
        EXPECT_EQ(dynamic_cast<IQuiRuler*>(control.Get())->GetDirection(), c.direction);
    }
}

TEST_F(ValueControlsTest, TheRulersDirectionIsStoredWithoutAnArrangement)
{
    RefPtr<IQuiControl> control = MakeKitControl("ruler", "r");
    auto* ruler = dynamic_cast<IQuiRuler*>(control.Get());
    RefPtr<IQuiControl> thumb = MakeKitFace(0xFF000000);
    ruler->SetThumbControl(thumb.Get());
    EXPECT_EQ(ruler->GetThumbControl(), thumb.Get());
    EXPECT_NE(ruler->GetThumbSeat(), nullptr);
    EXPECT_NE(ruler->GetPainterManager(), nullptr);
    Seat(control.Get(), CGPRect(0, 0, 100, 20));
    Redraw();
    // Read after the first redraw, so the comparison below covers only what the direction calls
    // cause.
    const int rearranges = window.m_rearranges;
    for (uint8_t direction : {1, 2, 255, 0}) {
        SCOPED_TRACE(direction);
        ruler->SetDirection(direction);
        // Read from the widget's own setting, so the values 2 and 255 are seen exactly as stored.
        EXPECT_EQ(static_cast<CLQRuler*>(WidgetFromControl(control.Get()))->GetOwnDirection(), direction);
    }
    // The loop ended on 0, so this is a real change and still must not ask for an arrangement.
    ruler->SetDirection(1);
    EXPECT_EQ(ruler->GetDirection(), 1);
    EXPECT_EQ(window.m_rearranges, rearranges) << "no arrangement asked";
    ruler->SetThumbControl(nullptr);
    EXPECT_EQ(ruler->GetThumbControl(), nullptr);
}

using SavedValues = std::map<std::string, std::string>;

// Does the same as the spin fixture's Outer, which is protected and so out of reach for the
// lambdas in the table below.
CQuiSpin* SpinOuter(IQuiControl* control)
{
    return dynamic_cast<CQuiSpin*>(OuterFromInterface(control));
}

// A row has a title, the kind, the properties by name in the order they are set, and a check of
// the result. The order matters in the rows that set a value before its range.
const SavedValueCase kSavedValueCases[] = {
    {"slider range and position",
     "slider",
     {{"direction", "1"}, {"scale", "250"}, {"scale_pos", "75"}, {"page_size", "20"}},
     [](IQuiControl* c) {
         auto* slider = dynamic_cast<IQuiSlider*>(c);
         EXPECT_EQ(slider->GetDirection(), 1);
         EXPECT_EQ(slider->GetScale(), 250);
         EXPECT_EQ(slider->GetScalePos(), 75);
         EXPECT_EQ(slider->GetPageSize(), 20);
     }},
    // A position above the range in force when it is set keeps its place.
    {"slider position before its range",
     "slider",
     {{"scale_pos", "300"}, {"scale", "400"}},
     [](IQuiControl* c) {
         EXPECT_EQ(dynamic_cast<IQuiSlider*>(c)->GetScale(), 400);
         // 300 is above the default scale of 100 in force when it is set, and must not be cut to
         // it.
         EXPECT_EQ(dynamic_cast<IQuiSlider*>(c)->GetScalePos(), 300);
     }},
    {"spin value and bounds",
     "spin",
     {{"min", "-5"}, {"max", "99"}, {"step", "3"}, {"value", "42"}},
     [](IQuiControl* c) {
         IQuiSpinner* spinner = dynamic_cast<IQuiSpin*>(c)->GetSpinner();
         EXPECT_EQ(spinner->GetMin(), -5);
         EXPECT_EQ(spinner->GetMax(), 99);
         EXPECT_EQ(spinner->GetStep(), 3);
         EXPECT_EQ(SpinOuter(c)->GetSpinValue(), 42);
     }},
    {"spin value before its bounds",
     "spin",
     {{"value", "150"}, {"max", "99"}, {"min", "120"}},
     [](IQuiControl* c) {
         // Setting by name does not clamp as a step does: 150 stays above the maximum of 99, and a
         // minimum above the maximum is kept as well.
         EXPECT_EQ(SpinOuter(c)->GetSpinValue(), 150);
         EXPECT_EQ(dynamic_cast<IQuiSpin*>(c)->GetSpinner()->GetMax(), 99);
         EXPECT_EQ(dynamic_cast<IQuiSpin*>(c)->GetSpinner()->GetMin(), 120);
     }},
    {"spin at the lowest int",
     "spin",
     {{"min", "-2147483648"}, {"value", "-2147483648"}},
     [](IQuiControl* c) {
         // Both numbers are one below the default minimum, so neither may be cut to it.
         EXPECT_EQ(dynamic_cast<IQuiSpin*>(c)->GetSpinner()->GetMin(), INT_MIN);
         EXPECT_EQ(SpinOuter(c)->GetSpinValue(), INT_MIN);
     }},
};

// Each value set by name, as a form reader sets it from text, is saved under its name and
// read back by it; a position set before its range keeps its place.
TEST_F(ValueControlsTest, RangesAndPositionsSetByNameAreSavedAndReadBack)
{
    for (const SavedValueCase& c : kSavedValueCases)
        ExpectSavedAndReadBack(c);
}

// What a step or a drag leaves is what is saved.
TEST_F(SpinControlsTest, AStepClampedByTheBoundsIsSavedAsShown)
{
    RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateSpin", "spin", {KitBool(true)});
    control->SetPropertyText("max", "10");
    control->SetPropertyText("step", "4");
    // The steps give 4, 8 and then 12, which the maximum cuts to 10.
    for (int i = 0; i < 3; ++i)
        Outer(control.Get())->StepUp();
    EXPECT_EQ(Outer(control.Get())->GetSpinValue(), 10);
    // The whole map is compared, so an extra entry fails too: the minimum was never changed and is
    // not among the saved values.
    EXPECT_EQ(SavedValuesOf(control.Get()), (SavedValues{{"max", "10"}, {"step", "4"}, {"value", "10"}}));
    RefPtr<IQuiControl> loaded = SaveAndLoadControl(control.Get());
    ASSERT_NE(loaded.Get(), nullptr);
    EXPECT_EQ(Outer(loaded.Get())->GetSpinValue(), 10);
}

// A form saved before these values were: the controls read back with their defaults, and
// a fresh control saves nothing beyond its id and name. Numbers in any other kind of value
// are refused.
TEST_F(ValueControlsTest, AFormWithoutTheValuesReadsBackWithTheDefaults)
{
    // The defaults checked after loading are those of the creation test, taken from the same
    // table.
    for (const ValueKindRow& row : kValueKindRows)
        ExpectFreshReadsBackFresh(row.kind, row.defaults);
    RefPtr<IQuiControl> slider = MakeKitControl("slider", "s");
    // The text reads as a number, but the value is made with its flag clear, so the slider refuses
    // it by its kind and not by its content.
    auto unflagged = MakeRef<CLQValue>("70", CLQValue::Flag::Clear);
    EXPECT_EQ(slider->SetProperty("scale", unflagged.Get(), 0, 0), kCallBadArgumentKind);
    // A refused value changes nothing: the scale is still the default 100.
    EXPECT_EQ(dynamic_cast<IQuiSlider*>(slider.Get())->GetScale(), 100);
    EXPECT_EQ(slider->SetProperty("scale", nullptr, 0, 0), kCallBadArgumentKind);
}

} // namespace
