/*
 * Checks the relations between seats and objects, and the alert widget kept for a seat. A relation
 * is one entry per seat and object with a mask of bits; it counts the object and goes when its
 * last bit is cleared. The tests read the entries back through EntriesOf and compare reference
 * counts to see who holds whom.
 */
#include "gui/widgets/registry/CWidgetSeatRelation.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/support/ProbeObject.h"
#include "gui/widgets/registry/CGPAlertManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

using Entries = std::vector<std::pair<IQXVObject*, uintptr_t>>;

Entries EntriesOf(IGPWidgetSeatBase* seat)
{
    Entries entries;
    // A seat without relations has no iterator at all, which gives an empty list here.
    IQXVObjectIterator* iterator = seat->NewRelationIterator();
    if (iterator == nullptr)
        return entries;
    for (iterator->First(0); !iterator->IsEnd(0); iterator->Next())
        entries.emplace_back(static_cast<IQXVObject*>(static_cast<IQXVObjectRef*>(iterator->GetCurrent())),
                             iterator->GetCurrentValue());
    iterator->Destroy();
    return entries;
}

class CWidgetSeatRelationTest : public WidgetTest
{
protected:
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
};

TEST_F(CWidgetSeatRelationTest, MasksAreOredAndClearedEntryByEntry)
{
    IGPWidgetSeatImpl* s = layout->AddSeat();
    ProbeRecord record;
    auto* o = new ProbeObject(record);
    s->GetAdvance()->AddRelation(o, 1);
    s->GetAdvance()->AddRelation(o, 4);
    // 1 and 4 join into one entry with mask 5. The count is 2, the creator's and the entry's,
    // however many bits are set.
    EXPECT_EQ(EntriesOf(s), (Entries{{o, 5}}));
    EXPECT_EQ(record.count, 2);
    s->GetAdvance()->RemoveRelation(o, 4);
    EXPECT_EQ(EntriesOf(s), (Entries{{o, 1}}));
    s->GetAdvance()->RemoveRelation(o, 1);
    EXPECT_TRUE(EntriesOf(s).empty());
    EXPECT_EQ(s->NewRelationIterator(), nullptr);
    EXPECT_EQ(record.count, 1);
    // Removing a relation that is gone and adding a null object must both do nothing.
    s->GetAdvance()->RemoveRelation(o, 1);
    s->GetAdvance()->AddRelation(nullptr, 1);
    o->Release();
}

TEST_F(CWidgetSeatRelationTest, RemovingASeatTakesItOutOfEveryList)
{
    IGPWidgetSeatImpl* s = layout->AddSeat();
    IGPWidgetSeatImpl* a = layout->AddSeat();
    IGPWidgetSeatImpl* b = layout->AddSeat();
    s->GetAdvance()->AddRelation(a, 4);
    a->GetAdvance()->AddRelation(s, 4);
    b->GetAdvance()->AddRelation(s, 2);
    b->GetAdvance()->AddRelation(a, 2);
    // The layout holds one reference, and the relations from a and b one each. The relation s has
    // to a counts a, not s.
    EXPECT_EQ(CountOf(s), 3);
    GetWidgetRegistry()->GetSeatRelation(false)->RemoveSeat(s);
    EXPECT_EQ(s->NewRelationIterator(), nullptr);
    EXPECT_TRUE(EntriesOf(a).empty());
    EXPECT_EQ(EntriesOf(b), (Entries{{a, 2}}));
    EXPECT_EQ(CountOf(s), 1);
}

// Seats related to each other and to themselves go when their layout clears them.
TEST_F(CWidgetSeatRelationTest, CyclesEndWithTheLayout)
{
    IGPWidgetSeatImpl* a = layout->AddSeat();
    IGPWidgetSeatImpl* b = layout->AddSeat();
    a->GetAdvance()->AddRelation(b, 4);
    b->GetAdvance()->AddRelation(a, 4);
    a->GetAdvance()->AddRelation(a, 4);
    // The new layer must reach b through the relation, and the spreading must stop although the
    // relations lead back to a.
    a->SetLayer(2, true, nullptr, 0);
    EXPECT_EQ(b->GetLayer(), 2);
    layout = nullptr;
}

TEST_F(CWidgetSeatRelationTest, TheAlertManagerKeepsOneWidgetPerSeat)
{
    IGPWidgetSeatImpl* s = layout->AddSeat();
    RefPtr<RecordingWidget> a1 = MakeRef<RecordingWidget>();
    RefPtr<RecordingWidget> a2 = MakeRef<RecordingWidget>();
    CGPAlertManager* alerts = GetWidgetRegistry()->GetAlertManager();
    ASSERT_NE(alerts, nullptr);
    EXPECT_EQ(alerts->IndexOf(s), -1);
    EXPECT_TRUE(alerts->Add(s, a1.Get()));
    EXPECT_TRUE(alerts->Add(s, a2.Get()));
    EXPECT_FALSE(alerts->Add(s, nullptr));
    // The second Add replaced a1 and released it. The refused null leaves a2 in place.
    EXPECT_EQ(CountOf(a1.Get()), 1);
    EXPECT_EQ(CountOf(a2.Get()), 2);
    EXPECT_EQ(alerts->IndexOf(s), 0);
    EXPECT_EQ(alerts->Get(s), a2.Get());
    alerts->Remove(s);
    EXPECT_EQ(CountOf(a2.Get()), 1);
    EXPECT_EQ(alerts->IndexOf(s), -1);
    EXPECT_EQ(alerts->Get(s), nullptr);
    // A seat that goes takes its alert widget's reference with it.
    IGPWidgetSeatImpl* t = layout->AddSeat();
    alerts->Add(t, a1.Get());
    layout->RemoveSeat(t);
    EXPECT_EQ(CountOf(a1.Get()), 1);
}

} // namespace
