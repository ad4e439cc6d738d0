#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

class CExTableRanges;
class IGPExTableColors;
struct GPCellBorderDesc;
struct GPCellFillDesc;
class IGPPainterEdit;

// How the grid asks for a border line: lineCount strokes of the colour; style 0 draws one,
// style 1 shifts each further stroke right (vertical lines) or down, style 2 left or up.
// direction[0] is non-zero for a vertical line; direction[1] and direction[2] lengthen the
// strokes at their start and end by the stroke number, so that corners meet.
struct GPBorderLine
{
    uint8_t lineCount;
    uint8_t style;
    uint8_t direction[3];
    uint32_t color;
};

// The grid painter (kind 8001, type name "extable"): the spreadsheet grid's colours and one
// drawing operation per element, called by the grid's drawer objects. Colours are 32-bit
// with alpha in the top byte; 0x01010001 means no colour (the element is not filled). Every
// pointer is borrowed for the call. User-interface thread only.
class IGPPainterExTable : public IGPPainter
{
public:
    static constexpr int kKind = 8001;
    static constexpr uint32_t kNoColor = 0x01010001;

    virtual int GetKind() = 0;

    virtual uint32_t GetGridLineColor() = 0;
    virtual void SetGridLineColor(uint32_t color) = 0;
    virtual uint32_t GetBackColor() = 0;
    virtual void SetBackColor(uint32_t color) = 0;
    virtual uint32_t GetHeaderLineColor() = 0;
    virtual void SetHeaderLineColor(uint32_t color) = 0;
    virtual uint32_t GetHeaderFillColor() = 0;
    virtual void SetHeaderFillColor(uint32_t color) = 0;
    // Header lines by state (0 or 1; other states read as 1 and are not set) and selection.
    virtual uint32_t GetStateLineColor(int state, bool selected) = 0;
    virtual void SetStateLineColor(int state, bool selected, uint32_t color) = 0;
    // Header fill by state 0..2; other states are not set.
    virtual uint32_t GetStateHeaderFill(int state) = 0;
    virtual void SetStateHeaderFill(int state, uint32_t color) = 0;

    // Forwarded to the table object (IGPExTableColors); false or nothing without one.
    virtual bool GetRowColor(int row, CGPBrush* brush) = 0;
    virtual bool GetColumnColor(int column, CGPBrush* brush) = 0;
    virtual bool GetCellFill(int row, int column, CGPBrush* brush) = 0;
    virtual void SetRowColor(int row, uint32_t color) = 0;
    virtual void SetColumnColor(int column, uint32_t color) = 0;
    virtual void SetCellColor(int row, int column, uint32_t color) = 0;
    virtual void SetCellBorder(int row, int column, const GPCellBorderDesc* border) = 0;
    virtual void SetCellFill(int row, int column, int kind, const GPCellFillDesc* fill) = 0;
    virtual bool GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush) = 0;
    virtual void SetRangeColor(const CExTableRanges* ranges, uint32_t color) = 0;
    virtual void SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border, bool copy) = 0;
    virtual void SetRangeFill(const CExTableRanges* ranges, int kind, const GPCellFillDesc* fill,
                              bool copy) = 0;

    virtual uint32_t GetCellBackColor() = 0;
    virtual void SetCellBackColor(uint32_t color) = 0;
    virtual uint32_t GetResizeFeedbackColor() = 0;
    virtual void SetResizeFeedbackColor(uint32_t color) = 0;
    virtual uint32_t GetRangeFillColor() = 0;
    virtual void SetRangeFillColor(uint32_t color) = 0;
    virtual uint32_t GetSelectionFrameColor() = 0;
    virtual void SetSelectionFrameColor(uint32_t color) = 0;
    virtual uint32_t GetThickFrameColor() = 0;
    virtual void SetThickFrameColor(uint32_t color) = 0;
    virtual uint32_t GetFrameFillLineColor() = 0;
    virtual void SetFrameFillLineColor(uint32_t color) = 0;
    virtual uint32_t GetSplitLineColor() = 0;
    virtual void SetSplitLineColor(uint32_t color) = 0;
    virtual uint32_t GetFocusCrossColor() = 0;
    virtual void SetFocusCrossColor(uint32_t color) = 0;

    // Striped rows and columns: the count is kept in 1..8; colours are set by index 0..7
    // (others change nothing) and read by row or column modulo the count.
    virtual int GetRowColorCount() = 0;
    virtual void SetRowColorCount(int count) = 0;
    virtual uint32_t GetRowStripeColor(int row) = 0;
    virtual void SetRowStripeColor(int index, uint32_t color) = 0;
    virtual int GetColumnColorCount() = 0;
    virtual void SetColumnColorCount(int count) = 0;
    virtual uint32_t GetColumnStripeColor(int column) = 0;
    virtual void SetColumnStripeColor(int index, uint32_t color) = 0;

    // Background, header bands and their corner.
    virtual void DrawFrame(IGPSurface* surface, const CGPRect* rect, int headerWidth, int headerHeight,
                           bool selected) = 0;
    virtual void FillRange(IGPSurface* surface, const CGPRect* rect, const CGPBrush* brush) = 0;
    // The last call of a pass.
    virtual void EndDraw(IGPSurface* surface, const CGPRect* rect) = 0;
    virtual void DrawRowStripe(IGPSurface* surface, int row, const CGPRect* rect) = 0;
    virtual void DrawRowHeaderLine(IGPSurface* surface, int row, int left, int right, int y, int headerWidth,
                                   bool selected) = 0;
    virtual void DrawRowResizeFeedback(IGPSurface* surface, const CGPRect* rect, int headerWidth,
                                       int headerState) = 0;
    virtual void DrawRowHeaderCell(IGPSurface* surface, const CGPRect* rect, int state, bool first) = 0;
    virtual void DrawRowRangeFeedback(IGPSurface* surface, const CGPRect* rect, int range) = 0;
    virtual void DrawConnector(IGPSurface* surface, const CGPPoint* start, int y, int x) = 0;
    virtual void DrawColumnStripe(IGPSurface* surface, int column, const CGPRect* rect) = 0;
    virtual void DrawColumnHeaderLine(IGPSurface* surface, int column, int x, int top, int bottom,
                                      int headerHeight, bool selected) = 0;
    virtual void DrawColumnResizeFeedback(IGPSurface* surface, const CGPRect* rect, int headerHeight,
                                          int headerState) = 0;
    virtual void DrawColumnHeaderCell(IGPSurface* surface, const CGPRect* rect, int state, bool first) = 0;
    virtual void DrawColumnRangeFeedback(IGPSurface* surface, const CGPRect* rect, int range) = 0;
    // With fill: the cell background, else the table's cell fill, else white; without: only
    // the table's cell fill.
    virtual void DrawCellBackground(IGPSurface* surface, int row, int column, const CGPRect* rect,
                                    bool fill) = 0;
    virtual void DrawGridLine(IGPSurface* surface, int x1, int y1, int x2, int y2) = 0;
    virtual void DrawIndentStep(IGPSurface* surface, const CGPPoint* point, int newIndent, int oldIndent,
                                bool rows) = 0;
    virtual void DrawEditFrame(IGPSurface* surface, int row, int column, const CGPRect* rect) = 0;
    virtual void DrawRangeFeedback(IGPSurface* surface, const CGPRect* rect, const CGPRect* range, int rangeX,
                                   int rangeY) = 0;
    virtual void DrawBorderLine(IGPSurface* surface, int x1, int y1, int x2, int y2,
                                const GPBorderLine* line) = 0;
    virtual void DrawSelection(IGPSurface* surface, const CGPRectList* region) = 0;
    // kind 2 whole rows, 3 whole columns, others cells.
    virtual void DrawSelectionFrame(IGPSurface* surface, const CGPRect* rect, int kind) = 0;
    // A box with a minus, and a plus stroke unless open.
    virtual void DrawGroupButton(IGPSurface* surface, const CGPRect* rect, bool open) = 0;

    // The painter of cell texts: the painter's own edit painter until one is set; a painter
    // set here stays its owner's and must outlive its use here; null leaves none.
    virtual void SetCellTextPainter(IGPPainterEdit* painter) = 0;
    virtual IGPPainterEdit* GetCellTextPainter() = 0;
    // The table object that the forwarders reach (the grid widget's colour part): a painter
    // request's index cannot carry an address at every word size, so the widget hands it
    // over once its painter is made. Borrowed: it must stay alive until it is replaced; null
    // leaves none.
    virtual void SetTable(IGPExTableColors* table) = 0;
    virtual IGPExTableColors* GetTable() = 0;

protected:
    virtual ~IGPPainterExTable() = default;
};
