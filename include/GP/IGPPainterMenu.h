#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The menu painter ("menu"): the highlight of a selected or hovered menu item, a solid or
// gradient fill with an outline, in the colour set chosen by the item's seat position
// modulo the set count. Every index is taken as its non-negative remainder modulo the set
// count. User-interface thread only.
class IGPPainterMenu : public IGPPainter
{
public:
    // 1018.
    virtual int32_t GetKind() = 0;
    // The number of colour sets, 1..8; 0 is stored as 1, above 8 as 8.
    virtual int32_t GetSetCount() = 0;
    virtual void SetSetCount(int32_t count) = 0;
    virtual uint32_t GetOutline(int32_t index) = 0;
    virtual void SetOutline(int32_t index, uint32_t color) = 0;
    virtual uint32_t GetGradientStart(int32_t index) = 0;
    virtual void SetGradientStart(int32_t index, uint32_t color) = 0;
    virtual uint32_t GetGradientEnd(int32_t index) = 0;
    virtual void SetGradientEnd(int32_t index, uint32_t color) = 0;
    virtual uint32_t GetSelectionFill(int32_t index) = 0;
    virtual void SetSelectionFill(int32_t index, uint32_t color) = 0;

protected:
    virtual ~IGPPainterMenu() = default;
};
