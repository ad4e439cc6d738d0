/*
 * Pins the vtable layout of the graph editor's interfaces, one test to an interface, so that a
 * change in declaration order fails here rather than misdirecting calls made by slot number. Every
 * list is positional: a row's slot is the first slot plus its index in the list. The object,
 * plotter and tracker start at 22, the action executer at 1 because its base holds slot 0, and the
 * others at 0. The tests share no state and can run in any order, but the two executer tests
 * belong together, since one covers the base slot that the other skips.
 */
#include <gtest/gtest.h>

#include "GP/IGPActionExecuter.h"
#include "GP/IGPGraphEditor.h"
#include "GP/IGPGraphNotifier.h"
#include "GP/IGPGraphObject.h"
#include "GP/IGPGraphObjectIterator.h"
#include "GP/IGPGraphPlotter.h"
#include "GP/IGPGraphRoot.h"
#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "GP/IGPGraphTracker.h"
#include "include/support/VirtualSlot.h"

// The slot order of the graph editor's interfaces: objects, plotter, action executer, text
// editor, notifier, child lists, iterators, selection, root and tracker; see note [virtual
// slots] in include/support/VirtualSlot.h.

namespace {

// The object's 76 operations, the 22 of IQXVObject first; the implementation's destructor and
// its further operations come after them.
TEST(GraphSlotOrderTest, IGPGraphObject)
{
    // The 54 rows fill slots 22 to 75, which gives the 76 in the comment above. Reserved rows are
    // as binding as the named ones: without ReservedQuery1 at 37, IsTextHolder would drop from 38
    // to 37 and each later method would move with it. The same holds for the reserved slots 45 to
    // 47, 51, 53 and 54, which keep GetPlotter at 48, GetChildren at 52 and GetSelection at 55.
    // There is no destructor row because the destructor belongs to the implementation and comes
    // after DrawTracker, so a new operation at the end of this interface would push it along.
    ExpectSlotOrder<IGPGraphObject>("IGPGraphObject", 22,
                                    {
                                        QXV_SLOT(IGPGraphObject, TrackCreate),
                                        QXV_SLOT(IGPGraphObject, DrawTracking),
                                        QXV_SLOT(IGPGraphObject, EndCreate),
                                        QXV_SLOT(IGPGraphObject, HitTest),
                                        QXV_SLOT(IGPGraphObject, IntersectsRect),
                                        QXV_SLOT(IGPGraphObject, HitTestDeep),
                                        QXV_SLOT(IGPGraphObject, MoveTo),
                                        QXV_SLOT(IGPGraphObject, Offset),
                                        QXV_SLOT(IGPGraphObject, Grow),
                                        QXV_SLOT(IGPGraphObject, ResizeByHandle),
                                        QXV_SLOT(IGPGraphObject, GetBounds),
                                        QXV_SLOT(IGPGraphObject, GetBoundsFor),
                                        QXV_SLOT(IGPGraphObject, GetTrackRect),
                                        QXV_SLOT(IGPGraphObject, GetStartAnchor),
                                        QXV_SLOT(IGPGraphObject, GetEndAnchor),
                                        // Reserved: answers false.
                                        QXV_SLOT(IGPGraphObject, ReservedQuery1),
                                        QXV_SLOT(IGPGraphObject, IsTextHolder),
                                        QXV_SLOT(IGPGraphObject, SetTextHolder),
                                        QXV_SLOT(IGPGraphObject, EnsureText),
                                        QXV_SLOT(IGPGraphObject, SetText),
                                        QXV_SLOT(IGPGraphObject, SetSharedText),
                                        QXV_SLOT(IGPGraphObject, SetEditing),
                                        QXV_SLOT(IGPGraphObject, UsesLayerLists),
                                        // Reserved: two answer null, one takes two arguments.
                                        QXV_SLOT(IGPGraphObject, ReservedObject1),
                                        QXV_SLOT(IGPGraphObject, ReservedObject2),
                                        QXV_SLOT(IGPGraphObject, ReservedCall1),
                                        QXV_SLOT(IGPGraphObject, GetPlotter),
                                        QXV_SLOT(IGPGraphObject, GetGraphRoot),
                                        QXV_SLOT(IGPGraphObject, GetParent),
                                        // Reserved: answers null.
                                        QXV_SLOT(IGPGraphObject, ReservedObject3),
                                        QXV_SLOT(IGPGraphObject, GetChildren),
                                        // Reserved: answer null.
                                        QXV_SLOT(IGPGraphObject, ReservedObject4),
                                        QXV_SLOT(IGPGraphObject, ReservedObject5),
                                        QXV_SLOT(IGPGraphObject, GetSelection),
                                        QXV_SLOT(IGPGraphObject, GetText),
                                        QXV_SLOT(IGPGraphObject, GetId),
                                        QXV_SLOT(IGPGraphObject, GetPropertyBag),
                                        QXV_SLOT(IGPGraphObject, IsSelectable),
                                        QXV_SLOT(IGPGraphObject, SetSelectable),
                                        QXV_SLOT(IGPGraphObject, HasCenterHandle),
                                        QXV_SLOT(IGPGraphObject, SetCenterHandle),
                                        QXV_SLOT(IGPGraphObject, GetLayerNumber),
                                        QXV_SLOT(IGPGraphObject, SetLayerNumber),
                                        QXV_SLOT(IGPGraphObject, GetSlotNumber),
                                        QXV_SLOT(IGPGraphObject, SetSlotNumber),
                                        QXV_SLOT(IGPGraphObject, IsHidden),
                                        QXV_SLOT(IGPGraphObject, SetHidden),
                                        QXV_SLOT(IGPGraphObject, GetState),
                                        QXV_SLOT(IGPGraphObject, SetState),
                                        QXV_SLOT(IGPGraphObject, IsDeleted),
                                        QXV_SLOT(IGPGraphObject, SetDeleted),
                                        QXV_SLOT(IGPGraphObject, GetExtent),
                                        QXV_SLOT(IGPGraphObject, Draw),
                                        QXV_SLOT(IGPGraphObject, DrawTracker),
                                    });
}

// The plotter's list has no reserved rows and no destructor row, so each slot in its range belongs
// to a named operation.
TEST(GraphSlotOrderTest, IGPGraphPlotter)
{
    // The 36 rows fill slots 22 to 57. The first fourteen are seven getter and setter pairs, so
    // GetRoot is 22, SetRoot 23 and SetImmediateEdit 35. From GetCommandHistory at 36 to SetCursor
    // at 40 the operations stand alone: adding a setter beside one of those getters would shift
    // everything after it. The two layer operations at 45 and 46 are separate from the selection
    // operations at 48 to 55, with FlipPair between them at 47. Draw at 56 is not the slot of the
    // object's Draw, which is 74, so the two cannot be called through each other's interface.
    ExpectSlotOrder<IGPGraphPlotter>("IGPGraphPlotter", 22,
                                     {
                                         QXV_SLOT(IGPGraphPlotter, GetRoot),
                                         QXV_SLOT(IGPGraphPlotter, SetRoot),
                                         QXV_SLOT(IGPGraphPlotter, GetFactory),
                                         QXV_SLOT(IGPGraphPlotter, SetFactory),
                                         QXV_SLOT(IGPGraphPlotter, GetTracker),
                                         QXV_SLOT(IGPGraphPlotter, SetTracker),
                                         QXV_SLOT(IGPGraphPlotter, GetNotifier),
                                         QXV_SLOT(IGPGraphPlotter, SetNotifier),
                                         QXV_SLOT(IGPGraphPlotter, GetGridStep),
                                         QXV_SLOT(IGPGraphPlotter, SetGridStep),
                                         QXV_SLOT(IGPGraphPlotter, GetArrowSteps),
                                         QXV_SLOT(IGPGraphPlotter, SetArrowSteps),
                                         QXV_SLOT(IGPGraphPlotter, IsImmediateEdit),
                                         QXV_SLOT(IGPGraphPlotter, SetImmediateEdit),
                                         QXV_SLOT(IGPGraphPlotter, GetCommandHistory),
                                         QXV_SLOT(IGPGraphPlotter, GetActionExecuter),
                                         QXV_SLOT(IGPGraphPlotter, GetActiveLayer),
                                         QXV_SLOT(IGPGraphPlotter, GetDragRect),
                                         QXV_SLOT(IGPGraphPlotter, SetCursor),
                                         QXV_SLOT(IGPGraphPlotter, IsModified),
                                         QXV_SLOT(IGPGraphPlotter, SetModified),
                                         QXV_SLOT(IGPGraphPlotter, AddObject),
                                         QXV_SLOT(IGPGraphPlotter, DeleteObject),
                                         QXV_SLOT(IGPGraphPlotter, OffsetLayerSelection),
                                         QXV_SLOT(IGPGraphPlotter, AlignLayerToGrid),
                                         QXV_SLOT(IGPGraphPlotter, FlipPair),
                                         QXV_SLOT(IGPGraphPlotter, OffsetSelection),
                                         QXV_SLOT(IGPGraphPlotter, AlignSelection),
                                         QXV_SLOT(IGPGraphPlotter, AlignSelectionToGrid),
                                         QXV_SLOT(IGPGraphPlotter, SameSizeSelection),
                                         QXV_SLOT(IGPGraphPlotter, SpaceSelection),
                                         QXV_SLOT(IGPGraphPlotter, SpaceSelectionEvenly),
                                         QXV_SLOT(IGPGraphPlotter, FlipSelection),
                                         QXV_SLOT(IGPGraphPlotter, DeleteSelection),
                                         QXV_SLOT(IGPGraphPlotter, Draw),
                                         QXV_SLOT(IGPGraphPlotter, Reset),
                                     });
}

// The executer's first operation is its base's: it answers the executer.
TEST(GraphSlotOrderTest, IGPActionExecuterProvider)
{
    // This single row fixes slot 0, which is why the executer's own list begins at 1. A second
    // operation added to this base would take slot 1 and move ExecuteAction and all the input
    // handlers up by one, so the start number in the next test would have to change with it.
    ExpectSlotOrder<IGPActionExecuterProvider>("IGPActionExecuterProvider", 0,
                                               {
                                                   QXV_SLOT(IGPActionExecuterProvider, ProvideExecuter),
                                               });
}

// Slot 0 is missing from this list because it is inherited. A failure in the base test therefore
// puts these numbers in doubt too.
TEST(GraphSlotOrderTest, IGPActionExecuter)
{
    // ExecuteAction is slot 1, the mouse handlers OnPress, OnDrag, OnRelease and OnDoubleClick are
    // 2 to 5, and the key handlers are 6 to 8. The key handlers run OnKeyDown, OnKeyUp, OnKey, so
    // OnKey comes last, at 8, and not between the other two. Keep that order when touching the
    // declarations, since a swap of neighbours would still compile.
    ExpectSlotOrder<IGPActionExecuter>("IGPActionExecuter", 1,
                                       {
                                           // The second operation: five arguments, answers false.
                                           QXV_SLOT(IGPActionExecuter, ExecuteAction),
                                           QXV_SLOT(IGPActionExecuter, OnPress),
                                           QXV_SLOT(IGPActionExecuter, OnDrag),
                                           QXV_SLOT(IGPActionExecuter, OnRelease),
                                           QXV_SLOT(IGPActionExecuter, OnDoubleClick),
                                           QXV_SLOT(IGPActionExecuter, OnKeyDown),
                                           QXV_SLOT(IGPActionExecuter, OnKeyUp),
                                           QXV_SLOT(IGPActionExecuter, OnKey),
                                       });
}

TEST(GraphSlotOrderTest, IGPGraphEditor)
{
    // The three callbacks take slots 0 to 2 with no inherited operations before them. There is no
    // destructor row, so this test says nothing about where a destructor would sit.
    ExpectSlotOrder<IGPGraphEditor>("IGPGraphEditor", 0,
                                    {
                                        QXV_SLOT(IGPGraphEditor, OnTextRedraw),
                                        QXV_SLOT(IGPGraphEditor, OnTextCaret),
                                        QXV_SLOT(IGPGraphEditor, OnTextChanged),
                                    });
}

// The notifier's one operation, which takes no arguments.
TEST(GraphSlotOrderTest, IGPGraphNotifier)
{
    // With one row at slot 0, the check guards against anything being declared ahead of
    // OnGraphChanged or inherited before it. A further callback would have to come after it, at
    // slot 1, to leave this row true.
    ExpectSlotOrder<IGPGraphNotifier>("IGPGraphNotifier", 0,
                                      {
                                          QXV_SLOT(IGPGraphNotifier, OnGraphChanged),
                                      });
}

// Child lists start their own table, so the object slots from IQXVObject play no part in these
// numbers.
TEST(GraphSlotOrderTest, IGPGraphSublist)
{
    // Twelve operations fill slots 0 to 11: Add is 0, GetCount 5, CreateIterator 7 and Destroy 11.
    // Destroy is a normal virtual method with its own slot, and the destructor row comes straight
    // after it at 12. The two must not be merged or swapped, because a caller that uses Destroy by
    // position would then reach the destructor entry instead. The three find operations sit
    // together at 8 to 10, so a fourth one placed beside them would move Destroy and the
    // destructor.
    ExpectSlotOrder<IGPGraphSublist>("IGPGraphSublist", 0,
                                     {
                                         QXV_SLOT(IGPGraphSublist, Add),
                                         QXV_SLOT(IGPGraphSublist, Remove),
                                         QXV_SLOT(IGPGraphSublist, RemoveAll),
                                         QXV_SLOT(IGPGraphSublist, SelectIntersecting),
                                         QXV_SLOT(IGPGraphSublist, IsAllDeleted),
                                         QXV_SLOT(IGPGraphSublist, GetCount),
                                         QXV_SLOT(IGPGraphSublist, GetFirst),
                                         QXV_SLOT(IGPGraphSublist, CreateIterator),
                                         QXV_SLOT(IGPGraphSublist, FindLayerAt),
                                         QXV_SLOT(IGPGraphSublist, FindObjectAt),
                                         QXV_SLOT(IGPGraphSublist, FindByText),
                                         QXV_SLOT(IGPGraphSublist, Destroy),
                                         kDestructorRow,
                                     });
}

TEST(GraphSlotOrderTest, IGPGraphObjectIterator)
{
    // First, Next, IsEnd and GetCurrent take slots 0 to 3, the position pair 4 and 5, and Destroy
    // 6, with the destructor row at 7. Destroy is at 11 in the child list and 10 in the selection,
    // so its slot depends on the interface it is called through.
    ExpectSlotOrder<IGPGraphObjectIterator>("IGPGraphObjectIterator", 0,
                                            {
                                                QXV_SLOT(IGPGraphObjectIterator, First),
                                                QXV_SLOT(IGPGraphObjectIterator, Next),
                                                QXV_SLOT(IGPGraphObjectIterator, IsEnd),
                                                QXV_SLOT(IGPGraphObjectIterator, GetCurrent),
                                                QXV_SLOT(IGPGraphObjectIterator, GetPosition),
                                                QXV_SLOT(IGPGraphObjectIterator, SetPosition),
                                                QXV_SLOT(IGPGraphObjectIterator, Destroy),
                                                kDestructorRow,
                                            });
}

// The selection shares several method names with the child list, but the two tables do not line up
// beyond Add at slot 0.
TEST(GraphSlotOrderTest, IGPGraphSelection)
{
    // Toggle sits at 1, which puts Remove at 2 here against 1 in IGPGraphSublist, and
    // CreateIterator at 6 against 7. Code that mistook one interface for the other would call
    // Toggle where it meant Remove. The drawing operations are 8 and 9, Destroy is 10 and the
    // destructor row closes the list at 11.
    ExpectSlotOrder<IGPGraphSelection>("IGPGraphSelection", 0,
                                       {
                                           QXV_SLOT(IGPGraphSelection, Add),
                                           QXV_SLOT(IGPGraphSelection, Toggle),
                                           QXV_SLOT(IGPGraphSelection, Remove),
                                           QXV_SLOT(IGPGraphSelection, Clear),
                                           QXV_SLOT(IGPGraphSelection, GetCurrent),
                                           QXV_SLOT(IGPGraphSelection, SetCurrent),
                                           QXV_SLOT(IGPGraphSelection, CreateIterator),
                                           QXV_SLOT(IGPGraphSelection, GetTrackRects),
                                           QXV_SLOT(IGPGraphSelection, DrawTrackers),
                                           QXV_SLOT(IGPGraphSelection, DrawMoveTracking),
                                           QXV_SLOT(IGPGraphSelection, Destroy),
                                           kDestructorRow,
                                       });
}

TEST(GraphSlotOrderTest, IGPGraphRoot)
{
    // Register and Unregister are slots 0 and 1, and GetLayerList is 2. SetSlot at 3 comes before
    // GetSlot at 4, the reverse of the getter-first pairs in the plotter and tracker, so tidying
    // the declarations to match those would break this layout. The slots these two methods are
    // named for have nothing to do with the vtable slots checked here.
    ExpectSlotOrder<IGPGraphRoot>("IGPGraphRoot", 0,
                                  {
                                      QXV_SLOT(IGPGraphRoot, Register),
                                      QXV_SLOT(IGPGraphRoot, Unregister),
                                      QXV_SLOT(IGPGraphRoot, GetLayerList),
                                      QXV_SLOT(IGPGraphRoot, SetSlot),
                                      QXV_SLOT(IGPGraphRoot, GetSlot),
                                  });
}

// Unlike the object and the plotter, which also start at 22, the tracker's list ends in a
// destructor row.
TEST(GraphSlotOrderTest, IGPGraphTracker)
{
    // Two rows share a source line here, so read left to right and then down; reading by column
    // gives the wrong slots. The seven get and set pairs take 22 to 35: GetFrameColor is 22,
    // SetFrameColor 23, GetBandLineColor 24, and so on to SetHandleFill at 35. SetCursorForHit at
    // 36 looks like half of a pair but is followed by GetCreatePen at 37. DrawConnector at 41 and
    // DrawConnector2 at 44 are separate methods with other operations between them.
    // DrawPointHandle is 48 and the destructor row 49, so a 28th operation added at the end would
    // push the destructor to 50.
    ExpectSlotOrder<IGPGraphTracker>(
        "IGPGraphTracker", 22,
        {
            // Get and set of each colour field.
            QXV_SLOT(IGPGraphTracker, GetFrameColor),      QXV_SLOT(IGPGraphTracker, SetFrameColor),
            QXV_SLOT(IGPGraphTracker, GetBandLineColor),   QXV_SLOT(IGPGraphTracker, SetBandLineColor),
            QXV_SLOT(IGPGraphTracker, GetBandFillColor),   QXV_SLOT(IGPGraphTracker, SetBandFillColor),
            QXV_SLOT(IGPGraphTracker, GetMarkLineColor),   QXV_SLOT(IGPGraphTracker, SetMarkLineColor),
            QXV_SLOT(IGPGraphTracker, GetMarkFillColor),   QXV_SLOT(IGPGraphTracker, SetMarkFillColor),
            QXV_SLOT(IGPGraphTracker, GetHandleLineColor), QXV_SLOT(IGPGraphTracker, SetHandleLineColor),
            QXV_SLOT(IGPGraphTracker, GetHandleFill),      QXV_SLOT(IGPGraphTracker, SetHandleFill),
            QXV_SLOT(IGPGraphTracker, SetCursorForHit),    QXV_SLOT(IGPGraphTracker, GetCreatePen),
            QXV_SLOT(IGPGraphTracker, GetMovePen),         QXV_SLOT(IGPGraphTracker, DrawRubberBand),
            QXV_SLOT(IGPGraphTracker, DrawSizeFrame),      QXV_SLOT(IGPGraphTracker, DrawConnector),
            QXV_SLOT(IGPGraphTracker, DrawMoveFrame),      QXV_SLOT(IGPGraphTracker, DrawCenterMark),
            QXV_SLOT(IGPGraphTracker, DrawConnector2),     QXV_SLOT(IGPGraphTracker, DrawCreateFrame),
            QXV_SLOT(IGPGraphTracker, DrawHandleBand),     QXV_SLOT(IGPGraphTracker, DrawHandle),
            QXV_SLOT(IGPGraphTracker, DrawPointHandle),    kDestructorRow,
        });
}

} // namespace
