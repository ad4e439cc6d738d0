#pragma once

#include <climits>
#include <cstdint>

#include "GP/ForwardGP.h"

struct ArrangeContext;
class IGPFontStyle;

// What a text widget hands its text layouter for each measure and pass. The widget owns the
// record; every pointer in it is borrowed.
struct TextLayoutRecord
{
    // The widget's text; null when it has none.
    const char* text = nullptr;
    // Set while the layouter lays the text out again for a new width.
    bool relayout = false;
    CGPFont* font = nullptr;
    uint32_t color = 0;
    // The style object the widget's font comes from; null for none.
    IGPFontStyle* style = nullptr;
    // The length the widget offers for its text (its available width); -1 for none.
    int32_t offeredLength = -1;
    // The width the text was last laid out for; written by the layouter.
    int32_t laidOutWidth = -1;
};

// The engine's layout record: what its measuring and layout routines work with.
struct TextLayoutRequest
{
    CGPFont* font = nullptr;
    uint32_t color = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int32_t availableWidth = -1;
    int32_t heightLimit = INT32_MAX;
    ArrangeContext* frame = nullptr;
};

// The setters of the engine's text-style target that ApplyFontToTextStyle calls, one per font
// attribute it carries over, in the font's attribute order.
class TextStyleTarget
{
public:
    virtual void SetFace(const char* face) = 0;
    virtual void SetFace2(const char* face) = 0;
    virtual void SetSize(uint8_t size) = 0;
    virtual void SetBold(bool bold) = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual void SetAequilate(bool aequilate) = 0;
    virtual void SetBackColor(uint32_t color) = 0;
    virtual void SetTextColor(uint32_t color) = 0;
    virtual void SetUnderline(int kind) = 0;
    virtual void SetStrikeOut(int kind) = 0;
    virtual void SetAngle(int degrees) = 0;

protected:
    ~TextStyleTarget() = default;
};

// When the record has a style object, builds a font from it (the style's default variant) and
// calls the target's setter of every attribute the font marks as set, in the font's attribute
// order. Nothing without a record, a style or a target.
void ApplyFontToTextStyle(const TextLayoutRecord* record, TextStyleTarget* target);
