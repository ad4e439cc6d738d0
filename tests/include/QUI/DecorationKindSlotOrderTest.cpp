/*
 * Pins the place of each listed virtual function in the tables of the decoration interfaces. Each
 * test hands ExpectSlotOrder the interface type, its name as text, the slot count of the base it
 * extends, and the operations it adds in table order. Six kinds count on from kQuiBuddySlots and
 * the rest from kQuiControlYSlots. The tests share no state and can run in any order. The order of
 * the rows is the thing under test, so sorting or regrouping them changes what is checked.
 */
#include <gtest/gtest.h>

#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBoard.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiCover.h"
#include "QUI/IQuiFold.h"
#include "QUI/IQuiGray.h"
#include "QUI/IQuiHyperLink.h"
#include "QUI/IQuiInset.h"
#include "QUI/IQuiMagician.h"
#include "QUI/IQuiShadow.h"
#include "QUI/IQuiStyleSheet.h"
#include "QUI/IQuiTooltip.h"
#include "QUI/IQuiTransparence.h"
#include "include/support/QuiSlotCounts.h"
#include "include/support/VirtualSlot.h"

// The slot order of the decorations: the buddy kinds and the wrappers; see note [virtual
// slots] in include/support/VirtualSlot.h.

namespace {

// The second argument is where the kind's own operations begin, so the rows hold just what the
// background adds to the buddy. With kQuiBuddySlots as N, GetPainter belongs in slot N and
// GetPainterManager in N + 1.
TEST(DecorationKindSlotOrderTest, IQuiBackground)
{
    ExpectSlotOrder<IQuiBackground>("IQuiBackground", kQuiBuddySlots,
                                    {
                                        QXV_SLOT(IQuiBackground, GetPainter),
                                        QXV_SLOT(IQuiBackground, GetPainterManager),
                                    });
}

TEST(DecorationKindSlotOrderTest, IQuiBoard)
{
    // Unlike the background, border and shadow, the board lists no GetPainter, so
    // GetPainterManager comes first here and second there. A caller can't reuse one kind's slot
    // number for the same name on another.
    ExpectSlotOrder<IQuiBoard>("IQuiBoard", kQuiBuddySlots,
                               {
                                   QXV_SLOT(IQuiBoard, GetPainterManager),
                                   QXV_SLOT(IQuiBoard, SetBoardSource),
                                   QXV_SLOT(IQuiBoard, IsBoardOver),
                                   QXV_SLOT(IQuiBoard, SetBoardOver),
                               });
}

TEST(DecorationKindSlotOrderTest, IQuiBorder)
{
    // SetEdges and SetEdgesHV have separate names and so separate rows. Swapping the two would
    // leave the slot total unchanged, which is why the order has to be checked and not just the
    // count.
    ExpectSlotOrder<IQuiBorder>("IQuiBorder", kQuiBuddySlots,
                                {
                                    QXV_SLOT(IQuiBorder, GetPainter),
                                    QXV_SLOT(IQuiBorder, GetPainterManager),
                                    QXV_SLOT(IQuiBorder, SetEdges),
                                    QXV_SLOT(IQuiBorder, SetEdgesHV),
                                });
}

TEST(DecorationKindSlotOrderTest, IQuiCover)
{
    // The mode pair follows GetPainterManager, which puts SetCoverMode in the third slot after the
    // buddy's. A new virtual function declared above the pair would push both down by one.
    ExpectSlotOrder<IQuiCover>("IQuiCover", kQuiBuddySlots,
                               {
                                   QXV_SLOT(IQuiCover, GetPainterManager),
                                   QXV_SLOT(IQuiCover, GetCoverMode),
                                   QXV_SLOT(IQuiCover, SetCoverMode),
                               });
}

TEST(DecorationKindSlotOrderTest, IQuiShadow)
{
    // The names and their order match the border's, but the rows name IQuiShadow's own members.
    // The two interfaces are checked separately, so a change to one has to be matched in its own
    // test.
    ExpectSlotOrder<IQuiShadow>("IQuiShadow", kQuiBuddySlots,
                                {
                                    QXV_SLOT(IQuiShadow, GetPainter),
                                    QXV_SLOT(IQuiShadow, GetPainterManager),
                                    QXV_SLOT(IQuiShadow, SetEdges),
                                    QXV_SLOT(IQuiShadow, SetEdgesHV),
                                });
}

// The inset adds nothing to the buddy.
TEST(DecorationKindSlotOrderTest, IQuiInset)
{
    // An empty list still ties the interface to the buddy's slot count. A virtual function added
    // to the inset that overrides nothing would take a new slot and needs a row here.
    ExpectSlotOrder<IQuiInset>("IQuiInset", kQuiBuddySlots, {});
}

// From here on the kinds count from kQuiControlYSlots instead of kQuiBuddySlots. The buddy's
// operations are therefore not part of their base, and an operation of that sort has to be listed
// as the kind's own.
TEST(DecorationKindSlotOrderTest, IQuiFold)
{
    ExpectSlotOrder<IQuiFold>("IQuiFold", kQuiControlYSlots,
                              {
                                  QXV_SLOT(IQuiFold, AddFold),
                                  QXV_SLOT(IQuiFold, RemoveFold),
                                  QXV_SLOT(IQuiFold, GetUnit),
                                  QXV_SLOT(IQuiFold, SetUnit),
                                  QXV_SLOT(IQuiFold, IsFolded),
                                  QXV_SLOT(IQuiFold, SetFolded),
                              });
}

TEST(DecorationKindSlotOrderTest, IQuiGray)
{
    // Four get and set pairs, each getter first: normal takes offsets 0 and 1, disabled 2 and 3,
    // State2 4 and 5, State3 6 and 7. A further state placed between two pairs would move each
    // later pair by two slots.
    ExpectSlotOrder<IQuiGray>("IQuiGray", kQuiControlYSlots,
                              {
                                  QXV_SLOT(IQuiGray, GetGrayNormal),
                                  QXV_SLOT(IQuiGray, SetGrayNormal),
                                  QXV_SLOT(IQuiGray, GetGrayDisabled),
                                  QXV_SLOT(IQuiGray, SetGrayDisabled),
                                  QXV_SLOT(IQuiGray, GetGrayState2),
                                  QXV_SLOT(IQuiGray, SetGrayState2),
                                  QXV_SLOT(IQuiGray, GetGrayState3),
                                  QXV_SLOT(IQuiGray, SetGrayState3),
                              });
}

TEST(DecorationKindSlotOrderTest, IQuiHyperLink)
{
    // SetLinkText stands between GetLink and SetLink, so the getter and setter of the link are two
    // slots apart, at offsets 2 and 4. Putting SetLink directly after GetLink to tidy the pairs
    // would break the order.
    ExpectSlotOrder<IQuiHyperLink>("IQuiHyperLink", kQuiControlYSlots,
                                   {
                                       QXV_SLOT(IQuiHyperLink, GetLinkKind),
                                       QXV_SLOT(IQuiHyperLink, SetLinkKind),
                                       QXV_SLOT(IQuiHyperLink, GetLink),
                                       QXV_SLOT(IQuiHyperLink, SetLinkText),
                                       QXV_SLOT(IQuiHyperLink, SetLink),
                                       QXV_SLOT(IQuiHyperLink, IsVisited),
                                       QXV_SLOT(IQuiHyperLink, SetVisited),
                                       QXV_SLOT(IQuiHyperLink, GetLinkHandler),
                                       QXV_SLOT(IQuiHyperLink, SetLinkHandler),
                                   });
}

TEST(DecorationKindSlotOrderTest, IQuiMagician)
{
    // All twelve rows are Add operations with no getters between them, so the offset is simply the
    // row's position: AddEdges is 0, AddMatrix 8 and AddHistogram 11.
    ExpectSlotOrder<IQuiMagician>("IQuiMagician", kQuiControlYSlots,
                                  {
                                      QXV_SLOT(IQuiMagician, AddEdges),
                                      QXV_SLOT(IQuiMagician, AddEdgesHV),
                                      QXV_SLOT(IQuiMagician, AddOffset),
                                      QXV_SLOT(IQuiMagician, AddRotate),
                                      QXV_SLOT(IQuiMagician, AddZoom),
                                      QXV_SLOT(IQuiMagician, AddFlip),
                                      QXV_SLOT(IQuiMagician, AddShear),
                                      QXV_SLOT(IQuiMagician, AddAffine),
                                      QXV_SLOT(IQuiMagician, AddMatrix),
                                      QXV_SLOT(IQuiMagician, AddGray),
                                      QXV_SLOT(IQuiMagician, AddAlpha),
                                      QXV_SLOT(IQuiMagician, AddHistogram),
                                  });
}

TEST(DecorationKindSlotOrderTest, IQuiTooltip)
{
    // SetTipText has no getter, so the pairs after it start on odd offsets: GetHoverDelay is 3,
    // GetHideDelay 5 and GetOffset 7. Adding a getter beside SetTipText would shift the ten rows
    // that follow.
    ExpectSlotOrder<IQuiTooltip>("IQuiTooltip", kQuiControlYSlots,
                                 {
                                     QXV_SLOT(IQuiTooltip, GetTipControl),
                                     QXV_SLOT(IQuiTooltip, SetTipControl),
                                     QXV_SLOT(IQuiTooltip, SetTipText),
                                     QXV_SLOT(IQuiTooltip, GetHoverDelay),
                                     QXV_SLOT(IQuiTooltip, SetHoverDelay),
                                     QXV_SLOT(IQuiTooltip, GetHideDelay),
                                     QXV_SLOT(IQuiTooltip, SetHideDelay),
                                     QXV_SLOT(IQuiTooltip, GetOffset),
                                     QXV_SLOT(IQuiTooltip, SetOffset),
                                     QXV_SLOT(IQuiTooltip, GetOpenCheck),
                                     QXV_SLOT(IQuiTooltip, SetOpenCheck),
                                     QXV_SLOT(IQuiTooltip, IsOpenOnHover),
                                     QXV_SLOT(IQuiTooltip, SetOpenOnHover),
                                 });
}

TEST(DecorationKindSlotOrderTest, IQuiTransparence)
{
    // SetAlphaFull and SetAlphaRegion are not beside the GetAlpha and SetAlpha pair. They sit at
    // offsets 6 and 7, after the mask and value pairs and before the two hole pairs.
    ExpectSlotOrder<IQuiTransparence>("IQuiTransparence", kQuiControlYSlots,
                                      {
                                          QXV_SLOT(IQuiTransparence, GetAlpha),
                                          QXV_SLOT(IQuiTransparence, SetAlpha),
                                          QXV_SLOT(IQuiTransparence, GetMask),
                                          QXV_SLOT(IQuiTransparence, SetMask),
                                          QXV_SLOT(IQuiTransparence, GetValue),
                                          QXV_SLOT(IQuiTransparence, SetValue),
                                          QXV_SLOT(IQuiTransparence, SetAlphaFull),
                                          QXV_SLOT(IQuiTransparence, SetAlphaRegion),
                                          QXV_SLOT(IQuiTransparence, GetHole),
                                          QXV_SLOT(IQuiTransparence, SetHole),
                                          QXV_SLOT(IQuiTransparence, GetEnvelopHole),
                                          QXV_SLOT(IQuiTransparence, SetEnvelopHole),
                                      });
}

TEST(DecorationKindSlotOrderTest, IQuiStyleSheet)
{
    // With a single row, GetStyleSheet must be the first slot after the wrapper base. The count
    // passed in matters as much as the row, since it alone fixes the expected position.
    ExpectSlotOrder<IQuiStyleSheet>("IQuiStyleSheet", kQuiControlYSlots,
                                    {
                                        QXV_SLOT(IQuiStyleSheet, GetStyleSheet),
                                    });
}

} // namespace
