/*
 * Checks that the virtual methods of ten interfaces keep the vtable order written down here. Every
 * test makes a single ExpectSlotOrder call, handing it the interface type, its name as text, a
 * number and a table whose row order is the expected order. Code compiled against an interface
 * reaches a virtual method through its position in the vtable, not its name, so moving a
 * declaration can send callers built earlier into a different method without a compile or link
 * error. The tests use no fixture and pass nothing to one another, so they can run alone or in any
 * order.
 */
#include <gtest/gtest.h>

#include "GP/IGPBrushDrawing.h"
#include "GP/IGPPathIterator.h"
#include "GP/IGPPieceData.h"
#include "GP/IGPPieceDatas.h"
#include "GP/IGPSitterIn.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/IGPSurfacePieces.h"
#include "GP/IGPSurfaceSitterIns.h"
#include "GP/IGPSurfaceTransformer.h"
#include "include/support/VirtualSlot.h"

// The slot order of the drawing surface and its parts, pieces, paths and overlays; see note [virtual slots]
// in include/support/VirtualSlot.h.

namespace {

// The pair of suite name and test name must stay unique, because gtest builds a class name from
// the two and a repeat in this file would not compile. Using the interface name as the second half
// meets that rule and lets a gtest filter run the check for a single interface.
TEST(SurfaceSlotOrderTest, IGPSurface)
{
    // Counting rows from zero, SelectPen is row 0, GetPixel row 4, OutputText row 46, Destroy row
    // 92 and the destructor row 93. OutputTextRun and MeasureTextRun stand at the end as rows 94
    // and 95, although similar text methods sit much earlier. Placing OutputTextRun right after
    // OutputText would push OutputHiChar from 47 to 48 and Destroy from 92 to 93, and so on for
    // everything between. New methods therefore belong after the last row. The three Reserved rows
    // hold positions too, so dropping one would move Destroy and what follows it.
    ExpectSlotOrder<IGPSurface>("IGPSurface", 0,
                                {
                                    QXV_SLOT(IGPSurface, SelectPen),
                                    QXV_SLOT(IGPSurface, RevertPen),
                                    QXV_SLOT(IGPSurface, SelectBrush),
                                    QXV_SLOT(IGPSurface, RevertBrush),
                                    QXV_SLOT(IGPSurface, GetPixel),
                                    QXV_SLOT(IGPSurface, SetPixel),
                                    QXV_SLOT(IGPSurface, MoveTo),
                                    QXV_SLOT(IGPSurface, LineTo),
                                    QXV_SLOT(IGPSurface, BezierTo),
                                    QXV_SLOT(IGPSurface, ArcTo),
                                    QXV_SLOT(IGPSurface, PolylineTo),
                                    QXV_SLOT(IGPSurface, DrawLine),
                                    QXV_SLOT(IGPSurface, DrawBezier),
                                    QXV_SLOT(IGPSurface, DrawArc),
                                    QXV_SLOT(IGPSurface, DrawPolyline),
                                    QXV_SLOT(IGPSurface, DrawPie),
                                    QXV_SLOT(IGPSurface, DrawChord),
                                    QXV_SLOT(IGPSurface, DrawRect),
                                    QXV_SLOT(IGPSurface, DrawRoundRect),
                                    QXV_SLOT(IGPSurface, DrawEllipse),
                                    QXV_SLOT(IGPSurface, DrawPolygon),
                                    QXV_SLOT(IGPSurface, DrawShape),
                                    QXV_SLOT(IGPSurface, DrawPath),
                                    QXV_SLOT(IGPSurface, FillPie),
                                    QXV_SLOT(IGPSurface, FillChord),
                                    QXV_SLOT(IGPSurface, FillRect),
                                    QXV_SLOT(IGPSurface, FillRoundRect),
                                    QXV_SLOT(IGPSurface, FillEllipse),
                                    QXV_SLOT(IGPSurface, FillPolygon),
                                    QXV_SLOT(IGPSurface, FillRegion),
                                    QXV_SLOT(IGPSurface, FillShape),
                                    QXV_SLOT(IGPSurface, FillPath),
                                    QXV_SLOT(IGPSurface, DrawAndFillPie),
                                    QXV_SLOT(IGPSurface, DrawAndFillChord),
                                    QXV_SLOT(IGPSurface, DrawAndFillRect),
                                    QXV_SLOT(IGPSurface, DrawAndFillRoundRect),
                                    QXV_SLOT(IGPSurface, DrawAndFillEllipse),
                                    QXV_SLOT(IGPSurface, DrawAndFillPolygon),
                                    QXV_SLOT(IGPSurface, DrawAndFillShape),
                                    QXV_SLOT(IGPSurface, DrawAndFillPath),
                                    QXV_SLOT(IGPSurface, GetFontMetrics),
                                    QXV_SLOT(IGPSurface, BeginMeasure),
                                    QXV_SLOT(IGPSurface, MeasureText),
                                    QXV_SLOT(IGPSurface, MeasureChar),
                                    QXV_SLOT(IGPSurface, EndMeasure),
                                    QXV_SLOT(IGPSurface, BeginTextOut),
                                    QXV_SLOT(IGPSurface, OutputText),
                                    QXV_SLOT(IGPSurface, OutputHiChar),
                                    QXV_SLOT(IGPSurface, EndTextOut),
                                    QXV_SLOT(IGPSurface, DrawText),
                                    QXV_SLOT(IGPSurface, HasClip),
                                    QXV_SLOT(IGPSurface, BeginClipShape),
                                    QXV_SLOT(IGPSurface, BeginClipPath),
                                    QXV_SLOT(IGPSurface, BeginClipRegion),
                                    QXV_SLOT(IGPSurface, EndClip),
                                    QXV_SLOT(IGPSurface, PathToRegion),
                                    QXV_SLOT(IGPSurface, ShapeToRegion),
                                    QXV_SLOT(IGPSurface, DrawBitmap3),
                                    QXV_SLOT(IGPSurface, DrawBitmap2),
                                    QXV_SLOT(IGPSurface, DrawBitmap1),
                                    QXV_SLOT(IGPSurface, DrawVector3),
                                    QXV_SLOT(IGPSurface, DrawVector2),
                                    QXV_SLOT(IGPSurface, DrawVector1),
                                    QXV_SLOT(IGPSurface, BeginAlpha4),
                                    QXV_SLOT(IGPSurface, BeginAlpha3),
                                    QXV_SLOT(IGPSurface, BeginAlpha2),
                                    QXV_SLOT(IGPSurface, BeginAlpha1),
                                    QXV_SLOT(IGPSurface, EndAlpha),
                                    QXV_SLOT(IGPSurface, SetAlphaFull),
                                    QXV_SLOT(IGPSurface, SetAlphaRegion),
                                    QXV_SLOT(IGPSurface, SetForbidAlpha),
                                    QXV_SLOT(IGPSurface, BeginForbidColorAlpha),
                                    QXV_SLOT(IGPSurface, EndForbidColorAlpha),
                                    QXV_SLOT(IGPSurface, BeginInvertColor),
                                    QXV_SLOT(IGPSurface, EndInvertColor),
                                    QXV_SLOT(IGPSurface, BeginGray),
                                    QXV_SLOT(IGPSurface, EndGray),
                                    QXV_SLOT(IGPSurface, BeginHole),
                                    QXV_SLOT(IGPSurface, EndHole),
                                    QXV_SLOT(IGPSurface, BeginEnvelopHole),
                                    QXV_SLOT(IGPSurface, EndEnvelopHole),
                                    QXV_SLOT(IGPSurface, GetWindow),
                                    QXV_SLOT(IGPSurface, GetHandier),
                                    QXV_SLOT(IGPSurface, GetPieces),
                                    QXV_SLOT(IGPSurface, GetTransformer),
                                    QXV_SLOT(IGPSurface, GetSitterIns),
                                    QXV_SLOT(IGPSurface, GetDpi),
                                    QXV_SLOT(IGPSurface, SetDrawMode),
                                    QXV_SLOT(IGPSurface, Flush),
                                    QXV_SLOT(IGPSurface, Reserved1),
                                    QXV_SLOT(IGPSurface, Reserved2),
                                    QXV_SLOT(IGPSurface, Reserved3),
                                    QXV_SLOT(IGPSurface, Destroy),
                                    kDestructorRow,
                                    QXV_SLOT(IGPSurface, OutputTextRun),
                                    QXV_SLOT(IGPSurface, MeasureTextRun),
                                });
}

// Many names here also occur in IGPSurface, but the two interfaces have separate tables and a
// shared name says nothing about a shared position: GetPixel is row 0 here and row 4 there.
// DrawLine takes one row there and three here, since this interface overloads it. A change to one
// interface therefore does not carry over to the other table.
TEST(SurfaceSlotOrderTest, IGPSurfaceHandier)
{
    // A name with several overloads needs QXV_SLOT_OF, because the name alone does not say which
    // function is meant; the function type picks one. Overloads fill separate rows: ArcTo takes
    // rows 5 to 8, PolylineTo row 9 and DrawLine rows 10 to 12. Swapping the first two DrawLine
    // rows in the interface would make a caller that passes a pen pointer land in the method that
    // reads a uint32_t. The types must match exactly, so const CGPPen* and CGPPen* would name
    // different overloads. The recording methods come last in the order End, Replay, Begin, which
    // must not be tidied.
    ExpectSlotOrder<IGPSurfaceHandier>(
        "IGPSurfaceHandier", 0,
        {
            QXV_SLOT(IGPSurfaceHandier, GetPixel),
            QXV_SLOT(IGPSurfaceHandier, SetPixel),
            QXV_SLOT(IGPSurfaceHandier, MoveTo),
            QXV_SLOT(IGPSurfaceHandier, LineTo),
            QXV_SLOT(IGPSurfaceHandier, BezierTo),
            QXV_SLOT_OF(IGPSurfaceHandier, ArcTo, void(int, int, int, int, float, float)),
            QXV_SLOT_OF(IGPSurfaceHandier, ArcTo, void(const CGPRect&, float, float)),
            QXV_SLOT_OF(IGPSurfaceHandier, ArcTo, void(const CGPRect&, const CGPPoint&, const CGPPoint&)),
            QXV_SLOT_OF(IGPSurfaceHandier, ArcTo, void(const CGPRect&, int, int, int, int)),
            QXV_SLOT(IGPSurfaceHandier, PolylineTo),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawLine, void(const CGPPoint&, const CGPPoint&, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawLine, void(const CGPPoint&, const CGPPoint&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawLine, void(int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawBezier, void(const CGPPointArray&, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawBezier, void(const CGPPointArray&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawBezier, void(const CGPPoint*, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawArc, void(int, int, int, int, float, float, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawArc, void(const CGPRect&, float, float, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawArc,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawArc,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawArc, void(const CGPRect&, int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPolyline, void(const CGPPointArray&, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPolyline, void(const CGPPointArray&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPolyline, void(const CGPPoint*, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPie, void(int, int, int, int, float, float, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPie, void(const CGPRect&, float, float, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPie,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPie,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPie, void(const CGPRect&, int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawChord, void(int, int, int, int, float, float, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawChord, void(const CGPRect&, float, float, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawChord,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawChord,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawChord, void(const CGPRect&, int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawRect, void(const CGPRect&, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawRect, void(const CGPRect&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawRect, void(int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawRoundRect, void(const CGPRect&, int, int, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawRoundRect, void(const CGPRect&, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawRoundRect, void(int, int, int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawEllipse, void(const CGPRect&, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawEllipse, void(const CGPRect&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawEllipse, void(int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPolygon, void(const CGPPointArray&, const CGPPen*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPolygon, void(const CGPPointArray&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawPolygon, void(const CGPPoint*, int, uint32_t)),
            QXV_SLOT(IGPSurfaceHandier, DrawShape),
            QXV_SLOT(IGPSurfaceHandier, DrawPath),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPie, void(int, int, int, int, float, float, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPie, void(const CGPRect&, float, float, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPie, void(const CGPRect&, float, float, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPie,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPie,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPie, void(const CGPRect&, int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPie,
                        void(const CGPRect&, int, int, int, int, uint32_t, uint32_t, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillChord,
                        void(int, int, int, int, float, float, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillChord, void(const CGPRect&, float, float, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillChord, void(const CGPRect&, float, float, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillChord,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillChord,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillChord, void(const CGPRect&, int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillChord,
                        void(const CGPRect&, int, int, int, int, uint32_t, uint32_t, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillRect, void(const CGPRect&, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillRect, void(const CGPRect&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillRect, void(int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillRect, void(const CGPRect&, uint32_t, uint32_t, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillRoundRect, void(const CGPRect&, int, int, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillRoundRect, void(const CGPRect&, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillRoundRect, void(int, int, int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillRoundRect,
                        void(const CGPRect&, int, int, uint32_t, uint32_t, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillEllipse, void(const CGPRect&, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillEllipse, void(const CGPRect&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillEllipse, void(int, int, int, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillEllipse, void(const CGPRect&, uint32_t, uint32_t, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPolygon, void(const CGPPointArray&, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPolygon, void(const CGPPointArray&, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPolygon, void(const CGPPoint*, int, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPolygon, void(const CGPPoint*, int, uint32_t, uint32_t, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillRegion, void(const CGPRectList*, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillRegion, void(const CGPRectList*, uint32_t, uint32_t, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillShape, void(const CGPShape*, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillShape, void(const CGPShape*, uint32_t, uint32_t, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPath, void(const CGPPath*, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, FillPath, void(const CGPPath*, uint32_t, uint32_t, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillPie,
                        void(int, int, int, int, float, float, const CGPPen*, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillPie,
                        void(const CGPRect&, float, float, const CGPPen*, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillPie,
                        void(const CGPRect&, float, float, uint32_t, uint32_t)),
            QXV_SLOT_OF(
                IGPSurfaceHandier, DrawAndFillPie,
                void(const CGPRect&, const CGPPoint&, const CGPPoint&, const CGPPen*, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillPie,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillPie,
                        void(const CGPRect&, int, int, int, int, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillChord,
                        void(int, int, int, int, float, float, const CGPPen*, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillChord,
                        void(const CGPRect&, float, float, const CGPPen*, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillChord,
                        void(const CGPRect&, float, float, uint32_t, uint32_t)),
            QXV_SLOT_OF(
                IGPSurfaceHandier, DrawAndFillChord,
                void(const CGPRect&, const CGPPoint&, const CGPPoint&, const CGPPen*, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillChord,
                        void(const CGPRect&, const CGPPoint&, const CGPPoint&, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillChord,
                        void(const CGPRect&, int, int, int, int, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillRect,
                        void(const CGPRect&, const CGPPen*, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillRect, void(const CGPRect&, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillRect, void(int, int, int, int, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillRoundRect,
                        void(const CGPRect&, int, int, const CGPPen*, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillRoundRect,
                        void(const CGPRect&, int, int, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillRoundRect,
                        void(int, int, int, int, int, int, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillEllipse,
                        void(const CGPRect&, const CGPPen*, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillEllipse, void(const CGPRect&, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillEllipse, void(int, int, int, int, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillPolygon,
                        void(const CGPPointArray&, const CGPPen*, const CGPBrush*)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillPolygon,
                        void(const CGPPointArray&, uint32_t, uint32_t)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawAndFillPolygon,
                        void(const CGPPoint*, int, uint32_t, uint32_t)),
            QXV_SLOT(IGPSurfaceHandier, DrawAndFillShape),
            QXV_SLOT(IGPSurfaceHandier, DrawAndFillPath),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawImage,
                        void(IGPImage*, const CGPRect&, uint8_t, const CGPRect*, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawImage, void(IGPImage*, int, int, int, int, bool)),
            QXV_SLOT_OF(IGPSurfaceHandier, DrawImage, void(IGPImage*, int, int, bool)),
            QXV_SLOT(IGPSurfaceHandier, SetForbidAlphaRect),
            QXV_SLOT(IGPSurfaceHandier, EndRecording),
            QXV_SLOT(IGPSurfaceHandier, ReplayRecording),
            QXV_SLOT(IGPSurfaceHandier, BeginRecording),
        });
}

// GetPieces is a method of this interface and also of IGPSurface, where it is row 83. The two are
// separate declarations, and the class given as the first macro argument keeps them apart. Rows
// copied from one table into another must have that argument changed as well as the method name.
TEST(SurfaceSlotOrderTest, IGPSurfacePieces)
{
    // GetPiece is row 1 and SetPiece row 2, while the similarly named GetPieces and SetPieces are
    // rows 7 and 8, so the singular and plural forms are easy to mix up when editing. The
    // destructor closes the table as row 10. It is written as kDestructorRow because C++ does not
    // allow taking the address of a destructor, so it cannot be named the way an ordinary method
    // can. A virtual destructor still takes up room in the vtable, and leaving its row out would
    // misstate the layout.
    ExpectSlotOrder<IGPSurfacePieces>("IGPSurfacePieces", 0,
                                      {
                                          QXV_SLOT(IGPSurfacePieces, GetFullPiece),
                                          QXV_SLOT(IGPSurfacePieces, GetPiece),
                                          QXV_SLOT(IGPSurfacePieces, SetPiece),
                                          QXV_SLOT(IGPSurfacePieces, SetPiecePixel),
                                          QXV_SLOT(IGPSurfacePieces, UpdatePiece),
                                          QXV_SLOT(IGPSurfacePieces, OverwritePiece),
                                          QXV_SLOT(IGPSurfacePieces, ZeroPiece),
                                          QXV_SLOT(IGPSurfacePieces, GetPieces),
                                          QXV_SLOT(IGPSurfacePieces, SetPieces),
                                          QXV_SLOT(IGPSurfacePieces, CopyToBitmap),
                                          kDestructorRow,
                                      });
}

// The methods come in pairs, Push with Pop, Get with Set and Begin with End, and the two halves of
// a pair are neighbours. A new pair takes two positions, so putting it between existing ones would
// move everything after it by two rather than one.
TEST(SurfaceSlotOrderTest, IGPSurfaceTransformer)
{
    // This table is laid out two rows to a line, and an initializer list is read left to right and
    // then down, not column by column. The line at index i therefore holds rows 2i and 2i+1:
    // PushOrigin and PopOrigin are 0 and 1, BeginRotate and EndRotate on the fourth line are 6 and
    // 7, and EndHistogram is 19. A method put in the middle shifts the pairing of the lines below
    // it, so compare the sequence and not the columns after an edit.
    ExpectSlotOrder<IGPSurfaceTransformer>(
        "IGPSurfaceTransformer", 0,
        {
            QXV_SLOT(IGPSurfaceTransformer, PushOrigin),     QXV_SLOT(IGPSurfaceTransformer, PopOrigin),
            QXV_SLOT(IGPSurfaceTransformer, GetScaleCentre), QXV_SLOT(IGPSurfaceTransformer, SetScaleCentre),
            QXV_SLOT(IGPSurfaceTransformer, PushZoom),       QXV_SLOT(IGPSurfaceTransformer, PopZoom),
            QXV_SLOT(IGPSurfaceTransformer, BeginRotate),    QXV_SLOT(IGPSurfaceTransformer, EndRotate),
            QXV_SLOT(IGPSurfaceTransformer, BeginZoom),      QXV_SLOT(IGPSurfaceTransformer, EndZoom),
            QXV_SLOT(IGPSurfaceTransformer, BeginFlip),      QXV_SLOT(IGPSurfaceTransformer, EndFlip),
            QXV_SLOT(IGPSurfaceTransformer, BeginShear),     QXV_SLOT(IGPSurfaceTransformer, EndShear),
            QXV_SLOT(IGPSurfaceTransformer, BeginAffine),    QXV_SLOT(IGPSurfaceTransformer, EndAffine),
            QXV_SLOT(IGPSurfaceTransformer, BeginMatrix),    QXV_SLOT(IGPSurfaceTransformer, EndMatrix),
            QXV_SLOT(IGPSurfaceTransformer, BeginHistogram), QXV_SLOT(IGPSurfaceTransformer, EndHistogram),
        });
}

// The table has no destructor row, and the same goes for IGPSurfaceHandier, IGPSurfaceTransformer,
// IGPPathIterator, IGPSitterIn and IGPBrushDrawing. Declaring a virtual destructor among the
// listed methods of such an interface would take up vtable space and move the methods declared
// after it, so it would need a kDestructorRow at the matching place.
TEST(SurfaceSlotOrderTest, IGPSurfaceSitterIns)
{
    // The order is not the one the names suggest. DisableSitter and PauseSitters are rows 2 and 3,
    // and their counterparts EnableSitter and ResumeSitters follow as rows 4 and 5. Regrouping
    // them as Disable with Enable and Pause with Resume would swap rows 3 and 4, so an older
    // caller asking to pause all sitters would reach EnableSitter instead.
    ExpectSlotOrder<IGPSurfaceSitterIns>("IGPSurfaceSitterIns", 0,
                                         {
                                             QXV_SLOT(IGPSurfaceSitterIns, AddSitter),
                                             QXV_SLOT(IGPSurfaceSitterIns, RemoveSitter),
                                             QXV_SLOT(IGPSurfaceSitterIns, DisableSitter),
                                             QXV_SLOT(IGPSurfaceSitterIns, PauseSitters),
                                             QXV_SLOT(IGPSurfaceSitterIns, EnableSitter),
                                             QXV_SLOT(IGPSurfaceSitterIns, ResumeSitters),
                                         });
}

// AddRef and Release open this interface as rows 0 and 1, and IGPPieceDatas begins the same way.
// COM's IUnknown puts QueryInterface first and has AddRef and Release at 1 and 2, so these
// interfaces do not have the IUnknown layout and a pointer to one must not be treated as an
// IUnknown pointer.
TEST(SurfaceSlotOrderTest, IGPPieceData)
{
    // GetWidth and GetHeight are rows 2 and 3. If they changed places the call would still go
    // through, since nothing in a vtable call checks the method's name, and the caller would
    // simply get one dimension in place of the other. An ordering check like this one is what
    // brings such a swap to light. The destructor ends the table as row 5, after GetPixels at row
    // 4.
    ExpectSlotOrder<IGPPieceData>("IGPPieceData", 0,
                                  {
                                      QXV_SLOT(IGPPieceData, AddRef),
                                      QXV_SLOT(IGPPieceData, Release),
                                      QXV_SLOT(IGPPieceData, GetWidth),
                                      QXV_SLOT(IGPPieceData, GetHeight),
                                      QXV_SLOT(IGPPieceData, GetPixels),
                                      kDestructorRow,
                                  });
}

// The interface name is given twice, as the template argument and as a string, and the compiler
// does not compare the two. When a test is copied for a new interface both have to be changed,
// along with the test name and the class in every row. The names IGPPieceData and IGPPieceDatas
// differ by one letter, which makes a leftover hard to spot.
TEST(SurfaceSlotOrderTest, IGPPieceDatas)
{
    // The destructor is row 4, in the middle of the table, and has to stay there: GetCount and
    // GetAt follow it as rows 5 and 6. Moving it to the end for neatness would pull both forward.
    // Past a destructor the row number need not equal the vtable index, because the Itanium C++
    // ABI gives a virtual destructor two entries while the Microsoft ABI gives it one. Do not work
    // out the index of GetCount by counting rows alone.
    ExpectSlotOrder<IGPPieceDatas>("IGPPieceDatas", 0,
                                   {
                                       QXV_SLOT(IGPPieceDatas, AddRef),
                                       QXV_SLOT(IGPPieceDatas, Release),
                                       QXV_SLOT(IGPPieceDatas, Add),
                                       QXV_SLOT(IGPPieceDatas, GetRects),
                                       kDestructorRow,
                                       // Added after the published slots.
                                       QXV_SLOT(IGPPieceDatas, GetCount),
                                       QXV_SLOT(IGPPieceDatas, GetAt),
                                   });
}

// GetPoint and GetPoints are different methods at rows 5 and 7, with GetArcPoints between them at
// row 6. A one-letter slip in a row would thus name another real method of the same interface, so
// read these three closely when changing the table.
TEST(SurfaceSlotOrderTest, IGPPathIterator)
{
    // Release is the last of twelve rows, at row 11, unlike in IGPPieceData and IGPPieceDatas,
    // where it is row 1 behind AddRef. There is no AddRef row in this table. A new accessor placed
    // next to the other Get methods, ahead of Release, would move Release to row 12, and a caller
    // built against the old order would then run some other method when it meant to let the
    // iterator go.
    ExpectSlotOrder<IGPPathIterator>("IGPPathIterator", 0,
                                     {
                                         QXV_SLOT(IGPPathIterator, First),
                                         QXV_SLOT(IGPPathIterator, Next),
                                         QXV_SLOT(IGPPathIterator, IsEnd),
                                         QXV_SLOT(IGPPathIterator, IsEmpty),
                                         QXV_SLOT(IGPPathIterator, GetCommand),
                                         QXV_SLOT(IGPPathIterator, GetPoint),
                                         QXV_SLOT(IGPPathIterator, GetArcPoints),
                                         QXV_SLOT(IGPPathIterator, GetPoints),
                                         QXV_SLOT(IGPPathIterator, GetBox),
                                         QXV_SLOT(IGPPathIterator, GetCornerSize),
                                         QXV_SLOT(IGPPathIterator, GetExtraValues),
                                         QXV_SLOT(IGPPathIterator, Release),
                                     });
}

// This test and the one for IGPBrushDrawing pass 22 as the second argument, where the other eight
// pass 0. A new test should therefore not take that value over from a neighbour without checking
// it against the interface in question.
TEST(SurfaceSlotOrderTest, IGPSitterIn)
{
    // The table has four rows while the number before it is 22, so that number is not the length
    // of the table and does not change just because a row is appended. Only the methods listed
    // here are named by this test. Their order among themselves is BeginRecord, EndRecord, Remove
    // and then GetCurrentSurface.
    ExpectSlotOrder<IGPSitterIn>("IGPSitterIn", 22,
                                 {
                                     QXV_SLOT(IGPSitterIn, BeginRecord),
                                     QXV_SLOT(IGPSitterIn, EndRecord),
                                     QXV_SLOT(IGPSitterIn, Remove),
                                     QXV_SLOT(IGPSitterIn, GetCurrentSurface),
                                 });
}

// DrawAt and DrawInRect close this table behind the flag and size methods. Their names do not
// occur in the IGPSurface or IGPSurfaceHandier tables, so a change to the drawing methods there
// calls for no edit here.
TEST(SurfaceSlotOrderTest, IGPBrushDrawing)
{
    // GetFlag comes before SetFlag, and GetSize stands alone with no SetSize row beside it. Should
    // a setter for the size be added, it belongs after DrawInRect: put next to GetSize, it would
    // take the place of DrawAt and push both drawing methods back by one. A row added here has to
    // follow the position of the declaration in the interface, since the table records that order
    // and does not create it.
    ExpectSlotOrder<IGPBrushDrawing>("IGPBrushDrawing", 22,
                                     {
                                         QXV_SLOT(IGPBrushDrawing, GetFlag),
                                         QXV_SLOT(IGPBrushDrawing, SetFlag),
                                         QXV_SLOT(IGPBrushDrawing, GetSize),
                                         QXV_SLOT(IGPBrushDrawing, DrawAt),
                                         QXV_SLOT(IGPBrushDrawing, DrawInRect),
                                     });
}

} // namespace
