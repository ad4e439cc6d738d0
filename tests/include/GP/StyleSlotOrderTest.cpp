/*
 * Pins the virtual table order of the style interfaces, from the font and brush families to the
 * factory and sheets that deal in them. The tests share no state, but their numbers depend on each
 * other: a family's base list starts at 22, and its variants start where that list ends, at 25 for
 * fonts and 26 for brushes. Adding an operation to a base therefore means changing its own list
 * and the start slot of all nine variants. The variants' rows name just what they add, since the
 * base's operations are checked once in the base's test.
 */
#include <gtest/gtest.h>

#include "GP/IGPActiveBrushStyle.h"
#include "GP/IGPActiveFontStyle.h"
#include "GP/IGPBrushStyle.h"
#include "GP/IGPClickedBrushStyle.h"
#include "GP/IGPClickedFontStyle.h"
#include "GP/IGPEnableBrushStyle.h"
#include "GP/IGPEnableFontStyle.h"
#include "GP/IGPFocusBrushStyle.h"
#include "GP/IGPFocusFontStyle.h"
#include "GP/IGPFontStyle.h"
#include "GP/IGPFullBrushStyle.h"
#include "GP/IGPFullFontStyle.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPMostFontStyle.h"
#include "GP/IGPMouseBrushStyle.h"
#include "GP/IGPMouseFontStyle.h"
#include "GP/IGPPenStyle.h"
#include "GP/IGPSelectBrushStyle.h"
#include "GP/IGPSelectFontStyle.h"
#include "GP/IGPSimpleBrushStyle.h"
#include "GP/IGPSimpleFontStyle.h"
#include "GP/IGPStyleFactory.h"
#include "GP/IGPStyleSheet.h"
#include "GP/IGPStyleSheetStack.h"
#include "GP/IGPTextStyle.h"
#include "include/support/VirtualSlot.h"

// The slot order of font, brush, pen and text styles, their factory and style sheets; see note [virtual
// slots] in include/support/VirtualSlot.h.

namespace {

// This is the base of the font family, and its length decides where the nine font variants below
// begin.
TEST(StyleSlotOrderTest, IGPFontStyle)
{
    // Three rows from slot 22 fill 22, 23 and 24, so the next free slot is 25. No destructor row
    // is listed here, and a slot for one after LinkVariants would push the variants to a later
    // start.
    ExpectSlotOrder<IGPFontStyle>("IGPFontStyle", 22,
                                  {
                                      QXV_SLOT(IGPFontStyle, ApplyForState),
                                      QXV_SLOT(IGPFontStyle, ApplyDefault),
                                      QXV_SLOT(IGPFontStyle, LinkVariants),
                                  });
}

// The smallest font variant adds one operation to the base.
TEST(StyleSlotOrderTest, IGPSimpleFontStyle)
{
    // The start slot is 22 + 3 = 25, the first one after LinkVariants, so GetFont is expected at
    // 25.
    ExpectSlotOrder<IGPSimpleFontStyle>("IGPSimpleFontStyle", 25,
                                        {
                                            QXV_SLOT(IGPSimpleFontStyle, GetFont),
                                        });
}

// A variant with three getters, laid out as GetFont 25, GetEnableFont 26 and GetInactiveFont 27.
TEST(StyleSlotOrderTest, IGPMouseFontStyle)
{
    ExpectSlotOrder<IGPMouseFontStyle>("IGPMouseFontStyle", 25,
                                       {
                                           QXV_SLOT(IGPMouseFontStyle, GetFont),
                                           QXV_SLOT(IGPMouseFontStyle, GetEnableFont),
                                           QXV_SLOT(IGPMouseFontStyle, GetInactiveFont),
                                       });
}

// Has the same three-row shape as the mouse variant, yet is checked on its own because each
// interface declares its operations separately and could drift alone.
TEST(StyleSlotOrderTest, IGPSelectFontStyle)
{
    ExpectSlotOrder<IGPSelectFontStyle>("IGPSelectFontStyle", 25,
                                        {
                                            QXV_SLOT(IGPSelectFontStyle, GetFont),
                                            QXV_SLOT(IGPSelectFontStyle, GetEnableFont),
                                            QXV_SLOT(IGPSelectFontStyle, GetInactiveFont),
                                        });
}

TEST(StyleSlotOrderTest, IGPFocusFontStyle)
{
    // GetEnableFont comes before GetInactiveFont. If both have the same signature, swapping them
    // would still compile and callers would silently get the other font, which is what the order
    // of these rows guards against.
    ExpectSlotOrder<IGPFocusFontStyle>("IGPFocusFontStyle", 25,
                                       {
                                           QXV_SLOT(IGPFocusFontStyle, GetFont),
                                           QXV_SLOT(IGPFocusFontStyle, GetEnableFont),
                                           QXV_SLOT(IGPFocusFontStyle, GetInactiveFont),
                                       });
}

TEST(StyleSlotOrderTest, IGPClickedFontStyle)
{
    // The last of the four font variants with three getters; the slots are again 25 to 27.
    ExpectSlotOrder<IGPClickedFontStyle>("IGPClickedFontStyle", 25,
                                         {
                                             QXV_SLOT(IGPClickedFontStyle, GetFont),
                                             QXV_SLOT(IGPClickedFontStyle, GetEnableFont),
                                             QXV_SLOT(IGPClickedFontStyle, GetInactiveFont),
                                         });
}

// The name of this interface and the getter GetEnableFont of its neighbours are separate things:
// here the font is reached through GetFont at slot 25.
TEST(StyleSlotOrderTest, IGPEnableFontStyle)
{
    ExpectSlotOrder<IGPEnableFontStyle>("IGPEnableFontStyle", 25,
                                        {
                                            QXV_SLOT(IGPEnableFontStyle, GetFont),
                                        });
}

TEST(StyleSlotOrderTest, IGPActiveFontStyle)
{
    // One row at 25, so a second operation added to this interface would need a row expecting slot
    // 26.
    ExpectSlotOrder<IGPActiveFontStyle>("IGPActiveFontStyle", 25,
                                        {
                                            QXV_SLOT(IGPActiveFontStyle, GetFont),
                                        });
}

TEST(StyleSlotOrderTest, IGPMostFontStyle)
{
    // Six getters fill slots 25 to 30. GetEnableFont is at 28 here but at 26 in the mouse, select,
    // focus and clicked variants, because GetMouseFont and GetClickedFont come first. A pointer to
    // one variant can't stand in for another beyond GetFont.
    ExpectSlotOrder<IGPMostFontStyle>("IGPMostFontStyle", 25,
                                      {
                                          QXV_SLOT(IGPMostFontStyle, GetFont),
                                          QXV_SLOT(IGPMostFontStyle, GetMouseFont),
                                          QXV_SLOT(IGPMostFontStyle, GetClickedFont),
                                          QXV_SLOT(IGPMostFontStyle, GetEnableFont),
                                          QXV_SLOT(IGPMostFontStyle, GetInactiveFont),
                                          QXV_SLOT(IGPMostFontStyle, GetInactiveEnableFont),
                                      });
}

TEST(StyleSlotOrderTest, IGPFullFontStyle)
{
    // Despite its name this variant adds a single getter, unlike the six rows of IGPMostFontStyle.
    ExpectSlotOrder<IGPFullFontStyle>("IGPFullFontStyle", 25,
                                      {
                                          QXV_SLOT(IGPFullFontStyle, GetFont),
                                      });
}

// The base of the brush family has one operation more than the font base, GetNormalBrush, which is
// why brush variants start one slot later.
TEST(StyleSlotOrderTest, IGPBrushStyle)
{
    // The order also differs from the font base: LinkVariants is second, at 23, not last, and
    // ApplyForState and ApplyDefault follow at 24 and 25. Copying the font list and renaming it
    // would give wrong slots.
    ExpectSlotOrder<IGPBrushStyle>("IGPBrushStyle", 22,
                                   {
                                       QXV_SLOT(IGPBrushStyle, GetNormalBrush),
                                       QXV_SLOT(IGPBrushStyle, LinkVariants),
                                       QXV_SLOT(IGPBrushStyle, ApplyForState),
                                       QXV_SLOT(IGPBrushStyle, ApplyDefault),
                                   });
}

TEST(StyleSlotOrderTest, IGPSimpleBrushStyle)
{
    // The start is 22 + 4 = 26, right after ApplyDefault, and GetBrush takes that slot.
    ExpectSlotOrder<IGPSimpleBrushStyle>("IGPSimpleBrushStyle", 26,
                                         {
                                             QXV_SLOT(IGPSimpleBrushStyle, GetBrush),
                                         });
}

TEST(StyleSlotOrderTest, IGPMouseBrushStyle)
{
    // Mirrors the mouse font variant one slot higher: GetBrush 26, GetEnableBrush 27,
    // GetInactiveBrush 28.
    ExpectSlotOrder<IGPMouseBrushStyle>("IGPMouseBrushStyle", 26,
                                        {
                                            QXV_SLOT(IGPMouseBrushStyle, GetBrush),
                                            QXV_SLOT(IGPMouseBrushStyle, GetEnableBrush),
                                            QXV_SLOT(IGPMouseBrushStyle, GetInactiveBrush),
                                        });
}

TEST(StyleSlotOrderTest, IGPSelectBrushStyle)
{
    // The start slot counts the inherited part only, so it stays 26 however many getters a variant
    // adds.
    ExpectSlotOrder<IGPSelectBrushStyle>("IGPSelectBrushStyle", 26,
                                         {
                                             QXV_SLOT(IGPSelectBrushStyle, GetBrush),
                                             QXV_SLOT(IGPSelectBrushStyle, GetEnableBrush),
                                             QXV_SLOT(IGPSelectBrushStyle, GetInactiveBrush),
                                         });
}

// As with the fonts, the enable getter precedes the inactive one, at 27 and 28.
TEST(StyleSlotOrderTest, IGPFocusBrushStyle)
{
    ExpectSlotOrder<IGPFocusBrushStyle>("IGPFocusBrushStyle", 26,
                                        {
                                            QXV_SLOT(IGPFocusBrushStyle, GetBrush),
                                            QXV_SLOT(IGPFocusBrushStyle, GetEnableBrush),
                                            QXV_SLOT(IGPFocusBrushStyle, GetInactiveBrush),
                                        });
}

TEST(StyleSlotOrderTest, IGPClickedBrushStyle)
{
    // Three getters again, ending at slot 28.
    ExpectSlotOrder<IGPClickedBrushStyle>("IGPClickedBrushStyle", 26,
                                          {
                                              QXV_SLOT(IGPClickedBrushStyle, GetBrush),
                                              QXV_SLOT(IGPClickedBrushStyle, GetEnableBrush),
                                              QXV_SLOT(IGPClickedBrushStyle, GetInactiveBrush),
                                          });
}

TEST(StyleSlotOrderTest, IGPEnableBrushStyle)
{
    // Just GetBrush at 26; the enable state has no getter of its own in this interface.
    ExpectSlotOrder<IGPEnableBrushStyle>("IGPEnableBrushStyle", 26,
                                         {
                                             QXV_SLOT(IGPEnableBrushStyle, GetBrush),
                                         });
}

TEST(StyleSlotOrderTest, IGPActiveBrushStyle)
{
    // GetBrush is the first added operation here as in the other brush variants, so it is at slot
    // 26 in all nine.
    ExpectSlotOrder<IGPActiveBrushStyle>("IGPActiveBrushStyle", 26,
                                         {
                                             QXV_SLOT(IGPActiveBrushStyle, GetBrush),
                                         });
}

TEST(StyleSlotOrderTest, IGPMostBrushStyle)
{
    // The six getters fill 26 to 31 in the same order as the font counterpart, so each is one slot
    // above its font twin: GetClickedBrush is 28 where GetClickedFont is 27.
    ExpectSlotOrder<IGPMostBrushStyle>("IGPMostBrushStyle", 26,
                                       {
                                           QXV_SLOT(IGPMostBrushStyle, GetBrush),
                                           QXV_SLOT(IGPMostBrushStyle, GetMouseBrush),
                                           QXV_SLOT(IGPMostBrushStyle, GetClickedBrush),
                                           QXV_SLOT(IGPMostBrushStyle, GetEnableBrush),
                                           QXV_SLOT(IGPMostBrushStyle, GetInactiveBrush),
                                           QXV_SLOT(IGPMostBrushStyle, GetInactiveEnableBrush),
                                       });
}

TEST(StyleSlotOrderTest, IGPFullBrushStyle)
{
    // A single added getter, as in the full font variant, at slot 26.
    ExpectSlotOrder<IGPFullBrushStyle>("IGPFullBrushStyle", 26,
                                       {
                                           QXV_SLOT(IGPFullBrushStyle, GetBrush),
                                       });
}

// Pens have one interface in this group and no variants, so no other start slot here depends on
// its length.
TEST(StyleSlotOrderTest, IGPPenStyle)
{
    // GetNormalPen leads at 22, as GetNormalBrush does for brushes, but there is no LinkVariants,
    // so ApplyForState is at 23 and not 24.
    ExpectSlotOrder<IGPPenStyle>("IGPPenStyle", 22,
                                 {
                                     QXV_SLOT(IGPPenStyle, GetNormalPen),
                                     QXV_SLOT(IGPPenStyle, ApplyForState),
                                     QXV_SLOT(IGPPenStyle, ApplyDefault),
                                 });
}

// The factory's creators follow the order of the variant tests above, first the nine fonts and
// then the nine brushes.
TEST(StyleSlotOrderTest, IGPStyleFactory)
{
    // Fonts take slots 0 to 8 and brushes 9 to 17, so a brush creator is nine above its font twin:
    // CreateFocusFontStyle is 3 and CreateFocusBrushStyle is 12. CreateTextStyle follows at 18,
    // ParseCss at 19 and the destructor at 20. A new font variant placed among the fonts would
    // move all the brush creators.
    ExpectSlotOrder<IGPStyleFactory>("IGPStyleFactory", 0,
                                     {
                                         QXV_SLOT(IGPStyleFactory, CreateSimpleFontStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateMouseFontStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateSelectFontStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateFocusFontStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateClickedFontStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateEnableFontStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateActiveFontStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateMostFontStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateFullFontStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateSimpleBrushStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateMouseBrushStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateSelectBrushStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateFocusBrushStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateClickedBrushStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateEnableBrushStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateActiveBrushStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateMostBrushStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateFullBrushStyle),
                                         QXV_SLOT(IGPStyleFactory, CreateTextStyle),
                                         QXV_SLOT(IGPStyleFactory, ParseCss),
                                         kDestructorRow,
                                     });
}

TEST(StyleSlotOrderTest, IGPStyleSheet)
{
    // Getter and setter alternate for each kind, fonts at 0 and 1, brushes at 2 and 3, with the
    // destructor at 4.
    ExpectSlotOrder<IGPStyleSheet>("IGPStyleSheet", 0,
                                   {
                                       QXV_SLOT(IGPStyleSheet, GetFontStyle),
                                       QXV_SLOT(IGPStyleSheet, SetFontStyle),
                                       QXV_SLOT(IGPStyleSheet, GetBrushStyle),
                                       QXV_SLOT(IGPStyleSheet, SetBrushStyle),
                                       kDestructorRow,
                                   });
}

TEST(StyleSlotOrderTest, IGPStyleSheetStack)
{
    // The kinds go font, brush, pen at slots 0 to 2, and the destructor is at 3. Unlike the single
    // sheet, the stack has a row for pens.
    ExpectSlotOrder<IGPStyleSheetStack>("IGPStyleSheetStack", 0,
                                        {
                                            QXV_SLOT(IGPStyleSheetStack, ApplyFontStyles),
                                            QXV_SLOT(IGPStyleSheetStack, ApplyBrushStyles),
                                            QXV_SLOT(IGPStyleSheetStack, ApplyPenStyles),
                                            kDestructorRow,
                                        });
}

// Text styles also start at 22 but form no family, and unlike the font, brush and pen lists this
// one ends with a destructor row.
TEST(StyleSlotOrderTest, IGPTextStyle)
{
    // Eight getter and setter pairs fill slots 22 to 37, each getter on an even slot and its
    // setter on the next odd one: GetFont is 30 and SetFont 31. GetSetting4 and its setter come
    // before GetSetting, at 24 and 25 against 26 and 27, so the similar names are easy to put in
    // the wrong order. The destructor is at 38.
    ExpectSlotOrder<IGPTextStyle>("IGPTextStyle", 22,
                                  {
                                      QXV_SLOT(IGPTextStyle, GetAlign),
                                      QXV_SLOT(IGPTextStyle, SetAlign),
                                      QXV_SLOT(IGPTextStyle, GetSetting4),
                                      QXV_SLOT(IGPTextStyle, SetSetting4),
                                      QXV_SLOT(IGPTextStyle, GetSetting),
                                      QXV_SLOT(IGPTextStyle, SetSetting),
                                      QXV_SLOT(IGPTextStyle, GetExtra),
                                      QXV_SLOT(IGPTextStyle, SetExtra),
                                      QXV_SLOT(IGPTextStyle, GetFont),
                                      QXV_SLOT(IGPTextStyle, SetFont),
                                      QXV_SLOT(IGPTextStyle, GetBorderPens),
                                      QXV_SLOT(IGPTextStyle, SetBorderPens),
                                      QXV_SLOT(IGPTextStyle, GetShading),
                                      QXV_SLOT(IGPTextStyle, SetShading),
                                      QXV_SLOT(IGPTextStyle, GetCover),
                                      QXV_SLOT(IGPTextStyle, SetCover),
                                      kDestructorRow,
                                  });
}

} // namespace
