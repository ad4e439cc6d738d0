/*
 * Checks a tree of reference-counted tasks: the order of children, who owns a task as it is added,
 * moved or removed, and how a change climbs to the root. A parent holds one reference to each
 * child, and AddChild returns a plain pointer that stays valid only while someone holds the task.
 * The tests read the tree through its iterator and read ownership from the count that Release
 * returns.
 */
#include "gui/graph/data/CLQGanttTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QXV/IQXVObjectIterator.h"
#include "common/object/RefPtr.h"

namespace gantt_task_test {

// Lists the direct children only, in sibling order. The names are copied into strings, so the
// result outlives the tasks.
std::vector<std::string> ChildNames(IBDGanttTask& task)
{
    std::vector<std::string> names;
    IQXVObjectIterator* children = task.CreateIterator();
    // A task may give no iterator at all, which counts as having no children.
    if (children == nullptr)
        return names;
    for (children->First(0); !children->IsEnd(0); children->Next())
        names.push_back(static_cast<IBDGanttTask*>(children->GetCurrent())->GetName());
    // The iterator belongs to the caller and is ended through its own Destroy, after the last use
    // of the current item.
    children->Destroy();
    return names;
}

class CLQGanttTaskTest : public ::testing::Test
{
protected:
    // Adopt takes over the reference from new, so the fixture holds the root's only one and its
    // end frees the tree.
    RefPtr<CLQGanttTask> m_root = RefPtr<CLQGanttTask>::Adopt(new CLQGanttTask("root"));
};

TEST_F(CLQGanttTaskTest, NewTaskIsEmpty)
{
    EXPECT_STREQ(m_root->GetName(), "root");
    EXPECT_STREQ(m_root->GetDescription(), "");
    EXPECT_STREQ(m_root->GetTypeName(), "IBDGanttTask");
    EXPECT_FALSE(m_root->HasChildren());
    EXPECT_EQ(m_root->GetParent(), nullptr);
    EXPECT_EQ(m_root->GetBeginTime(), 0);
    EXPECT_EQ(m_root->GetEndTime2(), 0);
    EXPECT_TRUE(ChildNames(*m_root).empty());
    // A null name is accepted and reads back as an empty string.
    auto unnamed = RefPtr<CLQGanttTask>::Adopt(new CLQGanttTask(nullptr));
    EXPECT_STREQ(unnamed->GetName(), "");
}

TEST_F(CLQGanttTaskTest, ChildrenKeepTheirOrder)
{
    IBDGanttTask* a = m_root->AddChild("a");
    m_root->AddChild("b");
    IBDGanttTask* c = m_root->AddChild("c");
    EXPECT_EQ(ChildNames(*m_root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(a->GetParent(), m_root.Get());

    // The release flag drops the parent's reference, the only one, so c must not be used after
    // this; the same goes for a below.
    m_root->RemoveChild(c, true);
    EXPECT_EQ(ChildNames(*m_root), (std::vector<std::string>{"a", "b"}));
    EXPECT_STREQ(m_root->GetLastChild()->GetName(), "b") << "the middle one becomes the last";
    // Adding after removing the last child shows that the end of the list was moved back: d has to
    // follow b.
    m_root->AddChild("d");
    EXPECT_EQ(ChildNames(*m_root), (std::vector<std::string>{"a", "b", "d"}));

    // Removing the first child has to move the start of the list to b.
    m_root->RemoveChild(a, true);
    EXPECT_EQ(ChildNames(*m_root), (std::vector<std::string>{"b", "d"}));
}

TEST_F(CLQGanttTaskTest, RemovingTheOnlyChildLeavesNone)
{
    IBDGanttTask* only = m_root->AddChild("only");
    // The count goes from 1 (the parent's) to 2. Removal without release leaves it at 2, both now
    // owned by the test, so two releases bring it to 1 and then 0.
    only->AddRef();
    m_root->RemoveChild(only, false);
    EXPECT_FALSE(m_root->HasChildren());
    EXPECT_EQ(only->GetParent(), nullptr);
    EXPECT_EQ(only->Release(), 1) << "without the release flag the parent's reference goes to the caller";
    EXPECT_EQ(only->Release(), 0);
}

TEST_F(CLQGanttTaskTest, ChangesReachTheRoot)
{
    IBDGanttTask* child = m_root->AddChild("child");
    IBDGanttTask* grandchild = child->AddChild("grandchild");
    // Counts are read after both children are added, so that only the change to the grandchild can
    // raise them. The checks ask for growth, not for an exact step.
    const int rootBefore = m_root->GetChangeCount();
    const int childBefore = child->GetChangeCount();
    grandchild->AddToBeginTime(-5);
    EXPECT_EQ(grandchild->GetBeginTime(), -5);
    EXPECT_GT(child->GetChangeCount(), childBefore);
    EXPECT_GT(m_root->GetChangeCount(), rootBefore);
}

TEST_F(CLQGanttTaskTest, SettersStoreAndTouch)
{
    // Each case pairs a setter with a check of the stored value. Lambdas without captures convert
    // to plain function pointers, so a case cannot carry state.
    struct Case
    {
        const char* name;
        void (*set)(IBDGanttTask&);
        bool (*check)(IBDGanttTask&);
    };
    // Percent is stored without a limit, hence 150. The last case starts at 0, adds INT64_MAX and
    // then 1, and expects the sum to wrap to INT64_MIN.
    const Case cases[] = {
        {"name", [](IBDGanttTask& t) { t.SetName("n"); },
         [](IBDGanttTask& t) { return std::string(t.GetName()) == "n"; }},
        {"null name", [](IBDGanttTask& t) { t.SetName(nullptr); },
         [](IBDGanttTask& t) { return std::string(t.GetName()).empty(); }},
        {"description", [](IBDGanttTask& t) { t.SetDescription("d"); },
         [](IBDGanttTask& t) { return std::string(t.GetDescription()) == "d"; }},
        {"end", [](IBDGanttTask& t) { t.SetEndTime(9); },
         [](IBDGanttTask& t) { return t.GetEndTime() == 9; }},
        {"begin 2", [](IBDGanttTask& t) { t.SetBeginTime2(3); },
         [](IBDGanttTask& t) { return t.GetBeginTime2() == 3; }},
        {"end 2", [](IBDGanttTask& t) { t.SetEndTime2(4); },
         [](IBDGanttTask& t) { return t.GetEndTime2() == 4; }},
        {"percent", [](IBDGanttTask& t) { t.SetPercent(150); },
         [](IBDGanttTask& t) { return t.GetPercent() == 150; }},
        {"begin wraps", [](IBDGanttTask& t) { t.AddToBeginTime(INT64_MAX), t.AddToBeginTime(1); },
         [](IBDGanttTask& t) { return t.GetBeginTime() == INT64_MIN; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new task for each case keeps an earlier setter's value from satisfying a later check.
        auto task = RefPtr<CLQGanttTask>::Adopt(new CLQGanttTask("t"));
        const int before = task->GetChangeCount();
        c.set(*task);
        EXPECT_TRUE(c.check(*task));
        EXPECT_GT(task->GetChangeCount(), before);
    }
}

TEST_F(CLQGanttTaskTest, SetParentMovesTheOneReference)
{
    IBDGanttTask* a = m_root->AddChild("a");
    IBDGanttTask* b = m_root->AddChild("b");
    b->SetParent(a);
    EXPECT_EQ(ChildNames(*m_root), (std::vector<std::string>{"a"}));
    EXPECT_EQ(ChildNames(*a), (std::vector<std::string>{"b"}));
    EXPECT_EQ(b->GetParent(), a);
    // Adding and releasing one reference reads the count without changing it: 1 + 1 - 1 = 1. A
    // move that took an extra reference would show 2.
    b->AddRef();
    EXPECT_EQ(b->Release(), 1) << "a holds the only reference";
}

TEST_F(CLQGanttTaskTest, SetParentUnderItselfOrADescendantChangesNothing)
{
    IBDGanttTask* child = m_root->AddChild("child");
    IBDGanttTask* grandchild = child->AddChild("grandchild");
    // Read after the tree is built, so an equal count at the end shows that the refused moves did
    // not even touch the root.
    const int before = m_root->GetChangeCount();
    // Hanging a task under its own descendant would close a loop cut off from the root, so the
    // move has to be refused before anything is detached.
    child->SetParent(grandchild);
    child->SetParent(child);
    EXPECT_EQ(child->GetParent(), m_root.Get());
    EXPECT_EQ(ChildNames(*child), (std::vector<std::string>{"grandchild"}));
    EXPECT_EQ(m_root->GetChangeCount(), before);
}

TEST_F(CLQGanttTaskTest, RemoveChildRefusesForeignAndNullTasks)
{
    auto other = RefPtr<CLQGanttTask>::Adopt(new CLQGanttTask("other"));
    IBDGanttTask* foreign = other->AddChild("foreign");
    m_root->AddChild("mine");
    // A task with another parent, null and the root itself are all no children of the root. Both
    // lists are checked, since a removal that trusted the pointer could damage the other tree.
    m_root->RemoveChild(foreign, true);
    m_root->RemoveChild(nullptr, true);
    m_root->RemoveChild(m_root.Get(), true);
    EXPECT_EQ(ChildNames(*other), (std::vector<std::string>{"foreign"}));
    EXPECT_EQ(ChildNames(*m_root), (std::vector<std::string>{"mine"}));
}

TEST_F(CLQGanttTaskTest, SetParentNullDetachesToTheCaller)
{
    IBDGanttTask* child = m_root->AddChild("child");
    // Detaching keeps the parent's reference alive and hands it to the caller, so the release
    // below is needed to free the child and must reach 0.
    child->SetParent(nullptr);
    EXPECT_FALSE(m_root->HasChildren());
    EXPECT_EQ(child->Release(), 0);
}

TEST_F(CLQGanttTaskTest, RemoveAllChildrenAndLargeTreesRelease)
{
    // AddChild returns the new child, so b hangs under a, and removing a has to free b with it.
    m_root->AddChild("a")->AddChild("b");
    m_root->RemoveAllChildren();
    EXPECT_FALSE(m_root->HasChildren());

    IBDGanttTask* parent = m_root.Get();
    // Each level adds one branch and 99 leaves, and the next level continues from that branch: 100
    // * (1 + 99) = 10000 tasks in a tree 100 levels deep, which releasing the root has to walk
    // down.
    for (int i = 0; i < 100; ++i) {
        IBDGanttTask* branch = parent->AddChild("branch");
        for (int j = 0; j < 99; ++j)
            branch->AddChild("leaf");
        parent = branch;
    }
    m_root = nullptr; // ten thousand tasks; the leak checker sees any left behind
}

} // namespace gantt_task_test
