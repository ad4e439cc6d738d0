#include <gtest/gtest.h>

#include "GP/IGPActionButtonExpand.h"
#include "GP/IGPActionButtonSubject.h"
#include "GP/IGPTabler.h"
#include "GP/IGPTextFontSeter.h"
#include "include/support/VirtualSlot.h"

// The slot order of the text font setter, the grid widget's tabler and the grid's expand
// button with its subject; see note [virtual slots] in include/support/VirtualSlot.h.

namespace {

TEST(TextGridSlotOrderTest, IGPTextFontSeter)
{
    ExpectSlotOrder<IGPTextFontSeter>(
        "IGPTextFontSeter", 0,
        {
            QXV_SLOT(IGPTextFontSeter, SetFace),           QXV_SLOT(IGPTextFontSeter, EndFace),
            QXV_SLOT(IGPTextFontSeter, SetSize),           QXV_SLOT(IGPTextFontSeter, EndSize),
            QXV_SLOT(IGPTextFontSeter, SetBold),           QXV_SLOT(IGPTextFontSeter, EndBold),
            QXV_SLOT(IGPTextFontSeter, SetItalic),         QXV_SLOT(IGPTextFontSeter, EndItalic),
            QXV_SLOT(IGPTextFontSeter, SetBackColor),      QXV_SLOT(IGPTextFontSeter, EndBackColor),
            QXV_SLOT(IGPTextFontSeter, SetTextColor),      QXV_SLOT(IGPTextFontSeter, EndTextColor),
            QXV_SLOT(IGPTextFontSeter, SetCoverColor),     QXV_SLOT(IGPTextFontSeter, EndCoverColor),
            QXV_SLOT(IGPTextFontSeter, SetUnderline),      QXV_SLOT(IGPTextFontSeter, EndUnderline),
            QXV_SLOT(IGPTextFontSeter, SetKind10),         QXV_SLOT(IGPTextFontSeter, EndKind10),
            QXV_SLOT(IGPTextFontSeter, SetKind11),         QXV_SLOT(IGPTextFontSeter, EndKind11),
            QXV_SLOT(IGPTextFontSeter, SetScale),          QXV_SLOT(IGPTextFontSeter, EndScale),
            QXV_SLOT(IGPTextFontSeter, SetInterval),       QXV_SLOT(IGPTextFontSeter, EndInterval),
            QXV_SLOT(IGPTextFontSeter, SetAequilate),      QXV_SLOT(IGPTextFontSeter, EndAequilate),
            QXV_SLOT(IGPTextFontSeter, SetPosition),       QXV_SLOT(IGPTextFontSeter, EndPosition),
            QXV_SLOT(IGPTextFontSeter, SetScript),         QXV_SLOT(IGPTextFontSeter, EndScript),
            QXV_SLOT(IGPTextFontSeter, SetShowStyle),      QXV_SLOT(IGPTextFontSeter, EndShowStyle),
            QXV_SLOT(IGPTextFontSeter, SetUnderlineColor), QXV_SLOT(IGPTextFontSeter, EndUnderlineColor),
            QXV_SLOT(IGPTextFontSeter, SetStrikeOutColor), QXV_SLOT(IGPTextFontSeter, EndStrikeOutColor),
            QXV_SLOT(IGPTextFontSeter, SetShadow),         QXV_SLOT(IGPTextFontSeter, EndShadow),
            QXV_SLOT(IGPTextFontSeter, SetCarve),          QXV_SLOT(IGPTextFontSeter, EndCarve),
            QXV_SLOT(IGPTextFontSeter, Destroy),           kDestructorRow,
        });
}

// Each of the tabler's operations forwards to the grid.
TEST(TextGridSlotOrderTest, IGPTabler)
{
    ExpectSlotOrder<IGPTabler>(
        "IGPTabler", 0,
        {
            // 0 to 4: row colour, its setter, column colour, its setter, the cell fill test.
            QXV_SLOT(IGPTabler, GetRowColor),
            QXV_SLOT(IGPTabler, SetRowColor),
            QXV_SLOT(IGPTabler, GetColumnColor),
            QXV_SLOT(IGPTabler, SetColumnColor),
            QXV_SLOT(IGPTabler, GetCellFill),
            // 5 to 7: the cell operations (colour, fill, border).
            QXV_SLOT(IGPTabler, SetCellColor),
            QXV_SLOT(IGPTabler, SetCellFill),
            QXV_SLOT(IGPTabler, SetCellBorder),
            // 8 to 11: the range fill test and the range operations (colour, fill, border).
            QXV_SLOT(IGPTabler, GetRangeFill),
            QXV_SLOT(IGPTabler, SetRangeColor),
            QXV_SLOT(IGPTabler, SetRangeFill),
            QXV_SLOT(IGPTabler, SetRangeBorder),
            // 12 and 13: the queries that fill a value and an object.
            QXV_SLOT(IGPTabler, GetRowCellObjects),
            QXV_SLOT(IGPTabler, GetColumnCellObjects),
        });
}

// The expand button's deleting destructor follows, in the implementation.
TEST(TextGridSlotOrderTest, IGPActionButtonExpand)
{
    ExpectSlotOrder<IGPActionButtonExpand>("IGPActionButtonExpand", 22,
                                           {
                                               QXV_SLOT(IGPActionButtonExpand, SetSubject),
                                               QXV_SLOT(IGPActionButtonExpand, ClearSubject),
                                               QXV_SLOT(IGPActionButtonExpand, OnSubjectChanged),
                                               QXV_SLOT(IGPActionButtonExpand, IsOpen),
                                               QXV_SLOT(IGPActionButtonExpand, SetOpen),
                                           });
}

// Told when a bound expand button's state is set: the subject's first operation.
TEST(TextGridSlotOrderTest, IGPActionButtonSubject)
{
    ExpectSlotOrder<IGPActionButtonSubject>("IGPActionButtonSubject", 22,
                                            {
                                                QXV_SLOT(IGPActionButtonSubject, OnButtonState),
                                            });
}

} // namespace
