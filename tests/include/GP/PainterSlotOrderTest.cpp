/*
 * These tests hold the painter interfaces to a fixed vtable order, since a caller reaches a
 * virtual method by its position and a moved declaration would send the call elsewhere. The
 * starting slots form a chain: the provider's method is at 22, the common painter operations run
 * from 23 to 31, and most kinds add their own methods from 32. Text fills 32 to 43, and the edit
 * and static interfaces continue from 44. The manager stands outside the chain and is counted from
 * 0. The starts are written as literals, so a method added early in the chain means correcting the
 * later tests too.
 */
#include <gtest/gtest.h>

#include "GP/IGPPainter.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPPainterBorder.h"
#include "GP/IGPPainterCalendar.h"
#include "GP/IGPPainterDragger.h"
#include "GP/IGPPainterEdit.h"
#include "GP/IGPPainterExTable.h"
#include "GP/IGPPainterFocuser.h"
#include "GP/IGPPainterGantt.h"
#include "GP/IGPPainterImage.h"
#include "GP/IGPPainterLink.h"
#include "GP/IGPPainterManager.h"
#include "GP/IGPPainterMenu.h"
#include "GP/IGPPainterPage.h"
#include "GP/IGPPainterProvider.h"
#include "GP/IGPPainterRuler.h"
#include "GP/IGPPainterSeparator.h"
#include "GP/IGPPainterShadow.h"
#include "GP/IGPPainterStatic.h"
#include "GP/IGPPainterText.h"
#include "GP/IGPPainterTree.h"
#include "include/support/VirtualSlot.h"

// The slot order of painters, their providers and managers, and every painter kind; see note [virtual slots]
// in include/support/VirtualSlot.h.

namespace {

// The starting value says that 22 slots come before GetPainter. The method is at 22 and the next
// free slot is 23, which is where the common painter operations begin.
TEST(PainterSlotOrderTest, IGPPainterProvider)
{
    ExpectSlotOrder<IGPPainterProvider>("IGPPainterProvider", 22,
                                        {
                                            QXV_SLOT(IGPPainterProvider, GetPainter),
                                        });
}

// This is the base list for the kind tests below, so its length matters as much as its order. A
// tenth method would move the first slot of the kinds from 32 to 33, even if the existing nine
// stayed in place.
TEST(PainterSlotOrderTest, IGPPainter)
{
    // Nine rows from 23 end at 31: GetTypeName is at 23, Draw at 26, HitTest at 29 and
    // GetArrangeAdjuster at 31. ReservedQuery occupies 25, and removing it would move Draw and the
    // rows after it down by one.
    ExpectSlotOrder<IGPPainter>("IGPPainter", 23,
                                {
                                    QXV_SLOT(IGPPainter, GetTypeName),
                                    QXV_SLOT(IGPPainter, PrepareChild),
                                    QXV_SLOT(IGPPainter, ReservedQuery),
                                    QXV_SLOT(IGPPainter, Draw),
                                    QXV_SLOT(IGPPainter, Measure),
                                    QXV_SLOT(IGPPainter, AdjustContentRect),
                                    QXV_SLOT(IGPPainter, HitTest),
                                    QXV_SLOT(IGPPainter, IsOpaque),
                                    QXV_SLOT(IGPPainter, GetArrangeAdjuster),
                                });
}

// The manager's table starts with its own methods, with no inherited slots ahead of them, so it is
// unaffected when the painter operations grow or shrink.
TEST(PainterSlotOrderTest, IGPPainterManager)
{
    // The ten methods fill 0 to 9. CreatePainter is at 1, the first provider pair at 2 and 3,
    // AddProvider at 4 and RemoveProvider at 5. The destructor begins at 10.
    ExpectSlotOrder<IGPPainterManager>("IGPPainterManager", 0,
                                       {
                                           QXV_SLOT(IGPPainterManager, GetPainterType),
                                           QXV_SLOT(IGPPainterManager, CreatePainter),
                                           QXV_SLOT(IGPPainterManager, GetFirstProvider),
                                           QXV_SLOT(IGPPainterManager, SetFirstProvider),
                                           QXV_SLOT(IGPPainterManager, AddProvider),
                                           QXV_SLOT(IGPPainterManager, RemoveProvider),
                                           QXV_SLOT(IGPPainterManager, GetStyleName),
                                           QXV_SLOT(IGPPainterManager, SetStyleName),
                                           QXV_SLOT(IGPPainterManager, GetPainterData),
                                           QXV_SLOT(IGPPainterManager, SetPainterData),
                                           kDestructorRow,
                                       });
}

// SetOpaque has no getter in this list; the common interface already has IsOpaque at slot 30. An
// extra getter beside the setter would shift the brush and gridding methods.
TEST(PainterSlotOrderTest, IGPPainterBackground)
{
    // The seven rows fill 32 to 38, so an interface that extends this one starts at 39. No
    // destructor row is listed, and a new virtual destructor at this level would also take room
    // before that start.
    ExpectSlotOrder<IGPPainterBackground>("IGPPainterBackground", 32,
                                          {
                                              QXV_SLOT(IGPPainterBackground, GetKind),
                                              QXV_SLOT(IGPPainterBackground, SetOpaque),
                                              QXV_SLOT(IGPPainterBackground, GetNormalBrush),
                                              QXV_SLOT(IGPPainterBackground, GetBrushStyle),
                                              QXV_SLOT(IGPPainterBackground, SetBrushStyle),
                                              QXV_SLOT(IGPPainterBackground, GetUseGridding),
                                              QXV_SLOT(IGPPainterBackground, SetUseGridding),
                                          });
}

// This resembles the background list without SetOpaque and the gridding pair, so the same names
// sit at other positions: GetNormalBrush is at 33 here and at 34 in the background interface. A
// call must go through the right interface type even where the method names match.
TEST(PainterSlotOrderTest, IGPPainterBorder)
{
    ExpectSlotOrder<IGPPainterBorder>("IGPPainterBorder", 32,
                                      {
                                          QXV_SLOT(IGPPainterBorder, GetKind),
                                          QXV_SLOT(IGPPainterBorder, GetNormalBrush),
                                          QXV_SLOT(IGPPainterBorder, GetBrushStyle),
                                          QXV_SLOT(IGPPainterBorder, SetBrushStyle),
                                      });
}

// GetKind is at 32 and SetRingFactors at 33. The factors have a setter only, and no destructor row
// closes the list.
TEST(PainterSlotOrderTest, IGPPainterShadow)
{
    ExpectSlotOrder<IGPPainterShadow>("IGPPainterShadow", 32,
                                      {
                                          QXV_SLOT(IGPPainterShadow, GetKind),
                                          QXV_SLOT(IGPPainterShadow, SetRingFactors),
                                      });
}

// The text interface has no GetKind row, so its first added slot holds GetShowBaselines. It is
// also a base for further slots: the edit and static lists both start where this one ends, so
// appending a method here moves them as well.
TEST(PainterSlotOrderTest, IGPPainterText)
{
    // Six get and set pairs make twelve rows, from 32 to 43, and 32 + 12 = 44 is the next start.
    // Within the run, GetOption2 is at 36, GetOption3 at 38 and GetNumberBackColor at 42.
    ExpectSlotOrder<IGPPainterText>("IGPPainterText", 32,
                                    {
                                        QXV_SLOT(IGPPainterText, GetShowBaselines),
                                        QXV_SLOT(IGPPainterText, SetShowBaselines),
                                        QXV_SLOT(IGPPainterText, GetBaselineColor),
                                        QXV_SLOT(IGPPainterText, SetBaselineColor),
                                        QXV_SLOT(IGPPainterText, GetOption2),
                                        QXV_SLOT(IGPPainterText, SetOption2),
                                        QXV_SLOT(IGPPainterText, GetOption3),
                                        QXV_SLOT(IGPPainterText, SetOption3),
                                        QXV_SLOT(IGPPainterText, GetShowBlankMarks),
                                        QXV_SLOT(IGPPainterText, SetShowBlankMarks),
                                        QXV_SLOT(IGPPainterText, GetNumberBackColor),
                                        QXV_SLOT(IGPPainterText, SetNumberBackColor),
                                    });
}

// The start of 44 counts the twelve text methods on top of the 32 slots before them. It must be
// raised together with the static test's value whenever the text interface gains a virtual method.
TEST(PainterSlotOrderTest, IGPPainterEdit)
{
    // The byte option pair is at 44 and 45, the selection back colour pair at 46 and 47, and the
    // destructor begins at 48.
    ExpectSlotOrder<IGPPainterEdit>("IGPPainterEdit", 44,
                                    {
                                        QXV_SLOT(IGPPainterEdit, GetByteOption),
                                        QXV_SLOT(IGPPainterEdit, SetByteOption),
                                        QXV_SLOT(IGPPainterEdit, GetSelectionBackColor),
                                        QXV_SLOT(IGPPainterEdit, SetSelectionBackColor),
                                        kDestructorRow,
                                    });
}

// This interface shares its starting slot with the edit interface but not its contents: slot 44 is
// SetStretch here and GetByteOption there. The two are siblings after the text methods, so neither
// one's additions affect the other.
TEST(PainterSlotOrderTest, IGPPainterStatic)
{
    ExpectSlotOrder<IGPPainterStatic>("IGPPainterStatic", 44,
                                      {
                                          QXV_SLOT(IGPPainterStatic, SetStretch),
                                          kDestructorRow,
                                      });
}

// GetKind is at 32, the colour pair at 33 and 34, and the destructor begins at 35. The dragger
// interface has the same shape but is checked separately, because an edit to one would not show in
// the other.
TEST(PainterSlotOrderTest, IGPPainterLink)
{
    ExpectSlotOrder<IGPPainterLink>("IGPPainterLink", 32,
                                    {
                                        QXV_SLOT(IGPPainterLink, GetKind),
                                        QXV_SLOT(IGPPainterLink, GetColor),
                                        QXV_SLOT(IGPPainterLink, SetColor),
                                        kDestructorRow,
                                    });
}

// The mode and the slices are set by one method and have no getter row, so they use a single slot
// and the grey pair follows at once.
TEST(PainterSlotOrderTest, IGPPainterImage)
{
    // SetModeAndSlices is at 33, GetGrey at 34 and SetGrey at 35, with the destructor beginning at
    // 36. Splitting the combined setter into two virtual methods would move the grey pair to 35
    // and 36.
    ExpectSlotOrder<IGPPainterImage>("IGPPainterImage", 32,
                                     {
                                         QXV_SLOT(IGPPainterImage, GetKind),
                                         QXV_SLOT(IGPPainterImage, SetModeAndSlices),
                                         QXV_SLOT(IGPPainterImage, GetGrey),
                                         QXV_SLOT(IGPPainterImage, SetGrey),
                                         kDestructorRow,
                                     });
}

// The layout equals the link interface's row for row: kind query, colour getter, colour setter,
// destructor. A property added here belongs after SetColor if slots 32 to 34 are to keep their
// meaning.
TEST(PainterSlotOrderTest, IGPPainterDragger)
{
    ExpectSlotOrder<IGPPainterDragger>("IGPPainterDragger", 32,
                                       {
                                           QXV_SLOT(IGPPainterDragger, GetKind),
                                           QXV_SLOT(IGPPainterDragger, GetColor),
                                           QXV_SLOT(IGPPainterDragger, SetColor),
                                           kDestructorRow,
                                       });
}

// Four properties follow the kind query, each as a getter directly before its setter. The colour
// pair is third, not first as in the link and dragger interfaces, so GetColor is at 37 here and at
// 33 there.
TEST(PainterSlotOrderTest, IGPPainterFocuser)
{
    // Shape takes 33 and 34, pen width 35 and 36, colour 37 and 38, margins 39 and 40. The
    // destructor begins at 41.
    ExpectSlotOrder<IGPPainterFocuser>("IGPPainterFocuser", 32,
                                       {
                                           QXV_SLOT(IGPPainterFocuser, GetKind),
                                           QXV_SLOT(IGPPainterFocuser, GetShape),
                                           QXV_SLOT(IGPPainterFocuser, SetShape),
                                           QXV_SLOT(IGPPainterFocuser, GetPenWidth),
                                           QXV_SLOT(IGPPainterFocuser, SetPenWidth),
                                           QXV_SLOT(IGPPainterFocuser, GetColor),
                                           QXV_SLOT(IGPPainterFocuser, SetColor),
                                           QXV_SLOT(IGPPainterFocuser, GetMargins),
                                           QXV_SLOT(IGPPainterFocuser, SetMargins),
                                           kDestructorRow,
                                       });
}

// The two colours are separate pairs, first at 33 and 34, second at 35 and 36, with the destructor
// beginning at 37. Methods with matching signatures could trade places without a compile error,
// which makes the order worth checking at run time.
TEST(PainterSlotOrderTest, IGPPainterSeparator)
{
    ExpectSlotOrder<IGPPainterSeparator>("IGPPainterSeparator", 32,
                                         {
                                             QXV_SLOT(IGPPainterSeparator, GetKind),
                                             QXV_SLOT(IGPPainterSeparator, GetFirstColor),
                                             QXV_SLOT(IGPPainterSeparator, SetFirstColor),
                                             QXV_SLOT(IGPPainterSeparator, GetSecondColor),
                                             QXV_SLOT(IGPPainterSeparator, SetSecondColor),
                                             kDestructorRow,
                                         });
}

// The colour pair keeps the positions it has in the link interface, and the tick length and base
// line pairs are added behind it.
TEST(PainterSlotOrderTest, IGPPainterRuler)
{
    // GetTickLength is the fourth row, at 32 + 3 = 35, and GetBaseLine the sixth, at 37.
    // SetBaseLine ends the methods at 38 and the destructor begins at 39.
    ExpectSlotOrder<IGPPainterRuler>("IGPPainterRuler", 32,
                                     {
                                         QXV_SLOT(IGPPainterRuler, GetKind),
                                         QXV_SLOT(IGPPainterRuler, GetColor),
                                         QXV_SLOT(IGPPainterRuler, SetColor),
                                         QXV_SLOT(IGPPainterRuler, GetTickLength),
                                         QXV_SLOT(IGPPainterRuler, SetTickLength),
                                         QXV_SLOT(IGPPainterRuler, GetBaseLine),
                                         QXV_SLOT(IGPPainterRuler, SetBaseLine),
                                         kDestructorRow,
                                     });
}

// Nine methods come before the destructor, as in the focuser interface, so both destructors begin
// at 41. The properties differ, so equal length does not make the two tables interchangeable.
TEST(PainterSlotOrderTest, IGPPainterTree)
{
    ExpectSlotOrder<IGPPainterTree>("IGPPainterTree", 32,
                                    {
                                        QXV_SLOT(IGPPainterTree, GetKind),
                                        QXV_SLOT(IGPPainterTree, GetColor),
                                        QXV_SLOT(IGPPainterTree, SetColor),
                                        QXV_SLOT(IGPPainterTree, GetDoubleLines),
                                        QXV_SLOT(IGPPainterTree, SetDoubleLines),
                                        QXV_SLOT(IGPPainterTree, GetLineStyle),
                                        QXV_SLOT(IGPPainterTree, SetLineStyle),
                                        QXV_SLOT(IGPPainterTree, GetStubOffset),
                                        QXV_SLOT(IGPPainterTree, SetStubOffset),
                                        kDestructorRow,
                                    });
}

// SetSetCount is the setter that pairs with GetSetCount; the repeated word is part of the
// property's name. The gradient start and end are independent pairs, so each end has two slots of
// its own.
TEST(PainterSlotOrderTest, IGPPainterMenu)
{
    // Five pairs after GetKind fill 33 to 42: set count at 33, outline at 35, gradient start at
    // 37, gradient end at 39 and selection fill at 41, each followed by its setter. The destructor
    // begins at 43.
    ExpectSlotOrder<IGPPainterMenu>("IGPPainterMenu", 32,
                                    {
                                        QXV_SLOT(IGPPainterMenu, GetKind),
                                        QXV_SLOT(IGPPainterMenu, GetSetCount),
                                        QXV_SLOT(IGPPainterMenu, SetSetCount),
                                        QXV_SLOT(IGPPainterMenu, GetOutline),
                                        QXV_SLOT(IGPPainterMenu, SetOutline),
                                        QXV_SLOT(IGPPainterMenu, GetGradientStart),
                                        QXV_SLOT(IGPPainterMenu, SetGradientStart),
                                        QXV_SLOT(IGPPainterMenu, GetGradientEnd),
                                        QXV_SLOT(IGPPainterMenu, SetGradientEnd),
                                        QXV_SLOT(IGPPainterMenu, GetSelectionFill),
                                        QXV_SLOT(IGPPainterMenu, SetSelectionFill),
                                        kDestructorRow,
                                    });
}

// The three colours come as triples: default getter, setter, default setter. Page size, mark size
// and margins come as setter pairs with no getter. Applying the usual get and set pattern to this
// interface would give wrong positions.
TEST(PainterSlotOrderTest, IGPPainterPage)
{
    // The triples start at 33, 36 and 39, so SetBackColor, for example, is at 37 and
    // SetDefaultBackColor at 38. The setter pairs start at 42, 44 and 46. SetDefaultMargins is at
    // 47 and the destructor begins at 48.
    ExpectSlotOrder<IGPPainterPage>("IGPPainterPage", 32,
                                    {
                                        QXV_SLOT(IGPPainterPage, GetKind),
                                        QXV_SLOT(IGPPainterPage, GetDefaultBorderColor),
                                        QXV_SLOT(IGPPainterPage, SetBorderColor),
                                        QXV_SLOT(IGPPainterPage, SetDefaultBorderColor),
                                        QXV_SLOT(IGPPainterPage, GetDefaultBackColor),
                                        QXV_SLOT(IGPPainterPage, SetBackColor),
                                        QXV_SLOT(IGPPainterPage, SetDefaultBackColor),
                                        QXV_SLOT(IGPPainterPage, GetDefaultAngularLineColor),
                                        QXV_SLOT(IGPPainterPage, SetAngularLineColor),
                                        QXV_SLOT(IGPPainterPage, SetDefaultAngularLineColor),
                                        QXV_SLOT(IGPPainterPage, SetPageSize),
                                        QXV_SLOT(IGPPainterPage, SetDefaultPageSize),
                                        QXV_SLOT(IGPPainterPage, SetAngularMarkSize),
                                        QXV_SLOT(IGPPainterPage, SetDefaultAngularMarkSize),
                                        QXV_SLOT(IGPPainterPage, SetMargins),
                                        QXV_SLOT(IGPPainterPage, SetDefaultMargins),
                                        kDestructorRow,
                                    });
}

// The first four rows match the border interface's four rows in name and slot, 32 to 35. The
// calendar's additions start with SetEnabled at 36, followed by getters that have no setters in
// this list.
TEST(PainterSlotOrderTest, IGPPainterCalendar)
{
    // GetDayKindBrush is at 37, GetSelectedDayBrush at 38, GetSelectedTodayBrush at 39 and
    // GetTodayPen at 40, so the destructor begins at 41.
    ExpectSlotOrder<IGPPainterCalendar>("IGPPainterCalendar", 32,
                                        {
                                            QXV_SLOT(IGPPainterCalendar, GetKind),
                                            QXV_SLOT(IGPPainterCalendar, GetNormalBrush),
                                            QXV_SLOT(IGPPainterCalendar, GetBrushStyle),
                                            QXV_SLOT(IGPPainterCalendar, SetBrushStyle),
                                            QXV_SLOT(IGPPainterCalendar, SetEnabled),
                                            QXV_SLOT(IGPPainterCalendar, GetDayKindBrush),
                                            QXV_SLOT(IGPPainterCalendar, GetSelectedDayBrush),
                                            QXV_SLOT(IGPPainterCalendar, GetSelectedTodayBrush),
                                            QXV_SLOT(IGPPainterCalendar, GetTodayPen),
                                            kDestructorRow,
                                        });
}

// This is the longest table here, in blocks: colour pairs, the row, column, cell and range
// accessors, more colours and stripe settings, drawing operations, and finally the text painter
// and table links. The accessor block does not alternate getters and setters, and the last two
// links put the setter first. With so many rows behind it, a method inserted early moves dozens of
// slots, so count positions from the list and not from the naming pattern.
TEST(PainterSlotOrderTest, IGPPainterExTable)
{
    // The 76 methods fill 32 to 107. As checkpoints, GetRowColor is at 45, GetCellBackColor at 57,
    // GetRowColorCount at 73, DrawFrame at 81, DrawColumnStripe at 90, SetCellTextPainter at 104
    // and GetTable at 107. The destructor begins at 108.
    ExpectSlotOrder<IGPPainterExTable>("IGPPainterExTable", 32,
                                       {
                                           QXV_SLOT(IGPPainterExTable, GetKind),
                                           QXV_SLOT(IGPPainterExTable, GetGridLineColor),
                                           QXV_SLOT(IGPPainterExTable, SetGridLineColor),
                                           QXV_SLOT(IGPPainterExTable, GetBackColor),
                                           QXV_SLOT(IGPPainterExTable, SetBackColor),
                                           QXV_SLOT(IGPPainterExTable, GetHeaderLineColor),
                                           QXV_SLOT(IGPPainterExTable, SetHeaderLineColor),
                                           QXV_SLOT(IGPPainterExTable, GetHeaderFillColor),
                                           QXV_SLOT(IGPPainterExTable, SetHeaderFillColor),
                                           QXV_SLOT(IGPPainterExTable, GetStateLineColor),
                                           QXV_SLOT(IGPPainterExTable, SetStateLineColor),
                                           QXV_SLOT(IGPPainterExTable, GetStateHeaderFill),
                                           QXV_SLOT(IGPPainterExTable, SetStateHeaderFill),
                                           // The forwarders to the grid's table.
                                           QXV_SLOT(IGPPainterExTable, GetRowColor),
                                           QXV_SLOT(IGPPainterExTable, GetColumnColor),
                                           QXV_SLOT(IGPPainterExTable, GetCellFill),
                                           QXV_SLOT(IGPPainterExTable, SetRowColor),
                                           QXV_SLOT(IGPPainterExTable, SetColumnColor),
                                           QXV_SLOT(IGPPainterExTable, SetCellColor),
                                           QXV_SLOT(IGPPainterExTable, SetCellBorder),
                                           QXV_SLOT(IGPPainterExTable, SetCellFill),
                                           QXV_SLOT(IGPPainterExTable, GetRangeFill),
                                           QXV_SLOT(IGPPainterExTable, SetRangeColor),
                                           QXV_SLOT(IGPPainterExTable, SetRangeBorder),
                                           QXV_SLOT(IGPPainterExTable, SetRangeFill),
                                           QXV_SLOT(IGPPainterExTable, GetCellBackColor),
                                           QXV_SLOT(IGPPainterExTable, SetCellBackColor),
                                           QXV_SLOT(IGPPainterExTable, GetResizeFeedbackColor),
                                           QXV_SLOT(IGPPainterExTable, SetResizeFeedbackColor),
                                           QXV_SLOT(IGPPainterExTable, GetRangeFillColor),
                                           QXV_SLOT(IGPPainterExTable, SetRangeFillColor),
                                           QXV_SLOT(IGPPainterExTable, GetSelectionFrameColor),
                                           QXV_SLOT(IGPPainterExTable, SetSelectionFrameColor),
                                           QXV_SLOT(IGPPainterExTable, GetThickFrameColor),
                                           QXV_SLOT(IGPPainterExTable, SetThickFrameColor),
                                           QXV_SLOT(IGPPainterExTable, GetFrameFillLineColor),
                                           QXV_SLOT(IGPPainterExTable, SetFrameFillLineColor),
                                           QXV_SLOT(IGPPainterExTable, GetSplitLineColor),
                                           QXV_SLOT(IGPPainterExTable, SetSplitLineColor),
                                           QXV_SLOT(IGPPainterExTable, GetFocusCrossColor),
                                           QXV_SLOT(IGPPainterExTable, SetFocusCrossColor),
                                           QXV_SLOT(IGPPainterExTable, GetRowColorCount),
                                           QXV_SLOT(IGPPainterExTable, SetRowColorCount),
                                           QXV_SLOT(IGPPainterExTable, GetRowStripeColor),
                                           QXV_SLOT(IGPPainterExTable, SetRowStripeColor),
                                           QXV_SLOT(IGPPainterExTable, GetColumnColorCount),
                                           QXV_SLOT(IGPPainterExTable, SetColumnColorCount),
                                           QXV_SLOT(IGPPainterExTable, GetColumnStripeColor),
                                           QXV_SLOT(IGPPainterExTable, SetColumnStripeColor),
                                           QXV_SLOT(IGPPainterExTable, DrawFrame),
                                           QXV_SLOT(IGPPainterExTable, FillRange),
                                           QXV_SLOT(IGPPainterExTable, EndDraw),
                                           QXV_SLOT(IGPPainterExTable, DrawRowStripe),
                                           QXV_SLOT(IGPPainterExTable, DrawRowHeaderLine),
                                           QXV_SLOT(IGPPainterExTable, DrawRowResizeFeedback),
                                           QXV_SLOT(IGPPainterExTable, DrawRowHeaderCell),
                                           QXV_SLOT(IGPPainterExTable, DrawRowRangeFeedback),
                                           QXV_SLOT(IGPPainterExTable, DrawConnector),
                                           QXV_SLOT(IGPPainterExTable, DrawColumnStripe),
                                           QXV_SLOT(IGPPainterExTable, DrawColumnHeaderLine),
                                           QXV_SLOT(IGPPainterExTable, DrawColumnResizeFeedback),
                                           QXV_SLOT(IGPPainterExTable, DrawColumnHeaderCell),
                                           QXV_SLOT(IGPPainterExTable, DrawColumnRangeFeedback),
                                           QXV_SLOT(IGPPainterExTable, DrawCellBackground),
                                           QXV_SLOT(IGPPainterExTable, DrawGridLine),
                                           QXV_SLOT(IGPPainterExTable, DrawIndentStep),
                                           QXV_SLOT(IGPPainterExTable, DrawEditFrame),
                                           QXV_SLOT(IGPPainterExTable, DrawRangeFeedback),
                                           QXV_SLOT(IGPPainterExTable, DrawBorderLine),
                                           QXV_SLOT(IGPPainterExTable, DrawSelection),
                                           QXV_SLOT(IGPPainterExTable, DrawSelectionFrame),
                                           QXV_SLOT(IGPPainterExTable, DrawGroupButton),
                                           QXV_SLOT(IGPPainterExTable, SetCellTextPainter),
                                           QXV_SLOT(IGPPainterExTable, GetCellTextPainter),
                                           QXV_SLOT(IGPPainterExTable, SetTable),
                                           QXV_SLOT(IGPPainterExTable, GetTable),
                                           kDestructorRow,
                                       });
}

// Pairs and lone setters are mixed: the frame widths, three separators, weekday names and three
// headers have setters only. A getter added next to one of them would move everything behind it,
// including ClickExpander and the destructor.
TEST(PainterSlotOrderTest, IGPPainterGantt)
{
    // The 30 methods fill 32 to 61. The four colour pairs and the axis week line pair run from 34
    // to 43, the separators take 44 to 46, GetWorkingDay is at 48 and the headers take 56 to 58.
    // ClickExpander is at 61, so the destructor begins at 62.
    ExpectSlotOrder<IGPPainterGantt>("IGPPainterGantt", 32,
                                     {
                                         QXV_SLOT(IGPPainterGantt, GetKind),
                                         QXV_SLOT(IGPPainterGantt, SetFrameWidths),
                                         QXV_SLOT(IGPPainterGantt, GetFrameColor),
                                         QXV_SLOT(IGPPainterGantt, SetFrameColor),
                                         QXV_SLOT(IGPPainterGantt, GetBackgroundColor),
                                         QXV_SLOT(IGPPainterGantt, SetBackgroundColor),
                                         QXV_SLOT(IGPPainterGantt, GetAxisLineColor),
                                         QXV_SLOT(IGPPainterGantt, SetAxisLineColor),
                                         QXV_SLOT(IGPPainterGantt, GetAxisWeekendFillColor),
                                         QXV_SLOT(IGPPainterGantt, SetAxisWeekendFillColor),
                                         QXV_SLOT(IGPPainterGantt, GetAxisWeekLineColor),
                                         QXV_SLOT(IGPPainterGantt, SetAxisWeekLineColor),
                                         QXV_SLOT(IGPPainterGantt, SetFirstSeparator),
                                         QXV_SLOT(IGPPainterGantt, SetSecondSeparator),
                                         QXV_SLOT(IGPPainterGantt, SetThirdSeparator),
                                         QXV_SLOT(IGPPainterGantt, SetWeekdayNames),
                                         QXV_SLOT(IGPPainterGantt, GetWorkingDay),
                                         QXV_SLOT(IGPPainterGantt, SetWorkingDay),
                                         QXV_SLOT(IGPPainterGantt, GetShowPercentColumn),
                                         QXV_SLOT(IGPPainterGantt, SetShowPercentColumn),
                                         QXV_SLOT(IGPPainterGantt, GetRowLines),
                                         QXV_SLOT(IGPPainterGantt, SetRowLines),
                                         QXV_SLOT(IGPPainterGantt, GetShowWeekends),
                                         QXV_SLOT(IGPPainterGantt, SetShowWeekends),
                                         QXV_SLOT(IGPPainterGantt, SetPercentHeader),
                                         QXV_SLOT(IGPPainterGantt, SetTaskHeader),
                                         QXV_SLOT(IGPPainterGantt, SetTimeHeader),
                                         QXV_SLOT(IGPPainterGantt, GetBarColors),
                                         QXV_SLOT(IGPPainterGantt, SetBarColors),
                                         // The expander click stands in the slot of the painter's action
                                         // executer part, which comes with the graph editor.
                                         QXV_SLOT(IGPPainterGantt, ClickExpander),
                                         kDestructorRow,
                                     });
}

} // namespace
