/*
 * Drives the sash moves of a box layout and checks which neighbouring seat takes the new size. A
 * test builds a row of two resizable seats around a sash, hands the box a dragged rectangle, and
 * reads the outcome from the seats' fixed values, the adjusted rectangle and the requests that
 * reach the parent. A small subclass changes one option byte, which turns the resizing from the
 * seat before the sash to the one after it. The fixture's box has to be chosen before Prepare
 * runs, since Prepare fills and arranges whichever box is current.
 */
#include "gui/layouts/box/CLKLayoutBox.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/graphics/CGPPoint.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"

namespace {

// A box whose moves resize the seat after the sash.
class TowardsNextBox final : public CLKLayoutBox
{
public:
    TowardsNextBox() : CLKLayoutBox(0, 1) {}

    void GetResizeOptions(uint8_t which, uint8_t options[4]) override
    {
        // The base writes all four bytes, so it has to run first; called afterwards it would put
        // the last byte back to 0.
        CLKLayoutBox::GetResizeOptions(which, options);
        options[3] = 1;
    }

private:
    ~TowardsNextBox() override = default;
};

class CLKLayoutBoxMovesTest : public LayoutBoxTest
{
protected:
    // A row of [A 50] [sash 4] [B 50] in a parent that records requests; A and B keep
    // between 20 and 80.
    void Prepare()
    {
        // The box goes into the parent before anything is arranged, so that its later requests
        // have a parent to land in.
        parent->InsertChild(box.Get(), false);
        seats = {Add("A", 50, 10), Add("sash", 4, 10), Add("B", 50, 10)};
        // The sash gets no limits of its own; its range follows from those of its neighbours.
        for (IGPWidgetSeatImpl* seat : {seats[0], seats[2]}) {
            seat->SetMinSize(true, 20);
            seat->SetMaxSize(true, 80);
        }
        // A then stands at 0 to 50, the sash at 50 to 54 and B at 54 to 104; the expected sizes
        // below are worked out from these edges.
        Arrange(CGPRect(0, 0, 200, 10));
        // Requests caused by the setup are dropped, so that the tests see only those of the moves.
        parent->m_requests.clear();
    }
    IGPWidgetImpl* Sash() { return leaves[1].Get(); }

    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    // Borrowed from the box and valid only while it keeps them; filled by Prepare.
    std::vector<IGPWidgetSeatImpl*> seats;
};

TEST_F(CLKLayoutBoxMovesTest, ASashOfTheBoxMovesAlongTheBox)
{
    struct Case
    {
        const char* name;
        uint8_t direction;
        uint8_t kind;
        int32_t dx;
        int32_t dy;
    };
    // The pointer goes from (10, 20) to (15, 13), a shift of (5, -7); only the part along the box
    // is kept, so the column answers (0, -7) and the row (5, 0).
    const Case cases[] = {
        {"column", 1, kChildMoveVertical, 0, -7},
        {"row", 0, kChildMoveHorizontal, 5, 0},
    };
    const CGPPoint from(10, 20);
    const CGPPoint to(15, 13);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBox(c.direction);
        IGPWidgetSeatImpl* seat = Add("sash", 4, 4);
        ChildMoveRecord record;
        EXPECT_TRUE(box->GetChildMove(reinterpret_cast<uintptr_t>(seat), reinterpret_cast<uintptr_t>(&from),
                                      reinterpret_cast<uintptr_t>(&to), reinterpret_cast<uintptr_t>(&record),
                                      0));
        EXPECT_EQ(record.handled, 1u);
        EXPECT_EQ(record.kind, c.kind);
        EXPECT_EQ(record.dx, c.dx);
        EXPECT_EQ(record.dy, c.dy);
    }
    // A seat of another box, or missing points, are not answered.
    RefPtr<CLKLayoutBox> other = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    IGPWidgetSeatImpl* foreign = other->InsertChild(Leaf("x", 1, 1), false);
    ChildMoveRecord untouched;
    EXPECT_FALSE(box->GetChildMove(reinterpret_cast<uintptr_t>(foreign), reinterpret_cast<uintptr_t>(&from),
                                   reinterpret_cast<uintptr_t>(&to), reinterpret_cast<uintptr_t>(&untouched),
                                   0));
    // After the loop the box is the row of the last case, so its first seat is a valid sash and
    // the null points alone cause the refusal.
    EXPECT_FALSE(box->GetChildMove(reinterpret_cast<uintptr_t>(box->GetFirstSeat()), 0, 0,
                                   reinterpret_cast<uintptr_t>(&untouched), 0));
    EXPECT_FALSE(box->GetChildMove(0, reinterpret_cast<uintptr_t>(&from), reinterpret_cast<uintptr_t>(&to),
                                   reinterpret_cast<uintptr_t>(&untouched), 0));
    EXPECT_FALSE(box->GetChildMove(reinterpret_cast<uintptr_t>(box->GetFirstSeat()),
                                   reinterpret_cast<uintptr_t>(&from), reinterpret_cast<uintptr_t>(&to), 0,
                                   0));
    // Refused calls leave the record with the values it was constructed with.
    EXPECT_EQ(untouched.handled, 0u);
    EXPECT_EQ(untouched.kind, kChildMoveBoth);
}

TEST_F(CLKLayoutBoxMovesTest, ALiveDragFixesTheSeatBeforeTheSash)
{
    Prepare();
    struct Case
    {
        const char* name;
        int32_t left;
        int32_t fixed;
    };
    // A starts at 0, so the sash's left edge is the width asked of A: 60 is taken as it is, 150 is
    // cut to the maximum 80 and 5 is raised to the minimum 20.
    const Case cases[] = {{"within", 60, 60}, {"past the maximum", 150, 80}, {"below the minimum", 5, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CGPRect dragged(c.left, 0, c.left + 4, 10);
        EXPECT_TRUE(box->MoveChildSeat(nullptr, &dragged, Sash(), false, false));
        EXPECT_EQ(seats[0]->GetArrangeType(0), kModeFixed);
        EXPECT_EQ(seats[0]->GetFixedValue(0), c.fixed);
        EXPECT_EQ(parent->m_requests.back(), kRequestArrange);
        // Emptied so that the next case cannot pass on the request of this one.
        parent->m_requests.clear();
    }
    EXPECT_NE(seats[2]->GetArrangeType(0), kModeFixed);
    // The moves only set A's fixed value; the seats take their new places in this pass, with A at
    // the 20 of the last case.
    Arrange(CGPRect(0, 0, 200, 10));
    EXPECT_EQ(SpanOf(seats[0], 0), (std::make_pair(0, 20)));
    EXPECT_EQ(SpanOf(seats[1], 0), (std::make_pair(20, 24)));

    // The final step acts no more; a mover that is no child is refused.
    const CGPRect dragged(60, 0, 64, 10);
    // The last argument marks the final step: it is answered with true, yet A stays at 20 although
    // the rectangle asks for 60, and nothing is requested.
    EXPECT_TRUE(box->MoveChildSeat(nullptr, &dragged, Sash(), false, true));
    EXPECT_EQ(seats[0]->GetFixedValue(0), 20);
    EXPECT_TRUE(parent->m_requests.empty());
    RefPtr<DrawnLeaf> stranger = MakeRef<DrawnLeaf>(nullptr, "stranger", 1, 1);
    EXPECT_FALSE(box->MoveChildSeat(nullptr, &dragged, stranger.Get(), false, false));
    EXPECT_FALSE(box->MoveChildSeat(nullptr, &dragged, nullptr, false, false));
    EXPECT_FALSE(box->MoveChildSeat(nullptr, nullptr, Sash(), false, false));
    EXPECT_TRUE(parent->m_requests.empty());
}

TEST_F(CLKLayoutBoxMovesTest, AdjustingKeepsTheSashWithinTheSeatsRange)
{
    Prepare();
    // A starts at 0: the sash may stand from 20 to 80.
    CGPRect rect(150, 0, 154, 10);
    EXPECT_TRUE(
        box->AdjustChildMove(reinterpret_cast<uintptr_t>(Sash()), reinterpret_cast<uintptr_t>(&rect), 0, 0));
    // The whole sash stays within the range: its right edge stops at 80, so with its width of 4
    // the left edge is 76.
    EXPECT_EQ(rect, CGPRect(76, 0, 80, 10));
    rect = CGPRect(0, 0, 4, 10);
    EXPECT_TRUE(
        box->AdjustChildMove(reinterpret_cast<uintptr_t>(Sash()), reinterpret_cast<uintptr_t>(&rect), 0, 0));
    // At the lower end the left edge stops at A's minimum of 20, and the width is again kept.
    EXPECT_EQ(rect, CGPRect(20, 0, 24, 10));
    EXPECT_TRUE(parent->m_requests.empty()) << "adjusting asks for nothing";
    EXPECT_FALSE(box->AdjustChildMove(reinterpret_cast<uintptr_t>(Sash()), 0, 0, 0));
    RefPtr<DrawnLeaf> stranger = MakeRef<DrawnLeaf>(nullptr, "stranger", 1, 1);
    EXPECT_FALSE(box->AdjustChildMove(reinterpret_cast<uintptr_t>(stranger.Get()),
                                      reinterpret_cast<uintptr_t>(&rect), 0, 0));
}

// Keep cross edges, take spans, request arrangement, towards the next seat.
TEST_F(CLKLayoutBoxMovesTest, TheResizeOperationsTakeTheirOptionsFromTheBox)
{
    struct Case
    {
        const char* name;
        uint8_t which;
        std::vector<uint8_t> plain;
        std::vector<uint8_t> towardsNext;
    };
    // The two operations differ in the third byte: a move requests arrangement, while adjusting
    // only corrects the rectangle.
    const Case cases[] = {
        {"adjust", kBoxResizeAdjust, {0, 0, 0, 0}, {0, 0, 0, 1}},
        {"move", kBoxResizeMove, {0, 0, 1, 0}, {0, 0, 1, 1}},
    };
    RefPtr<CLKLayoutBox> subclass = MakeRef<TowardsNextBox>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with a value that no case expects, so a byte left unwritten would show.
        uint8_t options[4] = {9, 9, 9, 9};
        box->GetResizeOptions(c.which, options);
        EXPECT_EQ(std::vector<uint8_t>(options, options + 4), c.plain);
        subclass->GetResizeOptions(c.which, options);
        EXPECT_EQ(std::vector<uint8_t>(options, options + 4), c.towardsNext);
    }
}

TEST_F(CLKLayoutBoxMovesTest, ASubclassChoosesTheSeatAfterTheSash)
{
    // Replaced before Prepare, which adds the seats to the current box and puts it into the
    // parent.
    box = MakeRef<TowardsNextBox>();
    Prepare();
    const CGPRect dragged(60, 0, 64, 10);
    EXPECT_TRUE(box->MoveChildSeat(nullptr, &dragged, Sash(), false, false));
    EXPECT_NE(seats[0]->GetArrangeType(0), kModeFixed);
    EXPECT_EQ(seats[2]->GetArrangeType(0), kModeFixed);
    // B keeps its far edge at 104 and now begins at the sash's right edge, 64, which leaves 104 -
    // 64 = 40, inside its range of 20 to 80.
    EXPECT_EQ(seats[2]->GetFixedValue(0), 40);
}

} // namespace
