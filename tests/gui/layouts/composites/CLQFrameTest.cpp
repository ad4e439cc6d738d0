/*
 * Checks how CLQFrame is built, how it shares its space between caption and body, and how it
 * answers presses. The fixture swaps the usual top box for one that notes final seat moves without
 * carrying them out, so drags can be compared as rectangles and each case finds the frame where it
 * was. Place seats, starts and arranges the frame, and has to run before points are taken from
 * widgets or presses are sent. The frame's delegate then picks a drag style and a sizing edge from
 * the pressed point, and the drag tests play a scripted pointer path through the same choice.
 */
#include "gui/layouts/composites/CLQFrame.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/decorations/CLWCover.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/support/TestLayouts.h"

namespace {

// 120 wide and 100 high, away from the window's origin so that a mix-up of window and frame
// coordinates would change the results.
const CGPRect kFrameSeat{100, 50, 220, 150};

// A top box that keeps "l,t,r,b" of every final seat move its children ask for.
class SeatMoveBox final : public RootBox
{
public:
    SeatMoveBox() : RootBox(nullptr, "top") {}

    bool MoveChildSeat(SeatStackRecord*, const CGPRect* rect, IGPWidgetImpl*, bool, bool final) override
    {
        // Moves that are not final are accepted but not kept, so a drag with several steps leaves
        // at most its end result in the list.
        if (final)
            m_finalMoves.push_back(std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                                   std::to_string(rect->right) + "," + std::to_string(rect->bottom));
        // Accepts the move without passing it to the base class. The frame's seat stays as it was,
        // and points worked out once stay valid for a whole table of cases.
        return true;
    }
    std::vector<std::string> m_finalMoves;
};

// A frame at (100,50)-(220,150) of the window, its caption and body quiet leaves.
class CLQFrameTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        moves = MakeRef<SeatMoveBox>();
        // The base SetUp has already run by now. Its top box is replaced by the recording one, and
        // the root is made again because a rooter is given its top box at construction.
        top = moves;
        root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), tooltip.Get(), nullptr));
        frame = RefPtr<CLQFrame>::Adopt(new CLQFrame(1));
        caption = MakeRef<QuietLeaf>(&log, "caption");
        body = MakeRef<QuietLeaf>(&log, "body");
        frame->AddEventer(&heard, 0, false);
    }
    void TearDown() override
    {
        // The listener is a fixture member registered by address, so it is removed before the base
        // teardown starts.
        frame->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
    }
    void Place(bool withCaption)
    {
        if (withCaption) {
            frame->SetCaptionWidget(caption.Get());
            // A caption bar measures its height; this quiet leaf measures none.
            frame->GetCaptionSeat()->SetHorzMode(7, 0);
            // The fixed 40 gives the caption a known band to press: below the 3-pixel border it
            // covers window rows 53 to 92, and the body takes the rows from 93 to 146.
            frame->GetCaptionSeat()->SetVertMode(1, 40);
        }
        frame->SetBodyWidget(body.Get());
        Seat(frame.Get(), kFrameSeat);
        Start();
        // Seat took the frame's place in the window, but the arrange rectangle starts at zero and
        // carries only the size, 120 x 100.
        const CGPRect rect(0, 0, kFrameSeat.Width(), kFrameSeat.Height());
        ArrangeWidget(frame.Get(), &rect, 0, nullptr);
    }
    CGPPoint MiddleOf(IGPWidgetImpl* widget)
    {
        CGPRect rect;
        widget->GetRectInWindow(nullptr, &rect);
        return CGPPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    void Drag(CGPPoint from, int32_t dx, int32_t dy)
    {
        // The script has to be in place before the press. Move and release share one end point, so
        // the result depends only on dx and dy.
        window.m_script = {TrackMove(from.x + dx, from.y + dy), TrackEnd(from.x + dx, from.y + dy)};
        Press(from);
    }
    std::vector<uint32_t> DragCodes() const
    {
        std::vector<uint32_t> codes;
        // Keeps just the two codes that tell a click from a drag, in the order heard, so other
        // mouse events do not disturb the comparisons.
        for (uint32_t code : heard.Codes()) {
            if (code == kEventDrag || code == kEventClick)
                codes.push_back(code);
        }
        return codes;
    }

    RefPtr<SeatMoveBox> moves;
    RefPtr<CLQFrame> frame;
    RefPtr<QuietLeaf> caption;
    RefPtr<QuietLeaf> body;
    HearingEventer heard;
};

TEST_F(CLQFrameTest, TheChainIsABorderAroundABackgroundAroundACoverAroundAVerticalBox)
{
    EXPECT_EQ(frame->GetDefaultStyle(), 2);
    EXPECT_EQ(frame->GetAreaOrder(), 1);
    EXPECT_NE(frame->GetDelegate(), nullptr);
    CLWBorder* border = frame->GetBorder();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(frame->GetInnerWidget(), static_cast<IGPWidgetImpl*>(border));
    const CGPEdge edges = border->GetEdges();
    EXPECT_EQ(std::vector<int32_t>({edges.left, edges.top, edges.right, edges.bottom}),
              std::vector<int32_t>({3, 3, 3, 3}));
    ASSERT_NE(frame->GetBackground(), nullptr);
    EXPECT_EQ(border->GetWrappedWidget(), static_cast<IGPWidgetImpl*>(frame->GetBackground()));
    ASSERT_NE(frame->GetCover(), nullptr);
    EXPECT_EQ(frame->GetCover()->GetVisibility(), 2);
    EXPECT_EQ(frame->GetCover()->GetCoverMode(), 0);
    CLKLayoutBox* box = frame->GetAreaBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(frame->GetCover()->GetWrappedWidget(), static_cast<IGPWidgetImpl*>(box));
    EXPECT_EQ(box->GetOwnDirection(), 1);
    EXPECT_EQ(box->GetSeatCount(), 2);
    // The caption's seat is missing from this list on purpose: it does not fill like the others,
    // as the next test shows.
    for (IGPWidgetSeatImpl* seat : {box->GetLastSeat(), frame->GetBackground()->GetSeat(false),
                                    frame->GetCover()->GetSeat(false), box->GetSeat(false)}) {
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->GetArrangeType(0), 7);
        EXPECT_EQ(seat->GetArrangeType(1), 7);
    }
    // In area order 1 the caption takes the box's first seat and the body its last.
    EXPECT_EQ(frame->GetCaptionSeat(), box->GetFirstSeat());
    EXPECT_EQ(frame->GetBodySeat(), box->GetLastSeat());
    EXPECT_EQ(frame->GetCaptionWidget(), nullptr);
    frame->SetCaptionWidget(caption.Get());
    frame->SetBodyWidget(body.Get());
    EXPECT_EQ(frame->GetCaptionWidget(), static_cast<IGPWidgetImpl*>(caption.Get()));
    EXPECT_EQ(frame->GetBodyWidget(), static_cast<IGPWidgetImpl*>(body.Get()));
    // Passing null does not clear the caption: the widget set before stays in its seat.
    frame->SetCaptionWidget(nullptr);
    EXPECT_EQ(frame->GetCaptionWidget(), static_cast<IGPWidgetImpl*>(caption.Get()));
}

// A caption seat that filled as the body does split every frame in halves: a window's
// caption bar took half its height.
TEST_F(CLQFrameTest, TheCaptionTakesItsMeasuredHeightAndTheBodyTheRest)
{
    auto sizedCaption = MakeRef<FixedLeaf>(nullptr, "caption", 40, 20);
    auto sizedBody = MakeRef<FixedLeaf>(nullptr, "body", 40, 10);
    auto sized = RefPtr<CLQFrame>::Adopt(new CLQFrame(1));
    sized->SetCaptionWidget(sizedCaption.Get());
    sized->SetBodyWidget(sizedBody.Get());
    const CGPRect rect(0, 0, 120, 100);
    ArrangeWidget(sized.Get(), &rect, 0, nullptr);
    CGPRect captionRect;
    CGPRect bodyRect;
    // Both widgets sit in the same box, so the rectangles of their seats can be compared with each
    // other directly.
    sizedCaption->GetSeat(false)->GetOwnRect(&captionRect);
    sizedBody->GetSeat(false)->GetOwnRect(&bodyRect);
    EXPECT_EQ(captionRect.Height(), 20);
    EXPECT_EQ(captionRect.Width(), 40) << "its width too: a frame's maker widens it";
    EXPECT_EQ(bodyRect.Height(), 100 - 6 - 20) << "inside the 3-pixel border";
    EXPECT_EQ(bodyRect.Width(), 120 - 6);
    EXPECT_LT(captionRect.top, bodyRect.top);
}

// Style 3 goes with the border, 4 with the caption and 0 with everything else. Size type 9 is the
// answer wherever no edge or corner is pressed, the caption included.
TEST_F(CLQFrameTest, TheDelegateResizesOnTheBorderMovesOnTheCaptionAndElseDoesNothing)
{
    Place(true);
    IGPWidgetDragger* delegate = frame->GetDelegate();
    const CGPPoint origin(kFrameSeat.left, kFrameSeat.top);
    const CGPPoint captionPoint = MiddleOf(caption.Get());
    const CGPPoint bodyPoint = MiddleOf(body.Get());
    struct Case
    {
        const char* name;
        CGPPoint point;
        uint8_t style;
        uint8_t sizeType;
    };
    // The bands are 3 pixels deep, so on the left x runs from 100 to 102 and at the bottom y from
    // 147 to 149; 52 and 147 are the innermost rows of their bands. A corner point such as (101,
    // 51) lies in two bands at once and must answer with the corner's own type, 5, and not with 0
    // or 1.
    const Case cases[] = {
        {"bottom-right corner", CGPPoint(218, 148), 3, 8},
        {"top-left corner", CGPPoint(101, 51), 3, 5},
        {"left band", CGPPoint(101, 100), 3, 0},
        {"top band", CGPPoint(160, 52), 3, 1},
        {"right band", CGPPoint(219, 100), 3, 2},
        {"bottom band", CGPPoint(160, 147), 3, 3},
        {"caption", captionPoint, 4, 9},
        {"body", bodyPoint, 0, 9},
        {"outside", CGPPoint(10, 10), 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(delegate->GetStyleForPress(&kFrameSeat, &c.point, &origin), c.style);
        EXPECT_EQ(delegate->GetSizeTypeAt(&kFrameSeat, &c.point, &origin), c.sizeType);
    }
    // Moving by the caption takes 3 pixels of travel, against 1 for the other styles, which leaves
    // a click on the caption room for a small slip.
    EXPECT_EQ(delegate->GetThreshold(4), 3);
    EXPECT_EQ(delegate->GetThreshold(3), 1);
    EXPECT_EQ(delegate->GetThreshold(0), 1);
    // Starts from a value other than zero so that the reset made by FillDragData can be seen.
    uint32_t effects = 7;
    delegate->FillDragData(0, nullptr, &effects);
    EXPECT_EQ(effects, 0u);
    // A null rectangle gives style 0 even for a point on the caption, and a null point gives size
    // type 9, so neither starts a move or a resize.
    EXPECT_EQ(delegate->GetStyleForPress(nullptr, &captionPoint, &origin), 0);
    EXPECT_EQ(delegate->GetSizeTypeAt(&kFrameSeat, nullptr, &origin), 9);
}

// The drag event is heard in every case, even when nothing moves, so the recorded rectangles and
// the presence of a click are what tell the outcomes apart.
TEST_F(CLQFrameTest, PressesOnTheCaptionClickOrMoveAndOnTheBorderResize)
{
    Place(true);
    const CGPPoint captionPoint = MiddleOf(caption.Get());
    struct Case
    {
        const char* name;
        CGPPoint from;
        int32_t dx;
        int32_t dy;
        std::vector<std::string> moves;
        std::vector<uint32_t> codes;
    };
    // A travel of 2 stays under the caption's threshold of 3, while 10 shifts both sides, from 100
    // and 220 to 110 and 230. In the resize the corner goes to the pointer itself, 218 + 6 = 224
    // and 148 + 4 = 152, and the top-left corner stays at (100, 50).
    const Case cases[] = {
        {"caption within the threshold", captionPoint, 2, 0, {}, {kEventDrag, kEventClick}},
        {"caption moved", captionPoint, 10, 0, {"110,50,230,150"}, {kEventDrag, kEventClick}},
        // The resize takes the press: no click follows.
        {"bottom-right band", CGPPoint(218, 148), 6, 4, {"100,50,224,152"}, {kEventDrag}},
        {"body", MiddleOf(body.Get()), 10, 0, {}, {kEventDrag, kEventClick}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because the whole list of moves and codes is compared.
        moves->m_finalMoves.clear();
        heard.m_heard.clear();
        Drag(c.from, c.dx, c.dy);
        EXPECT_EQ(moves->m_finalMoves, c.moves);
        EXPECT_EQ(DragCodes(), c.codes);
    }
}

TEST_F(CLQFrameTest, AFrameWithoutCaptionMovesByNothing)
{
    Place(false);
    // This point would lie on the caption if there were one, in rows 53 to 92. Without a caption
    // it falls on the body, which does not move the frame.
    const CGPPoint inside(160, 70);
    const CGPPoint origin(kFrameSeat.left, kFrameSeat.top);
    EXPECT_EQ(frame->GetDelegate()->GetStyleForPress(&kFrameSeat, &inside, &origin), 0);
    Drag(inside, 10, 0);
    EXPECT_TRUE(moves->m_finalMoves.empty());
    EXPECT_EQ(DragCodes(), (std::vector<uint32_t>{kEventDrag, kEventClick}));
}

TEST_F(CLQFrameTest, TheAreaOrderRearrangesTheBox)
{
    frame->SetCaptionWidget(caption.Get());
    frame->SetBodyWidget(body.Get());
    CLKLayoutBox* box = frame->GetAreaBox();
    struct Case
    {
        uint8_t order;
        uint8_t direction;
        bool captionFirst;
    };
    // From 1: to 2 turns horizontal and swaps; 7 is refused; 3 turns vertical; 0 turns
    // horizontal and swaps back; 1 turns vertical.
    const Case cases[] = {{2, 0, false}, {7, 0, false}, {3, 1, false}, {0, 0, true}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        frame->SetAreaOrder(c.order);
        EXPECT_EQ(box->GetOwnDirection(), c.direction);
        EXPECT_EQ(box->GetFirstWidget() == static_cast<IGPWidgetImpl*>(caption.Get()), c.captionFirst);
        // Caption and body are still found by their role after their places in the box have been
        // swapped.
        EXPECT_EQ(frame->GetCaptionWidget(), static_cast<IGPWidgetImpl*>(caption.Get()));
        EXPECT_EQ(frame->GetBodyWidget(), static_cast<IGPWidgetImpl*>(body.Get()));
    }
    EXPECT_EQ(frame->GetAreaOrder(), 1);
}

} // namespace
