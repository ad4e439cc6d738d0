/*
 * Checks a widget that shows table data through a painter looked up by name and passes clicks to a
 * responder looked up by the widget's id. Recording doubles stand in for the painter, the click
 * handler and the formatter, and the tests compare what each was given. Plain tests call the
 * widget directly. The mouser fixture seats it in a window and sends real presses, so it also
 * shows whether a click goes on as an event. The doubles are handed over as raw pointers and stay
 * owned by the tests.
 */
#include "gui/layouts/composites/CLDDataObject.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQTableData.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/TestWidgets.h"
#include "tests/gui/painting/support/SpySurface.h"

namespace {

// A painter that keeps the record of every draw.
class DataViewPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    // Counting does nothing, because the painter lives on the test's stack and must not be deleted
    // when a widget lets it go.
    void AddRef() override {}
    int Release() override { return 1; }
    // Answers itself for any type name, so whatever the widget asks for ends up in this record.
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return "view"; }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        // The context is copied because it may not outlive the call. The pointers inside it are
        // copied as they are, so a test can compare them with the objects it passed in.
        m_draws.push_back(*context);
        m_rects.push_back(*rect);
    }
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect*, int, int) override { return true; }
    bool IsOpaque(IGPWidget*) override { return true; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

    std::vector<PainterContext> m_draws;
    std::vector<CGPRect> m_rects;
};

// One responder per id; each call is logged as "id:l,t,r,b@x,y table".
class RecordingClickHandler final : public CLDDataObjectClickHandler, public CLDDataObjectResponder
{
public:
    CLDDataObjectResponder* GetResponder(uint32_t id) override
    {
        // Logged before the search, so ids without a responder are recorded too.
        m_asked.push_back(id);
        // Null tells the widget that nobody answers for this id.
        return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end() ? this : nullptr;
    }
    bool Respond(CLDDataObject* widget, const CGPRect* rect, int32_t x, int32_t y,
                 IBDTableData* table) override
    {
        // A click at (40, 30) on widget 5 in the rectangle (20, 10)-(120, 70) gives
        // "5:20,10,120,70@40,30 table". The rectangle is read without a check, so it must not be
        // null.
        m_calls.push_back(std::to_string(widget->GetId()) + ":" + std::to_string(rect->left) + "," +
                          std::to_string(rect->top) + "," + std::to_string(rect->right) + "," +
                          std::to_string(rect->bottom) + "@" + std::to_string(x) + "," + std::to_string(y) +
                          (table != nullptr ? " table" : " none"));
        return m_answer;
    }

    std::vector<uint32_t> m_ids;
    bool m_answer = true;
    std::vector<uint32_t> m_asked;
    std::vector<std::string> m_calls;
};

// Keeps the arguments of the latest call for comparison and counts the calls, so a test can also
// show that no further call came. The pointers are not owned.
class RecordingFormatter final : public CLDDataObjectFormatter
{
public:
    void Format(CLDDataObject* widget, uintptr_t a, uintptr_t b, uintptr_t c, IGPSurface* measurer,
                IBDTableData* table) override
    {
        m_widget = widget;
        m_values = {a, b, c};
        m_measurer = measurer;
        m_table = table;
        ++m_calls;
    }
    CLDDataObject* m_widget = nullptr;
    std::vector<uintptr_t> m_values;
    IGPSurface* m_measurer = nullptr;
    IBDTableData* m_table = nullptr;
    int m_calls = 0;
};

RefPtr<CLQTableData> MakeTable()
{
    return RefPtr<CLQTableData>::Adopt(new CLQTableData("sales", 0));
}

TEST(CLDDataObjectTest, TheNameIsThePainterTypeAndTheSeatGivesTheSize)
{
    RefPtr<CLQTableData> table = MakeTable();
    auto data = RefPtr<CLDDataObject>::Adopt(new CLDDataObject(table.Get(), "gantt", 1));
    EXPECT_STREQ(data->GetPainterType(), "gantt");
    // The widget is its own painter manager, so a provider set on it serves its own lookups.
    EXPECT_EQ(data->GetPainterManager(), static_cast<CLQPainterManager*>(data.Get()));
    EXPECT_EQ(data->GetTableData(), static_cast<IBDTableData*>(table.Get()));
    EXPECT_EQ(data->GetClickHandler(), nullptr);
    // Starts at -1 so that the zeros below are known to have been written. A content size of 0 x 0
    // means that the widget asks for no room of its own.
    int32_t width = -1;
    int32_t height = -1;
    EXPECT_TRUE(data->GetContentSize(nullptr, &width, &height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // A missing name reads as an empty string, not as null.
    auto unnamed = RefPtr<CLDDataObject>::Adopt(new CLDDataObject(nullptr, nullptr, 1));
    EXPECT_STREQ(unnamed->GetPainterType(), "");
    // A clone shares the table and the name.
    auto copy = RefPtr<CLDDataObject>::Adopt(static_cast<CLDDataObject*>(data->Clone(0)));
    EXPECT_STREQ(copy->GetPainterType(), "gantt");
    EXPECT_EQ(copy->GetTableData(), static_cast<IBDTableData*>(table.Get()));
    // Replacing the table keeps the widget's own reference right: the old table and the
    // new one stay usable after the callers let theirs go.
    RefPtr<CLQTableData> other = MakeTable();
    data->SetTableData(other.Get());
    // From here on the widget holds the last reference, so the name can only be read if
    // SetTableData took one.
    other = nullptr;
    EXPECT_STREQ(data->GetTableData()->GetName(), "sales");
    // Setting the table it already has is the risky case: the widget's reference is the only one,
    // and releasing the old table before taking the new one would destroy it.
    data->SetTableData(data->GetTableData());
    EXPECT_STREQ(data->GetTableData()->GetName(), "sales");
    data->SetTableData(nullptr);
    EXPECT_EQ(data->GetTableData(), nullptr);
    // This table was replaced in the widget but is still held here and by the copy, so letting it
    // go once must not have ended it.
    EXPECT_STREQ(table->GetName(), "sales");
}

TEST(CLDDataObjectTest, ThePainterGetsTheTableAsItemAndTheContextsState)
{
    DataViewPainter painter;
    RefPtr<CLQTableData> table = MakeTable();
    struct Case
    {
        const char* name;
        bool withTable;
        bool skipChildren;
    };
    const Case cases[] = {
        {"with table data", true, false},
        // Still drawn without table data: the painter sees a null item.
        {"without table data", false, false},
        {"children skipped", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data =
            RefPtr<CLDDataObject>::Adopt(new CLDDataObject(c.withTable ? table.Get() : nullptr, "view", 1));
        data->SetFirstProvider(&painter);
        painter.m_draws.clear();
        SpySurface surface;
        WidgetDrawContext context;
        // Mode 1 tells the widget to skip its children; the painter must then not be called, and
        // the answer is false.
        if (c.skipChildren)
            context.childrenMode = 1;
        const CGPRect rect(3, 4, 50, 60);
        const bool drawn = data->OnDrawChildren(&surface, &rect, &context);
        // Taken back before the checks, because the continue and the ASSERT below can leave early
        // and the widget should not keep a pointer to the painter by then.
        data->SetFirstProvider(nullptr);
        if (c.skipChildren) {
            EXPECT_FALSE(drawn);
            EXPECT_TRUE(painter.m_draws.empty());
            continue;
        }
        EXPECT_TRUE(drawn);
        ASSERT_EQ(painter.m_draws.size(), 1u);
        const PainterContext& got = painter.m_draws[0];
        // The item is an untyped pointer, and comparing those adjusts nothing. The table is
        // therefore cast to its interface first, which gives the address the widget is expected to
        // pass.
        EXPECT_EQ(got.item,
                  c.withTable ? static_cast<void*>(static_cast<IBDTableData*>(table.Get())) : nullptr);
        // The painter gets the address of the context's own state, not a copy of it.
        EXPECT_EQ(got.state, &context.state);
        EXPECT_EQ(got.params, nullptr);
        EXPECT_EQ(got.widget, static_cast<IGPWidget*>(data.Get()));
        EXPECT_EQ(painter.m_rects[0], rect);
    }
}

TEST(CLDDataObjectTest, FormatCallsTheFormatterWithTheWidgetsMeasurerAndTable)
{
    RefPtr<CLQTableData> table = MakeTable();
    auto data = RefPtr<CLDDataObject>::Adopt(new CLDDataObject(table.Get(), "chart", 1));
    RecordingFormatter formatter;
    data->Format(&formatter, 7, 8, 9);
    ASSERT_EQ(formatter.m_calls, 1);
    EXPECT_EQ(formatter.m_widget, data.Get());
    EXPECT_EQ(formatter.m_values, (std::vector<uintptr_t>{7, 8, 9}));
    // Outside a window the default measurer is missing.
    EXPECT_EQ(formatter.m_measurer, nullptr);
    EXPECT_EQ(formatter.m_table, static_cast<IBDTableData*>(table.Get()));
    // A null formatter is accepted and does nothing, so the count stays at 1.
    data->Format(nullptr, 1, 2, 3);
    EXPECT_EQ(formatter.m_calls, 1);
}

const CGPRect kDataSeat{20, 10, 120, 70};

// A data object mouser under the window root at (20,10)-(120,70), its data object id 5.
class CLDDataObjectMouserTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        table = MakeTable();
        mouser = RefPtr<CLDDataObjectMouser>::Adopt(new CLDDataObjectMouser(table.Get(), "custom", 1));
        // The id goes on the inner data object, because that is the widget the responder is looked
        // up for, not the mouser around it.
        mouser->GetDataObject()->SetId(5);
        mouser->AddEventer(&heard, 0, false);
        Seat(mouser.Get(), kDataSeat);
        Start();
        // Arranged from 0 in the seat's size, 100 x 60. Without this step the data object would
        // have no place for a click to hit.
        const CGPRect rect(0, 0, kDataSeat.Width(), kDataSeat.Height());
        ArrangeWidget(mouser.Get(), &rect, 0, nullptr);
    }
    void TearDown() override
    {
        mouser->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
    }
    void Click(int32_t x, int32_t y)
    {
        // The point is in window coordinates and is also where the tracking ends, so press and
        // release fall on the same spot.
        window.m_script = {TrackEnd(x, y)};
        Press(CGPPoint(x, y));
    }
    bool ClickRaised() const
    {
        // Code 2 is the click event; finding it among the codes means that the mouser passed the
        // click on.
        const std::vector<uint32_t> codes = heard.Codes();
        return std::find(codes.begin(), codes.end(), 2u) != codes.end();
    }

    RefPtr<CLQTableData> table;
    RefPtr<CLDDataObjectMouser> mouser;
    HearingEventer heard;
    RecordingClickHandler handler;
};

TEST_F(CLDDataObjectMouserTest, AClickReachesTheResponderForTheWidgetsId)
{
    EXPECT_NE(mouser->GetDataObject(), nullptr);
    EXPECT_STREQ(mouser->GetDataObject()->GetPainterType(), "custom");
    mouser->GetDataObject()->SetClickHandler(&handler);
    handler.m_ids = {5};
    Click(40, 30);
    EXPECT_EQ(handler.m_asked, std::vector<uint32_t>{5});
    // The rectangle and the point both arrive in window coordinates: the rectangle equals the
    // seat, and (40, 30) is the clicked point without the seat's offset taken off.
    EXPECT_EQ(handler.m_calls, std::vector<std::string>{"5:20,10,120,70@40,30 table"});
    // Handled: the click goes no further.
    EXPECT_FALSE(ClickRaised());
}

TEST_F(CLDDataObjectMouserTest, AClickWithoutAResponderOrHandlerIsNotHandled)
{
    struct Case
    {
        const char* name;
        bool withHandler;
        std::vector<uint32_t> ids;
        bool answer;
        size_t calls;
    };
    // Each row stops at a later step: no handler to ask, a handler without a responder for id 5,
    // and a responder that is called once but answers false. In all three the click has to go on
    // as an event.
    const Case cases[] = {
        {"no handler", false, {5}, true, 0},
        {"no responder for the id", true, {6}, true, 0},
        {"the responder declines", true, {5}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.m_heard.clear();
        handler.m_calls.clear();
        handler.m_ids = c.ids;
        handler.m_answer = c.answer;
        // The fixture is shared by all rows, so the handler is set or removed in each one.
        mouser->GetDataObject()->SetClickHandler(c.withHandler ? &handler : nullptr);
        Click(60, 50);
        EXPECT_EQ(handler.m_calls.size(), c.calls);
        EXPECT_TRUE(ClickRaised());
        EXPECT_EQ(mouser->GetDataObject()->GetTableData(), static_cast<IBDTableData*>(table.Get()));
    }
    EXPECT_FALSE(mouser->GetDataObject()->Click(nullptr, nullptr));
}

// A handled click asks its parent for an arrangement (the responder may have changed the
// data); one not handled asks nothing.
TEST(CLDDataObjectClickTest, OnlyAHandledClickAsksForAnArrangement)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> ids;
        bool answer;
        std::vector<uint8_t> requests;
    };
    const Case cases[] = {
        {"handled", {5}, true, {kRequestArrange}},
        {"declined", {5}, false, {}},
        {"no responder", {6}, true, {}},
    };
    RefPtr<CLQTableData> table = MakeTable();
    // This container keeps a list of the requests its children make, which is how the arrangement
    // request becomes visible without a window.
    auto parent = MakeRef<TestContainer>();
    auto data = RefPtr<CLDDataObject>::Adopt(new CLDDataObject(table.Get(), "custom", 1));
    data->SetId(5);
    parent->InsertChild(data.Get(), false);
    RecordingClickHandler handler;
    data->SetClickHandler(&handler);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler.m_ids = c.ids;
        handler.m_answer = c.answer;
        // Cleared for each row, so a request from the handled case can't be counted for the next
        // one.
        parent->m_requests.clear();
        const CGPPoint at(3, 4);
        // A click counts as handled only when the id has a responder and that responder answers
        // true. The third row would answer true but accepts only id 6, so the call gives false.
        EXPECT_EQ(data->Click(nullptr, &at), c.answer && c.ids.front() == 5);
        EXPECT_EQ(parent->m_requests, c.requests);
    }
    // The data object leaves its parent while both still exist, before the locals are destroyed.
    parent->Drop(data.Get());
}

} // namespace
