/*
 * Checks a list that owns its entities and links them in a ring closed by a terminator entity.
 * Recorders write deletions, runs and broadcasts to a shared log, while ChildIds gives the order
 * that results from inserting, detaching, moving and deleting. The tests also cover who must
 * delete an entity after it leaves a list, how terminators are stacked, how a list is copied and
 * how its children are run.
 */
#include "common/containers/CSGPEntityList.h"
#include "common/containers/CSGPEntityNull.h"

#include <vector>

#include "common/support/EntityRecorder.h"

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<int>;
using Lines = std::vector<std::string>;

class CSGPEntityListTest : public testing::Test
{
protected:
    // Appends recorders with the given ids and answers them.
    std::vector<RecordingEntity*> Fill(CSGPEntityList& list, std::initializer_list<int> ids)
    {
        std::vector<RecordingEntity*> added;
        for (int id : ids) {
            added.push_back(new RecordingEntity(&m_log, id));
            list.AddTail(added.back());
        }
        return added;
    }

    // Lives in the fixture, so it outlasts the lists inside the test bodies, whose destructors
    // still log deletions.
    EntityLog m_log;
};

TEST_F(CSGPEntityListTest, NewListEndsAtItsTerminator)
{
    CSGPEntityList list;
    CSGPEntity* terminator = list.GetTerminator();
    ASSERT_NE(terminator, nullptr);
    EXPECT_EQ(list.GetTail(), terminator);
    // In an empty list the terminator is its own neighbour, which also makes it the tail.
    EXPECT_EQ(terminator->GetNext(), terminator);
    EXPECT_TRUE(list.IsTerminator(terminator));
    // The terminator's next is the terminator too, yet it does not count as a last child.
    EXPECT_FALSE(list.IsLast(terminator->GetNext()));
    // IsKind recognises the terminator by its constant although GetKind answers 0, so comparing
    // GetKind would not find it.
    EXPECT_TRUE(terminator->IsKind(CSGPEntityNull::kListTerminator));
    EXPECT_EQ(terminator->GetKind(), 0);
    EXPECT_EQ(terminator->GetOwner(), terminator);

    // Detaching the terminator has no effect; without it the ring would have no end.
    list.Detach(terminator);
    EXPECT_EQ(list.GetTerminator(), terminator);
    EXPECT_EQ(terminator->GetNext(), terminator);
}

TEST_F(CSGPEntityListTest, IsLastOnlyForTheLastChild)
{
    CSGPEntityList list;
    std::vector<RecordingEntity*> children = Fill(list, {1, 2});
    EXPECT_FALSE(list.IsLast(children[0]));
    EXPECT_TRUE(list.IsLast(children[1]));
    EXPECT_FALSE(list.IsLast(list.GetTerminator()));
    EXPECT_FALSE(list.IsLast(nullptr));
    EXPECT_EQ(list.GetTail(), children[1]);
}

TEST_F(CSGPEntityListTest, InsertionPlacesEntities)
{
    CSGPEntityList list;
    std::vector<RecordingEntity*> children = Fill(list, {1, 2});
    // A null position appends, giving 1, 2, 3. The next call puts 4 behind entity 1, and inserting
    // after the terminator puts 5 at the front: 5, 1, 4, 2, 3. Two nulls change nothing.
    list.Insert(new RecordingEntity(&m_log, 3), nullptr);
    list.Insert(new RecordingEntity(&m_log, 4), children[0]);
    list.InsertAfter(list.GetTerminator(), new RecordingEntity(&m_log, 5));
    list.InsertAfter(nullptr, nullptr);
    EXPECT_EQ(ChildIds(list), (Ids{5, 1, 4, 2, 3}));
}

TEST_F(CSGPEntityListTest, InsertAfterLinksAWholeRing)
{
    CSGPEntityList list;
    std::vector<RecordingEntity*> children = Fill(list, {1, 2});
    auto* head = new RecordingEntity(&m_log, 6);
    auto* middle = new RecordingEntity(&m_log, 7);
    auto* tail = new RecordingEntity(&m_log, 8);
    CSGPEntityList scratch; // any list links entities that belong to no list
    scratch.InsertAfter(head, middle);
    scratch.InsertAfter(middle, tail);
    // The three now form a ring of their own without a terminator, so the head's previous link
    // names the tail.
    ASSERT_EQ(head->GetPrevious(), tail);

    // Passing the head is enough to bring in the whole ring: 6, 7 and 8 land between 1 and 2 in
    // their order.
    list.InsertAfter(children[0], head);
    EXPECT_EQ(ChildIds(list), (Ids{1, 6, 7, 8, 2}));
}

TEST_F(CSGPEntityListTest, DetachKeepsTheEntitysOwnLinks)
{
    CSGPEntityList list;
    std::vector<RecordingEntity*> children = Fill(list, {1, 2, 3});
    // Detach joins 1 and 3 to each other but leaves the links of 2 pointing at them, so its old
    // position can still be read.
    list.Detach(children[1]);
    EXPECT_EQ(ChildIds(list), (Ids{1, 3}));
    EXPECT_EQ(children[1]->GetPrevious(), children[0]);
    EXPECT_EQ(children[1]->GetNext(), children[2]);
    // Unlink then makes the entity point to itself. The neighbours are already joined and must
    // stay so despite the stale links.
    children[1]->Unlink();
    EXPECT_EQ(children[1]->GetNext(), children[1]);
    EXPECT_EQ(children[0]->GetNext(), children[2]);
    // A detached entity no longer belongs to the list, so the test has to delete it.
    delete children[1];
}

TEST_F(CSGPEntityListTest, RangesMoveAsChains)
{
    CSGPEntityList list;
    std::vector<RecordingEntity*> children = Fill(list, {1, 2, 3, 4, 5});
    // Takes out 2 and 3 as one chain. The outer ends keep their old links to 1 and 4, as after a
    // single Detach.
    list.DetachRange(children[1], children[2]);
    EXPECT_EQ(ChildIds(list), (Ids{1, 4, 5}));
    EXPECT_EQ(children[1]->GetPrevious(), children[0]);
    EXPECT_EQ(children[2]->GetNext(), children[3]);
    // Both ends are passed because the chain is not closed into a ring. Placed after 5, it gives
    // 1, 4, 5, 2, 3.
    list.InsertRangeAfter(children[4], children[1], children[2]);
    EXPECT_EQ(ChildIds(list), (Ids{1, 4, 5, 2, 3}));
}

TEST_F(CSGPEntityListTest, MoveAllAfterEmptiesTheSource)
{
    CSGPEntityList target;
    CSGPEntityList source;
    std::vector<RecordingEntity*> children = Fill(target, {1, 2});
    Fill(source, {3, 4});
    // The source's children go between 1 and 2 in their order. Its terminator stays behind, linked
    // to itself, so the source remains a valid empty list.
    target.MoveAllAfter(children[0], &source);
    EXPECT_EQ(ChildIds(target), (Ids{1, 3, 4, 2}));
    EXPECT_EQ(ChildIds(source), Ids{});
    CSGPEntity* sourceTerminator = source.GetTerminator();
    EXPECT_EQ(sourceTerminator->GetNext(), sourceTerminator);
    EXPECT_EQ(sourceTerminator->GetPrevious(), sourceTerminator);

    // The source is empty by now, and the next call names the target as its own source. Neither
    // call may change the order.
    target.MoveAllAfter(children[0], &source);
    target.MoveAllAfter(children[0], &target);
    EXPECT_EQ(ChildIds(target), (Ids{1, 3, 4, 2}));
}

TEST_F(CSGPEntityListTest, DeleteRangeDeletesFirstToLast)
{
    struct Case
    {
        const char* name;
        int first; // index into the children, -1 for null
        int last;
        Ids remaining;
        Lines deleted;
    };
    // A null first means the front and a null last means the end. Indexes start at 0, so 1 to 2
    // deletes entities 2 and 3. With 2 to 0 the walk starts at entity 3 and does not meet entity 1
    // before the terminator, so 3 and 4 are deleted.
    const Case cases[] = {
        {"whole list", -1, -1, {}, {"delete 1", "delete 2", "delete 3", "delete 4"}},
        {"to the end", 1, -1, {1}, {"delete 2", "delete 3", "delete 4"}},
        {"from the start", -1, 1, {3, 4}, {"delete 1", "delete 2"}},
        {"middle", 1, 2, {1, 4}, {"delete 2", "delete 3"}},
        {"one", 2, 2, {1, 2, 4}, {"delete 3"}},
        {"last before first stops at the terminator", 2, 0, {1, 2}, {"delete 3", "delete 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSGPEntityList list;
        std::vector<RecordingEntity*> children = Fill(list, {1, 2, 3, 4});
        // Drops what the previous case's list logged in its destructor, so the comparison sees
        // this range alone.
        m_log.lines.clear();
        list.DeleteRange(c.first < 0 ? nullptr : children[c.first], c.last < 0 ? nullptr : children[c.last]);
        EXPECT_EQ(m_log.lines, c.deleted);
        EXPECT_EQ(ChildIds(list), c.remaining);
        m_log.lines.clear();
    }
}

TEST_F(CSGPEntityListTest, EmptyListSurvivesDeleteRangeAndPopTerminator)
{
    // A recorder as terminator makes its deletion visible. The list takes it over, which the line
    // logged after the block shows.
    auto* terminator = new RecordingEntity(&m_log, 0);
    {
        CSGPEntityList list(terminator);
        list.DeleteRange(nullptr, nullptr);
        // There is no earlier terminator to return to, so both modes answer null and the current
        // one stays in place.
        EXPECT_EQ(list.PopTerminator(CSGPEntityList::PoppedTerminator::Delete), nullptr);
        EXPECT_EQ(list.PopTerminator(CSGPEntityList::PoppedTerminator::HandBack), nullptr);
        EXPECT_EQ(list.GetTerminator(), terminator);
        EXPECT_EQ(terminator->GetNext(), terminator);
        EXPECT_TRUE(m_log.lines.empty());
    }
    EXPECT_EQ(m_log.lines, Lines{"delete 0"});
}

TEST_F(CSGPEntityListTest, DeleteSparesTheTerminator)
{
    CSGPEntityList list;
    std::vector<RecordingEntity*> children = Fill(list, {1, 2});
    // Neither the terminator nor null is deleted; the log stays empty until a real child is
    // passed.
    list.Delete(list.GetTerminator());
    list.Delete(nullptr);
    EXPECT_TRUE(m_log.lines.empty());
    list.Delete(children[0]);
    EXPECT_EQ(m_log.lines, Lines{"delete 1"});
    EXPECT_EQ(ChildIds(list), Ids{2});
}

TEST_F(CSGPEntityListTest, PushedTerminatorPopsBack)
{
    CSGPEntityList list;
    Fill(list, {1, 2});
    CSGPEntity* original = list.GetTerminator();
    auto* header = new RecordingEntity(&m_log, 9);

    // The new terminator goes in front of the old one, which becomes the first child: header,
    // original, 1, 2. ChildIds shows the original as -1 because it is no recorder.
    list.PushTerminator(header);
    EXPECT_EQ(list.GetTerminator(), header);
    EXPECT_EQ(header->GetNext(), original);
    EXPECT_EQ(ChildIds(list), (Ids{-1, 1, 2}));

    // Handing back makes the caller the owner of the popped terminator, hence the delete below.
    // The original closes the ring again.
    EXPECT_EQ(list.PopTerminator(CSGPEntityList::PoppedTerminator::HandBack), header);
    EXPECT_EQ(list.GetTerminator(), original);
    EXPECT_EQ(ChildIds(list), (Ids{1, 2}));
    delete header;

    list.PushTerminator(new RecordingEntity(&m_log, 10));
    m_log.lines.clear();
    // In this mode the list deletes the popped terminator itself, so the answer is null and the
    // test has nothing to free.
    EXPECT_EQ(list.PopTerminator(CSGPEntityList::PoppedTerminator::Delete), nullptr);
    EXPECT_EQ(m_log.lines, Lines{"delete 10"});
    EXPECT_EQ(list.GetTerminator(), original);
    EXPECT_EQ(ChildIds(list), (Ids{1, 2}));
}

TEST_F(CSGPEntityListTest, RemoveAllAndDestructionDeleteInOrder)
{
    {
        CSGPEntityList list(new RecordingEntity(&m_log, 0));
        Fill(list, {1, 2});
        list.RemoveAll();
        // The terminator with id 0 is missing from the log: RemoveAll deletes the children and
        // keeps the list usable.
        EXPECT_EQ(m_log.lines, (Lines{"delete 1", "delete 2"}));
        EXPECT_EQ(list.GetTail(), list.GetTerminator());
        Fill(list, {3});
        m_log.lines.clear();
    }
    // On destruction the remaining child goes first and the terminator last.
    EXPECT_EQ(m_log.lines, (Lines{"delete 3", "delete 0"}));
}

TEST_F(CSGPEntityListTest, CopyClonesTheChildrenInOrder)
{
    // An entity without a clone is left out of the copy.
    class Unclonable : public CSGPEntity
    {
    };
    CSGPEntityList original;
    Fill(original, {1});
    original.AddTail(new Unclonable);
    Fill(original, {2, 3});

    CSGPEntityList copy(original);
    // A recorder's clone has its id raised by 100, so 1, 2 and 3 become 101, 102 and 103, and the
    // child without a clone leaves no gap.
    EXPECT_EQ(ChildIds(copy), (Ids{101, 102, 103}));
    EXPECT_EQ(ChildIds(original), (Ids{1, -1, 2, 3}));
    // The copy gets a terminator of its own; sharing one would tie both lists into the same ring
    // and delete it twice.
    EXPECT_NE(copy.GetTerminator(), original.GetTerminator());
    EXPECT_TRUE(copy.GetTerminator()->IsKind(CSGPEntityNull::kListTerminator));
}

TEST_F(CSGPEntityListTest, RunChildrenStepsUntilAChildStops)
{
    struct Case
    {
        const char* name;
        int stopper; // index of the child that sets the stop flag, -1 for none
        Lines expected;
        uint8_t stop;
    };
    // A child is run with the list as owner, then the after hook follows with the id and its
    // negative, then the child's step with the caller as owner. The child that stops still gets
    // its own step. Later children are still run, but with field 7 and without a step: when entity
    // 2 stops, entity 3 logs a run and an after line.
    const Case cases[] = {
        {"no stop",
         -1,
         {"run 1 owner=list field=0 args=5,6,7", "after 1,-1", "step 1 owner=caller args=5,7",
          "run 2 owner=list field=0 args=5,6,7", "after 2,-2", "step 2 owner=caller args=5,7",
          "run 3 owner=list field=0 args=5,6,7", "after 3,-3", "step 3 owner=caller args=5,7"},
         0},
        {"second child stops",
         1,
         {"run 1 owner=list field=0 args=5,6,7", "after 1,-1", "step 1 owner=caller args=5,7",
          "run 2 owner=list field=0 args=5,6,7", "after 2,-2", "step 2 owner=caller args=5,7",
          "run 3 owner=list field=7 args=5,6,7", "after 3,-3"},
         1},
        {"first child stops",
         0,
         {"run 1 owner=list field=0 args=5,6,7", "after 1,-1", "step 1 owner=caller args=5,7",
          "run 2 owner=list field=7 args=5,6,7", "after 2,-2", "run 3 owner=list field=7 args=5,6,7",
          "after 3,-3"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingList list(&m_log);
        std::vector<RecordingEntity*> children = Fill(list, {1, 2, 3});
        if (c.stopper >= 0)
            children[c.stopper]->m_stops = true;
        CSGPEntity caller;
        // Lets the log name this entity as the caller in the step lines.
        m_log.caller = &caller;
        m_log.lines.clear();
        CSGPEntityRunContext context;
        // Values other than 0 make an unwanted write to the caller's record visible. The children
        // log field 0 and not this 3, so they do not see the caller's field.
        context.m_field = 3;
        context.m_first = 11;
        context.m_second = 12;
        context.m_owner = &caller;

        list.RunChildren(5, &context, 6, 7);
        EXPECT_EQ(m_log.lines, c.expected);
        // Only the stop flag goes back to the caller's record.
        EXPECT_EQ(context.m_stop, c.stop);
        EXPECT_EQ(context.m_field, 3);
        EXPECT_EQ(context.m_first, 11);
        EXPECT_EQ(context.m_second, 12);
        EXPECT_EQ(context.m_owner, &caller);
    }
}

TEST_F(CSGPEntityListTest, BroadcastsReachEveryChildInOrder)
{
    CSGPEntityList list;
    // Without children the broadcast answers the terminator; with two children, below, it answers
    // the last one.
    EXPECT_EQ(list.BroadcastObject(nullptr), list.GetTerminator());
    std::vector<RecordingEntity*> children = Fill(list, {1, 2});
    m_log.lines.clear();
    list.BroadcastValue(42);
    EXPECT_EQ(list.BroadcastObject(nullptr), children[1]);
    EXPECT_EQ(m_log.lines, (Lines{"value 1 42", "value 2 42", "object 1", "object 2"}));
}

TEST_F(CSGPEntityListTest, TypeIsTheKind)
{
    RecordingEntity entity(&m_log, 1);
    EXPECT_TRUE(entity.IsTypeOf(70));
    EXPECT_FALSE(entity.IsTypeOf(0));
    CSGPEntity bare;
    // A bare entity has kind 0 and IsTypeOf accepts it, while IsKind refuses the same number, so
    // the two checks are not interchangeable.
    EXPECT_TRUE(bare.IsTypeOf(0));
    EXPECT_FALSE(bare.IsKind(0));
    // Outside a list an entity is its own owner and has no terminator.
    EXPECT_EQ(bare.GetOwner(), &bare);
    EXPECT_EQ(bare.GetTerminator(), nullptr);
}

} // namespace
