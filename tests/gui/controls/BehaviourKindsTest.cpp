/*
 * Checks that the toolkit makes the right control for a kind name or a creator name, and that
 * controls, widgets and holders share references correctly. One table pairs a kind with its
 * creator and its interface, and three tests walk it: making, holding in a bag, and taking null
 * controls. The other tests look closer at the button and at the dragger, whose creator argument
 * picks the widget class. Several checks need a sanitizer to show a failure, since a use after
 * free or a leak need not fail an expectation.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiActionButton.h"
#include "QUI/IQuiAnimator.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiClicker.h"
#include "QUI/IQuiDragger.h"
#include "QUI/IQuiDropper.h"
#include "QUI/IQuiFlash.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiMouser.h"
#include "QUI/IQuiPositioner2.h"
#include "QUI/IQuiSelector.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/behaviours/CLQDraggerAdvance.h"
#include "gui/layouts/behaviours/CLQDraggerSelection.h"
#include "gui/toolkit/content/CQuiControlBag.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Whether the control answers the kind's own interface.
using InterfaceTest = bool (*)(IQuiControl*);

// Wraps the cast in a function so that a table row can carry an interface as a plain function
// pointer. A null control gives false, because dynamic_cast of a null pointer is null.
template <typename Interface> bool Answers(IQuiControl* control)
{
    return dynamic_cast<Interface*>(control) != nullptr;
}

// The kind string has two uses: it is the key a control is made by, and the object id the made
// control must report.
struct KindRow
{
    const char* kind;
    const char* creator;
    InterfaceTest answers;
};

// A row added here is picked up by the three loops over the table. The null control test also
// looks for a changer and a positioner among the rows and stops if either is gone.
const KindRow kKindRows[] = {
    {"action_button", "CreateActionButton", Answers<IQuiActionButton>},
    {"animator", "CreateAnimator", Answers<IQuiAnimator>},
    {"button", "CreateButton", Answers<IQuiButton>},
    {"changer", "CreateChanger", Answers<IQuiChanger>},
    {"clicker", "CreateClicker", Answers<IQuiClicker>},
    {"dragger", "CreateDragger", Answers<IQuiDragger>},
    {"dropper", "CreateDropper", Answers<IQuiDropper>},
    {"flash", "CreateFlash", Answers<IQuiFlash>},
    {"focuser", "CreateFocuser", Answers<IQuiFocuser>},
    {"mouser", "CreateMouser", Answers<IQuiMouser>},
    {"selector", "CreateSelector", Answers<IQuiSelector>},
    {"positioner", "CreatePositioner", Answers<IQuiPositioner2>},
};

class BehaviourKindsTest : public ControlKitTest
{
};

// Creators run with a null list when forms load: each makes its kind with its defaults.
TEST_F(BehaviourKindsTest, EveryKindIsMadeByKindAndByCreatorWithANullList)
{
    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE(row.kind);
        RefPtr<IQuiControl> byKind = MakeKitControl(row.kind, "made", nullptr);
        ASSERT_NE(byKind.Get(), nullptr);
        EXPECT_TRUE(row.answers(byKind.Get()));
        EXPECT_STREQ(byKind->GetName(), "made");
        char id[kObjectIdBufferSize] = {};
        EXPECT_EQ(std::string(byKind->GetObjectId(id, sizeof id, 0)), row.kind);
        // The link must lead from the control to its outer object and back to the very same
        // interface pointer.
        EXPECT_EQ(OuterFromInterface(byKind.Get())->GetInner(), byKind.Get());

        RefPtr<IQuiControl> byCreator = MakeKitControlByCreator(row.creator, "named last");
        ASSERT_NE(byCreator.Get(), nullptr);
        EXPECT_TRUE(row.answers(byCreator.Get()));
        EXPECT_STREQ(byCreator->GetName(), "named last");
    }
}

// Forms load controls into a bag that holds them with no window: every kind stays alive in
// it after the test lets go, is found there by name, and goes with the bag (ASan reads the
// held control, LeakSanitizer watches the bag's release).
TEST_F(BehaviourKindsTest, EveryKindIsHeldInAControlBagUntilTheBagGoes)
{
    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE(row.kind);
        RefPtr<IQuiControl> control = MakeKitControl(row.kind, "held", nullptr);
        ASSERT_NE(control.Get(), nullptr);
        RefPtr<CQuiControlBag> bag = HoldInKitBag(control.Get());
        ASSERT_TRUE(bag);
        // The raw address is kept for comparing after the test drops its own reference on the next
        // line. From then on the test counts on the bag to keep the control alive.
        IQuiControl* held = control.Get();
        control = nullptr;
        // The control was named "held", so finding it as "HELD" shows that the lookup ignores
        // case.
        EXPECT_EQ(FindInKitBag(bag.Get(), "HELD"), held);
        EXPECT_TRUE(row.answers(held));
        EXPECT_EQ(FindInKitBag(bag.Get(), "other"), nullptr);
        EXPECT_EQ(FindInKitBag(nullptr, "held"), nullptr);
    }
}

TEST_F(BehaviourKindsTest, TheButtonCreatorOfTheToolkitObjectMakesAButton)
{
    auto button = RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateButton("ok"));
    ASSERT_NE(button.Get(), nullptr);
    EXPECT_NE(dynamic_cast<IQuiButton*>(button.Get()), nullptr);
    EXPECT_STREQ(button->GetName(), "ok");
    EXPECT_NE(dynamic_cast<CLQButton*>(WidgetFromControl(button.Get())), nullptr);
}

// The widget holds the outer object's first reference: counting the control counts the
// widget, and the last release frees both once (LeakSanitizer and ASan watch).
TEST_F(BehaviourKindsTest, TheWidgetHoldsTheControlAndItsLastReleaseFreesBoth)
{
    // Held as a raw pointer so that each AddRef and Release below is explicit. The call hands over
    // one reference, which the last Release gives back.
    IQuiControl* button = GetToolkitObject()->CreateControlByKind("button", "b", nullptr);
    ASSERT_NE(button, nullptr);
    IGPWidgetImpl* widget = WidgetFromControl(button);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(ControlFromWidget(widget, false), button);
    // Later counts are compared with this one, so the test does not depend on how many references
    // a fresh button has.
    const int made = CountOf(widget);
    button->AddRef();
    EXPECT_EQ(CountOf(widget), made + 1);
    button->Release();
    EXPECT_EQ(CountOf(widget), made);
    button->Release(); // ASan reports a second free, LeakSanitizer a control left behind
}

// Null controls to every wrapping kind's setter: no wrapped control, nothing made, and
// input far outside or over the empty kind crashes nothing (ASan, UBSan).
TEST_F(BehaviourKindsTest, NullControlsAreTakenAsNoneByEveryKind)
{
    std::vector<RefPtr<IQuiControl>> made;
    for (const KindRow& row : kKindRows) {
        RefPtr<IQuiControl> control = MakeKitControl(row.kind, "");
        ASSERT_NE(control.Get(), nullptr) << row.kind;
        // Kinds that wrap no single control fail this cast and skip the setter, but they still get
        // the input below.
        if (auto* wrapping = dynamic_cast<IQuiControlY*>(control.Get())) {
            wrapping->SetControl(nullptr);
            EXPECT_EQ(wrapping->GetControl(), nullptr) << row.kind;
        }
        // Kept alive past the loop, because the controls are seated and clicked together further
        // down.
        made.push_back(control);
    }
    IQuiChanger* changer = nullptr;
    IQuiPositioner2* positioner = nullptr;
    for (RefPtr<IQuiControl>& control : made) {
        if (auto* each = dynamic_cast<IQuiChanger*>(control.Get()))
            changer = each;
        if (auto* each = dynamic_cast<IQuiPositioner2*>(control.Get()))
            positioner = each;
    }
    ASSERT_NE(changer, nullptr);
    ASSERT_NE(positioner, nullptr);
    EXPECT_EQ(changer->AddFace(nullptr), nullptr);
    changer->RemoveFace(nullptr);
    changer->SetAlternate(nullptr);
    EXPECT_EQ(changer->GetAlternate(), nullptr);
    EXPECT_EQ(changer->ShowPosition(1), 0) << "nothing to show";
    positioner->SetPositionedControl(nullptr);
    EXPECT_EQ(positioner->GetPositionedControl(), nullptr);
    // The controls stand side by side, 10 wide, so no two overlap. Control 3 covers x from 30 to
    // 40 and is probed below at x = 35.
    for (size_t i = 0; i < made.size(); ++i)
        Seat(made[i].Get(), {static_cast<int32_t>(10 * i), 0, static_cast<int32_t>(10 * i + 10), 10});
    for (size_t i = 0; i < made.size(); ++i) {
        const CGPPoint inside{static_cast<int32_t>(10 * i + 5), 5};
        Click(inside);
        DoubleClick(inside);
        Wheel(inside);
    }
    // Half the integer limits lie far outside any seat, yet taking a small offset from them still
    // fits in 32 bits.
    Click({INT32_MAX / 2, INT32_MIN / 2});
    Enter({-100000, 100000});
    Leave({-100000, 100000});
}

// The default style does double duty: it is compared with the dragger's own, and it decides which
// subclass the dragger must be.
struct CreatorArgumentCase
{
    const char* name;
    std::vector<RefPtr<IBDValue>> values;
    const char* painter; // the widget's painter type
    uint8_t defaultStyle;
};

TEST_F(BehaviourKindsTest, TheDraggerCreatorChoosesItsWidgetByTheFirstArgument)
{
    const CreatorArgumentCase cases[] = {
        {"5: selection", {KitByte(5)}, "dragger", 5},
        {"6: advance", {KitByte(6)}, "dragger", 6},
        {"2: plain of type 2", {KitByte(2)}, "dragger", 2},
        {"none: plain of type 0", {}, "dragger", 0},
    };
    for (const CreatorArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateDragger", "d", c.values);
        ASSERT_NE(control.Get(), nullptr);
        auto* dragger = dynamic_cast<CLQDragger*>(WidgetFromControl(control.Get()));
        ASSERT_NE(dragger, nullptr);
        EXPECT_EQ(dragger->GetDefaultStyle(), c.defaultStyle);
        // Style 5 must be the selection class and style 6 the advance class. Styles 2 and 0 must
        // be neither, so both casts have to fail for them.
        EXPECT_EQ(dynamic_cast<CLQDraggerSelection*>(dragger) != nullptr, c.defaultStyle == 5);
        EXPECT_EQ(dynamic_cast<CLQDraggerAdvance*>(dragger) != nullptr, c.defaultStyle == 6);
    }
}

} // namespace
