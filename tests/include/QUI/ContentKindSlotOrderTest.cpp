/*
 * Fixes the expected virtual function order of the content interfaces, one test to an interface.
 * Each passes ExpectSlotOrder a starting count, which stands for the slots inherited from the
 * base, followed by the interface's own operations in sequence. A change in the middle of an
 * interface therefore shows as a mismatch from that point on. The starts differ: most are shared
 * constants, and the spinner's is computed from its base type. No test needs another to run first.
 * Offsets in the comments below count from zero at the first operation after the base.
 */
#include <gtest/gtest.h>

#include "QUI/IQuiAnchoret.h"
#include "QUI/IQuiCursorSupply.h"
#include "QUI/IQuiEmptyTip.h"
#include "QUI/IQuiFore.h"
#include "QUI/IQuiForm.h"
#include "QUI/IQuiLayer.h"
#include "QUI/IQuiLink.h"
#include "QUI/IQuiModular.h"
#include "QUI/IQuiPages.h"
#include "QUI/IQuiPaper.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiProgress.h"
#include "QUI/IQuiRadio.h"
#include "QUI/IQuiSection.h"
#include "QUI/IQuiSeparator.h"
#include "QUI/IQuiShape.h"
#include "QUI/IQuiSitter.h"
#include "QUI/IQuiSlider.h"
#include "QUI/IQuiSpin.h"
#include "QUI/IQuiSpinner.h"
#include "QUI/IQuiStateBundle.h"
#include "QUI/IQuiStateSupply.h"
#include "include/support/QuiSlotCounts.h"
#include "include/support/VirtualSlot.h"

// The slot order of the content kinds: pages, modular, picture, section, the supplies and the
// empty tip, paper, progress, slider, spin, radio, state bundle, fore, form, layer,
// separator, shape, link, anchoret and sitters; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// After the painter getters at offsets 0 and 1, the rest is getter and setter pairs with the
// getter on the even offset. A lone getter or setter added among them would break that pattern and
// shift the later pairs.
TEST(ContentKindSlotOrderTest, IQuiPages)
{
    // Horizontal comes before vertical: the horizontal interval is at offsets 6 and 7, the
    // vertical at 8 and 9. The two pairs are easy to swap by mistake, and a caller would then set
    // the other interval without any error.
    ExpectSlotOrder<IQuiPages>("IQuiPages", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiPages, GetPainter),
                                   QXV_SLOT(IQuiPages, GetPainterManager),
                                   QXV_SLOT(IQuiPages, GetControl),
                                   QXV_SLOT(IQuiPages, SetControl),
                                   QXV_SLOT(IQuiPages, GetDirection),
                                   QXV_SLOT(IQuiPages, SetDirection),
                                   QXV_SLOT(IQuiPages, GetHorzInterval),
                                   QXV_SLOT(IQuiPages, SetHorzInterval),
                                   QXV_SLOT(IQuiPages, GetVertInterval),
                                   QXV_SLOT(IQuiPages, SetVertInterval),
                                   QXV_SLOT(IQuiPages, GetPagesAlign),
                                   QXV_SLOT(IQuiPages, SetPagesAlign),
                                   QXV_SLOT(IQuiPages, GetScalePercent),
                                   QXV_SLOT(IQuiPages, SetScalePercent),
                               });
}

// GetModular and SetModular share the interface's own name but are ordinary operations, at offsets
// 2 and 3. The font is not a plain pair: GetFont at 0 is followed by SetFontStyle at 1.
TEST(ContentKindSlotOrderTest, IQuiModular)
{
    // The value pair is at offsets 4 and 5 and GetShownIndex, which has no setter, at 6. The
    // running state is read with IsRunning at 7 and changed through Start and Stop at 8 and 9, not
    // through a setter.
    ExpectSlotOrder<IQuiModular>("IQuiModular", kQuiControlXSlots,
                                 {
                                     QXV_SLOT(IQuiModular, GetFont),
                                     QXV_SLOT(IQuiModular, SetFontStyle),
                                     QXV_SLOT(IQuiModular, GetModular),
                                     QXV_SLOT(IQuiModular, SetModular),
                                     QXV_SLOT(IQuiModular, GetCurrValue),
                                     QXV_SLOT(IQuiModular, SetCurrValue),
                                     QXV_SLOT(IQuiModular, GetShownIndex),
                                     QXV_SLOT(IQuiModular, IsRunning),
                                     QXV_SLOT(IQuiModular, Start),
                                     QXV_SLOT(IQuiModular, Stop),
                                 });
}

// There are four ways to set the image. Three are neighbours at offsets 2 to 4, but SetImagePath
// is at the very end, at 10. Grouping it with the others would move the seven slots from
// SetImageFromHorzStrip's successor onwards or before, so its place is kept.
TEST(ContentKindSlotOrderTest, IQuiPicture)
{
    ExpectSlotOrder<IQuiPicture>("IQuiPicture", kQuiControlXSlots,
                                 {
                                     QXV_SLOT(IQuiPicture, GetPainter),
                                     QXV_SLOT(IQuiPicture, GetPainterManager),
                                     QXV_SLOT(IQuiPicture, SetImage),
                                     QXV_SLOT(IQuiPicture, SetImageFromHorzStrip),
                                     QXV_SLOT(IQuiPicture, SetImageFromVertStrip),
                                     QXV_SLOT(IQuiPicture, RotateImage),
                                     QXV_SLOT(IQuiPicture, ZoomImage),
                                     QXV_SLOT(IQuiPicture, GrayImage),
                                     QXV_SLOT(IQuiPicture, GetLimitToContent),
                                     QXV_SLOT(IQuiPicture, SetLimitToContent),
                                     QXV_SLOT(IQuiPicture, SetImagePath),
                                 });
}

// Counts from kQuiControlSlots, unlike the tests around it that use the X or Y count. The start
// must match the interface's real base, because a wrong count would shift the expected slot of all
// six operations alike.
TEST(ContentKindSlotOrderTest, IQuiSection)
{
    // RemoveItem at offset 2 and RemoveWithItems at 3 are different operations with different
    // names, so both have a slot. The value pair closes the list at 4 and 5.
    ExpectSlotOrder<IQuiSection>("IQuiSection", kQuiControlSlots,
                                 {
                                     QXV_SLOT(IQuiSection, AddItem),
                                     QXV_SLOT(IQuiSection, InsertItem),
                                     QXV_SLOT(IQuiSection, RemoveItem),
                                     QXV_SLOT(IQuiSection, RemoveWithItems),
                                     QXV_SLOT(IQuiSection, GetValue),
                                     QXV_SLOT(IQuiSection, SetValue),
                                 });
}

// The two delays have groups of three: getter, setter and the reset of the timeout. The first
// delay is at offsets 4 to 6 and the second at 7 to 9, so each operation of the second is three
// slots after its counterpart.
TEST(ContentKindSlotOrderTest, IQuiStateSupply)
{
    // Pairs surround the groups of three: the supplier at offsets 0 and 1, its value at 2 and 3,
    // and polling at 10 and 11. Because of the resets, a getter is not always on an even offset;
    // GetSecondDelay is on 7.
    ExpectSlotOrder<IQuiStateSupply>("IQuiStateSupply", kQuiControlYSlots,
                                     {
                                         QXV_SLOT(IQuiStateSupply, GetStateSupplier),
                                         QXV_SLOT(IQuiStateSupply, SetStateSupplier),
                                         QXV_SLOT(IQuiStateSupply, GetSupplierValue),
                                         QXV_SLOT(IQuiStateSupply, SetSupplierValue),
                                         QXV_SLOT(IQuiStateSupply, GetFirstDelay),
                                         QXV_SLOT(IQuiStateSupply, SetFirstDelay),
                                         QXV_SLOT(IQuiStateSupply, ResetFirstTimeout),
                                         QXV_SLOT(IQuiStateSupply, GetSecondDelay),
                                         QXV_SLOT(IQuiStateSupply, SetSecondDelay),
                                         QXV_SLOT(IQuiStateSupply, ResetSecondTimeout),
                                         QXV_SLOT(IQuiStateSupply, GetPolling),
                                         QXV_SLOT(IQuiStateSupply, SetPolling),
                                     });
}

// The appended pair has its setter first: SetCursorSupplier is offset 2 and GetCursorSupplier 3,
// while the cursor pair before it has the getter first. Keep this as it stands, since putting the
// getter first would swap the two slots.
TEST(ContentKindSlotOrderTest, IQuiCursorSupply)
{
    ExpectSlotOrder<IQuiCursorSupply>("IQuiCursorSupply", kQuiControlYSlots,
                                      {
                                          QXV_SLOT(IQuiCursorSupply, GetCursor),
                                          QXV_SLOT(IQuiCursorSupply, SetCursor),
                                          // Appended after the ordered operations: the cursor supplier.
                                          QXV_SLOT(IQuiCursorSupply, SetCursorSupplier),
                                          QXV_SLOT(IQuiCursorSupply, GetCursorSupplier),
                                      });
}

// Content, watched control and tip each have a getter and setter, but their seats don't match:
// content and tip have a seat getter after the pair, at offsets 3 and 8, and the watched control
// has none.
TEST(ContentKindSlotOrderTest, IQuiEmptyTip)
{
    // GetTipSeat at offset 8 returns the seat, while GetTipSeatOption and SetTipSeatOption at 9
    // and 10 concern an option for it. GetArrangeSetting comes first here, at 0, though other
    // interfaces have it late in the list.
    ExpectSlotOrder<IQuiEmptyTip>("IQuiEmptyTip", kQuiControlXSlots,
                                  {
                                      QXV_SLOT(IQuiEmptyTip, GetArrangeSetting),
                                      QXV_SLOT(IQuiEmptyTip, GetContent),
                                      QXV_SLOT(IQuiEmptyTip, SetContent),
                                      QXV_SLOT(IQuiEmptyTip, GetContentSeat),
                                      QXV_SLOT(IQuiEmptyTip, GetWatchedControl),
                                      QXV_SLOT(IQuiEmptyTip, SetWatchedControl),
                                      QXV_SLOT(IQuiEmptyTip, GetTipControl),
                                      QXV_SLOT(IQuiEmptyTip, SetTipControl),
                                      QXV_SLOT(IQuiEmptyTip, GetTipSeat),
                                      QXV_SLOT(IQuiEmptyTip, GetTipSeatOption),
                                      QXV_SLOT(IQuiEmptyTip, SetTipSeatOption),
                                  });
}

// The sizes go left, right, top, bottom, with two slots each. Left width starts at offset 5, right
// at 7, top at 9 and bottom at 11. This is not the clockwise order left, top, right, bottom, so a
// list written from habit would fail.
TEST(ContentKindSlotOrderTest, IQuiPaper)
{
    ExpectSlotOrder<IQuiPaper>("IQuiPaper", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiPaper, GetBorder),
                                   QXV_SLOT(IQuiPaper, GetBackground),
                                   QXV_SLOT(IQuiPaper, GetCorner),
                                   QXV_SLOT(IQuiPaper, GetCellControl),
                                   QXV_SLOT(IQuiPaper, SetCellControl),
                                   QXV_SLOT(IQuiPaper, GetLeftWidth),
                                   QXV_SLOT(IQuiPaper, SetLeftWidth),
                                   QXV_SLOT(IQuiPaper, GetRightWidth),
                                   QXV_SLOT(IQuiPaper, SetRightWidth),
                                   QXV_SLOT(IQuiPaper, GetTopHeight),
                                   QXV_SLOT(IQuiPaper, SetTopHeight),
                                   QXV_SLOT(IQuiPaper, GetBottomHeight),
                                   QXV_SLOT(IQuiPaper, SetBottomHeight),
                               });
}

// Text and back are ordered differently. For the text the control getter at offset 3 comes before
// the seat at 4; for the back the seat at 5 comes before the control at 6. Only the back has a
// control setter, at 7.
TEST(ContentKindSlotOrderTest, IQuiProgress)
{
    // The percent has three operations: the pair at offsets 8 and 9 and StepPercent at 10. That
    // puts the vertical pair at 11 and 12 and the show-percent pair at 13 and 14. SetTextMargins
    // and its HV variant are separate slots, 1 and 2.
    ExpectSlotOrder<IQuiProgress>("IQuiProgress", kQuiControlXSlots,
                                  {
                                      QXV_SLOT(IQuiProgress, GetPainter),
                                      QXV_SLOT(IQuiProgress, SetTextMargins),
                                      QXV_SLOT(IQuiProgress, SetTextMarginsHV),
                                      QXV_SLOT(IQuiProgress, GetTextControl),
                                      QXV_SLOT(IQuiProgress, GetTextSeat),
                                      QXV_SLOT(IQuiProgress, GetBackSeat),
                                      QXV_SLOT(IQuiProgress, GetBackControl),
                                      QXV_SLOT(IQuiProgress, SetBackControl),
                                      QXV_SLOT(IQuiProgress, GetPercent),
                                      QXV_SLOT(IQuiProgress, SetPercent),
                                      QXV_SLOT(IQuiProgress, StepPercent),
                                      QXV_SLOT(IQuiProgress, IsVertical),
                                      QXV_SLOT(IQuiProgress, SetVertical),
                                      QXV_SLOT(IQuiProgress, IsShowPercent),
                                      QXV_SLOT(IQuiProgress, SetShowPercent),
                                  });
}

// The three parts are grouped by operation and not by part: the seats of before, thumb and after
// at offsets 2 to 4, then their control getters at 5 to 7, then their setters at 8 to 10. A part's
// setter is thus three slots after its getter.
TEST(ContentKindSlotOrderTest, IQuiSlider)
{
    // Read along each line, then down. The printed columns don't keep pairs together:
    // SetAfterControl and GetDirection share a line at offsets 10 and 11, and SetDirection starts
    // the next at 12. SetPageSize is the last of 19 entries, at 18.
    ExpectSlotOrder<IQuiSlider>(
        "IQuiSlider", kQuiControlXSlots,
        {
            QXV_SLOT(IQuiSlider, GetLayouter),      QXV_SLOT(IQuiSlider, SetLayouter),
            QXV_SLOT(IQuiSlider, GetBeforeSeat),    QXV_SLOT(IQuiSlider, GetThumbSeat),
            QXV_SLOT(IQuiSlider, GetAfterSeat),     QXV_SLOT(IQuiSlider, GetBeforeControl),
            QXV_SLOT(IQuiSlider, GetThumbControl),  QXV_SLOT(IQuiSlider, GetAfterControl),
            QXV_SLOT(IQuiSlider, SetBeforeControl), QXV_SLOT(IQuiSlider, SetThumbControl),
            QXV_SLOT(IQuiSlider, SetAfterControl),  QXV_SLOT(IQuiSlider, GetDirection),
            QXV_SLOT(IQuiSlider, SetDirection),     QXV_SLOT(IQuiSlider, GetScale),
            QXV_SLOT(IQuiSlider, SetScale),         QXV_SLOT(IQuiSlider, GetScalePos),
            QXV_SLOT(IQuiSlider, SetScalePos),      QXV_SLOT(IQuiSlider, GetPageSize),
            QXV_SLOT(IQuiSlider, SetPageSize),
        });
}

// First and last button are kept side by side: their seats at offsets 4 and 5, then the buttons at
// 6 and 7. GetSpinner at 0 has no setter; the spinner is changed through AddSpinner and
// RemoveSpinner at 1 and 2.
TEST(ContentKindSlotOrderTest, IQuiSpin)
{
    ExpectSlotOrder<IQuiSpin>("IQuiSpin", kQuiControlXSlots,
                              {
                                  QXV_SLOT(IQuiSpin, GetSpinner),
                                  QXV_SLOT(IQuiSpin, AddSpinner),
                                  QXV_SLOT(IQuiSpin, RemoveSpinner),
                                  QXV_SLOT(IQuiSpin, GetButtonsSeat),
                                  QXV_SLOT(IQuiSpin, GetFirstButtonSeat),
                                  QXV_SLOT(IQuiSpin, GetLastButtonSeat),
                                  QXV_SLOT(IQuiSpin, GetFirstButton),
                                  QXV_SLOT(IQuiSpin, GetLastButton),
                                  QXV_SLOT(IQuiSpin, GetButtonsDirection),
                                  QXV_SLOT(IQuiSpin, SetButtonsDirection),
                                  QXV_SLOT(IQuiSpin, GetContentSeat),
                                  QXV_SLOT(IQuiSpin, GetContent),
                                  QXV_SLOT(IQuiSpin, SetContent),
                                  QXV_SLOT(IQuiSpin, GetLayoutMode),
                                  QXV_SLOT(IQuiSpin, SetLayoutMode),
                              });
}

// The spin control's own listener: its step and bounds, in their order, after the two steps
// the spin box calls and the listener's destructor.
TEST(ContentKindSlotOrderTest, IQuiSpinner)
{
    // The start is computed from IGPSpinner rather than taken from a control count, as this is a
    // listener and not a control. It also has to hold whatever the compiler does with a virtual
    // destructor: that takes one slot under the Microsoft ABI and two under the Itanium ABI. With
    // two step functions the base then has three or four slots, so GetStep would be slot 3 or 4.
    ExpectSlotOrder<IQuiSpinner>("IQuiSpinner", VirtualSlotCount<IGPSpinner>(),
                                 {
                                     QXV_SLOT(IQuiSpinner, GetStep),
                                     QXV_SLOT(IQuiSpinner, SetStep),
                                     QXV_SLOT(IQuiSpinner, GetMin),
                                     QXV_SLOT(IQuiSpinner, SetMin),
                                     QXV_SLOT(IQuiSpinner, GetMax),
                                     QXV_SLOT(IQuiSpinner, SetMax),
                                 });
}

// The first fourteen entries are seven getter and setter pairs, one to a line. GetArrangeSetting
// at offset 14 has no setter and breaks the pairing, so from there on each pair is split across
// two lines: IsChecked at 15 and SetChecked at 16.
TEST(ContentKindSlotOrderTest, IQuiRadio)
{
    ExpectSlotOrder<IQuiRadio>(
        "IQuiRadio", kQuiControlXSlots,
        {
            QXV_SLOT(IQuiRadio, GetRadioChooser),     QXV_SLOT(IQuiRadio, SetRadioChooser),
            QXV_SLOT(IQuiRadio, GetCheckedControl),   QXV_SLOT(IQuiRadio, SetCheckedControl),
            QXV_SLOT(IQuiRadio, GetUncheckedControl), QXV_SLOT(IQuiRadio, SetUncheckedControl),
            QXV_SLOT(IQuiRadio, GetFirstControl),     QXV_SLOT(IQuiRadio, SetFirstControl),
            QXV_SLOT(IQuiRadio, GetLastControl),      QXV_SLOT(IQuiRadio, SetLastControl),
            QXV_SLOT(IQuiRadio, GetDirection),        QXV_SLOT(IQuiRadio, SetDirection),
            QXV_SLOT(IQuiRadio, GetInterval),         QXV_SLOT(IQuiRadio, SetInterval),
            QXV_SLOT(IQuiRadio, GetArrangeSetting),   QXV_SLOT(IQuiRadio, IsChecked),
            QXV_SLOT(IQuiRadio, SetChecked),          QXV_SLOT(IQuiRadio, GetWidgetFlags),
            QXV_SLOT(IQuiRadio, SetWidgetFlags),      QXV_SLOT(IQuiRadio, GetBinding),
        });
}

// This is the test that starts from kQuiFlipBaseSlots, so the flip base's operations are counted
// in the start and not listed. Nine setters come first, and only SetStateControl has a getter of
// the matching name.
TEST(ContentKindSlotOrderTest, IQuiStateBundle)
{
    // SetStateControl at offset 7 stands between two setters for particular states, and its getter
    // follows at 9 after SetInactiveMouseSelectionFocusControl. Several names differ by a single
    // word, so compare whole names and not just their beginnings when changing this order.
    ExpectSlotOrder<IQuiStateBundle>("IQuiStateBundle", kQuiFlipBaseSlots,
                                     {
                                         QXV_SLOT(IQuiStateBundle, SetMouseStateControl),
                                         QXV_SLOT(IQuiStateBundle, SetSelectionControl),
                                         QXV_SLOT(IQuiStateBundle, SetFocusControl),
                                         QXV_SLOT(IQuiStateBundle, SetMouseClickControl),
                                         QXV_SLOT(IQuiStateBundle, SetEnableSelectionControl),
                                         QXV_SLOT(IQuiStateBundle, SetInactiveSelectionFocusControl),
                                         QXV_SLOT(IQuiStateBundle, SetDisabledSelectionControl),
                                         QXV_SLOT(IQuiStateBundle, SetStateControl),
                                         QXV_SLOT(IQuiStateBundle, SetInactiveMouseSelectionFocusControl),
                                         QXV_SLOT(IQuiStateBundle, GetStateControl),
                                         QXV_SLOT(IQuiStateBundle, GetStateSeat),
                                         QXV_SLOT(IQuiStateBundle, GetArrangeSetting),
                                     });
}

// State queries and the operations that change state are separate runs. IsItemMinimized to
// IsItemActive take offsets 15 to 18, and MinimizeItem to ActivateItem take 19 to 24. Top group
// and exclusive, in contrast, are getter and setter pairs at 11 to 14.
TEST(ContentKindSlotOrderTest, IQuiFore)
{
    // A position and an anchor are each set and then cleared, at offsets 7 and 8 and at 9 and 10,
    // while the rectangle has two setters and a reset at 4 to 6. FindItemByIcon is the last of 31
    // entries, at 30.
    ExpectSlotOrder<IQuiFore>("IQuiFore", kQuiControlXSlots,
                              {
                                  QXV_SLOT(IQuiFore, GetLayouter),       QXV_SLOT(IQuiFore, SetLayouter),
                                  QXV_SLOT(IQuiFore, AddItem),           QXV_SLOT(IQuiFore, RemoveItem),
                                  QXV_SLOT(IQuiFore, SetItemRect),       QXV_SLOT(IQuiFore, SetItemRectFrom),
                                  QXV_SLOT(IQuiFore, ResetItemRect),     QXV_SLOT(IQuiFore, SetItemPosition),
                                  QXV_SLOT(IQuiFore, ClearItemPosition), QXV_SLOT(IQuiFore, SetItemAnchor),
                                  QXV_SLOT(IQuiFore, ClearItemAnchor),   QXV_SLOT(IQuiFore, IsItemTopGroup),
                                  QXV_SLOT(IQuiFore, SetItemTopGroup),   QXV_SLOT(IQuiFore, IsItemExclusive),
                                  QXV_SLOT(IQuiFore, SetItemExclusive),  QXV_SLOT(IQuiFore, IsItemMinimized),
                                  QXV_SLOT(IQuiFore, IsItemMaximized),   QXV_SLOT(IQuiFore, IsItemShown),
                                  QXV_SLOT(IQuiFore, IsItemActive),      QXV_SLOT(IQuiFore, MinimizeItem),
                                  QXV_SLOT(IQuiFore, UnminimizeItem),    QXV_SLOT(IQuiFore, MaximizeItem),
                                  QXV_SLOT(IQuiFore, RestoreItem),       QXV_SLOT(IQuiFore, ShowItem),
                                  QXV_SLOT(IQuiFore, ActivateItem),      QXV_SLOT(IQuiFore, GetMinimizedBar),
                                  QXV_SLOT(IQuiFore, SetMinimizedBar),   QXV_SLOT(IQuiFore, GetItemIcon),
                                  QXV_SLOT(IQuiFore, SetItemIcon),       QXV_SLOT(IQuiFore, GetActiveItem),
                                  QXV_SLOT(IQuiFore, FindItemByIcon),
                              });
}

// The form repeats its auto-size pair and its four seat operations in later slots, named
// apart so that each keeps a slot of its own.
TEST(ContentKindSlotOrderTest, IQuiForm)
{
    // The auto-size pair stands at offsets 4 and 5 and again at 16 and 17. The seat operations
    // GetSeatControl to GetTiedControl are at 8 to 11, and their cell forms at 21 to 24, each 13
    // slots later. If a repeat had the same name and arguments as the first, C++ would not allow
    // both in one class, so the distinct names are what make two slots possible.
    ExpectSlotOrder<IQuiForm>("IQuiForm", kQuiControlXSlots,
                              {
                                  QXV_SLOT(IQuiForm, GetLayouter),
                                  QXV_SLOT(IQuiForm, SetLayouter),
                                  QXV_SLOT(IQuiForm, GetRowInterval),
                                  QXV_SLOT(IQuiForm, SetRowInterval),
                                  QXV_SLOT(IQuiForm, IsAutoSize),
                                  QXV_SLOT(IQuiForm, SetAutoSize),
                                  QXV_SLOT(IQuiForm, GetArrangeSetting),
                                  QXV_SLOT(IQuiForm, AddRow),
                                  QXV_SLOT(IQuiForm, GetSeatControl),
                                  QXV_SLOT(IQuiForm, SetSeatControl),
                                  QXV_SLOT(IQuiForm, TieControl),
                                  QXV_SLOT(IQuiForm, GetTiedControl),
                                  QXV_SLOT(IQuiForm, GetRowGap),
                                  QXV_SLOT(IQuiForm, SetRowGap),
                                  QXV_SLOT(IQuiForm, SetRowInsets),
                                  QXV_SLOT(IQuiForm, SetRowInsetsHV),
                                  // The auto-size pair again, then the seat operations again for cells.
                                  QXV_SLOT(IQuiForm, IsAutoSizeAgain),
                                  QXV_SLOT(IQuiForm, SetAutoSizeAgain),
                                  QXV_SLOT(IQuiForm, GetRowStyleSheet),
                                  QXV_SLOT(IQuiForm, GetRowCellsSetting),
                                  QXV_SLOT(IQuiForm, AddCell),
                                  QXV_SLOT(IQuiForm, GetCellControl),
                                  QXV_SLOT(IQuiForm, SetCellControl),
                                  QXV_SLOT(IQuiForm, TieCellControl),
                                  QXV_SLOT(IQuiForm, GetCellTiedControl),
                              });
}

// Show mode is set by two operations, by range and by index, which end the list at offsets 22 and
// 23. IQuiToolbar ends with the same two names, but at other offsets, so neither slot number can
// be reused for the other interface.
TEST(ContentKindSlotOrderTest, IQuiLayer)
{
    // The roll settings are not simple pairs. The horizontal flag has a getter and setter at
    // offsets 11 and 12, but IsRollEnabled at 13 and IsRollLive at 14 are followed by a single
    // SetRollOptions at 15. Layer setting and layer option are two pairs, at 18 and 20.
    ExpectSlotOrder<IQuiLayer>(
        "IQuiLayer", kQuiControlXSlots,
        {
            QXV_SLOT(IQuiLayer, GetLayouter),       QXV_SLOT(IQuiLayer, SetLayouter),
            QXV_SLOT(IQuiLayer, AddItem),           QXV_SLOT(IQuiLayer, AddItemFront),
            QXV_SLOT(IQuiLayer, InsertItem),        QXV_SLOT(IQuiLayer, GetSeatControl),
            QXV_SLOT(IQuiLayer, SetSeatControl),    QXV_SLOT(IQuiLayer, GetSeatAt),
            QXV_SLOT(IQuiLayer, RemoveItem),        QXV_SLOT(IQuiLayer, RemoveAllItems),
            QXV_SLOT(IQuiLayer, GetArrangeSetting), QXV_SLOT(IQuiLayer, IsRollHorizontal),
            QXV_SLOT(IQuiLayer, SetRollHorizontal), QXV_SLOT(IQuiLayer, IsRollEnabled),
            QXV_SLOT(IQuiLayer, IsRollLive),        QXV_SLOT(IQuiLayer, SetRollOptions),
            QXV_SLOT(IQuiLayer, IsAutoSize),        QXV_SLOT(IQuiLayer, SetAutoSize),
            QXV_SLOT(IQuiLayer, GetLayerSetting),   QXV_SLOT(IQuiLayer, SetLayerSetting),
            QXV_SLOT(IQuiLayer, GetLayerOption),    QXV_SLOT(IQuiLayer, SetLayerOption),
            QXV_SLOT(IQuiLayer, SetShowModeRange),  QXV_SLOT(IQuiLayer, SetShowModeRangeByIndex),
        });
}

// Painter getters first, then direction and length as pairs at offsets 2 and 4. IQuiPages also
// starts with the two painter getters, but has its control pair at 2, so the shared beginning does
// not carry further.
TEST(ContentKindSlotOrderTest, IQuiSeparator)
{
    ExpectSlotOrder<IQuiSeparator>("IQuiSeparator", kQuiControlXSlots,
                                   {
                                       QXV_SLOT(IQuiSeparator, GetPainter),
                                       QXV_SLOT(IQuiSeparator, GetPainterManager),
                                       QXV_SLOT(IQuiSeparator, GetDirection),
                                       QXV_SLOT(IQuiSeparator, SetDirection),
                                       QXV_SLOT(IQuiSeparator, GetLength),
                                       QXV_SLOT(IQuiSeparator, SetLength),
                                   });
}

// GetShapeLimner at offset 0 has no setter, which puts the size mode getter on 1 and its setter on
// 2. Adding a setter for the limner right after it would move both, so it would have to go at 3.
TEST(ContentKindSlotOrderTest, IQuiShape)
{
    ExpectSlotOrder<IQuiShape>("IQuiShape", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiShape, GetShapeLimner),
                                   QXV_SLOT(IQuiShape, GetSizeMode),
                                   QXV_SLOT(IQuiShape, SetSizeMode),
                               });
}

// Both control getters come before both setters: first and second are read at offsets 2 and 3 and
// set at 4 and 5. A setter is thus two slots after its getter and not next to it.
TEST(ContentKindSlotOrderTest, IQuiLink)
{
    ExpectSlotOrder<IQuiLink>("IQuiLink", kQuiControlXSlots,
                              {
                                  QXV_SLOT(IQuiLink, GetPainter),
                                  QXV_SLOT(IQuiLink, GetPainterManager),
                                  QXV_SLOT(IQuiLink, GetFirstControl),
                                  QXV_SLOT(IQuiLink, GetSecondControl),
                                  QXV_SLOT(IQuiLink, SetFirstControl),
                                  QXV_SLOT(IQuiLink, SetSecondControl),
                              });
}

// Starts from kQuiControlSlots, as IQuiSection does. The type can be read and set, at offsets 0
// and 1, but the value has a getter only, at 2.
TEST(ContentKindSlotOrderTest, IQuiAnchoret)
{
    ExpectSlotOrder<IQuiAnchoret>("IQuiAnchoret", kQuiControlSlots,
                                  {
                                      QXV_SLOT(IQuiAnchoret, GetType),
                                      QXV_SLOT(IQuiAnchoret, SetType),
                                      QXV_SLOT(IQuiAnchoret, GetValue),
                                  });
}

// The sitter and the object it takes in have different starts, the Y count here and the X count in
// the next test. The slots of one say nothing about those of the other.
TEST(ContentKindSlotOrderTest, IQuiSitter)
{
    ExpectSlotOrder<IQuiSitter>("IQuiSitter", kQuiControlYSlots,
                                {
                                    QXV_SLOT(IQuiSitter, AddSitterIn),
                                    QXV_SLOT(IQuiSitter, RemoveSitterIn),
                                });
}

TEST(ContentKindSlotOrderTest, IQuiSitterIn)
{
    // With a single entry, the order can't go wrong within the list, but the start still matters:
    // GetSitterIn has to be the first slot after the control's own, and it moves if the base gains
    // or loses a virtual function.
    ExpectSlotOrder<IQuiSitterIn>("IQuiSitterIn", kQuiControlXSlots,
                                  {
                                      QXV_SLOT(IQuiSitterIn, GetSitterIn),
                                  });
}

} // namespace
