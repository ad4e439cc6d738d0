/*
 * Tests a widget that wraps an inner widget and folds ranges of it away along x or y, with a small
 * widget shown in the place of a fold. The first fixture checks the list of folds, the settings,
 * copying, and the folding of a list seat's widget. The second checks sizes: a fold adds its shown
 * widget's size and, when closed, takes away its range. The third goes the other way, from a given
 * size to the longer inner length that fills it, then checks drawing and input. There Make comes
 * first and Arrange second, because Draw, OnMouse and ChildAt use the places that Arrange worked
 * out.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/fold/CLWFold.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestLists.h"

namespace {

class CLWFoldTest : public WidgetTest
{
protected:
    // Must stay before fold, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    RefPtr<ListLeaf> inner = MakeRef<ListLeaf>();
    RefPtr<CLWFold> fold = MakeRef<CLWFold>(inner.Get(), 1u);
};

TEST_F(CLWFoldTest, KeepsFoldsOfOneAxisInStartOrder)
{
    RefPtr<ListLeaf> markers[4] = {MakeRef<ListLeaf>(), MakeRef<ListLeaf>(), MakeRef<ListLeaf>(),
                                   MakeRef<ListLeaf>()};
    // This fold covers 20 to 30 along x; the cases below are set against it.
    CLWFold::CFoldNode* first = fold->AddFold(kFoldAlongX, 20, 10, markers[0].Get(), false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsTypeOf(18));
    EXPECT_TRUE(first->IsTypeOf(13));
    EXPECT_EQ(first->GetWidget(), markers[0].Get());
    EXPECT_EQ(first->GetOwner(), fold.Get());

    struct Case
    {
        const char* name;
        uint8_t axis;
        uint32_t start;
        uint32_t length;
        bool added;
    };
    // Touching counts as a clash: a fold starting at 30, or one ending at 10 + 10 = 20, is
    // refused. The fold at 4294967290 ends at 4294967295, the largest value 32 bits can hold, and
    // is accepted. A fold on the other axis does not clash, even with the same numbers.
    constexpr Case kCases[] = {
        {"touching its end", kFoldAlongX, 30, 5, false},
        {"touching its start", kFoldAlongX, 10, 10, false},
        {"overlapping", kFoldAlongX, 25, 1, false},
        {"near the end of the range", kFoldAlongX, 4294967290u, 5, true},
        {"the other axis", kFoldAlongY, 20, 10, true},
    };
    // The cases share one widget, so the folds that were accepted stay. With the first fold and
    // the two accepted here the count is 3.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fold->AddFold(c.axis, c.start, c.length, nullptr, false) != nullptr, c.added);
    }
    EXPECT_EQ(fold->GetSeatCount(), 3);
    // The last argument asks for a node that also carries a user value, as the cast further down
    // confirms.
    CLWFold::CFoldNode* before = fold->AddFold(kFoldAlongX, 0, 5, markers[1].Get(), true);
    ASSERT_NE(before, nullptr);
    // The y fold, added with no y fold before it, went first; the x folds keep start order.
    std::vector<uint32_t> starts;
    for (CWidgetSeatListNode* node = fold->GetFolds().GetFirstSeat(); node != nullptr;
         node = fold->GetFolds().GetNext(node)) {
        auto* range = static_cast<CLWFold::CFoldNode*>(node);
        // A y fold is written down as 100 plus its start, so one list of numbers shows both the
        // axis and the order: 120 is the y fold that starts at 20.
        starts.push_back(range->GetAxis() == kFoldAlongX ? range->GetStart() : 100 + range->GetStart());
    }
    EXPECT_EQ(starts, (std::vector<uint32_t>{0, 120, 20, 4294967290u}));
    auto* user = dynamic_cast<CLWFold::CFoldNodeUserPtr*>(before);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetUserValue(), 0u);
    user->SetUserValue(7);
    // The clone arrives with a reference that belongs to the caller. It carries over the user
    // value as well as the range.
    auto clone = RefPtr<IGPWidgetSeatImpl>::Adopt(before->CloneFor(fold.Get()));
    auto* copy = dynamic_cast<CLWFold::CFoldNodeUserPtr*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetUserValue(), 7u);
    EXPECT_EQ(copy->GetStart(), 0u);
    EXPECT_EQ(copy->GetLength(), 5u);

    // The node leaves the list, so before and user must not be used after this. The marker widget
    // survives through the test's own reference and is left without a parent.
    fold->RemoveFold(before);
    EXPECT_EQ(fold->GetFirstFold()->GetAxis(), kFoldAlongY);
    EXPECT_EQ(markers[1]->GetParent(), nullptr);
    // Null is accepted and changes nothing.
    fold->RemoveFold(nullptr);
    EXPECT_EQ(fold->GetSeatCount(), 3);
}

TEST_F(CLWFoldTest, SettingsAndMarkers)
{
    EXPECT_TRUE(fold->IsTypeOf(10));
    EXPECT_EQ(fold->GetInnerWidget(), inner.Get());
    EXPECT_EQ(fold->GetUnit(), 0);
    EXPECT_FALSE(fold->IsOption());
    fold->SetUnit(2);
    fold->SetOption(1);
    EXPECT_EQ(fold->GetUnit(), 2);
    EXPECT_TRUE(fold->IsOption());
    // The value 3 reads as off, not as any non-zero value being on. The unit is still 2
    // afterwards, so the two settings do not disturb each other.
    fold->SetOption(3);
    EXPECT_FALSE(fold->IsOption());
    EXPECT_EQ(fold->GetUnit(), 2);
    CLWFold::CFoldNode* node = fold->AddFold(kFoldAlongY, 1, 2, nullptr, false);
    EXPECT_FALSE(CLWFold::IsMarkerHidden(node));
    CLWFold::SetMarkerHidden(node, true);
    EXPECT_TRUE(CLWFold::IsMarkerHidden(node));
    // The static helpers take any list node. For one that is not a fold the setter does nothing
    // and the getter answers false.
    RefPtr<CWidgetSeatListNode> plain = MakeRef<CWidgetSeatListNode>(fold.Get(), 1u);
    CLWFold::SetMarkerHidden(plain.Get(), true);
    EXPECT_FALSE(CLWFold::IsMarkerHidden(plain.Get()));
    inner->m_size[0] = 9;
    int32_t width = 0;
    int32_t height = 0;
    // The only fold lies along y, so the width is the inner widget's own 9.
    fold->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 9);
    // A copy keeps the settings and the folds, with copies of the widgets.
    fold->SetOption(1);
    // Clone hands its reference to the caller, hence Adopt. The inner widget is copied too, so
    // changes to the copy do not reach the one above.
    auto copy = RefPtr<CLWFold>::Adopt(static_cast<CLWFold*>(fold->Clone(1)));
    EXPECT_EQ(copy->GetUnit(), 2);
    EXPECT_TRUE(copy->IsOption());
    ASSERT_NE(copy->GetFirstFold(), nullptr);
    EXPECT_TRUE(copy->GetFirstFold()->IsMarkerHidden());
    EXPECT_NE(copy->GetInnerWidget(), inner.Get());
    EXPECT_NE(copy->GetInnerWidget(), nullptr);
}

TEST_F(CLWFoldTest, CutPartsFoldTheSeatsWidget)
{
    RefPtr<ListLayout> layout = MakeRef<ListLayout>();
    RefPtr<ListLeaf> content = MakeRef<ListLeaf>();
    RefPtr<ListLeaf> mark = MakeRef<ListLeaf>();
    CWidgetSeatListNode* node = layout->Add(content.Get());
    CWidgetSeatListNode* after = layout->Add();
    node->PlaceEllipsisAt(nullptr, true, 8, true);
    // PlaceEllipsisAt has put the ellipsis seat directly after the node, so Next finds it.
    auto* ellipsis = static_cast<CWidgetSeatEllipsis*>(node->Next());
    ellipsis->SetWidget(mark.Get());
    // Taken before the widgets change hands: folding and unfolding must leave both counts as they
    // were.
    const int contentCount = CountOf(content.Get());
    const int markCount = CountOf(mark.Get());

    // Cuts 20 out of a size of 100 starting at 5, so 80 is stored. The node's widget is wrapped in
    // a fold, the ellipsis seat's widget moves into that fold, and the emptied ellipsis seat
    // leaves the list; ellipsis must not be used after this.
    node->SetCutPart(0, 5, 20, 100, ellipsis);
    auto* folded = dynamic_cast<CLWFold*>(node->GetWidget());
    ASSERT_NE(folded, nullptr);
    EXPECT_EQ(folded->GetInnerWidget(), content.Get());
    ASSERT_NE(folded->GetFirstFold(), nullptr);
    EXPECT_EQ(folded->GetFirstFold()->GetWidget(), mark.Get());
    EXPECT_EQ(folded->GetFirstFold()->GetAxis(), kFoldAlongX);
    EXPECT_EQ(folded->GetFirstFold()->GetStart(), 5u);
    EXPECT_EQ(folded->GetFirstFold()->GetLength(), 20u);
    EXPECT_TRUE(folded->IsOption());
    EXPECT_EQ(node->GetStoredSize(0), 80);
    EXPECT_EQ(node->Next(), after);
    EXPECT_EQ(CountOf(content.Get()), contentCount);
    EXPECT_EQ(CountOf(mark.Get()), markCount);

    CWidgetSeatListNode* target = layout->Add();
    // Undoes the folding: the mark goes to the target seat, and the content returns to the node
    // with the layout as its parent again.
    node->SetEllipsisSeat(target);
    EXPECT_EQ(target->GetWidget(), mark.Get());
    EXPECT_EQ(node->GetWidget(), content.Get());
    EXPECT_EQ(content->GetParent(), layout.Get());
    EXPECT_EQ(CountOf(content.Get()), contentCount);
    node->SetEllipsisSeat(target); // no fold any more: nothing
    EXPECT_EQ(node->GetWidget(), content.Get());

    // Without a length only an ellipsis other seat leaves the list.
    node->PlaceEllipsisAt(nullptr, true, 8, true);
    CWidgetSeatListNode* second = node->Next();
    // A length of 0 creates no fold, but the ellipsis seat given is still removed from the list,
    // so after follows the node again.
    node->SetCutPart(1, 0, 0, 100, second);
    EXPECT_EQ(node->Next(), after);
    EXPECT_EQ(node->GetWidget(), content.Get());
    // The target is an ordinary seat, so it stays where it is and keeps its widget.
    node->SetCutPart(1, 0, 0, 100, target);
    EXPECT_EQ(target->GetWidget(), mark.Get());
    // A vertical cut with no other seat folds along y without a fold widget.
    node->SetCutPart(1, -3, 30, 40, nullptr);
    auto* vertical = dynamic_cast<CLWFold*>(node->GetWidget());
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->GetFirstFold()->GetAxis(), kFoldAlongY);
    EXPECT_EQ(vertical->GetFirstFold()->GetStart(), 0u);
    EXPECT_EQ(node->GetStoredSize(1), 10);
}

} // namespace

namespace {

// A 200 x 100 inner widget with folds whose widgets measure 10 x 6.
class CLWFoldMeasureTest : public WidgetTest
{
protected:
    CLWFoldMeasureTest()
    {
        inner->m_size[0] = 200;
        inner->m_size[1] = 100;
    }
    CLWFold::CFoldNode* Add(uint8_t axis, uint32_t start, uint32_t length, bool open, bool hidden)
    {
        markers.push_back(MakeRef<ListLeaf>());
        markers.back()->m_size[0] = 10;
        markers.back()->m_size[1] = 6;
        CLWFold::CFoldNode* node = fold->AddFold(axis, start, length, markers.back().Get(), false);
        // Only the EXPECT form works here: ASSERT returns without a value and cannot be used in a
        // function that returns one. That is why the null test follows.
        EXPECT_NE(node, nullptr);
        if (node != nullptr) {
            node->SetFoldOpen(open);
            node->SetMarkerHidden(hidden);
        }
        return node;
    }
    std::pair<int32_t, int32_t> Measure()
    {
        // Starting from -1 makes an output that was never written stand out from a real size of 0.
        int32_t width = -1;
        int32_t height = -1;
        fold->MeasureSize(nullptr, &width, &height);
        return {width, height};
    }

    RefPtr<ListLeaf> inner = MakeRef<ListLeaf>();
    RefPtr<CLWFold> fold = MakeRef<CLWFold>(inner.Get(), 1u);
    std::vector<RefPtr<ListLeaf>> markers;
};

TEST_F(CLWFoldMeasureTest, EachFoldChangesItsAxisByItsWidgetLessItsClosedRange)
{
    struct Fold
    {
        uint8_t axis;
        uint32_t start;
        uint32_t length;
        bool open;
        bool hidden;
    };
    struct Case
    {
        const char* name;
        uint8_t unit;
        std::vector<Fold> folds;
        std::pair<int32_t, int32_t> size;
    };
    // The inner size is 200 x 100. A closed fold of 50 with its widget gives 200 - 50 + 10 = 160;
    // an open one keeps its range and gives 210. Two closed y folds give 100 - 60 + 12 = 52. With
    // a unit the range is a share of the inner size: 500 thousandths of 100 is 50, so 100 - 50 + 6
    // = 56, and 2500 ten-thousandths of 200 is also 50. A result below zero becomes 0, as with the
    // range of 4294967295.
    const Case kCases[] = {
        {"no folds", 0, {}, {200, 100}},
        {"closed x fold", 0, {{kFoldAlongX, 20, 50, false, false}}, {160, 100}},
        {"open x fold", 0, {{kFoldAlongX, 20, 50, true, false}}, {210, 100}},
        {"closed, widget hidden: no gap", 0, {{kFoldAlongX, 20, 50, false, true}}, {150, 100}},
        {"open, widget hidden: unchanged", 0, {{kFoldAlongY, 20, 50, true, true}}, {200, 100}},
        {"closed y folds",
         0,
         {{kFoldAlongY, 0, 30, false, false}, {kFoldAlongY, 40, 30, false, false}},
         {200, 52}},
        {"both axes", 0, {{kFoldAlongY, 0, 30, false, false}, {kFoldAlongX, 0, 30, false, false}}, {180, 76}},
        {"hundredths summing to 100",
         1,
         {{kFoldAlongX, 0, 60, false, true}, {kFoldAlongX, 70, 40, false, true}},
         {0, 100}},
        {"thousandths", 2, {{kFoldAlongY, 0, 500, false, false}}, {200, 56}},
        {"ten-thousandths", 3, {{kFoldAlongX, 0, 2500, false, false}}, {160, 100}},
        // Units past 3 are a factor of 1: one whole size folded away, the fold widget shown.
        {"unit 4: a factor of 1", 4, {{kFoldAlongX, 0, 1, false, false}}, {10, 100}},
        {"unit 255", 255, {{kFoldAlongY, 0, 1, false, false}}, {200, 6}},
        {"a range longer than the widget", 0, {{kFoldAlongX, 0, 4294967295u, false, false}}, {0, 100}},
        {"INT_MAX open", 0, {{kFoldAlongX, 0, 2147483647u, true, false}}, {210, 100}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new fold widget for each case, as otherwise the folds of earlier cases would still
        // count.
        fold = MakeRef<CLWFold>(inner.Get(), 1u);
        fold->SetUnit(c.unit);
        for (const Fold& f : c.folds)
            Add(f.axis, f.start, f.length, f.open, f.hidden);
        EXPECT_EQ(Measure(), c.size);
    }
}

TEST_F(CLWFoldMeasureTest, WithoutAnInnerWidgetOnlyTheFoldWidgetsCount)
{
    fold = MakeRef<CLWFold>(nullptr, 1u);
    Add(kFoldAlongX, 0, 5, true, false);
    Add(kFoldAlongY, 0, 5, false, false);
    // The inner size counts as 0 on both axes. The open x fold adds its 10; the closed y fold
    // gives 0 - 5 + 6 = 1.
    EXPECT_EQ(Measure(), (std::pair<int32_t, int32_t>{10, 1}));
    int32_t width = -1;
    // Either size can be left out by passing null.
    fold->MeasureSize(nullptr, &width, nullptr);
    EXPECT_EQ(width, 10);
}

} // namespace

namespace {

// A leaf of a fixed size that logs, under its name, the rectangle each pass hands it, the
// origin and clip it draws with, and the points it is offered; it takes pointer input when
// told to.
class FoldProbe final : public RecordingWidget
{
public:
    // The log is borrowed, not owned, so it must outlive the probe. Probes of one test share it,
    // which keeps the order of calls between them visible.
    FoldProbe(std::vector<std::string>* log, const char* name, int32_t width, int32_t height)
        : m_log(log), m_name(name), m_size{width, height}
    {
    }

    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_size[0];
        *height = m_size[1];
    }
    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override
    {
        // Both passes add to the same list, so after one horizontal and one vertical pass index 0
        // is the horizontal rectangle and index 1 the vertical.
        m_rects.push_back(context->rect);
    }
    void DoVertArrange(ArrangeContext* context, ArrangeContext*) override
    {
        m_rects.push_back(context->rect);
    }
    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        m_log->push_back(m_name + " at " + Text(context->origin) + " in " + Text(context->seatRect) +
                         " clip " + Text(context->clip));
        return true;
    }
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl**, CWidgetInputEvent*) override
    {
        // Logged before the answer is given, so an offer that the probe declines shows up too.
        m_log->push_back(m_name + " mouse " + Text(*point));
        return m_takes;
    }
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool, CWidgetInputEvent*) override
    {
        m_log->push_back(m_name + " child " + Text(*point));
        return this;
    }

    // The tests compare these texts instead of the values, so a failure prints readable
    // coordinates.
    static std::string Text(const CGPPoint& point)
    {
        return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
    }
    static std::string Text(const CGPRect& rect)
    {
        return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
               std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
    }

    std::vector<CGPRect> m_rects;
    bool m_takes = true;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    int32_t m_size[2];
};

// A 200 x 100 fold around a probe, arranged with rectangle recorders; fold widgets are
// 10 x 6 probes.
class CLWFoldLayoutTest : public WidgetTest
{
protected:
    struct Fold
    {
        uint8_t axis;
        uint32_t start;
        uint32_t length;
        bool open;
        bool hidden;
    };

    void Make(uint8_t unit, const std::vector<Fold>& folds)
    {
        log.clear();
        inner = MakeRef<FoldProbe>(&log, "inner", 200, 100);
        fold = MakeRef<CLWFold>(inner.Get(), 1u);
        fold->SetUnit(unit);
        // These pointers belong to the fold widget replaced just above, so they are dropped before
        // new ones are collected.
        nodes.clear();
        markers.clear();
        for (const Fold& f : folds) {
            const std::string name = "marker" + std::to_string(markers.size());
            markers.push_back(MakeRef<FoldProbe>(&log, name.c_str(), 10, 6));
            CLWFold::CFoldNode* node = fold->AddFold(f.axis, f.start, f.length, markers.back().Get(), false);
            // A failure here leaves Make only, and the calling test goes on; the layout test
            // therefore compares the number of nodes before it uses them.
            ASSERT_NE(node, nullptr);
            node->SetFoldOpen(f.open);
            node->SetMarkerHidden(f.hidden);
            nodes.push_back(node);
        }
    }
    void Arrange()
    {
        // Set again on every call, so that a test can arrange afresh whatever an earlier use left
        // in the shared frame. The horizontal pass goes first because the vertical one hands on
        // the width it found.
        frame.context.rect = CGPRect(0, 0, 200, 100);
        fold->DoHorzArrange(&frame.context, nullptr);
        fold->DoVertArrange(&frame.context, nullptr);
    }
    std::pair<int32_t, int32_t> Span(IGPWidgetSeatImpl* seat, int axis)
    {
        // Reads back what the passes recorded, as start and end; -1 remains if nothing is written.
        std::pair<int32_t, int32_t> span{-1, -1};
        (axis == 0 ? frame.horizontal : frame.vertical).GetSpan(seat, &span.first, &span.second);
        return span;
    }
    WidgetDrawContext DrawContext()
    {
        WidgetDrawContext context;
        // The origin (10, 20) is where the content's corner lies on the surface, so content x 50
        // is drawn at 60. Arrange has to run before this context is used, since the recorders hold
        // the places of the fold widgets.
        context.seatRect = CGPRect(0, 0, 200, 100);
        context.origin = CGPPoint(10, 20);
        context.clip = CGPRect(0, 0, 1000, 1000);
        context.recorders = frame.context.recorders;
        return context;
    }

    std::vector<std::string> log;
    SpySurface m_surface;
    TestArrangeFrame frame;
    RefPtr<FoldProbe> inner;
    RefPtr<CLWFold> fold;
    std::vector<RefPtr<FoldProbe>> markers;
    // Plain pointers in the order the test listed its folds, which can differ from the order in
    // the fold widget's own list.
    std::vector<CLWFold::CFoldNode*> nodes;
};

TEST_F(CLWFoldLayoutTest, ArrangesTheInnerWidgetAtItsFullLengthAndEachFoldInItsPlace)
{
    struct Placement
    {
        // The place is measured in the folded content, after earlier folds have moved it. The
        // shift is what this fold adds to whatever follows it: the shown widget's size, less the
        // range if closed.
        int32_t place;
        int32_t placeEnd;
        int32_t shift;
        int32_t markerSize;
    };
    struct Case
    {
        const char* name;
        uint8_t unit;
        std::vector<Fold> folds;
        CGPRect innerRect;
        std::vector<Placement> placements;
    };
    // The inner length is the one that folds down to exactly 200 x 100. A closed fold of 40 with a
    // 10 wide widget needs 200 + 40 - 10 = 230, an open one 200 - 10 = 190. With two folds the
    // second moves from 100 to 100 - 20 = 80. Half folded away gives 200 / 0.5 = 400, so the fold
    // at 10 hundredths lies at 40. If everything is folded no length can fit, and 0 is used.
    const Case kCases[] = {
        {"no folds", 0, {}, CGPRect(0, 0, 200, 100), {}},
        {"closed x fold",
         0,
         {{kFoldAlongX, 50, 40, false, false}},
         CGPRect(0, 0, 230, 100),
         {{50, 60, -30, 10}}},
        {"open x fold", 0, {{kFoldAlongX, 50, 40, true, false}}, CGPRect(0, 0, 190, 100), {{50, 60, 10, 10}}},
        {"closed, widget hidden",
         0,
         {{kFoldAlongX, 50, 40, false, true}},
         CGPRect(0, 0, 240, 100),
         {{50, 50, -40, 0}}},
        {"open, widget hidden",
         0,
         {{kFoldAlongX, 50, 40, true, true}},
         CGPRect(0, 0, 200, 100),
         {{50, 90, 0, 0}}},
        {"a later fold moves back by the earlier shifts",
         0,
         {{kFoldAlongX, 20, 30, false, false}, {kFoldAlongX, 100, 30, false, false}},
         CGPRect(0, 0, 240, 100),
         {{20, 30, -20, 10}, {80, 90, -20, 10}}},
        {"closed y fold",
         0,
         {{kFoldAlongY, 40, 20, false, false}},
         CGPRect(0, 0, 200, 114),
         {{40, 46, -14, 6}}},
        {"hundredths: half folded doubles the length",
         1,
         {{kFoldAlongX, 10, 50, false, true}},
         CGPRect(0, 0, 400, 100),
         {{40, 40, -200, 0}}},
        {"hundredths summing to 100: length 0",
         1,
         {{kFoldAlongX, 0, 60, false, true}, {kFoldAlongX, 70, 40, false, true}},
         CGPRect(0, 0, 0, 100),
         {{0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"unit 4", 4, {{kFoldAlongY, 0, 1, false, true}}, CGPRect(0, 0, 200, 0), {{0, 0, 0, 0}}},
        {"unit 255", 255, {{kFoldAlongY, 0, 1, true, false}}, CGPRect(0, 0, 200, 94), {{0, 6, 6, 6}}},
        {"a range of INT_MAX",
         0,
         {{kFoldAlongX, 0, 2147483647u, false, false}},
         CGPRect(0, 0, 2147483647, 100),
         {{0, 10, -2147483637, 10}}},
        {"a range beyond INT_MAX",
         0,
         {{kFoldAlongX, 10, 4294967295u, false, false}},
         CGPRect(0, 0, 2147483647, 100),
         {{10, 20, -2147483648, 10}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Make(c.unit, c.folds);
        Arrange();
        ASSERT_EQ(inner->m_rects.size(), 2u);
        // The vertical pass sees the full width the horizontal pass gave.
        EXPECT_EQ(FoldProbe::Text(inner->m_rects[0]), FoldProbe::Text(CGPRect(0, 0, c.innerRect.right, 100)));
        EXPECT_EQ(FoldProbe::Text(inner->m_rects[1]), FoldProbe::Text(c.innerRect));
        EXPECT_EQ(fold->GetInnerLength(0), c.innerRect.right);
        EXPECT_EQ(fold->GetInnerLength(1), c.innerRect.bottom);
        ASSERT_EQ(nodes.size(), c.placements.size());
        for (size_t index = 0; index < nodes.size(); ++index) {
            SCOPED_TRACE(index);
            const Placement& p = c.placements[index];
            // A fold whose widget is hidden still has a place: closed it is empty, 50 to 50, and
            // open it spans its visible range, 50 to 90.
            EXPECT_EQ(nodes[index]->GetPlace(), p.place);
            EXPECT_EQ(nodes[index]->GetPlaceEnd(), p.placeEnd);
            // The shift is held within 32 bits: 10 - 2147483647 is -2147483637, while 10 -
            // 4294967295 stops at -2147483648.
            EXPECT_EQ(nodes[index]->GetShift(), p.shift);
            EXPECT_EQ(nodes[index]->GetMarkerSize(), p.markerSize);
            // A shown fold widget is placed in its place, across the content on the other axis.
            const int axis = c.folds[index].axis == kFoldAlongX ? 0 : 1;
            const bool arranged = !c.folds[index].hidden;
            // One horizontal and one vertical pass reach a shown fold widget; a hidden one is not
            // arranged at all.
            EXPECT_EQ(markers[index]->m_rects.size(), arranged ? 2u : 0u);
            if (arranged) {
                EXPECT_EQ(Span(nodes[index], axis), std::make_pair(p.place, p.placeEnd));
                // On the other axis the fold widget starts at 0 and keeps its own size, 6 high or
                // 10 wide, and is not stretched.
                EXPECT_EQ(Span(nodes[index], 1 - axis), std::make_pair(0, axis == 0 ? 6 : 10));
            }
        }
    }
}

TEST_F(CLWFoldLayoutTest, TheFoldsSeatHoldsTheFullLengthOnlyWhileTheInnerWidgetArranges)
{
    Make(0, {{kFoldAlongX, 50, 40, false, false}});
    RefPtr<ListLayout> parent = MakeRef<ListLayout>();
    CWidgetSeatListNode* seat = parent->Add(fold.Get());
    // Place takes a start and a length, so the seat stands from 5 to 205, as the span read back
    // below shows.
    frame.horizontal.Place(seat, 5, 200);
    frame.vertical.Place(seat, 0, 100);
    frame.context.rect = CGPRect(5, 0, 205, 100);
    fold->DoHorzArrange(&frame.context, nullptr);
    ASSERT_EQ(inner->m_rects.size(), 1u);
    // The inner widget gets 200 + 40 - 10 = 230 from the same start, so it ends at 235.
    EXPECT_EQ(FoldProbe::Text(inner->m_rects[0]), "(5,0,235,100)");
    // Seat and context rectangle are back at their former values, so the surrounding layout does
    // not see the longer length.
    EXPECT_EQ(Span(seat, 0), std::make_pair(5, 205));
    EXPECT_EQ(FoldProbe::Text(frame.context.rect), "(5,0,205,100)");
    // Without an inner widget only the fold widgets are placed.
    RefPtr<CLWFold> empty = MakeRef<CLWFold>(nullptr, 1u);
    RefPtr<FoldProbe> marker = MakeRef<FoldProbe>(&log, "alone", 10, 6);
    CLWFold::CFoldNode* node = empty->AddFold(kFoldAlongY, 10, 5, marker.Get(), false);
    frame.context.rect = CGPRect(0, 0, 50, 50);
    empty->DoVertArrange(&frame.context, nullptr);
    // The widget is placed at the fold's start with its own height: 10 + 6 = 16.
    EXPECT_EQ(Span(node, 1), std::make_pair(10, 16));
    empty->DoVertArrange(nullptr, nullptr);
}

TEST_F(CLWFoldLayoutTest, DrawsTheInnerWidgetInBandsAndTheFoldWidgetsInTheGaps)
{
    struct Case
    {
        const char* name;
        std::vector<Fold> folds;
        std::vector<std::string> drawn;
    };
    // For the closed y fold the first band ends at 20 + 40 = 60, the widget fills 60 to 66, and
    // the second band begins at 66 with its origin moved by 6 - 20 = -14, from 20 to 6. With a
    // fold on both axes the bands cross into four pieces, and the x origin moves by -30 to -20.
    // The fold widgets follow after the inner pieces in list order, which puts the y fold,
    // marker1, first.
    const Case kCases[] = {
        {"no folds", {}, {"inner at (10,20) in (0,0,200,100) clip (10,20,210,120)"}},
        {"one closed fold in the middle",
         {{kFoldAlongY, 40, 20, false, false}},
         {"inner at (10,20) in (0,0,200,114) clip (10,20,210,60)",
          "inner at (10,6) in (0,0,200,114) clip (10,66,210,120)",
          "marker0 at (10,60) in (0,0,10,6) clip (0,0,1000,1000)"}},
        {"closed, widget hidden: no gap",
         {{kFoldAlongY, 40, 20, false, true}},
         {"inner at (10,20) in (0,0,200,120) clip (10,20,210,60)",
          "inner at (10,0) in (0,0,200,120) clip (10,60,210,120)"}},
        {"open, widget hidden: drawn as without",
         {{kFoldAlongY, 40, 20, true, true}},
         {"inner at (10,20) in (0,0,200,100) clip (10,20,210,60)",
          "inner at (10,20) in (0,0,200,100) clip (10,60,210,120)"}},
        {"an x fold and a y fold: four pieces",
         {{kFoldAlongX, 50, 40, false, false}, {kFoldAlongY, 40, 20, false, false}},
         {"inner at (10,20) in (0,0,230,114) clip (10,20,60,60)",
          "inner at (-20,20) in (0,0,230,114) clip (70,20,210,60)",
          "inner at (10,6) in (0,0,230,114) clip (10,66,60,120)",
          "inner at (-20,6) in (0,0,230,114) clip (70,66,210,120)",
          "marker1 at (10,60) in (0,0,10,6) clip (0,0,1000,1000)",
          "marker0 at (60,20) in (0,0,10,6) clip (0,0,1000,1000)"}},
        {"a range of 2^32 - 1: lengths and offsets stop at the ends of the range",
         {{kFoldAlongY, 40, 4294967295u, false, false}},
         {"inner at (10,20) in (0,0,200,2147483647) clip (10,20,210,60)",
          "inner at (10,-2147483628) in (0,0,200,2147483647) clip (10,66,210,120)",
          "marker0 at (10,60) in (0,0,10,6) clip (0,0,1000,1000)"}},
        {"a fold at the start: the first band is empty",
         {{kFoldAlongY, 0, 30, false, false}},
         {"inner at (10,-4) in (0,0,200,124) clip (10,26,210,120)",
          "marker0 at (10,20) in (0,0,10,6) clip (0,0,1000,1000)"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Make(0, c.folds);
        Arrange();
        log.clear();
        WidgetDrawContext context = DrawContext();
        EXPECT_TRUE(fold->Draw(&m_surface, &context));
        EXPECT_EQ(log, c.drawn);
        // Drawing changes clip, origin and seat rectangle for each piece, so the three must be
        // back at their starting values for whoever draws next.
        EXPECT_EQ(FoldProbe::Text(context.clip), "(0,0,1000,1000)");
        EXPECT_EQ(FoldProbe::Text(context.origin), "(10,20)");
        EXPECT_EQ(FoldProbe::Text(context.seatRect), "(0,0,200,100)");
    }
    // A clip that misses every band draws only what the fold widgets draw.
    Make(0, {{kFoldAlongY, 40, 20, false, true}});
    Arrange();
    log.clear();
    WidgetDrawContext context = DrawContext();
    // No band meets this clip and the fold's widget is hidden. The empty log shows that the inner
    // widget is not even called, and false reports that nothing was drawn.
    context.clip = CGPRect(500, 500, 600, 600);
    EXPECT_FALSE(fold->Draw(&m_surface, &context));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(fold->Draw(&m_surface, nullptr));
}

TEST_F(CLWFoldLayoutTest, FoldWidgetsTakeInputFirstAndTheInnerWidgetGetsUnfoldedPoints)
{
    Make(0, {{kFoldAlongX, 50, 40, false, false}, {kFoldAlongY, 40, 20, false, false}});
    Arrange();
    struct Case
    {
        const char* name;
        CGPPoint point;
        bool markerTakes;
        std::vector<std::string> offered;
        std::string child;
    };
    // Less the origin, (80, 70) is (70, 50) in the content. It lies past both folds, so 30 and 14
    // are added back and the inner widget sees (110, 84). The point (15, 63) is at content y 43,
    // inside the gap from 40 to 46, and goes to marker1; if that declines, the inner widget gets
    // the start of the fold, y 20 + 40 = 60.
    const Case kCases[] = {
        {"before the folds", CGPPoint(15, 25), true, {"inner mouse (15,25)"}, "inner child (15,25)"},
        {"after both folds", CGPPoint(80, 70), true, {"inner mouse (110,84)"}, "inner child (110,84)"},
        {"on the y fold's widget", CGPPoint(15, 63), true, {"marker1 mouse (15,63)"}, "marker1"},
        {"on its widget, which declines",
         CGPPoint(15, 63),
         false,
         {"marker1 mouse (15,63)", "inner mouse (15,60)"},
         "marker1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        markers[1]->m_takes = c.markerTakes;
        log.clear();
        // The event carries the recorders of the arranged frame, where the places of the fold
        // widgets are found.
        CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, &frame.horizontal, &frame.vertical, 0, 0,
                                nullptr, nullptr, 0);
        event.surface = &m_surface;
        event.origin = CGPPoint(10, 20);
        IGPWidgetImpl* capture = nullptr;
        EXPECT_TRUE(fold->OnMouse(&c.point, &capture, &event));
        EXPECT_EQ(log, c.offered);
        // The origin must be unchanged after the call, since the same event goes on to ChildAt.
        EXPECT_EQ(FoldProbe::Text(event.origin), "(10,20)");
        log.clear();
        IGPWidgetImpl* child = fold->ChildAt(&c.point, false, &event);
        if (c.child == "marker1") {
            EXPECT_EQ(child, markers[1].Get());
            // The fold widget is returned directly, without asking for its own children, and it
            // does not matter whether it takes input.
            EXPECT_TRUE(log.empty());
        } else {
            EXPECT_EQ(child, inner.Get());
            EXPECT_EQ(log, std::vector<std::string>{c.child});
        }
    }
    RefPtr<CLWFold> empty = MakeRef<CLWFold>(nullptr, 1u);
    // With neither an inner widget nor folds there is nothing to offer the point to, and null
    // arguments are accepted.
    EXPECT_FALSE(empty->OnMouse(nullptr, nullptr, nullptr));
    EXPECT_EQ(empty->ChildAt(nullptr, false, nullptr), nullptr);
}

} // namespace
