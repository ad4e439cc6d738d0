/*
 * Pins down how a layer keeps its children, its selection and its drawing, and what the graph's
 * root adds with its layer lists and slots. One fixture, used under three suite names, supplies a
 * layer with three children, while the root's tests build their own graphs. Much of the checking
 * is about ownership: the child list holds one reference to an object and the selection holds
 * another to its current object, so ReferencesOf tells who still keeps it alive. Hidden and
 * deleted children stay in the list, and the tests show which operations pass over them. Drawing
 * is checked as the calls recorded by a surface or a tracker.
 */
#include "gui/graph/editor/CGraphLayerRect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPGraphObjectIterator.h"
#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "GraphEditorDoubles.h"
#include "common/containers/CCallbackStack.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/painting/support/SpySurface.h"
#include "resource/support/HeapWorkCounter.h"

namespace graph_layer_test {

// Release answers the count that is left, so a matched pair reads the count without changing it.
// The caller must hold a reference itself; otherwise the Release would be the last one and destroy
// the object.
int ReferencesOf(IGPGraphObject* object)
{
    object->AddRef();
    return object->Release();
}

// A layer holding three 10 x 10 children A, B and C side by side.
class GraphLayerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (IGPGraphObject* child : {a.Get(), b.Get(), c.Get()})
            PutGraphChild(layer.Get(), child);
    }

    IGPGraphSublist* Children() { return layer->GetChildren(); }
    IGPGraphSelection* Selection() { return layer->GetSelection(); }

    // Declared first and so destroyed last: the fixture's own pointers to the children go before
    // the layer and its list do.
    RefPtr<CGraphLayerRect> layer = MakeGraphLayer(0, 0, 100, 100);
    RefPtr<CGraphObjRect> a = MakeGraphRect(10, 10, 20, 20);
    RefPtr<CGraphObjRect> b = MakeGraphRect(30, 10, 40, 20);
    RefPtr<CGraphObjRect> c = MakeGraphRect(50, 10, 60, 20);
};

using IGPGraphSublistImplTest = GraphLayerFixture;
using IGPGraphSelectionImplTest = GraphLayerFixture;
using CGraphLayerRectTest = GraphLayerFixture;

TEST_F(IGPGraphSublistImplTest, AnObjectSitsInOneMemberListOnce)
{
    // Adding an object again, adding null, and adding an object that sits in another list all do
    // nothing. The counts stay 3 and 0, and no refused call takes a reference.
    Children()->Add(a.Get());
    Children()->Add(nullptr);
    const RefPtr<CGraphLayerRect> other = MakeGraphLayer(0, 0, 1, 1);
    other->GetChildren()->Add(a.Get());
    EXPECT_EQ(Children()->GetCount(), 3);
    EXPECT_EQ(other->GetChildren()->GetCount(), 0);
    EXPECT_EQ(ReferencesOf(a.Get()), 2) << "ours and one from the list";
    EXPECT_EQ(Children()->GetFirst(), a.Get());
    const std::vector<IGPGraphObject*> forward = {a.Get(), b.Get(), c.Get()};
    const std::vector<IGPGraphObject*> backward = {c.Get(), b.Get(), a.Get()};
    // The argument picks the direction: true walks in the order of adding, false from the last
    // child back.
    EXPECT_EQ(WalkGraphObjects(Children()->CreateIterator(true)), forward);
    EXPECT_EQ(WalkGraphObjects(Children()->CreateIterator(false)), backward);
}

// An object leaves its list and joins another, as undoing a move does: it comes back
// unlinked and unselected, without the list's reference (the selection keeps it current
// with a reference of its own), and the lists it left and joined walk right. An object
// whose last reference was the list's goes with its removal.
TEST_F(IGPGraphSublistImplTest, ARemovedObjectJoinsAnotherListAndTheLastReferenceGoesWithRemoval)
{
    Selection()->Add(a.Get());
    Children()->Remove(a.Get());
    EXPECT_EQ(a->GetListEntry(), nullptr);
    EXPECT_FALSE(IsSelectedGraphObject(a.Get()));
    EXPECT_EQ(Selection()->GetCurrent(), a.Get());
    // Ours and the one of the current mark; the list's reference went with the removal.
    EXPECT_EQ(ReferencesOf(a.Get()), 2);
    const RefPtr<CGraphLayerRect> other = MakeGraphLayer(0, 0, 1, 1);
    PutGraphChild(other.Get(), a.Get());
    // Ours, the mark's of the old layer, and the new list's. Joining another layer does not clear
    // the mark in the first.
    EXPECT_EQ(ReferencesOf(a.Get()), 3);
    EXPECT_EQ(WalkGraphObjects(Children()->CreateIterator(true)),
              (std::vector<IGPGraphObject*>{b.Get(), c.Get()}));
    EXPECT_EQ(WalkGraphObjects(other->GetChildren()->CreateIterator(false)),
              std::vector<IGPGraphObject*>{a.Get()});

    // Once our pointer is dropped the list holds the last reference, so Remove destroys B. The
    // plain pointer may only name B for that call and must not be read afterwards.
    IGPGraphObject* listed = b.Get();
    b = nullptr;
    Children()->Remove(listed);
    EXPECT_EQ(Children()->GetCount(), 1);
    EXPECT_EQ(Children()->GetFirst(), c.Get());
}

// Making an object and putting it into a layer allocates the object alone: the entry that
// links it lives in it, and its identifier, text, bag, children and selection are made when
// first asked for.
TEST(CGraphDefaultRootTest, MakingAnObjectInALayerAllocatesTheObjectAlone)
{
    auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    // Asking for the root's child list here has it made before the counter starts, so its memory
    // is not counted below.
    ASSERT_NE(root->GetChildren(), nullptr);
    constexpr uint64_t kObjects = 100;
    const HeapWorkCounter counter;
    for (uint64_t i = 0; i < kObjects; ++i) {
        auto object = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
        object->SetBounds(CGPRect{0, 0, 10, 10});
        // The list takes its own reference, so the object survives the end of the loop pass.
        // Asking the object for its identifier, children or selection in this loop would add
        // blocks to the count.
        root->GetChildren()->Add(static_cast<IGPGraphObject*>(object.Get()));
    }
    EXPECT_EQ(counter.Get().m_blocks, kObjects);
    EXPECT_EQ(root->GetChildren()->GetCount(), 100);
}

TEST_F(IGPGraphSelectionImplTest, TheCurrentMarkPassesOnWhenTheCurrentObjectIsDeselected)
{
    Selection()->Add(a.Get());
    Selection()->Add(b.Get());
    EXPECT_EQ(Selection()->GetCurrent(), a.Get()) << "the first selected becomes current";
    // The mark goes to the next selected object in list order. With none after the leaving one it
    // goes to the one before, and with none at all it becomes null.
    Selection()->Remove(a.Get());
    EXPECT_EQ(Selection()->GetCurrent(), b.Get()) << "the next selected one";
    Selection()->Remove(b.Get());
    EXPECT_EQ(Selection()->GetCurrent(), nullptr);

    for (IGPGraphObject* child : {a.Get(), b.Get(), c.Get()})
        Selection()->Add(child);
    // All three are selected, so passing the mark back from C to B and not to A shows that the
    // nearest one before is taken, not the first.
    Selection()->SetCurrent(c.Get());
    Selection()->Remove(c.Get());
    EXPECT_EQ(Selection()->GetCurrent(), b.Get()) << "the previous one when the current was last";
    Selection()->Remove(a.Get());
    EXPECT_EQ(Selection()->GetCurrent(), b.Get()) << "deselecting another object keeps the mark";
    const std::vector<IGPGraphObject*> left = {b.Get()};
    EXPECT_EQ(WalkGraphObjects(Selection()->CreateIterator(true)), left);
}

TEST_F(IGPGraphSelectionImplTest, RemovingTheCurrentChildFromTheListKeepsItCurrent)
{
    Selection()->Add(a.Get());
    Selection()->Add(b.Get());
    // Leaving the list ends the selected state, but the current mark stays, unlike after
    // Selection()->Remove, which hands it on to the next object.
    Children()->Remove(a.Get());
    EXPECT_EQ(Selection()->GetCurrent(), a.Get());
    EXPECT_FALSE(IsSelectedGraphObject(a.Get()));
    EXPECT_FALSE(IsCurrentGraphObject(a.Get())) << "it is in no list any more";
    EXPECT_EQ(ReferencesOf(a.Get()), 2) << "ours and the current mark's";
    EXPECT_EQ(Children()->GetCount(), 2);
    const std::vector<IGPGraphObject*> selected = {b.Get()};
    EXPECT_EQ(WalkGraphObjects(Selection()->CreateIterator(true)), selected);
    Selection()->Clear();
    // Clear gives up the mark's reference, which leaves only ours to A. B still has ours and the
    // list's.
    EXPECT_EQ(ReferencesOf(a.Get()), 1);
    EXPECT_EQ(ReferencesOf(b.Get()), 2);
}

TEST_F(IGPGraphSelectionImplTest, UnselectableObjectsAreReachedOnlyByToggleAndSetCurrent)
{
    struct Case
    {
        const char* name;
        // Plain function pointers are enough here because the lambdas capture nothing.
        void (*call)(IGPGraphSelection*, IGPGraphObject*);
        bool selected;
        bool current;
    };
    const Case cases[] = {
        {"Add refuses", [](IGPGraphSelection* s, IGPGraphObject* o) { s->Add(o); }, false, false},
        {"Toggle selects", [](IGPGraphSelection* s, IGPGraphObject* o) { s->Toggle(o); }, true, true},
        {"SetCurrent marks without selecting",
         [](IGPGraphSelection* s, IGPGraphObject* o) { s->SetCurrent(o); }, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case has to start from an empty selection, since Toggle would deselect an object
        // that a former case left selected.
        Selection()->Clear();
        a->SetSelectable(false);
        test.call(Selection(), a.Get());
        EXPECT_EQ(IsSelectedGraphObject(a.Get()), test.selected);
        EXPECT_EQ(Selection()->GetCurrent() == a.Get(), test.current);
    }
    b->SetHidden(true);
    Selection()->Add(b.Get());
    EXPECT_FALSE(IsSelectedGraphObject(b.Get())) << "hidden objects are refused too";
    // Toggle does not ask whether the object is hidden or selectable: the first call selects it
    // and the second deselects it.
    Selection()->Toggle(b.Get());
    EXPECT_TRUE(IsSelectedGraphObject(b.Get()));
    Selection()->Toggle(b.Get());
    EXPECT_FALSE(IsSelectedGraphObject(b.Get()));
}

TEST_F(IGPGraphSelectionImplTest, ObjectsOfAnotherLayerAndNullAreLeftAlone)
{
    const RefPtr<CGraphLayerRect> other = MakeGraphLayer(0, 0, 1, 1);
    const RefPtr<CGraphObjRect> stranger = MakeGraphRect(0, 0, 5, 5);
    PutGraphChild(other.Get(), stranger.Get());
    other->GetSelection()->Add(stranger.Get());
    // The casts give both entries one type, which a braced list in a range loop needs.
    for (IGPGraphObject* object :
         {static_cast<IGPGraphObject*>(stranger.Get()), static_cast<IGPGraphObject*>(nullptr)}) {
        Selection()->Add(object);
        Selection()->Toggle(object);
        Selection()->Remove(object);
        Children()->Remove(object);
    }
    EXPECT_EQ(Selection()->GetCurrent(), nullptr);
    EXPECT_TRUE(WalkGraphObjects(Selection()->CreateIterator(true)).empty());
    EXPECT_EQ(other->GetSelection()->GetCurrent(), stranger.Get());
    EXPECT_TRUE(IsSelectedGraphObject(stranger.Get())) << "still selected in its own layer";
    EXPECT_EQ(other->GetChildren()->GetCount(), 1);
    Selection()->SetCurrent(nullptr);
    // With null for the area, the selection or the point, these calls answer null or do nothing.
    Children()->SelectIntersecting(nullptr, nullptr, nullptr);
    EXPECT_EQ(Children()->FindLayerAt(nullptr, nullptr), nullptr);
    EXPECT_EQ(Children()->FindObjectAt(nullptr, true, nullptr), nullptr);
}

TEST_F(CGraphLayerRectTest, DeletedChildrenAreSkippedButCountedAndOfferedToTheSelection)
{
    // The mark hides the child from iterators, hit tests and the extent, but it keeps its place in
    // the list and its share of the count.
    b->SetDeleted(true);
    const std::vector<IGPGraphObject*> visible = {a.Get(), c.Get()};
    EXPECT_EQ(WalkGraphObjects(Children()->CreateIterator(true)), visible);
    EXPECT_EQ(Children()->GetCount(), 3);
    EXPECT_FALSE(Children()->IsAllDeleted());

    const CGPPoint onB(35, 15);
    IGPGraphObject* out = nullptr;
    EXPECT_EQ(layer->HitTestDeep(nullptr, &onB, nullptr, &out), 0) << "the layer's body, no child under it";
    EXPECT_EQ(Children()->FindObjectAt(&onB, false, nullptr), nullptr);

    CGPRect extent;
    // Moved far outside the layer, so that it would stretch the extent to -50 if it were counted.
    b->SetBounds(CGPRect(-50, -50, 40, 20));
    layer->GetExtent(&extent);
    EXPECT_EQ(extent, CGPRect(0, 0, 100, 100)) << "a deleted child adds nothing";

    const CGPRect all(0, 0, 100, 100);
    // The area covers part of B's new bounds as well. B's selected state is set, yet the
    // selection's iterator passes over it just as the child list's does.
    Children()->SelectIntersecting(nullptr, Selection(), &all);
    EXPECT_TRUE(IsSelectedGraphObject(b.Get())) << "the deleted child is offered too";
    const std::vector<IGPGraphObject*> selectedVisible = {a.Get(), c.Get()};
    EXPECT_EQ(WalkGraphObjects(Selection()->CreateIterator(true)), selectedVisible);

    a->SetDeleted(true);
    c->SetDeleted(true);
    EXPECT_TRUE(Children()->IsAllDeleted());
}

TEST_F(CGraphLayerRectTest, HitTestDeepAnswersTheTopChildAndStacksTheLayer)
{
    // The point (17, 17) lies in both A and this one. The child added last is on top and answers
    // first.
    const RefPtr<CGraphObjRect> top = MakeGraphRect(15, 15, 25, 25); // over A, added last
    PutGraphChild(layer.Get(), top.Get());
    CCallbackStack stack(nullptr);
    IGPGraphObject* out = nullptr;
    const CGPPoint overlap(17, 17);
    EXPECT_EQ(layer->HitTestDeep(nullptr, &overlap, &stack, &out), 0x04000000);
    EXPECT_EQ(out, top.Get());
    // The layer pushes itself on the stack when a child is hit, so the caller can see through
    // which layer the object was reached.
    EXPECT_EQ(stack.Peek(nullptr), static_cast<IGPGraphObject*>(layer.Get()));

    top->SetHidden(true);
    EXPECT_EQ(layer->HitTestDeep(nullptr, &overlap, nullptr, &out), 0x04000000);
    EXPECT_EQ(out, a.Get()) << "hidden children are passed over";

    const CGPPoint outside(200, 200);
    // Filled beforehand to show that a miss does not write it. Callers have to go by the returned
    // code, not by the pointer.
    out = top.Get();
    EXPECT_EQ(layer->HitTestDeep(nullptr, &outside, nullptr, &out), 0);
    EXPECT_EQ(out, top.Get()) << "a miss leaves out alone";
}

TEST_F(CGraphLayerRectTest, FindLayerAtAndFindObjectAtLookIntoChildLayers)
{
    const RefPtr<CGraphLayerRect> inner = MakeGraphLayer(70, 70, 90, 90);
    const RefPtr<CGraphObjRect> deep = MakeGraphRect(75, 75, 80, 80);
    PutGraphChild(layer.Get(), inner.Get());
    PutGraphChild(inner.Get(), deep.Get());
    const CGPPoint onDeep(76, 76);
    const CGPPoint onA(12, 12);
    // The answer is the child under the point that has children of its own, here the inner layer.
    EXPECT_EQ(Children()->FindLayerAt(&onDeep, nullptr), inner.Get());
    EXPECT_EQ(Children()->FindLayerAt(&onA, nullptr), nullptr) << "the first child hit holds no children";
    // The search stays among this list's own children: it answers the inner layer and not the
    // rectangle inside it.
    EXPECT_EQ(Children()->FindObjectAt(&onDeep, true, nullptr), inner.Get());
    EXPECT_EQ(Children()->FindObjectAt(&onA, true, nullptr), a.Get());
}

TEST_F(CGraphLayerRectTest, FindByTextIsExactAndCaseSensitive)
{
    a->SetText("ABC");
    b->SetText("abc");
    c->SetText("abc");
    // B and C have the same text, and the one earlier in the list is answered.
    EXPECT_EQ(Children()->FindByText("abc"), b.Get());
    b->SetDeleted(true);
    EXPECT_EQ(Children()->FindByText("abc"), c.Get()) << "deleted children are skipped";
    EXPECT_EQ(Children()->FindByText("ABC"), a.Get());
    EXPECT_EQ(Children()->FindByText("Abc"), nullptr);
    // Empty and null texts find nothing.
    EXPECT_EQ(Children()->FindByText(""), nullptr);
    EXPECT_EQ(Children()->FindByText(nullptr), nullptr);
}

TEST_F(CGraphLayerRectTest, DrawFillsOutlinesThenDrawsVisibleChildren)
{
    const RefPtr<CGraphLayerRect> first = MakeGraphLayer(1, 1, 5, 5);
    const RefPtr<CGraphLayerRect> hidden = MakeGraphLayer(2, 2, 6, 6);
    const RefPtr<CGraphLayerRect> deleted = MakeGraphLayer(3, 3, 7, 7);
    const RefPtr<CGraphLayerRect> last = MakeGraphLayer(4, 4, 8, 8);
    // The corners are stored the wrong way round on purpose. Drawing puts them in order, (0, 0) to
    // (40, 30), and adding the origin (10, 20) gives the 10,20,50,50 expected below.
    const RefPtr<CGraphLayerRect> outer = MakeGraphLayer(40, 30, 0, 0);
    for (IGPGraphObject* child : {first.Get(), hidden.Get(), deleted.Get(), last.Get()})
        PutGraphChild(outer.Get(), child);
    hidden->SetHidden(true);
    deleted->SetDeleted(true);
    SpySurface spy;
    const CGPPoint origin(10, 20);
    outer->Draw(&spy, &origin);
    // Each layer fills first and then outlines, and parents come before children, so children lie
    // on top. The hidden and the deleted child leave no call, and the others keep the order of the
    // list.
    const SpySurface::Calls expected = {
        "FillRect 10,20,50,50,brush(1,0,FFE9E9E9,FFFFFFFF)", "DrawRect 10,20,50,50,pen(1,2,0,00000000)",
        "FillRect 11,21,15,25,brush(1,0,FFE9E9E9,FFFFFFFF)", "DrawRect 11,21,15,25,pen(1,2,0,00000000)",
        "FillRect 14,24,18,28,brush(1,0,FFE9E9E9,FFFFFFFF)", "DrawRect 14,24,18,28,pen(1,2,0,00000000)",
    };
    EXPECT_EQ(spy.calls, expected);
}

TEST_F(CGraphLayerRectTest, DrawTrackerDrawsOwnHandlesThenTheSelection)
{
    // Objects that are not placed draw no handles, so all of them are placed; B is then left out
    // because it is deleted.
    layer->SetPlaced(true);
    a->SetPlaced(true);
    b->SetPlaced(true);
    b->SetDeleted(true);
    Selection()->Add(a.Get());
    Selection()->Add(b.Get());
    RecordingGraphTracker tracker;
    SpySurface spy;
    layer->DrawTracker(&tracker, &spy, nullptr);
    ASSERT_EQ(tracker.calls.size(), 9u + 10u)
        << "the layer's band and handles, then A's with its centre mark";
    // The band is the bounds grown by the handle size, 7 by default: 0 to 100 becomes -7 to 107,
    // and A's 10 to 20 becomes 3 to 27.
    EXPECT_EQ(tracker.calls[0], "HandleBand (-7,-7,107,107) rects 4 lines 4");
    EXPECT_EQ(tracker.calls[9], "HandleBand (3,3,27,27) rects 4 lines 4");
}

TEST_F(CGraphLayerRectTest, ExtentTakesChildrenOutsideTheLayer)
{
    CGPRect extent;
    a->SetBounds(CGPRect(-10, 5, 0, 200));
    layer->GetExtent(&extent);
    // The union of the layer (0, 0, 100, 100) and A: the left edge and the bottom come from A, the
    // top and the right edge from the layer.
    EXPECT_EQ(extent, CGPRect(-10, 0, 100, 200));
}

// A kind of object that takes a place in the root's per-layer lists and its slot table.
class LayeredGraphRect final : public CGraphObjRect
{
public:
    // Answers true whatever it is asked, so the layer number alone decides which list the object
    // joins.
    bool UsesLayerLists(uint32_t) override { return true; }
    uint8_t GetSlotNumber() override { return 3; }

private:
    // Private, so an instance cannot live on the stack or be deleted directly; it ends with its
    // last Release.
    ~LayeredGraphRect() override = default;
};

TEST(CGraphDefaultRootTest, RegisteredObjectsGetTheirLayerListAndSlot)
{
    const auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    const auto layered = RefPtr<LayeredGraphRect>::Adopt(new LayeredGraphRect);
    struct Case
    {
        int8_t layer;
        int position;
    };
    // Layers from 0 up keep their number and negative ones follow as 127 - layer: -1 gives 128 and
    // -128 gives 255. A plain cast to an unsigned byte would put -1 at 255 instead.
    for (const Case c : {Case{0, 0}, Case{127, 127}, Case{-1, 128}, Case{-128, 255}})
        EXPECT_EQ(CGraphDefaultRoot::LayerPosition(c.layer), c.position) << int(c.layer);

    layered->SetLayerNumber(-1);
    root->Register(layered.Get());
    ASSERT_NE(root->GetLayerList(-1), nullptr);
    EXPECT_EQ(root->GetLayerList(-1)->GetFirst(), layered.Get());
    EXPECT_EQ(root->GetLayerList(0), nullptr) << "positions in between stay empty";
    // Layer -128 stands at position 255, while the highest one registered so far is 128. Asking
    // past the end answers null.
    EXPECT_EQ(root->GetLayerList(-128), nullptr) << "beyond the array";
    EXPECT_EQ(root->GetSlot(3), layered.Get());
    EXPECT_EQ(root->GetSlot(2), nullptr);
    EXPECT_EQ(root->GetSlot(4), nullptr);
    EXPECT_EQ(root->GetSlot(-1), nullptr);

    root->Unregister(layered.Get());
    // The list itself stays after its last object has left, so it is empty here and not null.
    EXPECT_EQ(root->GetLayerList(-1)->GetCount(), 0);
    EXPECT_EQ(root->GetSlot(3), nullptr) << "an object that left the graph leaves no pointer behind";

    const RefPtr<CGraphObjRect> plain = MakeGraphRect(0, 0, 1, 1);
    // A plain rectangle asks for no layer list, so layer 0 gets none even though that is its layer
    // number. Null is ignored.
    root->Register(plain.Get());
    root->Register(nullptr);
    EXPECT_EQ(root->GetLayerList(0), nullptr) << "ordinary objects take no place";
    root->Register(layered.Get()); // held by the root's list until the root goes
}

TEST(CGraphDefaultRootTest, RootDrawsAndHitTestsOnlyItsChildren)
{
    const auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    root->SetBounds(CGPRect(0, 0, 100, 100));
    char buffer[8] = "x";
    EXPECT_STREQ(root->GetObjectId(buffer, sizeof buffer, 2), "Root");
    // A kind of 0 still writes: the "Root" left in the buffer is replaced by an empty string.
    EXPECT_STREQ(root->GetObjectId(buffer, sizeof buffer, 0), "");
    EXPECT_EQ(root->GetGraphRoot(), static_cast<IGPGraphRoot*>(root.Get()));

    const CGPPoint point(5, 5);
    IGPGraphObject* out = nullptr;
    EXPECT_EQ(root->HitTestDeep(nullptr, &point, nullptr, &out), 0) << "no child list yet";
    const RefPtr<CGraphLayerRect> child = MakeGraphLayer(0, 0, 10, 10);
    PutGraphChild(root.Get(), child.Get());
    EXPECT_EQ(child->GetGraphRoot(), static_cast<IGPGraphRoot*>(root.Get()));
    CCallbackStack stack(nullptr);
    // The point also lies in the root's own bounds, but the root answers only for a child. Without
    // one, the same point gave 0 above.
    EXPECT_EQ(root->HitTestDeep(nullptr, &point, &stack, &out), 0x04000000);
    EXPECT_EQ(out, child.Get());
    EXPECT_EQ(stack.Peek(nullptr), static_cast<IGPGraphObject*>(root.Get()));

    SpySurface spy;
    root->Draw(&spy, nullptr);
    // Only the child's fill and outline appear: the root paints nothing for itself. A null origin
    // counts as (0, 0).
    const SpySurface::Calls expected = {"FillRect 0,0,10,10,brush(1,0,FFE9E9E9,FFFFFFFF)",
                                        "DrawRect 0,0,10,10,pen(1,2,0,00000000)"};
    EXPECT_EQ(spy.calls, expected);
}

TEST(CGraphDefaultRootTest, ChildrenOutlivingTheRootLoseTheirLinks)
{
    auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    const RefPtr<CGraphObjRect> kept = MakeGraphRect(0, 0, 1, 1);
    PutGraphChild(root.Get(), kept.Get());
    // The mark adds a reference beside the list's, so the root has two to give up when it goes.
    root->GetSelection()->SetCurrent(kept.Get());
    root = nullptr;
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(kept->GetListEntry(), nullptr);
    EXPECT_EQ(kept->GetGraphRoot(), nullptr);
    // Only ours is left. The cleared parent, entry and root matter because a child that is kept
    // would otherwise point into memory already freed.
    EXPECT_EQ(ReferencesOf(kept.Get()), 1);
}

} // namespace graph_layer_test
