#include "gui/layouts/elements/CLQSection.h"

#include <string>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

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

TEST_F(CLQSectionTest, BadItemsLeaveTheSectionWithoutALastItem)
{
    EXPECT_EQ(section->AddItem(nullptr, false), nullptr);
    EXPECT_EQ(section->GetLastItem(), nullptr);
    EXPECT_EQ(section->AddItem(section.Get(), false), nullptr);
    EXPECT_EQ(Order(), "XSY");
    section->SetSectionValue(0xBEEF);
    EXPECT_EQ(section->GetSectionValue(), 0xBEEF);
}

} // namespace
