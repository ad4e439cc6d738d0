/*
 * Checks how a widget works with what surrounds it in the tree: the painter and its adjuster, the
 * visitors and broadcasts that walk its children, and the chooser above it. Small test doubles
 * record what they are told, and each test compares the record after one call on a box or leaf.
 * The largest test draws four nested boxes and then sends a click down the same tree, so drawing
 * and hit testing are held to the same coordinates. The last one runs the walking calls on a leaf
 * without children.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidget2Chooser.h"
#include "GP/IGPWidgetVisiter.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WidgetVisitRecord.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestPainters.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

class CLQWidgetRectTreeTest : public WidgetTest
{
};

TEST_F(CLQWidgetRectTreeTest, TheAdjusterMeasuresAndWithAutoSizeAddsTheChildren)
{
    // The box's adjuster answers 40x30 and the child's 5x6, so the sums below show which of them
    // took part.
    TestAdjuster adjuster(40, 30);
    TestPainter painter;
    painter.m_adjuster = &adjuster;
    TestPainterManager manager(&painter);
    TestAdjuster childAdjuster(5, 6);
    TestPainter childPainter;
    childPainter.m_adjuster = &childAdjuster;
    TestPainterManager childManager(&childPainter);
    RefPtr<PaintedBox> box = MakeRef<PaintedBox>("box", &manager);
    RefPtr<PaintedBox> child = MakeRef<PaintedBox>("child", &childManager);
    box->Add(child.Get(), CGPRect());
    // Margins of 1 on every side and no content give the "preferred 2x2" that the box's adjuster
    // is asked about.
    box->SetMargins(1, 1, 1, 1);
    int32_t size[2] = {0, 0};
    box->MeasureSize(nullptr, &size[0], &size[1]);
    EXPECT_EQ(adjuster.m_log, std::vector<std::string>{"preferred 2x2"});
    EXPECT_EQ(size[0], 40);
    EXPECT_EQ(size[1], 30);
    // A measured size is kept, so it has to be dropped before the box is measured again under
    // other settings.
    box->DropSizeCache(false);
    box->SetAutoSize(true);
    box->MeasureSize(nullptr, &size[0], &size[1]);
    // With auto size the child's size is added to the adjuster's: 40 + 5 = 45 and 30 + 6 = 36.
    EXPECT_EQ(size[0], 45);
    EXPECT_EQ(size[1], 36);
    // Without an adjuster only the content and margins count.
    painter.m_adjuster = nullptr;
    box->DropSizeCache(false);
    // Auto size is still on, yet the child's 5x6 no longer counts. What remains is the empty
    // content with its margins, 1 + 1 = 2 each way.
    box->MeasureSize(nullptr, &size[0], &size[1]);
    EXPECT_EQ(size[0], 2);
    EXPECT_EQ(size[1], 2);
}

TEST_F(CLQWidgetRectTreeTest, ThePassEntriesLetTheAdjusterFitTheContentRectangle)
{
    TestAdjuster adjuster(40, 30);
    TestPainter painter;
    painter.m_adjuster = &adjuster;
    TestPainterManager manager(&painter);
    RefPtr<PaintedBox> box = MakeRef<PaintedBox>("box", &manager);
    CSeatRecorderNormal horizontal(true);
    CSeatRecorderNormal vertical(false);
    ArrangeContext context;
    context.recorders = {&horizontal, &vertical};
    // The rectangle does not start at the origin, yet the adjuster is expected to get it as
    // (0,0,100,50), in the widget's own coordinates.
    context.rect = CGPRect(5, 5, 105, 55);
    // -1 stands for no measured size, so the horizontal pass brings no "sizes" entry. That entry
    // appears once 12x13 is set for the vertical pass.
    context.measured[0] = context.measured[1] = -1;
    box->DoHorzArrange(&context, nullptr);
    context.measured[0] = 12;
    context.measured[1] = 13;
    box->DoVertArrange(&context, nullptr);
    EXPECT_EQ(adjuster.m_log, (std::vector<std::string>{"rect 1 (0,0,100,50)", "rect 0 (0,0,100,50)",
                                                        "sizes 12x13 (0,0,100,50)"}));
}

TEST_F(CLQWidgetRectTreeTest, ATrackedWidgetsVerticalPassKeepsItsCountsFromTheParent)
{
    RefPtr<HoverLeaf> leaf = MakeRef<HoverLeaf>();
    leaf->SetHoverTracked(true);
    leaf->m_report[0] = 2;
    leaf->m_report[1] = 1;
    int32_t parent[2] = {10, 20};
    ArrangeContext context;
    context.hoverCounters = parent;
    leaf->DoVertArrange(&context, nullptr);
    // The counts 2 and 1 still set the leaf's own level, here 2 because of the re-arrange count.
    // Being tracked only keeps them from the parent, which stays at 10 and 20.
    EXPECT_EQ(leaf->GetHoverLevel(), 2);
    EXPECT_EQ(parent[0], 10);
    EXPECT_EQ(parent[1], 20);
}

// A visitor that records the widgets it enters and stops after a given count.
class CountingVisiter final : public IGPWidgetVisiter
{
public:
    explicit CountingVisiter(size_t stopAfter) : m_stopAfter(stopAfter) {}
    // The walk asks this between widgets, so with a limit of 3 it ends after the third Enter. A
    // limit of 0 would be stopped from the start.
    bool IsStopped() override { return m_entered.size() >= m_stopAfter; }
    bool Enter(IGPWidgetImpl* widget, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        m_entered.push_back(widget);
        // True lets the walk go on below this widget, so IsStopped alone decides where it ends.
        return true;
    }
    void AfterEnter(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override {}
    void BeforeLeave(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override {}
    void Leave(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override {}

    size_t m_stopAfter;
    std::vector<IGPWidgetImpl*> m_entered;
};

// A box that stops the broadcast when it is reached, and counts what it was given.
class StoppingBox final : public PaintedBox
{
public:
    explicit StoppingBox(bool stops) : PaintedBox("stopper", nullptr), m_stops(stops) {}
    // Stands in for the base's broadcast and does not pass the value on. It writes through stop
    // without a check, so a box must give its children a usable byte.
    void ForwardKey(uintptr_t value, uint8_t* stop) override
    {
        m_values.push_back(value);
        if (m_stops)
            *stop = 1;
    }
    bool m_stops;
    std::vector<uintptr_t> m_values;
};

TEST_F(CLQWidgetRectTreeTest, VisitingAndTheBroadcastStopWhenAsked)
{
    RefPtr<PaintedBox> box = MakeRef<PaintedBox>("box", nullptr);
    RefPtr<StoppingBox> children[3] = {MakeRef<StoppingBox>(false), MakeRef<StoppingBox>(true),
                                       MakeRef<StoppingBox>(false)};
    for (RefPtr<StoppingBox>& child : children)
        box->Add(child.Get(), CGPRect());
    // The box itself is the first of the three, which leaves room for two of its children.
    CountingVisiter visiter(3);
    WidgetVisitRecord record{1, 0, 0, 0, 0};
    box->Visit(&record, &visiter, 0, 0, 0, 0);
    EXPECT_EQ(visiter.m_entered,
              (std::vector<IGPWidgetImpl*>{box.Get(), children[0].Get(), children[1].Get()}));
    // The second child sets the byte. The box must then leave out the third child and let the
    // caller see the 1.
    uint8_t stop = 0;
    box->ForwardKey(9, &stop);
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(children[0]->m_values, std::vector<uintptr_t>{9});
    EXPECT_EQ(children[1]->m_values, std::vector<uintptr_t>{9});
    EXPECT_TRUE(children[2]->m_values.empty());
    // The caller passes no byte, but the second child still writes to the one it gets, so the box
    // has to supply its own.
    box->ForwardKey(9, nullptr);
}

// A chooser that records whether it was cleared.
class ClearedChooser final : public IGPWidget2Chooser
{
public:
    // The chooser is a plain member of the box below, so counting does nothing and Release reports
    // a remaining reference; it ends with its box.
    void AddRef() override {}
    int Release() override { return 1; }
    void Destroy() override {}
    bool GetCurrentValue() override { return false; }
    bool IsMultiple() override { return false; }
    IGPWidgetImpl* GetCurrentWidget() override { return nullptr; }
    IGPWidgetSeatImpl* GetCurrentSeat() override { return nullptr; }
    void BeginBatch() override {}
    void Select(IGPWidgetSeatImpl*, bool) override {}
    void Unselect(IGPWidgetSeatImpl*, bool) override {}
    void Clear(bool notify) override { m_cleared.push_back(notify); }
    void EndBatch(IGPWidgetImpl*) override {}
    IQXVObjectIterator* NewIterator() override { return nullptr; }

    std::vector<bool> m_cleared;
};

class ChooserBox final : public PaintedBox
{
public:
    ChooserBox() : PaintedBox("chooser", nullptr) {}
    // Hands out the same chooser whatever is asked, so a reset that starts below this box finds it
    // on the way up.
    IGPWidget2Chooser* GetChildChooser(uintptr_t, uintptr_t) override { return &m_chooser; }
    ClearedChooser m_chooser;
};

TEST_F(CLQWidgetRectTreeTest, ResettingClearsTheChooserAboveFirst)
{
    RefPtr<ChooserBox> top = MakeRef<ChooserBox>();
    RefPtr<PaintedBox> box = MakeRef<PaintedBox>("box", nullptr);
    top->Add(box.Get(), CGPRect());
    box->ResetSelection(true);
    // Exactly one entry: the chooser is cleared once and gets the flag given to ResetSelection.
    EXPECT_EQ(top->m_chooser.m_cleared, std::vector<bool>{true});
}

// A tree of boxes drawn through test painters, and a click routed to its leaf:
//   root (0,0,300,200) > column (10,10,290,190) > row (5,5,275,85) > leaf (100,20,150,60)
TEST_F(CLQWidgetRectTreeTest, ATreeDrawsThroughItsPaintersAndAClickReachesItsLeaf)
{
    // Painters and managers are declared before the widgets that point to them, so they are
    // destroyed last.
    TestPainter painters[4];
    TestPainterManager managers[4] = {TestPainterManager(&painters[0]), TestPainterManager(&painters[1]),
                                      TestPainterManager(&painters[2]), TestPainterManager(&painters[3])};
    RefPtr<PaintedBox> top = MakeRef<PaintedBox>("top", nullptr);
    RefPtr<PaintedBox> root = MakeRef<PaintedBox>("root", &managers[0]);
    RefPtr<PaintedBox> column = MakeRef<PaintedBox>("column", &managers[1]);
    RefPtr<PaintedBox> row = MakeRef<PaintedBox>("row", &managers[2]);
    RefPtr<PaintedBox> leaf = MakeRef<PaintedBox>("leaf", &managers[3]);
    IGPWidgetSeatImpl* rootSeat = top->Add(root.Get(), CGPRect(0, 0, 300, 200));
    root->Add(column.Get(), CGPRect(10, 10, 290, 190));
    column->Add(row.Get(), CGPRect(5, 5, 275, 85));
    row->Add(leaf.Get(), CGPRect(100, 20, 150, 60));
    SpySurface spy;
    WidgetDrawContext context;
    context.clip = CGPRect(0, 0, 300, 200);
    // Drawing starts at the root's seat, so the top, which has no painter, adds no call.
    EXPECT_TRUE(rootSeat->Draw(&spy, &context.clip, &context, false));
    std::vector<std::string> fills;
    for (const std::string& call : spy.calls)
        fills.push_back(call.substr(0, call.find(",brush")));
    // Each fill is shifted by the origins of all the boxes around it. For the leaf, x is 10 + 5 +
    // 100 = 115 and y is 10 + 5 + 20 = 35, so it ends at 165,75. Parents come before the children
    // that lie over them.
    EXPECT_EQ(fills, (std::vector<std::string>{"FillRect 0,0,300,200", "FillRect 10,10,290,190",
                                               "FillRect 15,15,285,95", "FillRect 115,35,165,75"}));
    // A click at (120, 50) reaches the leaf.
    std::vector<std::string> input;
    // Only the leaf is given a log, so the boxes it was reached through leave no entries.
    leaf->m_input = &input;
    leaf->m_takesMouse = true;
    CWidgetInputEvent click(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    click.surface = &spy;
    const CGPPoint point(120, 50);
    EXPECT_TRUE(top->OnMouse(&point, nullptr, &click));
    EXPECT_EQ(input, std::vector<std::string>{"leaf.mouse 1"});
    // The current widget is the direct parent, not the top where the click came in.
    EXPECT_EQ(leaf->m_currentSeen, std::vector<IGPWidgetImpl*>{row.Get()});
    // The search runs with the same event after the click, so it also depends on the route having
    // put the event back.
    EXPECT_EQ(FindDeepestChildAt(top.Get(), &point, true, &click), leaf.Get());
}

} // namespace

namespace {

// A leaf has nothing to walk, so each routing call must end quietly: no child, input not taken,
// the stop byte untouched and no widget visited.
TEST_F(CLQWidgetRectTreeTest, AWidgetWithoutChildIteratorsRoutesNothing)
{
    RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 4, 4);
    SpySurface spy;
    CWidgetInputEvent click(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    click.surface = &spy;
    const CGPPoint point(1, 1);
    EXPECT_EQ(leaf->ChildAt(&point, true, &click), nullptr);
    EXPECT_FALSE(leaf->OnMouse(&point, nullptr, &click));
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    EXPECT_FALSE(leaf->OnKey(1, 0, 0, &record));
    EXPECT_FALSE(leaf->OnChar("a", &record));
    uint8_t stop = 0;
    leaf->ForwardKey(1, &stop);
    EXPECT_EQ(stop, 0);
    CountingVisiter visiter(5);
    WidgetVisitRecord visit{1, 0, 0, 0, 0};
    leaf->VisitChildren(&visit, &visiter, 0, 0, 0, 0);
    EXPECT_TRUE(visiter.m_entered.empty());
    // Auto size asks for the children's sizes too; with none to add, the leaf keeps its own width
    // of 4.
    leaf->SetAutoSize(true);
    int32_t size[2] = {0, 0};
    leaf->MeasureSize(nullptr, &size[0], &size[1]);
    EXPECT_EQ(size[0], 4);
}

} // namespace
