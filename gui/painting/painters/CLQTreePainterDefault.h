#pragma once

#include "GP/IGPPainterTree.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

class IGPSurfaceHandier;
struct TreeNodeParams;

// The tree painter: see IGPPainterTree and note [tree lines] in the .cpp. Reads the bools
// "horz", "column_mode", "is_root", "is_head", "is_tail", "is_expand" and the rectangles
// "node_rect", "parent_rect" and "prev_rect" from the parameters; a missing bag reads as an
// empty one.
class CLQTreePainterDefault final : public CLQPainterImpl<IGPPainterTree>
{
public:
    CLQTreePainterDefault() : CLQPainterImpl("tree", "tree") {}

    int32_t GetKind() override { return 1019; }
    uint32_t GetColor() override { return m_color; }
    void SetColor(uint32_t color) override { m_color = color; }
    bool GetDoubleLines() override { return m_doubleLines; }
    void SetDoubleLines(bool doubleLines) override { m_doubleLines = doubleLines; }
    uint8_t GetLineStyle() override { return m_lineStyle; }
    void SetLineStyle(uint8_t style) override { m_lineStyle = style; }
    uint8_t GetStubOffset(uint8_t* length) override;
    void SetStubOffset(uint8_t offset, uint8_t length) override;
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    class Lines;

    void DrawConnectors(Lines& lines, const TreeNodeParams& node, const CGPRect& rect) const;
    void DrawStubs(Lines& lines, const TreeNodeParams& node) const;

    bool m_doubleLines = false;
    uint8_t m_lineStyle = 1;
    uint8_t m_stubOffset = 0;
    uint8_t m_stubLength = 0;
    uint32_t m_color = 0xFF0000C0;
};
