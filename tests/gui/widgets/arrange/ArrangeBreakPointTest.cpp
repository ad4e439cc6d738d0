/*
 * Tests the ring of break points, the proxy that walks it and the recorder that redirects spans
 * through the proxy. Once the proxy's cursor has passed a record, spans noted for that record's
 * seat are kept in the record's own rectangle. Spans of other seats, and of break points still
 * ahead of the cursor, go to the fallback recorder. A test that expects a break point to answer
 * therefore has to call NextSeat first.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/CArrangeBreakPointProxy.h"
#include "gui/widgets/arrange/CSeatRecorderBreakpoint.h"
#include "gui/widgets/arrange/CSeatRecorderPolymorphic.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Three seats in a line and a list of two break points, at the first and the third seat.
class ArrangeBreakPointTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        m_line = MakeRef<TestLine>(nullptr, "line", false);
        for (int index = 0; index < 3; ++index)
            m_seats.push_back(m_line->Add(nullptr));
        AddArrangeBreakPoint(&m_list)->seat = m_seats[0];
        AddArrangeBreakPoint(&m_list)->seat = m_seats[2];
    }
    void TearDown() override
    {
        // The records point at seats of the line, so they are freed while the line still exists.
        FreeArrangeBreakPoints(&m_list);
        m_line = nullptr;
        WidgetTest::TearDown();
    }

    RefPtr<TestLine> m_line;
    std::vector<LineSeat*> m_seats;
    // Points at the last record of the ring, whose next is the first; null when there are no break
    // points.
    ArrangeBreakPointRecord* m_list = nullptr;
};

TEST_F(ArrangeBreakPointTest, TheListIsARingAddressedThroughItsLast)
{
    EXPECT_EQ(m_list->seat, m_seats[2]);
    EXPECT_EQ(m_list->next->seat, m_seats[0]);
    EXPECT_EQ(m_list->next->next, m_list);
    EXPECT_EQ(m_list->measured, CGPPoint(-1, -1));
    EXPECT_EQ(m_list->rect, CGPRect());
    EXPECT_EQ(AddArrangeBreakPoint(nullptr), nullptr);
    FreeArrangeBreakPoints(&m_list);
    EXPECT_EQ(m_list, nullptr);
    // A null list is accepted, which TearDown also depends on after this test.
    FreeArrangeBreakPoints(&m_list);
}

TEST_F(ArrangeBreakPointTest, TheCursorIsConsumedToItsEnd)
{
    CArrangeBreakPointProxy proxy(&m_list);
    // A position other than 0 tells the seat's own number, 5, from the number after it, 6, and
    // both from the 0 given at the end.
    m_seats[2]->SetPosition(5);
    // With the second flag true the cursor stays where it is, so the next call still works on the
    // first record.
    EXPECT_EQ(proxy.NextSeat(false, true), m_seats[0]);
    // This call passes the first record and answers the seat after its seat: seat 1, which has no
    // break point of its own.
    EXPECT_EQ(proxy.NextSeat(true, false), m_seats[1]);
    EXPECT_EQ(proxy.GetCurrent(), m_list->next);
    EXPECT_EQ(proxy.NextValue(true, true), 5);
    EXPECT_EQ(proxy.NextSeat(true, true), m_seats[2]);
    // Passing the last record gives 5 + 1 = 6 and leaves the cursor null; from then on the calls
    // answer 0 or null until Rebind starts over.
    EXPECT_EQ(proxy.NextValue(false, false), 6);
    EXPECT_EQ(proxy.GetCursor(), nullptr);
    for (int past = 0; past < 3; ++past) {
        EXPECT_EQ(proxy.NextValue(false, false), 0);
        EXPECT_EQ(proxy.NextSeat(true, false), nullptr);
    }
    proxy.Rebind(&m_list, true);
    EXPECT_EQ(proxy.NextSeat(false, false), m_seats[0]);

    ArrangeBreakPointRecord* empty = nullptr;
    CArrangeBreakPointProxy none(&empty);
    EXPECT_EQ(none.NextSeat(false, false), nullptr);
    EXPECT_EQ(none.GetCurrent(), nullptr);
    none.AddBreakPoint(m_seats[1]);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->seat, m_seats[1]);
    none.AddSeatBreakPoint(m_seats[2]);
    // A new record goes in as the last one, so the caller's list pointer moves to it and the
    // earlier record becomes its next.
    EXPECT_EQ(empty->seat, m_seats[2]);
    EXPECT_EQ(empty->next->seat, m_seats[1]);
    FreeArrangeBreakPoints(&empty);
    CArrangeBreakPointProxy unbound(nullptr);
    // Without a list to add to, the call does nothing.
    unbound.AddBreakPoint(m_seats[1]);
    EXPECT_EQ(unbound.NextSeat(false, false), nullptr);
}

TEST_F(ArrangeBreakPointTest, OnlyPassedBreakPointsAnswer)
{
    CArrangeBreakPointProxy proxy(&m_list);
    int32_t start = -7;
    int32_t end = -7;
    int32_t length = -7;
    // The first seat has a break point, but the cursor has not passed it yet, so the span is
    // refused.
    EXPECT_FALSE(proxy.SetSpan(true, m_seats[0], 1, 2));
    (void)proxy.NextSeat(false, false);
    EXPECT_TRUE(proxy.SetSpan(true, m_seats[0], 10, 30));
    // The last flag picks the edge: true moves the start, 10 + 5 = 15, and leaves the end at 30.
    // The call below with false moves the end on the other axis, 0 + 4 = 4.
    EXPECT_TRUE(proxy.FindAndAdd(true, m_seats[0], 5, true));
    EXPECT_TRUE(proxy.GetSpan(true, m_seats[0], &start, &end));
    EXPECT_EQ(start, 15);
    EXPECT_EQ(end, 30);
    EXPECT_TRUE(proxy.FindAndAdd(false, m_seats[0], 4, false));
    EXPECT_EQ(m_list->next->rect, CGPRect(15, 0, 30, 4));
    EXPECT_FALSE(proxy.GetSpan(true, m_seats[2], &start, &end));
    EXPECT_FALSE(proxy.GetLength(true, m_seats[1], &length));
    // A refused length is written as 0, replacing the -7 set above.
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(proxy.FindAndAdd(true, m_seats[2], 5, true));
    EXPECT_TRUE(proxy.GetLength(false, m_seats[0], &length));
    EXPECT_EQ(length, 4);
}

// Runs the same operations on a recorder and on a plain polymorphic one and compares the
// spans each answers afterwards.
void RunRecorderScript(IGPSeatRecorder& recorder, const std::vector<LineSeat*>& seats,
                       std::vector<int32_t>& out)
{
    recorder.Place(seats[0], 0, 50);
    recorder.SetSpanH(seats[1], 50, 80);
    recorder.SetSpanV(seats[2], 80, 90);
    // Returned values are recorded as well as spans, so a recorder that stores the right span but
    // answers a wrong number still fails the comparison.
    out.push_back(recorder.PlaceNext(seats[2], 90, 0));
    recorder.ShiftH(seats[0], 3, true, true);
    recorder.ShiftV(seats[1], 4, false, false);
    recorder.MoveBy(seats[2], -6, false);
    out.push_back(recorder.ShrinkAndPull(seats[0], 20));
    recorder.MarkArranged(seats[1], false);
    for (LineSeat* seat : seats) {
        int32_t start = 0;
        int32_t end = 0;
        recorder.GetSpan(seat, &start, &end);
        out.insert(out.end(), {start, end, recorder.GetLength(seat), recorder.ShouldArrange(seat) ? 1 : 0});
    }
    out.push_back(recorder.KeepsPositions() ? 1 : 0);
}

TEST_F(ArrangeBreakPointTest, WithoutBreakPointsTheRecorderIsItsFallback)
{
    CSeatRecorderPolymorphic plain(true);
    std::vector<int32_t> expected;
    RunRecorderScript(plain, m_seats, expected);

    CSeatRecorderPolymorphic fallback(true);
    CSeatRecorderBreakpoint recorder(true, &fallback);
    std::vector<int32_t> actual;
    RunRecorderScript(recorder, m_seats, actual);
    EXPECT_EQ(actual, expected);

    CSeatRecorderPolymorphic unbound(true);
    CSeatRecorderBreakpoint rebound(true, &unbound);
    CArrangeBreakPointProxy proxy(&m_list);
    rebound.SetBreakPoint(&proxy);
    // Unbinding has to bring back plain fallback behaviour, the same as a recorder that was never
    // bound.
    rebound.SetBreakPoint(nullptr);
    // The script appends to its output, so the first run's numbers must go before the second is
    // compared.
    actual.clear();
    RunRecorderScript(rebound, m_seats, actual);
    EXPECT_EQ(actual, expected);
}

TEST_F(ArrangeBreakPointTest, PassedBreakPointsTakeTheSpansOfTheirSeats)
{
    CSeatRecorderPolymorphic fallback(true);
    CSeatRecorderBreakpoint recorder(true, &fallback);
    CArrangeBreakPointProxy proxy(&m_list);
    recorder.SetBreakPoint(&proxy);
    (void)proxy.NextSeat(false, false);

    recorder.SetSpanH(m_seats[0], 10, 40);
    recorder.SetSpanH(m_seats[2], 60, 70);
    // Only the end moves: 40 + 2 = 42, which makes the length 42 - 10 = 32.
    recorder.ShiftH(m_seats[0], 2, true, false);
    EXPECT_EQ(m_list->next->rect, CGPRect(10, 0, 42, 0));
    EXPECT_EQ(recorder.GetLength(m_seats[0]), 32);
    // The first seat's span was taken by its break point and never reached the fallback. The third
    // seat's break point is still ahead, so its span, 70 - 60 = 10, did.
    EXPECT_EQ(fallback.GetLength(m_seats[0]), 0);
    EXPECT_EQ(fallback.GetLength(m_seats[2]), 10);
    EXPECT_EQ(m_list->rect, CGPRect());
    EXPECT_TRUE(recorder.KeepsPositions());
}

} // namespace
