/*
 * Pins the virtual table order of the interfaces that other control kinds build on, and of the two
 * choosers. A shift here matters more than in a leaf kind: an interface derived from one of these
 * starts its own slots where the base's end, so one extra function in the base moves everything
 * after it. Most of the bases count on from kQuiControlXSlots, the two text bases from
 * kQuiTextXSlots, and the choosers from kQuiObjectSlots. Each test stands alone and passes its
 * rows to ExpectSlotOrder in table order.
 */
#include <gtest/gtest.h>

#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiFlipBase.h"
#include "QUI/IQuiListBase.h"
#include "QUI/IQuiRichTextBase.h"
#include "QUI/IQuiTextBase.h"
#include "QUI/IQuiTextX.h"
#include "include/support/QuiSlotCounts.h"
#include "include/support/VirtualSlot.h"

// The slot order of the bases that several control kinds share (buddy, box, flip, list,
// text and rich text) and of the choosers; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// The buddy's own operations are checked here from kQuiControlXSlots. Kinds that extend the buddy
// are checked from kQuiBuddySlots, so a virtual function added to or removed from the buddy means
// changing this list and keeping that count in step with it.
TEST(KindBaseSlotOrderTest, IQuiBuddy)
{
    // Three get and set pairs fill offsets 0 to 5. With N for kQuiControlXSlots, GetLayouter is
    // expected in N, GetControl in N + 2 and SetOptions in N + 5, which leaves N + 6 as the first
    // slot free for a derived kind.
    ExpectSlotOrder<IQuiBuddy>("IQuiBuddy", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiBuddy, GetLayouter),
                                   QXV_SLOT(IQuiBuddy, SetLayouter),
                                   QXV_SLOT(IQuiBuddy, GetControl),
                                   QXV_SLOT(IQuiBuddy, SetControl),
                                   QXV_SLOT(IQuiBuddy, GetOptions),
                                   QXV_SLOT(IQuiBuddy, SetOptions),
                               });
}

// The box base's RemoveSeat is named apart from IQuiControl::RemoveSeat, which keeps its
// own slot.
TEST(KindBaseSlotOrderTest, IQuiBoxBase)
{
    // Nineteen rows take offsets 0 to 18, with RemoveItemSeat at 10. The separate name is what
    // gives it a row: in C++ a function with the same name and parameters as a virtual one in the
    // base overrides it and reuses the inherited slot. Renaming it to match the control's function
    // could therefore drop this slot and pull the eight rows after it up by one. Box kinds that
    // count from kQuiBoxBaseSlots would move as well.
    ExpectSlotOrder<IQuiBoxBase>("IQuiBoxBase", kQuiControlXSlots,
                                 {
                                     QXV_SLOT(IQuiBoxBase, GetChooser),
                                     QXV_SLOT(IQuiBoxBase, SetChooser),
                                     QXV_SLOT(IQuiBoxBase, AddItem),
                                     QXV_SLOT(IQuiBoxBase, AddItemFront),
                                     QXV_SLOT(IQuiBoxBase, InsertItem),
                                     QXV_SLOT(IQuiBoxBase, GetSeatControl),
                                     QXV_SLOT(IQuiBoxBase, ReplaceSeatControl),
                                     QXV_SLOT(IQuiBoxBase, TieSeat),
                                     QXV_SLOT(IQuiBoxBase, GetTiedControl),
                                     QXV_SLOT(IQuiBoxBase, GetSeatAt),
                                     QXV_SLOT(IQuiBoxBase, RemoveItemSeat),
                                     QXV_SLOT(IQuiBoxBase, RemoveAllItems),
                                     QXV_SLOT(IQuiBoxBase, GetDirection),
                                     QXV_SLOT(IQuiBoxBase, SetDirection),
                                     QXV_SLOT(IQuiBoxBase, GetArrangeSetting),
                                     QXV_SLOT(IQuiBoxBase, GetItemPercent),
                                     QXV_SLOT(IQuiBoxBase, SetItemPercent),
                                     QXV_SLOT(IQuiBoxBase, SetShowModeRange),
                                     QXV_SLOT(IQuiBoxBase, SetShowModeRangeByIndex),
                                 });
}

// This is the shared part of the flip kinds, and an interface counted from kQuiFlipBaseSlots
// begins after these ten rows. Operations that belong to one flip kind alone go in that kind's
// list, because adding them here would shift the slots of the others.
TEST(KindBaseSlotOrderTest, IQuiFlipBase)
{
    // The layouter pair comes first, as it does for the buddy, but it is a separate declaration in
    // a separate interface. SetCurrent sits at offset 8, between QueryIndex and QueryLayout, so
    // the queries are not one unbroken run.
    ExpectSlotOrder<IQuiFlipBase>("IQuiFlipBase", kQuiControlXSlots,
                                  {
                                      QXV_SLOT(IQuiFlipBase, GetLayouter),
                                      QXV_SLOT(IQuiFlipBase, SetLayouter),
                                      QXV_SLOT(IQuiFlipBase, GetUseMaxSize),
                                      QXV_SLOT(IQuiFlipBase, SetUseMaxSize),
                                      QXV_SLOT(IQuiFlipBase, QueryPage),
                                      QXV_SLOT(IQuiFlipBase, QueryPages),
                                      QXV_SLOT(IQuiFlipBase, QueryRange),
                                      QXV_SLOT(IQuiFlipBase, QueryIndex),
                                      QXV_SLOT(IQuiFlipBase, SetCurrent),
                                      QXV_SLOT(IQuiFlipBase, QueryLayout),
                                  });
}

// The longest run counted from kQuiControlXSlots in these tests, with 34 rows. In a list this long
// an insertion near the top is costly: a function placed before AddRow, at offset 3, would move 31
// operations, while one placed after GetSeatStyleSheet would move none of them. It would still
// move the start of any interface that extends the list base.
TEST(KindBaseSlotOrderTest, IQuiListBase)
{
    // Related operations are not always neighbours. GetFirstSeat and GetBodySeat hold offsets 0
    // and 1, but TieFirstSeat is at 22 and the body control pair at 25 and 26. The chooser pair
    // stands at 27 and 28, whereas the box base has its own at 0 and 1. Take positions from this
    // order and not from how the names group.
    ExpectSlotOrder<IQuiListBase>("IQuiListBase", kQuiControlXSlots,
                                  {
                                      QXV_SLOT(IQuiListBase, GetFirstSeat),
                                      QXV_SLOT(IQuiListBase, GetBodySeat),
                                      QXV_SLOT(IQuiListBase, GetRowArray),
                                      QXV_SLOT(IQuiListBase, AddRow),
                                      QXV_SLOT(IQuiListBase, InsertRow),
                                      QXV_SLOT(IQuiListBase, RemoveRow),
                                      QXV_SLOT(IQuiListBase, GetLastRowControl),
                                      QXV_SLOT(IQuiListBase, SetLastRowControl),
                                      QXV_SLOT(IQuiListBase, GetRowSeat),
                                      QXV_SLOT(IQuiListBase, GetRowControl),
                                      QXV_SLOT(IQuiListBase, SetRowControl),
                                      QXV_SLOT(IQuiListBase, GetColumnControl),
                                      QXV_SLOT(IQuiListBase, SetColumnControl),
                                      QXV_SLOT(IQuiListBase, SetTableMode),
                                      QXV_SLOT(IQuiListBase, PlaceControl),
                                      QXV_SLOT(IQuiListBase, GetNextControl),
                                      QXV_SLOT(IQuiListBase, GetControlAt),
                                      QXV_SLOT(IQuiListBase, GetColumnSeat),
                                      QXV_SLOT(IQuiListBase, GetColumnOptions),
                                      QXV_SLOT(IQuiListBase, SetColumnOptions),
                                      QXV_SLOT(IQuiListBase, GetTableFlag),
                                      QXV_SLOT(IQuiListBase, SetTableFlag),
                                      QXV_SLOT(IQuiListBase, TieFirstSeat),
                                      QXV_SLOT(IQuiListBase, GetTiedControl),
                                      QXV_SLOT(IQuiListBase, GetFirstTiedControl),
                                      QXV_SLOT(IQuiListBase, GetBodyControl),
                                      QXV_SLOT(IQuiListBase, SetBodyControl),
                                      QXV_SLOT(IQuiListBase, GetChooser),
                                      QXV_SLOT(IQuiListBase, SetChooser),
                                      QXV_SLOT(IQuiListBase, QuerySeat),
                                      QXV_SLOT(IQuiListBase, GetSeatControl),
                                      QXV_SLOT(IQuiListBase, SetSeatControl),
                                      QXV_SLOT(IQuiListBase, GetTableArrangeSetting),
                                      QXV_SLOT(IQuiListBase, GetSeatStyleSheet),
                                  });
}

// Both text bases below count from kQuiTextXSlots, so these eleven rows lie in front of each of
// them. A change here has to be carried into that count, or the two later tests would expect their
// first rows in the wrong place.
TEST(KindBaseSlotOrderTest, IQuiTextX)
{
    // GetPainterManager has no setter and comes first, so the five pairs after it have their
    // getters on odd offsets: GetAlign 1, GetLineGap 3, GetHighlight 5, GetHighlightText 7 and
    // GetTextFlag 9.
    ExpectSlotOrder<IQuiTextX>("IQuiTextX", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiTextX, GetPainterManager),
                                   QXV_SLOT(IQuiTextX, GetAlign),
                                   QXV_SLOT(IQuiTextX, SetAlign),
                                   QXV_SLOT(IQuiTextX, GetLineGap),
                                   QXV_SLOT(IQuiTextX, SetLineGap),
                                   QXV_SLOT(IQuiTextX, GetHighlight),
                                   QXV_SLOT(IQuiTextX, SetHighlight),
                                   QXV_SLOT(IQuiTextX, GetHighlightText),
                                   QXV_SLOT(IQuiTextX, SetHighlightText),
                                   QXV_SLOT(IQuiTextX, GetTextFlag),
                                   QXV_SLOT(IQuiTextX, SetTextFlag),
                               });
}

// Plain and rich text are siblings here: each starts from kQuiTextXSlots, so the same slot number
// means a different operation in each. Offset 0 is EncodeText for this interface and AppendText
// for the rich one, which makes a pointer to one unusable as a pointer to the other.
TEST(KindBaseSlotOrderTest, IQuiTextBase)
{
    // The paragraph rows break the usual getter first order. SetParagraphValue is at offset 9,
    // ahead of GetParagraphValue at 10 and GetParagraphValueAt at 11. Turning them round would
    // keep the total at 18 and still send a call meant for the setter to a getter.
    ExpectSlotOrder<IQuiTextBase>("IQuiTextBase", kQuiTextXSlots,
                                  {
                                      QXV_SLOT(IQuiTextBase, EncodeText),
                                      QXV_SLOT(IQuiTextBase, SetText),
                                      QXV_SLOT(IQuiTextBase, SaveTextFile),
                                      QXV_SLOT(IQuiTextBase, LoadTextFile),
                                      QXV_SLOT(IQuiTextBase, IsMultiLine),
                                      QXV_SLOT(IQuiTextBase, SetMultiLine),
                                      QXV_SLOT(IQuiTextBase, GetTexterFlag),
                                      QXV_SLOT(IQuiTextBase, SetTexterFlag),
                                      QXV_SLOT(IQuiTextBase, GetParagraphInfo),
                                      QXV_SLOT(IQuiTextBase, SetParagraphValue),
                                      QXV_SLOT(IQuiTextBase, GetParagraphValue),
                                      QXV_SLOT(IQuiTextBase, GetParagraphValueAt),
                                      QXV_SLOT(IQuiTextBase, SetPasswordImage),
                                      QXV_SLOT(IQuiTextBase, SetPasswordChar),
                                      QXV_SLOT(IQuiTextBase, ClearPassword),
                                      QXV_SLOT(IQuiTextBase, GetFont),
                                      QXV_SLOT(IQuiTextBase, SetFontStyle),
                                      QXV_SLOT(IQuiTextBase, ResetFont),
                                  });
}

// The rows fall into two broad parts. Up to AddPasswordEnd, at offset 23, they are content
// operations that add or clear something; from GetFont, at 24, they are mainly format settings.
// AddMultiSeater is the exception, at offset 33 among the settings, so a new Add operation can't
// be assumed to belong in the first part.
TEST(KindBaseSlotOrderTest, IQuiRichTextBase)
{
    // The lettered pairs don't run the same way. The texter bytes go A then B, at offsets 27 to
    // 30, while the paragraph flags go B then A, at offsets 36 to 39. The last row, SetBulletFont,
    // is at offset 47, so the interface adds 48 operations. Putting the flags in alphabetical
    // order would exchange two pairs without changing that number.
    ExpectSlotOrder<IQuiRichTextBase>("IQuiRichTextBase", kQuiTextXSlots,
                                      {
                                          QXV_SLOT(IQuiRichTextBase, AppendText),
                                          QXV_SLOT(IQuiRichTextBase, AddImage),
                                          QXV_SLOT(IQuiRichTextBase, AddAttachment),
                                          QXV_SLOT(IQuiRichTextBase, AddControl),
                                          QXV_SLOT(IQuiRichTextBase, AddExternalSeat),
                                          QXV_SLOT(IQuiRichTextBase, AddValueList),
                                          QXV_SLOT(IQuiRichTextBase, ClearText),
                                          QXV_SLOT(IQuiRichTextBase, AddBlock),
                                          QXV_SLOT(IQuiRichTextBase, AddSeatNode),
                                          QXV_SLOT(IQuiRichTextBase, AddOpenshut),
                                          QXV_SLOT(IQuiRichTextBase, AddOpenshutEnd),
                                          QXV_SLOT(IQuiRichTextBase, AddPauseDistribute),
                                          QXV_SLOT(IQuiRichTextBase, AddPauseInterval),
                                          QXV_SLOT(IQuiRichTextBase, AddTabSetting),
                                          QXV_SLOT(IQuiRichTextBase, AddTabSettingEnd),
                                          QXV_SLOT(IQuiRichTextBase, AddHyperLink),
                                          QXV_SLOT(IQuiRichTextBase, AddHyperLinkBegin),
                                          QXV_SLOT(IQuiRichTextBase, AddHyperLinkEnd),
                                          QXV_SLOT(IQuiRichTextBase, AddTooltip),
                                          QXV_SLOT(IQuiRichTextBase, AddTooltipText),
                                          QXV_SLOT(IQuiRichTextBase, AddTooltipEnd),
                                          QXV_SLOT(IQuiRichTextBase, AddPasswordImage),
                                          QXV_SLOT(IQuiRichTextBase, AddPasswordChar),
                                          QXV_SLOT(IQuiRichTextBase, AddPasswordEnd),
                                          QXV_SLOT(IQuiRichTextBase, GetFont),
                                          QXV_SLOT(IQuiRichTextBase, GetParagraphFormat),
                                          QXV_SLOT(IQuiRichTextBase, SetParagraphByte),
                                          QXV_SLOT(IQuiRichTextBase, GetTexterByteA),
                                          QXV_SLOT(IQuiRichTextBase, SetTexterByteA),
                                          QXV_SLOT(IQuiRichTextBase, GetTexterByteB),
                                          QXV_SLOT(IQuiRichTextBase, SetTexterByteB),
                                          QXV_SLOT(IQuiRichTextBase, CreateFontSeter),
                                          QXV_SLOT(IQuiRichTextBase, CreateParagraphSeter),
                                          QXV_SLOT(IQuiRichTextBase, AddMultiSeater),
                                          QXV_SLOT(IQuiRichTextBase, GetWrapOff),
                                          QXV_SLOT(IQuiRichTextBase, SetWrapOff),
                                          QXV_SLOT(IQuiRichTextBase, GetParagraphFlagB),
                                          QXV_SLOT(IQuiRichTextBase, SetParagraphFlagB),
                                          QXV_SLOT(IQuiRichTextBase, GetParagraphFlagA),
                                          QXV_SLOT(IQuiRichTextBase, SetParagraphFlagA),
                                          QXV_SLOT(IQuiRichTextBase, GetIndent),
                                          QXV_SLOT(IQuiRichTextBase, SetIndent),
                                          QXV_SLOT(IQuiRichTextBase, GetWidth),
                                          QXV_SLOT(IQuiRichTextBase, SetWidth),
                                          QXV_SLOT(IQuiRichTextBase, GetBulletFlags),
                                          QXV_SLOT(IQuiRichTextBase, SetBulletFlags),
                                          QXV_SLOT(IQuiRichTextBase, GetBulletFont),
                                          QXV_SLOT(IQuiRichTextBase, SetBulletFont),
                                      });
}

// The choosers are not controls. They count from kQuiObjectSlots, and unlike the control
// interfaces above they list a destructor among their rows, which shows that it takes a place
// after their own operations and not before them.
TEST(KindBaseSlotOrderTest, IQuiRadioChooser)
{
    // The destructor has a ready-made row because C++ gives no way to take a destructor's address,
    // so it can't be named like the other members. It follows QuerySelection, at offset 3. A new
    // operation declared after the destructor would belong below this row.
    ExpectSlotOrder<IQuiRadioChooser>("IQuiRadioChooser", kQuiObjectSlots,
                                      {
                                          QXV_SLOT(IQuiRadioChooser, GetSelection),
                                          QXV_SLOT(IQuiRadioChooser, Select),
                                          QXV_SLOT(IQuiRadioChooser, QuerySelection),
                                          kDestructorRow,
                                      });
}

// Select appears in both choosers but not in the same place: it is offset 0 here and offset 1 in
// the radio chooser, where GetSelection comes first. The two interfaces can't stand in for one
// another even for the operation they both name.
TEST(KindBaseSlotOrderTest, IQuiSelectionChooser)
{
    // Seven operations come before the destructor, which places it at offset 7. Its position
    // depends on each of them, so removing one would also move the destructor, and a delete
    // through the interface by a caller built for the old order would reach the wrong slot.
    ExpectSlotOrder<IQuiSelectionChooser>("IQuiSelectionChooser", kQuiObjectSlots,
                                          {
                                              QXV_SLOT(IQuiSelectionChooser, Select),
                                              QXV_SLOT(IQuiSelectionChooser, Unselect),
                                              QXV_SLOT(IQuiSelectionChooser, ClearSelection),
                                              QXV_SLOT(IQuiSelectionChooser, QueryState),
                                              QXV_SLOT(IQuiSelectionChooser, IsSelected),
                                              QXV_SLOT(IQuiSelectionChooser, GetCurrent),
                                              QXV_SLOT(IQuiSelectionChooser, CreateIterator),
                                              kDestructorRow,
                                          });
}

} // namespace
