/*
 * Turns each drawing operation it receives into one line of text, so that a test can check what
 * was drawn and in what order. Each drawing method formats its name and arguments and passes them
 * to Add, which appends the line to calls; Matching later picks lines out of that log by how they
 * begin. Surfaces, brushes and the fill flag of a cell background leave no trace in the text.
 * Pointers to rectangles and points are dereferenced unchecked, so callers must pass real ones.
 */
#include "gui/richtext/support/RecordingGridPainter.h"

#include <cstdarg>
#include <cstdio>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"

std::string RectText(const CGPRect& rect)
{
    // Four ints of at most 11 characters each, three commas, two parentheses and the terminator
    // need 50 bytes, so the text is not cut.
    char text[64];
    (void)std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

std::vector<std::string> RecordingGridPainter::Matching(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        // compare clamps the length to the call's own, so a call shorter than the prefix simply
        // does not match, and an empty prefix matches every call. Names that begin alike need a
        // delimiter: "DrawSelection" also finds "DrawSelectionFrame", while "DrawSelection " with
        // its space does not.
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    }
    return found;
}

void RecordingGridPainter::Add(const char* format, ...)
{
    // A longer line is cut to 255 characters, still terminated.
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    (void)std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    calls.emplace_back(text);
}

void RecordingGridPainter::DrawFrame(IGPSurface*, const CGPRect* rect, int headerWidth, int headerHeight,
                                     bool selected)
{
    // The string RectText returns lives until the end of this full expression, so its c_str()
    // stays valid while Add formats it. The bool is promoted to int and logged as 0 or 1.
    Add("DrawFrame %s,%d,%d,%d", RectText(*rect).c_str(), headerWidth, headerHeight, selected);
}
void RecordingGridPainter::FillRange(IGPSurface*, const CGPRect* rect, const CGPBrush*)
{
    Add("FillRange %s", RectText(*rect).c_str());
}
void RecordingGridPainter::EndDraw(IGPSurface*, const CGPRect* rect)
{
    Add("EndDraw %s", RectText(*rect).c_str());
}
void RecordingGridPainter::DrawRowStripe(IGPSurface*, int row, const CGPRect* rect)
{
    // The row comes before the rectangle, as in "DrawRowStripe 2,(0,20,100,40)". To match row 2
    // alone, the prefix must include the comma, or rows 20 to 29 match too.
    Add("DrawRowStripe %d,%s", row, RectText(*rect).c_str());
}
void RecordingGridPainter::DrawRowHeaderLine(IGPSurface*, int row, int left, int right, int y,
                                             int headerWidth, bool selected)
{
    Add("DrawRowHeaderLine %d,%d,%d,%d,%d,%d", row, left, right, y, headerWidth, selected);
}
void RecordingGridPainter::DrawRowResizeFeedback(IGPSurface*, const CGPRect* rect, int headerWidth,
                                                 int headerState)
{
    Add("DrawRowResizeFeedback %s,%d,%d", RectText(*rect).c_str(), headerWidth, headerState);
}
void RecordingGridPainter::DrawRowHeaderCell(IGPSurface*, const CGPRect* rect, int state, bool first)
{
    Add("DrawRowHeaderCell %s,%d,%d", RectText(*rect).c_str(), state, first);
}
void RecordingGridPainter::DrawRowRangeFeedback(IGPSurface*, const CGPRect* rect, int range)
{
    Add("DrawRowRangeFeedback %s,%d", RectText(*rect).c_str(), range);
}
void RecordingGridPainter::DrawConnector(IGPSurface*, const CGPPoint* start, int y, int x)
{
    // The last two numbers are y and then x, the reverse of the point before them: start (3,4), y
    // 10 and x 20 give "DrawConnector (3,4),10,20".
    Add("DrawConnector (%d,%d),%d,%d", start->x, start->y, y, x);
}
void RecordingGridPainter::DrawColumnStripe(IGPSurface*, int column, const CGPRect* rect)
{
    Add("DrawColumnStripe %d,%s", column, RectText(*rect).c_str());
}
void RecordingGridPainter::DrawColumnHeaderLine(IGPSurface*, int column, int x, int top, int bottom,
                                                int headerHeight, bool selected)
{
    Add("DrawColumnHeaderLine %d,%d,%d,%d,%d,%d", column, x, top, bottom, headerHeight, selected);
}
void RecordingGridPainter::DrawColumnResizeFeedback(IGPSurface*, const CGPRect* rect, int headerHeight,
                                                    int headerState)
{
    Add("DrawColumnResizeFeedback %s,%d,%d", RectText(*rect).c_str(), headerHeight, headerState);
}
void RecordingGridPainter::DrawColumnHeaderCell(IGPSurface*, const CGPRect* rect, int state, bool first)
{
    Add("DrawColumnHeaderCell %s,%d,%d", RectText(*rect).c_str(), state, first);
}
void RecordingGridPainter::DrawColumnRangeFeedback(IGPSurface*, const CGPRect* rect, int range)
{
    Add("DrawColumnRangeFeedback %s,%d", RectText(*rect).c_str(), range);
}
void RecordingGridPainter::DrawCellBackground(IGPSurface*, int row, int column, const CGPRect* rect, bool)
{
    Add("DrawCellBackground %d,%d,%s", row, column, RectText(*rect).c_str());
}
void RecordingGridPainter::DrawGridLine(IGPSurface*, int x1, int y1, int x2, int y2)
{
    Add("DrawGridLine %d,%d,%d,%d", x1, y1, x2, y2);
}
void RecordingGridPainter::DrawIndentStep(IGPSurface*, const CGPPoint* point, int newIndent, int oldIndent,
                                          bool rows)
{
    Add("DrawIndentStep (%d,%d),%d,%d,%d", point->x, point->y, newIndent, oldIndent, rows);
}
void RecordingGridPainter::DrawEditFrame(IGPSurface*, int row, int column, const CGPRect* rect)
{
    Add("DrawEditFrame %d,%d,%s", row, column, RectText(*rect).c_str());
}
void RecordingGridPainter::DrawRangeFeedback(IGPSurface*, const CGPRect* rect, const CGPRect* range,
                                             int rangeX, int rangeY)
{
    // RectText returns a separate string for each rectangle, so the two calls in one expression
    // cannot overwrite each other.
    Add("DrawRangeFeedback %s,%s,%d,%d", RectText(*rect).c_str(), RectText(*range).c_str(), rangeX, rangeY);
}
void RecordingGridPainter::DrawBorderLine(IGPSurface*, int x1, int y1, int x2, int y2,
                                          const GPBorderLine* line)
{
    // A null line is allowed here and logged as -1 in place of its lineCount.
    Add("DrawBorderLine %d,%d,%d,%d,%d", x1, y1, x2, y2, line != nullptr ? line->lineCount : -1);
}
void RecordingGridPainter::DrawSelection(IGPSurface*, const CGPRectList* region)
{
    // Just the stored bounds are logged, so regions of different shape with equal bounds read the
    // same.
    Add("DrawSelection %s", RectText(region->GetStoredBounds()).c_str());
}
void RecordingGridPainter::DrawSelectionFrame(IGPSurface*, const CGPRect* rect, int kind)
{
    Add("DrawSelectionFrame %s,%d", RectText(*rect).c_str(), kind);
}
void RecordingGridPainter::DrawGroupButton(IGPSurface*, const CGPRect* rect, bool open)
{
    Add("DrawGroupButton %s,%d", RectText(*rect).c_str(), open);
}
