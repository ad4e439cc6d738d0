/*
 * Checks where the methods of each behaviour interface sit in its virtual table, with one test and
 * one ordered list per interface. Most lists start from a named count, so they describe just the
 * slots an interface adds after those it builds on. Choosing the right count matters as much as
 * the row order: a wrong one displaces the whole list. A virtual method added to a common base
 * moves the rows of the kinds built on it, and the matching count has to move with it. The tests
 * share no state, and below a position written as +n means n slots after the start.
 */
#include <gtest/gtest.h>

#include "QUI/IQuiActionButton.h"
#include "QUI/IQuiActionButtonBinding.h"
#include "QUI/IQuiAddin.h"
#include "QUI/IQuiAnimator.h"
#include "QUI/IQuiButton.h"
#include "QUI/IQuiCalendar.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiClicker.h"
#include "QUI/IQuiDoodle.h"
#include "QUI/IQuiDragger.h"
#include "QUI/IQuiDraggerCallback.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiDropper.h"
#include "QUI/IQuiEmerger.h"
#include "QUI/IQuiFlash.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiMouser.h"
#include "QUI/IQuiPopup.h"
#include "QUI/IQuiSelector.h"
#include "QUI/IQuiSplitter.h"
#include "include/support/QuiSlotCounts.h"
#include "include/support/VirtualSlot.h"

// The slot order of the behaviour kinds: action binding, buttons, pointer behaviours,
// popups, effects, splitter, calendar, frame, addin and doodle; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// The list starts at 0, so the first twelve rows are absolute positions. They form four groups of
// three, each with a plain, a Widget and a Control form: BindNext is at 0, BindPrevious at 3,
// BindDirection at 6 and Unbind at 9. A new form added to one group would shift the groups behind
// it.
TEST(BehaviourKindSlotOrderTest, IQuiActionButtonBinding)
{
    // The outer object supplies the widget through the protected last slot.
    struct Access : IQuiActionButtonBinding
    {
        using IQuiActionButtonBinding::GetActionButtonWidget;
    };
    // The destructor stands between UnbindControl at 11 and the protected method, so the last row
    // depends on how many slots a destructor takes: one under the Microsoft C++ ABI, two under the
    // Itanium one. The last row takes its member pointer through Access because naming a protected
    // member of the interface directly from the test would not compile. The using declaration only
    // changes access; it adds no virtual method, and no Access object is created.
    ExpectSlotOrder<IQuiActionButtonBinding>(
        "IQuiActionButtonBinding", 0,
        {
            QXV_SLOT(IQuiActionButtonBinding, BindNext),
            QXV_SLOT(IQuiActionButtonBinding, BindNextWidget),
            QXV_SLOT(IQuiActionButtonBinding, BindNextControl),
            QXV_SLOT(IQuiActionButtonBinding, BindPrevious),
            QXV_SLOT(IQuiActionButtonBinding, BindPreviousWidget),
            QXV_SLOT(IQuiActionButtonBinding, BindPreviousControl),
            QXV_SLOT(IQuiActionButtonBinding, BindDirection),
            QXV_SLOT(IQuiActionButtonBinding, BindDirectionWidget),
            QXV_SLOT(IQuiActionButtonBinding, BindDirectionControl),
            QXV_SLOT(IQuiActionButtonBinding, Unbind),
            QXV_SLOT(IQuiActionButtonBinding, UnbindWidget),
            QXV_SLOT(IQuiActionButtonBinding, UnbindControl),
            kDestructorRow,
            (SlotRow{"GetActionButtonWidget", VirtualSlotOf(&Access::GetActionButtonWidget)}),
        });
}

// Five getter and setter pairs follow the slots counted by kQuiControlYSlots, with the getter
// first in each. GetKeepCursor is therefore at +0 and SetPassDragEnd at +9. The action button's
// list picks up from kQuiButtonSlots, so a method added here also affects that test.
TEST(BehaviourKindSlotOrderTest, IQuiButton)
{
    ExpectSlotOrder<IQuiButton>("IQuiButton", kQuiControlYSlots,
                                {
                                    QXV_SLOT(IQuiButton, GetKeepCursor),
                                    QXV_SLOT(IQuiButton, SetKeepCursor),
                                    QXV_SLOT(IQuiButton, GetPassInput),
                                    QXV_SLOT(IQuiButton, SetPassInput),
                                    QXV_SLOT(IQuiButton, GetShareMouse),
                                    QXV_SLOT(IQuiButton, SetShareMouse),
                                    QXV_SLOT(IQuiButton, GetHoverWithInner),
                                    QXV_SLOT(IQuiButton, SetHoverWithInner),
                                    QXV_SLOT(IQuiButton, GetPassDragEnd),
                                    QXV_SLOT(IQuiButton, SetPassDragEnd),
                                });
}

// The start is kQuiButtonSlots rather than the control count used for the plain button, because
// these rows come after the button's own. Starting from kQuiControlYSlots would lay them over the
// button's first three rows, with GetBinding expected where GetKeepCursor belongs.
TEST(BehaviourKindSlotOrderTest, IQuiActionButton)
{
    ExpectSlotOrder<IQuiActionButton>("IQuiActionButton", kQuiButtonSlots,
                                      {
                                          QXV_SLOT(IQuiActionButton, GetBinding),
                                          QXV_SLOT(IQuiActionButton, GetFireOnDoubleClick),
                                          QXV_SLOT(IQuiActionButton, SetFireOnDoubleClick),
                                      });
}

// This kind counts from kQuiControlXSlots, as the splitter and the calendar do, and not from the Y
// count used by most of the others. Taking the wrong one of the two would misplace the rows
// whenever the counts differ.
TEST(BehaviourKindSlotOrderTest, IQuiChanger)
{
    // GetBinding closes the list at +8, while the action button has a method of the same name as
    // its first row. A binding has to be fetched through the interface the object really has,
    // since the slot differs between the two.
    ExpectSlotOrder<IQuiChanger>("IQuiChanger", kQuiControlXSlots,
                                 {
                                     QXV_SLOT(IQuiChanger, AddFace),
                                     QXV_SLOT(IQuiChanger, RemoveFace),
                                     QXV_SLOT(IQuiChanger, GetDrawAlways),
                                     QXV_SLOT(IQuiChanger, SetDrawAlways),
                                     QXV_SLOT(IQuiChanger, IsAlternateShown),
                                     QXV_SLOT(IQuiChanger, ShowPosition),
                                     QXV_SLOT(IQuiChanger, GetAlternate),
                                     QXV_SLOT(IQuiChanger, SetAlternate),
                                     QXV_SLOT(IQuiChanger, GetBinding),
                                 });
}

// Two rows from the Y count, the same start and length as the selector's list. The layouts are
// alike in shape, so a call made through the wrong one of these interfaces would still hit a valid
// slot, but a method with another meaning.
TEST(BehaviourKindSlotOrderTest, IQuiClicker)
{
    ExpectSlotOrder<IQuiClicker>("IQuiClicker", kQuiControlYSlots,
                                 {
                                     QXV_SLOT(IQuiClicker, GetAreaProvider),
                                     QXV_SLOT(IQuiClicker, SetAreaProvider),
                                 });
}

// Three pairs here share their names with the button's, yet sit two slots later because the
// IgnoreButtons pair comes first. GetKeepCursor is at +2 here and at +0 in the button, and
// GetShareMouse is at +6 here against +4 there. The rows must not be copied from one list to the
// other.
TEST(BehaviourKindSlotOrderTest, IQuiMouser)
{
    ExpectSlotOrder<IQuiMouser>("IQuiMouser", kQuiControlYSlots,
                                {
                                    QXV_SLOT(IQuiMouser, GetIgnoreButtons),
                                    QXV_SLOT(IQuiMouser, SetIgnoreButtons),
                                    QXV_SLOT(IQuiMouser, GetKeepCursor),
                                    QXV_SLOT(IQuiMouser, SetKeepCursor),
                                    QXV_SLOT(IQuiMouser, GetPassInput),
                                    QXV_SLOT(IQuiMouser, SetPassInput),
                                    QXV_SLOT(IQuiMouser, GetShareMouse),
                                    QXV_SLOT(IQuiMouser, SetShareMouse),
                                    QXV_SLOT(IQuiMouser, GetHoverDelay),
                                    QXV_SLOT(IQuiMouser, SetHoverDelay),
                                });
}

// Both painter getters come first without setters, so the pairs start at +2 with GetCallback. The
// cursor pair that opens the button's list closes this one, at +8 and +9.
TEST(BehaviourKindSlotOrderTest, IQuiDragger)
{
    // The drag type pair does not follow the Get and Set naming: IsDragTypeEnabled is the query at
    // +4 and EnableDragType the change at +5. The query still comes first, as in the other pairs
    // of this list.
    ExpectSlotOrder<IQuiDragger>("IQuiDragger", kQuiControlYSlots,
                                 {
                                     QXV_SLOT(IQuiDragger, GetPainter),
                                     QXV_SLOT(IQuiDragger, GetPainterManager),
                                     QXV_SLOT(IQuiDragger, GetCallback),
                                     QXV_SLOT(IQuiDragger, SetCallback),
                                     QXV_SLOT(IQuiDragger, IsDragTypeEnabled),
                                     QXV_SLOT(IQuiDragger, EnableDragType),
                                     QXV_SLOT(IQuiDragger, GetDeltaFromOrigin),
                                     QXV_SLOT(IQuiDragger, SetDeltaFromOrigin),
                                     QXV_SLOT(IQuiDragger, GetKeepCursor),
                                     QXV_SLOT(IQuiDragger, SetKeepCursor),
                                 });
}

// The dragger hands the widget's drag calls to the callback by position: operations 1 to 5
// take three arguments (the fourth answers a bool), 6 and 7 a rectangle and a point, 8 finds
// the control at a point, 9 and 10 count and give the dragged controls, 11 takes one argument.
TEST(BehaviourKindSlotOrderTest, IQuiDraggerCallback)
{
    // The list starts after the slots counted by kQuiObjectSlots, not after a control's. Operation
    // n is therefore at n - 1 past the start: GetStyleForPress, operation 6, is at +5, and
    // GetThreshold, operation 11, is at +10. Since calls go by position, a new operation placed
    // anywhere but at the end would renumber the ones behind it.
    ExpectSlotOrder<IQuiDraggerCallback>("IQuiDraggerCallback", kQuiObjectSlots,
                                         {
                                             QXV_SLOT(IQuiDraggerCallback, FillDragData),
                                             QXV_SLOT(IQuiDraggerCallback, OnDropped),
                                             QXV_SLOT(IQuiDraggerCallback, OnCancelled),
                                             QXV_SLOT(IQuiDraggerCallback, GetDragImage),
                                             QXV_SLOT(IQuiDraggerCallback, OnDragEnded),
                                             QXV_SLOT(IQuiDraggerCallback, GetStyleForPress),
                                             QXV_SLOT(IQuiDraggerCallback, GetSizeTypeAt),
                                             QXV_SLOT(IQuiDraggerCallback, GetControlAt),
                                             QXV_SLOT(IQuiDraggerCallback, GetControlCount),
                                             QXV_SLOT(IQuiDraggerCallback, GetControl),
                                             QXV_SLOT(IQuiDraggerCallback, GetThreshold),
                                         });
}

// GetPainterManager is at +0 here because this list has no GetPainter row. In the dragger, focuser
// and calendar lists GetPainter takes +0 and the manager follows at +1, so adding a GetPainter row
// here by analogy would push the drop effect pair off its slots.
TEST(BehaviourKindSlotOrderTest, IQuiDropper)
{
    ExpectSlotOrder<IQuiDropper>("IQuiDropper", kQuiControlYSlots,
                                 {
                                     QXV_SLOT(IQuiDropper, GetPainterManager),
                                     QXV_SLOT(IQuiDropper, GetDropEffect),
                                     QXV_SLOT(IQuiDropper, SetDropEffect),
                                 });
}

// The chooser getter is at +0 and its setter at +1 past the Y count. With a single pair, swapping
// the two is the mistake to guard against: a caller compiled earlier would then invoke the setter
// when it asks for the value.
TEST(BehaviourKindSlotOrderTest, IQuiSelector)
{
    ExpectSlotOrder<IQuiSelector>("IQuiSelector", kQuiControlYSlots,
                                  {
                                      QXV_SLOT(IQuiSelector, GetChooser),
                                      QXV_SLOT(IQuiSelector, SetChooser),
                                  });
}

// Three getters without setters lead the list, so the first pair, IsOpenOnHover and
// SetOpenOnHover, is at +3 and +4. After the four pairs, ClosePopup is at +11.
TEST(BehaviourKindSlotOrderTest, IQuiDropdown)
{
    ExpectSlotOrder<IQuiDropdown>("IQuiDropdown", kQuiControlYSlots,
                                  {
                                      QXV_SLOT(IQuiDropdown, GetPopupper),
                                      QXV_SLOT(IQuiDropdown, GetPopupSetting),
                                      QXV_SLOT(IQuiDropdown, GetArrangeSetting),
                                      QXV_SLOT(IQuiDropdown, IsOpenOnHover),
                                      QXV_SLOT(IQuiDropdown, SetOpenOnHover),
                                      QXV_SLOT(IQuiDropdown, IsExtendRB),
                                      QXV_SLOT(IQuiDropdown, SetExtendRB),
                                      QXV_SLOT(IQuiDropdown, GetBodyControl),
                                      QXV_SLOT(IQuiDropdown, SetBodyControl),
                                      QXV_SLOT(IQuiDropdown, IsDocking),
                                      QXV_SLOT(IQuiDropdown, SetDocking),
                                      QXV_SLOT(IQuiDropdown, ClosePopup),
                                  });
}

// This interface shares some method names with the dropdown and starts from the same count, but
// only GetPopupper keeps the same place, +0. IsOpenOnHover is at +6 here and +3 there, and
// ClosePopup at +8 here and +11 there, so the two are not interchangeable.
TEST(BehaviourKindSlotOrderTest, IQuiPopup)
{
    ExpectSlotOrder<IQuiPopup>("IQuiPopup", kQuiControlYSlots,
                               {
                                   QXV_SLOT(IQuiPopup, GetPopupper),
                                   QXV_SLOT(IQuiPopup, SetPopupper),
                                   QXV_SLOT(IQuiPopup, GetPopupValue),
                                   QXV_SLOT(IQuiPopup, SetPopupValue),
                                   QXV_SLOT(IQuiPopup, GetOpenCheck),
                                   QXV_SLOT(IQuiPopup, SetOpenCheck),
                                   QXV_SLOT(IQuiPopup, IsOpenOnHover),
                                   QXV_SLOT(IQuiPopup, SetOpenOnHover),
                                   QXV_SLOT(IQuiPopup, ClosePopup),
                               });
}

// The variants have names of their own, such as SetReference and SetReferenceRect or SetMargins
// and SetMarginsHV, so each row can name its method without spelling out a signature.
TEST(BehaviourKindSlotOrderTest, IQuiEmerger)
{
    // The setters do not follow a fixed pattern: SetReferenceRect is at +2, ahead of SetReference
    // at +3, although GetReference stands just before them at +1. At the end IsShown is at +9,
    // between Show at +8 and Hide at +10. Sorting these rows into neater groups would change the
    // expected layout.
    ExpectSlotOrder<IQuiEmerger>("IQuiEmerger", kQuiControlYSlots,
                                 {
                                     QXV_SLOT(IQuiEmerger, GetEmergerSeat),
                                     QXV_SLOT(IQuiEmerger, GetReference),
                                     QXV_SLOT(IQuiEmerger, SetReferenceRect),
                                     QXV_SLOT(IQuiEmerger, SetReference),
                                     QXV_SLOT(IQuiEmerger, SetMargins),
                                     QXV_SLOT(IQuiEmerger, SetMarginsHV),
                                     QXV_SLOT(IQuiEmerger, GetSpareFlag),
                                     QXV_SLOT(IQuiEmerger, SetSpareFlag),
                                     QXV_SLOT(IQuiEmerger, Show),
                                     QXV_SLOT(IQuiEmerger, IsShown),
                                     QXV_SLOT(IQuiEmerger, Hide),
                                 });
}

// Four pairs fill +0 to +7, getter before setter throughout. The interval pair is at +4 and +5
// here, but at +2 and +3 in the animator's list, which starts from the same count.
TEST(BehaviourKindSlotOrderTest, IQuiFlash)
{
    ExpectSlotOrder<IQuiFlash>("IQuiFlash", kQuiControlYSlots,
                               {
                                   QXV_SLOT(IQuiFlash, GetMode),
                                   QXV_SLOT(IQuiFlash, SetMode),
                                   QXV_SLOT(IQuiFlash, GetCount),
                                   QXV_SLOT(IQuiFlash, SetCount),
                                   QXV_SLOT(IQuiFlash, GetInterval),
                                   QXV_SLOT(IQuiFlash, SetInterval),
                                   QXV_SLOT(IQuiFlash, GetWidgetFlag),
                                   QXV_SLOT(IQuiFlash, SetWidgetFlag),
                               });
}

// Two pairs fill +0 to +3. The animator object's pair comes ahead of the interval's; exchanging
// the pairs would keep the length of the list and still break callers, which is why the order is
// checked and not just the number of methods.
TEST(BehaviourKindSlotOrderTest, IQuiAnimator)
{
    ExpectSlotOrder<IQuiAnimator>("IQuiAnimator", kQuiControlYSlots,
                                  {
                                      QXV_SLOT(IQuiAnimator, GetAnimator),
                                      QXV_SLOT(IQuiAnimator, SetAnimator),
                                      QXV_SLOT(IQuiAnimator, GetInterval),
                                      QXV_SLOT(IQuiAnimator, SetInterval),
                                  });
}

// Four getters or queries without setters come first, up to HasFocus at +3. IsDisabled at +4 then
// opens four pairs that run to SetFocusOnPress at +11.
TEST(BehaviourKindSlotOrderTest, IQuiFocuser)
{
    ExpectSlotOrder<IQuiFocuser>("IQuiFocuser", kQuiControlYSlots,
                                 {
                                     QXV_SLOT(IQuiFocuser, GetPainter),
                                     QXV_SLOT(IQuiFocuser, GetPainterManager),
                                     QXV_SLOT(IQuiFocuser, GetFocusBit),
                                     QXV_SLOT(IQuiFocuser, HasFocus),
                                     QXV_SLOT(IQuiFocuser, IsDisabled),
                                     QXV_SLOT(IQuiFocuser, SetDisabled),
                                     QXV_SLOT(IQuiFocuser, GetFocusOrder),
                                     QXV_SLOT(IQuiFocuser, SetFocusOrder),
                                     QXV_SLOT(IQuiFocuser, GetDrawMark),
                                     QXV_SLOT(IQuiFocuser, SetDrawMark),
                                     QXV_SLOT(IQuiFocuser, GetFocusOnPress),
                                     QXV_SLOT(IQuiFocuser, SetFocusOnPress),
                                 });
}

// Four pairs fill +0 to +7, from the direction to the item. The remaining six rows have no such
// pairing, and AddItem ends the list at +13. The start is the X count, shared with the changer and
// the calendar.
TEST(BehaviourKindSlotOrderTest, IQuiSplitter)
{
    // GetItem and GetItemSeat are not adjacent, since SetItem stands between them at +7. The bar's
    // two getters are adjacent, at +9 and +10, because the list has no setter for the bar.
    ExpectSlotOrder<IQuiSplitter>("IQuiSplitter", kQuiControlXSlots,
                                  {
                                      QXV_SLOT(IQuiSplitter, GetDirection),
                                      QXV_SLOT(IQuiSplitter, SetDirection),
                                      QXV_SLOT(IQuiSplitter, GetPosition),
                                      QXV_SLOT(IQuiSplitter, SetPosition),
                                      QXV_SLOT(IQuiSplitter, GetLimits),
                                      QXV_SLOT(IQuiSplitter, SetLimits),
                                      QXV_SLOT(IQuiSplitter, GetItem),
                                      QXV_SLOT(IQuiSplitter, SetItem),
                                      QXV_SLOT(IQuiSplitter, GetItemSeat),
                                      QXV_SLOT(IQuiSplitter, GetBar),
                                      QXV_SLOT(IQuiSplitter, GetBarSeat),
                                      QXV_SLOT(IQuiSplitter, IsItemShown),
                                      QXV_SLOT(IQuiSplitter, ToggleItem),
                                      QXV_SLOT(IQuiSplitter, AddItem),
                                  });
}

// The header and day methods are ordered differently, which is easy to get wrong. For the header
// the cell comes first, at +3, and the label at +5; for the days the label comes first, at +10,
// and the cell at +11.
TEST(BehaviourKindSlotOrderTest, IQuiCalendar)
{
    // The last two rows, HasOutsideCells at +12 and SetMarkOutside at +13, have names that do not
    // match as the earlier pairs do. They still hold separate slots, and both rows are needed for
    // the list to reach its end.
    ExpectSlotOrder<IQuiCalendar>("IQuiCalendar", kQuiControlXSlots,
                                  {
                                      QXV_SLOT(IQuiCalendar, GetPainter),
                                      QXV_SLOT(IQuiCalendar, GetPainterManager),
                                      QXV_SLOT(IQuiCalendar, GetCalendarData),
                                      QXV_SLOT(IQuiCalendar, GetHeaderCell),
                                      QXV_SLOT(IQuiCalendar, GetHeaderRow),
                                      QXV_SLOT(IQuiCalendar, GetHeaderLabel),
                                      QXV_SLOT(IQuiCalendar, GetHeaderRowControl),
                                      QXV_SLOT(IQuiCalendar, SetHeaderRowControl),
                                      QXV_SLOT(IQuiCalendar, IsHeaderOnTop),
                                      QXV_SLOT(IQuiCalendar, SetHeaderOnTop),
                                      QXV_SLOT(IQuiCalendar, GetDayLabel),
                                      QXV_SLOT(IQuiCalendar, GetDayCell),
                                      QXV_SLOT(IQuiCalendar, HasOutsideCells),
                                      QXV_SLOT(IQuiCalendar, SetMarkOutside),
                                  });
}

// This is the longest list here, seventeen rows from the Y count, so a method inserted near its
// front displaces the most slots. The caption's seat and control come before the body's:
// GetCaptionSeat is at +3 and GetBodySeat at +6. Each seat getter is followed by a getter and a
// setter for the control.
TEST(BehaviourKindSlotOrderTest, IQuiFrame)
{
    // The caption side pair, at +9 and +10, is kept apart from the other caption rows and comes
    // after the body's. Moving it up beside them would shift the three body rows by two.
    ExpectSlotOrder<IQuiFrame>("IQuiFrame", kQuiControlYSlots,
                               {
                                   QXV_SLOT(IQuiFrame, GetBorder),
                                   QXV_SLOT(IQuiFrame, GetBackground),
                                   QXV_SLOT(IQuiFrame, GetCover),
                                   QXV_SLOT(IQuiFrame, GetCaptionSeat),
                                   QXV_SLOT(IQuiFrame, GetCaptionControl),
                                   QXV_SLOT(IQuiFrame, SetCaptionControl),
                                   QXV_SLOT(IQuiFrame, GetBodySeat),
                                   QXV_SLOT(IQuiFrame, GetBodyControl),
                                   QXV_SLOT(IQuiFrame, SetBodyControl),
                                   QXV_SLOT(IQuiFrame, GetCaptionSide),
                                   QXV_SLOT(IQuiFrame, SetCaptionSide),
                                   QXV_SLOT(IQuiFrame, IsResizable),
                                   QXV_SLOT(IQuiFrame, SetResizable),
                                   QXV_SLOT(IQuiFrame, IsOffsetDragEnabled),
                                   QXV_SLOT(IQuiFrame, SetOffsetDragEnabled),
                                   QXV_SLOT(IQuiFrame, GetDeltaFromOrigin),
                                   QXV_SLOT(IQuiFrame, SetDeltaFromOrigin),
                               });
}

// The addin's window pair is named apart from IQuiBase::GetWindow, which keeps its own slot.
TEST(BehaviourKindSlotOrderTest, IQuiAddin)
{
    // The start is kQuiControlSlots, neither the X nor the Y count. The separate name matters for
    // the numbering: a method that overrides an inherited one reuses the old slot and adds none,
    // so GetAutoCreate would then fall from +2 to +1, with the rows behind it following.
    ExpectSlotOrder<IQuiAddin>("IQuiAddin", kQuiControlSlots,
                               {
                                   QXV_SLOT(IQuiAddin, GetAddinWindow),
                                   QXV_SLOT(IQuiAddin, SetAddinWindow),
                                   QXV_SLOT(IQuiAddin, GetAutoCreate),
                                   QXV_SLOT(IQuiAddin, SetAutoCreate),
                                   QXV_SLOT(IQuiAddin, GetCreateParam),
                                   QXV_SLOT(IQuiAddin, SetCreateParam),
                               });
}

// Counts from kQuiControlSlots like the addin. Four pairs fill +0 to +7 and CallGraph follows at
// +8.
TEST(BehaviourKindSlotOrderTest, IQuiDoodle)
{
    // The three setting pairs are not contiguous: the plotter pair separates the number at +0 from
    // the pair at +4, and the value follows at +6. Grouping the setting rows together would no
    // longer match the expected table.
    ExpectSlotOrder<IQuiDoodle>("IQuiDoodle", kQuiControlSlots,
                                {
                                    QXV_SLOT(IQuiDoodle, GetSettingNumber),
                                    QXV_SLOT(IQuiDoodle, SetSettingNumber),
                                    QXV_SLOT(IQuiDoodle, GetPlotterObject),
                                    QXV_SLOT(IQuiDoodle, SetPlotterObject),
                                    QXV_SLOT(IQuiDoodle, GetSettingPair),
                                    QXV_SLOT(IQuiDoodle, SetSettingPair),
                                    QXV_SLOT(IQuiDoodle, GetSettingValue),
                                    QXV_SLOT(IQuiDoodle, SetSettingValue),
                                    QXV_SLOT(IQuiDoodle, CallGraph),
                                });
}

} // namespace
