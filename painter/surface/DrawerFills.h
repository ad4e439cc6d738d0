#pragma once

#include <cstdint>

class CGPBrush;
class CGPDrawerCanvas;
class CGPRectList;
class IGPBitmap;

// The rectangle, corners in any order and cut to the buffer, filled with the brush: a
// two-colour brush (kind 2) by its gradient, any other brush with its first colour. See
// note [software fills].
void FillDrawerRect(CGPDrawerCanvas& canvas, int left, int top, int right, int bottom, const CGPBrush& brush);

// Every rectangle of the region (corners in any order) cut to the buffer and filled with
// the brush as FillDrawerRect fills one, except that a two-colour brush takes the region's
// bounds as its geometry: its colours run across the whole region. The rectangles are
// meant to be disjoint; one that overlaps another is filled again.
void FillDrawerRegion(CGPDrawerCanvas& canvas, const CGPRectList& region, const CGPBrush& brush);

// The bitmap's pixels at natural size with their top-left corner at (x, y), cut to the
// buffer, copied unchanged through the hook. Nothing for a null bitmap.
void DrawDrawerBitmap(CGPDrawerCanvas& canvas, IGPBitmap* bitmap, int x, int y);

// The whole bitmap squeezed into the part of (x, y, x + width, y + height) that lies in
// the buffer, each pixel sampled bilinearly (IGPBitmap::SamplePixel) and copied through
// the hook. Nothing for a null bitmap or an empty destination.
void DrawDrawerBitmapScaled(CGPDrawerCanvas& canvas, IGPBitmap* bitmap, int x, int y, int width, int height);
