#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "GP/IGPArrangeAdjuster.h"
#include "GP/IGPPainterWorkflow.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "painter/workflow/CLQWorkflowCalcer.h"

class IBDWorkflow;

// Draws the workflow given as the paint context's item: see note [workflow drawing] in the
// .cpp. Its adjuster answers the size of the diagram last laid out with its bands.
class CLQWorkflowPainterDefault final : public CLQPainterImpl<IGPPainterWorkflow>, public IGPArrangeAdjuster
{
public:
    CLQWorkflowPainterDefault();
    ~CLQWorkflowPainterDefault() override;
    CLQWorkflowPainterDefault(const CLQWorkflowPainterDefault&) = delete;
    CLQWorkflowPainterDefault& operator=(const CLQWorkflowPainterDefault&) = delete;

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
    // The workflow of the context laid out: the diagram with its bands, 0 x 0 without one.
    void Measure(IGPSurface* surface, int* width, int* height, PainterContext* context) override;
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return this; }

    int32_t GetKind() override { return 8004; }
    void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void SetInset(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    uint32_t GetMarginColor() override { return m_marginColor; }
    void SetMarginColor(uint32_t color) override { m_marginColor = color; }
    uint8_t GetLayoutMode() override { return m_layoutMode; }
    void SetLayoutMode(uint8_t mode) override { m_layoutMode = mode; }
    uint8_t GetHorzAlign() override { return m_horzAlign; }
    void SetHorzAlign(uint8_t align) override { m_horzAlign = align; }
    uint8_t GetVertAlign() override { return m_vertAlign; }
    void SetVertAlign(uint8_t align) override { m_vertAlign = align; }
    void GetNodeSize(int32_t* width, int32_t* height) override;
    void SetNodeSize(int32_t width, int32_t height) override { m_nodeSize = CGPPoint(width, height); }
    void GetNodeGap(int32_t* x, int32_t* y) override;
    void SetNodeGap(int32_t x, int32_t y) override { m_nodeGap = CGPPoint(x, y); }
    uint32_t GetPortColor(bool output) override { return output ? m_outPortColor : m_inPortColor; }
    void SetPortColor(bool output, uint32_t color) override;
    void GetPortSize(bool output, int32_t* width, int32_t* height) override;
    void SetPortSize(bool output, int32_t width, int32_t height) override;
    uint32_t GetNodeColor(uint8_t index) override;
    void SetNodeColor(uint8_t index, uint32_t color) override;
    uint32_t GetLineColor(uint8_t index) override;
    void SetLineColor(uint8_t index, uint32_t color) override;
    uintptr_t Reserved8004() override { return 0; }
    void SetScrollOffset(uintptr_t, int32_t x, int32_t y) override { m_scroll = CGPPoint(x, y); }

    // Lays the workflow out and answers the diagram with its bands; 0 x 0 without a
    // workflow or a surface.
    void MeasureDiagram(IGPSurface* surface, IBDWorkflow* workflow, int32_t* width, int32_t* height);
    CGPPoint GetDiagramSize() const { return m_diagram; }

    IGPArrangeAdjuster* GetAdjuster() override { return this; }
    void AdjustItemSizes(IGPWidget*, ArrangeContext*, int32_t, int32_t, CGPRect*, int32_t*) override {}
    void AdjustPreferredSize(IGPWidget* widget, ArrangeContext* context, int32_t* width,
                             int32_t* height) override;
    void AdjustItemRect(IGPWidget*, uint8_t, CGPRect*) override {}
    void Reserved() override {}

private:
    struct NodeVisit;

    void Layout(IGPSurface& surface, IBDWorkflow& workflow);
    int64_t TotalWidth() const;
    int64_t TotalHeight() const;
    void DrawGraph(IGPSurface& surface, IBDWorkflow& workflow, const CGPPoint& origin);
    // Whether a walk's start counts as one of its node's arrivals.
    enum class WalkStart : uint8_t
    {
        Arrival,
        Detached,
    };
    // When a visit draws its node: on its last arrival, or at once whatever its arrivals.
    enum class VisitDraw : uint8_t
    {
        OnLastArrival,
        Now,
    };
    // The walk from the start node; the nodes it draws go into drawn.
    void WalkFrom(IGPSurface& surface, IBDWorkflow& workflow, const CGPPoint& origin, BDWorkflowNode* start,
                  int32_t color, WalkStart how, std::unordered_set<BDWorkflowNode*>& drawn);
    bool BeginVisit(IGPSurface& surface, IBDWorkflow& workflow, const CGPPoint& origin, NodeVisit& visit,
                    VisitDraw when);
    void FinishVisit(IGPSurface& surface, IBDWorkflow& workflow, const NodeVisit& visit);
    void DrawNodeBody(IGPSurface& surface, IBDWorkflow& workflow, NodeVisit& visit, int32_t ready);
    void DrawPort(IGPSurface& surface, const CGPRect& node, int32_t lineIndex, bool output, int32_t extra);
    void DrawTransition(IGPSurface& surface, IBDWorkflow& workflow, BDWorkflowTrans* trans,
                        const CGPPoint& origin, const CGPRect& source, int32_t index);
    void DrawLabel(IGPSurface& surface, const char* text, const CGPRect& segment, int32_t index);
    void FillMarginBand(IGPSurface& surface, const CGPRect& rect);
    uint32_t NodeColorAt(int32_t index);
    uint32_t LineColorAt(int32_t index);

    int32_t m_drawPass = 1;
    uint8_t m_horzAlign = 1;
    uint8_t m_vertAlign = 1;
    uint8_t m_layoutMode = 1;
    CGPPoint m_diagram;
    CGPPoint m_nodeGap{60, 30};
    CGPPoint m_nodeSize{80, 60};
    CGPPoint m_outPortSize{7, 7};
    CGPPoint m_inPortSize{7, 7};
    CGPPoint m_scroll;
    CGPRect m_margins{0, 0, 0, 0};
    CGPRect m_inset{3, 3, 3, 3};
    uint32_t m_marginColor = 0xFF800000;
    std::array<uint32_t, 5> m_nodeColors{0xFFA8A8A8, 0xFF008000, 0xFF000080, 0xFFE40000, 0xFF808080};
    std::array<uint32_t, 5> m_lineColors{0xFF000000, 0xFF002600, 0xFF000026, 0xFF440000, 0xFF000000};
    uint32_t m_outPortColor = 0xFFC6C6C6;
    uint32_t m_inPortColor = 0xFF004400;
    CGPFont m_nodeFont;
    CGPFont m_labelFont;
    CLQWorkflowCalcer* m_simple = nullptr;  // owned, made on first use
    CLQWorkflowCalcer* m_advance = nullptr; // owned, made on first use
};
