#include "gui/layouts/text/richtable/GridStandIn.h"

#include <string>

#include "common/graphics/CGPCursor.h"

namespace {

std::string GridText(const CGPPoint& point)
{
    return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

std::string GridText(const CGPRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

const char* GridObjectText(const void* object)
{
    return object != nullptr ? "obj" : "null";
}

std::string GridValues(std::initializer_list<int64_t> values)
{
    std::string text;
    for (int64_t value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

} // namespace

IGPWidgetImpl* GridStandIn::CellWidgetAt(const CGPPoint& point)
{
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
    log.push_back("HandlePointer " + std::string(GridObjectText(window)) + " " + GridText(point) + " " +
                  GridObjectText(event));
    *redraw = asksRedraw;
    return handles;
}

void GridStandIn::DragStart(IGPWindow* window, const CGPPoint& point, IBDPropBag* bag, bool* redraw)
{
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
    log.push_back("DragEnd " + GridText(point) + (bag == dragBag.Get() ? " same bag" : " other bag"));
    *redraw = asksRedraw;
}

int32_t GridStandIn::QueryGrid(int32_t value)
{
    log.push_back("QueryGrid " + GridValues({value}));
    return answer;
}

void GridStandIn::OperateGrid(int32_t first, int32_t second)
{
    log.push_back("OperateGrid " + GridValues({first, second}));
}

int32_t GridStandIn::QueryGridAt(int32_t index)
{
    log.push_back("QueryGridAt " + GridValues({index}));
    return answer;
}

void GridStandIn::OperateGridPair(int32_t first, int32_t second)
{
    log.push_back("OperateGridPair " + GridValues({first, second}));
}

bool GridStandIn::TestGrid(int32_t first, int32_t second, int32_t third)
{
    log.push_back("TestGrid " + GridValues({first, second, third}));
    return answer != 0;
}

void GridStandIn::OperateColor(int32_t colorIndex, IQXVObject* object, int32_t value)
{
    log.push_back("OperateColor " + GridValues({colorIndex}) + " " + GridObjectText(object) + " " +
                  GridValues({value}));
}

void GridStandIn::OperateWithObject4(int32_t first, IQXVObject* object, int32_t second, int32_t third)
{
    log.push_back("OperateWithObject4 " + GridValues({first}) + " " + GridObjectText(object) + " " +
                  GridValues({second, third}));
}

void GridStandIn::OperateWithObject3(int32_t first, IQXVObject* object, int32_t second)
{
    log.push_back("OperateWithObject3 " + GridValues({first}) + " " + GridObjectText(object) + " " +
                  GridValues({second}));
}

bool GridStandIn::TestObject(IQXVObject* object, int32_t value)
{
    log.push_back("TestObject " + std::string(GridObjectText(object)) + " " + GridValues({value}));
    return answer != 0;
}

void GridStandIn::OperateOnObject(IQXVObject* object, int32_t value)
{
    log.push_back("OperateOnObject " + std::string(GridObjectText(object)) + " " + GridValues({value}));
}

void GridStandIn::OperateOnObject3(IQXVObject* object, int32_t first, int32_t second, int32_t third)
{
    log.push_back("OperateOnObject3 " + std::string(GridObjectText(object)) + " " +
                  GridValues({first, second, third}));
}

void GridStandIn::OperateOnObject2(IQXVObject* object, int32_t first, int32_t second)
{
    log.push_back("OperateOnObject2 " + std::string(GridObjectText(object)) + " " +
                  GridValues({first, second}));
}

void GridStandIn::QueryForContext(uintptr_t context, int32_t* value, IQXVObject** object)
{
    log.push_back("QueryForContext " + GridValues({static_cast<int64_t>(context)}));
    *value = answer;
    *object = nullptr;
}

void GridStandIn::QueryForContext2(uintptr_t context, int32_t* value, IQXVObject** object)
{
    log.push_back("QueryForContext2 " + GridValues({static_cast<int64_t>(context)}));
    *value = answer;
    *object = nullptr;
}

int32_t GridStandIn::CursorCodeAt(const CGPPoint& point)
{
    log.push_back("CursorCodeAt " + GridText(point));
    return cursorCode;
}

void GridStandIn::SetCursorFor(int32_t code, CGPCursor* cursor)
{
    log.push_back("SetCursorFor " + GridValues({code}));
    cursor->SetStandard(static_cast<uint32_t>(5 + code));
}
