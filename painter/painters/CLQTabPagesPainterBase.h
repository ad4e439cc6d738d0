#pragma once

#include <cstdint>

#include "GP/IGPArrangeAdjuster.h"
#include "GP/IGPPainterTabPages.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/painters/CLQPainterStyleBrush.h"

class CGPPath;

// What the tab backgrounds share: the brush style (a simple style of opaque magenta until
// the owner sets one), the draw byte, the unused flag, the tab position given at creation
// (0 left, 1 top, 2 right, 3 bottom of the pages; 0 and 2 stack the tabs vertically), the
// separator line's start offset and the line colour; and an arrange adjuster that adjusts
// nothing. Not opaque.
class CLQTabPagesPainterBase : public CLQPainterImpl<IGPPainterTabPages>,
                               public IGPArrangeAdjuster,
                               protected CLQPainterStyleBrush
{
public:
    int32_t GetKind() override { return 1001; }
    // The draw byte: false makes the painter draw nothing (the chat tabs draw anyway).
    void SetOpaque(bool draw) override { m_draw = draw ? 1 : 0; }
    CGPBrush* GetNormalBrush() override { return CLQPainterStyleBrush::GetNormalBrush(); }
    IGPBrushStyle* GetBrushStyle() override { return CLQPainterStyleBrush::GetBrushStyle(); }
    void SetBrushStyle(IGPBrushStyle* style) override { CLQPainterStyleBrush::SetBrushStyle(style); }
    bool GetUseGridding() override { return m_flag != 0; }
    void SetUseGridding(bool use) override { m_flag = use ? 1 : 0; }
    uint32_t GetLineColor() override { return m_lineColor; }
    void SetLineColor(uint32_t color) override { m_lineColor = color; }
    void Reserved() override {}
    void ShrinkForLine(uintptr_t, CGPRect* rect, bool* vertical, uintptr_t, uintptr_t) override;
    void DrawSeparatorLine(IGPSurface* surface, const CGPRect* rect, uint8_t position,
                           uint32_t color) override;

    void SetDraw(uint8_t draw) { m_draw = draw; }
    uint8_t GetDraw() const { return m_draw; }
    uint8_t GetFlag() const { return m_flag; }
    void SetFlag(uint8_t flag) { m_flag = flag; }
    uint8_t GetPosition() const { return m_position; }
    uint8_t GetLineOffset() const { return m_lineOffset; }
    void SetLineOffset(uint8_t offset) { m_lineOffset = offset; }

    bool IsOpaque(IGPWidget*) override { return false; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return this; }

    IGPArrangeAdjuster* GetAdjuster() override { return this; }
    void AdjustItemSizes(IGPWidget*, ArrangeContext*, int32_t, int32_t, CGPRect*, int32_t*) override {}
    void AdjustPreferredSize(IGPWidget*, ArrangeContext*, int32_t*, int32_t*) override {}
    void AdjustItemRect(IGPWidget*, uint8_t, CGPRect*) override {}

protected:
    explicit CLQTabPagesPainterBase(uint8_t position);

    bool IsVertical() const { return m_position == 0 || m_position == 2; }
    // The colour of the brush the last fill used: its first colour, or its second for a
    // two-colour brush when secondOfTwo says so.
    static uint32_t BrushColor(const CGPBrush& brush, bool secondOfTwo);
    // The common drawing of a shaped tab: the fill clipped to the outline of fillRect, the
    // outline of lineRect in the line colour and the separator line along lineRect, in the
    // brush colour when the state marks the tab selected (secondOfTwo picks it as in
    // BrushColor), else the line colour. selectedLineRect, when given, replaces lineRect
    // for the selected separator.
    void DrawShapedTab(IGPSurface& surface, PainterContext* context, const CGPRect& fillRect,
                       const CGPRect& lineRect, const CGPRect* selectedLineRect, bool secondOfTwo);
    // The tab's outline for the rectangle.
    virtual void BuildShape(const CGPRect& rect, CGPPath& path) const = 0;

    uint8_t m_flag = 1;
    uint8_t m_draw = 1;
    uint8_t m_position;
    uint8_t m_lineOffset = 0;
    uint32_t m_lineColor = 0;
};

// The path through the points, closed by a line back to the first one. Coordinates are
// 64-bit and held to the 32-bit range.
struct TabPoint
{
    int64_t x;
    int64_t y;
};
void AddClosedTabOutline(CGPPath& path, const TabPoint* points, int count);

// Where a tab stands among its owner's children: the widget's index and its parent's seat
// count. Without a widget, or with a negative index, it has no position (neither first
// nor last).
struct TabPlace
{
    bool hasIndex;
    bool first;
    bool last;
};
TabPlace GetTabPlace(IGPWidget* widget);

// v * factor truncated toward zero, for the golden-section measures.
int64_t ScaleTabMeasure(int64_t value, double factor);
