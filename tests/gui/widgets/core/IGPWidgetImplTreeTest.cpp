/*
 * Exercises the tree side of widgets: parent links, the window context, lookup by id, name and
 * path, visiting, merging, copying and detaching. Trees are built with Adopt and taken apart with
 * Drop. A tree under a TestTop has its ids and names in that window's table, while a tree without
 * a window parks them, and its focusers, in the registry's temporaries under its topmost widget.
 * Many cases therefore hinge on order: whether a key was set before or after a widget joined or
 * left a tree. LookupTest prepares one fixed tree for the search and merge tests.
 */
#include <string>

#include <gtest/gtest.h>

#include "GP/IGPWidgetVisiter.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/NullWindow.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetVisitRecord.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/temporaries/CWidgetTempFocusers.h"
#include "gui/widgets/temporaries/CWidgetTempNameSpaces.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

// A platform window that answers a surface.
class SurfaceWindow final : public NullWindow
{
public:
    explicit SurfaceWindow(IGPSurface* surface) : m_surface(surface) {}

    IGPSurface* GetSurface() override { return m_surface; }

private:
    IGPSurface* m_surface; // never drawn on
};

class IGPWidgetImplTreeTest : public WidgetTest
{
protected:
    // Tables in here are keyed by the topmost widget of a tree without a window. The tests pass
    // false as the last argument of TableOf, so a missing table shows up as null.
    CWidgetTempNameSpaces* Parked() { return GetWidgetRegistry()->GetTemps()->GetNameSpaces(); }
};

// The chain is top, a2, middle, a1, widget. Both a1 and a2 adjust, and the context must name a2,
// the one nearer the top, although the climb from the widget meets a1 first. The plain container
// between them must not end the climb.
TEST_F(IGPWidgetImplTreeTest, TheWindowContextRecordsTheTopmostAdjustingAncestor)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestContainer> a2 = MakeRef<TestContainer>();
    RefPtr<TestContainer> middle = MakeRef<TestContainer>();
    RefPtr<TestContainer> a1 = MakeRef<TestContainer>();
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    top->Adopt(a2.Get());
    a2->Adopt(middle.Get());
    middle->Adopt(a1.Get());
    a1->Adopt(widget.Get());
    a1->m_adjustsOffset = true;
    a2->m_adjustsOffset = true;
    // Asked for after both flags are set, so that the climb sees them.
    WindowWidgetContext* context = widget->GetWindowContext();
    EXPECT_EQ(context, &top->m_context);
    EXPECT_EQ(top->m_context.adjustingAncestor, a2.Get());
    EXPECT_EQ(top->m_context.offset, CGPPoint(2, 2));
    // A widget without a parent has no window above it, so both the context and the surface must
    // come back null instead of being followed.
    RefPtr<TestWidget> alone = MakeRef<TestWidget>();
    EXPECT_EQ(alone->GetWindowContext(), nullptr);
    EXPECT_EQ(alone->GetSurface(), nullptr);
    // The depth counts the widget itself: top, a2, middle, a1 and widget make 5.
    EXPECT_EQ(widget->GetDepth(), 5);
    // The platform window and its surface come from the context.
    EXPECT_EQ(widget->GetGPWindow(), nullptr);
    EXPECT_EQ(widget->GetSurface(), nullptr);
    // An invented address stands for the surface. It is compared and nothing more, so no code
    // reached from here may dereference it.
    auto* surface = reinterpret_cast<IGPSurface*>(uintptr_t{0x5000});
    SurfaceWindow window(surface);
    top->m_context.gpWindow = &window;
    EXPECT_EQ(widget->GetGPWindow(), &window);
    EXPECT_EQ(widget->GetSurface(), surface);
}

TEST_F(IGPWidgetImplTreeTest, SettingTheCurrentParentChangesNothing)
{
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<TestFocuser> focuser = MakeRef<TestFocuser>(1);
    parent->Adopt(focuser.Get());
    // Taken after the adoption, so the comparison below shows what the repeated SetParent alone
    // does to the flags.
    const uint32_t flags = parent->GetFlags();
    EXPECT_EQ(focuser->SetParent(parent.Get()), parent.Get());
    EXPECT_EQ(focuser->GetOwner(), parent.Get());
    EXPECT_EQ(parent->GetFlags(), flags);
    // SetParent answers the parent that is in force afterwards. The first call really clears it,
    // the second finds it already null, and both answer null.
    EXPECT_EQ(focuser->SetParent(nullptr), nullptr);
    EXPECT_EQ(focuser->SetParent(nullptr), nullptr);
}

TEST_F(IGPWidgetImplTreeTest, AFocusBehaviourMarksEveryAncestorForGood)
{
    RefPtr<TestContainer> top = MakeRef<TestContainer>();
    RefPtr<TestContainer> middle = MakeRef<TestContainer>();
    RefPtr<TestContainer> lower = MakeRef<TestContainer>();
    top->Adopt(middle.Get());
    middle->Adopt(lower.Get());
    RefPtr<TestFocuser> focuser = MakeRef<TestFocuser>(1);
    // The ancestors are expected to be marked even though m_holds is false: being adopted is
    // enough.
    focuser->m_holds = false;
    lower->Adopt(focuser.Get());
    for (TestContainer* widget : {top.Get(), middle.Get(), lower.Get()})
        EXPECT_TRUE(widget->HasFocuserBelow());
    // Dropping the focuser does not clear the bit, so HasFocuserBelow means that a focuser is or
    // once was below, not that one is there now.
    lower->Drop(focuser.Get());
    for (TestContainer* widget : {top.Get(), middle.Get(), lower.Get()})
        EXPECT_TRUE(widget->HasFocuserBelow());
    // A subtree that already has the bit passes it on too.
    RefPtr<TestContainer> other = MakeRef<TestContainer>();
    // The focuser has already left at this point, so other can get the bit from middle's own flag
    // alone and not from finding a focuser further down.
    other->Adopt(middle.Get());
    EXPECT_TRUE(other->HasFocuserBelow());
    // The bit speaks of descendants, so the focuser does not carry it for itself.
    EXPECT_FALSE(focuser->HasFocuserBelow());
}

TEST_F(IGPWidgetImplTreeTest, AParentlessWidgetParksItsIdUntilItJoinsATree)
{
    // While alone, the widget is its own topmost widget, so its id is parked in a table keyed by
    // the widget itself.
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    widget->SetId(7);
    CWidgetNameTable* own = Parked()->TableOf(widget.Get(), kNamesIds, false);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->FindById(7), widget.Get());
    EXPECT_EQ(CountOf(widget.Get()), 1) << "the parked table does not count its key";
    RefPtr<TestContainer> top = MakeRef<TestContainer>();
    top->SetId(1);
    top->Adopt(widget.Get());
    // Joining moves the entry: the table under the old top is gone, and id 7 now stands beside id
    // 1 in the table of the new top. If the old table stayed, a later lookup could be answered
    // from two places.
    EXPECT_EQ(Parked()->TableOf(widget.Get(), kNamesIds, false), nullptr);
    CWidgetNameTable* moved = Parked()->TableOf(top.Get(), kNamesIds, false);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->FindById(7), widget.Get());
    EXPECT_EQ(moved->FindById(1), top.Get());
    EXPECT_EQ(top->FindById(7, nullptr), widget.Get());
    // The widget leaves and takes its own parked entries with it; what it left under the
    // top stays there until the top goes.
    widget->SetName("w");
    // Names are parked in a table of their own kind, apart from the ids.
    ASSERT_NE(Parked()->TableOf(top.Get(), kNamesNames, false), nullptr);
    top->Drop(widget.Get());
    // This widget gets its id while alone and then makes a round trip through the tree. Afterwards
    // no table may be keyed by it, and its count must be back at 1, so the trip leaves no
    // reference behind.
    RefPtr<TestWidget> parked = MakeRef<TestWidget>();
    parked->SetId(3);
    ASSERT_NE(Parked()->TableOf(parked.Get(), kNamesIds, false), nullptr);
    top->Adopt(parked.Get());
    top->Drop(parked.Get());
    EXPECT_EQ(Parked()->TableOf(parked.Get(), kNamesIds, false), nullptr);
    EXPECT_EQ(CountOf(parked.Get()), 1);
}

TEST_F(IGPWidgetImplTreeTest, AKeyChangedInATreeWithoutWindowLeavesNoStaleEntry)
{
    RefPtr<TestContainer> top = MakeRef<TestContainer>();
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    top->Adopt(widget.Get());
    widget->SetId(5);
    widget->SetName("old");
    // The tables are fetched once, before the keys change, and read again afterwards. The change
    // must therefore reach the same table objects: 5 gives way to 6 and the count stays at 1
    // instead of growing to 2.
    CWidgetNameTable* ids = Parked()->TableOf(top.Get(), kNamesIds, false);
    CWidgetNameTable* names = Parked()->TableOf(top.Get(), kNamesNames, false);
    ASSERT_NE(ids, nullptr);
    ASSERT_NE(names, nullptr);
    widget->SetId(6);
    widget->SetName("new");
    EXPECT_EQ(ids->GetCount(kNamesIds), 1);
    EXPECT_EQ(ids->FindById(5), nullptr);
    EXPECT_EQ(ids->FindById(6), widget.Get());
    EXPECT_EQ(names->FindByName("old"), nullptr);
    EXPECT_EQ(names->FindByName("new"), widget.Get());
}

// Entries parked for a child must go when the child dies. Otherwise the window would take over a
// pointer to a destroyed widget as soon as the tree joins it.
TEST_F(IGPWidgetImplTreeTest, AChildDestroyedInATreeWithoutWindowLeavesNothingBehind)
{
    RefPtr<TestContainer> tree = MakeRef<TestContainer>();
    auto* child = new TestWidget();
    tree->Adopt(child);
    // Gives up the creating reference, so that the tree's reference is what keeps the child alive.
    // The Drop below then destroys it, and the raw pointer must not be used after that.
    child->Release();
    child->SetId(7);
    child->SetName("x");
    tree->Drop(child);
    RefPtr<TestTop> window = MakeRef<TestTop>();
    window->Adopt(tree.Get());
    EXPECT_EQ(window->FindById(7, nullptr), nullptr);
    EXPECT_EQ(window->FindByName("x", nullptr), nullptr);
    EXPECT_EQ(window->m_table.GetCount(kNamesIds), 0);
}

// Here the leaver stays alive through its RefPtr, so no destructor clears its parked entry. When
// the tree joins the window, id 7 has two claimants, and the one still in the tree must win.
TEST_F(IGPWidgetImplTreeTest, AWidgetThatLeftATreeDoesNotTakeAnIdInTheWindow)
{
    RefPtr<TestContainer> tree = MakeRef<TestContainer>();
    RefPtr<TestWidget> leaver = MakeRef<TestWidget>();
    tree->Adopt(leaver.Get());
    leaver->SetId(7);
    tree->Drop(leaver.Get());
    RefPtr<TestWidget> stayer = MakeRef<TestWidget>();
    tree->Adopt(stayer.Get());
    stayer->SetId(7);
    RefPtr<TestTop> window = MakeRef<TestTop>();
    window->Adopt(tree.Get());
    EXPECT_EQ(window->FindById(7, nullptr), stayer.Get());
}

TEST_F(IGPWidgetImplTreeTest, ASubtreeAttachedAgainGetsItsIdsAndNamesBack)
{
    RefPtr<TestTop> window = MakeRef<TestTop>();
    RefPtr<TestContainer> subtree = MakeRef<TestContainer>();
    RefPtr<TestWidget> leaf = MakeRef<TestWidget>();
    subtree->Adopt(leaf.Get());
    window->Adopt(subtree.Get());
    leaf->SetId(4);
    leaf->SetName("leaf");
    // Leaving empties the window's id table at once, yet the leaf keeps its own id and name, so
    // attaching the subtree again can register them anew.
    window->Drop(subtree.Get());
    EXPECT_EQ(window->m_table.GetCount(kNamesIds), 0);
    window->Adopt(subtree.Get());
    EXPECT_EQ(window->FindById(4, nullptr), leaf.Get());
    // Name lookup ignores case: "LEAF" finds the widget named "leaf".
    EXPECT_EQ(window->FindByName("LEAF", nullptr), leaf.Get());
}

// window <- tree <- {a (name space "a", id 3) <- {b "b", id 7}, b2 "b"}, other <- c "c" id 9
class LookupTest : public IGPWidgetImplTreeTest
{
protected:
    // The tree is put together first and the keys are given last, when each widget already hangs
    // under the window, so no key has to wait in a parked table.
    void SetUp() override
    {
        window->Adopt(tree.Get());
        tree->Adopt(space.Get());
        tree->Adopt(decoy.Get());
        space->Adopt(b.Get());
        window->Adopt(other.Get());
        other->Adopt(c.Get());
        space->SetName("a");
        space->SetId(3);
        b->SetName("b");
        b->SetId(7);
        decoy->SetName("b2");
        c->SetName("c");
        c->SetId(9);
    }

    RefPtr<TestTop> window = MakeRef<TestTop>();
    RefPtr<TestContainer> tree = MakeRef<TestContainer>();
    RefPtr<TestNameSpace> space = MakeRef<TestNameSpace>();
    RefPtr<TestWidget> b = MakeRef<TestWidget>();
    // Its name "b2" starts like "b", which would expose a comparison by prefix, and it is no name
    // space, so a path cannot lead through it.
    RefPtr<TestWidget> decoy = MakeRef<TestWidget>();
    RefPtr<TestContainer> other = MakeRef<TestContainer>();
    RefPtr<TestWidget> c = MakeRef<TestWidget>();
};

TEST_F(LookupTest, FindsByPathIdNameAndAncestor)
{
    struct Case
    {
        const char* name;
        const char* text;
        // True when the segments of the path are ids, false when they are names.
        bool numeric;
        IGPWidgetImpl* expected;
    };
    // A path needs a name space, a separator and a target inside that space. For "a/b" the segment
    // "a" leads to space and "b" is then looked up in it; "3/7" takes the same way by ids. A lone
    // "b" finds nothing although such a widget exists, and "c/x" fails because c hangs under
    // other, outside the tree being searched.
    const Case cases[] = {
        {"slash", "a/b", false, b.Get()},
        {"backslash", "a\\b", false, b.Get()},
        {"numeric", "3/7", true, b.Get()},
        {"no separator", "b", false, nullptr},
        {"empty", "", false, nullptr},
        {"separator only", "/", false, nullptr},
        {"trailing separator", "a/", false, nullptr},
        {"two separators", "//", false, nullptr},
        {"leading backslash", "\\a", false, nullptr},
        {"not a name space", "b2/b", false, nullptr},
        {"outside the scope", "c/x", false, nullptr},
        {"null", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy to compare with afterwards: splitting the path must leave the caller's text as it
        // was, separators included. The null case has no text to compare.
        const std::string before = c.text != nullptr ? c.text : "";
        EXPECT_EQ(tree->FindByPath(c.text, c.numeric), c.expected);
        if (c.text != nullptr) {
            EXPECT_EQ(before, c.text);
        }
    }
    // A search covers the subtree of the widget it is called on. Id 9 sits under other, so tree
    // does not find it but window does.
    EXPECT_EQ(tree->FindById(9, nullptr), nullptr);
    EXPECT_EQ(window->FindById(9, nullptr), c.Get());
    // The upper five bits of the number are not part of the id: 0xF8000007 is looked up as 7.
    EXPECT_EQ(tree->FindById(7 | 0xF8000000u, nullptr), b.Get());
    EXPECT_EQ(tree->FindByName("B2", nullptr), decoy.Get());
    // Id 0 and the empty name mean that no key is given. They must not match an ancestor such as
    // tree, which was never given either.
    EXPECT_EQ(b->FindAncestorById(0), nullptr);
    EXPECT_EQ(b->FindAncestorById(3), space.Get());
    EXPECT_EQ(b->FindAncestorByName("A"), space.Get());
    EXPECT_EQ(b->FindAncestorByName(""), nullptr);
    // The window itself is no valid answer of the ancestor search: b hangs below it, yet neither
    // its id nor its name is found.
    window->SetIdRaw(11);
    window->SetNameRaw("top");
    EXPECT_EQ(b->FindAncestorById(11), nullptr);
    EXPECT_EQ(b->FindAncestorByName("top"), nullptr);
}

TEST_F(LookupTest, AThousandSegmentPathFindsNothingAndEndsWell)
{
    // One "a" and 999 times "/a" make 1000 segments. The first leads to space, which holds no "a",
    // so the search must end there with null, however much text remains.
    std::string path = "a";
    for (int i = 0; i < 999; ++i)
        path += "/a";
    EXPECT_EQ(tree->FindByPath(path.c_str(), false), nullptr);
    EXPECT_EQ(tree->FindByPath(path.c_str(), true), nullptr);
}

TEST_F(LookupTest, WithoutATableTheChildSearchAnswers)
{
    // Outside the window its table no longer answers for this tree, so the results must come from
    // looking through the children.
    window->Drop(tree.Get());
    EXPECT_EQ(tree->FindById(7, nullptr), b.Get());
    EXPECT_EQ(tree->FindByName("b2", nullptr), decoy.Get());
    // With no id and no names given, the kind alone decides. When the kind is 0 as well, nothing
    // is left to match, and the answer is null rather than the first child.
    EXPECT_EQ(tree->FindChild(0, nullptr, nullptr, kKindNameSpace), space.Get());
    EXPECT_EQ(tree->FindChild(0, nullptr, nullptr, 0), nullptr);
}

// The path from tree to b runs through space, so space is the child of tree on it. The result says
// whether the first widget lies above the second; other does not, so the call fails and child
// stays null.
TEST_F(LookupTest, TheChildOnThePath)
{
    IGPWidget2* child = nullptr;
    EXPECT_TRUE(IGPWidgetImpl::GetChildOnPath(tree.Get(), b.Get(), &child));
    EXPECT_EQ(child, space.Get());
    child = nullptr;
    EXPECT_FALSE(IGPWidgetImpl::GetChildOnPath(other.Get(), b.Get(), &child));
    EXPECT_EQ(child, nullptr);
    // A null ancestor stands for the place above the topmost widget, so the child on the path is
    // the window itself.
    EXPECT_TRUE(IGPWidgetImpl::GetChildOnPath(nullptr, b.Get(), &child));
    EXPECT_EQ(child, window.Get());
    EXPECT_FALSE(IGPWidgetImpl::GetChildOnPath(tree.Get(), nullptr, &child));
}

TEST_F(LookupTest, MergingTakesMatchesAndInsertsTheRest)
{
    RefPtr<TestContainer> source = MakeRef<TestContainer>();
    RefPtr<TestNameSpace> sourceSpace = MakeRef<TestNameSpace>();
    RefPtr<TestWidget> fresh = MakeRef<TestWidget>();
    source->Adopt(sourceSpace.Get());
    sourceSpace->Adopt(fresh.Get());
    // Same name as the space already in tree, so the two are matched and merged, while fresh has
    // no counterpart and is inserted.
    sourceSpace->SetName("a");
    fresh->SetName("fresh");
    source->SetControlFlag(true);
    tree->MergeChildren(source.Get(), false);
    EXPECT_TRUE(tree->GetControlFlag());
    // The widget itself has moved: its parent is the space that was in tree before, not
    // sourceSpace, and the window can find it by name straight away.
    EXPECT_EQ(fresh->GetParent(), space.Get());
    EXPECT_EQ(window->FindByName("fresh", nullptr), fresh.Get());
}

// Records the visit as "<call> <widget number>".
class RecordingVisiter final : public IGPWidgetVisiter
{
public:
    bool IsStopped() override { return m_stopped; }
    // The stop is raised after the call is logged, so the stopping widget still appears with its
    // "enter". True is returned even then, which leaves IsStopped as the one sign to stop.
    bool Enter(IGPWidgetImpl* widget, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        Log("enter", widget);
        if (widget == m_stopAt)
            m_stopped = true;
        return true;
    }
    void AfterEnter(IGPWidgetImpl* widget, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        Log("after-enter", widget);
    }
    void BeforeLeave(IGPWidgetImpl* widget, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        Log("before-leave", widget);
    }
    void Leave(IGPWidgetImpl* widget, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        Log("leave", widget);
    }

    // The id serves as the number in the log, so the visited widgets need distinct ids before the
    // visit starts.
    void Log(const char* call, IGPWidgetImpl* widget)
    {
        m_log.push_back(std::string(call) + " " + std::to_string(widget->GetId()));
    }

    std::vector<std::string> m_log;
    bool m_stopped = false;
    // Null means that the visit runs to its end.
    IGPWidgetImpl* m_stopAt = nullptr;
};

TEST_F(IGPWidgetImplTreeTest, VisitOrders)
{
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<TestWidget> child = MakeRef<TestWidget>();
    parent->Adopt(child.Get());
    parent->SetIdRaw(1);
    child->SetIdRaw(2);
    struct Case
    {
        const char* name;
        WidgetVisitRecord record;
        bool stopInChild;
        std::vector<std::string> expected;
    };
    // The third field moves "before-leave" of a widget ahead of its children; with 0 it follows
    // them. After a stop in the child, "before-leave" is left out for both widgets, but "leave"
    // still comes for both, so each "enter" keeps its partner. In the last case the record keeps
    // the visiter from being called at all.
    const Case cases[] = {
        {"leave first",
         {0, 0, 1, 0, 0},
         false,
         {"enter 1", "after-enter 1", "before-leave 1", "enter 2", "after-enter 2", "before-leave 2",
          "leave 2", "leave 1"}},
        {"children first",
         {0, 0, 0, 0, 0},
         false,
         {"enter 1", "after-enter 1", "enter 2", "after-enter 2", "before-leave 2", "leave 2",
          "before-leave 1", "leave 1"}},
        {"stopped in the child",
         {0, 0, 0, 0, 0},
         true,
         {"enter 1", "after-enter 1", "enter 2", "after-enter 2", "leave 2", "leave 1"}},
        {"marked and skipped", {0, 1, 0, 0, 2}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingVisiter visiter;
        if (c.stopInChild)
            visiter.m_stopAt = child.Get();
        // Visit takes the record by a pointer that is not const, so it works on a copy and the
        // table stays as written.
        WidgetVisitRecord record = c.record;
        parent->Visit(&record, &visiter, 0, 0, 0, 0);
        EXPECT_EQ(visiter.m_log, c.expected);
    }
}

// A container that records what InsertChild receives.
class InsertRecorder final : public TestContainer
{
public:
    // Notes the arguments first and then lets the base class insert, so the container still
    // behaves normally and holds the child.
    IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl* child, bool flag) override
    {
        m_inserted.push_back(child);
        m_flags.push_back(flag);
        return TestContainer::InsertChild(child, flag);
    }

    // Plain pointers without references: they stay valid as long as the container keeps the
    // children.
    std::vector<IGPWidgetImpl*> m_inserted;
    std::vector<bool> m_flags;
};

// The kind decides what is inserted: for kKindTotes copies of the children and not the container,
// for kKindInsertedAsIs the very widget passed in, otherwise a copy of the widget. Null and an
// empty container insert nothing.
TEST_F(IGPWidgetImplTreeTest, AddChildCopyCopiesByKind)
{
    RefPtr<InsertRecorder> target = MakeRef<InsertRecorder>();
    target->AddChildCopy(0, nullptr);
    EXPECT_TRUE(target->m_inserted.empty());

    RefPtr<TestContainer> totes = MakeRef<TestContainer>(kKindTotes);
    target->AddChildCopy(0, totes.Get());
    EXPECT_TRUE(target->m_inserted.empty());
    RefPtr<TestWidget> item = MakeRef<TestWidget>();
    item->SetIdRaw(21);
    totes->Adopt(item.Get());
    target->AddChildCopy(0, totes.Get());
    ASSERT_EQ(target->m_inserted.size(), 1u);
    EXPECT_NE(target->m_inserted[0], item.Get());
    EXPECT_EQ(target->m_inserted[0]->GetId(), 21u);

    RefPtr<TestWidget> asIs = MakeRef<TestWidget>(kKindInsertedAsIs);
    target->AddChildCopy(0, asIs.Get());
    ASSERT_EQ(target->m_inserted.size(), 2u);
    EXPECT_EQ(target->m_inserted[1], asIs.Get());

    RefPtr<TestWidget> plain = MakeRef<TestWidget>();
    plain->SetIdRaw(33);
    target->AddChildCopy(0, plain.Get());
    ASSERT_EQ(target->m_inserted.size(), 3u);
    EXPECT_NE(target->m_inserted[2], plain.Get());
    EXPECT_EQ(target->m_inserted[2]->GetId(), 33u);
    // The container holds the one reference to the copy, so the reference from making it has been
    // given back.
    EXPECT_EQ(CountOf(target->m_inserted[2]), 1);
    EXPECT_EQ(target->m_flags, (std::vector<bool>{false, false, false}));
}

TEST_F(IGPWidgetImplTreeTest, DetachLetsTheParentDropTheChild)
{
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<TestWidget> child = MakeRef<TestWidget>();
    parent->Adopt(child.Get());
    // Answers 1 when there was a parent to leave and 0 when there was none, so detaching twice
    // does no harm.
    EXPECT_EQ(child->Detach(), 1);
    EXPECT_TRUE(parent->m_children.empty());
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->Detach(), 0);
}

TEST_F(IGPWidgetImplTreeTest, ParentlessFocusersAreParkedAtTheTop)
{
    RefPtr<TestContainer> top = MakeRef<TestContainer>();
    RefPtr<TestWidget> inner = MakeRef<TestWidget>();
    top->Adopt(inner.Get());
    RefPtr<TestFocuser> focuser = MakeRef<TestFocuser>(4);
    // Added to the inner widget, but parked under top: the key is the topmost widget, not the one
    // that received the focuser.
    inner->AddFocuser(focuser.Get());
    CWidgetTempFocusers* focusers = GetWidgetRegistry()->GetTemps()->GetFocusers();
    EXPECT_EQ(focusers->GetFocuser(top.Get()), focuser.Get());
    // The tree joins another: its parked focuser moves to the new top.
    RefPtr<TestContainer> outer = MakeRef<TestContainer>();
    outer->Adopt(top.Get());
    EXPECT_EQ(focusers->GetFocuser(top.Get()), nullptr);
    EXPECT_EQ(focusers->GetFocuser(outer.Get()), focuser.Get());
    // Leaving does not undo the move: the focuser stays with outer and does not go back with the
    // subtree it came from.
    outer->Drop(top.Get());
    EXPECT_EQ(focusers->GetFocuser(outer.Get()), focuser.Get());
}

} // namespace
