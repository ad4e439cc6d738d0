#include "gui/layouts/elements/CLQSitter.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/elements/CLQSitterIn.h"
#include "gui/painting/support/MirroringSurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/requests/CRedrawBatch.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

using Log = std::vector<std::string>;

// An inner widget that draws a fixed figure at an offset and counts its draws.
class InkWidget final : public TestWidget
{
public:
    explicit InkWidget(int offset = 0) : m_offset(offset) {}
    bool Draw(IGPSurface* surface, WidgetDrawContext*) override
    {
        ++draws;
        surface->FillRect(10 + m_offset, 10, 20 + m_offset, 20, nullptr);
        surface->DrawLine(10 + m_offset, 10, 30 + m_offset, 30, nullptr);
        return true;
    }
    int draws = 0;

private:
    int m_offset;
};

RefPtr<CLQSitterIn> MakeSitterIn()
{
    return RefPtr<CLQSitterIn>::Adopt(new CLQSitterIn());
}

class CLQSitterTest : public WidgetTest
{
protected:
    // The sitter draws with the clip as the recorded area.
    bool Record(CLQSitter* recorder, const CGPRect& clip, uint8_t childrenMode = 0)
    {
        WidgetDrawContext context;
        context.clip = clip;
        context.rect = clip;
        context.childrenMode = childrenMode;
        context.windowContext = windowContext;
        return recorder->Draw(&surface, &context);
    }
    // The sitter-in draws into the rectangle; answers what reached the surface.
    Log Show(CLQSitterIn* shown, const CGPRect& rect, uint8_t childrenMode = 0)
    {
        surface.log.clear();
        WidgetDrawContext context;
        context.clip = CGPRect(0, 0, 1000, 1000);
        context.rect = context.clip;
        context.childrenMode = childrenMode;
        context.windowContext = windowContext;
        (void)shown->OnDrawChildren(&surface, &rect, &context);
        EXPECT_EQ(context.clip, CGPRect(0, 0, 1000, 1000));
        EXPECT_EQ(surface.clipDepth, 0);
        EXPECT_EQ(surface.CountOrigins(), 0u);
        EXPECT_EQ(surface.CountZooms(), 0u);
        int centre[2] = {-1, -1};
        surface.GetScaleCentre(&centre[0], &centre[1]);
        EXPECT_EQ(centre[0], 3);
        EXPECT_EQ(centre[1], 4);
        return surface.log;
    }
    void SetUp() override { surface.SetScaleCentre(3, 4); }

    MirroringSurface surface{true};
    WindowWidgetContext* windowContext = nullptr;
    RefPtr<InkWidget> ink = MakeRef<InkWidget>();
    RefPtr<CLQSitter> sitter = MakeRef<CLQSitter>(ink.Get(), 1u);
};

// The sitter's drawing goes to the surface and into the recorder; the sitter-in replays it
// with the recorded area mapped onto its own rectangle, here twice as large.
TEST_F(CLQSitterTest, ASitterInReplaysTheRecordingScaled)
{
    RefPtr<CLQSitterIn> shown = MakeSitterIn();
    sitter->AddSitterIn(shown->GetRecorder());
    EXPECT_TRUE(Record(sitter.Get(), CGPRect(10, 10, 30, 30)));
    EXPECT_EQ(surface.log, (Log{"FillRect 10,10,20,20", "DrawLine 10,10,30,30"}));
    EXPECT_EQ(surface.CountSitters(), 0u);
    EXPECT_EQ(ink->draws, 1);

    EXPECT_EQ(Show(shown.Get(), CGPRect(100, 100, 140, 140)),
              (Log{"Clip", "FillRect 100,100,120,120", "DrawLine 100,100,140,140", "Unclip"}));
    // Half the size and another place, with margins taken off.
    shown->SetMargins(2, 2, 2, 2);
    EXPECT_EQ(Show(shown.Get(), CGPRect(48, 8, 62, 22)),
              (Log{"Clip", "FillRect 50,10,55,15", "DrawLine 50,10,60,20", "Unclip"}));
}

// A sitter-in at the recorded area's own corner moves nothing: the replay is zoomed in
// place, under the origins already pushed, and leaves them as they were.
TEST_F(CLQSitterTest, AReplayInPlaceKeepsTheOriginsAroundIt)
{
    RefPtr<CLQSitterIn> shown = MakeSitterIn();
    sitter->AddSitterIn(shown->GetRecorder());
    EXPECT_TRUE(Record(sitter.Get(), CGPRect(10, 10, 30, 30)));
    surface.PushOrigin(5, 7);
    surface.log.clear();
    WidgetDrawContext context;
    context.clip = CGPRect(0, 0, 1000, 1000);
    context.rect = context.clip;
    const CGPRect rect(10, 10, 50, 50);
    (void)shown->OnDrawChildren(&surface, &rect, &context);
    EXPECT_EQ(surface.log, (Log{"Clip", "FillRect 15,17,35,37", "DrawLine 15,17,55,57", "Unclip"}));
    EXPECT_EQ(surface.CountOrigins(), 1u);
    EXPECT_EQ(surface.CountZooms(), 0u);
    surface.PopOrigin();
}

// In a seat the recorded area is the sitter's seat in window coordinates, whatever the
// clip; a draw whose clip does not hold the whole seat (a repaint of another region, such
// as the sitter-in's own redraw) keeps the last whole recording.
TEST_F(CLQSitterTest, ASeatedSitterRecordsItsSeatOnlyWhenTheClipHoldsIt)
{
    struct Case
    {
        const char* name;
        CGPRect clip;
        int inkLeft; // where the ink's figure is drawn
        Log shown;   // the sitter-in at (100,100)-(140,140) afterwards
    };
    // The seat (0,0)-(20,20) at origin (10,10): the area (10,10)-(30,30) shown twice as
    // large.
    const Log whole{"Clip", "FillRect 100,100,120,120", "DrawLine 100,100,140,140", "Unclip"};
    const Case cases[] = {
        {"a clip around the whole window", CGPRect(0, 0, 300, 200), 0, whole},
        {"the clip is the seat", CGPRect(10, 10, 30, 30), 0, whole},
        {"a clip cutting the seat keeps the last recording", CGPRect(20, 0, 300, 200), 5, whole},
        {"a clip beside the seat keeps it too", CGPRect(100, 100, 140, 140), 5, whole},
        {"a whole clip again records anew", CGPRect(0, 0, 300, 200), 5,
         Log{"Clip", "FillRect 110,100,130,120", "DrawLine 110,100,150,140", "Unclip"}},
    };
    RefPtr<CLQSitterIn> shown = MakeSitterIn();
    sitter->AddSitterIn(shown->GetRecorder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ink = MakeRef<InkWidget>(c.inkLeft);
        sitter->SetInnerWidget(ink.Get());
        WidgetDrawContext context;
        context.clip = c.clip;
        context.rect = c.clip;
        context.seatRect = CGPRect(0, 0, 20, 20);
        context.origin = CGPPoint(10, 10);
        EXPECT_TRUE(sitter->Draw(&surface, &context));
        EXPECT_EQ(ink->draws, 1) << "the inner widget draws either way";
        EXPECT_EQ(surface.CountSitters(), 0u);
        EXPECT_EQ(Show(shown.Get(), CGPRect(100, 100, 140, 140)), c.shown);
    }
}

// One sitter feeds several sitter-ins; several sitters feed one, each under its own key, and
// a sitter drawn again replaces its own recording only.
TEST_F(CLQSitterTest, SittersAndSitterInsCombine)
{
    RefPtr<CLQSitterIn> first = MakeSitterIn();
    RefPtr<CLQSitterIn> second = MakeSitterIn();
    sitter->AddSitterIn(first->GetRecorder());
    sitter->AddSitterIn(second->GetRecorder());
    RefPtr<InkWidget> otherInk = MakeRef<InkWidget>(20);
    RefPtr<CLQSitter> other = MakeRef<CLQSitter>(otherInk.Get(), 1u);
    other->AddSitterIn(first->GetRecorder());

    EXPECT_TRUE(Record(sitter.Get(), CGPRect(10, 10, 30, 30)));
    EXPECT_TRUE(Record(other.Get(), CGPRect(30, 10, 50, 30)));
    EXPECT_TRUE(Record(sitter.Get(), CGPRect(10, 10, 30, 30)));
    // The union (10, 10, 50, 30) shown at its own size, the oldest key first: recording a
    // key again keeps its place.
    EXPECT_EQ(Show(first.Get(), CGPRect(10, 10, 50, 30)),
              (Log{"Clip", "FillRect 10,10,20,20", "DrawLine 10,10,30,30", "FillRect 30,10,40,20",
                   "DrawLine 30,10,50,30", "Unclip"}));
    EXPECT_EQ(Show(second.Get(), CGPRect(0, 0, 20, 20)),
              (Log{"Clip", "FillRect 0,0,10,10", "DrawLine 0,0,20,20", "Unclip"}));

    // A removed sitter-in records nothing more; null is ignored both ways.
    sitter->RemoveSitterIn(second->GetRecorder());
    sitter->RemoveSitterIn(nullptr);
    sitter->AddSitterIn(nullptr);
    EXPECT_EQ(CountOf(second->GetRecorder()), 1);
    EXPECT_EQ(CountOf(first->GetRecorder()), 3);
}

// A recorder that notes when a recording opens and ends, as "<name> begin" and "<name> end".
class NotingRecorder final : public IGPSitterInImpl
{
public:
    NotingRecorder(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void BeginRecord(IGPSurface* surface, intptr_t key, const CGPRect* rect) override
    {
        m_log.push_back(m_name + " begin");
        IGPSitterInImpl::BeginRecord(surface, key, rect);
    }
    void EndRecord(IGPSurface* surface, intptr_t key, WidgetDrawContext* context) override
    {
        m_log.push_back(m_name + " end");
        IGPSitterInImpl::EndRecord(surface, key, context);
    }

private:
    Log& m_log;
    std::string m_name;
};

// However many recorders a sitter feeds, each opens in list order before the inner widget
// draws, records every call, ends in list order after it, and is held only for the draw.
TEST_F(CLQSitterTest, EveryRecorderOpensAndEndsInListOrder)
{
    for (int recorders : {1, 4, 5, 9}) {
        SCOPED_TRACE(recorders);
        Log log;
        std::vector<RefPtr<NotingRecorder>> made;
        RefPtr<CLQSitter> fed = MakeRef<CLQSitter>(ink.Get(), 1u);
        Log expected;
        for (int i = 0; i < recorders; ++i) {
            made.push_back(RefPtr<NotingRecorder>::Adopt(new NotingRecorder(log, std::to_string(i))));
            fed->AddSitterIn(made.back().Get());
            expected.push_back(std::to_string(i) + " begin");
        }
        for (int i = 0; i < recorders; ++i)
            expected.push_back(std::to_string(i) + " end");
        EXPECT_TRUE(Record(fed.Get(), CGPRect(10, 10, 30, 30)));
        EXPECT_EQ(log, expected);
        EXPECT_EQ(surface.CountSitters(), 0u);
        for (const RefPtr<NotingRecorder>& recorder : made) {
            EXPECT_EQ(CountOf(recorder.Get()), 2) << "the test's and the sitter's";
            MirroringSurface replayed{true};
            recorder->ReplayAll(&replayed, IGPSitterInImpl::ReplayOrder::OldestFirst);
            EXPECT_EQ(replayed.log, (Log{"FillRect 10,10,20,20", "DrawLine 10,10,30,30"}));
        }
    }
}

// A sitter-in without recordings draws nothing, and its clip and transformer stay balanced.
TEST_F(CLQSitterTest, ASitterInWithoutRecordingsDrawsNothing)
{
    RefPtr<CLQSitterIn> shown = MakeSitterIn();
    EXPECT_EQ(Show(shown.Get(), CGPRect(0, 0, 40, 40)), (Log{"Clip", "Unclip"}));
    EXPECT_EQ(Show(shown.Get(), CGPRect(0, 0, 0, 0)), (Log{"Clip", "Unclip"}));
    EXPECT_EQ(Show(shown.Get(), CGPRect(0, 0, 40, 40), 1), Log{});

    // Only a full draw records; the others draw the inner widget alone.
    sitter->AddSitterIn(shown->GetRecorder());
    EXPECT_TRUE(Record(sitter.Get(), CGPRect(0, 0, 20, 20), 3));
    EXPECT_EQ(ink->draws, 1);
    EXPECT_EQ(Show(shown.Get(), CGPRect(0, 0, 40, 40)), (Log{"Clip", "Unclip"}));
    // A recording of an empty area is shown nowhere.
    EXPECT_TRUE(Record(sitter.Get(), CGPRect(5, 5, 5, 9)));
    EXPECT_EQ(Show(shown.Get(), CGPRect(0, 0, 40, 40)), (Log{"Clip", "Unclip"}));
}

// Inside the very recording it shows, a sitter-in replays nothing: the replay would write
// into the recording it reads.
TEST_F(CLQSitterTest, ASitterInInsideItsOwnRecordingReplaysNothing)
{
    RefPtr<CLQSitterIn> shown = MakeSitterIn();
    sitter->AddSitterIn(shown->GetRecorder());
    EXPECT_TRUE(Record(sitter.Get(), CGPRect(10, 10, 30, 30)));
    const CGPRect area(0, 0, 10, 10);
    shown->BeginRecord(&surface, 7, &area);
    EXPECT_EQ(Show(shown.Get(), CGPRect(0, 0, 40, 40)), (Log{"Clip", "Unclip"}));
    shown->EndRecord(&surface, 7, nullptr);
    EXPECT_EQ(Show(shown.Get(), CGPRect(10, 10, 30, 30)).size(), 4u);
}

TEST_F(CLQSitterTest, TheRecorderSharesTheWidgetsCount)
{
    RefPtr<CLQSitterIn> shown = MakeSitterIn();
    IGPSitterIn* recorder = shown->GetRecorder();
    sitter->AddSitterIn(recorder);
    EXPECT_EQ(CountOf(static_cast<IGPWidgetImpl*>(shown.Get())), 2);
    shown = nullptr;
    // The sitter's reference keeps the widget; the sitter's end lets it go.
    EXPECT_EQ(recorder->GetCurrentSurface(), nullptr);
    sitter = nullptr;
    RefPtr<CLQSitterIn> copy = MakeSitterIn();
    RefPtr<IGPWidgetImpl> clone = RefPtr<IGPWidgetImpl>::Adopt(
        static_cast<IGPWidgetImpl*>(static_cast<IGPWidgetImpl*>(copy.Get())->Clone(1)));
    EXPECT_TRUE(clone);
}

// A sitter-in last drawn in a full draw joins its window's redraw batch once when a
// recording into it ends, and is redrawn at the flush; after another draw it asks nothing.
TEST_F(CLQSitterTest, ARecordingAfterAFullDrawJoinsTheRedrawBatch)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    top->m_context.redrawBatch = std::make_unique<CRedrawBatch>(nullptr);
    windowContext = &top->m_context;
    RefPtr<CLQSitterIn> shown = MakeSitterIn();
    top->Adopt(shown.Get());
    sitter->AddSitterIn(shown->GetRecorder());
    CRedrawBatch& batch = *top->m_context.redrawBatch;

    EXPECT_TRUE(Record(sitter.Get(), CGPRect(0, 0, 20, 20)));
    EXPECT_FALSE(batch.IsQueued(shown.Get())) << "never drawn yet";
    (void)Show(shown.Get(), CGPRect(0, 0, 40, 40));
    EXPECT_TRUE(Record(sitter.Get(), CGPRect(0, 0, 20, 20)));
    EXPECT_TRUE(Record(sitter.Get(), CGPRect(0, 0, 20, 20)));
    EXPECT_TRUE(batch.IsQueued(shown.Get()));
    top->m_reached.clear();
    batch.FlushQueue(&surface);
    EXPECT_FALSE(batch.IsQueued(shown.Get()));
    int redraws = 0;
    for (const TestTop::Reached& reached : top->m_reached)
        redraws += reached.code == kRequestRedraw && reached.sender == shown.Get() ? 1 : 0;
    EXPECT_EQ(redraws, 1);

    (void)Show(shown.Get(), CGPRect(0, 0, 40, 40), 3);
    EXPECT_TRUE(Record(sitter.Get(), CGPRect(0, 0, 20, 20)));
    EXPECT_FALSE(batch.IsQueued(shown.Get()));
    top->Drop(shown.Get());
}

} // namespace
