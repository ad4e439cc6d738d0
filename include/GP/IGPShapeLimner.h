#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// A recorder of drawing commands: each call appends one command and draws nothing; the
// owner replays the list onto a surface, scaled, and measures the recorded drawing.
// Coordinates are in the limner's own space, colours ARGB. Pens and rectangles are copied;
// images, pictures and included limners are held with a reference of their own until the
// list is cleared. Nothing is reported back. Counted; user-interface thread only.
class IGPShapeLimner : public IQXVObject
{
public:
    virtual void SelectPen(const CGPPen* pen) = 0;
    virtual void RevertPen() = 0;
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void LineTo(int32_t x, int32_t y) = 0;
    // Radius below 2: one pixel of the colour; else the filled circle of that radius.
    virtual void Dot(int32_t x, int32_t y, int32_t radius, uint32_t color) = 0;
    // MoveTo (x1, y1), then LineTo (x2, y2).
    virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, const CGPPen* pen) = 0;
    virtual void DrawRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                               const CGPPen* pen) = 0;
    virtual void DrawEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, const CGPPen* pen) = 0;
    // At its own size; a null image is recorded and skipped.
    virtual void DrawImage(int32_t x, int32_t y, IGPBitmap* image) = 0;
    // At its own size; a null picture is recorded and skipped.
    virtual void DrawVector(int32_t x, int32_t y, IGPVector* vector) = 0;
    // Another limner of this implementation replayed at the offset; null or a foreign object
    // records nothing.
    virtual void IncludeLimner(int32_t x, int32_t y, IGPShapeLimner* limner) = 0;
    virtual void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) = 0;
    virtual void FillRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                               uint32_t color) = 0;
    virtual void FillEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) = 0;
    // A flag of 1 runs the gradient left to right, any other value top to bottom.
    virtual void FillGradientRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color1,
                                  uint32_t color2, uint16_t flag) = 0;
    virtual void FillGradientRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                                       uint32_t color1, uint32_t color2, uint16_t flag) = 0;
    virtual void FillGradientEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                     uint32_t color1, uint32_t color2, uint16_t flag) = 0;
    // Recorded with their values; drawing and measuring skip them.
    virtual void AddInert17() = 0;
    virtual void AddInert18() = 0;
    virtual void AddInert19(uint32_t value) = 0;
    virtual void AddInert20(uint32_t value) = 0;
    virtual void AddInert21(uint32_t value1, uint32_t value2) = 0;
    // How often one limner may be entered in one replay or measure; a value with bit 7 set
    // (negative as a signed byte) stores 0.
    virtual void SetMaxDepth(int32_t depth) = 0;
    // Added to the width and height of the measured drawing.
    virtual void SetMargins(int8_t horizontal, int8_t vertical) = 0;
    // Removes every command and lets go of what they held.
    virtual void Clear() = 0;
    virtual ~IGPShapeLimner() = default;
};
