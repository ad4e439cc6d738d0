/*
 * Pins the order of the virtual functions in the composite control interfaces, so that a moved,
 * inserted or dropped operation makes a test fail. Each test gives ExpectSlotOrder the interface,
 * its name as text, the slot count of what it builds on, and its own operations in the expected
 * order. An operation's slot is that count plus its place in the list. Callers reach a virtual
 * function through its slot, so code built against one order calls the wrong function under
 * another. The tests share no state, but they do share the base counts. Offsets given below count
 * from zero after the base.
 */
#include <gtest/gtest.h>

#include "QUI/IQuiBullet.h"
#include "QUI/IQuiBulletList.h"
#include "QUI/IQuiCheck.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiDate.h"
#include "QUI/IQuiGroup.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiMediaPlayer.h"
#include "QUI/IQuiMenu.h"
#include "QUI/IQuiMoney.h"
#include "QUI/IQuiNoteBook.h"
#include "QUI/IQuiOpenshut.h"
#include "QUI/IQuiOutBar.h"
#include "QUI/IQuiPositioner.h"
#include "QUI/IQuiPositioner2.h"
#include "QUI/IQuiTabPages.h"
#include "QUI/IQuiTaskPanel.h"
#include "QUI/IQuiTime.h"
#include "QUI/IQuiToolbar.h"
#include "QUI/IQuiTotes.h"
#include "QUI/IQuiTree.h"
#include "QUI/IQuiTreeList.h"
#include "QUI/IQuiYearMonth.h"
#include "include/support/QuiSlotCounts.h"
#include "include/support/VirtualSlot.h"

// The slot order of the composite kinds: list, date, tree, tree list, menu, notebooks,
// check box, time and year-month, combo box, group, open-shut, task panel, bullets,
// positioner, toolbar, totes, money and media player; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// Seven of the list's operations share their names and arguments with the list base's: the
// list keeps its own slots for them under names with "List".
TEST(CompositeKindSlotOrderTest, IQuiList)
{
    // A derived function with the same name and arguments as a base virtual overrides it and gets
    // no slot of its own. Giving one of the "List" operations the base's name would therefore
    // remove an entry and move the later ones up by one. InsertRow is given with its full function
    // type, int32_t in and a seat pointer out, which selects one function where a name has several
    // overloads. GetSecondArrangeSetting stands at offset 20 and SetRowSource at 21, so a further
    // operation belongs at 22.
    ExpectSlotOrder<IQuiList>("IQuiList", kQuiListBaseSlots,
                              {
                                  QXV_SLOT(IQuiList, AppendRow),
                                  QXV_SLOT_OF(IQuiList, InsertRow, IGPWidgetSeat * (int32_t)),
                                  QXV_SLOT(IQuiList, RemoveListRow),
                                  QXV_SLOT(IQuiList, RemoveAllRows),
                                  QXV_SLOT(IQuiList, GetListRowControl),
                                  QXV_SLOT(IQuiList, GetListSeatControl),
                                  QXV_SLOT(IQuiList, SetListRowControl),
                                  QXV_SLOT(IQuiList, SetListSeatControl),
                                  QXV_SLOT(IQuiList, GetGriddingOwner),
                                  QXV_SLOT(IQuiList, SetListTableFlag),
                                  QXV_SLOT(IQuiList, TieRow),
                                  QXV_SLOT(IQuiList, GetListTiedControl),
                                  QXV_SLOT(IQuiList, GetRowTiedControl),
                                  QXV_SLOT(IQuiList, GetRow),
                                  QXV_SLOT(IQuiList, GetRowBytes),
                                  QXV_SLOT(IQuiList, SetRowBytes),
                                  QXV_SLOT(IQuiList, GetArrangeSetting),
                                  QXV_SLOT(IQuiList, GetCellControl),
                                  QXV_SLOT(IQuiList, SetCellControl),
                                  QXV_SLOT(IQuiList, GetCellSeat),
                                  // The inner object's own operation, declared here for its callers.
                                  QXV_SLOT(IQuiList, GetSecondArrangeSetting),
                                  // Appended after the ordered operations.
                                  QXV_SLOT(IQuiList, SetRowSource),
                              });
}

// The entries are laid out two to a line and are read left to right, then down. GetYear is offset
// 0, SetYear 1 and GetMonth 2; reading down the first column instead would give a wrong order.
TEST(CompositeKindSlotOrderTest, IQuiDate)
{
    // The first eight entries are four getter and setter pairs, at offsets 0 to 7. The accessors
    // for the parts start at 8 with GetEditSeat, and most of them have no setter. SetButtonFace at
    // 17 is the exception, so the regular pairing of the first lines can't be used to work out a
    // later offset. GetDropdown closes the list at 22.
    ExpectSlotOrder<IQuiDate>("IQuiDate", kQuiControlXSlots,
                              {
                                  QXV_SLOT(IQuiDate, GetYear),        QXV_SLOT(IQuiDate, SetYear),
                                  QXV_SLOT(IQuiDate, GetMonth),       QXV_SLOT(IQuiDate, SetMonth),
                                  QXV_SLOT(IQuiDate, GetDay),         QXV_SLOT(IQuiDate, SetDay),
                                  QXV_SLOT(IQuiDate, GetDate),        QXV_SLOT(IQuiDate, SetDate),
                                  QXV_SLOT(IQuiDate, GetEditSeat),    QXV_SLOT(IQuiDate, GetYearEdit),
                                  QXV_SLOT(IQuiDate, GetYearLabel),   QXV_SLOT(IQuiDate, GetMonthEdit),
                                  QXV_SLOT(IQuiDate, GetMonthLabel),  QXV_SLOT(IQuiDate, GetDayEdit),
                                  QXV_SLOT(IQuiDate, GetDayLabel),    QXV_SLOT(IQuiDate, GetButtonSeat),
                                  QXV_SLOT(IQuiDate, GetButtonFace),  QXV_SLOT(IQuiDate, SetButtonFace),
                                  QXV_SLOT(IQuiDate, GetCalendar),    QXV_SLOT(IQuiDate, GetYearMonth),
                                  QXV_SLOT(IQuiDate, GetPopupBorder), QXV_SLOT(IQuiDate, GetPopupBackground),
                                  QXV_SLOT(IQuiDate, GetDropdown),
                              });
}

// Several operations here have names that differ by one word, such as GetGap, GetItemGap and
// GetChildGap. They are separate slots at offsets 15, 19 and 21. Swapping two of them would still
// compile and, where the signatures match, would still run, but each caller would reach the wrong
// property. An order check catches that where the compiler does not.
TEST(CompositeKindSlotOrderTest, IQuiTree)
{
    // From GetGap to SetUnclipped the list runs in nine read and write pairs, at offsets 15 to 32,
    // with the reader first in each pair. The three queries after them have no setter and take 33
    // to 35. FreeUserPtrs comes last at 36: adding it at the end leaves the 36 slots before it
    // where they were, while placing it beside the item operations would have shifted those behind
    // it.
    ExpectSlotOrder<IQuiTree>("IQuiTree", kQuiControlXSlots,
                              {
                                  QXV_SLOT(IQuiTree, GetLayouter),
                                  QXV_SLOT(IQuiTree, SetLayouter),
                                  QXV_SLOT(IQuiTree, GetTreePainter),
                                  QXV_SLOT(IQuiTree, GetPainterManager),
                                  QXV_SLOT(IQuiTree, GetSelectionChooser),
                                  QXV_SLOT(IQuiTree, SetSelectionChooser),
                                  QXV_SLOT(IQuiTree, AddItem),
                                  QXV_SLOT(IQuiTree, InsertItem),
                                  QXV_SLOT(IQuiTree, RemoveItem),
                                  QXV_SLOT(IQuiTree, GetFirstItem),
                                  QXV_SLOT(IQuiTree, GetItemControl),
                                  QXV_SLOT(IQuiTree, SetItemControl),
                                  QXV_SLOT(IQuiTree, GetTopItem),
                                  QXV_SLOT(IQuiTree, SetTopItem),
                                  QXV_SLOT(IQuiTree, SetTopItemToParent),
                                  QXV_SLOT(IQuiTree, GetGap),
                                  QXV_SLOT(IQuiTree, SetGap),
                                  QXV_SLOT(IQuiTree, GetIndent),
                                  QXV_SLOT(IQuiTree, SetIndent),
                                  QXV_SLOT(IQuiTree, GetItemGap),
                                  QXV_SLOT(IQuiTree, SetItemGap),
                                  QXV_SLOT(IQuiTree, GetChildGap),
                                  QXV_SLOT(IQuiTree, SetChildGap),
                                  QXV_SLOT(IQuiTree, GetItemIndent),
                                  QXV_SLOT(IQuiTree, SetItemIndent),
                                  QXV_SLOT(IQuiTree, GetDirection),
                                  QXV_SLOT(IQuiTree, SetDirection),
                                  QXV_SLOT(IQuiTree, GetColumnMode),
                                  QXV_SLOT(IQuiTree, SetColumnMode),
                                  QXV_SLOT(IQuiTree, IsItemExpanded),
                                  QXV_SLOT(IQuiTree, SetItemExpanded),
                                  QXV_SLOT(IQuiTree, GetUnclipped),
                                  QXV_SLOT(IQuiTree, SetUnclipped),
                                  QXV_SLOT(IQuiTree, IsTopLevelItem),
                                  QXV_SLOT(IQuiTree, IsLeafItem),
                                  QXV_SLOT(IQuiTree, GetChildCount),
                                  // Appended after the ordered operations.
                                  QXV_SLOT(IQuiTree, FreeUserPtrs),
                              });
}

// The tree list's row operations take rows where the list base's take indexes: they are new
// slots, not the base's.
TEST(CompositeKindSlotOrderTest, IQuiTreeList)
{
    // Six entries spell out their function type: AddRow, InsertRow, RemoveRow, GetRowControl,
    // SetRowControl and GetTiedControl. The type names the version that takes seats. A function
    // with the same name but other arguments does not override the base's, so each of the six adds
    // a slot, and AddRow is found at offset 15 rather than among the base's slots. If one of them
    // were changed to the base's exact arguments, it would become an override and the later
    // offsets would drop by one. The last two entries stand at 33 and 34.
    ExpectSlotOrder<IQuiTreeList>(
        "IQuiTreeList", kQuiListBaseSlots,
        {
            QXV_SLOT(IQuiTreeList, GetGap),
            QXV_SLOT(IQuiTreeList, SetGap),
            QXV_SLOT(IQuiTreeList, GetIndent),
            QXV_SLOT(IQuiTreeList, SetIndent),
            QXV_SLOT(IQuiTreeList, SetRowChildMargins),
            QXV_SLOT(IQuiTreeList, SetRowChildMarginsHV),
            QXV_SLOT(IQuiTreeList, GetRowIndent),
            QXV_SLOT(IQuiTreeList, SetRowIndent),
            QXV_SLOT(IQuiTreeList, GetRowIndentChildren),
            QXV_SLOT(IQuiTreeList, SetRowIndentChildren),
            QXV_SLOT(IQuiTreeList, GetRowKeepIndent),
            QXV_SLOT(IQuiTreeList, SetRowKeepIndent),
            QXV_SLOT(IQuiTreeList, GetRowGap),
            QXV_SLOT(IQuiTreeList, SetRowGap),
            QXV_SLOT(IQuiTreeList, GetRowArrangeSetting),
            QXV_SLOT_OF(IQuiTreeList, AddRow, IGPWidgetSeat * (IGPWidgetSeat*)),
            QXV_SLOT_OF(IQuiTreeList, InsertRow, IGPWidgetSeat * (IGPWidgetSeat*, IGPWidgetSeat*)),
            QXV_SLOT_OF(IQuiTreeList, RemoveRow, void(IGPWidgetSeat*)),
            QXV_SLOT_OF(IQuiTreeList, GetRowControl, IQuiControl * (IGPWidgetSeat*)),
            QXV_SLOT_OF(IQuiTreeList, SetRowControl, void(IGPWidgetSeat*, IQuiControl*)),
            QXV_SLOT(IQuiTreeList, GetItemControl),
            QXV_SLOT(IQuiTreeList, SetItemControl),
            QXV_SLOT(IQuiTreeList, TieSeat),
            QXV_SLOT_OF(IQuiTreeList, GetTiedControl, IQuiControl * (IGPWidgetSeat*, int32_t)),
            QXV_SLOT(IQuiTreeList, GetRowExtra),
            QXV_SLOT(IQuiTreeList, SetRowExtra),
            QXV_SLOT(IQuiTreeList, IsRowExpanded),
            QXV_SLOT(IQuiTreeList, SetRowExpanded),
            QXV_SLOT(IQuiTreeList, GetArrangeSetting),
            QXV_SLOT(IQuiTreeList, GetCellControl),
            QXV_SLOT(IQuiTreeList, SetCellControl),
            QXV_SLOT(IQuiTreeList, GetCell),
            QXV_SLOT(IQuiTreeList, AddRowRange),
            // The inner object's table goes on with these two, declared here for its callers.
            QXV_SLOT(IQuiTreeList, GetSecondArrangeSetting),
            QXV_SLOT(IQuiTreeList, SetTableClassFlag),
        });
}

// For items, the text variant directly follows the plain one: AddItem is at offset 11, AddTextItem
// at 12, InsertItem at 13 and InsertTextItem at 14. The separators then follow the same add and
// insert order at 15 and 16. The variants have names of their own rather than being overloads, so
// each entry can be given by name alone, without its function type.
TEST(CompositeKindSlotOrderTest, IQuiMenu)
{
    // The icon column and the extra column take three slots each, at offsets 3 to 5 and 6 to 8:
    // the column, then the getter and the setter of its control. Further down the pairing is
    // looser. SetItemArrow at 29 has no getter of the same name, and the last two entries,
    // SetOpenOnClick at 32 and SetCloseOnLeave at 33, are setters alone. Don't insert a matching
    // getter beside them, as that would move what follows.
    ExpectSlotOrder<IQuiMenu>("IQuiMenu", kQuiControlXSlots,
                              {
                                  QXV_SLOT(IQuiMenu, GetMenuPainter),
                                  QXV_SLOT(IQuiMenu, GetPainterManager),
                                  QXV_SLOT(IQuiMenu, GetItemCount),
                                  QXV_SLOT(IQuiMenu, GetIconColumn),
                                  QXV_SLOT(IQuiMenu, GetIconColumnControl),
                                  QXV_SLOT(IQuiMenu, SetIconColumnControl),
                                  QXV_SLOT(IQuiMenu, GetExtraColumn),
                                  QXV_SLOT(IQuiMenu, GetExtraColumnControl),
                                  QXV_SLOT(IQuiMenu, SetExtraColumnControl),
                                  QXV_SLOT(IQuiMenu, GetSelectionChooser),
                                  QXV_SLOT(IQuiMenu, SetSelectionChooser),
                                  QXV_SLOT(IQuiMenu, AddItem),
                                  QXV_SLOT(IQuiMenu, AddTextItem),
                                  QXV_SLOT(IQuiMenu, InsertItem),
                                  QXV_SLOT(IQuiMenu, InsertTextItem),
                                  QXV_SLOT(IQuiMenu, AddSeparator),
                                  QXV_SLOT(IQuiMenu, InsertSeparator),
                                  QXV_SLOT(IQuiMenu, SetItem),
                                  QXV_SLOT(IQuiMenu, SetItemId),
                                  QXV_SLOT(IQuiMenu, SetItemIcon),
                                  QXV_SLOT(IQuiMenu, SetItemExtra),
                                  QXV_SLOT(IQuiMenu, SetItemPopupper),
                                  QXV_SLOT(IQuiMenu, SelectItem),
                                  QXV_SLOT(IQuiMenu, UnselectItem),
                                  QXV_SLOT(IQuiMenu, RemoveItem),
                                  QXV_SLOT(IQuiMenu, Clear),
                                  QXV_SLOT(IQuiMenu, GetSeparatorControl),
                                  QXV_SLOT(IQuiMenu, GetArrowControl),
                                  QXV_SLOT(IQuiMenu, GetItemArrowControl),
                                  QXV_SLOT(IQuiMenu, SetItemArrow),
                                  QXV_SLOT(IQuiMenu, GetDragCallback),
                                  QXV_SLOT(IQuiMenu, SetDragCallback),
                                  QXV_SLOT(IQuiMenu, SetOpenOnClick),
                                  QXV_SLOT(IQuiMenu, SetCloseOnLeave),
                              });
}

// This interface is itself a starting point: the tests for IQuiTabPages and IQuiOutBar count from
// kQuiNoteBookSlots. An operation added here, even at the end, pushes back the slots of whatever
// derives from it, so that count has to agree with this list.
TEST(CompositeKindSlotOrderTest, IQuiNoteBook)
{
    // Sixteen operations are listed, from AddPage at offset 0 to CreateTabIterator at 15. If the
    // control part before them has N slots, a derived interface starts at N + 16. The names in
    // singular and plural are different operations: GetTabsSeat at 11 is followed by GetTabSeat at
    // 12, and GetPagesSeat at 13 by GetPageSeat at 14.
    ExpectSlotOrder<IQuiNoteBook>("IQuiNoteBook", kQuiControlXSlots,
                                  {
                                      QXV_SLOT(IQuiNoteBook, AddPage),
                                      QXV_SLOT(IQuiNoteBook, InsertPage),
                                      QXV_SLOT(IQuiNoteBook, RemovePage),
                                      QXV_SLOT(IQuiNoteBook, WrapTabs),
                                      QXV_SLOT(IQuiNoteBook, WrapPages),
                                      QXV_SLOT(IQuiNoteBook, SetTabsContainer),
                                      QXV_SLOT(IQuiNoteBook, SetPagesContainer),
                                      QXV_SLOT(IQuiNoteBook, GetTabSpacing),
                                      QXV_SLOT(IQuiNoteBook, SetTabSpacing),
                                      QXV_SLOT(IQuiNoteBook, GetTabsArrangeSetting),
                                      QXV_SLOT(IQuiNoteBook, GetPagesArrangeSetting),
                                      QXV_SLOT(IQuiNoteBook, GetTabsSeat),
                                      QXV_SLOT(IQuiNoteBook, GetTabSeat),
                                      QXV_SLOT(IQuiNoteBook, GetPagesSeat),
                                      QXV_SLOT(IQuiNoteBook, GetPageSeat),
                                      QXV_SLOT(IQuiNoteBook, CreateTabIterator),
                                  });
}

// Only the operations added on top of the notebook are listed. Those inherited from it, such as
// AddPage, keep the notebook's slots and must not be repeated here, since each extra entry would
// shift the expected place of the ones after it.
TEST(CompositeKindSlotOrderTest, IQuiTabPages)
{
    // The start is the notebook's count and not the plain control's. Counting from
    // kQuiControlXSlots would put SelectTab on the slot of the notebook's first operation. From
    // the right base, SelectTab is offset 0 and SetTabPosition, the last one, is offset 3.
    ExpectSlotOrder<IQuiTabPages>("IQuiTabPages", kQuiNoteBookSlots,
                                  {
                                      QXV_SLOT(IQuiTabPages, SelectTab),
                                      QXV_SLOT(IQuiTabPages, GetCurrentTab),
                                      QXV_SLOT(IQuiTabPages, GetTabPosition),
                                      QXV_SLOT(IQuiTabPages, SetTabPosition),
                                  });
}

// Shares its base with IQuiTabPages, but the two extend the notebook separately, so the same slot
// number means different operations in each. Offset 0 is SelectTab there and GetExtraControl here.
// A pointer to one must not be treated as a pointer to the other, even though both are notebooks.
TEST(CompositeKindSlotOrderTest, IQuiOutBar)
{
    // SelectTab appears at offset 5 here, after the extra control's three slots and the direction
    // and box mode. UnfoldTabs and FoldTabs take 6 and 7. Having the same operation name as the
    // tab pages gives no shared slot, because the name is not declared by a common base in the
    // listed notebook operations.
    ExpectSlotOrder<IQuiOutBar>("IQuiOutBar", kQuiNoteBookSlots,
                                {
                                    QXV_SLOT(IQuiOutBar, GetExtraControl),
                                    QXV_SLOT(IQuiOutBar, GetExtraSeat),
                                    QXV_SLOT(IQuiOutBar, SetExtraControl),
                                    QXV_SLOT(IQuiOutBar, GetDirection),
                                    QXV_SLOT(IQuiOutBar, SetBoxMode),
                                    QXV_SLOT(IQuiOutBar, SelectTab),
                                    QXV_SLOT(IQuiOutBar, UnfoldTabs),
                                    QXV_SLOT(IQuiOutBar, FoldTabs),
                                });
}

// The two sides of the check box have matching groups of five: seat, control getter and setter,
// then the getter and setter for "follows". The first side takes offsets 1 to 5 and the last side
// 6 to 10, so an operation of the last side is always five slots after its counterpart.
TEST(CompositeKindSlotOrderTest, IQuiCheck)
{
    // With two entries to a line, the pairs don't line up with the lines throughout.
    // GetLastControl ends one line at offset 7 and SetLastControl begins the next at 8. Follow the
    // sequence and not the columns when checking a change. The direction getter at 11 is followed
    // by SetBoxMode at 12, and GetActionBinding stands alone at the end, at 20.
    ExpectSlotOrder<IQuiCheck>(
        "IQuiCheck", kQuiControlXSlots,
        {
            QXV_SLOT(IQuiCheck, AddState),         QXV_SLOT(IQuiCheck, GetFirstSeat),
            QXV_SLOT(IQuiCheck, GetFirstControl),  QXV_SLOT(IQuiCheck, SetFirstControl),
            QXV_SLOT(IQuiCheck, GetFirstFollows),  QXV_SLOT(IQuiCheck, SetFirstFollows),
            QXV_SLOT(IQuiCheck, GetLastSeat),      QXV_SLOT(IQuiCheck, GetLastControl),
            QXV_SLOT(IQuiCheck, SetLastControl),   QXV_SLOT(IQuiCheck, GetLastFollows),
            QXV_SLOT(IQuiCheck, SetLastFollows),   QXV_SLOT(IQuiCheck, GetDirection),
            QXV_SLOT(IQuiCheck, SetBoxMode),       QXV_SLOT(IQuiCheck, GetSpacing),
            QXV_SLOT(IQuiCheck, SetSpacing),       QXV_SLOT(IQuiCheck, GetArrangeSetting),
            QXV_SLOT(IQuiCheck, IsChecked),        QXV_SLOT(IQuiCheck, SetChecked),
            QXV_SLOT(IQuiCheck, GetAlignment),     QXV_SLOT(IQuiCheck, SetAlignment),
            QXV_SLOT(IQuiCheck, GetActionBinding),
        });
}

// Hour, minute and second keep that order in both halves of the interface. The values come first
// as getter and setter pairs, then the edit and static controls for each part. The minute is thus
// at offsets 2 and 3 for its value, and at 8 and 9 for its controls.
TEST(CompositeKindSlotOrderTest, IQuiTime)
{
    // The button accessors follow the twelve slots for the time parts. GetButtonsSeat, for both
    // buttons, is at offset 12; then each button gives its seat before its control, with up at 13
    // and 14 and down at 15 and 16. In all, 17 operations are listed.
    ExpectSlotOrder<IQuiTime>("IQuiTime", kQuiControlXSlots,
                              {
                                  QXV_SLOT(IQuiTime, GetHour),
                                  QXV_SLOT(IQuiTime, SetHour),
                                  QXV_SLOT(IQuiTime, GetMinute),
                                  QXV_SLOT(IQuiTime, SetMinute),
                                  QXV_SLOT(IQuiTime, GetSecond),
                                  QXV_SLOT(IQuiTime, SetSecond),
                                  QXV_SLOT(IQuiTime, GetHourEdit),
                                  QXV_SLOT(IQuiTime, GetHourStatic),
                                  QXV_SLOT(IQuiTime, GetMinuteEdit),
                                  QXV_SLOT(IQuiTime, GetMinuteStatic),
                                  QXV_SLOT(IQuiTime, GetSecondEdit),
                                  QXV_SLOT(IQuiTime, GetSecondStatic),
                                  QXV_SLOT(IQuiTime, GetButtonsSeat),
                                  QXV_SLOT(IQuiTime, GetUpButtonSeat),
                                  QXV_SLOT(IQuiTime, GetUpButton),
                                  QXV_SLOT(IQuiTime, GetDownButtonSeat),
                                  QXV_SLOT(IQuiTime, GetDownButton),
                              });
}

// GetYear, SetYear, GetMonth and SetMonth are declared by IQuiDate as well, where the day follows
// them. Here offset 4 is GetYearButton, while in the date it is GetDay. Equal names and an equal
// start don't make the two interfaces interchangeable.
TEST(CompositeKindSlotOrderTest, IQuiYearMonth)
{
    // Year and month each have a button, an edit and a static control, in that order: offsets 4 to
    // 6 for the year and 7 to 9 for the month. GetTodayButton has no such group and closes the
    // list at 10.
    ExpectSlotOrder<IQuiYearMonth>("IQuiYearMonth", kQuiControlXSlots,
                                   {
                                       QXV_SLOT(IQuiYearMonth, GetYear),
                                       QXV_SLOT(IQuiYearMonth, SetYear),
                                       QXV_SLOT(IQuiYearMonth, GetMonth),
                                       QXV_SLOT(IQuiYearMonth, SetMonth),
                                       QXV_SLOT(IQuiYearMonth, GetYearButton),
                                       QXV_SLOT(IQuiYearMonth, GetYearEdit),
                                       QXV_SLOT(IQuiYearMonth, GetYearStatic),
                                       QXV_SLOT(IQuiYearMonth, GetMonthButton),
                                       QXV_SLOT(IQuiYearMonth, GetMonthEdit),
                                       QXV_SLOT(IQuiYearMonth, GetMonthStatic),
                                       QXV_SLOT(IQuiYearMonth, GetTodayButton),
                                   });
}

// The parts of the combo box come in the order text, button, popup. Text and button each take
// three slots: the seat, then the getter and setter of the control. The popup part doesn't repeat
// this pattern, so its offsets have to be read from the list.
TEST(CompositeKindSlotOrderTest, IQuiCombo)
{
    // GetListControl at offset 6 and SetListControl at 9 are not neighbours, as the border and
    // background getters stand between them at 7 and 8. Moving the setter up to join its getter
    // would look tidier but would change three slots: the setter's own and those of the two
    // getters it passes. ClosePopup is last, at 11.
    ExpectSlotOrder<IQuiCombo>("IQuiCombo", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiCombo, GetTextSeat),
                                   QXV_SLOT(IQuiCombo, GetTextControl),
                                   QXV_SLOT(IQuiCombo, SetTextControl),
                                   QXV_SLOT(IQuiCombo, GetButtonSeat),
                                   QXV_SLOT(IQuiCombo, GetButtonContentControl),
                                   QXV_SLOT(IQuiCombo, SetButtonContentControl),
                                   QXV_SLOT(IQuiCombo, GetListControl),
                                   QXV_SLOT(IQuiCombo, GetBorderControl),
                                   QXV_SLOT(IQuiCombo, GetBackgroundControl),
                                   QXV_SLOT(IQuiCombo, SetListControl),
                                   QXV_SLOT(IQuiCombo, GetDropdownControl),
                                   QXV_SLOT(IQuiCombo, ClosePopup),
                               });
}

// Item handling comes first, then the layout settings, then the queries. SetItemControl stands
// between InsertItem and RemoveItem, at offset 2, and has no getter among these operations, so the
// item slots follow no pairing.
TEST(CompositeKindSlotOrderTest, IQuiGroup)
{
    // GetNothing at offset 6 takes a slot like the others, whatever its name suggests. Removing it
    // would move the ten entries after it, from SelectItem at 7 to CreateItemIterator at 16, one
    // place forward, and callers built earlier would then be off by one for each of them.
    ExpectSlotOrder<IQuiGroup>("IQuiGroup", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiGroup, AddItem),
                                   QXV_SLOT(IQuiGroup, InsertItem),
                                   QXV_SLOT(IQuiGroup, SetItemControl),
                                   QXV_SLOT(IQuiGroup, RemoveItem),
                                   QXV_SLOT(IQuiGroup, TieSeat),
                                   QXV_SLOT(IQuiGroup, GetTiedControl),
                                   QXV_SLOT(IQuiGroup, GetNothing),
                                   QXV_SLOT(IQuiGroup, SelectItem),
                                   QXV_SLOT(IQuiGroup, GetDirection),
                                   QXV_SLOT(IQuiGroup, SetBoxMode),
                                   QXV_SLOT(IQuiGroup, GetSpacing),
                                   QXV_SLOT(IQuiGroup, SetSpacing),
                                   QXV_SLOT(IQuiGroup, IsAutoSize),
                                   QXV_SLOT(IQuiGroup, SetAutoSize),
                                   QXV_SLOT(IQuiGroup, GetArrangeSetting),
                                   QXV_SLOT(IQuiGroup, IsOverflowing),
                                   QXV_SLOT(IQuiGroup, CreateItemIterator),
                               });
}

// Head and open part are not arranged alike. The head has a control getter and a seat getter, at
// offsets 0 and 1, with the chooser pair after them. The open part has the same two getters and
// also a setter for its control, at 4 to 6.
TEST(CompositeKindSlotOrderTest, IQuiOpenshut)
{
    // GetOpenControl, GetOpenSeat and SetOpenControl belong to the open part, while IsOpen at
    // offset 9 and SetOpen at 10 are the state pair. The similar names sit in different places, so
    // a mix-up would go to a wholly different slot. The head option pair takes the final two, 11
    // and 12.
    ExpectSlotOrder<IQuiOpenshut>("IQuiOpenshut", kQuiControlXSlots,
                                  {
                                      QXV_SLOT(IQuiOpenshut, GetHeadControl),
                                      QXV_SLOT(IQuiOpenshut, GetHeadSeat),
                                      QXV_SLOT(IQuiOpenshut, GetChooser),
                                      QXV_SLOT(IQuiOpenshut, SetChooser),
                                      QXV_SLOT(IQuiOpenshut, GetOpenControl),
                                      QXV_SLOT(IQuiOpenshut, GetOpenSeat),
                                      QXV_SLOT(IQuiOpenshut, SetOpenControl),
                                      QXV_SLOT(IQuiOpenshut, GetDirection),
                                      QXV_SLOT(IQuiOpenshut, SetBoxMode),
                                      QXV_SLOT(IQuiOpenshut, IsOpen),
                                      QXV_SLOT(IQuiOpenshut, SetOpen),
                                      QXV_SLOT(IQuiOpenshut, IsHeadOptionSet),
                                      QXV_SLOT(IQuiOpenshut, SetHeadOption),
                                  });
}

// The direction getter and setter are far apart: GetDirection is at offset 3 and SetDirection at
// 10. The slot behind the getter belongs to SetBoxMode, so the setter can't go there without
// moving the seven operations from SetBoxMode to SetSingleOpen.
TEST(CompositeKindSlotOrderTest, IQuiTaskPanel)
{
    // The ordered part holds ten operations, at offsets 0 to 9, and the appended setter is the
    // eleventh. When another one is appended it goes below SetDirection, at 11, because the end of
    // the list is the only place that leaves the existing slots unchanged.
    ExpectSlotOrder<IQuiTaskPanel>("IQuiTaskPanel", kQuiControlXSlots,
                                   {
                                       QXV_SLOT(IQuiTaskPanel, AddSection),
                                       QXV_SLOT(IQuiTaskPanel, RemoveSection),
                                       QXV_SLOT(IQuiTaskPanel, GetSectionControl),
                                       QXV_SLOT(IQuiTaskPanel, GetDirection),
                                       QXV_SLOT(IQuiTaskPanel, SetBoxMode),
                                       QXV_SLOT(IQuiTaskPanel, GetSpacing),
                                       QXV_SLOT(IQuiTaskPanel, SetSpacing),
                                       QXV_SLOT(IQuiTaskPanel, GetArrangeSetting),
                                       QXV_SLOT(IQuiTaskPanel, IsSingleOpen),
                                       QXV_SLOT(IQuiTaskPanel, SetSingleOpen),
                                       // Appended after the ordered operations.
                                       QXV_SLOT(IQuiTaskPanel, SetDirection),
                                   });
}

// Three getter and setter pairs, with the getter on the even offset: start index at 0, type at 2
// and marker at 4. Turning a pair around would keep the number of slots the same, so a check of
// the total alone would not notice it.
TEST(CompositeKindSlotOrderTest, IQuiBullet)
{
    ExpectSlotOrder<IQuiBullet>("IQuiBullet", kQuiControlXSlots,
                                {
                                    QXV_SLOT(IQuiBullet, GetStartIndex),
                                    QXV_SLOT(IQuiBullet, SetStartIndex),
                                    QXV_SLOT(IQuiBullet, GetType),
                                    QXV_SLOT(IQuiBullet, SetType),
                                    QXV_SLOT(IQuiBullet, GetMarker),
                                    QXV_SLOT(IQuiBullet, SetMarker),
                                });
}

// The bullet list starts from kQuiControlYSlots, while the single bullet starts from
// kQuiControlXSlots. The start has to follow the base that each interface derives from, and cannot
// be copied between the two tests because they look alike.
TEST(CompositeKindSlotOrderTest, IQuiBulletList)
{
    // The option pair at offsets 2 and 3 has no counterpart in the single bullet, so type and
    // marker stand two places later here. GetType is offset 4 against 2 there, and GetMarker is 6
    // against 4, each counted from its own base.
    ExpectSlotOrder<IQuiBulletList>("IQuiBulletList", kQuiControlYSlots,
                                    {
                                        QXV_SLOT(IQuiBulletList, GetStart),
                                        QXV_SLOT(IQuiBulletList, SetStart),
                                        QXV_SLOT(IQuiBulletList, GetOption),
                                        QXV_SLOT(IQuiBulletList, SetOption),
                                        QXV_SLOT(IQuiBulletList, GetType),
                                        QXV_SLOT(IQuiBulletList, SetType),
                                        QXV_SLOT(IQuiBulletList, GetMarker),
                                        QXV_SLOT(IQuiBulletList, SetMarker),
                                    });
}

// IQuiPositioner2 is counted from kQuiPositionerSlots, so the thirteen operations listed here must
// stay in step with that count. Growing this interface would also move each slot that
// IQuiPositioner2 adds.
TEST(CompositeKindSlotOrderTest, IQuiPositioner)
{
    // SetOptions and SetOptionsHV are two names for two slots, at offsets 5 and 6, so neither
    // needs a function type to tell it apart. The settings from GetOffset onwards are pairs,
    // ending with SetGrabAnywhere at 12, while GetDirection at 3 is followed by SetSizeAxis and
    // not by a setter of the same name.
    ExpectSlotOrder<IQuiPositioner>("IQuiPositioner", kQuiControlYSlots,
                                    {
                                        QXV_SLOT(IQuiPositioner, GetPositionedControl),
                                        QXV_SLOT(IQuiPositioner, SetPositionedControl),
                                        QXV_SLOT(IQuiPositioner, GetPositionSeat),
                                        QXV_SLOT(IQuiPositioner, GetDirection),
                                        QXV_SLOT(IQuiPositioner, SetSizeAxis),
                                        QXV_SLOT(IQuiPositioner, SetOptions),
                                        QXV_SLOT(IQuiPositioner, SetOptionsHV),
                                        QXV_SLOT(IQuiPositioner, GetOffset),
                                        QXV_SLOT(IQuiPositioner, SetOffset),
                                        QXV_SLOT(IQuiPositioner, IsLiveMove),
                                        QXV_SLOT(IQuiPositioner, SetLiveMove),
                                        QXV_SLOT(IQuiPositioner, IsGrabAnywhere),
                                        QXV_SLOT(IQuiPositioner, SetGrabAnywhere),
                                    });
}

// Extends the positioner by three operations, and a positioner's slots keep their numbers in it.
// Code that knows only IQuiPositioner can thus call through the same table, which holds as long as
// nothing is inserted before the base's end.
TEST(CompositeKindSlotOrderTest, IQuiPositioner2)
{
    // GetPainter is offset 0 after the whole positioner. If that has N slots, the three entries
    // are N, N + 1 and N + 2. SetMarkerMode has the last of them, and a new operation would take N
    // + 3.
    ExpectSlotOrder<IQuiPositioner2>("IQuiPositioner2", kQuiPositionerSlots,
                                     {
                                         QXV_SLOT(IQuiPositioner2, GetPainter),
                                         QXV_SLOT(IQuiPositioner2, GetPainterManager),
                                         // Appended after the ordered operations.
                                         QXV_SLOT(IQuiPositioner2, SetMarkerMode),
                                     });
}

// GetDirection, SetBoxMode, GetSpacing, SetSpacing and GetArrangeSetting stand at offsets 3 to 7,
// just as they do in IQuiTaskPanel. The match comes from both having three operations before them
// and is no rule: in IQuiGroup the direction is at 8.
TEST(CompositeKindSlotOrderTest, IQuiToolbar)
{
    // The overflow part takes offsets 8 to 10. Its getter is named for a control and its setter
    // for content, so they are not a pair by name. The two show mode setters are kept apart by the
    // ByIndex ending and take 11 and 12, the end of the list.
    ExpectSlotOrder<IQuiToolbar>("IQuiToolbar", kQuiControlXSlots,
                                 {
                                     QXV_SLOT(IQuiToolbar, AddItem),
                                     QXV_SLOT(IQuiToolbar, GetItemSeat),
                                     QXV_SLOT(IQuiToolbar, RemoveItem),
                                     QXV_SLOT(IQuiToolbar, GetDirection),
                                     QXV_SLOT(IQuiToolbar, SetBoxMode),
                                     QXV_SLOT(IQuiToolbar, GetSpacing),
                                     QXV_SLOT(IQuiToolbar, SetSpacing),
                                     QXV_SLOT(IQuiToolbar, GetArrangeSetting),
                                     QXV_SLOT(IQuiToolbar, GetOverflowSeat),
                                     QXV_SLOT(IQuiToolbar, GetOverflowControl),
                                     QXV_SLOT(IQuiToolbar, SetOverflowContent),
                                     QXV_SLOT(IQuiToolbar, SetShowModeRange),
                                     QXV_SLOT(IQuiToolbar, SetShowModeRangeByIndex),
                                 });
}

// Starts from kQuiControlYSlots, as the bullet list and the positioner do. Two getter and setter
// pairs come before the operations that add and remove totes, in contrast to the toolbar and
// group, whose item operations come first.
TEST(CompositeKindSlotOrderTest, IQuiTotes)
{
    // The default object is at offsets 0 and 1, the value at 2 and 3, then AddTote at 4 and
    // RemoveTote at 5. An operation for totes that is added later still goes after RemoveTote and
    // not between the two.
    ExpectSlotOrder<IQuiTotes>("IQuiTotes", kQuiControlYSlots,
                               {
                                   QXV_SLOT(IQuiTotes, GetDefaultObject),
                                   QXV_SLOT(IQuiTotes, SetDefaultObject),
                                   QXV_SLOT(IQuiTotes, GetValue),
                                   QXV_SLOT(IQuiTotes, SetValue),
                                   QXV_SLOT(IQuiTotes, AddTote),
                                   QXV_SLOT(IQuiTotes, RemoveTote),
                               });
}

// The controls and the cells are two separate runs. Header, row, cursor and first cell have their
// controls at offsets 6 to 14, while GetRow, GetHeaderCell, GetCursorCell and GetFirstCell close
// the interface at 20 to 23.
TEST(CompositeKindSlotOrderTest, IQuiMoney)
{
    // GetCursorControl at offset 10 has no setter; the setter two places on, at 12, is for the
    // cursor cell's control. The header flag is named differently from the read-only flag:
    // IsHeaderShown pairs with ShowHeader, at 2 and 3. SetDigitArrangeType and
    // SetDigitArrangeSize, at 17 and 18, are setters without getters here. The list has 24 entries
    // in all.
    ExpectSlotOrder<IQuiMoney>("IQuiMoney", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiMoney, GetDigits),
                                   QXV_SLOT(IQuiMoney, GetSeparatorProvider),
                                   QXV_SLOT(IQuiMoney, IsHeaderShown),
                                   QXV_SLOT(IQuiMoney, ShowHeader),
                                   QXV_SLOT(IQuiMoney, IsReadOnly),
                                   QXV_SLOT(IQuiMoney, SetReadOnly),
                                   QXV_SLOT(IQuiMoney, GetHeaderControl),
                                   QXV_SLOT(IQuiMoney, SetHeaderControl),
                                   QXV_SLOT(IQuiMoney, GetRowControl),
                                   QXV_SLOT(IQuiMoney, SetRowControl),
                                   QXV_SLOT(IQuiMoney, GetCursorControl),
                                   QXV_SLOT(IQuiMoney, GetCursorCellControl),
                                   QXV_SLOT(IQuiMoney, SetCursorCellControl),
                                   QXV_SLOT(IQuiMoney, GetFirstCellControl),
                                   QXV_SLOT(IQuiMoney, SetFirstCellControl),
                                   QXV_SLOT(IQuiMoney, GetOption),
                                   QXV_SLOT(IQuiMoney, SetOption),
                                   QXV_SLOT(IQuiMoney, SetDigitArrangeType),
                                   QXV_SLOT(IQuiMoney, SetDigitArrangeSize),
                                   QXV_SLOT(IQuiMoney, GetDigitCount),
                                   QXV_SLOT(IQuiMoney, GetRow),
                                   QXV_SLOT(IQuiMoney, GetHeaderCell),
                                   QXV_SLOT(IQuiMoney, GetCursorCell),
                                   QXV_SLOT(IQuiMoney, GetFirstCell),
                               });
}

// The smallest list that starts from the X control in these tests, with four operations and no
// getters. The order still matters: Play and Stop may well look alike to a caller, so swapping
// them could go unnoticed until a player did the opposite of what was asked.
TEST(CompositeKindSlotOrderTest, IQuiMediaPlayer)
{
    // The two setters for what is shown come first, at offsets 0 and 1, then Play at 2 and Stop at
    // 3. A getter for the frames, if one is added, belongs after Stop, at 4.
    ExpectSlotOrder<IQuiMediaPlayer>("IQuiMediaPlayer", kQuiControlXSlots,
                                     {
                                         QXV_SLOT(IQuiMediaPlayer, SetImage),
                                         QXV_SLOT(IQuiMediaPlayer, SetFrames),
                                         QXV_SLOT(IQuiMediaPlayer, Play),
                                         QXV_SLOT(IQuiMediaPlayer, Stop),
                                     });
}

} // namespace
