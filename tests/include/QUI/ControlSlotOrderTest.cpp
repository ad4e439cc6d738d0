/*
 * Pins the virtual slot number of the methods in the public control interfaces, so that a
 * reordered, inserted or dropped virtual shows up as a failing test instead of a call landing on
 * the wrong method. The tests share three running totals, which say where an interface's own slots
 * begin after those it inherits. Each test hands its interface, a starting slot and the methods in
 * expected order to ExpectSlotOrder. The tests keep no state between them and can run in any
 * order, but the totals tie them together: a change to a lower interface moves the start of those
 * built on it.
 */
#include <gtest/gtest.h>

#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiControlIterator.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiRowSource.h"
#include "include/support/VirtualSlot.h"

// The slot order of the public control interfaces and the kind tables; see note [virtual
// slots] in include/support/VirtualSlot.h.

namespace {

// Slots taken up before the first method of an interface that sits directly on the object base, so
// such an interface starts at slot 22, counting from zero.
constexpr int kObjectSlots = 22;
// 22 + 22 = 44. The second 22 is the number of rows in the IQuiBase test and is written by hand,
// so it must change along with that list.
constexpr int kBaseSlots = kObjectSlots + 22;
// 44 + 23 = 67, where 23 is the number of rows in the IQuiControl test. A virtual added there must
// be counted here too, or the IQuiControlX and IQuiControlY checks start from the wrong slot.
constexpr int kControlSlots = kBaseSlots + 23;

// IQuiConfiger starts at the same slot as IQuiBase but on a separate branch, so its eight methods,
// slots 22 to 29, add nothing to the running totals.
TEST(ControlSlotOrderTest, IQuiConfiger)
{
    // Position in the list is the expectation: the first row belongs at slot 22, and SetProperty,
    // the seventh, at 22 + 6 = 28. SetProperty is listed with its full signature, which picks out
    // one function where a bare name could stand for several overloads.
    ExpectSlotOrder<IQuiConfiger>(
        "IQuiConfiger", kObjectSlots,
        {
            QXV_SLOT(IQuiConfiger, IsPropertyTableEmpty),
            QXV_SLOT(IQuiConfiger, IsMethodTableEmpty),
            QXV_SLOT(IQuiConfiger, HasProperty),
            QXV_SLOT(IQuiConfiger, HasMethod),
            QXV_SLOT(IQuiConfiger, AddProperty),
            QXV_SLOT(IQuiConfiger, AddMethod),
            QXV_SLOT_OF(IQuiConfiger, SetProperty, int(const char*, IQuiControl*, IBDValue*, uintptr_t)),
            QXV_SLOT(IQuiConfiger, CallMethod),
        });
}

// These 22 rows fill slots 22 to 43, and that count is what kBaseSlots adds to kObjectSlots.
TEST(ControlSlotOrderTest, IQuiBase)
{
    // ReservedD has to keep its row although its name suggests no use: it holds slot 34, and
    // without it GetUserBag and the methods after it would each move down by one.
    ExpectSlotOrder<IQuiBase>("IQuiBase", kObjectSlots,
                              {
                                  QXV_SLOT(IQuiBase, AddEventHandler),
                                  QXV_SLOT(IQuiBase, RemoveEventHandler),
                                  QXV_SLOT(IQuiBase, RaiseEvent),
                                  QXV_SLOT(IQuiBase, GetGui),
                                  QXV_SLOT(IQuiBase, GetGPWindow),
                                  QXV_SLOT(IQuiBase, GetID),
                                  QXV_SLOT(IQuiBase, SetID),
                                  QXV_SLOT(IQuiBase, GetName),
                                  QXV_SLOT(IQuiBase, SetName),
                                  QXV_SLOT(IQuiBase, GetValue),
                                  QXV_SLOT(IQuiBase, SetValue),
                                  QXV_SLOT(IQuiBase, SetDefaultContent),
                                  QXV_SLOT(IQuiBase, ReservedD),
                                  QXV_SLOT(IQuiBase, GetUserBag),
                                  QXV_SLOT(IQuiBase, FindWidgetAt),
                                  QXV_SLOT(IQuiBase, FindControlAt),
                                  QXV_SLOT(IQuiBase, FindControlByPath),
                                  QXV_SLOT(IQuiBase, FindControl),
                                  QXV_SLOT(IQuiBase, FindControlById),
                                  QXV_SLOT(IQuiBase, TestWidget),
                                  QXV_SLOT(IQuiBase, GetParent),
                                  QXV_SLOT(IQuiBase, GetWindow),
                              });
}

// Covers the 23 slots that IQuiControl adds after IQuiBase, 44 to 66. The closing check on Destroy
// is separate because that method is inherited: it must share the object base's slot, and would
// not if a changed signature turned it into a new virtual.
TEST(ControlSlotOrderTest, IQuiControl)
{
    // CreateChildIterator and Clone are given with their signatures, which fixes the return type
    // as well as the arguments. They belong at slots 53 and 59.
    ExpectSlotOrder<IQuiControl>(
        "IQuiControl", kBaseSlots,
        {
            QXV_SLOT(IQuiControl, GetSeat),
            QXV_SLOT(IQuiControl, GetEventHandler),
            QXV_SLOT(IQuiControl, GetPassEventsToParent),
            QXV_SLOT(IQuiControl, SetPassEventsToParent),
            QXV_SLOT(IQuiControl, GetMark),
            QXV_SLOT(IQuiControl, SetMark),
            QXV_SLOT(IQuiControl, GetStateFlag),
            QXV_SLOT(IQuiControl, SetStateFlag),
            QXV_SLOT(IQuiControl, PassOption),
            QXV_SLOT_OF(IQuiControl, CreateChildIterator, IQuiControlIterator * (uint32_t)),
            QXV_SLOT(IQuiControl, AddChild),
            QXV_SLOT(IQuiControl, InsertChild),
            QXV_SLOT(IQuiControl, RemoveSeat),
            QXV_SLOT(IQuiControl, AddChildCopy),
            QXV_SLOT(IQuiControl, MergeChildren),
            QXV_SLOT_OF(IQuiControl, Clone, IQuiControl * ()),
            QXV_SLOT(IQuiControl, GetChildByName),
            QXV_SLOT(IQuiControl, GetChildById),
            QXV_SLOT(IQuiControl, FindSeatOfKind),
            QXV_SLOT(IQuiControl, IsLayoutFlagged),
            QXV_SLOT(IQuiControl, ClearItems),
            QXV_SLOT(IQuiControl, PropagateToChildren),
            QXV_SLOT(IQuiControl, PassToSeats),
        });
    // Destroy is IQXVObject's own slot, which a control answers by deleting itself.
    EXPECT_EQ(VirtualSlotOf(&IQuiControl::Destroy), VirtualSlotOf(&IQXVObject::Destroy));
}

// Both interfaces extend IQuiControl independently, so both start at slot 67. The same number
// therefore means different methods in each: slot 67 is SetHorzHint in one and GetControl in the
// other, and a pointer to one cannot stand in for the other.
TEST(ControlSlotOrderTest, IQuiControlXAndY)
{
    // Runs from slot 67 to 88. Getters and setters are separate rows, so swapping a pair's
    // declarations fails the test even though the total stays the same. ReservedF holds slot 86
    // and keeps Redraw at 87.
    ExpectSlotOrder<IQuiControlX>("IQuiControlX", kControlSlots,
                                  {
                                      QXV_SLOT(IQuiControlX, SetHorzHint),
                                      QXV_SLOT(IQuiControlX, SetVertHint),
                                      QXV_SLOT(IQuiControlX, SetHints),
                                      QXV_SLOT(IQuiControlX, SetMargins),
                                      QXV_SLOT(IQuiControlX, SetMarginsHV),
                                      QXV_SLOT(IQuiControlX, GetHorzVisiblePercent),
                                      QXV_SLOT(IQuiControlX, SetHorzVisiblePercent),
                                      QXV_SLOT(IQuiControlX, GetVertVisiblePercent),
                                      QXV_SLOT(IQuiControlX, SetVertVisiblePercent),
                                      QXV_SLOT(IQuiControlX, GetVisibility),
                                      QXV_SLOT(IQuiControlX, SetVisibility),
                                      QXV_SLOT(IQuiControlX, GetListed),
                                      QXV_SLOT(IQuiControlX, SetListed),
                                      QXV_SLOT(IQuiControlX, GetOptionA),
                                      QXV_SLOT(IQuiControlX, SetOptionA),
                                      QXV_SLOT(IQuiControlX, GetOptionB),
                                      QXV_SLOT(IQuiControlX, SetOptionB),
                                      QXV_SLOT(IQuiControlX, GetOptionC),
                                      QXV_SLOT(IQuiControlX, SetOptionC),
                                      QXV_SLOT(IQuiControlX, ReservedF),
                                      QXV_SLOT(IQuiControlX, Redraw),
                                      QXV_SLOT(IQuiControlX, SetHoverTracking),
                                  });
    // Only two slots, 67 and 68, follow the inherited ones.
    ExpectSlotOrder<IQuiControlY>("IQuiControlY", kControlSlots,
                                  {
                                      QXV_SLOT(IQuiControlY, GetControl),
                                      QXV_SLOT(IQuiControlY, SetControl),
                                  });
}

// An event interface with no inherited slots in front, so its 23 handlers take 0 to 22.
TEST(ControlSlotOrderTest, IQuiControlEvent)
{
    // The order is irregular and must not be tidied: OnDrag, at slot 15, stands well apart from
    // OnDragStart at 4 and OnDragEnd at 5. OnSpare holds slot 3, so removing it would shift the
    // later handlers.
    ExpectSlotOrder<IQuiControlEvent>("IQuiControlEvent", 0,
                                      {
                                          QXV_SLOT(IQuiControlEvent, OnPress),
                                          QXV_SLOT(IQuiControlEvent, OnClick),
                                          QXV_SLOT(IQuiControlEvent, OnRelease),
                                          QXV_SLOT(IQuiControlEvent, OnSpare),
                                          QXV_SLOT(IQuiControlEvent, OnDragStart),
                                          QXV_SLOT(IQuiControlEvent, OnDragEnd),
                                          QXV_SLOT(IQuiControlEvent, OnIndexChanging),
                                          QXV_SLOT(IQuiControlEvent, OnIndexChanged),
                                          QXV_SLOT(IQuiControlEvent, OnOpenChanging),
                                          QXV_SLOT(IQuiControlEvent, OnOpenChanged),
                                          QXV_SLOT(IQuiControlEvent, OnSelectionChanging),
                                          QXV_SLOT(IQuiControlEvent, OnSelectionChanged),
                                          QXV_SLOT(IQuiControlEvent, OnSeatMoved),
                                          QXV_SLOT(IQuiControlEvent, OnValueChanging),
                                          QXV_SLOT(IQuiControlEvent, OnValueChanged),
                                          QXV_SLOT(IQuiControlEvent, OnDrag),
                                          QXV_SLOT(IQuiControlEvent, OnDragOver),
                                          QXV_SLOT(IQuiControlEvent, OnDrop),
                                          QXV_SLOT(IQuiControlEvent, OnKeyDown),
                                          QXV_SLOT(IQuiControlEvent, OnKeyMessage),
                                          QXV_SLOT(IQuiControlEvent, OnGotFocus),
                                          QXV_SLOT(IQuiControlEvent, OnLostFocus),
                                          QXV_SLOT(IQuiControlEvent, OnCustomEvent),
                                      });
}

// Here the destructor is itself virtual and takes a place in the table, so it is checked along
// with the named methods.
TEST(ControlSlotOrderTest, IQuiControlIterator)
{
    // C++ does not allow taking the address of a destructor, so kDestructorRow stands in for a
    // method row. Its place matters like the others: sixth in the list means slot 5, after Destroy
    // at 4.
    ExpectSlotOrder<IQuiControlIterator>("IQuiControlIterator", 0,
                                         {
                                             QXV_SLOT(IQuiControlIterator, Begin),
                                             QXV_SLOT(IQuiControlIterator, Next),
                                             QXV_SLOT(IQuiControlIterator, IsAtEnd),
                                             QXV_SLOT(IQuiControlIterator, GetCurrent),
                                             QXV_SLOT(IQuiControlIterator, Destroy),
                                             kDestructorRow,
                                         });
}

// A single method at slot 0. The check still has a use, since a virtual declared ahead of
// OnRowsInView, or a base class with virtuals of its own, would push it off that slot.
TEST(ControlSlotOrderTest, IQuiRowSource)
{
    ExpectSlotOrder<IQuiRowSource>("IQuiRowSource", 0, {QXV_SLOT(IQuiRowSource, OnRowsInView)});
}

} // namespace
