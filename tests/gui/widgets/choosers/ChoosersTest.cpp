/*
 * Checks the selection chooser, the radio chooser, the selection stat and the rectangle store by
 * what seats, widgets and subscribers observe. Recording subclasses turn each callback into an
 * entry of a vector or journal, and the tests compare the whole record, so a missing, extra or
 * misplaced callback fails. The fixture tests share one layout and one event log, which some of
 * them clear after their preparations; the bulk tests use loose seats instead. Subscribers are
 * plain objects known to widgets by address, so each must be removed before it goes out of scope.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/IGPWidgetEventer.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/choosers/CSeatSelectionImpl.h"
#include "gui/widgets/choosers/CWidgetRadioChooser.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

// One selection event as a subscriber saw it.
struct SeenEvent
{
    // Borrowed pointers, compared by identity: no reference is taken, so a record keeps neither
    // its widget nor its seats alive.
    IGPWidget2* widget;
    uint32_t code;
    IQXVObject* oldSeat;
    IQXVObject* newSeat;
    IQXVObject* currSeat;

    // Memberwise equality lets a test compare two whole vectors, which checks number, order and
    // content of the events at once.
    bool operator==(const SeenEvent&) const = default;
};

// Appends to a vector owned by the fixture. One instance serves several widgets, so the sender in
// the record tells them apart.
class SelectionEventer final : public IGPWidgetEventer
{
public:
    explicit SelectionEventer(std::vector<SeenEvent>& seen) : m_seen(seen) {}

    uint64_t GetId() override { return 1; }
    bool OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* bag, IQXVObject**) override
    {
        // The tests expect a single selection to fill old_seat and new_seat with a null curr_seat,
        // and a batch to do the reverse, so all three keys are recorded.
        m_seen.push_back({sender, code, bag->GetObject("old_seat"), bag->GetObject("new_seat"),
                          bag->GetObject("curr_seat")});
        return true;
    }

private:
    std::vector<SeenEvent>& m_seen;
};

// A widget that logs the values it is given and answers a bound value.
class ValueLeaf final : public RecordingWidget
{
public:
    // Packs value and notify flag into one number: SetValue(1, true) logs 11, SetValue(0, true)
    // logs 10 and SetValue(0, false) logs 0.
    void SetValue(int32_t value, bool notify) override { m_values.push_back(notify ? value + 10 : value); }
    void GetBoundValue(IGPWidgetImpl*, uint32_t argument, int32_t* value) override
    {
        // Any other argument leaves the caller's variable untouched, so a chooser asking with a
        // different one would not see m_bound.
        if (argument == 1)
            *value = m_bound;
    }
    // Counts from the widget's creation on, so a test interested in one step takes the difference
    // from an earlier reading.
    size_t Redraws() const { return std::count(m_requests.begin(), m_requests.end(), kRequestRedraw); }

    std::vector<int32_t> m_values;
    int32_t m_bound = 0;
};

// Gives every test three seats with widgets, at indices 0 to 2, and a fourth without one, at index
// 3.
class ChoosersTest : public WidgetTest
{
protected:
    // The layout keeps the reference; the returned pointer is borrowed. Valid indices are 0 to 3,
    // while Leaf takes 0 to 2.
    IGPWidgetSeatImpl* Seat(int index) { return layout->m_seats[index].Get(); }
    ValueLeaf* Leaf(int index) { return leaves[index].Get(); }

    void SetUp() override
    {
        for (RefPtr<ValueLeaf>& leaf : leaves) {
            leaf = MakeRef<ValueLeaf>();
            layout->AddSeat(leaf.Get());
            leaf->AddEventer(&eventer, 0, false);
        }
        // Seat(3) lets the tests check that choosers cope with a seat that has no widget to tell
        // or to send events from.
        layout->AddSeat(nullptr);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so the eventer goes before the leaves.
        // Unsubscribing here keeps the widgets from holding a dead address.
        for (RefPtr<ValueLeaf>& leaf : leaves)
            leaf->RemoveEventer(&eventer);
        WidgetTest::TearDown();
    }

    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<ValueLeaf> leaves[3];
    std::vector<SeenEvent> seen;
    // Declared after the vector it refers to, so that the reference is bound to a constructed
    // object.
    SelectionEventer eventer{seen};
};

TEST_F(ChoosersTest, SingleModeKeepsOneSeat)
{
    CWidgetSelectionChooser chooser(false);
    chooser.Select(Seat(0), true);
    // Drops the events of the first selection, so that the comparison below covers the switch
    // alone.
    seen.clear();
    const size_t redrawsA = Leaf(0)->Redraws();
    chooser.Select(Seat(1), true);
    EXPECT_FALSE(chooser.IsSelected(Seat(0)));
    EXPECT_TRUE(chooser.IsSelected(Seat(1)));
    EXPECT_EQ(chooser.GetSelectedCount(), 1);
    EXPECT_EQ(chooser.GetCurrentSeat(), Seat(1));
    EXPECT_EQ(Seat(0)->GetLayer(), 1);
    EXPECT_EQ(Seat(1)->GetLayer(), 2);
    // Both events come from the newly chosen widget. Event 15 is raised before the layers change
    // and 16 after them, as the batch journal further down shows in detail.
    const std::vector<SeenEvent> expected = {
        {Leaf(1), 15, Seat(0), Seat(1), nullptr},
        {Leaf(1), 16, Seat(0), Seat(1), nullptr},
    };
    EXPECT_EQ(seen, expected);
    // The seat let go is redrawn as well as the new one. Leaf(1) had no earlier redraw, so its
    // total can be compared directly.
    EXPECT_EQ(Leaf(0)->Redraws(), redrawsA + 1);
    EXPECT_EQ(Leaf(1)->Redraws(), 1u);
    EXPECT_FALSE(chooser.IsMultiple());
    // The selection chooser answers no current widget even though the current seat has one; the
    // radio chooser does answer its widget.
    EXPECT_EQ(chooser.GetCurrentWidget(), nullptr);
}

TEST_F(ChoosersTest, SelectingNullInSingleModeLeavesNothing)
{
    CWidgetSelectionChooser chooser(false);
    // Selecting without notifying leaves the event log empty, so no clear is needed before the
    // comparison.
    chooser.Select(Seat(0), false);
    chooser.Select(nullptr, true);
    EXPECT_EQ(chooser.GetSelectedCount(), 0);
    EXPECT_EQ(chooser.GetCurrentSeat(), nullptr);
    EXPECT_EQ(Seat(0)->GetLayer(), 1);
    // With no new seat to send from, the widget of the seat let go is the sender.
    const std::vector<SeenEvent> expected = {
        {Leaf(0), 15, Seat(0), nullptr, nullptr},
        {Leaf(0), 16, Seat(0), nullptr, nullptr},
    };
    EXPECT_EQ(seen, expected);
    // The next selection and a clear find no null seat to touch.
    chooser.Select(Seat(1), false);
    // Clear raises no events on Leaf(1) even when passed true, and selecting null in an empty
    // chooser raises none either. The size therefore stays at the first two events.
    chooser.Clear(true);
    EXPECT_EQ(Seat(1)->GetLayer(), 1);
    chooser.Select(nullptr, true);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ChoosersTest, MultipleMode)
{
    CWidgetSelectionChooser chooser(true);
    EXPECT_TRUE(chooser.IsMultiple());
    chooser.Select(Seat(0), false);
    chooser.Select(Seat(1), false);
    chooser.Select(Seat(2), true);
    seen.clear();
    // In multiple mode a seat already chosen and a null seat are both ignored: no events, no
    // change of count, and the selection is not emptied.
    chooser.Select(Seat(1), true);
    chooser.Select(nullptr, true);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(chooser.GetSelectedCount(), 3);
    // This seat was not selected, so letting it go must leave the count alone.
    chooser.Unselect(Seat(3), true);
    EXPECT_EQ(chooser.GetSelectedCount(), 3);
    // The caller owns the iterator and ends it with Destroy. The order found shows that choosing
    // Seat(1) again did not move it behind Seat(2).
    IQXVObjectIterator* selected = chooser.NewIterator();
    std::vector<void*> order;
    for (selected->First(0); !selected->IsEnd(0); selected->Next())
        order.push_back(selected->GetCurrent());
    selected->Destroy();
    EXPECT_EQ(order, (std::vector<void*>{Seat(0), Seat(1), Seat(2)}));
    // Switching to single mode lets every seat but the current one go, with redraws.
    const size_t redraws = Leaf(0)->Redraws();
    // Setting the mode it already has comes first; a redraw caused by that would push the
    // difference checked below past one.
    chooser.SetMultiple(true);
    chooser.SetMultiple(false);
    EXPECT_EQ(chooser.GetSelectedCount(), 1);
    // Seat(2) survives because it was the last one really added: the repeated selection of Seat(1)
    // did not make that seat current.
    EXPECT_TRUE(chooser.IsSelected(Seat(2)));
    EXPECT_EQ(Seat(0)->GetLayer(), 1);
    EXPECT_EQ(Seat(1)->GetLayer(), 1);
    EXPECT_EQ(Leaf(0)->Redraws(), redraws + 1);
    EXPECT_TRUE(seen.empty());
}

// Many seats selected, let go and chosen again in an irregular order keep the selection
// order of a plain list: a seat chosen again goes last.
TEST_F(ChoosersTest, ManySeatsKeepTheSelectionOrder)
{
    // These seats are not in the layout. The vector holds their references and is declared before
    // the chooser, so it outlives it.
    std::vector<RefPtr<IGPWidgetSeatImpl>> seats;
    for (int i = 0; i < 300; ++i)
        seats.push_back(MakeRef<IGPWidgetSeatImpl>(nullptr, 1u));
    std::vector<IGPWidgetSeatImpl*> model;
    // Applies each step to the plain list as well as to the chooser. The list skips a seat it
    // already holds, which is the rule the chooser is measured against.
    auto select = [&](CWidgetSelectionChooser& chooser, IGPWidgetSeatImpl* seat) {
        if (std::find(model.begin(), model.end(), seat) == model.end())
            model.push_back(seat);
        chooser.Select(seat, false);
    };
    auto unselect = [&](CWidgetSelectionChooser& chooser, IGPWidgetSeatImpl* seat) {
        std::erase(model, seat);
        chooser.Unselect(seat, false);
    };
    CWidgetSelectionChooser chooser(true);
    // 7 and 300 share no factor, so each seat is chosen exactly once, in the order 0, 7, 14 and so
    // on up to 294, then 1, 8.
    for (int i = 0; i < 300; ++i)
        select(chooser, seats[(i * 7) % 300].Get());
    // Lets go of the 100 seats whose index is a multiple of 3, in the scattered order 0, 33, 66.
    for (int i = 0; i < 300; i += 3)
        unselect(chooser, seats[(i * 11) % 300].Get());
    // Goes through the 60 multiples of 5. The 20 that are also multiples of 3 were let go and join
    // at the end; the other 40 are still listed and keep their places.
    for (int i = 0; i < 300; i += 5)
        select(chooser, seats[(i * 13) % 300].Get());
    // Covers all odd seats, including some already let go, such as seat 3, for which the call must
    // do nothing. This leaves 110 seats.
    for (int i = 1; i < 300; i += 2)
        unselect(chooser, seats[i].Get());
    // Seat 1 was let go as an odd seat, so it returns as the last of 111.
    select(chooser, seats[1].Get());

    IQXVObjectIterator* selected = chooser.NewIterator();
    std::vector<void*> order;
    for (selected->First(0); !selected->IsEnd(0); selected->Next())
        order.push_back(selected->GetCurrent());
    selected->Destroy();
    EXPECT_EQ(order, std::vector<void*>(model.begin(), model.end()));
    EXPECT_EQ(chooser.GetSelectedCount(), static_cast<int32_t>(model.size()));
    for (const RefPtr<IGPWidgetSeatImpl>& seat : seats) {
        const bool listed = std::find(model.begin(), model.end(), seat.Get()) != model.end();
        EXPECT_EQ(chooser.IsSelected(seat.Get()), listed);
        // Every seat was chosen at least once, so one no longer listed has layer 1 rather than its
        // initial 0.
        EXPECT_EQ(seat->GetLayer(), listed ? 2 : 1);
    }
    chooser.Clear(false);
    EXPECT_EQ(chooser.GetSelectedCount(), 0);
    EXPECT_FALSE(chooser.IsSelected(seats[1].Get()));
}

// A chooser emptied and filled again, by a set that overlaps the first, finds exactly the
// seats of the second set, in their new order; then emptied by letting each go.
TEST_F(ChoosersTest, AnEmptiedChooserIsFilledAgain)
{
    std::vector<RefPtr<IGPWidgetSeatImpl>> seats;
    for (int i = 0; i < 200; ++i)
        seats.push_back(MakeRef<IGPWidgetSeatImpl>(nullptr, 1u));
    CWidgetSelectionChooser chooser(true);
    for (int i = 0; i < 200; i += 2)
        chooser.Select(seats[i].Get(), false);
    chooser.Clear(false);
    std::vector<void*> again;
    // Chooses 199, 196 and so on down to 1, which is 67 seats. The even ones were in the first
    // set; the odd ones are new.
    for (int i = 199; i >= 0; i -= 3) {
        chooser.Select(seats[i].Get(), false);
        again.push_back(seats[i].Get());
    }
    chooser.Select(seats[199].Get(), false); // already chosen: nothing
    IQXVObjectIterator* selected = chooser.NewIterator();
    std::vector<void*> order;
    for (selected->First(0); !selected->IsEnd(0); selected->Next())
        order.push_back(selected->GetCurrent());
    selected->Destroy();
    EXPECT_EQ(order, again);
    for (int i = 0; i < 200; ++i) {
        // Seat 1 is listed and has layer 2; seat 2 was let go by the clear and has 1; seat 3 was
        // in neither set and still has 0.
        const bool listed = (199 - i) % 3 == 0;
        const int letGo = i % 2 == 0 ? 1 : 0; // chosen only before the clear
        EXPECT_EQ(chooser.IsSelected(seats[i].Get()), listed) << i;
        EXPECT_EQ(seats[i]->GetLayer(), listed ? 2 : letGo) << i;
    }
    // Lets the seats go in selection order, so each call removes the one that is first at that
    // moment.
    for (void* seat : again)
        chooser.Unselect(static_cast<IGPWidgetSeatImpl*>(seat), false);
    EXPECT_EQ(chooser.GetSelectedCount(), 0);
    chooser.Select(seats[0].Get(), false);
    EXPECT_TRUE(chooser.IsSelected(seats[0].Get()));
    EXPECT_EQ(chooser.GetSelectedCount(), 1);
}

// A seat that, when let go, selects the next seat of a chain in the same chooser.
class ChainSeat final : public IGPWidgetSeatImpl
{
public:
    ChainSeat(std::vector<int>& heard, int index)
        : IGPWidgetSeatImpl(nullptr, 1u), m_heard(heard), m_index(index)
    {
    }

    // Calls back into the chooser from within its own call, so the chooser's list grows while it
    // is being walked.
    void SetLayer(uint8_t layer, bool tell, IGPWidgetSeatPath* path, uint8_t argument) override
    {
        // The base call comes first, so this seat already has its new layer when the chain selects
        // the next one.
        IGPWidgetSeatImpl::SetLayer(layer, tell, path, argument);
        // The sign tells chosen from let go, which needs indices starting at 1, as 0 has no sign.
        m_heard.push_back(layer == 2 ? m_index : -m_index);
        if (layer == 1 && m_next != nullptr)
            m_chooser->Select(m_next, false);
    }

    CWidgetSelectionChooser* m_chooser = nullptr;
    // Borrowed, like the chooser pointer, which must be set whenever this is. Null ends the chain.
    IGPWidgetSeatImpl* m_next = nullptr;

private:
    std::vector<int>& m_heard;
    int m_index;
};

// Seats selected while a walk lets every seat go join the walk's list behind it, far past
// what the few seats listed at a time would need, and are let go by the same walk in turn.
TEST_F(ChoosersTest, SeatsSelectedWhileAllAreLetGoAreLetGoInTurn)
{
    constexpr int kChain = 300;
    std::vector<int> heard;
    std::vector<RefPtr<ChainSeat>> seats;
    CWidgetSelectionChooser chooser(true);
    for (int i = 1; i <= kChain; ++i)
        seats.push_back(MakeRef<ChainSeat>(heard, i));
    // The last seat gets no successor, so the chain stops there and the walk can finish.
    for (int i = 0; i + 1 < kChain; ++i) {
        seats[i]->m_chooser = &chooser;
        seats[i]->m_next = seats[i + 1].Get();
    }
    chooser.Select(seats[0].Get(), false);
    chooser.Select(seats[kChain - 1].Get(), false);
    chooser.Clear(false);

    // The walk reaches the last seat, listed at the start, second; the chain selects it
    // again at its end, and the walk lets it go again.
    std::vector<int> expected = {1, kChain, -1, 2, -kChain};
    // Each step lets seat i go, which selects i + 1: first -2, 3, then -3, 4, up to -299, 300. The
    // final -300 is the second time that seat is let go.
    for (int i = 2; i < kChain; ++i)
        expected.insert(expected.end(), {-i, i + 1});
    expected.push_back(-kChain);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(chooser.GetSelectedCount(), 0);
    for (const RefPtr<ChainSeat>& seat : seats) {
        EXPECT_FALSE(chooser.IsSelected(seat.Get()));
        EXPECT_EQ(seat->GetLayer(), 1);
    }
    chooser.Select(seats[5].Get(), false);
    EXPECT_TRUE(chooser.IsSelected(seats[5].Get()));
    EXPECT_EQ(chooser.GetSelectedCount(), 1);
    // One seat is still selected here. With the links cut, letting it go later selects nothing
    // further.
    for (const RefPtr<ChainSeat>& seat : seats)
        seat->m_next = nullptr;
}

TEST_F(ChoosersTest, BatchesRaiseOnePairOfEvents)
{
    RefPtr<ValueLeaf> list = MakeRef<ValueLeaf>();
    list->AddEventer(&eventer, 0, false);
    CWidgetSelectionChooser chooser(true);
    // Batches nest: after two begins the first end must stay silent, and the second raises the
    // pair.
    chooser.BeginBatch();
    chooser.BeginBatch();
    for (int i = 0; i < 3; ++i)
        chooser.Select(Seat(i), false);
    chooser.EndBatch(list.Get());
    EXPECT_TRUE(seen.empty());
    chooser.EndBatch(list.Get());
    // The sender is the widget passed to EndBatch, not that of a seat. Only the current seat is
    // named, here the last one chosen.
    const std::vector<SeenEvent> expected = {
        {list.Get(), 15, nullptr, nullptr, Seat(2)},
        {list.Get(), 16, nullptr, nullptr, Seat(2)},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(list->Redraws(), 1u);

    // A batch without changes raises nothing; one letting the current seat go and choosing
    // it again still reports the change.
    seen.clear();
    chooser.BeginBatch();
    chooser.EndBatch(list.Get());
    EXPECT_TRUE(seen.empty());
    chooser.BeginBatch();
    chooser.Unselect(Seat(2), false);
    chooser.Select(Seat(2), false);
    chooser.EndBatch(list.Get());
    EXPECT_EQ(seen.size(), 2u);
    chooser.EndBatch(list.Get()); // unbalanced: nothing
    EXPECT_EQ(seen.size(), 2u);

    chooser.Clear(true);
    EXPECT_EQ(chooser.GetSelectedCount(), 0);
    EXPECT_EQ(chooser.GetCurrentSeat(), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Seat(i)->GetLayer(), 1);
    chooser.Select(Seat(3), true); // a seat without a widget
    EXPECT_TRUE(chooser.IsSelected(Seat(3)));
    // This widget is local to the test, so the fixture's TearDown does not unsubscribe it.
    list->RemoveEventer(&eventer);
}

// One journal for everything a batch makes the seats, their widgets and their layout hear,
// so that the order across seats shows.
using Journal = std::vector<std::string>;

// Starts each entry with its one-letter name, so the shared journal shows which widget heard the
// change.
class JournalLeaf final : public RecordingWidget
{
public:
    JournalLeaf(Journal& journal, char name) : m_journal(journal), m_name(name) {}

    void OnStateChanged(uint32_t code, uint32_t a, uint32_t b) override
    {
        m_journal.push_back(std::string(1, m_name) + " state " + std::to_string(code) + " " +
                            std::to_string(a) + "->" + std::to_string(b));
    }

private:
    Journal& m_journal;
    char m_name;
};

// Records the layer requests and the redraws that reach it, with the seat they came through.
class JournalLayout final : public TestLayout
{
public:
    explicit JournalLayout(Journal& journal) : m_journal(journal) {}

    void BubbleRequest(uint8_t code, CWidgetRequest* request) override
    {
        // Other requests are passed on without an entry. The entry is written before the base
        // class handles the request, so anything that handling logs comes later.
        if (code == kRequestLayer || code == kRequestRedraw) {
            const auto at = std::find_if(m_seats.begin(), m_seats.end(), [request](const auto& seat) {
                return seat.Get() == request->lastSeat;
            });
            m_journal.push_back(
                "seat " + std::to_string(at - m_seats.begin()) +
                (code == kRequestLayer ? " layer " + std::to_string(request->value) : " redraw"));
        }
        TestLayout::BubbleRequest(code, request);
    }

private:
    Journal& m_journal;
};

class JournalEventer final : public IGPWidgetEventer
{
public:
    // Takes its own copy of the seat list, so it has to be built after the last seat was added.
    // Positions in the copy equal the seat numbers used by the layout's entries.
    JournalEventer(Journal& journal, std::vector<IQXVObject*> seats)
        : m_journal(journal), m_seats(std::move(seats))
    {
    }

    uint64_t GetId() override { return 1; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag* bag, IQXVObject**) override
    {
        std::string line = "event " + std::to_string(code);
        for (const char* key : {"old_seat", "new_seat", "curr_seat"}) {
            const auto at = std::find(m_seats.begin(), m_seats.end(), bag->GetObject(key));
            // A key without a known seat is left out, so the line "event 15 curr_seat 2" also
            // shows that the other two keys named no seat.
            if (at != m_seats.end())
                line += std::string(" ") + key + " " + std::to_string(at - m_seats.begin());
        }
        m_journal.push_back(line);
        return true;
    }

private:
    Journal& m_journal;
    std::vector<IQXVObject*> m_seats;
};

// Within a batch each seat chosen or let go hears of its own layer at once, in call order
// (its layer request up the owner chain, then its widget's state change); a selection that
// asks to notify still raises its own pair of events; the pair of the batch comes once, at
// its end, with one redraw of the batch's widget.
TEST(ChooserBatchTest, EachSeatHearsOfItsLayerInCallOrderAndTheBatchEndsWithOnePair)
{
    Journal journal;
    RefPtr<JournalLayout> layout = MakeRef<JournalLayout>(journal);
    RefPtr<JournalLeaf> leaves[3] = {MakeRef<JournalLeaf>(journal, 'a'), MakeRef<JournalLeaf>(journal, 'b'),
                                     MakeRef<JournalLeaf>(journal, 'c')};
    for (RefPtr<JournalLeaf>& leaf : leaves)
        layout->AddSeat(leaf.Get());
    layout->AddSeat(nullptr);
    RefPtr<JournalLeaf> list = MakeRef<JournalLeaf>(journal, 'L');
    std::vector<IQXVObject*> seats;
    for (const RefPtr<IGPWidgetSeatImpl>& seat : layout->m_seats)
        seats.push_back(seat.Get());
    JournalEventer eventer(journal, seats);
    // Only the batch's widget and the third leaf subscribe, the two from which this test expects
    // events.
    for (IGPWidgetImpl* widget :
         {static_cast<IGPWidgetImpl*>(list.Get()), static_cast<IGPWidgetImpl*>(leaves[2].Get())})
        widget->AddEventer(&eventer, 0, false);

    CWidgetSelectionChooser chooser(true);
    chooser.BeginBatch();
    chooser.Select(layout->m_seats[0].Get(), false);
    chooser.Select(layout->m_seats[1].Get(), false);
    chooser.Select(layout->m_seats[1].Get(), false); // already chosen: nothing
    chooser.Select(layout->m_seats[3].Get(), false); // a seat without a widget
    chooser.Select(layout->m_seats[2].Get(), true);
    chooser.Unselect(layout->m_seats[0].Get(), false);
    chooser.EndBatch(list.Get());

    // Reads left to right, then down. Seat 3 is the old seat because it was chosen just before
    // seat 2. Event 15 precedes the layer change, while 16 follows the redraw. Letting seat 0 go
    // leaves seat 2 current.
    const Journal expected = {
        "seat 0 layer 2",       "a state 2 0->2",
        "seat 1 layer 2",       "b state 2 0->2",
        "seat 3 layer 2",       "event 15 old_seat 3 new_seat 2",
        "seat 2 layer 2",       "c state 2 0->2",
        "seat 2 redraw",        "event 16 old_seat 3 new_seat 2",
        "seat 0 layer 1",       "a state 2 2->1",
        "event 15 curr_seat 2", "event 16 curr_seat 2",
    };
    EXPECT_EQ(journal, expected);
    // The list sits on no seat of the layout, so its redraw is missing from the journal and is
    // checked here. Comparing all its requests also rules out a second one.
    EXPECT_EQ(list->m_requests, (std::vector<uint8_t>{kRequestRedraw}));
    // Four different seats were chosen and one was let go.
    EXPECT_EQ(chooser.GetSelectedCount(), 3);
    EXPECT_EQ(chooser.GetCurrentSeat(), layout->m_seats[2].Get());

    // Without the fixture the test has to clean up itself: the subscriptions go first, while the
    // eventer still exists.
    for (IGPWidgetImpl* widget :
         {static_cast<IGPWidgetImpl*>(list.Get()), static_cast<IGPWidgetImpl*>(leaves[2].Get())})
        widget->RemoveEventer(&eventer);
    chooser.Clear(false);
    FreeWidgetRegistry();
}

TEST_F(ChoosersTest, TheSelectionStatCancelsASeatChosenAgain)
{
    CWidgetSelectionStat stat;
    stat.Begin();
    EXPECT_FALSE(stat.HasChanges());
    // The unselection counts as a change until the same seat is selected again. Selecting Seat(1)
    // has nothing to cancel, so it counts.
    stat.NoteUnselection(Seat(0));
    EXPECT_TRUE(stat.HasChanges());
    stat.NoteSelection(Seat(0));
    EXPECT_FALSE(stat.HasChanges());
    stat.NoteSelection(Seat(1));
    EXPECT_TRUE(stat.HasChanges());
    EXPECT_EQ(stat.End(), 0);
}

TEST_F(ChoosersTest, TheRadioChooserTellsTheWidgets)
{
    CWidgetRadioChooser chooser;
    EXPECT_FALSE(chooser.GetCurrentValue());
    chooser.Select(Seat(0), true);
    chooser.Select(Seat(1), true);
    // The chooser holds a reference to its current seat and gives it up on a switch, which makes 2
    // for the chosen seat and 1 for the other.
    EXPECT_EQ(CountOf(Seat(0)), 1); // the layout's reference alone
    EXPECT_EQ(CountOf(Seat(1)), 2);
    chooser.Select(Seat(1), true);
    // Leaf(0) was told 1 and then 0, both with notify, hence 11 and 10. Choosing Seat(1) a second
    // time sent its widget nothing, hence a single 11.
    EXPECT_EQ(Leaf(0)->m_values, (std::vector<int32_t>{11, 10}));
    EXPECT_EQ(Leaf(1)->m_values, (std::vector<int32_t>{11}));
    EXPECT_EQ(chooser.GetCurrentWidget(), Leaf(1));
    EXPECT_FALSE(chooser.GetCurrentValue());
    // The value is read from the widget at each call, and 7 counts as true, so the test is not for
    // exactly 1.
    Leaf(1)->m_bound = 7;
    EXPECT_TRUE(chooser.GetCurrentValue());
    // Seat(0) is not the current seat, so letting it go must not disturb Seat(1).
    chooser.Unselect(Seat(0), false);
    EXPECT_EQ(chooser.GetCurrentSeat(), Seat(1));
    // The previous widget is still told 0, logged without the added 10 because notify is false.
    // With no widget on the new seat, the current value is false.
    chooser.Select(Seat(3), false); // no widget
    EXPECT_EQ(Leaf(1)->m_values, (std::vector<int32_t>{11, 0}));
    EXPECT_FALSE(chooser.GetCurrentValue());
    chooser.Clear(false);
    EXPECT_EQ(chooser.GetCurrentSeat(), nullptr);
    // Unlike the selection chooser, this one hands out no iterator, so callers must check for
    // null.
    EXPECT_EQ(chooser.NewIterator(), nullptr);
}

TEST(CSeatSelectionImplTest, KeepsRectanglesPerKeyInKeyOrder)
{
    CSeatSelectionImpl selection;
    const CGPRect r1(1, 1, 2, 2), r2(3, 3, 4, 4), r3(5, 5, 6, 6);
    // Key 2 is added before key 1 to show that nodes are sorted by key, and then again to show
    // that rectangles of one key collect in the order added.
    EXPECT_TRUE(selection.Add(2, r1));
    EXPECT_TRUE(selection.Add(1, r2));
    EXPECT_TRUE(selection.Add(2, r3));
    // Asserts rather than expects, because the lines below index the nodes and would read out of
    // range if there were fewer.
    ASSERT_EQ(selection.GetNodes().size(), 2u);
    EXPECT_EQ(selection.GetNodes()[0].key, 1u);
    EXPECT_EQ(selection.GetNodes()[1].key, 2u);
    ASSERT_NE(selection.Find(2), nullptr);
    EXPECT_EQ(*selection.Find(2), (std::vector<CGPRect>{r1, r3}));
    EXPECT_EQ(selection.Find(3), nullptr);
    // The largest possible key is an ordinary one: it is stored and sorts last.
    EXPECT_TRUE(selection.Add(UINTPTR_MAX, r1));
    EXPECT_EQ(selection.GetNodes().back().key, UINTPTR_MAX);
    selection.Clear();
    EXPECT_EQ(selection.Find(2), nullptr);
}

} // namespace
