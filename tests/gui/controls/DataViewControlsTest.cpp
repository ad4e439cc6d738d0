/*
 * Exercises the data-view controls (chart, custom, Gantt and graph plotter, with a first look at
 * frame, add-in and doodle) through their public interfaces and checks the effect one layer down.
 * A test makes a control with the kit, casts it to its interface, drives it, then reads the table,
 * task tree or plotter core behind it, or seats it in the window, redraws and parses the spy
 * surface's text log. Some fixtures put recording doubles under the control; these must be
 * installed before the control is made, so they are fixture members. The others run the same
 * controls on the toolkit's real objects. Logs build up across calls, so tests clear them just
 * before the step they measure.
 */
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "GP/IGPGraphObject.h"
#include "GP/IGPGraphSublist.h"
#include "GP/IGPPainterExChart.h"
#include "GP/IGPPainterGantt.h"
#include "PAT/IPATCommandHistory.h"
#include "PAT/IPATFactory.h"
#include "QUI/IQuiAddin.h"
#include "QUI/IQuiChart.h"
#include "QUI/IQuiCustom.h"
#include "QUI/IQuiDoodle.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiGantt.h"
#include "QUI/IQuiGraphPlotter.h"
#include "common/graphics/CGPCursor.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/DataViewDoubles.h"
#include "gui/layouts/composites/CLDDataObject.h"
#include "gui/layouts/composites/CLQGraphPlotter.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Adds nothing to the kit's fixture; it gives these tests a suite name of their own and the
// fixtures below a common base.
class DataViewControlsTest : public ControlKitTest
{
};

// The data view under a data-view control's widget: the widget itself or the one its mouser
// wraps.
CLDDataObject* ViewOf(IQuiControl* control)
{
    // The answer is borrowed from the control and is null when the widget is neither a mouser nor
    // a data view. Callers dereference it unchecked, so pass only controls known to hold a data
    // view.
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (auto* mouser = dynamic_cast<CLDDataObjectMouser*>(widget))
        return mouser->GetDataObject();
    return dynamic_cast<CLDDataObject*>(widget);
}

// The table belongs to the view, so the pointer must not be used after the control is released.
IBDTableData* ChartTableOf(IQuiControl* control)
{
    return ViewOf(control)->GetTableData();
}

// Runs one table of checks over two ways of making a control, by kind and by creator name with an
// empty list, so both must give the same starting state.
TEST_F(DataViewControlsTest, EveryCreatorMakesItsKindWithANullList)
{
    struct Case
    {
        const char* kind;
        const char* creator;
        // Returns void because ASSERT macros leave the enclosing function with a bare return.
        // Inside a check they end that lambda alone, and the loop goes on to the next control.
        std::function<void(IQuiControl*)> check;
    };
    const Case cases[] = {
        {"frame", "CreateFrame",
         [](IQuiControl* c) {
             auto* frame = KitAs<IQuiFrame>(c);
             ASSERT_NE(frame, nullptr);
             EXPECT_EQ(frame->GetCaptionSide(), 1);
             EXPECT_TRUE(frame->IsResizable());
             EXPECT_FALSE(frame->GetDeltaFromOrigin());
             EXPECT_EQ(frame->GetBodyControl(), nullptr);
         }},
        {"addin", "CreateAddin",
         [](IQuiControl* c) {
             // The expected values here are starting states, so a check must run before anything
             // else touches the control.
             auto* addin = KitAs<IQuiAddin>(c);
             ASSERT_NE(addin, nullptr);
             EXPECT_FALSE(addin->GetAutoCreate());
             EXPECT_EQ(addin->GetAddinWindow(), nullptr);
         }},
        {"doodle", "CreateDoodle",
         [](IQuiControl* c) {
             auto* doodle = KitAs<IQuiDoodle>(c);
             ASSERT_NE(doodle, nullptr);
             EXPECT_EQ(doodle->GetSettingNumber(), 0);
         }},
        {"chart", "CreateChart",
         [](IQuiControl* c) {
             auto* chart = KitAs<IQuiChart>(c);
             ASSERT_NE(chart, nullptr);
             EXPECT_STREQ(ViewOf(c)->GetName().c_str(), "exchart");
             EXPECT_EQ(ChartTableOf(c)->GetRecordCount(), 0);
             EXPECT_NE(chart->GetPainterManager(), nullptr);
             ASSERT_NE(chart->GetChartPainter(), nullptr) << "the chart painter from the start";
             EXPECT_TRUE(chart->GetChartPainter()->IsKindOf("ExChart"));
         }},
        {"custom", "CreateCustom",
         [](IQuiControl* c) {
             auto* custom = KitAs<IQuiCustom>(c);
             ASSERT_NE(custom, nullptr);
             EXPECT_STREQ(ViewOf(c)->GetName().c_str(), "custom");
             EXPECT_EQ(custom->GetData(), nullptr);
             EXPECT_EQ(custom->GetClickHandler(), nullptr);
         }},
        {"gantt", "CreateGantt",
         [](IQuiControl* c) {
             auto* gantt = KitAs<IQuiGantt>(c);
             ASSERT_NE(gantt, nullptr);
             EXPECT_STREQ(ViewOf(c)->GetName().c_str(), "gantt");
             IBDGanttTask* task = gantt->AddTask("t", nullptr);
             ASSERT_NE(task, nullptr) << "the graph data's root task from the start";
             EXPECT_STREQ(task->GetTypeName(), "IBDGanttTask");
             EXPECT_STREQ(gantt->GetTaskName(task), "t");
         }},
        {"graph_plotter", "CreateGraphPlotter",
         [](IQuiControl* c) {
             auto* plotter = KitAs<IQuiGraphPlotter>(c);
             ASSERT_NE(plotter, nullptr);
             // The plotter's widget sits inside a focuser, not a mouser, so ViewOf would answer
             // null here and the inner widget is reached by hand.
             auto* focuser = dynamic_cast<CLQFocuser*>(WidgetFromControl(c));
             ASSERT_NE(focuser, nullptr);
             EXPECT_NE(dynamic_cast<CLQGraphPlotter*>(focuser->GetInnerWidget()), nullptr);
             EXPECT_EQ(plotter->GetGridStep(1), 21) << "the graph editor's core, as the toolkit made it";
             EXPECT_NE(plotter->GetRoot(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RefPtr<IQuiControl> byKind = MakeKitControl(c.kind, "v");
        ASSERT_TRUE(byKind);
        // The Gantt check adds a task, so the second pass needs a control of its own and can't
        // reuse this one.
        c.check(byKind.Get());
        RefPtr<IQuiControl> byCreator = MakeKitControlByCreator(c.creator, "v", {});
        ASSERT_TRUE(byCreator);
        c.check(byCreator.Get());
    }
}

// ---- chart

TEST_F(DataViewControlsTest, AChartFillsItsTableThroughSeriesRowsAndValues)
{
    // Fields count table columns, not series. Columns 0 (Int) and 1 (Text, the row's label) are
    // there before any series, so the first series is field 2 and the second is field 3, and those
    // are the numbers SetValue takes.
    RefPtr<IQuiControl> control = MakeKitControl("chart", "c");
    auto* chart = KitAs<IQuiChart>(control);
    IBDTableData* table = ChartTableOf(control.Get());
    ASSERT_EQ(table->GetColumnCount(), 2);
    EXPECT_EQ(table->GetFieldList()->GetKind(0), BDFieldKind::Int);
    EXPECT_EQ(table->GetFieldList()->GetKind(1), BDFieldKind::Text);
    EXPECT_EQ(chart->AddSeries("a"), 2);
    EXPECT_EQ(table->GetFieldList()->GetKind(2), BDFieldKind::Double);
    EXPECT_STREQ(table->GetFieldList()->GetName(2), "a");
    EXPECT_EQ(chart->AddRow("x"), 0);
    // The record is fetched while the table has three columns and kept across the next AddSeries,
    // which shows that existing records are widened in place and not replaced.
    IBDRecordData* row = table->GetRecord(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetInt(0), 0x01010001);
    EXPECT_STREQ(row->GetText(1), "x");
    EXPECT_EQ(chart->AddSeries(nullptr), 3) << "a series without name";
    EXPECT_EQ(row->GetColumnCount(), 4) << "every record grew";
    // 1.5 and -2.25 have exact binary forms, so the widening from float to double loses nothing
    // and an exact comparison holds. The precision has an upper bound: both 200 and 255 read back
    // as 127.
    chart->SetValue(0, 2, 1.5f, 200);
    int precision = -1;
    EXPECT_EQ(row->GetDouble(2, &precision), 1.5);
    EXPECT_EQ(precision, 127) << "the precision clamped";
    chart->SetValue(0, 3, -2.25f, 255);
    EXPECT_EQ(row->GetDouble(3, &precision), -2.25);
    EXPECT_EQ(precision, 127);

    // Row and field pairs that lie outside the table.
    struct Missing
    {
        int32_t row;
        int32_t field;
    };
    // With one row and four columns the valid cells are row 0, fields 0 to 3. {1, 2} and {0, 4}
    // are therefore the first misses past each end, and the INT_MIN and INT_MAX pairs would expose
    // an index calculation that overflows.
    for (const Missing& m : {Missing{1, 2}, Missing{-1, 2}, Missing{-3, 2}, Missing{INT_MAX, 2},
                             Missing{0, 4}, Missing{0, -1}, Missing{0, INT_MAX}, Missing{INT_MIN, INT_MIN}}) {
        SCOPED_TRACE(std::to_string(m.row) + "," + std::to_string(m.field));
        chart->SetValue(m.row, m.field, 9.0f, 1);
        // A miss must neither create the row or column it names nor touch the cell written before,
        // so the sizes and the old 1.5 are checked after each call.
        EXPECT_EQ(table->GetRecordCount(), 1);
        EXPECT_EQ(row->GetDouble(2, nullptr), 1.5) << "nothing written";
        EXPECT_EQ(row->GetColumnCount(), 4);
    }
}

TEST_F(DataViewControlsTest, AHundredKilobyteLabelIsKeptCut)
{
    RefPtr<IQuiControl> control = MakeKitControl("chart", "c");
    auto* chart = KitAs<IQuiChart>(control);
    // 102400 characters, more than a record's text may hold; the label is shortened to the limit
    // and the row is still added.
    const std::string label(100 * 1024, 'L');
    EXPECT_EQ(chart->AddRow(label.c_str()), 0);
    // A null label is accepted as well: it makes a row with empty text and the same value in
    // column 0 as a labelled row.
    EXPECT_EQ(chart->AddRow(nullptr), 1);
    IBDTableData* table = ChartTableOf(control.Get());
    // The braces turn the limit into a temporary of the type size() returns, so the comparison
    // doesn't mix signed and unsigned values.
    EXPECT_EQ(std::string(table->GetRecord(0)->GetText(1)).size(), size_t{IBDRecordData::kMaxTextLength});
    EXPECT_STREQ(table->GetRecord(1)->GetText(1), "");
    EXPECT_EQ(table->GetRecord(1)->GetInt(0), 0x01010001);
}

// The painter outlives the kit's window, which draws its controls until it goes.
class ChartPainterTest : public DataViewControlsTest
{
protected:
    // Declared before the doubles, which are given its address: members are built in this order
    // and destroyed in reverse, so the registration goes before the painter does.
    ChartPainterDouble painter;
    // Built together with the fixture, before a test body makes its chart, so that chart is
    // created with the double already in place.
    ScopedDataViewDoubles doubles{nullptr, nullptr, &painter};
};

TEST_F(ChartPainterTest, TheChartPainterIsTheViewsFirstProviderAndDrawsTheTable)
{
    RefPtr<IQuiControl> control = MakeKitControl("chart", "c");
    auto* chart = KitAs<IQuiChart>(control);
    // The double is compared as a provider here and as a painter below. The casts pick the
    // matching base of the object, whose address may differ between the two.
    EXPECT_EQ(chart->GetPainterManager()->GetFirstProvider(), static_cast<IGPPainterProvider*>(&painter));
    chart->AddSeries("a");
    chart->AddRow("x");
    Seat(control.Get(), CGPRect(10, 10, 110, 60));
    Redraw();
    EXPECT_EQ(chart->GetChartPainter(), static_cast<IGPPainter*>(&painter));
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(painter.items.empty());
    // Compared as an untyped address, so it matches only if the painter was handed the
    // IBDTableData pointer itself and not another base of the same table.
    EXPECT_EQ(painter.items.back(), static_cast<void*>(ChartTableOf(control.Get())))
        << "the table is the item";
}

// ---- custom

// Answers every widget id with its responder, which records the clicks.
class RecordingClickHandler final : public CLDDataObjectClickHandler, public CLDDataObjectResponder
{
public:
    // One object plays both parts: the view asks it for a responder and gets the same object back,
    // so the click that follows lands in Respond below.
    CLDDataObjectResponder* GetResponder(uint32_t id) override
    {
        ids.push_back(id);
        return this;
    }
    // Stores the point as "x,y" text, so that one vector comparison covers the number of clicks,
    // their order and their coordinates.
    bool Respond(CLDDataObject*, const CGPRect*, int32_t x, int32_t y, IBDTableData*) override
    {
        clicks.push_back(std::to_string(x) + "," + std::to_string(y));
        return false;
    }
    std::vector<uint32_t> ids;
    std::vector<std::string> clicks;
};

// Follows the reference counts while the data is set, set again, replaced and cleared, then routes
// a real click through the window to the handler.
TEST_F(DataViewControlsTest, CustomDataIsReplacedCountedAndTheClickHandlerHearsClicks)
{
    RefPtr<IQuiControl> control = MakeKitControl("custom", "u");
    auto* custom = KitAs<IQuiCustom>(control);
    RefPtr<CLQBDPropBag> first = MakeRef<CLQBDPropBag>(CaseFold::Off);
    RefPtr<CLQBDPropBag> second = MakeRef<CLQBDPropBag>(CaseFold::Off);
    custom->SetData(first.Get());
    EXPECT_EQ(custom->GetData(), static_cast<IBDDataObject*>(first.Get()));
    // One reference is the test's own and one is the control's.
    EXPECT_EQ(KitCountOf(first.Get()), 2);
    custom->SetData(first.Get());
    // Setting the same object again must balance its add and its release. A count of 3 would be a
    // leak, and a count of 1 would mean that the control points to an object it no longer holds.
    EXPECT_EQ(KitCountOf(first.Get()), 2) << "the object held already: alive and unchanged";
    EXPECT_EQ(custom->GetData(), static_cast<IBDDataObject*>(first.Get()));
    custom->SetData(second.Get());
    EXPECT_EQ(KitCountOf(first.Get()), 1) << "the old one released once";
    EXPECT_EQ(KitCountOf(second.Get()), 2);
    // Null clears the slot and gives back the control's reference, leaving the test's own.
    custom->SetData(nullptr);
    EXPECT_EQ(KitCountOf(second.Get()), 1);
    EXPECT_EQ(custom->GetData(), nullptr);

    // The handler lives on the stack and, being declared after the control, is destroyed before
    // it. Clearing it further down also means the control has no pointer to it by then.
    RecordingClickHandler handler;
    custom->SetClickHandler(&handler);
    EXPECT_EQ(custom->GetClickHandler(), static_cast<CLDDataObjectClickHandler*>(&handler));
    Seat(control.Get(), CGPRect(10, 10, 110, 60));
    Redraw();
    // The point lies inside the seated rectangle, whose corner is at (10, 10). The handler hears
    // 40,30 and not 30,20, so the coordinates are not made relative to the control.
    Click(CGPPoint(40, 30));
    EXPECT_EQ(handler.clicks, std::vector<std::string>{"40,30"});
    custom->SetClickHandler(nullptr);
    // The same click as before; the count staying at 1 shows that the old handler was really
    // detached.
    Click(CGPPoint(40, 30));
    EXPECT_EQ(handler.clicks.size(), 1u) << "without a handler nothing is asked";
}

// ---- gantt

// A Gantt control made by kind; its root task is the view's data.
class GanttViewTest : public DataViewControlsTest
{
protected:
    // The base comes first because the kit has to be ready before it can make a control.
    void SetUp() override
    {
        DataViewControlsTest::SetUp();
        control = MakeKitControl("gantt", "g");
        gantt = KitAs<IQuiGantt>(control);
    }
    // The control is released while the kit is still up, in the reverse order of SetUp. After that
    // the raw pointers taken from the control must not be used.
    void TearDown() override
    {
        control = nullptr;
        DataViewControlsTest::TearDown();
    }
    // Null if the view's data is not a Gantt task.
    IBDGanttTask* RootTask() { return dynamic_cast<IBDGanttTask*>(ViewOf(control.Get())->GetData()); }

    RefPtr<IQuiControl> control;
    // Borrowed from the control above, which keeps it alive.
    IQuiGantt* gantt = nullptr;
};

// Over the task double, set before the control is made.
class GanttControlTest : public GanttViewTest
{
protected:
    // The doubles are installed when the fixture is constructed, which comes before SetUp, so the
    // control made by the base is already built over them.
    void SetUp() override
    {
        GanttViewTest::SetUp();
        // Stays null if the root is not the double.
        root = dynamic_cast<GanttTaskDouble*>(RootTask());
    }
    // Lists the names of the direct children in sibling order, so one comparison checks both
    // membership and order and leaves out deeper tasks.
    std::vector<std::string> Names(GanttTaskDouble* task)
    {
        std::vector<std::string> names;
        for (GanttTaskDouble* child : task->Children())
            names.push_back(child->GetName());
        return names;
    }

    // Shared by the doubles, which append lines such as "changed t" or "freed b". Declared before
    // them because they are given its address.
    std::vector<std::string> log;
    ScopedDataViewDoubles doubles{nullptr, &log, nullptr};
    GanttTaskDouble* root = nullptr;
};

TEST_F(GanttControlTest, TasksAreAddedUnderTheRootOrTheirParentAndNullTasksAnswerNothing)
{
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(gantt->GetGanttPainter(), ViewOf(control.Get())->GetPainterManager()->GetFirstProvider())
        << "the view's own Gantt painter";
    ASSERT_NE(gantt->GetGanttPainter(), nullptr);
    EXPECT_TRUE(gantt->GetGanttPainter()->IsKindOf("gantt"));
    IBDGanttTask* t = gantt->AddTask("t", nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(gantt->GetParentTask(t), static_cast<IBDGanttTask*>(root));
    IBDGanttTask* u = gantt->AddTask("u", t);
    EXPECT_EQ(gantt->GetParentTask(u), t);
    // Only t is listed, since u hangs below t and not directly under the root.
    EXPECT_EQ(Names(root), std::vector<std::string>{"t"});
    EXPECT_STREQ(gantt->GetTaskName(t), "t");
    EXPECT_STREQ(gantt->GetTaskName(nullptr), "");
    // The call adds to the begin time and doesn't replace it: starting from 0, two calls with 10
    // give 20.
    gantt->AddToBeginTime(t, 10);
    gantt->AddToBeginTime(t, 10);
    EXPECT_EQ(gantt->GetBeginTime(t), 20);

    // Getters with a null task answer 0, "" or false; setters change nothing anywhere.
    log.clear();
    gantt->SetTaskName(nullptr, "x");
    gantt->AddToBeginTime(nullptr, 5);
    gantt->SetEndTime(nullptr, 5);
    gantt->SetTaskNote(nullptr, "x");
    gantt->SetSecondBeginTime(nullptr, 5);
    gantt->SetSecondEndTime(nullptr, 5);
    gantt->SetTaskNumber(nullptr, 5);
    gantt->SetExpanded(nullptr, true);
    // A valid parent with a null task must be ignored too, or an empty entry could end up among
    // t's children.
    gantt->SetParentTask(nullptr, t);
    gantt->RemoveTask(nullptr, nullptr);
    // The log was emptied before the setters ran, so no line in it means that no double reported a
    // change or a release.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(gantt->GetBeginTime(nullptr), 0);
    EXPECT_EQ(gantt->GetEndTime(nullptr), 0);
    EXPECT_STREQ(gantt->GetTaskNote(nullptr), "");
    EXPECT_EQ(gantt->GetSecondBeginTime(nullptr), 0);
    EXPECT_EQ(gantt->GetSecondEndTime(nullptr), 0);
    EXPECT_EQ(gantt->GetTaskNumber(nullptr), 0);
    EXPECT_FALSE(gantt->IsExpanded(nullptr));
    EXPECT_EQ(gantt->GetParentTask(nullptr), nullptr);
}

TEST_F(GanttControlTest, EveryTaskValueIsWrittenAndReadBack)
{
    // The values below include the ends of their integer types, so a narrower type or a lost sign
    // on the way to the task and back would show.
    IBDGanttTask* t = gantt->AddTask("t", nullptr);
    gantt->SetTaskName(t, "renamed");
    gantt->SetEndTime(t, INT64_MAX);
    gantt->SetTaskNote(t, "note");
    gantt->SetSecondBeginTime(t, INT64_MIN);
    gantt->SetSecondEndTime(t, -1);
    gantt->SetTaskNumber(t, INT_MIN);
    EXPECT_STREQ(gantt->GetTaskName(t), "renamed");
    EXPECT_EQ(gantt->GetEndTime(t), INT64_MAX);
    EXPECT_STREQ(gantt->GetTaskNote(t), "note");
    EXPECT_EQ(gantt->GetSecondBeginTime(t), INT64_MIN);
    EXPECT_EQ(gantt->GetSecondEndTime(t), -1);
    EXPECT_EQ(gantt->GetTaskNumber(t), INT_MIN);
    // The steps add up on one task, so their order matters. From 0, adding INT64_MAX gives
    // INT64_MAX; 1 more wraps to INT64_MIN; adding INT64_MIN to that gives 0; INT64_MIN again
    // gives INT64_MIN; and -1 wraps back to INT64_MAX.
    struct Step
    {
        int64_t amount;
        int64_t begin;
    };
    // The addition wraps as unsigned 64-bit arithmetic does.
    for (const Step& s : {Step{INT64_MAX, INT64_MAX}, Step{1, INT64_MIN}, Step{INT64_MIN, 0},
                          Step{INT64_MIN, INT64_MIN}, Step{-1, INT64_MAX}}) {
        SCOPED_TRACE(s.amount);
        gantt->AddToBeginTime(t, s.amount);
        EXPECT_EQ(gantt->GetBeginTime(t), s.begin);
    }
}

TEST_F(GanttControlTest, ExpandedIsATaskAttributeAndItsChangeIsNoticed)
{
    IBDGanttTask* t = gantt->AddTask("t", nullptr);
    EXPECT_FALSE(gantt->IsExpanded(t));
    // Drops the lines logged while the task was added, so that the comparison below sees the
    // effect of SetExpanded alone.
    log.clear();
    gantt->SetExpanded(t, true);
    EXPECT_TRUE(gantt->IsExpanded(t));
    // The flag is stored under this attribute name, so reading the attribute and asking the
    // control must agree.
    EXPECT_TRUE(t->GetAttributes()->GetBool("expanded"));
    EXPECT_EQ(log, std::vector<std::string>{"changed t"});
    gantt->SetExpanded(t, false);
    EXPECT_FALSE(gantt->IsExpanded(t));
}

// Putting a task below itself would make a loop cut off from the root, so such moves must leave
// the tree as it was.
TEST_F(GanttControlTest, ATaskMovesOnlyToAParentOutsideItsOwnSubtree)
{
    IBDGanttTask* a = gantt->AddTask("a", nullptr);
    IBDGanttTask* child = gantt->AddTask("child", a);
    IBDGanttTask* grandchild = gantt->AddTask("grandchild", child);
    IBDGanttTask* b = gantt->AddTask("b", nullptr);
    // The cases share one tree, root with a and b, and child and grandchild below a. They run in
    // order: the last one brings a back from under b, where the case before it put it.
    struct Case
    {
        const char* name;
        IBDGanttTask* task;
        IBDGanttTask* parent;
        std::vector<std::string> rootChildren;
        IBDGanttTask* parentAfter;
    };
    // A move appends at the end, as a returning behind b shows. The unchanged order a, b after a
    // refused move therefore tells that a was not taken out and put back.
    const Case cases[] = {
        {"a child of the task", a, child, {"a", "b"}, root},
        {"a grandchild of the task", a, grandchild, {"a", "b"}, root},
        {"the task itself", a, a, {"a", "b"}, root},
        {"no parent", a, nullptr, {"a", "b"}, root},
        {"another branch", a, b, {"b"}, b},
        {"back under the root", a, root, {"b", "a"}, root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gantt->SetParentTask(c.task, c.parent);
        EXPECT_EQ(Names(root), c.rootChildren);
        EXPECT_EQ(gantt->GetParentTask(c.task), c.parentAfter);
        // Checked after refused and accepted moves alike: a task takes its descendants along, and
        // the links inside the subtree don't change.
        EXPECT_EQ(gantt->GetParentTask(grandchild), child) << "the subtree stays whole";
    }
}

TEST_F(GanttControlTest, RemovingTasksReleasesEachOnce)
{
    IBDGanttTask* a = gantt->AddTask("a", nullptr);
    gantt->AddTask("a1", a);
    IBDGanttTask* b = gantt->AddTask("b", nullptr);
    gantt->AddTask("c", nullptr);
    log.clear();
    // A null parent stands for the root here. The task is freed by this call, so b must not be
    // used afterwards; the exact log also shows that the root reports the change once, after the
    // release.
    gantt->RemoveTask(b, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"freed b", "changed root"}));
    IBDGanttTask* d = gantt->AddTask("d", nullptr);
    // The parent has to match: a sits under the root, so asking to remove it from d does nothing.
    gantt->RemoveTask(a, d);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "c", "d"})) << "a is not d's child";
    log.clear();
    gantt->RemoveAllTasks(nullptr);
    EXPECT_TRUE(Names(root).empty());
    // Keeps the lines that begin with "freed" and sorts them, since the order of release is not
    // what is checked. A task released twice would appear twice, and a1, which goes along with its
    // parent a, must appear too.
    std::vector<std::string> freed;
    for (const std::string& line : log)
        if (line.rfind("freed", 0) == 0)
            freed.push_back(line);
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(freed, (std::vector<std::string>{"freed a", "freed a1", "freed c", "freed d"}));
}

TEST_F(GanttControlTest, TheRootIsTheViewsDataAndItsPaintersItem)
{
    EXPECT_EQ(RootTask(), static_cast<IBDGanttTask*>(root));
    EXPECT_EQ(KitCountOf(root), KitCountOf(ViewOf(control.Get())->GetData()));
    gantt->AddTask("t", nullptr);
    Seat(control.Get(), CGPRect(0, 0, 300, 120));
    Redraw(); // the Gantt painter walks the root's tree: ASan and UBSan watch it
    // Has to come after the redraw: no call in the test sets the flag, so painting is what turns
    // it on.
    EXPECT_TRUE(gantt->IsExpanded(root)) << "the painter opened the root it was handed";
}

// ---- graph plotter

class GraphPlotterControlTest : public DataViewControlsTest
{
protected:
    // Stands in for the graph editor's core and logs the calls it gets. Declared before the
    // doubles, which are given its address.
    RecordingGraphPlotter core;
    ScopedDataViewDoubles doubles{&core, nullptr, nullptr};
};

// Keeps the case table short. The core logs object n as "on", so a call with O(1) and O(2) is
// logged as AddObject(o1,o2).
IGPGraphObject* O(int index)
{
    return RecordingGraphPlotter::Object(index);
}

// Shows how the control's operations map to the core's, which often have other names or another
// argument order: AlignObjectsToGrid(O(2), 7) arrives as AlignLayerToGrid(7,o2).
TEST_F(GraphPlotterControlTest, EveryOperationReachesTheCoreWithItsArguments)
{
    RefPtr<IQuiControl> control = MakeKitControl("graph_plotter", "p");
    auto* plotter = KitAs<IQuiGraphPlotter>(control);
    RefPtr<CLQBDPropBag> factory = MakeRef<CLQBDPropBag>(CaseFold::Off);
    struct Case
    {
        const char* name;
        std::function<void()> call;
        // The complete list of core calls expected. An empty list means that the control must drop
        // the request itself.
        std::vector<std::string> log;
    };
    // Filled by the case that reads the grid bytes and checked after the loop. They stand outside
    // the table because the lambdas capture by reference.
    uint8_t first = 0;
    uint8_t second = 0;
    // The cases run in order on one control, so GetCreationObject finds the factory set just
    // before. The control does some work of its own as well: it turns a grid step of 0 into 1,
    // asks for the active layer (o9) when no layer is given, and drops a flip that lacks one of
    // its objects.
    const Case cases[] = {
        {"SetCreationObject", [&] { plotter->SetCreationObject(factory.Get()); }, {"SetFactory(object)"}},
        {"GetCreationObject",
         [&] { EXPECT_EQ(plotter->GetCreationObject(), factory.Get()); },
         {"GetFactory()"}},
        {"SetToolObject", [&] { plotter->SetToolObject(nullptr); }, {"SetTracker(null)"}},
        {"GetToolObject", [&] { EXPECT_EQ(plotter->GetToolObject(), nullptr); }, {"GetTracker()"}},
        {"GetCommandHistory",
         [&] { EXPECT_EQ(plotter->GetCommandHistory(), RecordingGraphPlotter::History()); },
         {"GetCommandHistory()"}},
        {"SetGridStep", [&] { plotter->SetGridStep(1, 8); }, {"SetGridStep(1,8)"}},
        {"SetGridStep 0 stores 1", [&] { plotter->SetGridStep(0, 0); }, {"SetGridStep(0,1)"}},
        {"GetGridStep", [&] { EXPECT_EQ(plotter->GetGridStep(0), 1); }, {"GetGridStep(0)"}},
        {"SetGridBytes", [&] { plotter->SetGridBytes(255, 0); }, {"SetArrowSteps(255,0)"}},
        {"GetGridBytes", [&] { plotter->GetGridBytes(&first, &second); }, {"GetArrowSteps()"}},
        {"GetGridBytes into null", [&] { plotter->GetGridBytes(nullptr, nullptr); }, {"GetArrowSteps()"}},
        {"GetRoot", [&] { EXPECT_EQ(plotter->GetRoot(), O(0)); }, {"GetRoot()"}},
        {"AddObject to a layer", [&] { plotter->AddObject(O(1), O(2)); }, {"AddObject(o1,o2)"}},
        {"AddObject to the selection",
         [&] { plotter->AddObject(O(1), nullptr); },
         {"GetActiveLayer()", "AddObject(o1,o9)"}},
        {"DeleteObject", [&] { plotter->DeleteObject(O(3)); }, {"DeleteObject(o3)"}},
        {"OffsetObjects",
         [&] { plotter->OffsetObjects(O(2), INT_MIN, INT_MAX); },
         {"OffsetLayerSelection(o2,-2147483648,2147483647)"}},
        {"AlignObjectsToGrid", [&] { plotter->AlignObjectsToGrid(O(2), 7); }, {"AlignLayerToGrid(7,o2)"}},
        {"FlipObjects", [&] { plotter->FlipObjects(O(4), O(5)); }, {"FlipPair(o4,o5)"}},
        {"FlipObjects without a second", [&] { plotter->FlipObjects(O(4), nullptr); }, {}},
        {"FlipObjects without a first", [&] { plotter->FlipObjects(nullptr, O(5)); }, {}},
        {"OffsetSelection", [&] { plotter->OffsetSelection(-3, 4); }, {"OffsetSelection(-3,4)"}},
        {"AlignSelection", [&] { plotter->AlignSelection(1, 2); }, {"AlignSelection(1,2)"}},
        {"AlignSelectionToGrid", [&] { plotter->AlignSelectionToGrid(3); }, {"AlignSelectionToGrid(3)"}},
        {"SameSizeSelection", [&] { plotter->SameSizeSelection(2); }, {"SameSizeSelection(2)"}},
        {"SpaceSelection", [&] { plotter->SpaceSelection(5, -6); }, {"SpaceSelection(5,-6)"}},
        {"SpaceSelection2", [&] { plotter->SpaceSelection2(1); }, {"SpaceSelectionEvenly(1)"}},
        {"FlipSelection", [&] { plotter->FlipSelection(); }, {"FlipSelection()"}},
        {"DeleteSelection", [&] { plotter->DeleteSelection(); }, {"DeleteSelection()"}},
        {"SetSnapOption", [&] { plotter->SetSnapOption(true); }, {"SetImmediateEdit(1)"}},
        {"GetSnapOption", [&] { EXPECT_TRUE(plotter->GetSnapOption()); }, {"IsImmediateEdit()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the log holding this case's calls alone, without those of earlier cases or of the
        // control's creation.
        core.log.clear();
        c.call();
        // Compares the whole list, so an extra call to the core fails the case just as a missing
        // one does.
        EXPECT_EQ(core.log, c.log);
    }
    // These are the double's own answers: SetGridBytes(255, 0) ran earlier and is not what comes
    // back. Getting 3 and 5 shows that both bytes travel from the core to the caller in the right
    // order.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(KitCountOf(factory.Get()), 2) << "the core holds the creation object";
}

TEST_F(GraphPlotterControlTest, AddingAnObjectAsksTheWidgetForADeferredRedraw)
{
    RefPtr<IQuiControl> control = MakeKitControl("graph_plotter", "p");
    RefPtr<TestContainer> holder = MakeRef<TestContainer>();
    // The container takes the place of the widget's parent, so the requests the widget sends
    // upwards are recorded there.
    holder->Adopt(WidgetFromControl(control.Get()));
    // Adopting a widget may raise requests of its own; clearing them leaves those caused by
    // AddObject.
    holder->m_requests.clear();
    KitAs<IQuiGraphPlotter>(control)->AddObject(O(1), nullptr);
    // Counts redraw requests alone and leaves room for other kinds of request. Two would mean that
    // the work is asked for twice.
    EXPECT_EQ(std::count(holder->m_requests.begin(), holder->m_requests.end(), kRequestRedraw), 1);
}

TEST_F(GraphPlotterControlTest, TheCursorAndTheGraphStreamAreTheWidgets)
{
    RefPtr<IQuiControl> control = MakeKitControl("graph_plotter", "p");
    auto* plotter = KitAs<IQuiGraphPlotter>(control);
    // The inner widget is fetched so that the cursor can be set through the control and read from
    // the widget, which proves that they share one cursor.
    auto* widget = dynamic_cast<CLQGraphPlotter*>(
        dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()))->GetInnerWidget());
    CGPCursor cursor;
    cursor.SetStandard(3);
    plotter->SetCursor(&cursor);
    CGPCursor read;
    widget->GetCursor(&read);
    EXPECT_EQ(read.GetStandard(), 3u);
    CGPCursor out;
    plotter->GetCursor(&out);
    EXPECT_EQ(out.GetStandard(), 3u);
    // A null cursor and a null place to write to must both be tolerated; returning from these
    // calls is the whole check.
    plotter->SetCursor(nullptr);
    plotter->GetCursor(nullptr);
    EXPECT_FALSE(plotter->LoadGraph(nullptr, 0)) << "no stream: the graph kept";
    EXPECT_FALSE(plotter->SaveGraph(nullptr, 0));
}

// ---- on the real objects: the graph data's tasks, the chart painter and the graph
// editor's plotter core, as the toolkit plugs them in (no doubles set)

// The rectangles the spy saw filled with the brush, in drawing order.
std::vector<CGPRect> FilledWith(const SpySurface::Calls& calls, const std::string& brush)
{
    // A fill is logged as "FillRect l,t,r,b," followed by the brush. In "FillRect
    // 0,10,20,30,brush(...)" the numbers and commas end after 20 characters, so the brush text
    // starts at index 20.
    std::vector<CGPRect> rects;
    for (const std::string& call : calls) {
        CGPRect r;
        // Receives the offset from %n, which is not counted in sscanf's result, hence the
        // comparison with 4. If the last comma is missing it stays 0, and the comparison then
        // starts at "FillRect" and can't match a brush.
        int used = 0;
        if (std::sscanf(call.c_str(), "FillRect %d,%d,%d,%d,%n", &r.left, &r.top, &r.right, &r.bottom,
                        &used) == 4 &&
            call.compare(used, std::string::npos, brush) == 0)
            rects.push_back(r);
    }
    return rects;
}

// The texts the spy saw drawn, in drawing order.
std::vector<std::string> TextsDrawn(const SpySurface::Calls& calls)
{
    std::vector<std::string> texts;
    for (const std::string& call : calls) {
        // Searching from both ends keeps quotes inside the text. In DrawText "two" the quotes are
        // at 9 and 13, so three characters are taken from 10. A lone quote gives the same index
        // twice and is rejected by close > open.
        const size_t open = call.find('"');
        const size_t close = call.rfind('"');
        if (call.rfind("DrawText ", 0) == 0 && open != std::string::npos && close > open)
            texts.push_back(call.substr(open + 1, close - open - 1));
    }
    return texts;
}

// Reads the bars back from the log and derives the scale from the tallest one, so the check
// doesn't depend on the painter's margins.
TEST_F(DataViewControlsTest, TheChartPainterDrawsEachRowAsABarOfItsValue)
{
    window.m_surface.offersHandier = true; // the chart painter fills through the handier
    RefPtr<IQuiControl> control = MakeKitControl("chart", "c");
    auto* chart = KitAs<IQuiChart>(control);
    chart->AddSeries("a");
    struct Row
    {
        const char* label;
        float value;
        // Compared with the end of a logged fill. The three rows have different brushes, which is
        // how their bars are told apart.
        const char* brush; // the palette's colour for the row's automatic mark
    };
    const Row rows[] = {
        {"two", 2.0f, "brush(1,0,FFFF9999,FFFFFFFF)"},
        {"five", 5.0f, "brush(1,0,FF663399,FFFFFFFF)"},
        {"eight", 8.0f, "brush(1,0,FFCCFFFF,FFFFFFFF)"},
    };
    for (const Row& row : rows)
        chart->SetValue(chart->AddRow(row.label), 2, row.value, 1);
    Seat(control.Get(), CGPRect(0, 0, 200, 120));
    Redraw();

    // Refers to the live log, which is emptied before the second drawing, so the bars and texts
    // are copied out of it first.
    const SpySurface::Calls& calls = window.m_surface.calls;
    const std::vector<CGPRect> tallest = FilledWith(calls, rows[2].brush);
    ASSERT_FALSE(tallest.empty());
    // The row of value 8 gives the pixels for one unit. If its bar were 80 pixels high, a unit
    // would be 10 and the row of value 2 would have to be 20 high, give or take one.
    const double perUnit = (tallest[0].bottom - tallest[0].top) / 8.0;
    EXPECT_GT(perUnit, 5.0) << "the value axis spans most of the 120 pixels";
    // Starts at the lowest value so that the first bar passes wherever it begins.
    int32_t lastRight = INT32_MIN;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::vector<CGPRect> bars = FilledWith(calls, row.brush);
        ASSERT_FALSE(bars.empty()) << "a bar, then the legend's mark";
        const CGPRect& bar = bars[0];
        EXPECT_EQ(bar.bottom, tallest[0].bottom) << "on the one zero line";
        // Bar edges fall on whole pixels, so the height may differ from the exact product by one.
        EXPECT_NEAR(bar.bottom - bar.top, row.value * perUnit, 1.0);
        EXPECT_GE(bar.left, lastRight) << "side by side in row order";
        lastRight = bar.right;
    }
    const std::vector<std::string> texts = TextsDrawn(calls);
    // The legend is drawn last, so its three entries are the last texts in the log.
    const std::vector<std::string> legend(texts.end() - 3, texts.end());
    EXPECT_EQ(legend, (std::vector<std::string>{"two", "five", "eight"})) << "the legend names the rows";

    // The painter the control answers is the one drawing.
    auto* painter = dynamic_cast<IGPPainterExChart*>(chart->GetChartPainter());
    ASSERT_NE(painter, nullptr);
    // Kind 2 draws a pie. Changing it on the painter the control returned and seeing slices in the
    // next drawing proves that both are the same object.
    painter->SetChartKind(2);
    window.m_surface.calls.clear();
    Redraw();
    EXPECT_EQ(KitCallsStartingWith(window.m_surface.calls, {"FillPie"}).size(), 3u) << "a slice per row";
}

TEST_F(DataViewControlsTest, TheChartPainterDrawsValuesAtTheEndsOfTheFloatRange)
{
    window.m_surface.offersHandier = true;
    RefPtr<IQuiControl> control = MakeKitControl("chart", "c");
    auto* chart = KitAs<IQuiChart>(control);
    chart->AddSeries("a");
    chart->AddSeries("b");
    // FLT_MIN is the smallest positive normal value, not the most negative one. The span from
    // -FLT_MAX to FLT_MAX is too large for a float, so it tests the scale as much as infinity and
    // NaN do.
    const float values[] = {FLT_MAX, -FLT_MAX, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), FLT_MIN};
    for (float value : values) {
        const int32_t row = chart->AddRow("r");
        chart->SetValue(row, 2, value, 255);
        // The second series gets the negated value, so each row has both signs, and the two
        // precisions are the ends of a byte.
        chart->SetValue(row, 3, -value, 0);
    }
    Seat(control.Get(), CGPRect(0, 0, 200, 120));
    // The same table is drawn as each of the kinds 0 to 7, since each may turn values into
    // coordinates in its own way.
    for (int32_t kind = 0; kind < 8; ++kind) {
        SCOPED_TRACE(kind);
        dynamic_cast<IGPPainterExChart*>(chart->GetChartPainter())->SetChartKind(kind);
        window.m_surface.calls.clear();
        Redraw(); // UBSan watches the scale and the float-to-int casts
        // Asks only that something was drawn, because no exact picture is defined for such values.
        EXPECT_FALSE(window.m_surface.calls.empty());
    }
}

// Over the graph data's own task.
class RealGanttTest : public GanttViewTest
{
protected:
    // No doubles are installed, so the root found here is the task class that the toolkit makes.
    void SetUp() override
    {
        GanttViewTest::SetUp();
        root = RootTask();
    }

    IBDGanttTask* root = nullptr;
};

// Goes through the real tree's whole life: building, time arithmetic, a refused move, change
// notices, and the release of tasks while the test still holds references.
TEST_F(RealGanttTest, TasksFormTheGraphDataTreeUnderTheViewsRoot)
{
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetParent(), nullptr);
    IBDGanttTask* a = gantt->AddTask("a", nullptr);
    IBDGanttTask* child = gantt->AddTask("child", a);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(a->GetParent(), root);
    EXPECT_EQ(gantt->GetParentTask(child), a);
    EXPECT_STREQ(gantt->GetTaskName(child), "child");

    gantt->AddToBeginTime(a, 10);
    gantt->AddToBeginTime(a, 10);
    EXPECT_EQ(gantt->GetBeginTime(a), 20);
    // 20 + INT64_MAX is 19 past the point where the sign flips, which gives INT64_MIN + 19.
    gantt->AddToBeginTime(a, INT64_MAX);
    EXPECT_EQ(gantt->GetBeginTime(a), INT64_MIN + 19) << "wrapped, as a 64-bit unsigned addition";

    gantt->SetParentTask(a, child);
    EXPECT_EQ(a->GetParent(), root) << "never under its own child";
    EXPECT_EQ(child->GetParent(), a);

    // Taken just before the change. The test asks for growth and not for an exact number, since
    // one change may be counted more than once on its way up.
    const int changes = root->GetChangeCount();
    gantt->SetExpanded(child, true);
    EXPECT_TRUE(gantt->IsExpanded(child));
    EXPECT_TRUE(child->GetAttributes()->GetBool("expanded"));
    EXPECT_GT(root->GetChangeCount(), changes) << "a change below reaches the root";

    // These constructors add a reference, so both tasks outlive their removal and their counts can
    // still be read.
    RefPtr<IBDGanttTask> heldA(a);
    RefPtr<IBDGanttTask> heldChild(child);
    gantt->RemoveAllTasks(nullptr);
    EXPECT_FALSE(root->HasChildren());
    // What is left on a is heldA alone. The child still has two, heldChild and the one of a,
    // because removing a from the root doesn't take a's own subtree apart.
    EXPECT_EQ(KitCountOf(a), 1) << "the root's reference released once";
    EXPECT_EQ(KitCountOf(child), 2) << "still its parent's";
    // Works on a branch that no longer hangs under the root: the parent named in the call is
    // enough.
    gantt->RemoveTask(child, a);
    EXPECT_EQ(KitCountOf(child), 1);
    EXPECT_FALSE(a->HasChildren());
}

// Takes the bars out of the log by their brush and compares their width and position with the days
// the tasks cover.
TEST_F(RealGanttTest, EachTaskIsABarAcrossItsDaysInItsOwnRow)
{
    constexpr int64_t kDay = 86400; // times are seconds
    constexpr int64_t kHour = 3600;
    constexpr int32_t kDayWidth = 17; // the time axis' cell for a day
    struct Task
    {
        const char* name;
        int64_t begin;
        int64_t end;
        // The number of day cells the bar must cover. Build runs from day 1 to day 3, which is 3 *
        // 17 = 51 pixels; ship takes day 4 alone, 17 pixels.
        int32_t days;
    };
    // Working days run from 9:00 to 18:00, so each task fills its days whole.
    const Task tasks[] = {
        {"build", kDay + 9 * kHour, 3 * kDay + 18 * kHour, 3},
        {"ship", 4 * kDay + 9 * kHour, 4 * kDay + 18 * kHour, 1},
    };
    for (const Task& t : tasks) {
        IBDGanttTask* task = gantt->AddTask(t.name, nullptr);
        // A new task's begin time is 0, so adding the time to it sets it.
        gantt->AddToBeginTime(task, t.begin);
        gantt->SetEndTime(task, t.end);
    }
    Seat(control.Get(), CGPRect(0, 0, 300, 120));
    Redraw();

    auto* painter = dynamic_cast<IGPPainterGantt*>(gantt->GetGanttPainter());
    ASSERT_NE(painter, nullptr);
    uint32_t top = 0;
    uint32_t bottom = 0;
    // The colours are asked from the painter, so the test follows its palette and doesn't repeat
    // the values.
    ASSERT_TRUE(painter->GetBarColors(0, &top, &bottom));
    char brush[64];
    // Must match the spy's spelling of a brush exactly, with eight upper-case hex digits for each
    // colour, because FilledWith compares the text as a whole.
    std::snprintf(brush, sizeof brush, "brush(2,1,%08X,%08X)", top, bottom);
    const std::vector<CGPRect> bars = FilledWith(window.m_surface.calls, brush);
    // Fatal, because the loop and the checks after it index both bars and pair them with the tasks
    // by position.
    ASSERT_EQ(bars.size(), 2u) << "a task-span bar per task";
    for (size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(tasks[i].name);
        EXPECT_EQ(bars[i].right - bars[i].left, tasks[i].days * kDayWidth);
    }
    // Day 3's cell ends where day 4's begins, so the two bars must meet without a gap or an
    // overlap.
    EXPECT_EQ(bars[1].left, bars[0].right) << "ship starts the day after build ends";
    EXPECT_GE(bars[1].top, bars[0].bottom) << "a row below";
    const std::vector<std::string> texts = TextsDrawn(window.m_surface.calls);
    // Looks for the names among the texts and doesn't compare the whole list, so other texts in
    // the drawing don't matter.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "build"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ship"), texts.end());
}

TEST_F(RealGanttTest, TasksAtTheEndsOfTimeAreDrawnWithoutOverflow)
{
    struct Task
    {
        const char* name;
        int64_t begin;
        int64_t end;
        int64_t secondBegin;
        int64_t secondEnd;
    };
    // In the first two rows the distance between begin and end doesn't fit in 64 signed bits, so a
    // plain subtraction would overflow. The second row also ends before it begins, and the third
    // lies wholly at negative times.
    const Task tasks[] = {
        {"all time", INT64_MIN, INT64_MAX, INT64_MIN, INT64_MAX},
        {"backwards", INT64_MAX, INT64_MIN, INT64_MAX, INT64_MIN},
        {"before 1970", -86400 * 365, -86400, 0, 0},
        {"far ahead", INT64_MAX - 1, INT64_MAX, INT64_MAX - 1, INT64_MAX},
    };
    Seat(control.Get(), CGPRect(0, 0, 300, 120));
    for (const Task& t : tasks) {
        SCOPED_TRACE(t.name);
        window.m_surface.calls.clear();
        // Leaves one task per drawing, so a failure points to the task named in the trace. The new
        // task starts from begin time 0, so the addition below sets the extreme value exactly.
        gantt->RemoveAllTasks(nullptr);
        IBDGanttTask* task = gantt->AddTask(t.name, nullptr);
        gantt->AddToBeginTime(task, t.begin);
        gantt->SetEndTime(task, t.end);
        gantt->SetSecondBeginTime(task, t.secondBegin);
        gantt->SetSecondEndTime(task, t.secondEnd);
        gantt->SetExpanded(task, true);
        Redraw(); // UBSan watches the time axis and the bars
        const std::vector<std::string> texts = TextsDrawn(window.m_surface.calls);
        EXPECT_NE(std::find(texts.begin(), texts.end(), t.name), texts.end()) << "its row is drawn";
    }
}

// A plotter control on the graph editor's core, and a rectangle of the doodle's shape
// factory, which makes real graph objects (code 8 a rectangle).
class RealPlotterTest : public DataViewControlsTest
{
protected:
    // Gets a shape factory from a doodle control, makes the plotter control, then has the factory
    // create one shape for the tests to add.
    void SetUp() override
    {
        DataViewControlsTest::SetUp();
        RefPtr<IQuiControl> doodle = MakeKitControl("doodle", "d");
        IQXVObject* made = nullptr;
        KitAs<IQuiDoodle>(doodle)->GetPlotterObject(&made);
        // The call hands over a reference with the pointer. Adopt takes it without adding another,
        // which would be a leak, and keeps the factory after the local doodle control is gone.
        factory = RefPtr<IQXVObject>::Adopt(made);
        control = MakeKitControl("graph_plotter", "p");
        plotter = KitAs<IQuiGraphPlotter>(control);
        auto* shapes = dynamic_cast<IPATFactory*>(factory.Get());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // shape without checking it again.
        ASSERT_NE(shapes, nullptr);
        rectangle = RefPtr<IQXVObject>::Adopt(shapes->Create("8", 0, ""));
        shape = dynamic_cast<IGPGraphObject*>(rectangle.Get());
        ASSERT_NE(shape, nullptr);
    }
    void TearDown() override
    {
        // Lets the control and its graph go before the kit is taken down. The factory and the
        // rectangle are held by the fixture itself and go later, with its members.
        control = nullptr;
        DataViewControlsTest::TearDown();
    }

    RefPtr<IQXVObject> factory;
    RefPtr<IQuiControl> control;
    IQuiGraphPlotter* plotter = nullptr;
    RefPtr<IQXVObject> rectangle;
    // The same object as the rectangle above, seen as a graph object and kept alive by that
    // reference.
    IGPGraphObject* shape = nullptr;
};

TEST_F(RealPlotterTest, ThePlotterControlEditsTheGraphEditorsGraph)
{
    plotter->SetCreationObject(factory.Get());
    EXPECT_EQ(plotter->GetCreationObject(), factory.Get());
    IGPGraphObject* root = plotter->GetRoot();
    ASSERT_NE(root, nullptr);
    // Fetched once and used to the end: undo, redo and delete all work on this same list.
    IGPGraphSublist* children = root->GetChildren();
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(children->GetCount(), 0);

    // No layer is given, so the control uses the active one. The addition is recorded as a
    // command, which the undo and redo below rely on.
    plotter->AddObject(shape, nullptr);
    EXPECT_EQ(children->GetCount(), 1) << "added to the active layer, the root";
    EXPECT_EQ(children->GetFirst(), shape);
    IPATCommandHistory* history = plotter->GetCommandHistory();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(history->CanUndo());
    EXPECT_TRUE(history->Undo());
    EXPECT_EQ(children->GetCount(), 0) << "the addition undone";
    EXPECT_TRUE(history->Redo());
    // Redo must bring back the very same object, not a copy, since the checks that follow still
    // use this pointer.
    EXPECT_EQ(children->GetFirst(), shape);

    // The test compares positions before and after, so it needn't know where the factory places a
    // new shape.
    CGPRect before;
    shape->GetBounds(&before);
    plotter->OffsetObjects(root, 5, -6);
    CGPRect after;
    shape->GetBounds(&after);
    EXPECT_EQ(after.left - before.left, 5) << "the new object is the layer's selection";
    EXPECT_EQ(after.top - before.top, -6);

    // A grid step of 0 is raised to 1, while other values up to the byte's maximum of 255 are kept
    // as given.
    struct Step
    {
        const char* name;
        uint8_t axis;
        uint8_t step;
        uint8_t stored;
    };
    for (const Step& s :
         {Step{"0 stored as 1", 0, 0, 1}, Step{"a step kept", 1, 8, 8}, Step{"255", 0, 255, 255}}) {
        SCOPED_TRACE(s.name);
        plotter->SetGridStep(s.axis, s.step);
        EXPECT_EQ(plotter->GetGridStep(s.axis), s.stored);
    }
    plotter->SetGridBytes(4, 7);
    uint8_t first = 0;
    uint8_t second = 0;
    plotter->GetGridBytes(&first, &second);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 7);
    plotter->SetSnapOption(true);
    EXPECT_TRUE(plotter->GetSnapOption());

    plotter->DeleteObject(shape);
    // Deleting marks the object and leaves it in the list, so the test asks for the mark and not
    // for the count. Undo then just takes the mark away.
    EXPECT_TRUE(children->IsAllDeleted()) << "kept for the undo, marked deleted";
    EXPECT_TRUE(history->Undo());
    EXPECT_FALSE(children->IsAllDeleted());
}

// Sends null objects and out-of-range numbers to the real core, where the sanitizers can catch an
// overflow, and checks that the graph survives.
TEST_F(RealPlotterTest, ThePlotterControlTakesBadInputOnTheGraphEditorsCore)
{
    plotter->AddObject(shape, nullptr); // selected: the selection's commands reach it
    IGPGraphObject* root = plotter->GetRoot();

    struct Case
    {
        const char* name;
        std::function<void()> call;
    };
    // The cases build on one another: the shape stays selected and keeps its place from one to the
    // next, so the second offset starts from coordinates that are already extreme.
    const Case cases[] = {
        {"no object to add", [&] { plotter->AddObject(nullptr, nullptr); }},
        {"no object to delete", [&] { plotter->DeleteObject(nullptr); }},
        {"no layer to offset", [&] { plotter->OffsetObjects(nullptr, 5, 5); }},
        {"offsets at the int range", [&] { plotter->OffsetObjects(root, INT_MAX, INT_MIN); }},
        {"back again", [&] { plotter->OffsetObjects(root, INT_MIN, INT_MAX); }},
        {"selection offsets at the int range", [&] { plotter->OffsetSelection(INT_MAX, INT_MAX); }},
        {"no layer to align", [&] { plotter->AlignObjectsToGrid(nullptr, 255); }},
        {"alignments 255", [&] { plotter->AlignSelection(255, 255); }},
        {"grid alignment 255", [&] { plotter->AlignSelectionToGrid(255); }},
        {"same size 255", [&] { plotter->SameSizeSelection(255); }},
        {"spacing at the int range", [&] { plotter->SpaceSelection(INT_MIN, INT_MAX); }},
        {"even spacing 255", [&] { plotter->SpaceSelection2(255); }},
        {"nothing to flip", [&] { plotter->FlipObjects(nullptr, nullptr); }},
        {"grid step of axis 255", [&] { plotter->SetGridStep(255, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        // The root keeping its identity shows that the graph was not replaced by a bad call.
        EXPECT_EQ(plotter->GetRoot(), root);
    }
    // A truncated record and bytes of no graph: refused, the graph kept.
    for (const std::string& bytes : {std::string("\x05\x00\x00\x00"
                                                 "ab",
                                                 6),
                                     std::string(64, '\xFF')}) {
        // The first string gives its length, 6, because a plain literal would end at its first
        // zero byte. It is written in two pieces so that "ab" isn't read as more digits of the hex
        // escape before it.
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
        EXPECT_FALSE(plotter->LoadGraph(stream.Get(), 0));
        EXPECT_EQ(plotter->GetRoot(), root);
    }
    IPATCommandHistory* history = plotter->GetCommandHistory();
    // The fatal check also ends the loop: if Undo failed while CanUndo stayed true, it would run
    // forever.
    while (history->CanUndo())
        ASSERT_TRUE(history->Undo());
    // The undo goes back past the addition of the shape, so nothing is left. This also shows that
    // the refused loads did not clear the history.
    EXPECT_EQ(root->GetChildren()->GetCount(), 0) << "every step undone";
}

} // namespace
