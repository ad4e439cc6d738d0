#pragma once

#include <cstdint>

#include "common/graphics/CGPEdge.h"
#include "gui/widgets/buddy/CLQWidgetBuddy.h"

struct SeatStackRecord;

// A buddy that keeps four signed edge widths (left, top, right, bottom; 1 each when made)
// around its wrapped widget: positive widths are room the buddy keeps for itself (its
// measure grows by them and its margins shrink by them), a negative width lets a frame
// overlap the wrapped widget. The border and shadow decorations derive from it. Counted as
// the widget base; user-interface thread only.
class CLQEdgeBase : public CLQWidgetBuddy
{
public:
    // wrapped: seated in the private seat (may be null). initialCount as the widget base.
    CLQEdgeBase(IGPWidgetImpl* wrapped, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    // The buddy's measure plus the positive widths on each axis.
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // Takes the positive widths off, then the buddy's spacing and margins.
    void ApplyMargins(CGPRect* rect) override;

    void SetEdges(int16_t left, int16_t top, int16_t right, int16_t bottom);
    // left = right = horizontal, top = bottom = vertical.
    void SetEdgesHV(int16_t horizontal, int16_t vertical);
    CGPEdge GetEdges() const { return CGPEdge(m_left, m_top, m_right, m_bottom); }
    bool HasEdges() const { return m_left != 0 || m_top != 0 || m_right != 0 || m_bottom != 0; }
    // The rectangle less the four widths; negative widths count as 0.
    void GetInnerRect(CGPRect* rect) const;
    // Moves every side with a negative width inwards by its amount.
    void ApplyNegativeEdges(CGPRect* rect) const;

    // True when the point lies inside the widget (HitTestPoint with the frame) but outside
    // its rectangle less the positive widths; code (may be null) says where: 0 left, 1 top,
    // 2 right, 3 bottom, 5 top-left, 6 bottom-left, 7 top-right, 8 bottom-right.
    bool BorderRegionAt(const CGPPoint* point, uint8_t* code, SeatStackRecord* frame);
    bool IsOnBorder(const CGPPoint* point, SeatStackRecord* frame);

protected:
    CLQEdgeBase(CLQEdgeBase& source, uint32_t initialCount);
    ~CLQEdgeBase() override = default;

private:
    int16_t m_left = 1;
    int16_t m_top = 1;
    int16_t m_right = 1;
    int16_t m_bottom = 1;
};
