#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The page painter ("page"): the sheets of a page layout, a filled page with an outline, a
// two-pixel drop edge and angular marks at the corners of the text area. Sizes, margins and
// colours have painter-wide defaults and may be set per page for pages 0..1023; a per-page
// setter for any other page does nothing. Sizes and margins below 2 are stored as 2. The
// same values can be set as text properties (IQXVObjectCaller::SetPropertyText): the names
// "border_color", "back_color", "angular_line_color" (a colour text), "size",
// "angular_line_size" ("width,height") and "margin" ("left,top,right,bottom"), each
// followed by ":" and a page number for that page's value; values that do not parse are
// ignored. IGPPainter::Measure reads the page number through the context's item (an int,
// borrowed; page 0 without one) and AdjustContentRect takes it as its index.
// User-interface thread only.
class IGPPainterPage : public IGPPainter
{
public:
    // 1016.
    virtual int32_t GetKind() = 0;
    virtual uint32_t GetDefaultBorderColor() = 0;
    virtual void SetBorderColor(int32_t page, uint32_t color) = 0;
    virtual void SetDefaultBorderColor(uint32_t color) = 0;
    virtual uint32_t GetDefaultBackColor() = 0;
    virtual void SetBackColor(int32_t page, uint32_t color) = 0;
    virtual void SetDefaultBackColor(uint32_t color) = 0;
    virtual uint32_t GetDefaultAngularLineColor() = 0;
    virtual void SetAngularLineColor(int32_t page, uint32_t color) = 0;
    virtual void SetDefaultAngularLineColor(uint32_t color) = 0;
    virtual void SetPageSize(int32_t page, int32_t width, int32_t height) = 0;
    virtual void SetDefaultPageSize(int32_t width, int32_t height) = 0;
    virtual void SetAngularMarkSize(int32_t page, int32_t width, int32_t height) = 0;
    virtual void SetDefaultAngularMarkSize(int32_t width, int32_t height) = 0;
    virtual void SetMargins(int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void SetDefaultMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;

protected:
    virtual ~IGPPainterPage() = default;
};
