#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

class CExTableRanges;
class CGPBrush;
class CGPCursor;
class CWidgetInputEvent;
class IGPPainter;
struct GPCellBorderDesc;
struct GPCellFillDesc;
struct WidgetDrawContext;

// The grid's drawer object: the stand-in makes one per draw.
class GridDrawerStandIn final : public CLQRefCountImpl<GridDrawerStandIn, CLQObjectImpl<IQXVObject>>
{
public:
    GridDrawerStandIn(IGPSurface* drawSurface, const CGPRect& drawContent)
        : surface(drawSurface), content(drawContent)
    {
    }

    IGPSurface* surface;
    CGPRect content;

private:
    friend class CLQRefCountImpl<GridDrawerStandIn, CLQObjectImpl<IQXVObject>>;
    ~GridDrawerStandIn() = default;

    int m_count = 1;
};

// What the rich table calls on its grid, each call logged as "Name arguments" (points as
// (x,y), rectangles as (l,t,r,b), objects as "obj" or "null"). Cell widgets sit at cell
// rectangles of its own; the answers are the test's to set.
class GridStandIn
{
public:
    GridStandIn() = default;
    GridStandIn(const GridStandIn&) = delete;
    GridStandIn& operator=(const GridStandIn&) = delete;

    IGPWidgetImpl* CellWidgetAt(const CGPPoint& point);
    bool HandleKey(uint32_t key, uint32_t flags, uint32_t extra, bool* redraw);
    bool HandleText(const char* text);
    void SetCursorFocus(bool focused);
    void HandleFocus(bool focused, IGPWindow* window);
    void OnCursorStateChanged(uint32_t code, uint32_t previous, uint32_t current);
    IQXVObject* MakeDrawer(IGPSurface* surface, const CGPRect& content);
    bool ShowsEditingCursor() { return showsCursor; }
    bool IsNotEditing() { return notEditing; }
    void PlaceCursor(const CGPRect& content);
    void DrawCursor(IGPSurface* surface, WidgetDrawContext* context);
    void SetCellWidget(int32_t row, int32_t column, IGPWidgetImpl* widget);

    bool HandlePointer(IGPWindow* window, const CGPPoint& point, CWidgetInputEvent* event, bool* redraw);
    void DragStart(IGPWindow* window, const CGPPoint& point, IBDPropBag* bag, bool* redraw);
    void DragMove(IGPWindow* window, const CGPPoint& point, IBDPropBag* bag, bool* redraw);
    void DragEnd(IGPWindow* window, const CGPPoint& point, IBDPropBag* bag, bool* redraw);
    // Answers cursorCode; the cursor of a code is the standard cursor 5 + code.
    int32_t CursorCodeAt(const CGPPoint& point);
    void SetCursorFor(int32_t code, CGPCursor* cursor);

    void SetRowCellObjects(int32_t row, IQXVObject* widget, IGPPainter* painter);
    void SetColumnCellObjects(int32_t column, IQXVObject* widget, IGPPainter* painter);

    uint32_t GetRowColor(int32_t row);
    void SetRowColor(int32_t row, uint32_t color);
    uint32_t GetColumnColor(int32_t column);
    void SetColumnColor(int32_t column, uint32_t color);
    bool GetCellFill(int32_t row, int32_t column, CGPBrush* brush);
    void SetCellColor(int32_t row, int32_t column, uint32_t color);
    void SetCellFill(int32_t row, int32_t column, int32_t kind, const GPCellFillDesc* fill);
    void SetCellBorder(int32_t row, int32_t column, const GPCellBorderDesc* border);
    bool GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush);
    void SetRangeColor(const CExTableRanges* ranges, uint32_t color);
    void SetRangeFill(const CExTableRanges* ranges, int32_t kind, const GPCellFillDesc* fill, bool copy);
    void SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border, bool copy);
    void GetRowCellObjects(int32_t row, IQXVObject** widget, IGPPainter** painter);
    void GetColumnCellObjects(int32_t column, IQXVObject** widget, IGPPainter** painter);

    std::vector<std::string> log;
    // Widgets at cell rectangles (widget coordinates), each held.
    struct Cell
    {
        CGPRect rect;
        RefPtr<IGPWidgetImpl> widget;
    };
    std::vector<Cell> cells;
    // Answers.
    bool handles = true;
    bool asksRedraw = false;
    bool showsCursor = false;
    bool notEditing = false;
    int32_t answer = 0;
    // What the cell-object queries write.
    IQXVObject* answerObject = nullptr;
    int32_t cursorCode = 0;
    // The drag's bag as the grid was given it at the start, held to see who else holds it.
    RefPtr<IBDPropBag> dragBag;
    // The last drawer made; freed with the draw's bag, so only its address is of use after.
    GridDrawerStandIn* lastDrawer = nullptr;
};
