/*
 * Presses a spin's two buttons through a scripted test window and checks which listeners are told,
 * in what order and in which direction. The fixture builds a spin around a field leaf, then seats
 * and arranges it; the listeners write into one shared log that the tests compare and clear.
 * Further tests step the spin directly while listeners come and go, move the field between its own
 * seat and the middle of the button box, and clone the spin.
 */
#include "gui/layouts/spin/CLQSpin.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSpinner.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/support/TrackingWindow.h"

namespace {

using StepLog = std::vector<std::string>;

// A listener that logs "<name> up|down" and then runs its hook once, if any.
class LoggingSpinner final : public IGPSpinner
{
public:
    LoggingSpinner(std::string name, StepLog* log) : m_name(std::move(name)), m_log(log) {}

    void StepDown() override { Log("down"); }
    void StepUp() override { Log("up"); }

    // A hook may add or remove listeners while the spin is still going through its list.
    std::function<void()> m_hook;

private:
    void Log(const char* what)
    {
        m_log->push_back(m_name + " " + what);
        if (m_hook) {
            // The hook is taken out before it runs, so a step caused by the hook itself finds none
            // and cannot recurse. Null is assigned as well because a moved-from std::function need
            // not be empty.
            std::function<void()> hook = std::move(m_hook);
            m_hook = nullptr;
            hook();
        }
    }

    std::string m_name;
    StepLog* m_log;
};

const CGPRect kSpinSeat{10, 10, 110, 40};

// A spin of a 40 x 20 field with buttons around 20 x 10 arrows, at (10,10)-(110,40) of
// the window.
class CLQSpinTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        field = MakeRef<DrawnLeaf>(nullptr, "field", 40, 20);
        spin = RefPtr<CLQSpin>::Adopt(new CLQSpin(field.Get(), 1));
        // The control gives the buttons their arrows.
        for (IGPWidgetImpl* button : {spin->GetUpButton(), spin->GetDownButton()}) {
            arrows.push_back(MakeRef<DrawnLeaf>(nullptr, "arrow", 20, 10));
            // The cast is unchecked and relies on both buttons being CLQButton objects.
            static_cast<CLQButton*>(button)->SetInnerWidget(arrows.back().Get());
        }
        // The up button alone has this eventer, so heard says nothing about clicks on the down
        // button.
        spin->GetUpButton()->AddEventer(&heard, 0, false);
        seat = Seat(spin.Get(), kSpinSeat);
        Start();
        Arrange();
    }
    void TearDown() override
    {
        spin->GetUpButton()->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
    }
    void Arrange()
    {
        // The same 100 x 30 size as kSpinSeat, but counted from the spin's own corner; the two
        // have to change together.
        const CGPRect rect(0, 0, 100, 30);
        ArrangeWidget(spin.Get(), &rect, 0, nullptr);
    }
    // The middle of the button in the window.
    CGPPoint Middle(IGPWidgetImpl* button)
    {
        CGPRect rect;
        button->GetRectInWindow(nullptr, &rect);
        return CGPPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    void Click(IGPWidgetImpl* button)
    {
        const CGPPoint point = Middle(button);
        // The release is queued before the press, because Press plays the script.
        window.m_script = {TrackEnd(point.x, point.y)};
        Press(point);
    }

    // Members are destroyed last to first, so the fixture's reference to the spin goes before the
    // listeners, and the listeners go before the log they point to.
    StepLog steps;
    LoggingSpinner a{"A", &steps};
    LoggingSpinner b{"B", &steps};
    HearingEventer heard;
    RefPtr<DrawnLeaf> field;
    std::vector<RefPtr<DrawnLeaf>> arrows;
    RefPtr<CLQSpin> spin;
    IGPWidgetSeatImpl* seat = nullptr;
};

TEST_F(CLQSpinTest, TheTopButtonStepsUpAndTheBottomOneDownNewestListenerFirst)
{
    EXPECT_EQ(spin->GetFieldWidget(), field.Get());
    EXPECT_EQ(spin->GetFieldSeat(), spin->GetFirstSeat());
    // Before any mode is set the field sits in the spin's first seat, and the middle one of the
    // box's three seats stays empty.
    EXPECT_EQ(spin->GetButtonBox()->GetSeatCount(), 3);
    EXPECT_EQ(spin->GetButtonBox()->GetWidgetAt(1), nullptr);
    EXPECT_NE(spin->GetUpButton(), spin->GetDownButton());
    spin->AddListener(&a);
    spin->AddListener(&b);
    spin->AddListener(&a);

    heard.m_heard.clear();
    Click(spin->GetUpButton());
    EXPECT_EQ(steps, (StepLog{"A up", "B up", "A up"})) << "a listener added twice is told twice";
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 6, 2, 3}));
    steps.clear();
    // In telling order the list is A, B, A. The front entry goes, which is the newest one, and B,
    // A remain.
    spin->RemoveListener(&a);
    Click(spin->GetDownButton());
    EXPECT_EQ(steps, (StepLog{"B down", "A down"})) << "removing takes the first entry only";
}

TEST_F(CLQSpinTest, AReleaseOutsideOrADisabledSpinTellsNoListener)
{
    spin->AddListener(&a);
    const CGPPoint inside = Middle(spin->GetUpButton());
    // (200,200) lies outside the spin's seat, so the press starts on the button but the release
    // misses it.
    window.m_script = {TrackMove(200, 200), TrackEnd(200, 200)};
    Press(inside);
    EXPECT_TRUE(steps.empty());

    heard.m_heard.clear();
    seat->SetMark(2);
    Click(spin->GetUpButton());
    EXPECT_TRUE(steps.empty());
    // The button's eventer hears the same four codes as in an enabled click; what is missing is
    // the step to the listeners.
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 6, 2, 3}));
    seat->SetMark(1);
    Click(spin->GetUpButton());
    EXPECT_EQ(steps, (StepLog{"A up"}));
}

TEST_F(CLQSpinTest, ListenersThatLeaveDuringTheirStepSkipNobody)
{
    LoggingSpinner c{"C", &steps};
    spin->AddListener(&c);
    spin->AddListener(&b);
    spin->AddListener(&a);
    struct Case
    {
        const char* name;
        std::function<void()> hook;
        StepLog expected;
    };
    // A is told first, then B, then C.
    const Case cases[] = {
        {"A leaves", [&] { spin->RemoveListener(&a); }, {"A up", "B up", "C up"}},
        {"A removes B", [&] { spin->RemoveListener(&b); }, {"A up", "C up"}},
        {"A adds B again", [&] { spin->AddListener(&b); }, {"A up", "C up"}},
    };
    // The cases share one list and build on each other: the second leaves B out, so the third can
    // add it anew. B then enters in front of A, which is already being told, and so misses this
    // step.
    for (const Case& c2 : cases) {
        SCOPED_TRACE(c2.name);
        // Taking A out and adding it again makes it the newest entry, whether or not the case
        // before left it in the list.
        spin->RemoveListener(&a);
        spin->AddListener(&a);
        steps.clear();
        a.m_hook = c2.hook;
        spin->Step(true);
        EXPECT_EQ(steps, c2.expected);
    }
    // Removing twice, or a listener never added, changes nothing.
    spin->RemoveListener(&a);
    spin->RemoveListener(&a);
    LoggingSpinner unknown{"?", &steps};
    spin->RemoveListener(&unknown);
    spin->RemoveListener(nullptr);
    spin->AddListener(nullptr);
    // The last case left B, A, C; without A the list is B, C.
    steps.clear();
    spin->Step(false);
    EXPECT_EQ(steps, (StepLog{"B down", "C down"}));
}

TEST_F(CLQSpinTest, ModeFourPutsTheFieldBetweenTheButtonsAndBack)
{
    spin->SetLayoutMode(kSpinFieldBetween);
    EXPECT_EQ(spin->GetLayoutMode(), 4);
    EXPECT_EQ(spin->GetFirstSeat()->GetWidget(), nullptr);
    EXPECT_EQ(spin->GetButtonBox()->GetWidgetAt(1), field.Get());
    // The field's seat is not a fixed one: it is the box's middle seat in this mode and the spin's
    // first seat in mode 0.
    EXPECT_EQ(spin->GetFieldSeat(), spin->GetButtonBox()->GetSeatAt(1));
    EXPECT_EQ(spin->GetFieldWidget(), field.Get());
    EXPECT_EQ(spin->GetUpButton(), spin->GetButtonBox()->GetFirstWidget());

    // Refused modes change nothing.
    spin->SetLayoutMode(255);
    spin->SetLayoutMode(5);
    EXPECT_EQ(spin->GetLayoutMode(), 4);
    Arrange();

    spin->SetLayoutMode(0);
    EXPECT_EQ(spin->GetLayoutMode(), 0);
    EXPECT_EQ(spin->GetFirstSeat()->GetWidget(), field.Get());
    EXPECT_EQ(spin->GetButtonBox()->GetWidgetAt(1), nullptr);
    EXPECT_EQ(spin->GetFieldWidget(), field.Get());

    // A replaced field goes to the field's seat in either mode.
    RefPtr<DrawnLeaf> other = MakeRef<DrawnLeaf>(nullptr, "other", 30, 20);
    spin->SetFieldWidget(other.Get());
    EXPECT_EQ(spin->GetFieldWidget(), other.Get());
    spin->SetLayoutMode(kSpinFieldBetween);
    EXPECT_EQ(spin->GetButtonBox()->GetWidgetAt(1), other.Get());
    spin->SetFieldWidget(field.Get());
    EXPECT_EQ(spin->GetButtonBox()->GetWidgetAt(1), field.Get());
    // Null does not clear the field; the widget set before stays.
    spin->SetFieldWidget(nullptr);
    EXPECT_EQ(spin->GetFieldWidget(), field.Get());
}

TEST_F(CLQSpinTest, ASpinWithoutAFieldKeepsItsButtonsSecondAndClones)
{
    RefPtr<CLQSpin> bare = RefPtr<CLQSpin>::Adopt(new CLQSpin(nullptr, 1));
    EXPECT_EQ(bare->GetSeatCount(), 2);
    EXPECT_EQ(bare->GetFieldWidget(), nullptr);
    EXPECT_EQ(bare->GetLastSeat()->GetWidget(), bare->GetButtonBox());
    // Switching there and back with no field must cope with an empty seat on both sides.
    bare->SetLayoutMode(kSpinFieldBetween);
    bare->SetLayoutMode(0);
    EXPECT_EQ(bare->GetFieldWidget(), nullptr);

    spin->SetLayoutMode(kSpinFieldBetween);
    spin->AddListener(&a);
    RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(spin->Clone(0));
    auto* clone = dynamic_cast<CLQSpin*>(made.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetLayoutMode(), 4);
    EXPECT_NE(clone->GetFieldWidget(), nullptr);
    // The clone takes the mode along and gets a field widget of its own instead of sharing the
    // original's. Its list starts without A, so its step logs nothing.
    EXPECT_NE(clone->GetFieldWidget(), field.Get());
    clone->Step(true);
    EXPECT_TRUE(steps.empty());
}

} // namespace
