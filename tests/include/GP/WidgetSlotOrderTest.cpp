/*
 * Pins the order of virtual functions in the interfaces that widgets, their seats and the
 * arrangement are built on. Each test hands one interface to ExpectSlotOrder with the interface's
 * name, a number and a list of rows, and the order of the rows is the expectation itself. Compiled
 * callers reach a virtual function by its position in the table, so a function inserted, removed
 * or moved in a header shifts every one behind it without a compile error at the call. The tests
 * share no state and can run in any order. A deliberate change to an interface has to be made in
 * its list here as well.
 */
#include <gtest/gtest.h>

#include "GP/IGPArrangeAdjuster.h"
#include "GP/IGPArrangeBreakPoint.h"
#include "GP/IGPGridding.h"
#include "GP/IGPMapArea.h"
#include "GP/IGPMapManager.h"
#include "GP/IGPSeatRecorder.h"
#include "GP/IGPStateSupplier.h"
#include "GP/IGPWidget2.h"
#include "GP/IGPWidget2Chooser.h"
#include "GP/IGPWidgetBeginning.h"
#include "GP/IGPWidgetEventer.h"
#include "GP/IGPWidgetPlaceAgent.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWidgetSeatAdvance.h"
#include "GP/IGPWidgetSeatPath.h"
#include "GP/IGPWidgetVisiter.h"
#include "include/support/VirtualSlot.h"

// The slot order of widgets, seats, recorders and the objects of the arrangement; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// The widget interface has 56 rows, from GetId at row 0 to Refresh at row 55, counted from zero
// within this list. Related operations aren't always neighbours: HasRole is row 25 while SetRole
// is row 42, and NotifyParentShort at row 9 comes well before NotifyParent at row 23. Tidying such
// pairs together, here or in the header, would renumber everything between them, so the list has
// to keep the table's order and not a logical one.
TEST(WidgetSlotOrderTest, IGPWidget2)
{
    // The number passed is 22, as for IGPWidgetPlacer, IGPStateSupplier and IGPWidgetSeatPath,
    // where most other interfaces here pass 0. It is given apart from the rows, so the list starts
    // with the interface's own GetId and names nothing that comes before it. No destructor row
    // appears in this list, so Refresh is the last entry and a new operation at the end of the
    // interface would go below it.
    ExpectSlotOrder<IGPWidget2>("IGPWidget2", 22,
                                {
                                    QXV_SLOT(IGPWidget2, GetId),
                                    QXV_SLOT(IGPWidget2, SetId),
                                    QXV_SLOT(IGPWidget2, GetName),
                                    QXV_SLOT(IGPWidget2, SetName),
                                    QXV_SLOT(IGPWidget2, GetGPWindow),
                                    QXV_SLOT(IGPWidget2, GetGridding),
                                    QXV_SLOT(IGPWidget2, GetEnclosingSeat),
                                    QXV_SLOT(IGPWidget2, GetSeatObject),
                                    QXV_SLOT(IGPWidget2, GetDirection),
                                    QXV_SLOT(IGPWidget2, NotifyParentShort),
                                    QXV_SLOT(IGPWidget2, GetOwnerSeatCount),
                                    QXV_SLOT(IGPWidget2, GetSeatCount),
                                    QXV_SLOT(IGPWidget2, NewChildIterator),
                                    QXV_SLOT(IGPWidget2, NewSeatIteratorFor),
                                    QXV_SLOT(IGPWidget2, RemoveAllChildren),
                                    QXV_SLOT(IGPWidget2, GetWindowContext),
                                    QXV_SLOT(IGPWidget2, GetSeat),
                                    QXV_SLOT(IGPWidget2, GetEffectiveSeat),
                                    QXV_SLOT(IGPWidget2, GetSupplier),
                                    QXV_SLOT(IGPWidget2, GetArrangeSetting),
                                    QXV_SLOT(IGPWidget2, GetSuppliedScroller),
                                    QXV_SLOT(IGPWidget2, GetPopupper),
                                    QXV_SLOT(IGPWidget2, GetStringArray),
                                    QXV_SLOT(IGPWidget2, NotifyParent),
                                    QXV_SLOT(IGPWidget2, RequestFocus),
                                    QXV_SLOT(IGPWidget2, HasRole),
                                    QXV_SLOT(IGPWidget2, BubbleRequest),
                                    QXV_SLOT(IGPWidget2, OnMouseBubble),
                                    QXV_SLOT(IGPWidget2, HitTestPoint),
                                    QXV_SLOT(IGPWidget2, FindWidgetAt),
                                    QXV_SLOT(IGPWidget2, DrawInRect),
                                    QXV_SLOT(IGPWidget2, IsRequestTarget),
                                    QXV_SLOT(IGPWidget2, AdjustContextOffset),
                                    QXV_SLOT(IGPWidget2, GetParent),
                                    QXV_SLOT(IGPWidget2, RemoveChild),
                                    QXV_SLOT(IGPWidget2, GetScrollOffset),
                                    QXV_SLOT(IGPWidget2, GetDepth),
                                    QXV_SLOT(IGPWidget2, GetPager),
                                    QXV_SLOT(IGPWidget2, GetChildChooser),
                                    QXV_SLOT(IGPWidget2, IsOpaque),
                                    QXV_SLOT(IGPWidget2, DropSizeCacheUp),
                                    QXV_SLOT(IGPWidget2, GetInheritedAdjuster),
                                    QXV_SLOT(IGPWidget2, SetRole),
                                    QXV_SLOT(IGPWidget2, GetNameSpace),
                                    QXV_SLOT(IGPWidget2, GetControl),
                                    QXV_SLOT(IGPWidget2, GetIndex),
                                    QXV_SLOT(IGPWidget2, OnNeighbourLeaving),
                                    QXV_SLOT(IGPWidget2, RaiseEvent),
                                    QXV_SLOT(IGPWidget2, MoveChildSeat),
                                    QXV_SLOT(IGPWidget2, AdjustChildMove),
                                    QXV_SLOT(IGPWidget2, GetChildMove),
                                    QXV_SLOT(IGPWidget2, OnChildAttached),
                                    QXV_SLOT(IGPWidget2, OnChildDetached),
                                    QXV_SLOT(IGPWidget2, AddFocuser),
                                    QXV_SLOT(IGPWidget2, AskParent),
                                    QXV_SLOT(IGPWidget2, Refresh),
                                });
}

// The longest list in the file: 74 rows, from SetHorzMode at row 0 to NewFixedSeat at row 73. Rows
// 7 to 26 are ten getter and setter pairs, with each getter directly before its setter, so
// GetGapSetting is row 7 and SetGapSetting row 8, up to GetKeepsOrigin at 25 and SetKeepsOrigin at
// 26. That regularity doesn't hold for the whole table, so a row's place can't be worked out from
// its name.
TEST(WidgetSlotOrderTest, IGPWidgetPlacer)
{
    // Some setters stand far from their getters. SetMinSize and SetMaxSize are rows 2 and 3, but
    // GetMinSize and GetMaxSize are rows 38 and 39, and SetCrossBytes at row 6 has its singular
    // counterpart GetCrossByte at row 45. Near-identical names also sit side by side, such as
    // GetGap and GetGaps at rows 53 and 54, or TakesPartInFlow and TakesPart at rows 49 and 50.
    // Swapping two such rows is easy to overlook when reading, which is why each is written out.
    ExpectSlotOrder<IGPWidgetPlacer>("IGPWidgetPlacer", 22,
                                     {
                                         QXV_SLOT(IGPWidgetPlacer, SetHorzMode),
                                         QXV_SLOT(IGPWidgetPlacer, SetVertMode),
                                         QXV_SLOT(IGPWidgetPlacer, SetMinSize),
                                         QXV_SLOT(IGPWidgetPlacer, SetMaxSize),
                                         QXV_SLOT(IGPWidgetPlacer, GetAlign),
                                         QXV_SLOT(IGPWidgetPlacer, SetAlign),
                                         QXV_SLOT(IGPWidgetPlacer, SetCrossBytes),
                                         QXV_SLOT(IGPWidgetPlacer, GetGapSetting),
                                         QXV_SLOT(IGPWidgetPlacer, SetGapSetting),
                                         QXV_SLOT(IGPWidgetPlacer, GetDisplay),
                                         QXV_SLOT(IGPWidgetPlacer, SetDisplay),
                                         QXV_SLOT(IGPWidgetPlacer, GetLayer),
                                         QXV_SLOT(IGPWidgetPlacer, SetLayer),
                                         QXV_SLOT(IGPWidgetPlacer, GetMark),
                                         QXV_SLOT(IGPWidgetPlacer, SetMark),
                                         QXV_SLOT(IGPWidgetPlacer, IsFoldOpen),
                                         QXV_SLOT(IGPWidgetPlacer, SetFoldOpen),
                                         QXV_SLOT(IGPWidgetPlacer, GetPassAdjuster),
                                         QXV_SLOT(IGPWidgetPlacer, SetPassAdjuster),
                                         QXV_SLOT(IGPWidgetPlacer, GetIgnoreMargins),
                                         QXV_SLOT(IGPWidgetPlacer, SetIgnoreMargins),
                                         QXV_SLOT(IGPWidgetPlacer, GetStateOverride),
                                         QXV_SLOT(IGPWidgetPlacer, SetStateOverride),
                                         QXV_SLOT(IGPWidgetPlacer, GetPassMode),
                                         QXV_SLOT(IGPWidgetPlacer, SetPassMode),
                                         QXV_SLOT(IGPWidgetPlacer, GetKeepsOrigin),
                                         QXV_SLOT(IGPWidgetPlacer, SetKeepsOrigin),
                                         QXV_SLOT(IGPWidgetPlacer, GetRectByRequest),
                                         QXV_SLOT(IGPWidgetPlacer, GetRectInWindow),
                                         QXV_SLOT(IGPWidgetPlacer, GetRectInRoot),
                                         QXV_SLOT(IGPWidgetPlacer, GetWidgetId),
                                         QXV_SLOT(IGPWidgetPlacer, ClassifyInOwner),
                                         QXV_SLOT(IGPWidgetPlacer, AddTote),
                                         QXV_SLOT(IGPWidgetPlacer, MarkDirty),
                                         QXV_SLOT(IGPWidgetPlacer, ApplyToSelf),
                                         QXV_SLOT(IGPWidgetPlacer, GetAdvance),
                                         QXV_SLOT(IGPWidgetPlacer, GetArrangeType),
                                         QXV_SLOT(IGPWidgetPlacer, IsOutOfFlow),
                                         QXV_SLOT(IGPWidgetPlacer, GetMinSize),
                                         QXV_SLOT(IGPWidgetPlacer, GetMaxSize),
                                         QXV_SLOT(IGPWidgetPlacer, GetArrangeSize),
                                         QXV_SLOT(IGPWidgetPlacer, GetFixedSize),
                                         QXV_SLOT(IGPWidgetPlacer, GetConsultSize),
                                         QXV_SLOT(IGPWidgetPlacer, GetConsultMeasure),
                                         QXV_SLOT(IGPWidgetPlacer, GetFixedValue),
                                         QXV_SLOT(IGPWidgetPlacer, GetCrossByte),
                                         QXV_SLOT(IGPWidgetPlacer, IsHidden),
                                         QXV_SLOT(IGPWidgetPlacer, SetHidden),
                                         QXV_SLOT(IGPWidgetPlacer, IsShown),
                                         QXV_SLOT(IGPWidgetPlacer, TakesPartInFlow),
                                         QXV_SLOT(IGPWidgetPlacer, TakesPart),
                                         QXV_SLOT(IGPWidgetPlacer, IsFoldMarker),
                                         QXV_SLOT(IGPWidgetPlacer, MeasureSeat),
                                         QXV_SLOT(IGPWidgetPlacer, GetGap),
                                         QXV_SLOT(IGPWidgetPlacer, GetGaps),
                                         QXV_SLOT(IGPWidgetPlacer, GetMeasuredSize),
                                         QXV_SLOT(IGPWidgetPlacer, GetExtent),
                                         QXV_SLOT(IGPWidgetPlacer, GetRect),
                                         QXV_SLOT(IGPWidgetPlacer, GetTie),
                                         QXV_SLOT(IGPWidgetPlacer, GetMaxExtent),
                                         QXV_SLOT(IGPWidgetPlacer, GetStoredSize),
                                         QXV_SLOT(IGPWidgetPlacer, SetSize),
                                         QXV_SLOT(IGPWidgetPlacer, GrowSize),
                                         QXV_SLOT(IGPWidgetPlacer, Remeasure),
                                         QXV_SLOT(IGPWidgetPlacer, GetChildCachedSize),
                                         QXV_SLOT(IGPWidgetPlacer, SetChildCachedSize),
                                         QXV_SLOT(IGPWidgetPlacer, PlaceOnAxis),
                                         QXV_SLOT(IGPWidgetPlacer, DoHorzArrange),
                                         QXV_SLOT(IGPWidgetPlacer, DoVertArrange),
                                         QXV_SLOT(IGPWidgetPlacer, ExternalMatchesAxis),
                                         QXV_SLOT(IGPWidgetPlacer, HandOverToExternal),
                                         QXV_SLOT(IGPWidgetPlacer, IsDirectionSpacer),
                                         QXV_SLOT(IGPWidgetPlacer, SetDirectionSpacer),
                                         QXV_SLOT(IGPWidgetPlacer, NewFixedSeat),
                                     });
}

// This list has two parts: 27 published rows, from SetModes at row 0 to NewRelationIterator at row
// 26, and three rows appended behind them, GetClipPolicy, SetClipPolicy and GetAxisObject at rows
// 27 to 29. Appending leaves the earlier positions alone. Had GetClipPolicy been put beside the
// other getters, say after SetScaleMode at row 14, SetAligns would have moved from row 15 to row
// 16, and so would everything after it by one.
TEST(WidgetSlotOrderTest, IGPWidgetSeatAdvance)
{
    // The percent operations form a group of four whose order differs from the plain pairs around
    // it: GetPercentSet, GetPercent, SetPercent, then ClearPercentSet, at rows 7 to 10. The
    // setters with Shared in their names follow the setter they resemble, but not at a fixed
    // distance: SetModeShared is three rows after SetModes, while SetAlignShared and SetTagShared
    // come directly after SetAligns and SetTag.
    ExpectSlotOrder<IGPWidgetSeatAdvance>("IGPWidgetSeatAdvance", 0,
                                          {
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetModes),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetConsult),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetSubscribe),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetModeShared),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetOutOfFlow),
                                              QXV_SLOT(IGPWidgetSeatAdvance, GetWord),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetWord),
                                              QXV_SLOT(IGPWidgetSeatAdvance, GetPercentSet),
                                              QXV_SLOT(IGPWidgetSeatAdvance, GetPercent),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetPercent),
                                              QXV_SLOT(IGPWidgetSeatAdvance, ClearPercentSet),
                                              QXV_SLOT(IGPWidgetSeatAdvance, GetBounded),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetBounded),
                                              QXV_SLOT(IGPWidgetSeatAdvance, GetScaleMode),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetScaleMode),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetAligns),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetAlignShared),
                                              QXV_SLOT(IGPWidgetSeatAdvance, GetTag),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetTag),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetTagShared),
                                              QXV_SLOT(IGPWidgetSeatAdvance, GetAxisOptionB),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetAxisOptionB),
                                              QXV_SLOT(IGPWidgetSeatAdvance, GetAlignOverride),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetAlignOverride),
                                              QXV_SLOT(IGPWidgetSeatAdvance, AddRelation),
                                              QXV_SLOT(IGPWidgetSeatAdvance, RemoveRelation),
                                              QXV_SLOT(IGPWidgetSeatAdvance, NewRelationIterator),
                                              // Added after the published slots.
                                              QXV_SLOT(IGPWidgetSeatAdvance, GetClipPolicy),
                                              QXV_SLOT(IGPWidgetSeatAdvance, SetClipPolicy),
                                              QXV_SLOT(IGPWidgetSeatAdvance, GetAxisObject),
                                          });
}

// The destructor sits inside this table and not at its end: eleven operations come first, at rows
// 0 to 10, then kDestructorRow at row 11, then SetSpanH, SetSpanV, ShiftH and ShiftV at rows 12 to
// 15. Moving the destructor's declaration to the end of the interface, where many others have it,
// would pull those four forward and change what a compiled call to any of them reaches.
TEST(WidgetSlotOrderTest, IGPSeatRecorder)
{
    // C++ doesn't allow a pointer to a destructor, so it can't be named the way the other members
    // are and has a constant of its own, kDestructorRow. The row still has to be listed, because a
    // virtual destructor takes up room in the table like any other virtual function. Leaving it
    // out here would put SetSpanH at row 11 of the list, one row too early.
    ExpectSlotOrder<IGPSeatRecorder>("IGPSeatRecorder", 0,
                                     {
                                         QXV_SLOT(IGPSeatRecorder, GetSpan),
                                         QXV_SLOT(IGPSeatRecorder, GetLength),
                                         QXV_SLOT(IGPSeatRecorder, Place),
                                         QXV_SLOT(IGPSeatRecorder, PlaceNext),
                                         QXV_SLOT(IGPSeatRecorder, Shift),
                                         QXV_SLOT(IGPSeatRecorder, MoveBy),
                                         QXV_SLOT(IGPSeatRecorder, ShrinkAndPull),
                                         QXV_SLOT(IGPSeatRecorder, ShouldArrange),
                                         QXV_SLOT(IGPSeatRecorder, MarkArranged),
                                         QXV_SLOT(IGPSeatRecorder, KeepsPositions),
                                         QXV_SLOT(IGPSeatRecorder, SetBreakPoint),
                                         kDestructorRow,
                                         QXV_SLOT(IGPSeatRecorder, SetSpanH),
                                         QXV_SLOT(IGPSeatRecorder, SetSpanV),
                                         QXV_SLOT(IGPSeatRecorder, ShiftH),
                                         QXV_SLOT(IGPSeatRecorder, ShiftV),
                                     });
}

// Nineteen rows: eighteen operations from Add at row 0 to DrawAt at row 17, then the destructor at
// row 18. Add, TakeFirst and Next belong to a different group from RingAdd and RingNext, with
// ResetAll at row 2 and FinishAll at row 6 placed among them, so the groups are interleaved and
// not laid out one after the other.
TEST(WidgetSlotOrderTest, IGPWidgetPlaceAgent)
{
    // With the destructor last, an operation added behind it leaves all nineteen rows where they
    // are, whereas one added next to its relatives, for example another drawing operation after
    // DrawAt, pushes the destructor back. Code that deletes an object through this interface
    // depends on the destructor's position just as a caller of Draw depends on that of row 15.
    ExpectSlotOrder<IGPWidgetPlaceAgent>("IGPWidgetPlaceAgent", 0,
                                         {
                                             QXV_SLOT(IGPWidgetPlaceAgent, Add),
                                             QXV_SLOT(IGPWidgetPlaceAgent, TakeFirst),
                                             QXV_SLOT(IGPWidgetPlaceAgent, ResetAll),
                                             QXV_SLOT(IGPWidgetPlaceAgent, Next),
                                             QXV_SLOT(IGPWidgetPlaceAgent, RingAdd),
                                             QXV_SLOT(IGPWidgetPlaceAgent, RingNext),
                                             QXV_SLOT(IGPWidgetPlaceAgent, FinishAll),
                                             QXV_SLOT(IGPWidgetPlaceAgent, GetExternalFlag),
                                             QXV_SLOT(IGPWidgetPlaceAgent, GetSeatRect),
                                             QXV_SLOT(IGPWidgetPlaceAgent, CopySeatRect),
                                             QXV_SLOT(IGPWidgetPlaceAgent, MoveAll),
                                             QXV_SLOT(IGPWidgetPlaceAgent, MoveSeat),
                                             QXV_SLOT(IGPWidgetPlaceAgent, Measure),
                                             QXV_SLOT(IGPWidgetPlaceAgent, Arrange),
                                             QXV_SLOT(IGPWidgetPlaceAgent, Attach),
                                             QXV_SLOT(IGPWidgetPlaceAgent, Draw),
                                             QXV_SLOT(IGPWidgetPlaceAgent, DrawItem),
                                             QXV_SLOT(IGPWidgetPlaceAgent, DrawAt),
                                             kDestructorRow,
                                         });
}

// The three getters come in the order layer, display, mark. IGPWidgetPlacer has similarly named
// getters in another order, GetDisplay, GetLayer and GetMark at its rows 9, 11 and 13, so neither
// list can be used as a model for the other.
TEST(WidgetSlotOrderTest, IGPStateSupplier)
{
    // Of the four interfaces in this file that pass 22, this is the only one whose list has a
    // destructor row. It closes the list at row 3, after the three getters.
    ExpectSlotOrder<IGPStateSupplier>("IGPStateSupplier", 22,
                                      {
                                          QXV_SLOT(IGPStateSupplier, GetLayerValue),
                                          QXV_SLOT(IGPStateSupplier, GetDisplayValue),
                                          QXV_SLOT(IGPStateSupplier, GetMarkValue),
                                          kDestructorRow,
                                      });
}

// Fourteen rows, Compare at row 0 to Clear at row 13, with no destructor row. The four stepping
// operations are in the order First, Next, Previous, Last at rows 5 to 8, followed by IsAtEnd at
// row 9. IsEmpty and Contains then separate them from GetCurrent at row 12, so the operations used
// in walking a path aren't one unbroken run.
TEST(WidgetSlotOrderTest, IGPWidgetSeatPath)
{
    // CopyPath and ClonePath are neighbours at rows 1 and 2 and differ by little in name. If the
    // two changed places in the header, a caller built earlier would reach the other one, and
    // nothing in its own code would show it.
    ExpectSlotOrder<IGPWidgetSeatPath>("IGPWidgetSeatPath", 22,
                                       {
                                           QXV_SLOT(IGPWidgetSeatPath, Compare),
                                           QXV_SLOT(IGPWidgetSeatPath, CopyPath),
                                           QXV_SLOT(IGPWidgetSeatPath, ClonePath),
                                           QXV_SLOT(IGPWidgetSeatPath, Add),
                                           QXV_SLOT(IGPWidgetSeatPath, GetAt),
                                           QXV_SLOT(IGPWidgetSeatPath, First),
                                           QXV_SLOT(IGPWidgetSeatPath, Next),
                                           QXV_SLOT(IGPWidgetSeatPath, Previous),
                                           QXV_SLOT(IGPWidgetSeatPath, Last),
                                           QXV_SLOT(IGPWidgetSeatPath, IsAtEnd),
                                           QXV_SLOT(IGPWidgetSeatPath, IsEmpty),
                                           QXV_SLOT(IGPWidgetSeatPath, Contains),
                                           QXV_SLOT(IGPWidgetSeatPath, GetCurrent),
                                           QXV_SLOT(IGPWidgetSeatPath, Clear),
                                       });
}

// This interface lists AddRef and Release as its own first two rows, with 0 as the number passed.
// Destroy at row 2 and the destructor at row 3 are separate entries: one is an ordinary virtual
// function that can be named, the other the C++ destructor. Neither stands in for the other, so
// both rows must stay.
TEST(WidgetSlotOrderTest, IGPWidget2Chooser)
{
    // Ten operations follow the destructor, from GetCurrentValue at row 4 to NewIterator at row
    // 13, so their positions depend on the destructor staying virtual and staying in fourth place.
    // BeginBatch at row 8 and EndBatch at row 12 enclose Select, Unselect and Clear at rows 9 to
    // 11. A new selecting operation put between them would look natural but would move EndBatch
    // and NewIterator.
    ExpectSlotOrder<IGPWidget2Chooser>("IGPWidget2Chooser", 0,
                                       {
                                           QXV_SLOT(IGPWidget2Chooser, AddRef),
                                           QXV_SLOT(IGPWidget2Chooser, Release),
                                           QXV_SLOT(IGPWidget2Chooser, Destroy),
                                           kDestructorRow,
                                           QXV_SLOT(IGPWidget2Chooser, GetCurrentValue),
                                           QXV_SLOT(IGPWidget2Chooser, IsMultiple),
                                           QXV_SLOT(IGPWidget2Chooser, GetCurrentWidget),
                                           QXV_SLOT(IGPWidget2Chooser, GetCurrentSeat),
                                           QXV_SLOT(IGPWidget2Chooser, BeginBatch),
                                           QXV_SLOT(IGPWidget2Chooser, Select),
                                           QXV_SLOT(IGPWidget2Chooser, Unselect),
                                           QXV_SLOT(IGPWidget2Chooser, Clear),
                                           QXV_SLOT(IGPWidget2Chooser, EndBatch),
                                           QXV_SLOT(IGPWidget2Chooser, NewIterator),
                                       });
}

// Five rows, in which the two adding operations and the two reading operations are each paired:
// AddBreakPoint and AddSeatBreakPoint at rows 0 and 1, NextValue and NextSeat at rows 2 and 3,
// then the destructor at row 4.
TEST(WidgetSlotOrderTest, IGPArrangeBreakPoint)
{
    // Both adding rows are needed even though they name the same kind of operation. Merging them
    // into one would shift NextValue from row 2 to row 1, and a compiled caller asking for the
    // next value would then land on a different function.
    ExpectSlotOrder<IGPArrangeBreakPoint>(
        "IGPArrangeBreakPoint", 0,
        {
            QXV_SLOT(IGPArrangeBreakPoint, AddBreakPoint),
            // The add operation again, in the second slot the table gives it.
            QXV_SLOT(IGPArrangeBreakPoint, AddSeatBreakPoint),
            QXV_SLOT(IGPArrangeBreakPoint, NextValue),
            QXV_SLOT(IGPArrangeBreakPoint, NextSeat),
            kDestructorRow,
        });
}

// Reserved at row 4 is listed like any other operation because it occupies a slot whether or not
// anyone calls it. Being last, it moves nothing in this list, but without it the first operation
// added later would take row 4 and not row 5.
TEST(WidgetSlotOrderTest, IGPArrangeAdjuster)
{
    // AdjustItemSizes, AdjustPreferredSize and AdjustItemRect are rows 1 to 3, behind GetAdjuster
    // at row 0. The list has no destructor row.
    ExpectSlotOrder<IGPArrangeAdjuster>("IGPArrangeAdjuster", 0,
                                        {
                                            QXV_SLOT(IGPArrangeAdjuster, GetAdjuster),
                                            QXV_SLOT(IGPArrangeAdjuster, AdjustItemSizes),
                                            QXV_SLOT(IGPArrangeAdjuster, AdjustPreferredSize),
                                            QXV_SLOT(IGPArrangeAdjuster, AdjustItemRect),
                                            QXV_SLOT(IGPArrangeAdjuster, Reserved),
                                        });
}

// A single operation, Run, makes up the whole list, so the order within it can't go wrong. What
// remains to be pinned is where Run stands in the table, which makes the number passed alongside
// the list the part that matters.
TEST(WidgetSlotOrderTest, IGPWidgetBeginning)
{
    // This is the only test in the file that passes 2; the others pass 0 or 22. Copying a
    // neighbouring test as a template for a similar interface therefore means checking this
    // argument as well as the rows.
    ExpectSlotOrder<IGPWidgetBeginning>("IGPWidgetBeginning", 2,
                                        {
                                            QXV_SLOT(IGPWidgetBeginning, Run),
                                        });
}

// Two operations and the destructor: GetId at row 0, OnEvent at row 1 and the destructor at row 2.
// GetId is also the first row of IGPWidget2 and IGPMapArea, but each interface has a table of its
// own, so the shared name ties none of them together.
TEST(WidgetSlotOrderTest, IGPWidgetEventer)
{
    ExpectSlotOrder<IGPWidgetEventer>("IGPWidgetEventer", 0,
                                      {
                                          QXV_SLOT(IGPWidgetEventer, GetId),
                                          QXV_SLOT(IGPWidgetEventer, OnEvent),
                                          kDestructorRow,
                                      });
}

// The rows are IsStopped at row 0, then Enter, AfterEnter, BeforeLeave and Leave at rows 1 to 4.
// The last four mirror each other, the plain names outside and the After and Before names inside,
// so an alphabetical or by-phase regrouping would break the order.
TEST(WidgetSlotOrderTest, IGPWidgetVisiter)
{
    // No destructor row is listed, unlike for IGPWidgetEventer just above. Giving this interface a
    // virtual destructor would add to its table, and unless it were declared after Leave it would
    // move some of these five rows.
    ExpectSlotOrder<IGPWidgetVisiter>("IGPWidgetVisiter", 0,
                                      {
                                          QXV_SLOT(IGPWidgetVisiter, IsStopped),
                                          QXV_SLOT(IGPWidgetVisiter, Enter),
                                          QXV_SLOT(IGPWidgetVisiter, AfterEnter),
                                          QXV_SLOT(IGPWidgetVisiter, BeforeLeave),
                                          QXV_SLOT(IGPWidgetVisiter, Leave),
                                      });
}

// The row and column operations run in parallel: GetRowCount, GetRowWidget and GetRowHeight are
// rows 1 to 3, and GetColumnCount, GetColumnWidget and GetColumnWidth are rows 4 to 6. Each column
// operation is thus three rows after its row counterpart, so GetRowWidget at row 2 matches
// GetColumnWidget at row 5. A new row operation put after GetRowHeight would upset the column
// operations and all that follows.
TEST(WidgetSlotOrderTest, IGPGridding)
{
    // GetHeaderExtent stands alone at row 0, ahead of both groups. GetCellWidget, GetCellExtra and
    // AskOwner fill rows 7 to 9, and the destructor closes the list at row 10.
    ExpectSlotOrder<IGPGridding>("IGPGridding", 0,
                                 {
                                     QXV_SLOT(IGPGridding, GetHeaderExtent),
                                     QXV_SLOT(IGPGridding, GetRowCount),
                                     QXV_SLOT(IGPGridding, GetRowWidget),
                                     QXV_SLOT(IGPGridding, GetRowHeight),
                                     QXV_SLOT(IGPGridding, GetColumnCount),
                                     QXV_SLOT(IGPGridding, GetColumnWidget),
                                     QXV_SLOT(IGPGridding, GetColumnWidth),
                                     QXV_SLOT(IGPGridding, GetCellWidget),
                                     QXV_SLOT(IGPGridding, GetCellExtra),
                                     QXV_SLOT(IGPGridding, AskOwner),
                                     kDestructorRow,
                                 });
}

// As in IGPWidget2Chooser, Destroy and the destructor are two entries, here at rows 3 and 4. The
// map operations come in the order SetMap, RemoveMap, GetMap, so the getter is last of the three
// and not before its setter as in IGPMapArea.
TEST(WidgetSlotOrderTest, IGPMapManager)
{
    ExpectSlotOrder<IGPMapManager>("IGPMapManager", 0,
                                   {
                                       QXV_SLOT(IGPMapManager, SetMap),
                                       QXV_SLOT(IGPMapManager, RemoveMap),
                                       QXV_SLOT(IGPMapManager, GetMap),
                                       QXV_SLOT(IGPMapManager, Destroy),
                                       kDestructorRow,
                                   });
}

// Three getter and setter pairs fill rows 0 to 5, for the id, the unit and the flag, each with the
// getter first. GetRegion and GetAttributes at rows 6 and 7 have no setter in the list. Adding one
// directly after GetRegion would move GetAttributes to row 8; placed after GetAttributes it would
// move nothing.
TEST(WidgetSlotOrderTest, IGPMapArea)
{
    ExpectSlotOrder<IGPMapArea>("IGPMapArea", 0,
                                {
                                    QXV_SLOT(IGPMapArea, GetId),
                                    QXV_SLOT(IGPMapArea, SetId),
                                    QXV_SLOT(IGPMapArea, GetUnit),
                                    QXV_SLOT(IGPMapArea, SetUnit),
                                    QXV_SLOT(IGPMapArea, GetFlag),
                                    QXV_SLOT(IGPMapArea, SetFlag),
                                    QXV_SLOT(IGPMapArea, GetRegion),
                                    QXV_SLOT(IGPMapArea, GetAttributes),
                                });
}

} // namespace
