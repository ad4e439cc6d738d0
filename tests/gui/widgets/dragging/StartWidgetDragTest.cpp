/*
 * Runs StartWidgetDrag against fakes and checks what reaches the window. The event leads through
 * its window context to the window. The dragger is asked to fill a payload and to choose an image,
 * which is either its own bitmap or a snapshot cut from the window's surface. DragWindow then
 * receives the payload and notes what it carries during the call, because the payload does not
 * outlive the drag. The tests read these notes afterwards, together with reference counts that
 * show whether what was taken was given back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDDragData.h"
#include "GP/IGPDragSourceCallback.h"
#include "GP/IGPSurfacePieces.h"
#include "GP/IGPWidgetDragger.h"
#include "common/object/RefPtr.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/painting/support/NullSurface.h"
#include "gui/painting/support/NullWindow.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/dragging/StartWidgetDrag.h"

namespace {

// The references an object holds beside the caller's.
int CountOf(IQXVObject* object)
{
    // Release answers the count that is left, so a raise followed by a drop reads the count
    // without changing it. An image held by one RefPtr goes 1, 2, 1 and gives 1.
    object->AddRef();
    return object->Release();
}

// Pieces whose snapshot is a fake bitmap made for the caller; they record the rectangle.
class SnapshotPieces final : public IGPSurfacePieces
{
public:
    IGPPieceData* GetFullPiece() override { return nullptr; }
    void GetPiece(const CGPRect*, IGPPieceData** out) override { *out = nullptr; }
    void SetPiece(const CGPRect*, IGPPieceData*) override {}
    void SetPiecePixel(int, int, uint32_t) override {}
    void UpdatePiece(const CGPRect*, const CGPRect*, IGPPieceData*) override {}
    void OverwritePiece(const CGPRect*, uint32_t) override {}
    void ZeroPiece(const CGPRect*) override {}
    void GetPieces(const CGPRectList*, IGPPieceDatas** out) override { *out = nullptr; }
    void SetPieces(IGPPieceDatas*) override {}
    IGPBitmap* CopyToBitmap(const CGPRect* rect) override
    {
        // The rectangle is copied so that it can be compared after the caller's one is gone. It is
        // read without a null test, so a caller has to pass one.
        m_cut.push_back(*rect);
        // Each call makes a new bitmap whose first reference goes to the caller. The member keeps
        // the bare address, so tests may compare it but must not call through it once the drag is
        // over.
        m_snapshot = new FakeBitmap("IGPBitmap");
        return m_snapshot;
    }

    std::vector<CGPRect> m_cut;
    IGPBitmap* m_snapshot = nullptr; // the last one made, not counted
};

class SnapshotSurface final : public NullSurface
{
public:
    IGPSurfacePieces* GetPieces() override { return &m_pieces; }

    SnapshotPieces m_pieces;
};

// A window context of the window and nothing else.
// A window that records its drags: the payload's held image and effects as they were.
class DragWindow final : public NullWindow
{
public:
    // With the flag off the window has no surface, which leaves a snapshot nothing to be cut from.
    IGPSurface* GetSurface() override { return m_hasSurface ? &m_surface : nullptr; }
    int DoDragDrop(IBDDragData* data, uint32_t allowedEffects, IGPDragSourceCallback* callback) override
    {
        // The image, the effects and the text count are read here, while the payload is alive.
        // Reading them through the stored data pointer after the drag would touch an object that
        // may be gone.
        m_drags.push_back({data, data->GetHeldObject(), allowedEffects, callback,
                           data->GetTextCount(BDTextKind::Multibyte)});
        return m_answer;
    }

    struct Drag
    {
        IBDDragData* data;
        // An address for comparison; no reference is taken on it.
        IQXVObject* image;
        uint32_t effects;
        IGPDragSourceCallback* callback;
        int texts;
    };
    SnapshotSurface m_surface;
    bool m_hasSurface = true;
    // Differs from the 0 that StartWidgetDrag gives when no drag runs, so a result of 7 shows that
    // the window's own answer was passed on.
    int m_answer = 7;
    std::vector<Drag> m_drags;
};

// A dragger that fills one text and answers the image choice it was given.
class TestDragger final : public CLQObjectImpl<IGPWidgetDragger>
{
public:
    // The count is kept but nothing is deleted, because the dragger is a member of the fixture. It
    // starts at 1, so a final 1 means that each reference taken on it was released.
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    void FillDragData(uint32_t id, IBDDragData* data, uint32_t* allowedEffects) override
    {
        // The id is the style given to Start: a drag started with 4 leaves {4} here.
        m_filled.push_back(id);
        // This one text and the effects value 3 come back as texts 1 and effects 3 in the window's
        // record, which shows that the payload filled here is the one dragged.
        data->AddText("dragged", BDTextKind::Multibyte);
        *allowedEffects = 3;
    }
    int GetDragImage(IGPWindow* window, IGPBitmap** image, bool* owned) override
    {
        m_windows.push_back(window);
        *image = m_image;
        *owned = m_owned;
        // An answer of 1 asks for a snapshot of the window. An answer of 0 leaves the choice to
        // the image set above, and a null image then means a drag without one.
        return m_answer;
    }
    // A widget drag asks none of the draggers' questions.
    uint8_t GetStyleForPress(const CGPRect*, const CGPPoint*, const CGPPoint*) override { return 0; }
    uint8_t GetSizeTypeAt(const CGPRect*, const CGPPoint*, const CGPPoint*) override { return 9; }
    IGPWidgetImpl* const* GetDraggedWidgets(int32_t* count) override
    {
        *count = 0;
        return nullptr;
    }
    int32_t GetWidgetAt(const CGPPoint*, IGPWidgetImpl** widget) override
    {
        *widget = nullptr;
        return 0;
    }
    uint8_t GetThreshold(uint8_t) override { return 1; }
    void OnDropped(uint32_t) override {}
    void OnCancelled(uint32_t) override {}
    void OnDragEnded(uint32_t) override {}

    int m_count = 1;
    int m_answer = 0;
    IGPBitmap* m_image = nullptr;
    // True hands one reference over with the image, which the drag code must release; false only
    // lends the image.
    bool m_owned = false;
    std::vector<uint32_t> m_filled;
    std::vector<IGPWindow*> m_windows;
};

class Callback final : public IGPDragSourceCallback
{
public:
    void OnDropped(IBDDragData*, uint32_t) override {}
    void OnCancelled(IBDDragData*, uint32_t) override {}
    void GiveFeedback(IBDDragData*, uint32_t, CGPCursor*) override {}
};

class StartWidgetDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // StartWidgetDrag finds the window by way of the event's context, and the event's
        // rectangle is where a snapshot is cut. Both must be set before Start is called.
        context.gpWindow = &window;
        event.rect = rect;
    }
    int Start(uint32_t style, IGPDragSourceCallback* withCallback, IGPWidgetDragger* withDragger)
    {
        return StartWidgetDrag(style, withCallback, withDragger, &event);
    }

    DragWindow window;
    TestDragger dragger;
    Callback callback;
    const CGPRect rect{10, 20, 60, 45};
    WindowWidgetContext context;
    CWidgetInputEvent event{kInputPointer, 1, 0, 0, &context, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
};

TEST_F(StartWidgetDragTest, ASnapshotIsCutAtTheRectangleAndTheWindowRunsTheDrag)
{
    // Selects the snapshot, so the image fields of the dragger stay at their defaults.
    dragger.m_answer = 1;
    EXPECT_EQ(Start(4, &callback, &dragger), 7);
    EXPECT_EQ(dragger.m_filled, (std::vector<uint32_t>{4}));
    EXPECT_EQ(dragger.m_windows, (std::vector<IGPWindow*>{&window}));
    EXPECT_EQ(window.m_surface.m_pieces.m_cut, (std::vector<CGPRect>{rect}));
    ASSERT_EQ(window.m_drags.size(), 1u);
    const DragWindow::Drag& drag = window.m_drags[0];
    // The cast brings the bitmap to the base type that the payload hands out, so that the two
    // addresses can be compared.
    EXPECT_EQ(drag.image, static_cast<IQXVObject*>(window.m_surface.m_pieces.m_snapshot));
    EXPECT_EQ(drag.effects, 3u);
    EXPECT_EQ(drag.callback, &callback);
    EXPECT_EQ(drag.texts, 1);
    EXPECT_EQ(dragger.m_count, 1);
}

TEST_F(StartWidgetDragTest, TheDraggersImageIsHeldAndItsHandedReferenceReleased)
{
    struct Case
    {
        const char* name;
        bool owned;
    };
    // Owned: the test's reference and the handed one make 2, and releasing the handed one leaves
    // 1. Borrowed: the count starts at 1, and what the payload adds for itself it must drop again.
    // Both rows therefore end at 1, and an extra or missing release would show in one of them.
    constexpr Case kCases[] = {{"owned", true}, {"borrowed", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto image = RefPtr<FakeBitmap>::Adopt(new FakeBitmap("IGPBitmap"));
        if (c.owned)
            image->AddRef();
        dragger.m_image = image.Get();
        dragger.m_owned = c.owned;
        // Emptied for each row so that entry 0 belongs to the drag just run.
        window.m_drags.clear();
        Start(1, &callback, &dragger);
        ASSERT_EQ(window.m_drags.size(), 1u);
        EXPECT_EQ(window.m_drags[0].image, static_cast<IQXVObject*>(image.Get()));
        // The payload is gone with the drag; the image keeps only the test's reference.
        EXPECT_EQ(CountOf(image.Get()), 1);
    }
    // Neither row touched the window's pieces: an image supplied by the dragger replaces the
    // snapshot.
    EXPECT_TRUE(window.m_surface.m_pieces.m_cut.empty());
}

TEST_F(StartWidgetDragTest, NoImageNoDraggerOrNoSurfaceStillDrag)
{
    // A dragger that answers no image.
    EXPECT_EQ(Start(2, &callback, &dragger), 7);
    ASSERT_EQ(window.m_drags.size(), 1u);
    EXPECT_EQ(window.m_drags[0].image, nullptr);
    // No dragger: an empty payload and no effects.
    EXPECT_EQ(Start(2, nullptr, nullptr), 7);
    ASSERT_EQ(window.m_drags.size(), 2u);
    EXPECT_EQ(window.m_drags[1].effects, 0u);
    EXPECT_EQ(window.m_drags[1].texts, 0);
    EXPECT_EQ(window.m_drags[1].callback, nullptr);
    // A snapshot asked of a window without a surface gives none.
    dragger.m_answer = 1;
    // The dragger still asks for a snapshot, but the missing surface costs the drag its image and
    // not the drag itself.
    window.m_hasSurface = false;
    Start(2, &callback, &dragger);
    ASSERT_EQ(window.m_drags.size(), 3u);
    EXPECT_EQ(window.m_drags[2].image, nullptr);
    // Without an event, a window context or a window in it nothing runs.
    EXPECT_EQ(StartWidgetDrag(2, &callback, &dragger, nullptr), 0);
    // The chain is cut one link at a time, first the window and then the context that holds it.
    // The result is 0 in each case, not the window's 7.
    context.gpWindow = nullptr;
    EXPECT_EQ(Start(2, &callback, &dragger), 0);
    event.windowContext = nullptr;
    EXPECT_EQ(Start(2, &callback, &dragger), 0);
    EXPECT_EQ(window.m_drags.size(), 3u);
    // Two image questions for three drags: the second drag had no dragger, and the three refused
    // starts gave up before asking.
    EXPECT_EQ(dragger.m_windows.size(), 2u);
}

} // namespace
