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

class CGPCursor;
class CWidgetInputEvent;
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

    int32_t QueryGrid(int32_t value);
    void OperateGrid(int32_t first, int32_t second);
    int32_t QueryGridAt(int32_t index);
    void OperateGridPair(int32_t first, int32_t second);
    bool TestGrid(int32_t first, int32_t second, int32_t third);
    void OperateColor(int32_t colorIndex, IQXVObject* object, int32_t value);
    void OperateWithObject4(int32_t first, IQXVObject* object, int32_t second, int32_t third);
    void OperateWithObject3(int32_t first, IQXVObject* object, int32_t second);
    bool TestObject(IQXVObject* object, int32_t value);
    void OperateOnObject(IQXVObject* object, int32_t value);
    void OperateOnObject3(IQXVObject* object, int32_t first, int32_t second, int32_t third);
    void OperateOnObject2(IQXVObject* object, int32_t first, int32_t second);
    void QueryForContext(uintptr_t context, int32_t* value, IQXVObject** object);
    void QueryForContext2(uintptr_t context, int32_t* value, IQXVObject** object);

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
    int32_t cursorCode = 0;
    // The drag's bag as the grid was given it at the start, held to see who else holds it.
    RefPtr<IBDPropBag> dragBag;
    // The last drawer made; freed with the draw's bag, so only its address is of use after.
    GridDrawerStandIn* lastDrawer = nullptr;
};
