#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// The one drawing contract of the system: every painter, widget and dialog draws through
// it. Implemented by the platform's surface front over a back end, by the recording
// surface and by the painter library's software surface. The order of the operations is
// part of the contract between separately built libraries.
//
// Not counted and without the object base: the owner deletes a surface with Destroy.
// Called only on the thread of the window the surface belongs to.
//
// Conventions for every operation:
// - Arguments are borrowed for the call; a surface that keeps one (the recording
//   surface) keeps its own copy. Nothing is answered through an argument unless said.
// - Coordinates are signed pixels, x to the right and y downwards. A figure given by a
//   rectangle covers left..right-1 and top..bottom-1; an outline lies inside it.
// - Colours (pens, brushes, fonts, SetPixel, GetPixel) carry red in bits 0-7, green 8-15,
//   blue 16-23 and alpha 24-31 (255 opaque). Pixels (bitmaps, pieces) are the other way
//   round: blue in bits 0-7, red in 16-23.
// - A null pen or brush means the current one (SelectPen, SelectBrush); with none the
//   device's own pen draws and fills are opaque black.
// - Null texts, null point lists and counts <= 0 draw nothing. Operations a surface
//   cannot perform do nothing and answer 0, false or null.
// - Ellipse angles are single-precision radians as CGPRect::GetEllipsePoint takes them.
// - Pens, brushes, clips, alpha layers and colour effects are brackets that nest and
//   close in reverse order; surfaces do not check the balance.
class IGPSurface
{
public:
    // Pens, brushes, pixels and the current point.

    // Makes a copy of the pen current; calls nest.
    virtual void SelectPen(const CGPPen* pen) = 0;
    // The pen before the last SelectPen becomes current again.
    virtual void RevertPen() = 0;
    virtual void SelectBrush(const CGPBrush* brush) = 0;
    virtual void RevertBrush() = 0;
    // The colour as the system reports it, alpha byte 0; a recording surface answers 0.
    virtual uint32_t GetPixel(int x, int y) = 0;
    // The colour's RGB value, opaque.
    virtual void SetPixel(int x, int y, uint32_t color) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Current pen from the current point; the end becomes the current point.
    virtual void LineTo(int x, int y) = 0;
    // Cubic segments from the current point in groups of three points, a short last
    // group completed by repeating the last point; one point is LineTo.
    virtual void BezierTo(const CGPPoint* points, int count) = 0;
    // Elliptic arc in the box from the radial through (x1, y1) to the radial through
    // (x2, y2), counter-clockwise, joined by a line to the current point; the arc's end
    // becomes the current point.
    virtual void ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    virtual void PolylineTo(const CGPPoint* points, int count) = 0;

    // Outlines.

    virtual void DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen) = 0;
    // The first point, then groups of three; a single point sets that pixel.
    virtual void DrawBezier(const CGPPoint* points, int count, const CGPPen* pen) = 0;
    virtual void DrawArc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                         const CGPPen* pen) = 0;
    // Open; a single point sets a pixel.
    virtual void DrawPolyline(const CGPPoint* points, int count, const CGPPen* pen) = 0;
    virtual void DrawPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                         const CGPPen* pen) = 0;
    virtual void DrawChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                           const CGPPen* pen) = 0;
    virtual void DrawRect(int left, int top, int right, int bottom, const CGPPen* pen) = 0;
    virtual void DrawRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                               const CGPPen* pen) = 0;
    virtual void DrawEllipse(int left, int top, int right, int bottom, const CGPPen* pen) = 0;
    // Closed back to the first point; a single point sets a pixel.
    virtual void DrawPolygon(const CGPPoint* points, int count, const CGPPen* pen) = 0;
    virtual void DrawShape(const CGPShape* shape, const CGPPen* pen) = 0;
    virtual void DrawPath(const CGPPath* path, const CGPPen* pen) = 0;

    // Fills.

    virtual void FillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                         const CGPBrush* brush) = 0;
    virtual void FillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                           const CGPBrush* brush) = 0;
    virtual void FillRect(int left, int top, int right, int bottom, const CGPBrush* brush) = 0;
    virtual void FillRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                               const CGPBrush* brush) = 0;
    virtual void FillEllipse(int left, int top, int right, int bottom, const CGPBrush* brush) = 0;
    // Nothing for fewer than two points; overlaps are filled (non-zero winding).
    virtual void FillPolygon(const CGPPoint* points, int count, const CGPBrush* brush) = 0;
    virtual void FillRegion(const CGPRectList* region, const CGPBrush* brush) = 0;
    virtual void FillShape(const CGPShape* shape, const CGPBrush* brush) = 0;
    // Non-zero winding.
    virtual void FillPath(const CGPPath* path, const CGPBrush* brush) = 0;

    // Filled and outlined figures: the fill first, then the outline.

    virtual void DrawAndFillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                                const CGPPen* pen, const CGPBrush* brush) = 0;
    virtual void DrawAndFillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                                  const CGPPen* pen, const CGPBrush* brush) = 0;
    virtual void DrawAndFillRect(int left, int top, int right, int bottom, const CGPPen* pen,
                                 const CGPBrush* brush) = 0;
    virtual void DrawAndFillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                      int cornerHeight, const CGPPen* pen, const CGPBrush* brush) = 0;
    virtual void DrawAndFillEllipse(int left, int top, int right, int bottom, const CGPPen* pen,
                                    const CGPBrush* brush) = 0;
    virtual void DrawAndFillPolygon(const CGPPoint* points, int count, const CGPPen* pen,
                                    const CGPBrush* brush) = 0;
    virtual void DrawAndFillShape(const CGPShape* shape, const CGPPen* pen, const CGPBrush* brush) = 0;
    virtual void DrawAndFillPath(const CGPPath* path, const CGPPen* pen, const CGPBrush* brush) = 0;

    // Text. Texts are UTF-8; a character argument is one byte of the system code page.

    // The first call for a font measures it and stores average width, cell height and
    // descent in the font (only the editing font keeps them); later calls read them back.
    // Each out pointer may be null. A recording surface does nothing.
    virtual void GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent) = 0;
    // Does nothing in every implementation.
    virtual void BeginMeasure() = 0;
    // size receives two ints, width and height; for a rotated font the size of the
    // rotated bounding box. An unturned text is drawn by OutputText and DrawText as it is
    // measured: the width takes in the ink of its first and last glyphs, so a single line
    // drawn by DrawText into a rectangle of this size keeps all its ink.
    virtual void MeasureText(const char* text, const CGPFont* font, int* size) = 0;
    virtual void MeasureChar(char character, const CGPFont* font, int* size) = 0;
    // Does nothing in every implementation.
    virtual void EndMeasure() = 0;
    // Opens a run of OutputText and OutputHiChar calls.
    virtual void BeginTextOut() = 0;
    // One line whose left edge is x and whose character cells end at y (their top is y
    // minus the font's cached cell height); shadow and carve apply.
    virtual void OutputText(int x, int y, const char* text, const CGPFont* font) = 0;
    // One character placed like OutputText, without shadow or carve.
    virtual void OutputHiChar(int x, int y, char character, const CGPFont* font) = 0;
    virtual void EndTextOut() = 0;
    virtual void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format) = 0;

    // Clipping. A clip token belongs to the surface that answered it and is handed back to
    // that surface's EndClip; null means nothing was pushed.

    // True while at least one clip pushed by this surface is in force.
    virtual bool HasClip() = 0;
    // With intersect the new clip is the figure within the clip in force (the figure alone
    // when none is); without, the union of both, and nothing is pushed when no clip is in
    // force. An empty figure pushes nothing.
    virtual GPClipToken* BeginClipShape(const CGPShape* shape, bool intersect) = 0;
    virtual GPClipToken* BeginClipPath(const CGPPath* path, bool intersect) = 0;
    virtual GPClipToken* BeginClipRegion(const CGPRectList* region, bool intersect) = 0;
    // Restores the clip in force before the matching begin; null does nothing.
    virtual void EndClip(GPClipToken* token) = 0;
    // Adds the rectangles that make up the figure's filled area to out; a recording
    // surface leaves it unchanged.
    virtual void PathToRegion(const CGPPath* path, CGPRectList* out) = 0;
    virtual void ShapeToRegion(const CGPShape* shape, CGPRectList* out) = 0;

    // Pictures. The surface takes no reference on a picture it only draws; a recording
    // surface takes one for as long as it keeps the call.

    // A null source means the whole bitmap. noLayer: drawn without an alpha layer.
    virtual void DrawBitmap3(IGPBitmap* bitmap, const CGPRect* destination, uint8_t placement,
                             const CGPRect* source, bool noLayer) = 0;
    // DrawBitmap3 into (x, y, x + width, y + height), placement 0, the whole bitmap.
    virtual void DrawBitmap2(IGPBitmap* bitmap, int x, int y, int width, int height, bool noLayer) = 0;
    // At natural size, cut at the surface's right and bottom edges.
    virtual void DrawBitmap1(IGPBitmap* bitmap, int x, int y, bool noLayer) = 0;
    virtual void DrawVector3(IGPVector* vector, const CGPRect* rect, int mode) = 0;
    virtual void DrawVector2(IGPVector* vector, int x, int y, int width, int height) = 0;
    // Replays the picture's records with their top-left corner at (x, y).
    virtual void DrawVector1(IGPVector* vector, int x, int y) = 0;

    // Alpha layers and colour effects: each Begin is matched by its End.

    // BeginAlpha1 with the byte read through the pointer.
    virtual bool BeginAlpha4(const CGPRect* rect, const uint8_t* alpha) = 0;
    // Per-pixel alpha from the bitmap placed in the rectangle; unless maskOnly, the bitmap
    // is drawn too. False without a bitmap.
    virtual bool BeginAlpha3(const CGPRect* rect, IGPBitmap* mask, uint8_t placement, bool maskOnly) = 0;
    // Drawn pixels whose low 24 bits equal the key's become transparent, all others opaque.
    virtual bool BeginAlpha2(const CGPRect* rect, uint32_t keyPixel) = 0;
    // A layer blended down with a constant alpha when it ends; true when alpha >= 2.
    virtual bool BeginAlpha1(const CGPRect* rect, uint8_t alpha) = 0;
    // Blends the innermost layer down and closes it.
    virtual void EndAlpha() = 0;
    // The innermost layer's alpha applies to all of its pixels again.
    virtual void SetAlphaFull() = 0;
    // The innermost layer's alpha applies only inside these rectangles.
    virtual void SetAlphaRegion(const CGPRectList* region) = 0;
    // Pixels inside these rectangles keep their old values when the innermost layer blends.
    virtual void SetForbidAlpha(const CGPRectList* region) = 0;
    // Colours' own alpha bytes are honoured while the innermost value is not 1 and ignored
    // while it is 1; outside any bracket colours are drawn opaque.
    virtual void BeginForbidColorAlpha(int forbid) = 0;
    virtual void EndForbidColorAlpha() = 0;
    // Text and background colours of text drawing are combined by exclusive or with the
    // complement of the mask (0 inverts them).
    virtual void BeginInvertColor(int mask) = 0;
    virtual void EndInvertColor() = 0;
    // Bitmaps drawn in the bracket go through the colour effect with factor percent / 100;
    // percent 0..100.
    virtual void BeginGray(uint8_t percent, uint8_t effect) = 0;
    virtual void EndGray() = 0;
    // While the innermost value is 1, figures whose colour alpha is 0 or 1 are drawn
    // through a hole layer instead of being skipped.
    virtual void BeginHole(int hole) = 0;
    virtual void EndHole() = 0;
    virtual void BeginEnvelopHole(int hole) = 0;
    virtual void EndEnvelopHole() = 0;

    // Parts and environment.

    // The window the surface belongs to, borrowed; null for a surface of no window.
    virtual IGPWindow* GetWindow() = 0;
    // The companion interfaces, owned by the surface and valid for its life; null when it
    // has none.
    virtual IGPSurfaceHandier* GetHandier() = 0;
    virtual IGPSurfacePieces* GetPieces() = 0;
    virtual IGPSurfaceTransformer* GetTransformer() = 0;
    virtual IGPSurfaceSitterIns* GetSitterIns() = 0;
    // The screen's dots per inch.
    virtual int GetDpi(bool horizontal) = 0;
    // Mode 1 draws lines and outlines with not-exclusive-or of the pen (drawing twice
    // restores the pixels); other modes leave the drawing mode unchanged.
    virtual int SetDrawMode(int mode) = 0;
    // Presents the drawn pixels of the rectangle on the window at once.
    virtual void Flush(const CGPRect* rect, bool force) = 0;
    // Spare operations: 0 in every implementation.
    virtual int Reserved1(int first, int second) = 0;
    virtual int Reserved2(int value) = 0;
    virtual int Reserved3(int value) = 0;
    // Deletes the surface.
    virtual void Destroy() = 0;

protected:
    virtual ~IGPSurface() = default;

public:
    // Slots added later follow every other one, so that a library built against the slots
    // above still finds them where it expects.

    // Placed like OutputText, shadow and carve included, but the pen moves by the caller's
    // advances rather than the font's: character i (a UTF-8 character, not a byte) starts
    // at x plus advances[0] + ... + advances[i - 1]. A text laid out by measured widths is
    // drawn in one call with every glyph where its layout put it. Characters past count
    // move by the font's own advances; a turned font keeps the font's placement.
    virtual void OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                               const CGPFont* font) = 0;
    // MeasureText's answer into size (two ints), and into advances the advance of each of
    // the text's first count characters (a UTF-8 character each, not a byte): how far the
    // pen moves past the character when the text is drawn in one run, along the text's own
    // baseline, without the ink its first and last glyphs put past their advances. A text
    // laid out by these advances and drawn by OutputTextRun stands as OutputText draws it.
    // Advances past the text's characters are 0, as is every advance of a text the surface
    // cannot part into its characters (malformed UTF-8). A surface that measures nothing
    // leaves size and advances as they were, as its MeasureText does; either may be null.
    // The text and the font are borrowed for the call.
    virtual void MeasureTextRun(const char* text, const CGPFont* font, int* size, int* advances,
                                int count) = 0;
};
