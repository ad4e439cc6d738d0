/*
 * Turns each call that a rich table makes on its grid into one line of text in log, and answers
 * from fields that a test sets beforehand. The helpers at the top fix how arguments look, so whole
 * lines can be compared as strings. Handlers with a redraw pointer write asksRedraw through it,
 * bool handlers return handles, and the colour and fill queries share answer. A drag has state of
 * its own: DragStart keeps the bag, and DragMove and DragEnd compare theirs with it. CellWidgetAt
 * searches cells and leaves no line in the log.
 */
#include "gui/layouts/text/richtable/GridStandIn.h"

#include <string>

#include "common/graphics/CGPCursor.h"

namespace {

std::string GridText(const CGPPoint& point)
{
    return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

// Prints the edges as stored, not a width and height: a rectangle from 5,5 to 45,25 gives
// (5,5,45,25).
std::string GridText(const CGPRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

// Addresses differ from run to run, so only null or not null reaches the log. The const void*
// parameter accepts pointers to types that are merely declared here.
const char* GridObjectText(const void* object)
{
    return object != nullptr ? "obj" : "null";
}

// int64_t takes int32_t, uint32_t and bool in one braced list without narrowing, and keeps signs
// apart: an int32_t -1 prints as -1, a uint32_t 0xFFFFFFFF as 4294967295, true as 1.
std::string GridValues(std::initializer_list<int64_t> values)
{
    std::string text;
    // Empty text marks the first value, since a printed number is never empty: 7, 0, 1 gives 7,0,1
    // without a leading comma.
    for (int64_t value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

} // namespace

IGPWidgetImpl* GridStandIn::CellWidgetAt(const CGPPoint& point)
{
    // Cells are tried in stored order, so the earlier one wins where rectangles overlap. The
    // pointer returned is borrowed; the cell keeps its reference.
    for (const Cell& cell : cells) {
        if (cell.rect.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive))
            return cell.widget.Get();
    }
    return nullptr;
}

bool GridStandIn::HandleKey(uint32_t key, uint32_t flags, uint32_t extra, bool* redraw)
{
    log.push_back("HandleKey " + GridValues({key, flags, extra}));
    *redraw = asksRedraw;
    return handles;
}

bool GridStandIn::HandleText(const char* text)
{
    // The text is appended unquoted and must not be null; an empty text leaves the line ending in
    // a space.
    log.push_back(std::string("HandleText ") + text);
    return handles;
}

void GridStandIn::SetCursorFocus(bool focused)
{
    log.push_back("SetCursorFocus " + GridValues({focused}));
}

void GridStandIn::HandleFocus(bool focused, IGPWindow* window)
{
    log.push_back("HandleFocus " + GridValues({focused}) + " " + GridObjectText(window));
}

void GridStandIn::OnCursorStateChanged(uint32_t code, uint32_t previous, uint32_t current)
{
    log.push_back("OnCursorStateChanged " + GridValues({code, previous, current}));
}

IQXVObject* GridStandIn::MakeDrawer(IGPSurface* surface, const CGPRect& content)
{
    log.push_back("MakeDrawer " + GridText(content));
    // A drawer starts with a count of 1, and that reference goes to the caller. lastDrawer is a
    // plain pointer that adds none, and the next call overwrites it.
    lastDrawer = new GridDrawerStandIn(surface, content);
    return lastDrawer;
}

void GridStandIn::PlaceCursor(const CGPRect& content)
{
    log.push_back("PlaceCursor " + GridText(content));
}

void GridStandIn::DrawCursor(IGPSurface*, WidgetDrawContext*)
{
    log.push_back("DrawCursor");
}

void GridStandIn::SetCellWidget(int32_t row, int32_t column, IGPWidgetImpl* widget)
{
    log.push_back("SetCellWidget " + GridValues({row, column}) + " " + GridObjectText(widget));
}

bool GridStandIn::HandlePointer(IGPWindow* window, const CGPPoint& point, CWidgetInputEvent* event,
                                bool* redraw)
{
    // The std::string wrapper is needed because GridObjectText returns a const char*, and two C
    // strings can't be joined with +.
    log.push_back("HandlePointer " + std::string(GridObjectText(window)) + " " + GridText(point) + " " +
                  GridObjectText(event));
    *redraw = asksRedraw;
    return handles;
}

void GridStandIn::DragStart(IGPWindow* window, const CGPPoint& point, IBDPropBag* bag, bool* redraw)
{
    // Holding the bag keeps its address from being reused, so the pointer comparisons in DragMove
    // and DragEnd stay meaningful.
    dragBag = RefPtr<IBDPropBag>(bag);
    log.push_back("DragStart " + std::string(GridObjectText(window)) + " " + GridText(point) + " param " +
                  (bag != nullptr && bag->GetInt64("param") != 0 ? "set" : "unset"));
    *redraw = asksRedraw;
}

void GridStandIn::DragMove(IGPWindow*, const CGPPoint& point, IBDPropBag* bag, bool* redraw)
{
    log.push_back("DragMove " + GridText(point) + (bag == dragBag.Get() ? " same bag" : " other bag"));
    *redraw = asksRedraw;
}

void GridStandIn::DragEnd(IGPWindow*, const CGPPoint& point, IBDPropBag* bag, bool* redraw)
{
    // dragBag is not released here, so the grid still holds the bag after the drag, until the next
    // DragStart or its own end.
    log.push_back("DragEnd " + GridText(point) + (bag == dragBag.Get() ? " same bag" : " other bag"));
    *redraw = asksRedraw;
}

void GridStandIn::SetRowCellObjects(int32_t row, IQXVObject* widget, IGPPainter* painter)
{
    log.push_back("SetRowCellObjects " + GridValues({row}) + " " + GridObjectText(widget) + " " +
                  GridObjectText(painter));
}

void GridStandIn::SetColumnCellObjects(int32_t column, IQXVObject* widget, IGPPainter* painter)
{
    log.push_back("SetColumnCellObjects " + GridValues({column}) + " " + GridObjectText(widget) + " " +
                  GridObjectText(painter));
}

uint32_t GridStandIn::GetRowColor(int32_t row)
{
    log.push_back("GetRowColor " + GridValues({row}));
    // answer is signed, so -1 comes back as 0xFFFFFFFF.
    return static_cast<uint32_t>(answer);
}

void GridStandIn::SetRowColor(int32_t row, uint32_t color)
{
    // The row stays signed while the colour stays unsigned: row 2 with 0xFF000000 logs as
    // 2,4278190080.
    log.push_back("SetRowColor " + GridValues({row, color}));
}

uint32_t GridStandIn::GetColumnColor(int32_t column)
{
    log.push_back("GetColumnColor " + GridValues({column}));
    return static_cast<uint32_t>(answer);
}

void GridStandIn::SetColumnColor(int32_t column, uint32_t color)
{
    log.push_back("SetColumnColor " + GridValues({column, color}));
}

bool GridStandIn::GetCellFill(int32_t row, int32_t column, CGPBrush* brush)
{
    log.push_back("GetCellFill " + GridValues({row, column}) + " " + GridObjectText(brush));
    // Any nonzero answer means there is a fill. The brush is only logged, never written.
    return answer != 0;
}

void GridStandIn::SetCellColor(int32_t row, int32_t column, uint32_t color)
{
    log.push_back("SetCellColor " + GridValues({row, column, color}));
}

void GridStandIn::SetCellFill(int32_t row, int32_t column, int32_t kind, const GPCellFillDesc* fill)
{
    log.push_back("SetCellFill " + GridValues({row, column, kind}) + " " + GridObjectText(fill));
}

void GridStandIn::SetCellBorder(int32_t row, int32_t column, const GPCellBorderDesc* border)
{
    log.push_back("SetCellBorder " + GridValues({row, column}) + " " + GridObjectText(border));
}

bool GridStandIn::GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush)
{
    log.push_back("GetRangeFill " + std::string(GridObjectText(ranges)) + " " + GridObjectText(brush));
    return answer != 0;
}

void GridStandIn::SetRangeColor(const CExTableRanges* ranges, uint32_t color)
{
    log.push_back("SetRangeColor " + std::string(GridObjectText(ranges)) + " " + GridValues({color}));
}

void GridStandIn::SetRangeFill(const CExTableRanges* ranges, int32_t kind, const GPCellFillDesc* fill,
                               bool copy)
{
    // Two GridValues calls keep the parameters in their declared order, as in "SetRangeFill obj 1
    // obj 0".
    log.push_back("SetRangeFill " + std::string(GridObjectText(ranges)) + " " + GridValues({kind}) + " " +
                  GridObjectText(fill) + " " + GridValues({copy}));
}

void GridStandIn::SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border, bool copy)
{
    log.push_back("SetRangeBorder " + std::string(GridObjectText(ranges)) + " " + GridObjectText(border) +
                  " " + GridValues({copy}));
}

void GridStandIn::GetRowCellObjects(int32_t row, IQXVObject** widget, IGPPainter** painter)
{
    // Both output pointers must be valid. The widget is a plain pointer copy with no reference
    // added, and the painter is always null.
    log.push_back("GetRowCellObjects " + GridValues({row}));
    *widget = answerObject;
    *painter = nullptr;
}

void GridStandIn::GetColumnCellObjects(int32_t column, IQXVObject** widget, IGPPainter** painter)
{
    log.push_back("GetColumnCellObjects " + GridValues({column}));
    *widget = answerObject;
    *painter = nullptr;
}

int32_t GridStandIn::CursorCodeAt(const CGPPoint& point)
{
    log.push_back("CursorCodeAt " + GridText(point));
    return cursorCode;
}

void GridStandIn::SetCursorFor(int32_t code, CGPCursor* cursor)
{
    log.push_back("SetCursorFor " + GridValues({code}));
    // With cursorCode 2, a caller that passes on the answer of CursorCodeAt gets standard cursor
    // 7, so the cursor reveals the code used.
    cursor->SetStandard(static_cast<uint32_t>(5 + code));
}
