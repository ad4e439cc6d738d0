/*
 * Checks a single graph rectangle: hit codes, resizing, mementos, feedback drawing, creation by
 * mouse and its text. A hit code carries its kind in the top byte and a handle or point number
 * below it, and the same codes then steer resizing and tracking. What a hit answers and what the
 * tracker draws depends on whether the object is selected and whether it is current, so the hit
 * test fixture selects another child first. Handles and frames are compared as the strings of a
 * recording tracker. Text tests attach a recording editor and watch when the text is kept, shared
 * or dropped.
 */
#include "gui/graph/editor/CGraphObjRect.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "GP/IGPGraphSelection.h"
#include "GraphEditorDoubles.h"
#include "common/text/CLQString.h"
#include "gui/graph/editor/CGraphTexter.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/painting/support/SpySurface.h"

namespace graph_obj_rect_test {

// A mark for an out pointer nobody has written. It is only compared, never followed, and unlike
// null it also shows when a call wrote null.
IGPGraphObject* const kUnwritten = reinterpret_cast<IGPGraphObject*>(uintptr_t{0xDEADBEEF});

TEST(CGraphObjRectTest, NewRectangleHasDefaultsAndAnIdentifier)
{
    const RefPtr<CGraphObjRect> rect = MakeGraphRect(0, 0, 0, 0);
    EXPECT_EQ(rect->GetHandleSize(), 7);
    EXPECT_EQ(rect->GetOptions(), 6) << "selectable and centre handle";
    EXPECT_EQ(rect->GetStateBits(), 0);
    EXPECT_EQ(rect->GetLayerNumber(), 0);
    const std::string id = rect->GetId();
    // 22 characters, each from a set of 64: letters, digits, plus and minus. find_first_not_of
    // answers npos when no other character occurs.
    EXPECT_EQ(id.size(), 22u);
    EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-"),
              std::string::npos)
        << id;
}

TEST(CGraphObjRectTest, ThousandRectanglesHaveThousandIdentifiers)
{
    std::set<std::string> ids;
    // Each rectangle is gone at the end of the statement, after its identifier was copied into a
    // string. Its memory may be used again for the next one, so identifiers taken from addresses
    // could repeat here.
    for (int i = 0; i < 1000; ++i)
        ids.insert(MakeGraphRect(0, 0, 0, 0)->GetId());
    EXPECT_EQ(ids.size(), 1000u);
}

// A 100 x 50 rectangle at (10,10)-(110,60) in a layer; another child is selected first, so
// the rectangle is selected without being current until a test makes it so.
class CGraphObjRectHitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PutGraphChild(layer.Get(), other.Get());
        PutGraphChild(layer.Get(), rect.Get());
        layer->GetSelection()->Add(other.Get());
        layer->GetSelection()->Add(rect.Get());
    }

    int32_t HitAt(IGPGraphObject* object, int32_t x, int32_t y, IGPGraphObject** out)
    {
        // The mark is set before every test, so each result shows whether this very call wrote the
        // pointer.
        const CGPPoint point(x, y);
        *out = kUnwritten;
        return object->HitTestDeep(nullptr, &point, nullptr, out);
    }

    RefPtr<CGraphLayerRect> layer = MakeGraphLayer(0, 0, 500, 500);
    RefPtr<CGraphObjRect> other = MakeGraphRect(300, 300, 310, 310);
    RefPtr<CGraphObjRect> rect = MakeGraphRect(10, 10, 110, 60);
};

// One point with the code expected in three states: selected but not current, selected and
// current, and lying outside any layer and so unselected.
struct HitCase
{
    const char* name;
    int32_t x;
    int32_t y;
    int32_t selected;
    int32_t current;
    int32_t unselected;
};

// Handles are 7 x 7 boxes around the bounds, so the grip reaches from (3, 3) to (117, 67). They
// are numbered clockwise from 1 at the top left, and 8 is the left centre. Right and bottom edges
// do not belong to a box: x = 110 is no longer body but band, and x = 118 is past everything. The
// point (8, 30) misses the left centre handle, which starts at y = 31.
constexpr HitCase kHitCases[] = {
    {"top-left handle", 5, 5, 0x02000001, 0x02000001, 0},
    {"top centre handle", 60, 5, 0x02000002, 0x02000002, 0},
    {"right centre handle", 112, 35, 0x02000004, 0x02000004, 0},
    {"bottom-right handle", 113, 63, 0x02000005, 0x02000005, 0},
    {"left centre handle", 5, 35, 0x02000008, 0x02000008, 0},
    {"body", 50, 30, 0x04000000, 0x04000000, 0x04000000},
    {"centre box", 70, 35, 0x04000000, 0x06000000, 0x04000000},
    {"centre box's right edge is outside", 75, 35, 0x04000000, 0x04000000, 0x04000000},
    {"band beside a handle", 8, 30, 0x05000000, 0x05000000, 0},
    {"right edge is band", 110, 20, 0x05000000, 0x05000000, 0},
    {"outside the grip", 118, 35, 0, 0, 0},
};

TEST_F(CGraphObjRectHitTest, HitCodesFollowSelectionAndCurrent)
{
    // Same bounds but in no layer, so it can never be selected; only its body answers.
    const RefPtr<CGraphObjRect> loose = MakeGraphRect(10, 10, 110, 60);
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.name);
        IGPGraphObject* out = nullptr;
        EXPECT_EQ(HitAt(rect.Get(), c.x, c.y, &out), c.selected);
        EXPECT_EQ(out, c.selected != 0 ? static_cast<IGPGraphObject*>(rect.Get()) : kUnwritten);
        EXPECT_EQ(HitAt(loose.Get(), c.x, c.y, &out), c.unselected);
        EXPECT_EQ(out, c.unselected != 0 ? static_cast<IGPGraphObject*>(loose.Get()) : kUnwritten);
    }
    // Being current changes one row alone: the centre box at (68, 32) to (75, 39) answers its own
    // code in place of the body's.
    layer->GetSelection()->SetCurrent(rect.Get());
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.name);
        IGPGraphObject* out = nullptr;
        EXPECT_EQ(HitAt(rect.Get(), c.x, c.y, &out), c.current);
    }
}

TEST_F(CGraphObjRectHitTest, ExtremeHandleSizesAndCoordinatesStayInRange)
{
    layer->GetSelection()->SetCurrent(rect.Get());
    // Placed and current, so that drawing goes through the handles and the centre mark too.
    rect->SetPlaced(true);
    // Bounds at the top end, at the bottom end and over the whole range, where adding a handle
    // size or taking a width would leave the range of int.
    const CGPRect kBounds[] = {{INT_MAX - 3, INT_MAX - 3, INT_MAX, INT_MAX},
                               {INT_MIN, INT_MIN, INT_MIN + 3, INT_MIN + 3},
                               {INT_MIN, INT_MIN, INT_MAX, INT_MAX}};
    RecordingGraphTracker tracker;
    SpySurface spy;
    for (const int8_t size : {int8_t{-128}, int8_t{127}, int8_t{0}}) {
        rect->SetHandleSize(size);
        for (const CGPRect& bounds : kBounds) {
            SCOPED_TRACE(GraphRectText(bounds) + " size " + std::to_string(size));
            // Set again for every size, because Offset and Grow at the end of the pass change the
            // bounds.
            rect->SetBounds(bounds);
            IGPGraphObject* out = nullptr;
            for (const CGPPoint point :
                 {CGPPoint(INT_MAX, INT_MAX), CGPPoint(INT_MIN, INT_MIN), CGPPoint(0, 0)})
                HitAt(rect.Get(), point.x, point.y, &out);
            const CGPPoint origin(INT_MAX, INT_MIN);
            rect->DrawTracker(&tracker, &spy, &origin);
            rect->Offset(INT_MAX, INT_MAX);
            rect->Grow(INT_MIN, INT_MAX);
        }
    }
    // The left side would go from INT_MAX - 10 to 90 past the range and stops at INT_MAX, as does
    // the right one. The width of 10 is lost, so moving back does not restore it.
    rect->SetBounds(CGPRect(INT_MAX - 10, 0, INT_MAX, 10));
    rect->Offset(100, 0);
    EXPECT_EQ(rect->GetStoredBounds(), CGPRect(INT_MAX, 0, INT_MAX, 10)) << "moves stick at the range's end";
}

struct ResizeCase
{
    const char* name;
    int32_t hit;
    CGPPoint point;
    CGPRect expected;
};

TEST(CGraphObjRectTest, ResizeByHandleMovesTheNamedSidesAndNormalizes)
{
    // Each handle moves only the sides it names, then the corners are put in order. Left centre
    // dragged to x = 150 gives a left of 150 and a right of 110, stored as 110 to 150. Bottom-left
    // at y = 0 puts the bottom above the top at 10, so the rectangle becomes 0 to 10 high.
    const ResizeCase cases[] = {
        {"left centre past the right edge", 0x02000008, {150, 30}, {110, 10, 150, 60}},
        {"top-left", 0x02000001, {0, 5}, {0, 5, 110, 60}},
        {"top centre keeps x", 0x02000002, {500, 0}, {10, 0, 110, 60}},
        {"bottom-left above the top", 0x02000007, {20, 0}, {20, 0, 110, 10}},
        {"body changes nothing", 0x04000000, {0, 0}, {10, 10, 110, 60}},
        {"handle 9 changes nothing", 0x02000009, {0, 0}, {10, 10, 110, 60}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RefPtr<CGraphObjRect> rect = MakeGraphRect(10, 10, 110, 60);
        rect->ResizeByHandle(c.hit, &c.point);
        EXPECT_EQ(rect->GetStoredBounds(), c.expected) << GraphRectText(rect->GetStoredBounds());
        // Starts with other values, so a call that wrote nothing would fail the comparison. The
        // rectangle here has the same corners stored in the opposite order.
        CGPRect track(1, 1, 2, 2);
        MakeGraphRect(110, 60, 10, 10)->GetTrackRect(c.hit, &c.point, &track);
        // The top byte is the kind, and 2 means a handle. The body row is left out, since a body
        // hit tracks a move and not a resize.
        if (c.hit >> 24 == 2) {
            EXPECT_EQ(track, c.expected) << "the track rule starts from the normalized bounds";
        }
    }
}

TEST(CGraphObjRectTest, SetHiddenAnswersWhetherItChanged)
{
    const RefPtr<CGraphObjRect> rect = MakeGraphRect(0, 0, 10, 10);
    // A new rectangle is visible, so hiding it and showing it again each answer true once, and
    // repeating a state answers false.
    EXPECT_FALSE(rect->SetHidden(false));
    EXPECT_TRUE(rect->SetHidden(true));
    EXPECT_TRUE(rect->IsHidden());
    EXPECT_FALSE(rect->SetHidden(true));
    EXPECT_TRUE(rect->SetHidden(false));
}

TEST(CGraphObjRectTest, MementoBringsTheBoundsBackExactly)
{
    const RefPtr<CGraphObjRect> rect = MakeGraphRect(30, 20, 10, 5); // stored inverted on purpose
    IQXVObject* memento = rect->CreateMemento();
    ASSERT_NE(memento, nullptr);
    // The corners become (37, 17, 17, 2), still the wrong way round.
    rect->Offset(7, -3);
    const CGPPoint far(99, 99);
    rect->ResizeByHandle(0x02000005, &far);
    rect->RestoreMemento(nullptr);
    rect->RestoreMemento(MakeGraphRect(1, 1, 2, 2).Get()); // not a memento
    // Resizing put the corners in order as (17, 2, 37, 17) and then moved the right and bottom
    // sides to 99. Neither null nor an object that is no memento changed anything.
    EXPECT_EQ(rect->GetStoredBounds(), CGPRect(17, 2, 99, 99));
    // The stored corners come back as they were, wrong way round included; bounds put in order
    // would not be the same.
    rect->RestoreMemento(memento);
    EXPECT_EQ(rect->GetStoredBounds(), CGPRect(30, 20, 10, 5));
    // CreateMemento hands the object over to the caller, who has to destroy it.
    memento->Destroy();
}

TEST_F(CGraphObjRectHitTest, DrawTrackerOfThePlacedCurrentRectangle)
{
    RecordingGraphTracker tracker;
    SpySurface spy;
    const CGPPoint origin(100, 200);
    rect->DrawTracker(&tracker, &spy, &origin);
    EXPECT_TRUE(tracker.calls.empty()) << "an unplaced object draws no handles";

    rect->SetPlaced(true);
    layer->GetSelection()->SetCurrent(rect.Get());
    rect->DrawTracker(&tracker, &spy, &origin);
    // The bounds with the origin are (110, 210) to (210, 260), and 7 more on each side make the
    // band. Centre handles stand halfway between the corner ones, (103 + 210) / 2 = 156, rounded
    // down. The centre is (160, 235), and its box starts 8 to the right of it, which is the centre
    // box of the hit cases moved by the origin.
    const std::vector<std::string> expected = {
        "HandleBand (103,203,217,267) rects 4 lines 4",
        "Handle (103,203,110,210) fill 1",
        "Handle (156,203,163,210) fill 1",
        "Handle (210,203,217,210) fill 1",
        "Handle (210,231,217,238) fill 1",
        "Handle (210,260,217,267) fill 1",
        "Handle (156,260,163,267) fill 1",
        "Handle (103,260,110,267) fill 1",
        "Handle (103,231,110,238) fill 1",
        "CenterMark 160,235 (168,232,175,239)",
    };
    EXPECT_EQ(tracker.calls, expected);
    EXPECT_TRUE(spy.calls.empty()) << "everything goes through the tracker";

    tracker.calls.clear();
    layer->GetSelection()->SetCurrent(other.Get());
    rect->DrawTracker(&tracker, &spy, &origin);
    // The band and eight handles. Fill 0 tells a selected object from the current one, which is
    // drawn with fill 1.
    ASSERT_EQ(tracker.calls.size(), 9u) << "no centre mark for an object that is not current";
    EXPECT_EQ(tracker.calls[1], "Handle (103,203,110,210) fill 0");
}

TEST(CGraphObjRectTest, DrawTrackingDrawsTheFeedbackOfTheHitKind)
{
    const RefPtr<CGraphObjRect> rect = MakeGraphRect(10, 10, 110, 60);
    RecordingGraphTracker tracker;
    SpySurface spy;
    CMouserTrackInfo record(nullptr);
    record.seatOrigin = CGPPoint(5, 5);
    record.pressPoint = CGPPoint(40, 40);
    record.lastPoint = CGPPoint(150, 70);
    // Kinds 1, 2 and 4 draw a frame for creating, sizing and moving; the other codes in the list
    // draw nothing.
    for (const int32_t hit : {0x01000000, 0x02000005, 0x03000002, 0x04000000, 0x05000000, 0x07000000, 0})
        rect->DrawTracking(&tracker, &spy, hit, &record);
    // The create frame runs from the stored corner (10, 10) to the last point without adding the
    // origin. The size frame adds the origin 5 to the fixed corner, giving 15. The move frame
    // shifts by the drag (110, 30) and the origin: 10 + 110 + 5 = 125 and 10 + 30 + 5 = 45.
    const std::vector<std::string> expected = {
        "CreateFrame (10,10,150,70)",
        "SizeFrame (15,15,150,70)",
        "MoveFrame (125,45,225,95)",
    };
    EXPECT_EQ(tracker.calls, expected);
}

TEST(CGraphObjRectTest, CreationTracksBothCornersThenMovesByTheOrigin)
{
    const RefPtr<CGraphObjRect> rect = MakeGraphRect(0, 0, 0, 0);
    CMouserTrackInfo record(nullptr);
    // Both start as true, so the false values below prove that the first step writes them.
    bool add = true;
    bool finished = true;
    record.lastPoint = CGPPoint(20, 30);
    // The first step only sets the starting corner. The object may not be added yet and does not
    // count as placed.
    rect->TrackCreate(&record, true, nullptr, &add, &finished, nullptr);
    EXPECT_FALSE(add);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(rect->IsPlaced());
    record.lastPoint = CGPPoint(120, 80);
    rect->TrackCreate(&record, false, nullptr, &add, &finished, nullptr);
    EXPECT_TRUE(add);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(rect->IsPlaced());
    const CGPPoint origin(10, 10);
    rect->EndCreate(nullptr, &origin);
    // While it is being made, the rectangle is kept in window points, (20, 30) to (120, 80).
    // EndCreate takes the origin off once, so it must not be called a second time.
    EXPECT_EQ(rect->GetStoredBounds(), CGPRect(10, 20, 110, 70));

    CGPPoint anchor;
    rect->GetStartAnchor(&anchor, &origin, true);
    // Anchors are in window points again: this one is the left side at 20 and the middle of 30 and
    // 80.
    EXPECT_EQ(anchor, CGPPoint(20, 55));
    rect->GetEndAnchor(&anchor, &origin, false);
    // The middle of the bottom side, one pixel inside the edge at 80.
    EXPECT_EQ(anchor, CGPPoint(70, 79));
}

TEST(CGraphObjRectTest, EndingAnEditDropsAnEmptyTextUnlessTheObjectHoldsText)
{
    struct Case
    {
        const char* name;
        bool holder;
        const char* text;
        bool kept;
    };
    // Only the text that is both empty and not a holder's goes; either condition alone keeps it.
    const Case cases[] = {
        {"empty text of a text holder", true, "", true},
        {"empty text of another object", false, "", false},
        {"text of another object", false, "x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RefPtr<CGraphObjRect> rect = MakeGraphRect(0, 0, 10, 10);
        rect->SetTextHolder(c.holder);
        rect->SetText(c.text);
        RecordingGraphEditor editor;
        rect->SetEditing(true, &editor);
        // Starting an edit gives the object a text of its own even where it is empty, so there is
        // something to type into.
        ASSERT_NE(rect->GetOwnText(), nullptr);
        EXPECT_EQ(rect->GetOwnText()->GetEditor(), &editor);
        rect->SetEditing(false, nullptr);
        EXPECT_EQ(rect->GetOwnText() != nullptr, c.kept);
    }
}

TEST(CGraphObjRectTest, GraphTextTellsTheAttachedEditor)
{
    const RefPtr<CGraphObjRect> rect = MakeGraphRect(0, 0, 10, 10);
    rect->SetText("abc");
    RecordingGraphEditor editor;
    rect->SetEditing(true, &editor);
    CGraphTexter* text = rect->GetOwnText();
    ASSERT_NE(text, nullptr);
    text->MarkModified(1);
    const CGPRect dirty(1, 2, 3, 4);
    text->OnCaretRect(nullptr, &dirty);
    text->OnCaretMoved(true, 5, false);
    EXPECT_TRUE(text->IsGraphChanged());
    const std::vector<std::string> expected = {"Changed", "Redraw (1,2,3,4)", "Caret 5,1"};
    EXPECT_EQ(editor.calls, expected);
    rect->SetEditing(false, nullptr);
    // The text "abc" is not empty, so it outlives the end of the edit and the pointer is still
    // good. A call that still reached the editor would make four entries.
    text->MarkModified(1);
    EXPECT_EQ(editor.calls.size(), 3u) << "the editor is detached when the edit ends";
}

TEST(CGraphObjRectTest, SharedTextIsHeldOnceAndOutlivesItsFirstOwner)
{
    RefPtr<CGraphObjRect> owner = MakeGraphRect(0, 0, 10, 10);
    const RefPtr<CGraphObjRect> sharer = MakeGraphRect(0, 0, 10, 10);
    owner->SetText("shared");
    CGraphTexter* text = owner->GetOwnText();
    sharer->SetText("own");
    // Taking a shared text drops the object's own, so GetOwnText answers null below while GetText
    // reads the shared one.
    sharer->SetSharedText(text);
    sharer->SetSharedText(text); // the same texter: nothing changes (a second reference would leak)
    // Null is ignored and does not end the sharing.
    sharer->SetSharedText(nullptr);
    EXPECT_EQ(sharer->GetOwnText(), nullptr);
    owner = nullptr; // the text lives on in the sharer
    CLQString plain;
    EXPECT_STREQ(sharer->GetText(&plain), "shared");
    sharer->SetText("!");
    EXPECT_NE(sharer->GetOwnText(), nullptr) << "setting a text drops the shared one";
    EXPECT_STREQ(sharer->GetText(&plain), "!");
}

TEST(CGraphObjRectTest, GetTextWritesLongTextsWhole)
{
    const RefPtr<CGraphObjRect> rect = MakeGraphRect(0, 0, 10, 10);
    CLQString plain;
    EXPECT_STREQ(rect->GetText(&plain), "") << "no texter";
    // Without a string to write to, the answer is an empty text and not null, so it can be used as
    // it is.
    EXPECT_STREQ(rect->GetText(nullptr), "");
    const std::string big(100 * 1024, 'q');
    rect->SetText(big.c_str());
    EXPECT_EQ(std::string(rect->GetText(&plain)), big);
}

TEST_F(CGraphObjRectHitTest, PointHandlesAnswerTheirIndexAndDrawWithTheCurrentFill)
{
    const CGPPoint points[] = {{10, 10}, {50, 50}};
    struct Case
    {
        const char* name;
        CGPPoint at;
        int32_t hit;
    };
    // Each box reaches 4 to both sides of its point: (50, 50) gives 46 to 54. The left and top
    // edges belong to it, the right and bottom ones do not. The low part of the code is the index
    // of the point.
    const Case cases[] = {
        {"first point", {12, 12}, 0x03000000},
        {"second point, inside its box", {53, 46}, 0x03000001},
        {"right edge of the box is outside", {54, 50}, 0},
        {"nowhere", {30, 30}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IGPGraphObject* out = kUnwritten;
        EXPECT_EQ(rect->HitTestPoints(points, 2, &c.at, 0, &out), c.hit);
        EXPECT_EQ(out, c.hit != 0 ? static_cast<IGPGraphObject*>(rect.Get()) : kUnwritten);
    }
    IGPGraphObject* out = kUnwritten;
    // Null points are a miss even when a count is given.
    EXPECT_EQ(rect->HitTestPoints(nullptr, 2, &points[0], 0, &out), 0);

    RecordingGraphTracker tracker;
    SpySurface spy;
    const CGPPoint origin(1, 2);
    rect->DrawPointHandleAt(points[1], &tracker, &spy, &origin);
    layer->GetSelection()->SetCurrent(rect.Get());
    rect->DrawPointHandleAt(points[1], &tracker, &spy, &origin);
    // The box (46, 46, 54, 54) moved by the origin (1, 2). The rectangle is only selected at the
    // first call and current at the second, which changes the fill and nothing else.
    const std::vector<std::string> expected = {"PointHandle (47,48,55,56) fill 0",
                                               "PointHandle (47,48,55,56) fill 1"};
    EXPECT_EQ(tracker.calls, expected);
}

TEST_F(CGraphObjRectHitTest, SelectionTracksAndDrawsItsVisibleObjects)
{
    IGPGraphSelection* selection = layer->GetSelection();
    CGPRect track;
    const CGPPoint point(0, 0);
    selection->GetTrackRects(0x05000000, &point, &track);
    EXPECT_EQ(track, CGPRect(10, 10, 310, 310)) << "the union of both selected objects";

    other->SetDeleted(true);
    RecordingGraphTracker tracker;
    SpySurface spy;
    CMouserTrackInfo record(nullptr);
    record.pressPoint = CGPPoint(0, 0);
    record.lastPoint = CGPPoint(5, 0);
    selection->DrawMoveTracking(&tracker, &spy, &record);
    // The drag goes 5 to the right, so 10 and 110 become 15 and 115. The other object is still
    // selected but deleted, so there is one frame.
    const std::vector<std::string> expected = {"MoveFrame (15,10,115,60)"};
    EXPECT_EQ(tracker.calls, expected) << "deleted objects draw no feedback";
}

TEST(CGraphObjRectTest, PropertyBagIsMadeOnceAndObjectsOutsideAGraphHaveNoRoot)
{
    const RefPtr<CGraphObjRect> rect = MakeGraphRect(0, 0, 1, 1);
    IBDPropBag* bag = rect->GetPropertyBag();
    ASSERT_NE(bag, nullptr);
    // The bag is made at the first request and the same one is answered from then on.
    EXPECT_EQ(rect->GetPropertyBag(), bag);
    EXPECT_EQ(rect->GetParent(), nullptr);
    EXPECT_EQ(rect->GetGraphRoot(), nullptr);
    EXPECT_EQ(rect->GetPlotter(), nullptr);
    EXPECT_EQ(rect->GetChildren(), nullptr);
    EXPECT_EQ(rect->GetSelection(), nullptr);
    EXPECT_FALSE(IsCurrentGraphObject(rect.Get()));
    EXPECT_FALSE(IsSelectedGraphObject(nullptr));
    rect->SetSweepBits(9);
    // Of 9, binary 1001, the lowest three bits are kept, which is 1. They are stored from bit 4 up
    // in the state bits, so the state reads 0x10.
    EXPECT_EQ(rect->GetSweepBits(), 1) << "three bits";
    EXPECT_EQ(rect->GetStateBits(), 0x10);
}

} // namespace graph_obj_rect_test
