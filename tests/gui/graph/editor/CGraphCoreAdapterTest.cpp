/*
 * Drives the graph editor's core through the calls a widget makes: drags, keys, focus, text,
 * drawing, and loading and saving a stream. Drag turns graph points into window points by adding
 * the origin, then plays press, move and release on one track record. The gestures change the
 * graph held by the adapter's plotter, and the tests read the result back through the plotter, the
 * saved bytes or the notifier's count. The factory is registered under its name before each test
 * and the entry is cleared after it.
 */
#include "gui/graph/editor/widget/CGraphCoreAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FilledGraphKind.h"
#include "GP/IGPGraphNotifier.h"
#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "common/graphics/CGPCursor.h"
#include "common/text/CLQString.h"
#include "gui/graph/editor/GraphFactoryTable.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"
#include "gui/graph/editor/plotter/CGraphPlotter.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "tests/common/support/TestMemoryStream.h"
#include "tests/gui/painting/support/SpySurface.h"

namespace graph_adapter_test {

class CountingGraphNotifier final : public IGPGraphNotifier
{
public:
    void OnGraphChanged() override { ++changes; }
    int changes = 0;
};

// An adapter driven as the plotter widget drives it, its graph at (40, 30) in the window.
class CGraphCoreAdapterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        factory = RefPtr<FilledGraphFactory>::Adopt(new FilledGraphFactory);
        RegisterGraphFactory(kFilledGraphFactoryName, factory.Get());
        adapter.reset(static_cast<CGraphCoreAdapter*>(MakeGraphCoreAdapter()));
        // A fatal failure here keeps gtest from running the test body, which uses the adapter
        // without checking it.
        ASSERT_NE(adapter, nullptr);
        adapter->SetNotifier(&notifier);
    }
    // TearDown runs before the members are destroyed, so the name is cleared while the factory
    // still exists.
    void TearDown() override { RegisterGraphFactory(kFilledGraphFactoryName, nullptr); }

    // A drag from one graph point to another, through one move.
    void Drag(CGraphCoreAdapter& core, CGPPoint from, CGPPoint to, uint32_t keys = 0)
    {
        // Written on every drag, because the event is shared: a drag without keys clears what an
        // earlier one left there.
        event.keyState = keys;
        CMouserTrackInfo record(&event);
        record.seatOrigin = origin;
        // With the origin at (40, 30), the graph point (10, 10) becomes the window point (50, 40).
        record.pressPoint = CGPPoint(from.x + origin.x, from.y + origin.y);
        record.lastPoint = record.pressPoint;
        core.OnDragStart(&surface, &record);
        record.lastPoint = CGPPoint(to.x + origin.x, to.y + origin.y);
        core.OnDragMove(&surface, &record);
        core.OnDragEnd(&surface, &record);
    }
    std::string Saved(CGraphCoreAdapter& core)
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        EXPECT_TRUE(core.SaveGraph(stream.Get()));
        return stream->GetBytes();
    }
    int32_t Children(CGraphCoreAdapter& core)
    {
        // The count takes in children marked deleted, so after a delete the tests ask IsGraphEmpty
        // instead.
        return core.GetGraphPlotter()->GetRoot()->GetChildren()->GetCount();
    }

    RefPtr<FilledGraphFactory> factory;
    std::unique_ptr<CGraphCoreAdapter> adapter;
    CountingGraphNotifier notifier;
    SpySurface surface;
    CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    CGPPoint origin{40, 30};
};

TEST_F(CGraphCoreAdapterTest, WidgetGesturesEditTheGraph)
{
    EXPECT_TRUE(adapter->IsGraphEmpty());
    CGraphPlotter* plotter = adapter->GetGraphPlotter();
    EXPECT_EQ(adapter->GetPlotter(), plotter);
    // With a factory set, a drag makes an object; once it is null again, the same gesture below
    // selects by rubber band.
    plotter->SetFactory(factory.Get());
    Drag(*adapter, CGPPoint(10, 10), CGPPoint(60, 40));
    Drag(*adapter, CGPPoint(100, 10), CGPPoint(150, 40));
    EXPECT_EQ(Children(*adapter), 2);
    EXPECT_FALSE(adapter->IsGraphEmpty());
    plotter->SetFactory(nullptr);

    Drag(*adapter, CGPPoint(5, 5), CGPPoint(160, 50));
    IGPGraphSelection* selection = plotter->GetRoot()->GetSelection();
    IGPGraphObject* first = plotter->GetRoot()->GetChildren()->GetFirst();
    EXPECT_TRUE(IsSelectedGraphObject(first)) << "the rubber band selects both";

    EXPECT_TRUE(adapter->OnKey(0x7f000027, 1, 0x40));
    CGPRect bounds;
    first->GetBounds(&bounds);
    // The key moved the selection right by 4: the sides at 10 and 60 are now at 14 and 64.
    EXPECT_EQ(bounds, CGPRect(14, 10, 64, 40));
    EXPECT_TRUE(adapter->OnKey('Z', 1, 0x40));
    EXPECT_TRUE(adapter->OnKey('Y', 1, 0x40));
    EXPECT_TRUE(adapter->OnKey(0x7f00002e, 1, 0));
    EXPECT_TRUE(adapter->IsGraphEmpty()) << "both deleted";
    // This undo takes back the delete alone. The move was undone and redone before it, so it still
    // stands.
    EXPECT_TRUE(adapter->OnKey('Z', 1, 0x40));
    EXPECT_FALSE(adapter->IsGraphEmpty());
    EXPECT_NE(selection->GetCurrent(), nullptr);

    int32_t width = 0;
    int32_t height = 0;
    EXPECT_TRUE(adapter->IsExtentChanged()) << "asked without answering";
    EXPECT_TRUE(adapter->IsExtentChanged());
    EXPECT_TRUE(adapter->GetContentSize(&width, &height));
    // The second object ends at 150 + 4 for the move, and 2 more make 156. The height is the
    // bottom edge 40 + 2.
    EXPECT_EQ(width, 156);
    EXPECT_EQ(height, 42);
    EXPECT_FALSE(adapter->IsExtentChanged()) << "the answer takes the mark";
    CGPCursor cursor;
    // Graph point (130, 20) lies in the second object, which now spans (104, 10) to (154, 40).
    const CGPPoint over(origin.x + 130, origin.y + 20);
    EXPECT_TRUE(adapter->ChooseCursor(&event, origin, over, &cursor));
    EXPECT_EQ(cursor.GetStandard(), 8u) << "over a selected object: move";
}

TEST_F(CGraphCoreAdapterTest, ASavedGraphLoadsIntoAnotherCoreAndWritesTheSameBytes)
{
    adapter->GetGraphPlotter()->SetFactory(factory.Get());
    Drag(*adapter, CGPPoint(10, 10), CGPPoint(60, 40));
    Drag(*adapter, CGPPoint(100, 10), CGPPoint(150, 40));
    const std::string saved = Saved(*adapter);

    auto other = std::unique_ptr<CGraphCoreAdapter>(static_cast<CGraphCoreAdapter*>(MakeGraphCoreAdapter()));
    RefPtr<TestMemoryStream> reading = TestMemoryStream::Create(saved, "rb");
    ASSERT_TRUE(other->LoadGraph(reading.Get()));
    EXPECT_EQ(Children(*other), 2);
    EXPECT_EQ(Saved(*other), saved);
    int32_t width = 0;
    // A null height is accepted when only the width is wanted.
    EXPECT_TRUE(other->GetContentSize(&width, nullptr)) << "a new root changes the extent";

    // Every cut of the file, and no file, keep the graph that is there.
    IGPGraphObject* root = other->GetGraphPlotter()->GetRoot();
    // Cuts grow in steps of 7 from an empty file and stop short of the full length, since the
    // whole file loads. The root's address must stay the same, so a load that fails may not
    // replace the graph already there.
    for (size_t length = 0; length < saved.size(); length += 7) {
        SCOPED_TRACE(length);
        RefPtr<TestMemoryStream> cut = TestMemoryStream::Create(saved.substr(0, length), "rb");
        EXPECT_FALSE(other->LoadGraph(cut.Get()));
        EXPECT_EQ(other->GetGraphPlotter()->GetRoot(), root);
    }
    EXPECT_FALSE(other->LoadGraph(nullptr));
    EXPECT_FALSE(other->SaveGraph(nullptr));
}

TEST_F(CGraphCoreAdapterTest, EditingATextAsksTheWidgetToRedraw)
{
    CGraphPlotter* plotter = adapter->GetGraphPlotter();
    auto rect = RefPtr<FilledGraphRect>::Adopt(new FilledGraphRect);
    rect->SetBounds(CGPRect(10, 10, 60, 40));
    rect->SetTextHolder(true);
    plotter->AddObject(rect.Get(), nullptr);
    // Pressing and releasing at one point makes this a click on the object.
    Drag(*adapter, CGPPoint(20, 20), CGPPoint(20, 20), 0x40);
    // Adding and clicking may have notified already; from here the count belongs to the double
    // press.
    notifier.changes = 0;
    CMouserTrackInfo record(&event);
    record.seatOrigin = origin;
    record.pressPoint = record.lastPoint = CGPPoint(origin.x + 20, origin.y + 20);
    adapter->OnDoublePress(&surface, &record);
    EXPECT_EQ(plotter->GetEditedObject(), rect.Get());
    EXPECT_GE(notifier.changes, 1);
    adapter->OnFocus(true);
    EXPECT_TRUE(adapter->OnText("a")) << "typing reaches the text's editing engine";
    EXPECT_TRUE(plotter->IsModified());
    CLQString plain;
    EXPECT_STREQ(rect->GetText(&plain), "a");
    adapter->Draw(&surface, origin);
    EXPECT_FALSE(surface.calls.empty());
    adapter->SetNotifier(nullptr);
}

} // namespace graph_adapter_test
