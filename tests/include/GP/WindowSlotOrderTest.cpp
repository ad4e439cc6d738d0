/*
 * Pins the virtual table layout of the window, notifier, dragger and cursor interfaces by passing
 * each one's expected operations, in order, to ExpectSlotOrder. A compiled virtual call reaches
 * its function by table position and not by name, so moving a declaration breaks callers that were
 * built against the old order even though everything still compiles. The second argument is the
 * number of slots that come before the first listed row. Each test stands alone and shares no
 * state with the others, so they can run in any order or singly.
 */
#include <gtest/gtest.h>

#include "GP/CGPWindowNotifier.h"
#include "GP/IGPAddinWindow.h"
#include "GP/IGPCursorSupplier.h"
#include "GP/IGPDragSourceCallback.h"
#include "GP/IGPWidgetDragger.h"
#include "GP/IGPWindow.h"
#include "GP/IGPWindowDragger.h"
#include "GP/IGPWindowNotifier.h"
#include "include/support/VirtualSlot.h"

// The slot order of native windows, their owners and the drag callbacks; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// A full table counted from slot 0: GetPlatform is 0, Rearrange is 7, Create is 28 and Close is
// 40, with the destructor row after it. An operation inserted in the middle pushes every later one
// down by a place. Put one in front of Create, for example, and a caller compiled to use slot 28
// would run the new operation instead.
TEST(WindowSlotOrderTest, IGPWindow)
{
    // The type is spelled out three ways: as the template argument, as the string and as the first
    // macro argument of each row. When a test is copied for another interface, all of them have to
    // change together.
    ExpectSlotOrder<IGPWindow>("IGPWindow", 0,
                               {
                                   QXV_SLOT(IGPWindow, GetPlatform),
                                   QXV_SLOT(IGPWindow, GetHandle),
                                   QXV_SLOT(IGPWindow, GetSurface),
                                   QXV_SLOT(IGPWindow, GetPublisher),
                                   QXV_SLOT(IGPWindow, GetParent),
                                   QXV_SLOT(IGPWindow, GetUserFlags),
                                   QXV_SLOT(IGPWindow, SetUserFlags),
                                   QXV_SLOT(IGPWindow, Rearrange),
                                   QXV_SLOT(IGPWindow, AttachInputContext),
                                   QXV_SLOT(IGPWindow, SetCompositionPoint),
                                   QXV_SLOT(IGPWindow, DetachInputContext),
                                   QXV_SLOT(IGPWindow, TrackDrag),
                                   QXV_SLOT(IGPWindow, DoDragDrop),
                                   QXV_SLOT(IGPWindow, EnableDropTarget),
                                   QXV_SLOT(IGPWindow, GetDCSurface),
                                   QXV_SLOT(IGPWindow, ReleaseDCSurface),
                                   QXV_SLOT(IGPWindow, GetCursorPos),
                                   QXV_SLOT(IGPWindow, ClientToScreenPoint),
                                   QXV_SLOT(IGPWindow, ClientToScreenRect),
                                   QXV_SLOT(IGPWindow, IsVisible),
                                   QXV_SLOT(IGPWindow, IsActiveAndEnabled),
                                   QXV_SLOT(IGPWindow, HasTransparenceObject),
                                   QXV_SLOT(IGPWindow, CanOwnWindows),
                                   QXV_SLOT(IGPWindow, Flash),
                                   QXV_SLOT(IGPWindow, AddIconFile),
                                   QXV_SLOT(IGPWindow, ClearIconFiles),
                                   QXV_SLOT(IGPWindow, AnimateIcon),
                                   QXV_SLOT(IGPWindow, SetCursorImage),
                                   QXV_SLOT(IGPWindow, Create),
                                   QXV_SLOT(IGPWindow, Center),
                                   QXV_SLOT(IGPWindow, ShowModal),
                                   QXV_SLOT(IGPWindow, Show),
                                   QXV_SLOT(IGPWindow, GetMonitorWorkArea),
                                   QXV_SLOT(IGPWindow, Redraw),
                                   QXV_SLOT(IGPWindow, ReservedNotify),
                                   QXV_SLOT(IGPWindow, SetTitle),
                                   QXV_SLOT(IGPWindow, SetIconFile),
                                   QXV_SLOT(IGPWindow, Minimize),
                                   QXV_SLOT(IGPWindow, Restore),
                                   QXV_SLOT(IGPWindow, ToggleMaximize),
                                   QXV_SLOT(IGPWindow, Close),
                                   kDestructorRow,
                               });
}

// The rows are laid out two to a line and read left to right, then down: OnRearrange is 0, OnPaint
// 1, OnClickOutside 2, and OnClosed 24. Reading down a column gives the wrong order.
TEST(WindowSlotOrderTest, IGPWindowNotifier)
{
    // The destructor row sits between OnClosed and the three Reserved entries, so the destructor
    // must be declared there and not at the end of the class. The Reserved entries hold table
    // positions like any other operation; dropping one would move whatever is declared after it.
    ExpectSlotOrder<IGPWindowNotifier>(
        "IGPWindowNotifier", 0,
        {
            QXV_SLOT(IGPWindowNotifier, OnRearrange),     QXV_SLOT(IGPWindowNotifier, OnPaint),
            QXV_SLOT(IGPWindowNotifier, OnClickOutside),  QXV_SLOT(IGPWindowNotifier, OnMouseDown),
            QXV_SLOT(IGPWindowNotifier, OnMouseUp),       QXV_SLOT(IGPWindowNotifier, OnMouseDoubleClick),
            QXV_SLOT(IGPWindowNotifier, OnMouseEnter),    QXV_SLOT(IGPWindowNotifier, OnMouseMove),
            QXV_SLOT(IGPWindowNotifier, OnMouseLeave),    QXV_SLOT(IGPWindowNotifier, OnMouseWheel),
            QXV_SLOT(IGPWindowNotifier, OnDragDrop),      QXV_SLOT(IGPWindowNotifier, OnKey),
            QXV_SLOT(IGPWindowNotifier, OnText),          QXV_SLOT(IGPWindowNotifier, HitTest),
            QXV_SLOT(IGPWindowNotifier, OnHitTested),     QXV_SLOT(IGPWindowNotifier, OnActivation),
            QXV_SLOT(IGPWindowNotifier, OnActivated),     QXV_SLOT(IGPWindowNotifier, OnDeactivated),
            QXV_SLOT(IGPWindowNotifier, OnLayoutPause),   QXV_SLOT(IGPWindowNotifier, QueryLeave),
            QXV_SLOT(IGPWindowNotifier, OnBeforeCreate),  QXV_SLOT(IGPWindowNotifier, OnAfterCreate),
            QXV_SLOT(IGPWindowNotifier, OnBeforeDestroy), QXV_SLOT(IGPWindowNotifier, OnAfterDestroy),
            QXV_SLOT(IGPWindowNotifier, OnClosed),        kDestructorRow,
            QXV_SLOT(IGPWindowNotifier, Reserved1),       QXV_SLOT(IGPWindowNotifier, Reserved2),
            QXV_SLOT(IGPWindowNotifier, Reserved3),
        });
}

// The window object's notification part derives from this base, which only answers the
// notifier's operations with defaults.
TEST(WindowSlotOrderTest, CGPWindowNotifier)
{
    // The empty list says that this class adds no slot of its own: overriding an inherited virtual
    // reuses the slot of the base. The starting count is computed from the interface and not
    // written as a number, so it follows when IGPWindowNotifier grows. A new virtual declared in
    // this class would need a row here.
    ExpectSlotOrder<CGPWindowNotifier>("CGPWindowNotifier", VirtualSlotCount<IGPWindowNotifier>(), {});
}

// Operations can be appended behind a destructor without moving the earlier ones: CreateWindow to
// MoveTo keep slots 0 to 4, whatever follows them.
TEST(WindowSlotOrderTest, IGPAddinWindow)
{
    // The slot numbers after the destructor depend on the platform. The Microsoft ABI gives a
    // virtual destructor one table entry and the Itanium ABI, used by GCC and Clang elsewhere,
    // gives it two, so DestroyWindow lands on slot 6 or 7. Listing the destructor as a row keeps
    // such numbers out of the test.
    ExpectSlotOrder<IGPAddinWindow>("IGPAddinWindow", 0,
                                    {
                                        QXV_SLOT(IGPAddinWindow, CreateWindow),
                                        QXV_SLOT(IGPAddinWindow, SetParent),
                                        QXV_SLOT(IGPAddinWindow, Hide),
                                        QXV_SLOT(IGPAddinWindow, GetRect),
                                        QXV_SLOT(IGPAddinWindow, MoveTo),
                                        kDestructorRow,
                                        // Added after the published slots.
                                        QXV_SLOT(IGPAddinWindow, DestroyWindow),
                                        QXV_SLOT(IGPAddinWindow, SetDestroyNotice),
                                    });
}

// There is no destructor row, so the list describes a table of just three operations, 0 to 2.
// Giving the interface a virtual destructor would add table entries that this list has no row for.
TEST(WindowSlotOrderTest, IGPDragSourceCallback)
{
    ExpectSlotOrder<IGPDragSourceCallback>("IGPDragSourceCallback", 0,
                                           {
                                               QXV_SLOT(IGPDragSourceCallback, OnDropped),
                                               QXV_SLOT(IGPDragSourceCallback, OnCancelled),
                                               QXV_SLOT(IGPDragSourceCallback, GiveFeedback),
                                           });
}

// Also without a destructor row: Begin, Move and End take slots 0, 1 and 2.
TEST(WindowSlotOrderTest, IGPWindowDragger)
{
    ExpectSlotOrder<IGPWindowDragger>("IGPWindowDragger", 0,
                                      {
                                          QXV_SLOT(IGPWindowDragger, Begin),
                                          QXV_SLOT(IGPWindowDragger, Move),
                                          QXV_SLOT(IGPWindowDragger, End),
                                      });
}

// The reference counting pair comes after both lookups, at slots 2 and 3, and the destructor
// follows Release. FindCursor and FindCursorEx are separate slots, so exchanging their
// declarations would send a compiled caller to the other one.
TEST(WindowSlotOrderTest, IGPCursorSupplier)
{
    ExpectSlotOrder<IGPCursorSupplier>("IGPCursorSupplier", 0,
                                       {
                                           QXV_SLOT(IGPCursorSupplier, FindCursor),
                                           QXV_SLOT(IGPCursorSupplier, FindCursorEx),
                                           QXV_SLOT(IGPCursorSupplier, AddRef),
                                           QXV_SLOT(IGPCursorSupplier, Release),
                                           kDestructorRow,
                                       });
}

// OnDropped and OnCancelled also appear in IGPDragSourceCallback, but there they are slots 0 and 1
// and here 29 and 30. Sharing a name does not make two tables interchangeable.
TEST(WindowSlotOrderTest, IGPWidgetDragger)
{
    // Counting starts after 22 earlier slots, so FillDragData is expected at 22 and OnDragEnded,
    // the tenth row, at 31. The 22 is a literal: if the number of slots ahead of FillDragData
    // changes, it has to be updated by hand, or every row here is compared with the wrong
    // position.
    ExpectSlotOrder<IGPWidgetDragger>("IGPWidgetDragger", 22,
                                      {
                                          QXV_SLOT(IGPWidgetDragger, FillDragData),
                                          QXV_SLOT(IGPWidgetDragger, GetDragImage),
                                          QXV_SLOT(IGPWidgetDragger, GetStyleForPress),
                                          QXV_SLOT(IGPWidgetDragger, GetSizeTypeAt),
                                          QXV_SLOT(IGPWidgetDragger, GetDraggedWidgets),
                                          QXV_SLOT(IGPWidgetDragger, GetWidgetAt),
                                          QXV_SLOT(IGPWidgetDragger, GetThreshold),
                                          QXV_SLOT(IGPWidgetDragger, OnDropped),
                                          QXV_SLOT(IGPWidgetDragger, OnCancelled),
                                          QXV_SLOT(IGPWidgetDragger, OnDragEnded),
                                      });
}

} // namespace
