/*
 * Checks how a sash collects and orders focusers, moves the focus between them, and decides who
 * gets keys, text and wheel input. Some tests use the fixture's sash, which works through a root
 * once Start has run; others build a sash and call it directly, often through KeyDirect. Sashes
 * that share a WindowWidgetContext meet in its currentSash field, through which one sash can hand
 * a key to another. Outcomes are read from what the doubles recorded: focus leaves, boxes, parents
 * and surfaces. Further tests cover the popup variant and what a sash forgets when widgets leave
 * the tree or die.
 */
#include "gui/layouts/focus/CLQSash.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPopupper.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/focus/FocusDoubles.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"

namespace {

constexpr uint32_t kSashShift = kSashShiftFlag;

// The name of the focus leaf inside the sash's focused widget, "-" without one.
std::string FocusedName(CLQSash* sash)
{
    // dynamic_cast passes a null pointer through as null, so a sash without a focus ends at "-"
    // just as a focuser around some other kind of widget does.
    auto* focuser = dynamic_cast<CLQFocuser*>(sash->GetFocused());
    auto* leaf = focuser != nullptr ? dynamic_cast<FocusLeaf*>(focuser->GetInnerWidget()) : nullptr;
    return leaf != nullptr ? leaf->m_name : "-";
}

// A popupper that is also a framework object, as the sash popupper of the toolkit is.
class SashPopupper final : public CLQObjectImpl<IQXVObject>, public IGPPopupper
{
public:
    void AddRef() override { ++count; }
    // Reaching zero deletes nothing, so the object can stand on the test's stack.
    int Release() override { return --count; }
    void OnPopupperClosed(IGPPopupper*) override {}
    uint32_t GetKind() override { return 7; }
    IGPPopupper* GetAnchorService() override { return nullptr; }
    IGPPopupper* GetGPPopupper(uint32_t, int32_t, IGPWidget*) override { return this; }
    bool Contains(const CGPPoint&) override { return false; }
    bool IsOwnedBy(const CGPPoint&) override { return false; }
    int32_t Start(IGPWindow*, const CGPRect*) override { return 0; }
    bool Close(uint32_t) override { return true; }
    void Dismiss() override {}

    // Starts at one for the test itself.
    int count = 1;
};

// The owner of a popup sash: counted on the test's stack, it answers one attachment.
class SashOwner final : public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { ++count; }
    // The count is reported and nothing is deleted, which lets the test read it after the sash has
    // gone.
    int Release() override { return --count; }
    IQXVObject* GetAttachment(const char* name) override
    {
        asked.emplace_back(name);
        return attachment;
    }

    int count = 1;
    // Null until a test sets it, so the first query finds no popupper here.
    IQXVObject* attachment = nullptr;
    std::vector<std::string> asked;
};

// A parent that records the child-move operations it is asked.
class MoveParent final : public TestContainer
{
public:
    // The arguments are never read, so the test may pass null for the seat and the widget. The
    // three operations answer true, which is the result the test expects back from the sash.
    bool MoveChildSeat(SeatStackRecord*, const CGPRect*, IGPWidgetImpl*, bool, bool) override
    {
        calls.emplace_back("move");
        return true;
    }
    bool AdjustChildMove(uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        calls.emplace_back("adjust");
        return true;
    }
    bool GetChildMove(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        calls.emplace_back("get");
        return true;
    }
    std::vector<std::string> calls;

private:
    ~MoveParent() override = default;
};

class CLQSashTest : public SashRootTest
{
protected:
    // Focusers collected in the order first (key 1), second (key 0), third (key 0).
    void AddThree()
    {
        focusers[0] = AddFocuser(content.Get(), "first", CGPRect(10, 10, 60, 30));
        focusers[1] = AddFocuser(content.Get(), "second", CGPRect(10, 40, 60, 60));
        focusers[2] = AddFocuser(content.Get(), "third", CGPRect(10, 70, 60, 90));
        focusers[0]->SetKey(1);
        focusers[1]->SetKey(0);
        focusers[2]->SetKey(0);
    }
    // Calls OnKey without going through a root. With the default null context the record leads to
    // no current sash, so the target has to deal with the key itself.
    bool KeyDirect(CLQSash* target, uint32_t code, uint32_t flags, WindowWidgetContext* context = nullptr)
    {
        CWidgetKeyEvent record(nullptr, 1, context, nullptr);
        return target->OnKey(code, flags, 1, &record);
    }

    // These references keep the focusers alive when a test clears the container they were seated
    // in.
    RefPtr<CLQFocuser> focusers[3];
};

// Lower keys come first, and equal keys keep the order of collection, which GetGroup numbers from
// 0. The first focuser has key 1 and group 0, so it ends up behind the second (0, 1) and the third
// (0, 2).
TEST_F(CLQSashTest, FocusersAreOrderedByKeyThenByCollection)
{
    AddThree();
    Start();
    // Collecting and sorting happen on a Tab, so one is sent before the count and the order are
    // read; afterwards the sash is no longer dirty.
    ASSERT_TRUE(Key(kSashKeyTab));
    ASSERT_EQ(sash->GetFocuserCount(), 3);
    std::vector<std::string> order;
    for (int32_t index = 0; index < sash->GetFocuserCount(); ++index) {
        CLQFocuser* focuser = sash->GetFocuserAt(index);
        // The plain cast holds because AddFocuser put a FocusLeaf inside each of these focusers.
        order.push_back(static_cast<FocusLeaf*>(focuser->GetInnerWidget())->m_name + "(" +
                        std::to_string(focuser->GetKey()) + "," + std::to_string(focuser->GetGroup()) + ")");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"second(0,1)", "third(0,2)", "first(1,0)"}));
    EXPECT_FALSE(sash->IsDirty());
}

// The sorted order is second, third, first, at indices 0, 1 and 2. Tab without a focus lands on
// index 2, then goes 2 to 0, 0 to 1 and 1 to 2. Shift+Tab without a focus lands on index 0, then
// goes 0 to 2 and 2 to 1, and the closing Tab goes back from 1 to 2.
TEST_F(CLQSashTest, TabAndShiftTabStepAndWrap)
{
    struct Step
    {
        uint32_t flags;
        const char* focused;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Tab from none goes to the last, then wraps to the first",
         {{0, "first"}, {0, "second"}, {0, "third"}, {0, "first"}}},
        {"Shift+Tab from none goes to the first, then wraps to the last",
         {{kSashShift, "second"}, {kSashShift, "first"}, {kSashShift, "third"}, {0, "first"}}},
    };
    AddThree();
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sash for each case, so that both begin without a focus.
        RefPtr<CLQSash> scope = MakeRef<CLQSash>(nullptr, 1u);
        // The focusers leave the fixture's content before they are seated in this case's box.
        content->Clear();
        RefPtr<FocusBox> box = MakeRef<FocusBox>(&log, "box");
        for (int index = 0; index < 3; ++index)
            box->Add(focusers[index].Get(), CGPRect(10, 10 + 30 * index, 60, 30 + 30 * index));
        scope->SetInnerWidget(box.Get());
        scope->SetActive(true);
        for (const Step& step : c.steps) {
            EXPECT_TRUE(KeyDirect(scope.Get(), kSashKeyTab, step.flags));
            EXPECT_EQ(FocusedName(scope.Get()), step.focused);
        }
        // The focusers' own flags must agree with the sash: one is focused and the other two are
        // not.
        for (const RefPtr<CLQFocuser>& focuser : focusers)
            EXPECT_EQ(focuser.Get() == scope->GetFocused(), focuser->IsFocused());
        // The same focusers go into a new box in the next case, so they are unseated first.
        box->Clear();
        scope->SetInnerWidget(nullptr);
        // The focusers outlive the case, and a flag left set would carry into the next one.
        for (const RefPtr<CLQFocuser>& focuser : focusers)
            focuser->SetFocused(false);
    }
}

// The outer sash must count one focuser, not two: collecting stops at a nested sash, which gathers
// its own focusers when it gets a Tab itself.
TEST_F(CLQSashTest, ANestedSashKeepsItsFocusersToItself)
{
    RefPtr<FocusBox> nestedBox = MakeRef<FocusBox>(&log, "nested");
    RefPtr<CLQSash> nested = MakeRef<CLQSash>(nestedBox.Get(), 1u);
    RefPtr<CLQFocuser> inner = AddFocuser(nestedBox.Get(), "inner", CGPRect(0, 0, 10, 10));
    RefPtr<CLQFocuser> outer = AddFocuser(content.Get(), "outer", CGPRect(0, 0, 10, 10));
    content->Add(nested.Get(), CGPRect(0, 20, 100, 100));
    Start();
    EXPECT_TRUE(Key(kSashKeyTab));
    EXPECT_EQ(sash->GetFocuserCount(), 1);
    EXPECT_EQ(sash->GetFocused(), outer.Get());
    nested->SetActive(true);
    EXPECT_TRUE(KeyDirect(nested.Get(), kSashKeyTab, 0));
    EXPECT_EQ(nested->GetFocuserCount(), 1);
    EXPECT_EQ(nested->GetFocused(), inner.Get());
    nestedBox->Clear();
}

// The first Tab focuses "first" at index 2 and the second wraps to "second" at index 0. The old
// focuser has to report its loss before the new one reports its gain, or two focusers would count
// as focused at once.
TEST_F(CLQSashTest, AMoveTakesTheFocusFromTheOldFocuserFirst)
{
    AddThree();
    Start();
    Key(kSashKeyTab);
    // Drops what the first Tab reported, leaving the move between two focusers to be checked.
    heard.m_heard.clear();
    Key(kSashKeyTab);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"first:27", "second:26"}));
    // Stamps rise by one with each focus taken, so the newer focus has the higher stamp.
    EXPECT_EQ(focusers[1]->GetFocusStamp(), focusers[0]->GetFocusStamp() + 1);
    // Index 0 is "second", which the last Tab focused. With three focusers the valid indices are 0
    // to 2, so 3 and -1 are refused as well.
    EXPECT_FALSE(sash->SetFocusIndex(0)) << "already focused";
    EXPECT_FALSE(sash->SetFocusIndex(3));
    EXPECT_FALSE(sash->SetFocusIndex(-1));
}

// A false answer lets the caller offer the key elsewhere. In the cases with a focuser, it also has
// to stay unfocused, since the key is not one that steps.
TEST_F(CLQSashTest, KeysThatMoveNothingAreNotHandled)
{
    struct Case
    {
        const char* name;
        bool withFocusers;
        bool withInner;
        uint32_t code;
        uint32_t flags;
    };
    const Case cases[] = {
        {"Tab without focusers", false, true, kSashKeyTab, 0},
        {"Shift+Tab without focusers", false, true, kSashKeyTab, kSashShift},
        {"Tab without an inner widget", false, false, kSashKeyTab, 0},
        {"key 0", true, true, 0, 0},
        {"key 0xFFFFFFFF", true, true, 0xFFFFFFFF, kSashShift},
        {"a plain O", true, true, 'O', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<FocusBox> box = MakeRef<FocusBox>(&log, "box");
        if (c.withFocusers)
            AddFocuser(box.Get(), "only", CGPRect(0, 0, 10, 10));
        RefPtr<CLQSash> scope = MakeRef<CLQSash>(c.withInner ? box.Get() : nullptr, 1u);
        scope->SetActive(true);
        EXPECT_FALSE(KeyDirect(scope.Get(), c.code, c.flags));
        EXPECT_EQ(scope->GetFocused(), nullptr);
        // The plain O matters here: with Shift it would have made the sash inactive.
        EXPECT_TRUE(scope->IsActive());
        box->Clear();
    }
}

// Covers the life of the context's current sash: it is set by Shift+I, replaced when another sash
// is activated, kept through Shift+O and cleared when that sash is destroyed.
TEST_F(CLQSashTest, ShiftOLeavesAnActiveSashAndShiftIActivatesAnInactiveOne)
{
    // Declared before the sashes so that it outlives them, because a sash's destruction can still
    // write to currentSash.
    WindowWidgetContext context;
    RefPtr<CLQSash> first = MakeRef<CLQSash>(nullptr, 1u);
    RefPtr<CLQSash> second = MakeRef<CLQSash>(nullptr, 1u);
    EXPECT_FALSE(first->IsActive());

    EXPECT_FALSE(KeyDirect(first.Get(), 'I', 0, &context)) << "I without Shift";
    EXPECT_TRUE(KeyDirect(first.Get(), 'i', kSashShift, &context));
    EXPECT_EQ(CLQSash::GetCurrentSash(&context), first.Get());
    EXPECT_TRUE(first->IsActive());

    EXPECT_TRUE(KeyDirect(second.Get(), 0x7F000049, kSashShift, &context));
    EXPECT_EQ(CLQSash::GetCurrentSash(&context), second.Get());
    EXPECT_TRUE(second->IsActive());
    EXPECT_FALSE(first->IsActive());

    // Shift+O makes the sash inactive but leaves it current, so the two states have to be checked
    // apart.
    EXPECT_TRUE(KeyDirect(second.Get(), 'O', kSashShift, &context));
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(CLQSash::GetCurrentSash(&context), second.Get());
    EXPECT_FALSE(KeyDirect(second.Get(), 'o', kSashShift, &context)) << "an inactive sash leaves nothing";

    // The current sash's end clears the context's field.
    second = nullptr;
    EXPECT_EQ(context.currentSash, nullptr);
}

// A key sent to one sash goes first to the focused widget of the current one, even when the two
// sashes share nothing but the context.
TEST_F(CLQSashTest, TheCurrentSashIsOfferedKeysFirst)
{
    WindowWidgetContext context;
    RefPtr<FocusBox> box = MakeRef<FocusBox>(&log, "box");
    RefPtr<CLQFocuser> inside = AddFocuser(box.Get(), "inside", CGPRect(0, 0, 10, 10));
    LeafOf(inside.Get())->m_handlesKey = true;
    RefPtr<CLQSash> current = MakeRef<CLQSash>(box.Get(), 1u);
    RefPtr<CLQSash> outer = MakeRef<CLQSash>(nullptr, 1u);
    ASSERT_TRUE(KeyDirect(current.Get(), 'I', kSashShift, &context));
    inside->RequestFocus(true);
    ASSERT_EQ(current->GetFocused(), inside.Get());

    // The outer sash is inactive and has no inner widget, so a true answer can come only from the
    // leaf in the current sash.
    EXPECT_TRUE(KeyDirect(outer.Get(), 'K', 0, &context));
    EXPECT_EQ(LeafOf(inside.Get())->m_dispatchSeen.size(), 1u);

    // A record that already passes through a sash is not offered again.
    CWidgetKeyEvent marked(nullptr, 1, &context, nullptr);
    // With the mark set, the outer sash must not turn to the current one again. The key goes
    // unanswered and the leaf's count stays at 1.
    marked.throughSash = 1;
    EXPECT_FALSE(outer->OnKey('K', 0, 1, &marked));
    EXPECT_EQ(LeafOf(inside.Get())->m_dispatchSeen.size(), 1u);
    box->Clear();
}

// Typed text goes where keys go: to the focused widget only, whatever stands before it in
// the sash; without a focused widget, or while inactive, the inner widget is offered it.
TEST_F(CLQSashTest, TypedTextGoesToTheFocusedWidget)
{
    struct Case
    {
        const char* name;
        bool active;
        int focused; // -1: none
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"the third focused", true, 2, {"third.text:x"}},
        {"the second focused", true, 1, {"second.text:x"}},
        {"nothing focused", true, -1, {"box.text:x"}},
        {"inactive", false, 2, {"box.text:x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<FocusBox> box = MakeRef<FocusBox>(&log, "box");
        RefPtr<CLQFocuser> added[3];
        const char* names[] = {"first", "second", "third"};
        for (int index = 0; index < 3; ++index)
            added[index] = AddFocuser(box.Get(), names[index], CGPRect(0, 20 * index, 10, 20 * index + 10));
        RefPtr<CLQSash> scope = MakeRef<CLQSash>(box.Get(), 1u);
        scope->SetActive(true);
        if (c.focused >= 0) {
            added[c.focused]->RequestFocus(true);
            ASSERT_EQ(scope->GetFocused(), added[c.focused].Get());
        }
        // The focus was requested while the sash was active, so the inactive case still has a
        // focused widget and shows that text passes it by.
        scope->SetActive(c.active);
        // Building the tree and moving the focus may have logged something; what follows must be
        // the text alone.
        log.clear();
        CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
        EXPECT_TRUE(scope->OnChar("x", &record));
        // The whole log is compared, so an offer to an earlier focuser on the way would show up as
        // an extra entry.
        EXPECT_EQ(log, c.log);
        box->Clear();
    }
}

// Follows a popup sash from its creation to its end: the reference to its owner, an active state
// that cannot be switched off, the popupper found through the owner, and drawing between two alpha
// calls.
TEST_F(CLQSashTest, APopupSashStaysActiveAndAnswersItsOwnersPopupper)
{
    SashOwner owner;
    SashPopupper popupper;
    {
        // The sash lives in a block of its own so that the owner's count can be read again after
        // its end. Inside, the count is 2: one for the test and one for the sash.
        RefPtr<CLQPopupSash> popup = RefPtr<CLQPopupSash>::Adopt(new CLQPopupSash(&owner));
        EXPECT_EQ(owner.count, 2);
        EXPECT_TRUE(popup->IsActive());
        popup->SetActive(false);
        EXPECT_TRUE(popup->IsActive());
        EXPECT_EQ(popup->GetControl(), &owner);
        EXPECT_EQ(popup->Clone(1), nullptr);

        EXPECT_EQ(popup->GetPopupper(), nullptr) << "no attachment and no parent";
        owner.attachment = &popupper;
        // The attachment is handed over as an IQXVObject, while the answer is another base of the
        // same object and may lie at a different address. The sash therefore has to convert the
        // pointer.
        EXPECT_EQ(popup->GetPopupper(), static_cast<IGPPopupper*>(&popupper));
        EXPECT_EQ(owner.asked.back(), "popuper@qxvsoft.com");

        RefPtr<FocusLeaf> leaf = MakeRef<FocusLeaf>(&log, "leaf");
        WidgetDrawContext context;
        context.rect = CGPRect(0, 0, 40, 30);
        EXPECT_FALSE(popup->Draw(&window.m_surface, &context)) << "nothing without an inner widget";
        EXPECT_TRUE(window.m_surface.calls.empty());
        popup->SetInnerWidget(leaf.Get());
        EXPECT_TRUE(popup->Draw(&window.m_surface, &context));
        ASSERT_EQ(window.m_surface.calls.size(), 2u);
        // Only the start of the entry is compared, so the values recorded after the call's name do
        // not matter.
        EXPECT_EQ(window.m_surface.calls[0].rfind("BeginAlpha1", 0), 0u);
        EXPECT_EQ(window.m_surface.calls[1], "EndAlpha");
        ASSERT_EQ(leaf->m_drawStates.size(), 1u);
        // The leaf sees enabled set to 1, yet the caller's record reads 0 afterwards: the active
        // look lasts for the draw and is then taken back.
        EXPECT_EQ(leaf->m_drawStates[0].enabled, 1) << "the active look while drawing";
        EXPECT_EQ(context.state.enabled, 0);
    }
    EXPECT_EQ(owner.count, 1) << "the owner is released with the sash";
}

// After the removal, second and third are left at indices 0 and 1 with no focus. Tab without a
// focus goes to the last index, so the answer is "third" and not "second".
TEST_F(CLQSashTest, DetachingTheFocusedWidgetClearsItAndTheNextTabCollectsAgain)
{
    AddThree();
    Start();
    Key(kSashKeyTab);
    ASSERT_EQ(FocusedName(sash.Get()), "first");
    // Detaching alone must make the sash drop its focus and turn dirty; the seat is emptied only
    // after that has been checked.
    content->m_seats[0]->DetachChild();
    EXPECT_EQ(sash->GetFocused(), nullptr);
    EXPECT_TRUE(sash->IsDirty());
    content->m_seats[0]->ClearChild();
    Key(kSashKeyTab);
    EXPECT_EQ(sash->GetFocuserCount(), 2);
    EXPECT_EQ(FocusedName(sash.Get()), "third");
}

// The focused focuser sits in a branch that is taken out and destroyed. A pointer left behind in
// the sash would make the next key reach a dead object.
TEST_F(CLQSashTest, AFocuserDestroyedInARemovedSubtreeIsNeverToldAKey)
{
    RefPtr<FocusBox> branch = MakeRef<FocusBox>(&log, "branch");
    content->Add(branch.Get(), CGPRect(0, 0, 100, 100));
    RefPtr<CLQFocuser> doomed = AddFocuser(branch.Get(), "doomed", CGPRect(0, 0, 50, 50));
    RefPtr<CLQFocuser> stays = AddFocuser(content.Get(), "stays", CGPRect(0, 120, 50, 150));
    Start();
    doomed->RequestFocus(true);
    ASSERT_EQ(sash->GetFocused(), doomed.Get());
    // The fixture's own reference to the doomed leaf would keep it alive, so it is given up, after
    // the listener has been taken off.
    leaves[0]->RemoveEventer(&heard);
    leaves.erase(leaves.begin());

    const int before = WidgetTally::Destroyed();
    content->m_seats[0]->DetachChild();
    content->m_seats[0]->ClearChild();
    branch->Clear();
    doomed = nullptr;
    branch = nullptr;
    // Proves that something really was destroyed; with the branch still alive, the checks below
    // would show nothing.
    EXPECT_GT(WidgetTally::Destroyed(), before);
    EXPECT_EQ(sash->GetFocused(), nullptr);
    // No focused widget is left, so K finds no taker. The Tab after it collects anew and finds the
    // one focuser still in the content.
    EXPECT_FALSE(Key('K'));
    EXPECT_TRUE(Key(kSashKeyTab));
    EXPECT_EQ(sash->GetFocused(), stays.Get());
}

// The focuser hangs in a container outside the sash's tree, so no removal in that tree can
// announce its end. Its own destruction has to clear the sash's pointer.
TEST_F(CLQSashTest, AFocusedWidgetDestroyedWhileTheSashKeepsNoReferenceIsForgotten)
{
    RefPtr<TestContainer> loose = MakeRef<TestContainer>();
    RefPtr<FocusLeaf> leaf = MakeRef<FocusLeaf>(&log, "loose");
    RefPtr<CLQFocuser> focuser = MakeRef<CLQFocuser>(leaf.Get(), 1u);
    loose->Adopt(focuser.Get());
    sash->AddFocuser(focuser.Get());
    // No focus was requested: adding the focuser is enough here for the sash to name it as
    // focused.
    ASSERT_EQ(sash->GetFocused(), focuser.Get());
    // Undoes the Adopt above, so that the assignment below gives up the test's last reference.
    loose->Drop(focuser.Get());
    focuser = nullptr;
    EXPECT_EQ(sash->GetFocused(), nullptr);
}

TEST_F(CLQSashTest, APressInAnotherSashMakesItCurrent)
{
    content->Clear();
    RefPtr<FocusBox> leftBox = MakeRef<FocusBox>(&log, "left");
    RefPtr<FocusBox> rightBox = MakeRef<FocusBox>(&log, "right");
    RefPtr<CLQSash> left = MakeRef<CLQSash>(leftBox.Get(), 1u);
    RefPtr<CLQSash> right = MakeRef<CLQSash>(rightBox.Get(), 1u);
    content->Add(left.Get(), CGPRect(0, 0, 150, 200));
    content->Add(right.Get(), CGPRect(150, 0, 300, 200));
    RefPtr<CLQFocuser> leftFocuser = AddFocuser(leftBox.Get(), "l", CGPRect(10, 10, 60, 30));
    RefPtr<CLQFocuser> rightFocuser = AddFocuser(rightBox.Get(), "r", CGPRect(10, 10, 60, 30));
    Start();
    WindowWidgetContext* context = root->GetWindowContext();

    // The point falls in the left focuser, which spans x 10 to 60 and y 10 to 30.
    Press(CGPPoint(20, 20));
    EXPECT_EQ(CLQSash::GetCurrentSash(context), left.Get());
    EXPECT_EQ(left->GetFocused(), leftFocuser.Get());
    // Positions count from the sash's own corner: 170 - 150 = 20, which is inside the right
    // focuser.
    Press(CGPPoint(170, 20));
    EXPECT_EQ(CLQSash::GetCurrentSash(context), right.Get());
    EXPECT_TRUE(right->IsActive());
    EXPECT_FALSE(left->IsActive());
    EXPECT_EQ(right->GetFocused(), rightFocuser.Get());
    EXPECT_TRUE(leftFocuser->IsFocused()) << "each sash keeps its own focus";

    // Keys go to the current sash's focused widget first.
    LeafOf(rightFocuser.Get())->m_handlesKey = true;
    // The left focuser also still calls itself focused, so the empty record of its leaf shows that
    // being current decides who gets the key.
    EXPECT_TRUE(Key('K'));
    EXPECT_EQ(LeafOf(rightFocuser.Get())->m_dispatchSeen.size(), 1u);
    EXPECT_TRUE(LeafOf(leftFocuser.Get())->m_dispatchSeen.empty());

    leftBox->Clear();
    rightBox->Clear();
}

TEST_F(CLQSashTest, WheelInputGoesToTheFocusedWidgetWhenNotPassedToTheContent)
{
    AddThree();
    Start();
    Key(kSashKeyTab);
    ASSERT_EQ(FocusedName(sash.Get()), "first");
    // This point lies outside the three focusers, which end at x = 60, so the wheel can reach a
    // leaf through the focus and not through its place.
    CGPPoint point(200, 150);
    CWidgetInputEvent wheel(kInputWheel, 0, 0, 0, root->GetWindowContext(), nullptr, nullptr, 0, 0, nullptr,
                            nullptr, 0);
    sash->SetPassToContent(0);
    EXPECT_TRUE(sash->OnMouse(&point, nullptr, &wheel));
    // The leaf saw the mark set to 1 while it was asked, and the sash put it back to 0 before
    // returning.
    EXPECT_EQ(LeafOf(focusers[0].Get())->m_sashMarks, (std::vector<uint8_t>{1}));
    EXPECT_EQ(wheel.throughSash, 0);

    sash->SetPassToContent(1);
    log.clear();
    // The content is now asked instead, and the leaf's record stays at the one entry from before.
    sash->OnMouse(&point, nullptr, &wheel);
    EXPECT_EQ(log, (std::vector<std::string>{"content.mouse4"}));
    EXPECT_EQ(LeafOf(focusers[0].Get())->m_sashMarks.size(), 1u);
}

// The search starts from a leaf and answers with the focused widget of the sash around it, not
// with the leaf's own focuser. Shift+Tab without a focus goes to index 0, which is focusers[1],
// although the question comes from the leaf in focusers[2].
TEST_F(CLQSashTest, RequestSixAnswersTheFocusedWidget)
{
    AddThree();
    Start();
    EXPECT_EQ(CLQSash::FindFocusedWidget(LeafOf(focusers[2].Get())), nullptr);
    Key(kSashKeyTab, kSashShift);
    EXPECT_EQ(CLQSash::FindFocusedWidget(LeafOf(focusers[2].Get())), focusers[1].Get());
    EXPECT_EQ(CLQSash::FindFocusedWidget(nullptr), nullptr);
}

// The sash lends its active state to the caller's record while its inner widget is arranged or
// drawn, and puts the old value back afterwards. A state query differs: its answer stays in the
// record.
TEST_F(CLQSashTest, TheActiveByteShowsInThePassesTheDrawAndTheStateQuery)
{
    RefPtr<FocusLeaf> leaf = MakeRef<FocusLeaf>(&log, "leaf");
    RefPtr<CLQFocuser> focuser = MakeRef<CLQFocuser>(leaf.Get(), 1u);
    RefPtr<CLQSash> scope = MakeRef<CLQSash>(focuser.Get(), 1u);
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        scope->SetActive(active);
        leaf->m_passStates.clear();
        leaf->m_drawStates.clear();
        WidgetStateRecord passState;
        // 7 is neither 0 nor 1, so a record that was not restored after the passes cannot go
        // unnoticed.
        passState.enabled = 7;
        ArrangeContext arrange;
        arrange.state = &passState;
        scope->DoHorzArrange(&arrange, nullptr);
        scope->DoVertArrange(&arrange, nullptr);
        const std::string seen = active ? "0/1" : "0/0";
        // One entry for each of the two passes; the part after the slash follows the active state.
        EXPECT_EQ(leaf->m_passStates, (std::vector<std::string>{seen, seen}));
        EXPECT_EQ(passState.enabled, 7);
        WidgetDrawContext draw;
        draw.state.enabled = 7;
        EXPECT_TRUE(scope->Draw(&window.m_surface, &draw));
        ASSERT_EQ(leaf->m_drawStates.size(), 1u);
        EXPECT_EQ(leaf->m_drawStates[0].enabled, active ? 1 : 0);
        EXPECT_EQ(draw.state.enabled, 7);
        WidgetStateRecord state;
        // Again a value the sash cannot answer with, so a query that wrote nothing would fail the
        // check.
        state.enabled = 9;
        focuser->NotifyParent(0x80, &state, nullptr, 0);
        EXPECT_EQ(state.enabled, active ? 1 : 0);
    }
}

// The sash has no inner widget and handles none of these operations itself; it hands them to its
// parent, in the order they were called.
TEST_F(CLQSashTest, ChildMovesReachTheLayoutBesideTheSash)
{
    RefPtr<MoveParent> parent = MakeRef<MoveParent>();
    RefPtr<CLQSash> scope = MakeRef<CLQSash>(nullptr, 1u);
    parent->Adopt(scope.Get());
    CGPRect rect(0, 0, 10, 10);
    EXPECT_TRUE(scope->AdjustChildMove(1, 2, 3, 4));
    EXPECT_TRUE(scope->GetChildMove(1, 2, 3, 4, 5));
    EXPECT_TRUE(scope->MoveChildSeat(nullptr, &rect, nullptr, false, true));
    EXPECT_EQ(parent->calls, (std::vector<std::string>{"adjust", "get", "move"}));
    // The parent gives the sash up before the local references end.
    parent->Drop(scope.Get());
}

// With no sash above it, a focuser can still take the focus and hold it. When its tree is added to
// the content, the sash adopts that focus as its own, without a Tab or another request.
TEST_F(CLQSashTest, ParkedFocusersAreTakenOverWhenTheirTreeJoins)
{
    Start();
    RefPtr<FocusBox> tree = MakeRef<FocusBox>(&log, "tree");
    RefPtr<CLQFocuser> parked = AddFocuser(tree.Get(), "parked", CGPRect(0, 0, 10, 10));
    parked->RequestFocus(true);
    ASSERT_TRUE(parked->IsFocused());
    content->Add(tree.Get(), CGPRect(0, 0, 100, 100));
    EXPECT_EQ(sash->GetFocused(), parked.Get());
    tree->Clear();
}

} // namespace
