/*
 * Guards the table layout of a family of text, table and container controls, grouped by the base
 * they extend. Interfaces on the same base begin at the same count: edit and static share one,
 * rich edit and rich static another, and the word box, both tables, the panel and the viewport a
 * third. Within such a group equal positions mean different operations, so a position is only
 * valid together with its interface. The counts come from the shared slot count header, and a
 * change to a base's table has to be reflected there before the lists here can match. The tests
 * keep no state between them.
 */
#include <gtest/gtest.h>

#include "QUI/IQuiEdit.h"
#include "QUI/IQuiPanel.h"
#include "QUI/IQuiPicturePile.h"
#include "QUI/IQuiRichBox.h"
#include "QUI/IQuiRichEdit.h"
#include "QUI/IQuiRichStatic.h"
#include "QUI/IQuiRichTable.h"
#include "QUI/IQuiStatic.h"
#include "QUI/IQuiTable.h"
#include "QUI/IQuiViewport.h"
#include "QUI/IQuiWordbox.h"
#include "include/support/QuiSlotCounts.h"
#include "include/support/VirtualSlot.h"

// The slot order of the text kinds (edit, static, word box, rich edit, rich static, rich box),
// the rich table with its range list, the table, panel, viewport and picture pile; see note
// [virtual slots] in include/support/VirtualSlot.h.

namespace {

// IQuiEdit and IQuiRichEdit have many operation names in common but different bases and a
// different order, so the two lists have to be maintained separately.
TEST(TextKindSlotOrderTest, IQuiEdit)
{
    // Twenty rows, read across and then down. The painter and the five cursor operations come
    // first, in the same order as in IQuiRichEdit; then they part ways. Here AddScroller and
    // RemoveScroller take rows 7 and 8, so IsReadOnly is row 9, while in the rich edit a single
    // paragraph operation comes between and IsReadOnly is row 8.
    ExpectSlotOrder<IQuiEdit>(
        "IQuiEdit", kQuiTextBaseSlots,
        {
            QXV_SLOT(IQuiEdit, GetEditPainter),       QXV_SLOT(IQuiEdit, GetCursorControl),
            QXV_SLOT(IQuiEdit, GetCursorBackControl), QXV_SLOT(IQuiEdit, GetCursorContent),
            QXV_SLOT(IQuiEdit, SetCursorContent),     QXV_SLOT(IQuiEdit, SetCursorHeight),
            QXV_SLOT(IQuiEdit, AddScroller),          QXV_SLOT(IQuiEdit, RemoveScroller),
            QXV_SLOT(IQuiEdit, IsReadOnly),           QXV_SLOT(IQuiEdit, SetReadOnly),
            QXV_SLOT(IQuiEdit, GetMultiLineOption),   QXV_SLOT(IQuiEdit, SetMultiLineOption),
            QXV_SLOT(IQuiEdit, AddEditorOptions),     QXV_SLOT(IQuiEdit, RemoveEditorOptions),
            QXV_SLOT(IQuiEdit, GetPassInput),         QXV_SLOT(IQuiEdit, SetPassInput),
            QXV_SLOT(IQuiEdit, GetShareMouse),        QXV_SLOT(IQuiEdit, SetShareMouse),
            QXV_SLOT(IQuiEdit, GetUserFlag),          QXV_SLOT(IQuiEdit, SetUserFlag),
        });
}

// Shares its starting count with IQuiEdit, so GetStaticPainter here has the position that
// GetEditPainter has there.
TEST(TextKindSlotOrderTest, IQuiStatic)
{
    // SetHighlightColor must stay second. Ahead of GetStaticPainter it would take over that slot,
    // and a caller built earlier that asks for the painter would land in the colour setter with
    // arguments meant for another function.
    ExpectSlotOrder<IQuiStatic>("IQuiStatic", kQuiTextBaseSlots,
                                {
                                    QXV_SLOT(IQuiStatic, GetStaticPainter),
                                    // Appended after the ordered operation.
                                    QXV_SLOT(IQuiStatic, SetHighlightColor),
                                });
}

TEST(TextKindSlotOrderTest, IQuiWordbox)
{
    // Builds on the general control count and not on the text base that edit and static use. It
    // therefore declares its own text and font operations, three rows in all, and their positions
    // say nothing about where similar operations sit in the other text kinds.
    ExpectSlotOrder<IQuiWordbox>("IQuiWordbox", kQuiControlXSlots,
                                 {
                                     QXV_SLOT(IQuiWordbox, GetText),
                                     QXV_SLOT(IQuiWordbox, SetText),
                                     QXV_SLOT(IQuiWordbox, GetFont),
                                 });
}

// The rich edit's paragraph setter has a slot of its own after the caret operations, named
// apart from the rich text base's CreateParagraphSeter, which keeps its slot.
TEST(TextKindSlotOrderTest, IQuiRichEdit)
{
    // CreateCaretParagraphSeter is row 7, right after SetCursorHeight. Its separate name matters:
    // a function with the same name and signature as a virtual one in the base overrides it and
    // gets no new slot, which would pull IsReadOnly and the rows after it forward by one. The row
    // named Reserved, the 22nd of 23, holds a place in the same way: taking it out would move
    // ApplyToAllElements from row 23 to row 22.
    ExpectSlotOrder<IQuiRichEdit>("IQuiRichEdit", kQuiRichTextBaseSlots,
                                  {
                                      QXV_SLOT(IQuiRichEdit, GetEditPainter),
                                      QXV_SLOT(IQuiRichEdit, GetCursorControl),
                                      QXV_SLOT(IQuiRichEdit, GetCursorBackControl),
                                      QXV_SLOT(IQuiRichEdit, GetCursorContent),
                                      QXV_SLOT(IQuiRichEdit, SetCursorContent),
                                      QXV_SLOT(IQuiRichEdit, SetCursorHeight),
                                      QXV_SLOT(IQuiRichEdit, CreateCaretParagraphSeter),
                                      QXV_SLOT(IQuiRichEdit, IsReadOnly),
                                      QXV_SLOT(IQuiRichEdit, SetReadOnly),
                                      QXV_SLOT(IQuiRichEdit, GetMultiLineOption),
                                      QXV_SLOT(IQuiRichEdit, SetMultiLineOption),
                                      QXV_SLOT(IQuiRichEdit, AddEditorOptions),
                                      QXV_SLOT(IQuiRichEdit, RemoveEditorOptions),
                                      QXV_SLOT(IQuiRichEdit, SetSelectionFace),
                                      QXV_SLOT(IQuiRichEdit, SetSelectionSize),
                                      QXV_SLOT(IQuiRichEdit, SetSelectionBold),
                                      QXV_SLOT(IQuiRichEdit, SetSelectionItalic),
                                      QXV_SLOT(IQuiRichEdit, SetSelectionUnderline),
                                      QXV_SLOT(IQuiRichEdit, SetSelectionKind10),
                                      QXV_SLOT(IQuiRichEdit, SetSelectionBackColor),
                                      QXV_SLOT(IQuiRichEdit, SetSelectionTextColor),
                                      QXV_SLOT(IQuiRichEdit, Reserved),
                                      QXV_SLOT(IQuiRichEdit, ApplyToAllElements),
                                  });
}

// The rich counterpart of IQuiStatic adds just one operation, and it starts at the same count as
// IQuiRichEdit.
TEST(TextKindSlotOrderTest, IQuiRichStatic)
{
    // With a single row there is no order to compare among the interface's own operations, so what
    // this list pins is the starting count: an extra virtual function in a base would push
    // GetStaticPainter off its expected slot.
    ExpectSlotOrder<IQuiRichStatic>("IQuiRichStatic", kQuiRichTextBaseSlots,
                                    {
                                        QXV_SLOT(IQuiRichStatic, GetStaticPainter),
                                    });
}

// This is the one interface in the group that starts at the box base count, so it has no sibling
// here to compare positions with.
TEST(TextKindSlotOrderTest, IQuiRichBox)
{
    // Fourteen rows, and the getter and setter pairs are not regular throughout. SetWrapOptions,
    // SetIntervals and SetSeatOption follow the wrap pair as rows 7 to 9 with no getters, and
    // GetEllipsisSeat at row 12 has no setter. Filling one of these gaps in place, say with a
    // setter after GetEllipsisSeat, would move GetEllipsisControl from row 13 to row 14.
    ExpectSlotOrder<IQuiRichBox>("IQuiRichBox", kQuiBoxBaseSlots,
                                 {
                                     QXV_SLOT(IQuiRichBox, GetHorzInterval),
                                     QXV_SLOT(IQuiRichBox, SetHorzInterval),
                                     QXV_SLOT(IQuiRichBox, GetVertInterval),
                                     QXV_SLOT(IQuiRichBox, SetVertInterval),
                                     QXV_SLOT(IQuiRichBox, GetWrap),
                                     QXV_SLOT(IQuiRichBox, SetWrap),
                                     QXV_SLOT(IQuiRichBox, SetWrapOptions),
                                     QXV_SLOT(IQuiRichBox, SetIntervals),
                                     QXV_SLOT(IQuiRichBox, SetSeatOption),
                                     QXV_SLOT(IQuiRichBox, GetEllipsisByte),
                                     QXV_SLOT(IQuiRichBox, SetEllipsisByte),
                                     QXV_SLOT(IQuiRichBox, GetEllipsisSeat),
                                     QXV_SLOT(IQuiRichBox, GetEllipsisControl),
                                     QXV_SLOT(IQuiRichBox, SetEllipsisControl),
                                 });
}

// The longest list of the group, with 65 rows. It falls into runs that help when checking it by
// eye: general settings, row operations, column operations, header visibility, cells, merges and
// selection, then the cursor.
TEST(TextKindSlotOrderTest, IQuiRichTable)
{
    // Row operations fill rows 9 to 22 and column operations rows 23 to 36 in the same sequence,
    // so a column operation stands 14 rows after its row twin: GetRowStyle is row 15 and
    // GetColumnStyle row 29. In the cell run, rows 39 to 54, the form ending in At comes directly
    // before the one without it, as with SetCellTextAt at 39 and SetCellText at 40. The five
    // cursor operations keep the order they have in IQuiEdit, but close the list here as rows 61
    // to 65.
    ExpectSlotOrder<IQuiRichTable>("IQuiRichTable", kQuiControlXSlots,
                                   {
                                       QXV_SLOT(IQuiRichTable, GetTablePainter),
                                       QXV_SLOT(IQuiRichTable, GetPainterManager),
                                       QXV_SLOT(IQuiRichTable, GetSharedOption),
                                       QXV_SLOT(IQuiRichTable, SetSharedOption),
                                       QXV_SLOT(IQuiRichTable, GetHorzAlign),
                                       QXV_SLOT(IQuiRichTable, SetHorzAlign),
                                       QXV_SLOT(IQuiRichTable, GetVertAlign),
                                       QXV_SLOT(IQuiRichTable, SetVertAlign),
                                       QXV_SLOT(IQuiRichTable, GetRowHeaderSize),
                                       QXV_SLOT(IQuiRichTable, SetRowHeaderSize),
                                       QXV_SLOT(IQuiRichTable, GetDefaultRowHeight),
                                       QXV_SLOT(IQuiRichTable, SetDefaultRowHeight),
                                       QXV_SLOT(IQuiRichTable, GetRowHeight),
                                       QXV_SLOT(IQuiRichTable, SetRowHeight),
                                       QXV_SLOT(IQuiRichTable, GetRowStyle),
                                       QXV_SLOT(IQuiRichTable, SetRowStyle),
                                       QXV_SLOT(IQuiRichTable, SetRowOpenshut),
                                       QXV_SLOT(IQuiRichTable, RemoveRowHeaderControl),
                                       QXV_SLOT(IQuiRichTable, GetRowHeaderControl),
                                       QXV_SLOT(IQuiRichTable, SetRowHeaderControl),
                                       QXV_SLOT(IQuiRichTable, MergeRows),
                                       QXV_SLOT(IQuiRichTable, UnmergeRows),
                                       QXV_SLOT(IQuiRichTable, GetColumnHeaderSize),
                                       QXV_SLOT(IQuiRichTable, SetColumnHeaderSize),
                                       QXV_SLOT(IQuiRichTable, GetDefaultColumnWidth),
                                       QXV_SLOT(IQuiRichTable, SetDefaultColumnWidth),
                                       QXV_SLOT(IQuiRichTable, GetColumnWidth),
                                       QXV_SLOT(IQuiRichTable, SetColumnWidth),
                                       QXV_SLOT(IQuiRichTable, GetColumnStyle),
                                       QXV_SLOT(IQuiRichTable, SetColumnStyle),
                                       QXV_SLOT(IQuiRichTable, SetColumnOpenshut),
                                       QXV_SLOT(IQuiRichTable, RemoveColumnHeaderControl),
                                       QXV_SLOT(IQuiRichTable, GetColumnHeaderControl),
                                       QXV_SLOT(IQuiRichTable, SetColumnHeaderControl),
                                       QXV_SLOT(IQuiRichTable, MergeColumns),
                                       QXV_SLOT(IQuiRichTable, UnmergeColumns),
                                       QXV_SLOT(IQuiRichTable, IsHeaderShown),
                                       QXV_SLOT(IQuiRichTable, SetHeaderShown),
                                       QXV_SLOT(IQuiRichTable, SetCellTextAt),
                                       QXV_SLOT(IQuiRichTable, SetCellText),
                                       QXV_SLOT(IQuiRichTable, SetCellControlAt),
                                       QXV_SLOT(IQuiRichTable, SetCellControl),
                                       QXV_SLOT(IQuiRichTable, GetCellFormatAt),
                                       QXV_SLOT(IQuiRichTable, GetCellFormat),
                                       QXV_SLOT(IQuiRichTable, SetCellFormatAt),
                                       QXV_SLOT(IQuiRichTable, SetCellFormat),
                                       QXV_SLOT(IQuiRichTable, GetCellValue16At),
                                       QXV_SLOT(IQuiRichTable, GetCellValue16),
                                       QXV_SLOT(IQuiRichTable, SetCellValue16At),
                                       QXV_SLOT(IQuiRichTable, SetCellValue16),
                                       QXV_SLOT(IQuiRichTable, GetCellValue20At),
                                       QXV_SLOT(IQuiRichTable, GetCellValue20),
                                       QXV_SLOT(IQuiRichTable, SetCellValue20At),
                                       QXV_SLOT(IQuiRichTable, SetCellValue20),
                                       QXV_SLOT(IQuiRichTable, AddMerge),
                                       QXV_SLOT(IQuiRichTable, RemoveMerge),
                                       QXV_SLOT(IQuiRichTable, RemoveMergesIn),
                                       QXV_SLOT(IQuiRichTable, GetSelection),
                                       QXV_SLOT(IQuiRichTable, MergeRanges),
                                       QXV_SLOT(IQuiRichTable, UnmergeRanges),
                                       QXV_SLOT(IQuiRichTable, GetCursorControl),
                                       QXV_SLOT(IQuiRichTable, GetCursorBackControl),
                                       QXV_SLOT(IQuiRichTable, GetCursorContent),
                                       QXV_SLOT(IQuiRichTable, SetCursorContent),
                                       QXV_SLOT(IQuiRichTable, SetCursorHeight),
                                   });
}

// A range list is a counted object whose calls by name do nothing; its own operations follow
// that base, then the destructor.
TEST(TextKindSlotOrderTest, IQuiRichTableRange)
{
    // Five operations and then the destructor as the sixth row. The two adding operations come
    // before the three removing ones. RemoveRange, RemoveTouching and RemoveLines are close in
    // name, and a call that reached the wrong one would run a different removal without failing
    // visibly, so their order deserves care.
    ExpectSlotOrder<IQuiRichTableRange>("IQuiRichTableRange", kQuiCallerSlots,
                                        {
                                            QXV_SLOT(IQuiRichTableRange, AddCells),
                                            QXV_SLOT(IQuiRichTableRange, AddLines),
                                            QXV_SLOT(IQuiRichTableRange, RemoveRange),
                                            QXV_SLOT(IQuiRichTableRange, RemoveTouching),
                                            QXV_SLOT(IQuiRichTableRange, RemoveLines),
                                            kDestructorRow,
                                        });
}

// Not interchangeable with IQuiRichTable, although both start at the same count: the first entry
// here is GetLayouter and there GetTablePainter. Names that occur in both, such as SetCellText,
// stand at different rows, 42 here and 40 there.
TEST(TextKindSlotOrderTest, IQuiTable)
{
    // The 51 rows open with the layouter pair, followed by item operations in rows 3 to 23, column
    // operations in rows 24 to 38, and operations on cells, layout, spans and seats after that.
    // Unlike in the rich table, the item and column runs do not mirror each other. Items have
    // RemoveAllItems and RemoveItems with no column twin, and RefreshItems sits in the middle at
    // row 17 while RefreshColumns ends its run at row 38. A position in one run therefore cannot
    // be worked out from the other by a fixed offset.
    ExpectSlotOrder<IQuiTable>("IQuiTable", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiTable, GetLayouter),
                                   QXV_SLOT(IQuiTable, SetLayouter),
                                   QXV_SLOT(IQuiTable, AddItem),
                                   QXV_SLOT(IQuiTable, InsertItem),
                                   QXV_SLOT(IQuiTable, RemoveItem),
                                   QXV_SLOT(IQuiTable, RemoveAllItems),
                                   QXV_SLOT(IQuiTable, RemoveItems),
                                   QXV_SLOT(IQuiTable, GetItemControl),
                                   QXV_SLOT(IQuiTable, SetItemControl),
                                   QXV_SLOT(IQuiTable, SetRowOption),
                                   QXV_SLOT(IQuiTable, SetItemUserValue),
                                   QXV_SLOT(IQuiTable, FindItemByUserValue),
                                   QXV_SLOT(IQuiTable, GetItemUserControl),
                                   QXV_SLOT(IQuiTable, GetItemSeat),
                                   QXV_SLOT(IQuiTable, GetItemAlign),
                                   QXV_SLOT(IQuiTable, SetItemAlign),
                                   QXV_SLOT(IQuiTable, RefreshItems),
                                   QXV_SLOT(IQuiTable, GetItemHeader),
                                   QXV_SLOT(IQuiTable, SetItemHeader),
                                   QXV_SLOT(IQuiTable, GetItemState),
                                   QXV_SLOT(IQuiTable, SetItemState),
                                   QXV_SLOT(IQuiTable, GetRowByte),
                                   QXV_SLOT(IQuiTable, SetRowByte),
                                   QXV_SLOT(IQuiTable, AddColumn),
                                   QXV_SLOT(IQuiTable, InsertColumn),
                                   QXV_SLOT(IQuiTable, RemoveColumn),
                                   QXV_SLOT(IQuiTable, GetColumnControl),
                                   QXV_SLOT(IQuiTable, SetColumnControl),
                                   QXV_SLOT(IQuiTable, SetColumnOption),
                                   QXV_SLOT(IQuiTable, SetColumnUserValue),
                                   QXV_SLOT(IQuiTable, FindColumnByUserValue),
                                   QXV_SLOT(IQuiTable, GetColumnUserControl),
                                   QXV_SLOT(IQuiTable, GetColumnSeat),
                                   QXV_SLOT(IQuiTable, GetColumnAlignBytes),
                                   QXV_SLOT(IQuiTable, SetColumnAlignBytes),
                                   QXV_SLOT(IQuiTable, GetColumnByte),
                                   QXV_SLOT(IQuiTable, SetColumnByte),
                                   QXV_SLOT(IQuiTable, RefreshColumns),
                                   QXV_SLOT(IQuiTable, SetTable),
                                   QXV_SLOT(IQuiTable, GetControl),
                                   QXV_SLOT(IQuiTable, SetControl),
                                   QXV_SLOT(IQuiTable, SetCellText),
                                   QXV_SLOT(IQuiTable, GetCellSeat),
                                   QXV_SLOT(IQuiTable, GetLayoutOption),
                                   QXV_SLOT(IQuiTable, SetLayoutOption),
                                   QXV_SLOT(IQuiTable, AddSpan),
                                   QXV_SLOT(IQuiTable, RemoveSpan),
                                   QXV_SLOT(IQuiTable, GetSeatControl),
                                   QXV_SLOT(IQuiTable, SetSeatControl),
                                   QXV_SLOT(IQuiTable, RefreshCells),
                                   QXV_SLOT(IQuiTable, GetSeatStyleSheet),
                               });
}

// Begins like IQuiTable, with GetLayouter and SetLayouter at the same two positions, because both
// start at the same count. From the third row on they differ: AddControl here, AddItem there.
TEST(TextKindSlotOrderTest, IQuiPanel)
{
    // SetControlRectLTRB is row 7 and SetControlRect row 8. They have separate names, so each can
    // be given as a row without picking an overload; a pointer to an overloaded member would need
    // its exact type spelled out.
    ExpectSlotOrder<IQuiPanel>("IQuiPanel", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiPanel, GetLayouter),
                                   QXV_SLOT(IQuiPanel, SetLayouter),
                                   QXV_SLOT(IQuiPanel, AddControl),
                                   QXV_SLOT(IQuiPanel, RemoveControl),
                                   QXV_SLOT(IQuiPanel, AddControlStretch),
                                   QXV_SLOT(IQuiPanel, GetControlRect),
                                   QXV_SLOT(IQuiPanel, SetControlRectLTRB),
                                   QXV_SLOT(IQuiPanel, SetControlRect),
                               });
}

// Another interface on the general control count, with four operations of its own.
TEST(TextKindSlotOrderTest, IQuiViewport)
{
    // GetScrollerControl comes before GetScroller, and the content pair follows as rows 3 and 4.
    // The first two are both getters with similar names, so exchanging them in the header would be
    // hard to notice at a call site, where the source reads the same and only the slot differs.
    ExpectSlotOrder<IQuiViewport>("IQuiViewport", kQuiControlXSlots,
                                  {
                                      QXV_SLOT(IQuiViewport, GetScrollerControl),
                                      QXV_SLOT(IQuiViewport, GetScroller),
                                      QXV_SLOT(IQuiViewport, GetContent),
                                      QXV_SLOT(IQuiViewport, SetContent),
                                  });
}

// The picture pile is alone in starting at the flip base count, so a change in that base shows up
// here and in no other test of the group.
TEST(TextKindSlotOrderTest, IQuiPicturePile)
{
    // GetPilePainter and GetPainterManager open the five rows in the same way that the rich table
    // opens with its own painter and GetPainterManager. Play and Stop end the list as rows 4 and
    // 5; exchanged, a caller built against the earlier order would stop the pile when it meant to
    // start it.
    ExpectSlotOrder<IQuiPicturePile>("IQuiPicturePile", kQuiFlipBaseSlots,
                                     {
                                         QXV_SLOT(IQuiPicturePile, GetPilePainter),
                                         QXV_SLOT(IQuiPicturePile, GetPainterManager),
                                         QXV_SLOT(IQuiPicturePile, AddImages),
                                         QXV_SLOT(IQuiPicturePile, Play),
                                         QXV_SLOT(IQuiPicturePile, Stop),
                                     });
}

} // namespace
