/*
 * Checks that a group of animators works as a chain and owns its members by reference count.
 * Recording members write their calls, and their destruction, to a shared log, and the tests
 * compare that log with the expected order. Arrange and BeginDraw run from the newest member to
 * the oldest, EndDraw runs back the other way, and each member draws with the frame its own
 * Arrange left behind. The last test covers nesting, where a group must not end up inside itself.
 */
#include "gui/painting/animators/CGPAnimators.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/RefPtr.h"
#include "gui/painting/animators/CGPAnimatorFactory.h"
#include "gui/painting/support/AnimatorFrames.h"

namespace {

using Log = std::vector<std::string>;

// A member that logs its calls as "name.Operation" with the frame's current rectangle,
// and moves the current rectangle right by its step in Arrange.
class RecordingAnimator final : public CLQRefCountImpl<RecordingAnimator, CLQObjectImpl<IGPAnimator>>
{
public:
    RecordingAnimator(const char* name, int step, Log& log) : m_name(name), m_step(step), m_log(log) {}

    void Arrange(IGPSurface*, CGPAnimatorFrame* frame) override
    {
        // Noted before the move, so the log shows the position the member was handed, not the one
        // it leaves.
        Note("Arrange", *frame);
        frame->current.Offset(m_step, 0);
    }
    void BeginDraw(IGPSurface*, CGPAnimatorFrame* frame) override { Note("BeginDraw", *frame); }
    void EndDraw(IGPSurface*, CGPAnimatorFrame* frame) override { Note("EndDraw", *frame); }
    void Reapply(IGPSurface*, const CGPRect*, GPClipToken**) override
    {
        m_log.push_back(m_name + ".Reapply");
    }
    void Unapply(IGPSurface*, GPClipToken*) override { m_log.push_back(m_name + ".Unapply"); }
    bool IsFinished() override { return finished; }

    // Members start out finished, so a test has to clear this flag to hold the group open.
    bool finished = true;

private:
    // The destructor is private, so a member can't be deleted directly or put on the stack; the
    // counting base needs this access to destroy it.
    friend class CLQRefCountImpl<RecordingAnimator, CLQObjectImpl<IGPAnimator>>;
    ~RecordingAnimator() { m_log.push_back(m_name + ".destroyed"); }

    void Note(const char* operation, const CGPAnimatorFrame& frame)
    {
        m_log.push_back(m_name + "." + operation + " " + std::to_string(frame.current.left) + "/" +
                        std::to_string(frame.previous.left));
    }

    int m_count = 1;
    std::string m_name;
    int m_step;
    Log& m_log;
};

class GroupFixture
{
public:
    GroupFixture() : group(RefPtr<IGPAnimators>::Adopt(factory.CreateAnimators()))
    {
        for (int i = 0; i < 3; ++i) {
            // The fixture keeps its own reference beside the one the group takes in Add. A test
            // must drop both before a member is destroyed.
            members[i] = RefPtr<RecordingAnimator>::Adopt(
                new RecordingAnimator(("m" + std::to_string(i + 1)).c_str(), (i + 1) * 10, log));
            group->Add(members[i].Get());
        }
    }

    void Tick()
    {
        CGPAnimatorFrame frame = PieceFrame(CGPRect(0, 0, 40, 20));
        group->Arrange(nullptr, &frame);
        group->BeginDraw(nullptr, &frame);
        group->EndDraw(nullptr, &frame);
    }

    CGPAnimatorFactory factory;
    // Declared before the group and the members, so it is destroyed after them; their destructors
    // still write to it.
    Log log;
    RefPtr<IGPAnimators> group;
    RefPtr<RecordingAnimator> members[3];
};

TEST(CGPAnimatorsTest, MembersWorkInAChainNewestFirst)
{
    GroupFixture fixture;
    fixture.Tick();
    fixture.Tick();
    // Each Arrange sees the previous member's move, with the current rectangle copied into
    // the previous one; each BeginDraw and EndDraw sees the member's own copy.
    const Log kTick = {"m3.Arrange 0/0",    "m2.Arrange 30/30",   "m1.Arrange 50/50",
                       "m3.BeginDraw 30/0", "m2.BeginDraw 50/30", "m1.BeginDraw 60/50",
                       "m1.EndDraw 60/50",  "m2.EndDraw 50/30",   "m3.EndDraw 30/0"};
    Log expected = kTick;
    expected.insert(expected.end(), kTick.begin(), kTick.end());
    EXPECT_EQ(fixture.log, expected);
    fixture.log.clear();
    GPClipToken* token = nullptr;
    // The group doesn't pass Reapply or Unapply on to its members.
    fixture.group->Reapply(nullptr, nullptr, &token);
    fixture.group->Unapply(nullptr, token);
    EXPECT_TRUE(fixture.log.empty());
}

TEST(CGPAnimatorsTest, FinishedWhenEveryMemberIs)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPAnimators> empty = RefPtr<IGPAnimators>::Adopt(factory.CreateAnimators());
    EXPECT_TRUE(empty->IsFinished());
    GroupFixture fixture;
    EXPECT_TRUE(fixture.group->IsFinished());
    fixture.members[1]->finished = false;
    EXPECT_FALSE(fixture.group->IsFinished());
}

TEST(CGPAnimatorsTest, RemoveReleasesTheMember)
{
    GroupFixture fixture;
    RecordingAnimator* second = fixture.members[1].Get();
    // With the fixture's reference gone, the group holds the last one, so Remove destroys the
    // member and the raw pointer must not be used afterwards.
    fixture.members[1] = nullptr;
    fixture.group->Remove(second);
    EXPECT_EQ(fixture.log, Log{"m2.destroyed"});
    fixture.log.clear();
    fixture.group->Remove(nullptr);
    fixture.Tick();
    // Two members are left, with three calls each.
    EXPECT_EQ(fixture.log.size(), 6u);
    fixture.log.clear();
    fixture.members[0] = nullptr;
    fixture.members[2] = nullptr;
    fixture.group = nullptr;
    EXPECT_EQ(fixture.log.size(), 2u);
}

TEST(CGPAnimatorsTest, RefusesItselfAndGroupsHoldingIt)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPAnimators> outer = RefPtr<IGPAnimators>::Adopt(factory.CreateAnimators());
    RefPtr<IGPAnimators> middle = RefPtr<IGPAnimators>::Adopt(factory.CreateAnimators());
    RefPtr<IGPAnimators> inner = RefPtr<IGPAnimators>::Adopt(factory.CreateAnimators());
    outer->Add(middle.Get());
    middle->Add(inner.Get());
    outer->Add(nullptr);
    outer->Add(outer.Get());
    // This would close a loop through two levels, and the next call a loop through one. Either
    // loop would keep the reference counts from reaching zero and make Arrange recurse without
    // end.
    inner->Add(outer.Get());
    inner->Add(middle.Get());
    // Nothing was added: each group still holds only the references above.
    auto countOf = [](IGPAnimators* group) {
        group->AddRef();
        return group->Release();
    };
    // The outer group has only the test's reference; the other two also have one from the group
    // that holds them.
    EXPECT_EQ(countOf(outer.Get()), 1);
    EXPECT_EQ(countOf(middle.Get()), 2);
    EXPECT_EQ(countOf(inner.Get()), 2);
    // Arranging ends: no group is inside itself.
    CGPAnimatorFrame frame = PieceFrame(CGPRect(0, 0, 40, 20));
    outer->Arrange(nullptr, &frame);
    EXPECT_TRUE(outer->IsFinished());
}

} // namespace
