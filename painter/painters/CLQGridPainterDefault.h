/*
 * Holds the settings of a painter that covers a rectangle with up to two families of parallel
 * lines, which share one spacing and one pen. The setters store values unchecked; Draw interprets
 * them on each call.
 */
#pragma once

#include <cstdint>

#include "GP/IGPPainterGrid.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "painter/painters/CLQPainterStylePen.h"

// The grid painter: see IGPPainterGrid and note [line families] in the .cpp. Spacing 21,
// horizontal and vertical lines.
class CLQGridPainterDefault final : public CLQPainterImpl<IGPPainterGrid>
{
public:
    static constexpr uint8_t kNoLines = 255;

    CLQGridPainterDefault();

    uint16_t GetSpacing() override { return m_spacing; }
    // Below 2 Draw does nothing; a spacing of 0 would keep its line loops from advancing.
    void SetSpacing(uint16_t spacing) override { m_spacing = spacing; }
    uint8_t GetFirstAngle() override { return m_firstAngle; }
    void SetFirstAngle(uint8_t angle) override { m_firstAngle = angle; }
    uint8_t GetSecondAngle() override { return m_secondAngle; }
    void SetSecondAngle(uint8_t angle) override { m_secondAngle = angle; }
    CGPPen* GetPen() override;
    IGPPenStyle* GetPenStyle() override { return m_pen.GetPenStyle(); }
    void SetPenStyle(IGPPenStyle* style) override { m_pen.SetPenStyle(style); }

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    // Takes 180 off angles from 180 up, so 200 draws as 20.
    void DrawFamily(IGPSurface& surface, const CGPRect& rect, uint8_t angle) const;

    CLQPainterStylePen m_pen;
    uint16_t m_spacing = 21;
    uint8_t m_firstAngle = 0;
    uint8_t m_secondAngle = 90;
};
