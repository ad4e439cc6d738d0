#include "gui/layouts/box/CLKLayoutBox.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"
#include "gui/widgets/seats/CWidgetSeatTieNode.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

class CLKLayoutBoxDrawTest : public LayoutBoxTest
{
protected:
    // Seats A to F of leaves 10 x 5 in a row, arranged in (0, 0, 200, 50).
    std::vector<IGPWidgetSeatImpl*> AddSix()
    {
        std::vector<IGPWidgetSeatImpl*> seats;
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            seats.push_back(Add(name, 10, 5));
        return seats;
    }
    // Draws the box over its whole rectangle; answers the leaves in drawing order.
    DrawLog Draw()
    {
        drawn.clear();
        context.clip = kArea;
        context.rect = kArea;
        EXPECT_TRUE(box->DrawInRect(&spy, &kArea, &context));
        return drawn;
    }
    IGPWidgetImpl* HitAt(int32_t x, int32_t y)
    {
        CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        return HitAt(x, y, &event);
    }
    IGPWidgetImpl* HitAt(int32_t x, int32_t y, CWidgetInputEvent* event)
    {
        event->surface = &spy;
        const CGPPoint point(x, y);
        return box->ChildAt(&point, false, event);
    }

    const CGPRect kArea{0, 0, 200, 50};
    SpySurface spy;
    WidgetDrawContext context;
};

TEST_F(CLKLayoutBoxDrawTest, DrawLevelsOrderTheDrawing)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddSix();
    Arrange(kArea);
    EXPECT_EQ(Draw(), (DrawLog{"A", "B", "C", "D", "E", "F"}));
    const int8_t levels[] = {0, 5, 0, 6, -1, -128};
    for (size_t index = 0; index < 6; ++index)
        box->SetSeatDrawLevel(seats[index], levels[index]);
    EXPECT_TRUE(box->HasDrawLevels());
    EXPECT_EQ(box->GetSeatDrawLevel(seats[5]), -128);
    EXPECT_EQ(Draw(), (DrawLog{"F", "E", "A", "C", "B", "D"}));

    // A seat of pass mode 3 is drawn after all the others (it draws while the pointer is
    // over it).
    IGPWidgetSeatImpl* floating = Add("G", 10, 5);
    Arrange(kArea);
    floating->SetPassMode(3);
    context.state.hover = 1;
    EXPECT_EQ(Draw(), (DrawLog{"F", "E", "A", "C", "B", "D", "G"}));
}

TEST_F(CLKLayoutBoxDrawTest, ALevelSetBackToZeroDrawsInListOrderAgain)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddSix();
    Arrange(kArea);
    box->SetSeatDrawLevel(seats[1], 5);
    EXPECT_EQ(Draw(), (DrawLog{"A", "C", "D", "E", "F", "B"}));
    box->SetSeatDrawLevel(seats[1], 0);
    EXPECT_EQ(box->GetSeatDrawLevel(seats[1]), 0);
    EXPECT_EQ(Draw(), (DrawLog{"A", "B", "C", "D", "E", "F"}));
    // A seat of another box is ignored, and answers level 0 here.
    RefPtr<CLKLayoutBox> other = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    IGPWidgetSeatImpl* foreign = other->InsertChild(Leaf("X", 1, 1), false);
    other->SetSeatDrawLevel(foreign, 3);
    box->SetSeatDrawLevel(foreign, 7);
    box->SetSeatDrawLevel(nullptr, 7);
    EXPECT_EQ(other->GetSeatDrawLevel(foreign), 3);
    EXPECT_EQ(box->GetSeatDrawLevel(foreign), 0);
    EXPECT_EQ(box->GetSeatDrawLevel(nullptr), 0);
}

TEST_F(CLKLayoutBoxDrawTest, TiesDrawInTheSecondSweep)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddSix();
    Arrange(kArea);
    CWidgetSeatTieNode* tie = box->TieSeat(seats[1], Leaf("T", 10, 5));
    ASSERT_NE(tie, nullptr);
    tie->SetOwnRect(CGPRect(100, 0, 110, 5));
    EXPECT_EQ(box->GetTiedWidget(seats[1], false), leaves.back().Get());
    EXPECT_EQ(box->GetTiedWidget(tie, true), leaves.back().Get());
    EXPECT_EQ(box->GetTiedWidget(seats[0], false), nullptr);
    EXPECT_EQ(box->GetTiedWidget(nullptr, false), nullptr);
    EXPECT_EQ(box->TieSeat(nullptr, leaves[0].Get()), nullptr);
    EXPECT_EQ(Draw(), (DrawLog{"A", "B", "C", "D", "E", "F", "T"}));
    // Hit testing runs the sweeps the other way round: the tie first.
    EXPECT_EQ(HitAt(105, 2), leaves.back().Get());
}

// What the event records of a hit test is the same whether or not any seat has a tie.
TEST_F(CLKLayoutBoxDrawTest, HitTestingRecordsTheSeatsItTriedWithAndWithoutTies)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddSix();
    Arrange(kArea);
    struct Probe
    {
        int32_t x;
        int expectedLeaf; // -1: none
        int hitSeat;      // -1: none
        int lastSeat;     // -1: none
    };
    const Probe probes[] = {{5, 0, 0, -1}, {25, 2, 2, 1}, {55, 5, 5, 4}, {195, -1, -1, 5}};
    // before: what the sweep through the ties leaves as the last seat tried (its last tie).
    const auto check = [&](const char* when, IGPWidgetSeatImpl* before) {
        for (const Probe& probe : probes) {
            SCOPED_TRACE(std::string(when) + " at x " + std::to_string(probe.x));
            CWidgetInputEvent event{kInputButton, 0, 1, 0,       nullptr, nullptr,
                                    nullptr,      0, 0, nullptr, nullptr, 0};
            IGPWidgetImpl* hit = HitAt(probe.x, 2, &event);
            EXPECT_EQ(hit, probe.expectedLeaf < 0 ? nullptr : leaves[probe.expectedLeaf].Get());
            EXPECT_EQ(event.hitSeat, probe.hitSeat < 0 ? nullptr : seats[probe.hitSeat]);
            EXPECT_EQ(event.lastSeat, probe.lastSeat < 0 ? before : seats[probe.lastSeat]);
            EXPECT_EQ(event.stoppingSeat, nullptr);
            EXPECT_TRUE(event.floatingSeats.empty());
        }
    };
    check("without ties", nullptr);
    // A tie away from every point tried changes no hit: its sweep misses, and the seats'
    // sweep records the same seats after it.
    CWidgetSeatTieNode* tie = box->TieSeat(seats[3], Leaf("T", 10, 5));
    ASSERT_NE(tie, nullptr);
    tie->SetOwnRect(CGPRect(150, 20, 160, 25));
    check("with a tie", tie);
    EXPECT_EQ(HitAt(155, 22), leaves.back().Get());
    GetWidgetRegistry()->GetSeatTies()->Remove(seats[3]);
    EXPECT_EQ(HitAt(155, 22), nullptr);
    check("after the tie", nullptr);
}

TEST_F(CLKLayoutBoxDrawTest, TheContextsRangeAndSkipLimitTheDrawing)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddSix();
    Arrange(kArea);
    context.firstSeat = seats[1];
    context.endSeat = seats[3];
    EXPECT_EQ(Draw(), (DrawLog{"B", "C"}));
    context.endSeat = nullptr;
    EXPECT_EQ(Draw(), (DrawLog{"B", "C", "D", "E", "F"}));
    // A range of another layout's seats means the whole box.
    RefPtr<CLKLayoutBox> other = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    context.firstSeat = other->InsertChild(Leaf("X", 1, 1), false);
    EXPECT_EQ(Draw(), (DrawLog{"A", "B", "C", "D", "E", "F"}));
    context.firstSeat = nullptr;
    context.childrenMode = 1;
    EXPECT_EQ(Draw(), DrawLog{});
    EXPECT_EQ(context.childrenMode, 0);
}

TEST_F(CLKLayoutBoxDrawTest, ARangeIteratorWalksPartOfTheSeats)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddSix();
    const auto walk = [](IQXVObjectIterator* iterator) {
        std::vector<std::string> names;
        for (iterator->First(0); !iterator->IsEnd(0); iterator->Next())
            names.push_back(NameIn(static_cast<IGPWidgetSeatImpl*>(iterator->GetCurrent())));
        iterator->Destroy();
        return names;
    };
    EXPECT_EQ(walk(box->NewSeatRangeIterator(seats[1], seats[3], 0)), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(walk(box->NewSeatRangeIterator(seats[4], nullptr, 0)), (std::vector<std::string>{"E", "F"}));
    EXPECT_EQ(walk(box->NewSeatRangeIterator(nullptr, seats[1], 0)), std::vector<std::string>{"A"});
    RefPtr<CLKLayoutBox> other = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    IGPWidgetSeatImpl* foreign = other->InsertChild(Leaf("X", 1, 1), false);
    EXPECT_EQ(box->NewSeatRangeIterator(foreign, nullptr, 0), nullptr);
    EXPECT_EQ(box->NewSeatRangeIterator(seats[0], foreign, 0), nullptr);
}

TEST_F(CLKLayoutBoxDrawTest, HitTestingTriesTheHigherLevelsFirst)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddSix();
    Arrange(kArea);
    EXPECT_EQ(HitAt(15, 2), leaves[1].Get());
    EXPECT_EQ(HitAt(195, 2), nullptr);
    // Two seats over the same place: the higher level wins, level 0 beats a negative one,
    // and within the negative levels the order is the drawing's.
    seats[3]->SetOwnRect(RectOf(seats[1]));
    box->SetSeatDrawLevel(seats[3], 2);
    EXPECT_EQ(HitAt(15, 2), leaves[3].Get());
    box->SetSeatDrawLevel(seats[3], -2);
    EXPECT_EQ(HitAt(15, 2), leaves[1].Get());
    box->SetSeatDrawLevel(seats[1], -5);
    EXPECT_EQ(HitAt(15, 2), leaves[1].Get());
    box->SetSeatDrawLevel(seats[1], -1);
    EXPECT_EQ(HitAt(15, 2), leaves[3].Get());
    EXPECT_EQ(box->ChildAt(nullptr, false, nullptr), nullptr);
}

// A seat hidden in bulk or on an axis of its own keeps the rectangle it last stood at (the
// passes leave it out) but is neither drawn nor hit there: the press goes to the seat that
// now stands at the point. Leaves 10 x 5 with spacing 0: A (0-10), B (10-20), C (20-30).
TEST_F(CLKLayoutBoxDrawTest, AHiddenSeatTakesNoPressWhereItLastStood)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::vector<IGPWidgetSeatImpl*>&)> hide;
        DrawLog drawn;
        const char* atFive;    // the leaf hit at (5, 2), where A stood
        const char* atFifteen; // at (15, 2), where B stood
    };
    const Case cases[] = {
        {"nothing hidden", [](const std::vector<IGPWidgetSeatImpl*>&) {}, {"A", "B", "C"}, "A", "B"},
        {"the first hidden in bulk",
         [&](const std::vector<IGPWidgetSeatImpl*>&) { ASSERT_TRUE(box->HideChildren(1, true)); },
         {"B", "C"},
         "B",
         "C"},
        {"the first two hidden in bulk",
         [&](const std::vector<IGPWidgetSeatImpl*>&) { ASSERT_TRUE(box->HideChildren(2, true)); },
         {"C"},
         "C",
         nullptr},
        {"the second hidden across",
         [](const std::vector<IGPWidgetSeatImpl*>& seats) { seats[1]->SetHidden(false, true); },
         {"A", "C"},
         "A",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
        leaves.clear();
        const std::vector<IGPWidgetSeatImpl*> seats = {Add("A", 10, 5), Add("B", 10, 5), Add("C", 10, 5)};
        Arrange(kArea);
        c.hide(seats);
        Arrange(kArea);
        EXPECT_EQ(Draw(), c.drawn);
        const auto nameAt = [&](int32_t x) -> const char* {
            auto* leaf = dynamic_cast<DrawnLeaf*>(HitAt(x, 2));
            return leaf != nullptr ? leaf->m_name.c_str() : nullptr;
        };
        const char* atFive = nameAt(5);
        const char* atFifteen = nameAt(15);
        EXPECT_STREQ(atFive, c.atFive);
        EXPECT_STREQ(atFifteen, c.atFifteen);
    }
}

// A hidden seat has no place to draw at (an animator or a flash draws its frames there),
// nor has a seat standing in a hidden one; the seats beside them keep theirs.
TEST_F(CLKLayoutBoxDrawTest, AHiddenSeatHasNoPlaceToDrawAt)
{
    RefPtr<CLKLayoutBox> inner = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    RefPtr<DrawnLeaf> deep = MakeRef<DrawnLeaf>(&drawn, "deep", 10, 5);
    IGPWidgetSeatImpl* deepSeat = inner->InsertChild(deep.Get(), false);
    const std::vector<IGPWidgetSeatImpl*> seats = {Add("A", 10, 5), box->InsertChild(inner.Get(), false),
                                                   Add("C", 10, 5)};
    Arrange(kArea);
    const auto placesOf = [](IGPWidgetSeatImpl* seat) {
        std::vector<CGPRect> places;
        seat->GetDrawablePlacesInWindow(&places);
        return places;
    };
    EXPECT_EQ(placesOf(seats[0]), std::vector<CGPRect>{CGPRect(0, 0, 10, 5)});
    EXPECT_EQ(placesOf(deepSeat), std::vector<CGPRect>{CGPRect(10, 0, 20, 5)});
    ASSERT_TRUE(box->HideChildren(2, true));
    Arrange(kArea);
    EXPECT_TRUE(placesOf(seats[0]).empty()) << "hidden in bulk";
    EXPECT_TRUE(placesOf(deepSeat).empty()) << "standing in a hidden seat";
    EXPECT_EQ(placesOf(seats[2]), std::vector<CGPRect>{CGPRect(0, 0, 10, 5)});
    ASSERT_TRUE(box->ShowAllChildren(true));
    seats[2]->SetHidden(false, true);
    Arrange(kArea);
    EXPECT_EQ(placesOf(deepSeat), std::vector<CGPRect>{CGPRect(10, 0, 20, 5)}) << "shown again";
    EXPECT_TRUE(placesOf(seats[2]).empty()) << "hidden across";
}

TEST_F(CLKLayoutBoxDrawTest, TheMarkedRectangleIsKeptInsideTheDrawnArea)
{
    AddSix();
    Arrange(kArea);
    CWidgetSelectionChooser chooser(false);
    box->SetItemData(&chooser);
    struct Case
    {
        const char* name;
        bool keep;
        bool current;
        CGPRect marked;
        CGPRect expected;
    };
    const Case cases[] = {
        {"cut", true, true, CGPRect(150, 0, 300, 10), CGPRect(150, 0, 200, 10)},
        {"inside", true, true, CGPRect(10, 0, 30, 10), CGPRect(10, 0, 30, 10)},
        {"no current seat", true, false, CGPRect(150, 0, 300, 10), CGPRect(150, 0, 300, 10)},
        {"option off", false, true, CGPRect(150, 0, 300, 10), CGPRect(150, 0, 300, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetKeepMarkedRect(c.keep);
        chooser.Select(c.current ? box->GetFirstSeat() : nullptr, false);
        context.markedRect = c.marked;
        Draw();
        EXPECT_EQ(context.markedRect, c.expected);
    }
    box->SetItemData(nullptr);
}

} // namespace
