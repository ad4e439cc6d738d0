/*
 * Drives the check, radio and radio group controls through their public interfaces, through clicks
 * on a drawn window and through saved forms. The check fixture seats one check with two looks and
 * two side faces. The radio fixture builds on it to seat radios in a row that share a chooser.
 * Most tests run a table of builds or inputs through the same steps, and a redraw comes before
 * each click, so the click meets the state just set. Reference counts are compared as exact
 * numbers, which makes the order in which references are taken and dropped part of what is tested.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiActionButtonBinding.h"
#include "QUI/IQuiCheck.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiRadio.h"
#include "QUI/IQuiRadioGroup.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/SavedForm.h"
#include "gui/layouts/behaviours/CLQActionButton.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/elements/CLQRadioGroup.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/layouts/panel/CLKLayoutPanel.h"
#include "gui/layouts/radio/CLQRadio.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

const CGPRect kCheckRect{10, 10, 110, 40};

// A standing control over a single-line edit: its value is the edit's text.
class TextControl final : public CQuiControlX
{
public:
    // The object is handed out through its inner interface, and Adopt takes over the reference it
    // was created with, so the returned RefPtr is the one owner. The private constructor and
    // destructor leave this as the only way to make one.
    static RefPtr<IQuiControl> Make(const char* text)
    {
        auto* edit = new CLQEdit<RecordingTextEngine>(nullptr, 1);
        edit->SetText(text);
        return RefPtr<IQuiControl>::Adopt((new TextControl(edit))->GetInner());
    }
    IQuiControl* GetInner() override { return &m_inner; }

private:
    explicit TextControl(IGPWidgetImpl* widget) { AttachWidget(widget); }
    ~TextControl() override = default;

    // Adds nothing of its own. The inherited constructors let the member below be built from the
    // outer object.
    class Impl final : public CQuiControlXInner<IQuiControlX>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };
    // The default initialiser runs before the constructor's body, so the inner object already
    // exists when AttachWidget is called.
    Impl m_inner{this};
};

// Makes a value holding a text. The tests hand it to SetValue as input, and also to GetValue as
// the place where the answer is written.
RefPtr<IBDValue> TextValue(const char* text)
{
    return RefPtr<IBDValue>::Adopt(new CLQValue(text, CLQValue::Flag::Set));
}

// Keeps the parts of the check seated last. SeatCheck overwrites check, looks and sides at each
// call, so a test that seats several in a loop uses one at a time and empties the window with
// top->RemoveAllChildren before the next.
class CheckRadioControlsTest : public ControlKitTest
{
protected:
    // A check from the creator with its two looks (page 0 grey, page 1 black) and a face on
    // each side, seated at the check's rectangle.
    RefPtr<IQuiControl> SeatCheck(std::vector<RefPtr<IBDValue>> values = {})
    {
        RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateCheck", "check", values);
        // Borrowed, not counted: check is good only while the caller keeps the control this method
        // returns.
        check = dynamic_cast<IQuiCheck*>(control.Get());
        looks[0] = MakeKitFace(0xFF808080);
        looks[1] = MakeKitFace(0xFF000000);
        sides[0] = MakeKitFace(0xFF0000FF);
        sides[1] = MakeKitFace(0xFF00FF00);
        // The order of the two AddState calls decides the pages: the first look is what an
        // unchecked check shows, the second what a checked one shows.
        check->AddState(looks[0].Get());
        check->AddState(looks[1].Get());
        check->SetFirstControl(sides[0].Get());
        check->SetLastControl(sides[1].Get());
        Seat(control.Get(), kCheckRect);
        return control;
    }
    // Works on the check seated last. The tests ask for it after a redraw, when the button has its
    // place.
    CGPPoint ButtonCentre() { return KitCentreOf(ButtonOf(check)); }
    // Finds the button in either build. With the button outside, it is the control's own widget;
    // otherwise the widget is a box and the button stands in its middle seat, between the two
    // sides.
    static CLQActionButton* ButtonOf(IQuiCheck* control)
    {
        IGPWidgetImpl* widget = WidgetFromControl(control);
        if (auto* button = dynamic_cast<CLQActionButton*>(widget))
            return button;
        return dynamic_cast<CLQActionButton*>(dynamic_cast<CLKLayoutBox*>(widget)->GetWidgetAt(1));
    }
    // Side 0 is the first control and side 1 the last. A side that follows the check reads 1 while
    // checked and 3 while unchecked; the tests put 2 there to recognise a side that nobody
    // touched.
    uint8_t SideVisibility(int side) { return WidgetFromControl(sides[side].Get())->GetVisibility(); }

    // Stays null until SeatCheck has run.
    IQuiCheck* check = nullptr;
    RefPtr<IQuiControl> looks[2];
    RefPtr<IQuiControl> sides[2];
};

// "CreateCheck" reads (layered, button outside), both false when missing.
TEST_F(CheckRadioControlsTest, TheCheckIsBuiltAsItsArgumentsSay)
{
    struct Case
    {
        const char* name;
        std::vector<RefPtr<IBDValue>> values;
        bool layered;
        bool buttonOutside;
    };
    // The first row passes no values at all, which must build the same as two values of false.
    const Case cases[] = {
        {"no arguments", {}, false, false},
        {"layered", {KitBool(true), KitBool(false)}, true, false},
        {"button outside", {KitBool(false), KitBool(true)}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made straight from the creator and not through SeatCheck, so the side seats are still
        // empty and the defaults can be read.
        RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateCheck", "check", c.values);
        auto* made = dynamic_cast<IQuiCheck*>(control.Get());
        ASSERT_NE(made, nullptr);
        IGPWidgetImpl* widget = WidgetFromControl(control.Get());
        CLQActionButton* button = ButtonOf(made);
        ASSERT_NE(button, nullptr);
        // The nesting turns round with the second argument. By default the box is the control's
        // widget and the button sits in it; with the button outside, the button is the widget and
        // the box is what it wraps.
        auto* box = dynamic_cast<CLKLayoutBox*>(c.buttonOutside ? button->GetInnerWidget() : widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(widget == button, c.buttonOutside);
        EXPECT_EQ(box->GetSeatCount(), 3);
        EXPECT_EQ(box->GetWidgetAt(0), nullptr);
        EXPECT_EQ(box->GetWidgetAt(2), nullptr);
        // The state part takes the place the button leaves: the box's middle seat when the button
        // is outside, the button's inner widget when it is in the box.
        IGPWidgetImpl* state = c.buttonOutside ? box->GetWidgetAt(1) : button->GetInnerWidget();
        EXPECT_EQ(dynamic_cast<CLKLayoutLayer*>(state) != nullptr, c.layered);
        EXPECT_EQ(dynamic_cast<CLKLayoutFlip*>(state) != nullptr, !c.layered);
        EXPECT_EQ(made->GetSpacing(), 3);
        EXPECT_FALSE(made->IsChecked());
        EXPECT_FALSE(made->GetFirstFollows());
        EXPECT_FALSE(made->GetLastFollows());
        // The binding belongs to the outer object, not to the inner interface the test holds, so
        // the outer one is looked up first. Both sides are then pointers to the same interface and
        // can be compared.
        EXPECT_EQ(made->GetActionBinding(), dynamic_cast<IQuiActionButtonBinding*>(OuterFromInterface(made)));
    }
}

// Each state part, under the button or holding the row, steps with the clicks: a layer
// once ignored the count its button pushed and stayed as SetChecked left it.
TEST_F(CheckRadioControlsTest, ClicksToggleTheCheckAndTheFollowingSideOnly)
{
    struct Case
    {
        const char* name;
        std::vector<RefPtr<IBDValue>> values;
    };
    // All four pairings of the two arguments, since the clicks travel a different way to the state
    // part in each.
    const Case cases[] = {
        {"flip", {}},
        {"layer", {KitBool(true)}},
        {"flip, button outside", {KitBool(false), KitBool(true)}},
        {"layer, button outside", {KitBool(true), KitBool(true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = SeatCheck(c.values);
        // Following takes effect at once and does not wait for the next change: the check is
        // unchecked, so the first side goes to 3 here.
        check->SetFirstFollows(true);
        EXPECT_EQ(SideVisibility(0), 3) << "unchecked when switched on";
        check->SetLastFollows(false);
        EXPECT_EQ(SideVisibility(1), 1) << "switched off";
        // The check itself writes only 1 or 3, so a 2 that is still there after a click proves the
        // last side was left alone.
        WidgetFromControl(sides[1].Get())->SetVisibility(2);
        KitEventHandler clicks;
        // Listens on the control and not on its button, so it hears a click only if the check lets
        // it through.
        control->AddEventHandler(&clicks, 0, 2, false);
        Redraw();
        const CGPPoint centre = ButtonCentre();

        // The first side goes 3, 1, 3 over two clicks while the last side stays at 2.
        EXPECT_TRUE(Click(centre));
        EXPECT_TRUE(check->IsChecked());
        EXPECT_EQ(SideVisibility(0), 1);
        EXPECT_EQ(SideVisibility(1), 2) << "the last side does not follow";
        Redraw();
        EXPECT_TRUE(Click(centre));
        EXPECT_FALSE(check->IsChecked());
        EXPECT_EQ(SideVisibility(0), 3);
        EXPECT_EQ(SideVisibility(1), 2);
        // The next click must count on from the state set here. A button that kept its own count
        // from the two earlier clicks would check again instead of unchecking.
        check->SetChecked(true);
        Redraw();
        EXPECT_TRUE(Click(centre));
        EXPECT_FALSE(check->IsChecked()) << "a click after SetChecked(true) unchecks";
        int clickEvents = 0;
        // Only the clicks are counted, as the handler may have recorded other events as well.
        // Three clicks were made, and SetChecked must add none.
        for (const std::string& operation : clicks.Operations())
            clickEvents += operation == "OnClick" ? 1 : 0;
        EXPECT_EQ(clickEvents, 3) << "the check never consumes the click";
        // The handler is a local of this round, so it has to be taken off before it goes out of
        // scope.
        control->RemoveEventHandler(&clicks);
        // Clears the window, since the next round seats its check at the same rectangle.
        top->RemoveAllChildren(false);
    }
}

TEST_F(CheckRadioControlsTest, SetCheckedMovesTheStatePartAndOnlyTheFollowingSides)
{
    struct Case
    {
        const char* name;
        bool layered;
        bool firstFollows;
        uint8_t firstChecked;
        uint8_t firstUnchecked;
    };
    // The last two columns are the first side's visibility after SetChecked(true) and after
    // SetChecked(false). Where nothing follows, both are the 2 the test put there.
    const Case cases[] = {
        {"flip, no side follows", false, false, 2, 2},
        {"layer, no side follows", true, false, 2, 2},
        {"flip, the first follows", false, true, 1, 3},
        {"layer, the first follows", true, true, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = SeatCheck({KitBool(c.layered)});
        // Must come before the visibilities are set to 2: switching the following on writes the
        // side's visibility at once and would replace the 2.
        check->SetFirstFollows(c.firstFollows);
        WidgetFromControl(sides[0].Get())->SetVisibility(2);
        WidgetFromControl(sides[1].Get())->SetVisibility(2);
        // With the first side following, it goes 2, 1, 3 over the two calls. The last side was
        // never told to follow and stays at 2 in every row.
        check->SetChecked(true);
        EXPECT_TRUE(check->IsChecked());
        EXPECT_EQ(SideVisibility(0), c.firstChecked);
        EXPECT_EQ(SideVisibility(1), 2);
        check->SetChecked(false);
        EXPECT_FALSE(check->IsChecked());
        EXPECT_EQ(SideVisibility(0), c.firstUnchecked);
        EXPECT_EQ(SideVisibility(1), 2);
        top->RemoveAllChildren(false);
    }
}

// Alignment 0 (2): the first (last) control's value while checked; otherwise the state.
TEST_F(CheckRadioControlsTest, TheValueIsTheSideControlsWhileCheckedOrTheCheckedState)
{
    // Not seated in the window: reading and setting values needs neither an arrangement nor a
    // click.
    RefPtr<IQuiControl> control = MakeKitControl("check", "c");
    auto* made = dynamic_cast<IQuiCheck*>(control.Get());
    RefPtr<IQuiControl> pages[] = {MakeKitFace(0xFF808080), MakeKitFace(0xFF000000)};
    made->AddState(pages[0].Get());
    made->AddState(pages[1].Get());
    // The sides are edits with different texts, so the text that comes back tells which side
    // answered.
    RefPtr<IQuiControl> first = TextControl::Make("first text");
    RefPtr<IQuiControl> last = TextControl::Make("last text");
    made->SetFirstControl(first.Get());
    made->SetLastControl(last.Get());
    struct Case
    {
        uint8_t alignment;
        bool checked;
        const char* expected; // null: the checked state as a bool
    };
    // Alignments 1 and 3 name no side, so they give the state even while checked, as 0 and 2 do
    // while unchecked.
    const Case cases[] = {
        {0, true, "first text"}, {0, false, nullptr}, {2, true, "last text"},
        {2, false, nullptr},     {1, true, nullptr},  {3, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("alignment " + std::to_string(c.alignment) + (c.checked ? " checked" : " unchecked"));
        made->SetAlignment(c.alignment);
        EXPECT_EQ(made->GetAlignment(), c.alignment);
        made->SetChecked(c.checked);
        // A new value for each row, so an answer left over from the row before cannot pass for
        // this one.
        RefPtr<IBDValue> value = TextValue("");
        control->GetValue(value.Get());
        if (c.expected != nullptr)
            EXPECT_STREQ(value->GetString(), c.expected);
        else
            EXPECT_EQ(value->GetBool(), c.checked);
    }

    made->SetAlignment(0);
    made->SetChecked(false);
    // One call does two things at alignment 0: the text "1" checks the control, and the same value
    // is handed on to the first side.
    control->SetValue(TextValue("1").Get());
    EXPECT_TRUE(made->IsChecked());
    RefPtr<IBDValue> read = TextValue("");
    first->GetValue(read.Get());
    EXPECT_STREQ(read->GetString(), "1") << "the first control took the value";
    control->SetValue(TextValue("0").Get());
    EXPECT_FALSE(made->IsChecked());
    // From here the state must still change, but neither side may receive the value. The last side
    // therefore still has the text it was made with.
    made->SetAlignment(1);
    control->SetValue(TextValue("1").Get());
    EXPECT_TRUE(made->IsChecked());
    last->GetValue(read.Get());
    EXPECT_STREQ(read->GetString(), "last text") << "alignment 1 hands no side a value";
    // A null value is accepted in both directions; all that is asked of these two calls is that
    // they return.
    control->GetValue(nullptr);
    control->SetValue(nullptr);
}

TEST_F(CheckRadioControlsTest, AFlipBoundThroughTheActionBindingStepsWithTheCheck)
{
    RefPtr<IQuiControl> control = SeatCheck();
    // This flip is never put in the window, so only the binding can move it. Its two empty seats
    // give it the pages 0 and 1 to step between.
    auto flip = RefPtr<CLKLayoutFlip>::Adopt(new CLKLayoutFlip(false, true, 1));
    flip->AppendEmptySeat();
    flip->AppendEmptySeat();
    ASSERT_TRUE(check->GetActionBinding()->BindNextWidget(flip.Get(), 1));
    // The refusal matters beyond the return value: a flip bound twice could step twice for one
    // click and seem not to move.
    EXPECT_FALSE(check->GetActionBinding()->BindNextWidget(flip.Get(), 1)) << "bound once";
    Redraw();
    const CGPPoint centre = ButtonCentre();
    // Three clicks take the flip to 1, back round to 0 and to 1 again, and the check must agree
    // with it after each.
    for (int32_t expected : {1, 0, 1}) {
        Click(centre);
        EXPECT_EQ(flip->GetIndex(), expected);
        EXPECT_EQ(check->IsChecked(), expected == 1);
        Redraw();
    }
    // The flip is declared after the control, so its reference goes first at the end of the test.
    // Unbinding here leaves the button with no flip to step by then.
    check->GetActionBinding()->UnbindWidget(flip.Get());
}

TEST_F(CheckRadioControlsTest, NullControlsAndSeatsChangeNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("check", "c");
    auto* made = dynamic_cast<IQuiCheck*>(control.Get());
    // Nothing is added for a null look, and the null result tells the caller so.
    EXPECT_EQ(made->AddState(nullptr), nullptr);
    made->SetFirstControl(nullptr);
    made->SetLastControl(nullptr);
    EXPECT_EQ(made->GetFirstControl(), nullptr);
    EXPECT_EQ(made->GetLastControl(), nullptr);
    EXPECT_NE(made->GetArrangeSetting(), nullptr);
    // Asking again gives the same setting, so changes made through one pointer are seen through
    // the other.
    EXPECT_EQ(made->GetArrangeSetting(), made->GetArrangeSetting());
    // A negative spacing is kept as given and not raised to zero.
    made->SetSpacing(-7);
    EXPECT_EQ(made->GetSpacing(), -7);
    EXPECT_EQ(made->GetDirection(), 0);
    // Nothing is read back after these last two calls; they only have to be accepted by a check
    // with no parts.
    made->SetBoxMode(255);
    made->SetMarginsHV(2, 3);
}

// A check made by kind (as a form makes it) has no looks yet: it keeps the state it is
// given and its flip shows it once both looks are in. The layered part holds it at once.
TEST_F(CheckRadioControlsTest, ACheckWithoutItsLooksKeepsItsStateUntilTheyCome)
{
    // The true round is the telling one, because a flip that merely started on its first page
    // would already look right for false.
    for (bool checked : {true, false}) {
        SCOPED_TRACE(checked);
        RefPtr<IQuiControl> control = MakeKitControl("check", "c");
        auto* made = dynamic_cast<IQuiCheck*>(control.Get());
        // Set before any look is there, so there is no page to turn to and the control itself must
        // remember the state.
        made->SetChecked(checked);
        EXPECT_EQ(made->IsChecked(), checked);
        RefPtr<IQuiControl> off = MakeKitFace(0xFF808080);
        RefPtr<IQuiControl> on = MakeKitFace(0xFF000000);
        made->AddState(off.Get());
        EXPECT_EQ(made->IsChecked(), checked) << "one look cannot show it yet";
        made->AddState(on.Get());
        EXPECT_EQ(made->IsChecked(), checked);
        // The check was made without values, so its button sits in the box and the flip is what
        // the button wraps.
        auto* flip = dynamic_cast<CLKLayoutFlip*>(ButtonOf(made)->GetInnerWidget());
        ASSERT_NE(flip, nullptr);
        EXPECT_EQ(flip->GetIndex(), checked ? 1 : 0) << "the flip shows the kept state";
        // With both looks in, a change reaches the flip at once: after true it goes from page 1 to
        // page 0.
        made->SetChecked(!checked);
        EXPECT_EQ(flip->GetIndex(), checked ? 0 : 1);
    }
}

// Saved and read back by name as a form does, for both kinds.
struct CheckedKind
{
    const char* kind;
    // The two interfaces are asked separately, so each kind brings its own cast. The control
    // passed must be of that kind, as the cast is not checked.
    bool (*isChecked)(IQuiControl* control);
};
const CheckedKind kCheckedKinds[] = {
    {"check", [](IQuiControl* c) { return dynamic_cast<IQuiCheck*>(c)->IsChecked(); }},
    {"radio", [](IQuiControl* c) { return dynamic_cast<IQuiRadio*>(c)->IsChecked(); }},
};

using SavedValues = std::map<std::string, std::string>;

// The state set by name (as a form reader sets it, from text) is saved under that name and
// read back by it into a new control of the kind; an unchecked control saves nothing.
TEST_F(CheckRadioControlsTest, TheCheckedStateSetByNameIsSavedAndReadBack)
{
    struct Case
    {
        const char* text;
        bool checked;
    };
    // Several spellings stand for checked, and all of them are saved in the one form "1".
    const Case cases[] = {{"1", true}, {"true", true}, {"yes", true}, {"0", false}, {"false", false}};
    for (const CheckedKind& kind : kCheckedKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.kind) + " " + c.text);
            RefPtr<IQuiControl> control = MakeKitControl(kind.kind, "choice");
            // Checked first on purpose: "0" and "false" then have to undo something. Without this
            // line they would pass even if the text were ignored, as a new control is unchecked.
            control->SetPropertyText("checked", "1");
            control->SetPropertyText("checked", c.text);
            ASSERT_EQ(kind.isChecked(control.Get()), c.checked);
            // The control's name is not among these values although it has one; it is compared by
            // itself after loading.
            EXPECT_EQ(SavedValuesOf(control.Get()),
                      (c.checked ? SavedValues{{"checked", "1"}} : SavedValues{}));
            RefPtr<IQuiControl> loaded = SaveAndLoadControl(control.Get());
            ASSERT_NE(loaded.Get(), nullptr);
            EXPECT_STREQ(loaded->GetName(), "choice");
            EXPECT_EQ(kind.isChecked(loaded.Get()), c.checked);
            // Saving the loaded control again must give the same bytes, which also catches a
            // difference outside the values compared above.
            EXPECT_EQ(SavedFormBytes(loaded.Get()), SavedFormBytes(control.Get()));
        }
    }
}

// The bytes of a stored text: its 32-bit length, low byte first, then the text.
std::string StoredText(const std::string& text)
{
    const auto length = static_cast<uint32_t>(text.size());
    std::string stored;
    // Shifting out one byte at a time fixes the order whatever the machine's own byte order is.
    for (int shift : {0, 8, 16, 24})
        stored += static_cast<char>((length >> shift) & 0xFF);
    return stored + text;
}

// A node of the kind with the properties given as texts, and no children.
std::string StoredNode(const char* kind, const std::vector<std::pair<std::string, std::string>>& properties)
{
    std::string node = StoredText(kind);
    // Each property is its name, the letter S and its text. The name "name" with the text "old"
    // takes 8 + 1 + 7 = 16 bytes.
    for (const auto& [name, text] : properties)
        node += StoredText(name) + "S" + StoredText(text);
    return node + std::string(4, '\xFF') + "e";
}

// A form written before the state was saved has no "checked": it reads back unchecked. A
// name no table knows, as a later form may hold, is passed over and the rest still read.
TEST_F(CheckRadioControlsTest, AFormWithoutTheStateOrWithUnknownNamesStillReads)
{
    for (const CheckedKind& kind : kCheckedKinds) {
        SCOPED_TRACE(kind.kind);
        RefPtr<IQuiControl> plain = LoadSavedForm(StoredNode(kind.kind, {{"name", "old"}}));
        ASSERT_NE(plain.Get(), nullptr);
        EXPECT_STREQ(plain->GetName(), "old");
        EXPECT_FALSE(kind.isChecked(plain.Get()));
        // The unknown name stands before "checked", so the reader has to step over its whole text
        // correctly to reach the state behind it.
        RefPtr<IQuiControl> later =
            LoadSavedForm(StoredNode(kind.kind, {{"shimmer", "7"}, {"checked", "1"}}));
        ASSERT_NE(later.Get(), nullptr);
        EXPECT_TRUE(kind.isChecked(later.Get()));
        // The unknown property is not carried along: saving the control again writes only what it
        // knows.
        EXPECT_EQ(SavedValuesOf(later.Get()), (SavedValues{{"checked", "1"}}));
    }
}

// What a click leaves is saved, whichever part holds the state.
TEST_F(CheckRadioControlsTest, ACheckClickedOnIsSavedCheckedInEveryBuild)
{
    // The values are (layered, button outside): flip, layer, then the same two with the button
    // outside.
    const std::vector<RefPtr<IBDValue>> builds[] = {
        {}, {KitBool(true)}, {KitBool(false), KitBool(true)}, {KitBool(true), KitBool(true)}};
    for (const auto& values : builds) {
        SCOPED_TRACE(values.size());
        RefPtr<IQuiControl> control = SeatCheck(values);
        Redraw();
        EXPECT_TRUE(Click(ButtonCentre()));
        ASSERT_TRUE(check->IsChecked());
        EXPECT_EQ(SavedValuesOf(control.Get()), (SavedValues{{"checked", "1"}}));
        // The state is read from the loaded control through its own cast, since check still points
        // at the one that was clicked.
        RefPtr<IQuiControl> loaded = SaveAndLoadControl(control.Get());
        ASSERT_NE(loaded.Get(), nullptr);
        EXPECT_TRUE(dynamic_cast<IQuiCheck*>(loaded.Get())->IsChecked());
        top->RemoveAllChildren(false);
    }
}

// Adds what radios need to the kit of the check tests. These tests never call SeatCheck, so check,
// looks and sides stay empty here.
class RadioControlsTest : public CheckRadioControlsTest
{
protected:
    // A radio with a grey unchecked look and a black checked one, seated in a row.
    RefPtr<IQuiControl> SeatRadio(int index, CQuiRadioChooser* chooser)
    {
        RefPtr<IQuiControl> control = MakeKitControl("radio", "radio");
        auto* radio = dynamic_cast<IQuiRadio*>(control.Get());
        // The fixture keeps a reference to each look, so the looks last until the test is over.
        // The radio is given the one just added, before the next is pushed.
        looksOf.push_back(MakeKitFace(0xFF808080));
        radio->SetUncheckedControl(looksOf.back().Get());
        looksOf.push_back(MakeKitFace(0xFF000000));
        radio->SetCheckedControl(looksOf.back().Get());
        radio->SetRadioChooser(chooser);
        // Each radio is 30 wide with a gap of 10 to the next: index 1 gets (50, 10, 80, 40). Their
        // centres never fall into one another.
        Seat(control.Get(), CGPRect(10 + 40 * index, 10, 40 + 40 * index, 40));
        return control;
    }
    static IQuiRadio* Radio(const RefPtr<IQuiControl>& control)
    {
        return dynamic_cast<IQuiRadio*>(control.Get());
    }
    // Gives the states in the order of the radios, so one comparison shows both who is checked and
    // who is not.
    std::vector<bool> Checked(const std::vector<RefPtr<IQuiControl>>& radios)
    {
        std::vector<bool> checked;
        for (const RefPtr<IQuiControl>& radio : radios)
            checked.push_back(Radio(radio)->IsChecked());
        return checked;
    }

    std::vector<RefPtr<IQuiControl>> looksOf;
};

TEST_F(RadioControlsTest, ThreeRadiosOfOneChooserKeepOneChecked)
{
    auto chooser = RefPtr<CQuiRadioChooser>::Adopt(GetToolkitObject()->CreateRadioChooser());
    std::vector<RefPtr<IQuiControl>> radios;
    for (int index = 0; index < 3; ++index)
        radios.push_back(SeatRadio(index, chooser.Get()));
    // Three radios and the local chooser make 4. A radio that took two references, or none, would
    // show here.
    EXPECT_EQ(KitCountOf(chooser.Get()), 4) << "each radio holds one reference";
    Redraw();
    EXPECT_TRUE(Click(KitCentreOf(WidgetFromControl(radios[1].Get()))));
    EXPECT_EQ(Checked(radios), (std::vector<bool>{false, true, false}));
    Redraw();
    // The state is set from code, not by a click, so the redraw that follows is needed before the
    // others can be expected to have given way.
    Radio(radios[2])->SetChecked(true);
    Redraw();
    EXPECT_EQ(Checked(radios), (std::vector<bool>{false, false, true}))
        << "the checked radio joins the chooser at its arrangement";
    EXPECT_TRUE(Click(KitCentreOf(WidgetFromControl(radios[0].Get()))));
    EXPECT_EQ(Checked(radios), (std::vector<bool>{true, false, false}));
}

TEST_F(RadioControlsTest, ANullChooserLeavesTheRadioOnItsOwn)
{
    auto chooser = RefPtr<CQuiRadioChooser>::Adopt(GetToolkitObject()->CreateRadioChooser());
    std::vector<RefPtr<IQuiControl>> radios = {SeatRadio(0, chooser.Get()), SeatRadio(1, chooser.Get())};
    Redraw();
    Click(KitCentreOf(WidgetFromControl(radios[0].Get())));
    ASSERT_TRUE(Radio(radios[0])->IsChecked());

    // Two radios and the test hold 3 references. Handing over the same chooser must leave 3, and
    // the null after it must bring the count to 2.
    Radio(radios[1])->SetRadioChooser(chooser.Get());
    EXPECT_EQ(KitCountOf(chooser.Get()), 3) << "the same chooser again is held once";
    Radio(radios[1])->SetRadioChooser(nullptr);
    EXPECT_EQ(KitCountOf(chooser.Get()), 2) << "released once";
    EXPECT_EQ(Radio(radios[1])->GetRadioChooser(), nullptr);
    // The widget has a link of its own to the group, which must be cleared together with the
    // control's.
    EXPECT_EQ(dynamic_cast<CLQRadio*>(WidgetFromControl(radios[1].Get()))->GetRadioGroup(), nullptr);
    Redraw();
    Click(KitCentreOf(WidgetFromControl(radios[1].Get())));
    EXPECT_EQ(Checked(radios), (std::vector<bool>{true, true})) << "it checks without unchecking others";
    // A null is also accepted when the radio has no chooser left.
    Radio(radios[1])->SetRadioChooser(nullptr);
}

// The radio holding the only reference is handed its own chooser again: it is taken before
// the old one goes, so it is never freed in between.
TEST_F(RadioControlsTest, ItsOwnChooserSetAgainStaysWhenTheRadioHoldsItAlone)
{
    RefPtr<IQuiControl> control = MakeKitControl("radio", "r");
    IQuiRadio* radio = Radio(control);
    // A plain pointer that outlives the block below. It adds no reference, so the count read
    // afterwards is the radio's alone.
    CQuiRadioChooser* own = nullptr;
    {
        // When the block ends this reference goes, and the count falls from 2 to 1.
        auto chooser = RefPtr<CQuiRadioChooser>::Adopt(GetToolkitObject()->CreateRadioChooser());
        radio->SetRadioChooser(chooser.Get());
        own = chooser.Get();
    }
    ASSERT_EQ(KitCountOf(own), 1);
    // The count must go 1, 2, 1. Releasing first would take it to 0 and free the chooser that is
    // about to be set.
    radio->SetRadioChooser(radio->GetRadioChooser());
    EXPECT_EQ(radio->GetRadioChooser(), own);
    EXPECT_EQ(KitCountOf(own), 1);
    EXPECT_EQ(dynamic_cast<CLQRadio*>(WidgetFromControl(control.Get()))->GetRadioGroup(),
              RadioWidgetChooserOf(own));
    // Drops the last reference, so own must not be used after this line.
    radio->SetRadioChooser(nullptr);
}

// Lets every radio go of its chooser when a page changes: the last reference to the
// chooser goes while the chooser is still telling the radios.
class ChooserDropper final : public IQuiControlEvent
{
public:
    bool OnIndexChanged(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        for (const RefPtr<IQuiControl>& radio : *radios)
            dynamic_cast<IQuiRadio*>(radio.Get())->SetRadioChooser(nullptr);
        // Counts the page changes heard, so the test can tell that the chooser really was dropped
        // during the click.
        ++heard;
        return false;
    }
    // Borrowed from the test, and must be set before the first event, as the handler uses it
    // without a check.
    std::vector<RefPtr<IQuiControl>>* radios = nullptr;
    int heard = 0;
};

TEST_F(RadioControlsTest, AChooserReleasedWhileAClickIsToldToTheRadiosStaysUntilTheClickEnds)
{
    std::vector<RefPtr<IQuiControl>> radios;
    {
        // Only the two radios hold the chooser once this block ends, so the dropper can release it
        // completely.
        auto chooser = RefPtr<CQuiRadioChooser>::Adopt(GetToolkitObject()->CreateRadioChooser());
        for (int index = 0; index < 2; ++index)
            radios.push_back(SeatRadio(index, chooser.Get()));
    }
    Redraw();
    // This click comes before the dropper is attached, so heard counts only what the second click
    // causes.
    Click(KitCentreOf(WidgetFromControl(radios[0].Get())));
    ASSERT_TRUE(Radio(radios[0])->IsChecked());
    Redraw();
    ChooserDropper dropper;
    dropper.radios = &radios;
    radios[0]->AddEventHandler(&dropper, 0, 2, false);
    // Choosing the second radio turns the first one's page back. That calls the dropper, which
    // takes the chooser from both radios in the middle of the click; the first must still end
    // unchecked and the second checked.
    Click(KitCentreOf(WidgetFromControl(radios[1].Get())));
    EXPECT_GE(dropper.heard, 1);
    EXPECT_EQ(Radio(radios[0])->GetRadioChooser(), nullptr);
    EXPECT_FALSE(Radio(radios[0])->IsChecked());
    EXPECT_TRUE(Radio(radios[1])->IsChecked());
    // The dropper is a local declared after the radios and would go before them, so it is detached
    // first.
    radios[0]->RemoveEventHandler(&dropper);
}

TEST_F(RadioControlsTest, TheLooksSidesAndFlagsAreTheWidgetsOwn)
{
    RefPtr<IQuiControl> control = MakeKitControl("radio", "r");
    IQuiRadio* radio = Radio(control);
    auto* widget = dynamic_cast<CLQRadio*>(WidgetFromControl(control.Get()));
    RefPtr<IQuiControl> on = MakeKitFace(0xFF000000);
    RefPtr<IQuiControl> off = MakeKitFace(0xFFFFFFFF);
    RefPtr<IQuiControl> label = MakeKitFace(0xFF0000FF);
    radio->SetCheckedControl(on.Get());
    radio->SetUncheckedControl(off.Get());
    radio->SetLastControl(label.Get());
    EXPECT_EQ(radio->GetCheckedControl(), on.Get());
    EXPECT_EQ(radio->GetUncheckedControl(), off.Get());
    // The page comes from the role and not from the order of the calls: the checked look was set
    // first and still stands on page 1.
    EXPECT_EQ(widget->GetFlip()->GetWidgetAt(1), WidgetFromControl(on.Get()));
    EXPECT_EQ(widget->GetFlip()->GetWidgetAt(0), WidgetFromControl(off.Get()));
    EXPECT_EQ(radio->GetLastControl(), label.Get());
    EXPECT_EQ(radio->GetFirstControl(), nullptr);
    radio->SetInterval(4);
    EXPECT_EQ(radio->GetInterval(), 4);
    radio->SetDirection(1);
    EXPECT_EQ(radio->GetDirection(), 1);
    radio->SetDirection(255);
    EXPECT_EQ(radio->GetDirection(), 1) << "any direction but 0 is vertical";
    EXPECT_NE(radio->GetArrangeSetting(), nullptr);
    EXPECT_EQ(radio->GetBinding(), dynamic_cast<IQuiActionButtonBinding*>(OuterFromInterface(control.Get())));

    const uint32_t before = radio->GetWidgetFlags();
    // Only the low byte can be written; the bits above it hold a count. If the flags read 0x0301,
    // setting 0x5A must give 0x035A. The three patterns are all bits set, none set and a mixture.
    for (uint8_t flags : {0xFF, 0x00, 0x5A}) {
        SCOPED_TRACE(flags);
        radio->SetWidgetFlags(flags);
        EXPECT_EQ(radio->GetWidgetFlags() & 0xFFu, flags);
        EXPECT_EQ(radio->GetWidgetFlags() >> 8, before >> 8) << "the count never changes";
    }
    radio->SetChecked(true);
    EXPECT_TRUE(radio->IsChecked());
    radio->SetChecked(false);
    EXPECT_FALSE(radio->IsChecked());
    // Clearing a side that was never set and a look that was set are both accepted.
    radio->SetFirstControl(nullptr);
    radio->SetCheckedControl(nullptr);
}

TEST_F(RadioControlsTest, TheRadioGroupReportsTheSelectionOfItsChooser)
{
    RefPtr<IQuiControl> control = MakeKitControl("radio_group", "group");
    auto* group = dynamic_cast<IQuiRadioGroup*>(control.Get());
    auto* widget = dynamic_cast<CLQRadioGroup*>(WidgetFromControl(control.Get()));
    ASSERT_NE(group->GetChooser(), nullptr) << "made with a chooser";
    EXPECT_NE(widget->GetChooser(), nullptr);
    // The radios stand in a panel inside the group, so they are made here one by one: SeatRadio
    // would put them straight into the window.
    auto panel = MakeRef<CLKLayoutPanel>(1u);
    widget->SetWrappedWidget(panel.Get());
    std::vector<RefPtr<IQuiControl>> radios;
    for (int index = 0; index < 3; ++index) {
        radios.push_back(MakeKitControl("radio", "r"));
        Radio(radios.back())->SetRadioChooser(group->GetChooser());
        looksOf.push_back(MakeKitFace(0xFF808080));
        Radio(radios.back())->SetUncheckedControl(looksOf.back().Get());
        IGPWidgetSeatImpl* seat = panel->InsertChild(WidgetFromControl(radios.back().Get()), false);
        // Measured from the panel's own corner: index 1 gets (40, 0, 70, 30). The last ends at
        // 110, inside the group's width of 130.
        panel->SetSeatRect(seat, CGPRect(40 * index, 0, 30 + 40 * index, 30));
    }
    Seat(control.Get(), CGPRect(10, 10, 140, 40));
    Redraw();
    RefPtr<IBDValue> value = TextValue("");
    control->GetValue(value.Get());
    EXPECT_EQ(value->GetByte(), 0) << "nothing chosen";
    // The second round moves the choice from radio 1 to radio 2, so the selection has to change
    // and not only appear.
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        Click(KitCentreOf(WidgetFromControl(radios[index].Get())));
        control->GetValue(value.Get());
        EXPECT_EQ(value->GetByte(), 1) << "a checked radio chosen";
        // The chooser names its selection by seat and not by control, so it is compared with the
        // seat of the clicked radio.
        EXPECT_EQ(group->GetChooser()->GetSelection(), radios[index]->GetSeat());
        EXPECT_EQ(Checked(radios), (std::vector<bool>{false, index == 1, index == 2}));
        Redraw();
    }
    Radio(radios[2])->SetChecked(false);
    control->GetValue(value.Get());
    EXPECT_EQ(value->GetByte(), 0) << "the chosen radio unchecked";
    CQuiRadioChooser* chooser = group->GetChooser();
    // Held by the test so that the count can still be read after the group lets go. With the three
    // radios that makes 4, and a fifth would mean the group had kept its own.
    chooser->AddRef();
    group->SetChooser(nullptr);
    EXPECT_EQ(group->GetChooser(), nullptr);
    EXPECT_EQ(widget->GetChooser(), nullptr);
    EXPECT_EQ(KitCountOf(chooser), 4) << "the three radios and the test hold it";
    chooser->Release();
    // The test's reference is already gone, so the chooser goes when the last radio lets go of it.
    for (const RefPtr<IQuiControl>& radio : radios)
        Radio(radio)->SetRadioChooser(nullptr);
    // The panel is declared after the group's control and its reference goes first, so it is taken
    // out of the group beforehand.
    widget->SetWrappedWidget(nullptr);
}

} // namespace
