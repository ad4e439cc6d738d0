/*
 * Checks CLQActionButton, which keeps four lists of bindings, each with a value of its own, and
 * moves those values when it is clicked. The fixture seats a button around a leaf and binds one
 * target to each list; a test then clicks through a scripted tracking run and reads the list
 * values or what the bound objects logged. Lists 0 and 1 step up and down by one on a click, while
 * lists 2 and 3 step either way depending on the half that was hit. Bindings hold references, so
 * the stack listeners are unbound before they leave scope.
 */
#include "gui/layouts/behaviours/CLQActionButton.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/IGPActionButtonBinding.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/arrange/ArrangeContext.h"

namespace {

// A listener that logs what it is told; a stack object.
class TestBindingListener final : public CLQObjectImpl<IGPActionButtonBinding>
{
public:
    void AddRef() override { ++m_count; }
    // Only counts and never deletes, because the object lives on the test's stack.
    int Release() override { return --m_count; }
    void OnBound(uint8_t list, uint32_t argument, int32_t value) override
    {
        m_log.push_back("bound " + std::to_string(list) + "," + std::to_string(argument) + "," +
                        std::to_string(value));
    }
    void OnUnbound(uint8_t list) override { m_log.push_back("unbound " + std::to_string(list)); }
    void OnValueChanged(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool notify) override
    {
        m_log.push_back(std::string(button != nullptr ? "changed button," : "changed null,") +
                        std::to_string(argument) + "," + std::to_string(value) +
                        (notify ? ",true" : ",false"));
    }

    // Starts at 1 for the test's own hold, so 2 means that one binding also refers to the
    // listener.
    int m_count = 1;
    std::vector<std::string> m_log;
};

class CLQActionButtonTest : public BehaviourRootTest
{
protected:
    // An action button around a quiet leaf in a seat of the size at (10, 10); four quiet
    // targets bound, one per list, with argument 7 and the widget flag.
    void Make(int32_t width, int32_t height)
    {
        leaf = MakeRef<QuietLeaf>(&log, "leaf");
        button = MakeRef<CLQActionButton>(leaf.Get(), 1u);
        Seat(button.Get(), CGPRect(10, 10, 10 + width, 10 + height));
        // The order matters: target i ends up in list i, and the tests index both with the same
        // number. BindHalves(0) feeds list 2 and BindHalves(1) feeds list 3.
        for (int i = 0; i < 4; ++i)
            targets.push_back(MakeRef<QuietLeaf>(&log, "t" + std::to_string(i)));
        EXPECT_TRUE(button->BindIncrement(targets[0].Get(), 7, true));
        EXPECT_TRUE(button->BindDecrement(targets[1].Get(), 7, true));
        EXPECT_TRUE(button->BindHalves(0, targets[2].Get(), 7, true));
        EXPECT_TRUE(button->BindHalves(1, targets[3].Get(), 7, true));
        Start();
    }
    // Clicks at the point relative to the seat corner; answers each list's change.
    std::vector<int32_t> Click(int32_t x, int32_t y)
    {
        // The values are read before the press so that the answer is a difference and does not
        // depend on what earlier clicks left in the lists.
        std::vector<int32_t> before;
        for (uint8_t list = 0; list < 4; ++list)
            before.push_back(button->GetBindings()->GetList(list).value);
        // The script has to be in place before the press, since the whole tracking run, release
        // included, happens inside Press.
        window.m_script = {TrackEnd(10 + x, 10 + y)};
        Press(CGPPoint(10 + x, 10 + y));
        std::vector<int32_t> changes;
        for (uint8_t list = 0; list < 4; ++list)
            changes.push_back(button->GetBindings()->GetList(list).value - before[list]);
        return changes;
    }

    RefPtr<QuietLeaf> leaf;
    RefPtr<CLQActionButton> button;
    std::vector<RefPtr<QuietLeaf>> targets;
};

TEST_F(CLQActionButtonTest, AnswersTheMouserAndTheActionButtonKinds)
{
    Make(20, 10);
    EXPECT_TRUE(button->IsTypeOf(4));
    EXPECT_TRUE(button->IsTypeOf(12));
    EXPECT_FALSE(button->IsTypeOf(13));
}

TEST_F(CLQActionButtonTest, EachClickMovesEveryListByTheHalvesItHit)
{
    struct Case
    {
        const char* name;
        int32_t width, height, x, y;
        std::vector<int32_t> changes;
    };
    // In the 21x11 cases the middle column 10 and the middle row 5 count as left and top, so the
    // exact centre (10, 5) steps both list 2 and list 3 down. Moving to row 8 turns only list 2
    // up, and moving to column 15 turns only list 3 up.
    const Case cases[] = {
        {"20x10 top-left", 20, 10, 5, 2, {1, -1, -1, -1}},
        {"20x10 top-right", 20, 10, 15, 2, {1, -1, -1, 1}},
        {"20x10 bottom-left", 20, 10, 5, 7, {1, -1, 1, -1}},
        {"20x10 bottom-right", 20, 10, 15, 7, {1, -1, 1, 1}},
        // Odd sizes: rows decide list 2 and columns list 3 alone.
        {"21x11 lower half of the centre column", 21, 11, 10, 8, {1, -1, 1, -1}},
        {"21x11 right half of the middle row", 21, 11, 15, 5, {1, -1, -1, 1}},
        {"21x11 centre", 21, 11, 10, 5, {1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.width, c.height);
        EXPECT_EQ(Click(c.x, c.y), c.changes);
        // The lists of a fresh button start at 0, so after one click the pushed value equals the
        // change, for example "button,7,1,true" for a hit in the lower half.
        EXPECT_EQ(targets[2]->m_bound.back(), "button,7," + std::to_string(c.changes[2]) + ",true");
        // Both the seated button and the old targets must go before the next case: Make appends to
        // the vector, so leftovers would keep indices 0 to 3 and the new button would be bound to
        // stale targets.
        top->Clear();
        targets.clear();
    }
}

TEST_F(CLQActionButtonTest, QuadrantsWithoutAPointOrOutsideAreZero)
{
    // Same 21x11 size as above, seated at (10, 10). The answer adds 1 for the right half and 2 for
    // the lower half: (20, 18) is offset (10, 8), which is the left, lower part and gives 2.
    const CGPRect rect(10, 10, 31, 21);
    EXPECT_EQ(CLQActionButton::QuadrantOf(rect, CGPPoint(20, 18)), 2);
    EXPECT_EQ(CLQActionButton::QuadrantOf(rect, CGPPoint(25, 15)), 1);
    EXPECT_EQ(CLQActionButton::QuadrantOf(rect, CGPPoint(30, 20)), 3);
    // The right edge is exclusive: x = 31 is already outside, while (30, 20) is the last point
    // inside. Zero is also the answer for the top-left part, so it does not tell a hit from a
    // miss.
    EXPECT_EQ(CLQActionButton::QuadrantOf(rect, CGPPoint(31, 20)), 0);
    EXPECT_EQ(CLQActionButton::QuadrantOf(rect, CGPPoint(5, 5)), 0);
}

TEST_F(CLQActionButtonTest, ATargetIsBoundOnce)
{
    Make(20, 10);
    // The refusal spans all four lists: a target held by one list is turned down by the others
    // too, and a different argument or flag does not make it a new binding.
    for (uint8_t list = 0; list < 4; ++list) {
        SCOPED_TRACE(list);
        EXPECT_FALSE(button->BindIncrement(targets[list].Get(), 7, true));
        EXPECT_FALSE(button->BindDecrement(targets[list].Get(), 8, false));
        EXPECT_FALSE(button->BindHalves(list % 2, targets[list].Get(), 9, true));
        EXPECT_EQ(button->GetBindings()->GetList(list).entries.size(), 1u);
    }
    EXPECT_FALSE(button->BindIncrement(nullptr, 1, true));
    // The leaf is neither null nor bound yet, so it is the half index that is refused; 0 and 1 are
    // the ones Make uses.
    EXPECT_FALSE(button->BindHalves(2, leaf.Get(), 1, true));
    // One reference belongs to the targets vector and one to the binding. The second is given back
    // once the seat and the fixture have both let go of the button.
    EXPECT_EQ(CountOf(targets[0].Get()), 2);
    top->Clear();
    button = nullptr;
    EXPECT_EQ(CountOf(targets[0].Get()), 1);
}

TEST_F(CLQActionButtonTest, FlaggedTargetsGetTheValueAndListenersAreTold)
{
    leaf = MakeRef<QuietLeaf>(&log, "leaf");
    button = MakeRef<CLQActionButton>(leaf.Get(), 1u);
    Seat(button.Get(), CGPRect(10, 10, 30, 20));
    RefPtr<QuietLeaf> target = MakeRef<QuietLeaf>(&log, "target");
    TestBindingListener listener;
    EXPECT_TRUE(button->BindIncrement(target.Get(), 7, true));
    // Bound without the widget flag, so it is told through the binding interface, whereas the
    // target above receives the value as a widget.
    EXPECT_TRUE(button->BindIncrement(&listener, 3, false));
    Start();
    EXPECT_EQ(listener.m_log, (std::vector<std::string>{"bound 0,3,0"}));
    window.m_script = {TrackEnd(12, 12)};
    Press(CGPPoint(12, 12));
    EXPECT_EQ(target->m_bound, (std::vector<std::string>{"button,7,1,true"}));
    EXPECT_EQ(listener.m_log, (std::vector<std::string>{"bound 0,3,0", "changed button,3,1,true"}));
    EXPECT_EQ(listener.m_count, 2);
    // Unbinding logs the list and gives the reference back. Repeating it for an object that is no
    // longer bound is harmless: the log stays at bound, changed and unbound.
    button->Unbind(&listener);
    EXPECT_EQ(listener.m_log.back(), "unbound 0");
    EXPECT_EQ(listener.m_count, 1);
    button->Unbind(&listener);
    EXPECT_EQ(listener.m_log.size(), 3u);
}

TEST_F(CLQActionButtonTest, AHorizontalPassReadsTheTargetsValuesBack)
{
    Make(20, 10);
    RefPtr<QuietLeaf> second = MakeRef<QuietLeaf>(&log, "second");
    TestBindingListener listener;
    EXPECT_TRUE(button->BindIncrement(second.Get(), 2, true));
    EXPECT_TRUE(button->BindIncrement(&listener, 4, false));
    // From here the first target answers 5 when asked, which differs from the list's 0. The pass
    // takes the answer over and hands it to the other entries of list 0 with notify false, unlike
    // a click, which passes true.
    targets[0]->m_answersValue = true;
    targets[0]->m_value = 5;
    ArrangeContext context;
    button->DoHorzArrange(&context, nullptr);
    EXPECT_EQ(button->GetBindings()->GetList(0).value, 5);
    EXPECT_EQ(second->m_bound, (std::vector<std::string>{"button,2,5,false"}));
    EXPECT_EQ(listener.m_log.back(), "changed button,4,5,false");
    // The same answer again changes nothing.
    button->DoHorzArrange(&context, nullptr);
    EXPECT_EQ(second->m_bound.size(), 1u);
    // The button is a fixture member and outlives this local listener, so the binding must not be
    // left behind.
    button->Unbind(&listener);
}

TEST_F(CLQActionButtonTest, ATargetAskingToHideTheButtonStopsItsDrawing)
{
    Make(20, 10);
    targets[1]->m_hides = true;
    const CGPRect all(0, 0, 300, 200);
    // Drops the states gathered so far, so that only the Draw calls below are counted.
    leaf->m_drawStates.clear();
    root->Draw(&window.m_surface, &all);
    EXPECT_TRUE(leaf->m_drawStates.empty());
    // Switching the check off makes the button draw although the target still asks to hide it.
    button->SetNoDrawCheck(true);
    root->Draw(&window.m_surface, &all);
    EXPECT_EQ(leaf->m_drawStates.size(), 1u);
}

TEST_F(CLQActionButtonTest, SetValuePushesListZero)
{
    Make(20, 10);
    button->SetValue(9, true);
    EXPECT_EQ(targets[0]->m_bound.back(), "button,7,9,true");
    EXPECT_TRUE(targets[1]->m_bound.empty());
}

} // namespace
