#include "gui/layouts/elements/CLQSection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composites/CLQImagePile.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/form/CLKLayoutForm.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/layouts/panel/CLKLayoutPanel.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A leaf that splits at the next fit test when it holds a break state to hand out.
class SplittingLeaf final : public FixedLeaf
{
public:
    explicit SplittingLeaf(const char* name) : FixedLeaf(nullptr, name, 5, 5) {}

    IQXVObject* BreakAt(uintptr_t, uintptr_t, uintptr_t) override { return m_split.Leak(); }

    RefPtr<IQXVObject> m_split;
};

// A list X, S, Y with the section S between two leaves; items are leaves named by the test.
class CLQSectionTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        (void)list->InsertChild(Leaf("X"), false);
        sectionSeat = list->InsertChild(section.Get(), false);
        (void)list->InsertChild(Leaf("Y"), false);
    }
    void TearDown() override
    {
        list->RemoveAllChildren(false);
        WidgetTest::TearDown();
    }
    IGPWidgetImpl* Leaf(const char* name)
    {
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, name, 5, 5));
        return leaves.back().Get();
    }
    // The names of the list's widgets in order ("S" for the section), with "*" after each
    // seat that carries the item mark.
    std::string Order()
    {
        std::string order;
        for (IGPWidgetSeatImpl* seat = list->GetFirstSeat(); seat != nullptr;
             seat = list->GetNextSeat(seat)) {
            auto* leaf = dynamic_cast<FixedLeaf*>(seat->GetWidget());
            order += leaf != nullptr ? leaf->m_name : std::string("S");
            if (seat->GetChainFlag())
                order += "*";
        }
        return order;
    }
    std::string LastItemName()
    {
        IGPWidgetSeatImpl* last = section->GetLastItem();
        if (last == nullptr)
            return "none";
        auto* leaf = dynamic_cast<FixedLeaf*>(last->GetWidget());
        return leaf != nullptr ? leaf->m_name : "?";
    }

    RefPtr<TestList> list = MakeRef<TestList>();
    RefPtr<CLQSection> section = MakeRef<CLQSection>(1u);
    IGPWidgetSeatImpl* sectionSeat = nullptr;
    std::vector<RefPtr<FixedLeaf>> leaves;
};

TEST_F(CLQSectionTest, ItemsFollowTheSectionAndTheLastOneCarriesTheMark)
{
    EXPECT_EQ(Order(), "XSY");
    IGPWidgetSeatImpl* a = section->AddItem(Leaf("A"), false);
    IGPWidgetSeatImpl* b = section->AddItem(Leaf("B"), false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Order(), "XSAB*Y");
    EXPECT_EQ(section->GetLastItem(), b);

    section->RemoveItem(b);
    EXPECT_EQ(Order(), "XSA*Y");
    EXPECT_EQ(LastItemName(), "A");
    section->RemoveItem(a);
    EXPECT_EQ(Order(), "XSY");
    EXPECT_EQ(LastItemName(), "none");
    EXPECT_NE(section->AddItem(Leaf("C"), false), nullptr);
    EXPECT_EQ(Order(), "XSC*Y");
}

// InsertItem after the last item or null is AddItem; after another seat it leaves the last
// item as it is.
TEST_F(CLQSectionTest, InsertItemAfterTheLastItemOrElsewhere)
{
    IGPWidgetSeatImpl* a = section->AddItem(Leaf("A"), false);
    (void)section->AddItem(Leaf("B"), false);
    IGPWidgetSeatImpl* w = section->InsertItem(nullptr, Leaf("w"), false);
    EXPECT_EQ(Order(), "XSABw*Y");
    EXPECT_EQ(section->GetLastItem(), w);
    EXPECT_NE(section->InsertItem(a, Leaf("v"), false), nullptr);
    EXPECT_EQ(Order(), "XSAvBw*Y");
    EXPECT_EQ(section->GetLastItem(), w);
    (void)section->InsertItem(w, Leaf("z"), false);
    EXPECT_EQ(Order(), "XSAvBwz*Y");
    EXPECT_EQ(LastItemName(), "z");
    (void)section->InsertItem(sectionSeat, Leaf("f"), false);
    EXPECT_EQ(Order(), "XSfAvBwz*Y");
}

TEST_F(CLQSectionTest, RemoveWithItemsTakesTheSectionAndItsRun)
{
    {
        SCOPED_TRACE("without items");
        section->RemoveWithItems();
        EXPECT_EQ(Order(), "XY");
        EXPECT_EQ(section->GetParent(), nullptr);
    }
    RefPtr<CLQSection> second = MakeRef<CLQSection>(1u);
    (void)list->InsertChild(second.Get(), false);
    (void)second->AddItem(Leaf("A"), false);
    (void)second->AddItem(Leaf("B"), false);
    (void)list->InsertChild(Leaf("Z"), false);
    EXPECT_EQ(Order(), "XYSAB*Z");
    second->RemoveWithItems();
    EXPECT_EQ(Order(), "XYZ");
    EXPECT_EQ(second->GetLastItem(), nullptr);
}

// The parent removes the last item by another path: the section steps back at once and
// never keeps a removed seat; the section's own seat leaving makes it forget its items.
TEST_F(CLQSectionTest, TheLastItemRemovedByAnotherPathIsCleared)
{
    IGPWidgetSeatImpl* a = section->AddItem(Leaf("A"), false);
    IGPWidgetSeatImpl* b = section->AddItem(Leaf("B"), false);
    list->RemoveSeat(b);
    EXPECT_EQ(Order(), "XSA*Y");
    EXPECT_EQ(section->GetLastItem(), a);
    list->RemoveSeat(a);
    EXPECT_EQ(Order(), "XSY");
    EXPECT_EQ(section->GetLastItem(), nullptr);

    (void)section->AddItem(Leaf("C"), false);
    EXPECT_EQ(Order(), "XSC*Y");
    list->RemoveSeat(sectionSeat);
    EXPECT_EQ(Order(), "XCY");
    EXPECT_EQ(section->GetLastItem(), nullptr);
    // Without a parent every operation answers null or does nothing.
    EXPECT_EQ(section->AddItem(Leaf("D"), false), nullptr);
    EXPECT_EQ(section->InsertItem(nullptr, Leaf("E"), false), nullptr);
    section->RemoveItem(nullptr);
    section->RemoveWithItems();
    EXPECT_EQ(Order(), "XCY");
}

// The whole list going, items and all, leaves nothing behind for the sanitizers.
TEST_F(CLQSectionTest, TheListGoesWithItsSectionAndItems)
{
    (void)section->AddItem(Leaf("A"), false);
    (void)section->AddItem(Leaf("B"), false);
    RefPtr<CLQSection> unseated = MakeRef<CLQSection>(1u);
    EXPECT_EQ(unseated->AddItem(Leaf("Q"), false), nullptr);
    list->RemoveAllChildren(false);
    EXPECT_EQ(section->GetLastItem(), nullptr);
    EXPECT_EQ(Order(), "");
}

// The rest of a split item (a continuation seat) is no item: stepping back passes over it
// to the item it continues, and removing the run takes it with its item.
TEST_F(CLQSectionTest, AContinuationIsNeverTheLastItem)
{
    auto split = MakeRef<SplittingLeaf>("A");
    IGPWidgetSeatImpl* a = section->AddItem(split.Get(), false);
    IGPWidgetSeatImpl* b = section->AddItem(Leaf("B"), false);
    ASSERT_NE(a, nullptr);
    auto Split = [&split](IGPWidgetSeatImpl* seat) {
        split->m_split = MakeRef<FixedLeaf>(nullptr, "state", 1, 1);
        SeatFitRecord record;
        record.limit = 3;
        int32_t width = 0;
        int32_t height = 0;
        (void)dynamic_cast<CWidgetSeatListNode*>(seat)->SplitToFit(&record, &width, &height);
    };
    Split(a);
    EXPECT_EQ(Order(), "XSAAB*Y");

    list->RemoveSeat(b);
    EXPECT_EQ(section->GetLastItem(), a);
    EXPECT_EQ(Order(), "XSA*AY");
    list->RemoveSeat(a); // its continuation goes with it
    EXPECT_EQ(LastItemName(), "none");
    EXPECT_EQ(Order(), "XSY");

    a = section->AddItem(split.Get(), false);
    (void)section->AddItem(Leaf("C"), false);
    Split(a);
    EXPECT_EQ(Order(), "XSAAC*Y");
    section->RemoveWithItems();
    EXPECT_EQ(Order(), "XY");
}

TEST_F(CLQSectionTest, BadItemsLeaveTheSectionWithoutALastItem)
{
    EXPECT_EQ(section->AddItem(nullptr, false), nullptr);
    EXPECT_EQ(section->GetLastItem(), nullptr);
    EXPECT_EQ(section->AddItem(section.Get(), false), nullptr);
    EXPECT_EQ(Order(), "XSY");
    section->SetSectionValue(0xBEEF);
    EXPECT_EQ(section->GetSectionValue(), 0xBEEF);
}

// note [section parents]
// Every parent that inserts after a seat can hold a section's items: the list layouts (list
// seats and their kinds) and the array layouts (array and flip seats). Each row runs the
// same story: the section first, then items A and B; the parent removes B, then the rest
// by its own path; the section must step back onto a live seat or forget, never keep a
// removed one. A removed seat is freed at once, so the sanitizers catch any read of it.
struct SectionParent
{
    const char* name;
    RefPtr<IGPWidgetImpl> (*make)();
};

const SectionParent kSectionParents[] = {
    {"list", [] { return RefPtr<IGPWidgetImpl>(MakeRef<TestList>()); }},
    {"box", [] { return RefPtr<IGPWidgetImpl>(MakeRef<CLKLayoutBox>(uint8_t{1}, 1u)); }},
    {"layer", [] { return RefPtr<IGPWidgetImpl>(MakeRef<CLKLayoutLayer>(false, 1u)); }},
    {"panel", [] { return RefPtr<IGPWidgetImpl>(MakeRef<CLKLayoutPanel>(1u)); }},
    {"group", [] { return RefPtr<IGPWidgetImpl>(MakeRef<CLKLayoutGroup>(false, 1u)); }},
    {"form rows", [] { return RefPtr<IGPWidgetImpl>(MakeRef<CLKLayoutForm>(1u)); }},
    {"array", [] { return RefPtr<IGPWidgetImpl>(MakeRef<TestArray>()); }},
    {"flip", [] { return RefPtr<IGPWidgetImpl>(MakeRef<CLKLayoutFlip>(false, false, 1u)); }},
    {"picture pile", [] { return RefPtr<IGPWidgetImpl>(MakeRef<CLQImagePile>()); }},
};

class CLQSectionParentTest : public WidgetTest
{
protected:
    void TearDown() override
    {
        if (parent)
            parent->RemoveAllChildren(false);
        parent = nullptr;
        WidgetTest::TearDown();
    }
    // A new parent of the kind holding a new section as its only child.
    void Start(const SectionParent& kind)
    {
        if (parent)
            parent->RemoveAllChildren(false);
        parent = kind.make();
        section = MakeRef<CLQSection>(1u);
        ASSERT_TRUE(parent);
        sectionSeat = parent->InsertChild(section.Get(), false);
        ASSERT_NE(sectionSeat, nullptr);
    }
    IGPWidgetImpl* Leaf(const char* name)
    {
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, name, 5, 5));
        return leaves.back().Get();
    }
    // The parent's seats in order, as in CLQSectionTest::Order.
    std::string Order()
    {
        std::string order;
        IteratorGuard seats(parent->NewSeatIterator(1));
        for (seats->First(0); !seats->IsEnd(0); seats->Next()) {
            auto* seat = static_cast<IGPWidgetSeatImpl*>(seats->GetCurrent());
            order += seat->GetWidget() == section.Get() ? std::string("S") : NameIn(seat);
            if (seat->GetChainFlag())
                order += "*";
        }
        return order;
    }
    // Reads the last item's child: a seat already freed is a use after free.
    std::string LastItemName()
    {
        IGPWidgetSeatImpl* last = section->GetLastItem();
        return last == nullptr ? "none" : NameIn(last);
    }
    void Arrange()
    {
        const CGPRect rect(0, 0, 60, 40);
        ArrangeWidgetSimple(parent.Get(), &rect, nullptr);
    }

    RefPtr<IGPWidgetImpl> parent;
    RefPtr<CLQSection> section;
    IGPWidgetSeatImpl* sectionSeat = nullptr;
    std::vector<RefPtr<FixedLeaf>> leaves;
};

TEST_F(CLQSectionParentTest, TheParentRemovingTheLastItemStepsTheSectionBack)
{
    for (const SectionParent& kind : kSectionParents) {
        SCOPED_TRACE(kind.name);
        Start(kind);
        IGPWidgetSeatImpl* a = section->AddItem(Leaf("A"), false);
        IGPWidgetSeatImpl* b = section->AddItem(Leaf("B"), false);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Order(), "SAB*");

        parent->RemoveSeat(b);
        EXPECT_EQ(LastItemName(), "A");
        EXPECT_EQ(Order(), "SA*");
        EXPECT_NE(section->AddItem(Leaf("C"), false), nullptr);
        EXPECT_EQ(Order(), "SAC*");
        Arrange();

        parent->RemoveSeat(section->GetLastItem());
        parent->RemoveSeat(a);
        EXPECT_EQ(LastItemName(), "none");
        EXPECT_EQ(Order(), "S");
        EXPECT_NE(section->AddItem(Leaf("D"), false), nullptr);
        EXPECT_NE(section->AddItem(Leaf("E"), false), nullptr);
        EXPECT_EQ(Order(), "SDE*");
        EXPECT_EQ(LastItemName(), "E");
        Arrange();

        section->RemoveWithItems();
        EXPECT_EQ(Order(), "");
        EXPECT_EQ(section->GetParent(), nullptr);
        EXPECT_EQ(section->GetLastItem(), nullptr);
    }
}

// The section's own seat going makes it forget its items, which stay with the parent
// without the mark; removing them afterwards touches nothing of the section.
TEST_F(CLQSectionParentTest, TheSectionLeavingForgetsItsItems)
{
    for (const SectionParent& kind : kSectionParents) {
        SCOPED_TRACE(kind.name);
        Start(kind);
        (void)section->AddItem(Leaf("A"), false);
        IGPWidgetSeatImpl* b = section->AddItem(Leaf("B"), false);
        parent->RemoveSeat(sectionSeat);
        EXPECT_EQ(section->GetLastItem(), nullptr);
        EXPECT_EQ(Order(), "AB");
        parent->RemoveSeat(b);
        EXPECT_EQ(section->GetLastItem(), nullptr);
        EXPECT_EQ(section->AddItem(Leaf("C"), false), nullptr);
        EXPECT_EQ(Order(), "A");
    }
}

// Every seat going at once, the parent emptied or destroyed, leaves the section without
// items; emptied, the parent takes the section and new items again.
TEST_F(CLQSectionParentTest, TheParentEmptiedOrGoneLeavesNoLastItem)
{
    for (const SectionParent& kind : kSectionParents) {
        SCOPED_TRACE(kind.name);
        Start(kind);
        (void)section->AddItem(Leaf("A"), false);
        (void)section->AddItem(Leaf("B"), false);
        parent->RemoveAllChildren(false);
        EXPECT_EQ(section->GetLastItem(), nullptr);
        EXPECT_EQ(Order(), "");
        ASSERT_NE(parent->InsertChild(section.Get(), false), nullptr);
        EXPECT_NE(section->AddItem(Leaf("C"), false), nullptr);
        EXPECT_EQ(Order(), "SC*");
        EXPECT_EQ(LastItemName(), "C");
        Arrange();

        (void)section->AddItem(Leaf("D"), false);
        parent = nullptr; // the parent goes with its seats; the test still holds the section
        EXPECT_EQ(section->GetParent(), nullptr);
        EXPECT_EQ(section->GetLastItem(), nullptr);
        EXPECT_EQ(section->AddItem(Leaf("E"), false), nullptr);
    }
}

// A parent that does not insert after a seat (a table cell, a form row's cell) gives the
// section no items, so nothing is marked and nothing is kept.
TEST_F(CLQSectionParentTest, CellsTakeNoItems)
{
    section = MakeRef<CLQSection>(1u);
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(1, 2, false, false, 1u);
    table->SetCellWidget(0, 0, section.Get());
    EXPECT_EQ(section->GetParent(), static_cast<IGPWidget2*>(table.Get()));
    EXPECT_EQ(section->AddItem(Leaf("A"), false), nullptr);
    EXPECT_EQ(section->GetLastItem(), nullptr);
    table = nullptr;
    EXPECT_EQ(section->GetLastItem(), nullptr);

    RefPtr<CLKLayoutForm> form = MakeRef<CLKLayoutForm>(1u);
    IGPWidgetSeatImpl* row = form->InsertChild(Leaf("R"), false);
    ASSERT_NE(form->AddCell(row, section.Get(), false), nullptr);
    EXPECT_EQ(section->AddItem(Leaf("B"), false), nullptr);
    EXPECT_EQ(section->GetLastItem(), nullptr);
    form->RemoveSeat(row);
    EXPECT_EQ(section->GetLastItem(), nullptr);
}

} // namespace
