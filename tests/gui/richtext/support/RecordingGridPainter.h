/*
 * Stands in for the default table painter in tests: code under test draws through it, and the test
 * then reads calls in order or filters them with Matching. The overrides share the private Add, so
 * operations of different kinds end up in one common sequence. RectText is a free function, so a
 * test can build its expected lines in the same form.
 */
#pragma once

#include <string>
#include <vector>

#include "gui/painting/painters/CLQExTablePainterDefault.h"

// The default grid painter with every drawing operation recorded, one line per call: the
// operation's name and its arguments, rectangles as (l,t,r,b). Nothing is drawn.
class RecordingGridPainter final : public CLQExTablePainterDefault
{
public:
    RecordingGridPainter() : CLQExTablePainterDefault(nullptr) {}

    // Grows for as long as the painter lives, since no method here empties it; a test that wants
    // just its second drawing pass must clear it in between.
    std::vector<std::string> calls;

    // The calls whose text starts with the prefix.
    std::vector<std::string> Matching(const std::string& prefix) const;

    void DrawFrame(IGPSurface*, const CGPRect* rect, int headerWidth, int headerHeight,
                   bool selected) override;
    void FillRange(IGPSurface*, const CGPRect* rect, const CGPBrush* brush) override;
    void EndDraw(IGPSurface*, const CGPRect* rect) override;
    void DrawRowStripe(IGPSurface*, int row, const CGPRect* rect) override;
    void DrawRowHeaderLine(IGPSurface*, int row, int left, int right, int y, int headerWidth,
                           bool selected) override;
    void DrawRowResizeFeedback(IGPSurface*, const CGPRect* rect, int headerWidth, int headerState) override;
    void DrawRowHeaderCell(IGPSurface*, const CGPRect* rect, int state, bool first) override;
    void DrawRowRangeFeedback(IGPSurface*, const CGPRect* rect, int range) override;
    void DrawConnector(IGPSurface*, const CGPPoint* start, int y, int x) override;
    void DrawColumnStripe(IGPSurface*, int column, const CGPRect* rect) override;
    void DrawColumnHeaderLine(IGPSurface*, int column, int x, int top, int bottom, int headerHeight,
                              bool selected) override;
    void DrawColumnResizeFeedback(IGPSurface*, const CGPRect* rect, int headerHeight,
                                  int headerState) override;
    void DrawColumnHeaderCell(IGPSurface*, const CGPRect* rect, int state, bool first) override;
    void DrawColumnRangeFeedback(IGPSurface*, const CGPRect* rect, int range) override;
    // The fill flag is not logged, so calls that differ in it alone give equal lines.
    void DrawCellBackground(IGPSurface*, int row, int column, const CGPRect* rect, bool fill) override;
    void DrawGridLine(IGPSurface*, int x1, int y1, int x2, int y2) override;
    void DrawIndentStep(IGPSurface*, const CGPPoint* point, int newIndent, int oldIndent, bool rows) override;
    void DrawEditFrame(IGPSurface*, int row, int column, const CGPRect* rect) override;
    void DrawRangeFeedback(IGPSurface*, const CGPRect* rect, const CGPRect* range, int rangeX,
                           int rangeY) override;
    void DrawBorderLine(IGPSurface*, int x1, int y1, int x2, int y2, const GPBorderLine* line) override;
    void DrawSelection(IGPSurface*, const CGPRectList* region) override;
    void DrawSelectionFrame(IGPSurface*, const CGPRect* rect, int kind) override;
    void DrawGroupButton(IGPSurface*, const CGPRect* rect, bool open) override;

private:
    // Takes a printf format, so each argument must fit its specifier, and a std::string has to be
    // passed as c_str(). Appends exactly one entry to calls.
    void Add(const char* format, ...);
};

// "(l,t,r,b)".
std::string RectText(const CGPRect& rect);
