#include "gui/layouts/text/richtable/CExTableWithCursor.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "common/graphics/GPCoord.h"
#include "gui/richtext/grid/CExTableColors.h"
#include "gui/richtext/grid/drawing/CExTableDrawInfo.h"
#include "gui/richtext/grid/drawing/CExTableDrawer.h"
#include "gui/richtext/grid/input/CExTableEditState.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

CExTableWithCursor::CExTableWithCursor(IGPWidgetImpl* table) : CExTable(-1, -1), m_cursor(table) {}

// The base grid makes the edit state forget it; the cell widgets go with the grid.
CExTableWithCursor::~CExTableWithCursor() = default;

CGPPoint CExTableWithCursor::ToGrid(const CGPPoint& point) const
{
    // Held to the 32-bit range: table points may lie anywhere.
    return CGPPoint(AddCoord(point.x, m_seatOrigin.x), AddCoord(point.y, m_seatOrigin.y));
}

IGPWidgetImpl* CExTableWithCursor::CellWidgetAt(const CGPPoint& point)
{
    return AsWidget(WidgetAt(ToGrid(point)));
}

// A key acts when pressed: its release (state 2) reaches the texter not at all, or one
// Ctrl+Z press would undo twice.
bool CExTableWithCursor::HandleKey(uint32_t key, uint32_t flags, uint32_t state, bool* redraw)
{
    int32_t result = 0;
    const bool handled = state != kKeyReleased && CExTable::HandleKey(key, flags, &result);
    if (redraw != nullptr)
        *redraw = handled && result != 0;
    return handled;
}

bool CExTableWithCursor::HandleText(const char* text)
{
    return HandleChar(text);
}

// The edited texter follows the table's focus; no focus host stands between them.
void CExTableWithCursor::HandleFocus(bool focused, IGPWindow*)
{
    ForwardFocus(nullptr, focused);
}

IQXVObject* CExTableWithCursor::MakeDrawer(IGPSurface* surface, const CGPRect& content)
{
    return new (std::nothrow) CExTableDrawer(this, surface, content, 1);
}

// The caret stays inside the grid's rectangle: a cell scrolled half out shows no caret
// over the headers' neighbours.
void CExTableWithCursor::PlaceCursor(const CGPRect& content)
{
    CGPRect placed = m_caretRect;
    placed.left = placed.left < content.left ? content.left : placed.left;
    placed.top = placed.top < content.top ? content.top : placed.top;
    placed.right = placed.right > content.right ? content.right : placed.right;
    placed.bottom = placed.bottom > content.bottom ? content.bottom : placed.bottom;
    if (placed.right < placed.left)
        placed.right = placed.left;
    if (placed.bottom < placed.top)
        placed.bottom = placed.top;
    m_cursor.SetRect(placed);
}

void CExTableWithCursor::DrawCursor(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context != nullptr)
        (void)m_cursor.Draw(surface, &context->clip, context);
}

void CExTableWithCursor::SetCellWidget(int32_t row, int32_t column, IGPWidgetImpl* widget)
{
    RefPtr<IGPWidgetImpl> held(widget);
    SetCellObject(row, column, widget);
    for (HeldWidget& entry : m_cellWidgets) {
        if (entry.row == row && entry.column == column) {
            entry.widget = held;
            return;
        }
    }
    if (held)
        m_cellWidgets.push_back(HeldWidget{row, column, held});
}

// A double click (the only pointer input the mouser hands here).
bool CExTableWithCursor::HandlePointer(IGPWindow*, const CGPPoint& point, CWidgetInputEvent*, bool* redraw)
{
    const bool handled = OnDoubleClick(ToGrid(point));
    if (redraw != nullptr)
        *redraw = handled;
    return handled;
}

void CExTableWithCursor::DragStart(IGPWindow*, const CGPPoint& point, IBDPropBag* bag, bool* redraw)
{
    m_dragOrigin = ToGrid(point);
    m_dragLast = m_dragOrigin;
    const bool handled = OnMouseDown(m_dragOrigin, bag);
    if (redraw != nullptr)
        *redraw = handled;
}

// "rc" runs from the press to the pointer before the grid adjusts it. A drag that replaces
// the selection asks for a whole redraw; the others show their feedback as a piece.
void CExTableWithCursor::DragMove(IGPWindow*, const CGPPoint& point, IBDPropBag* bag, bool* redraw)
{
    const CGPPoint now = ToGrid(point);
    DragRedraw asks = DragRedraw::None;
    CGPRect drag(m_dragOrigin.x, m_dragOrigin.y, now.x, now.y);
    (void)TrackDrag(bag, &drag, now, &asks);
    const auto value = static_cast<uintptr_t>(bag != nullptr ? bag->GetInt64("param") : 0);
    OnDrag(nullptr, value, m_dragOrigin, now, m_dragLast, bag);
    m_dragLast = now;
    if (redraw != nullptr)
        *redraw = asks == DragRedraw::All;
}

CExTableWithCursor::FeedbackStep CExTableWithCursor::TakeFeedbackStep()
{
    const FeedbackStep step = m_feedbackStep;
    m_feedbackStep = FeedbackStep::None;
    return step;
}

CGPRect CExTableWithCursor::GetFeedbackArea(IBDPropBag* bag) const
{
    CGPRect area;
    if (bag == nullptr || !bag->GetRect("rc", area))
        return CGPRect();
    area.Normalize();
    const CGPRect& grid = GetRect();
    const CGPRect cells = GetCellArea();
    const int32_t type = bag->GetInt("type");
    // A resize redraws the headers from the dragged row or column on.
    if (type == 1)
        area.Union(CGPRect(grid.left, AddCoord(cells.top, bag->GetInt("r1")), grid.right, grid.bottom));
    else if (type == 2)
        area.Union(CGPRect(AddCoord(cells.left, bag->GetInt("r1")), grid.top, grid.right, grid.bottom));
    area.Intersect(grid);
    return area;
}

void CExTableWithCursor::OnDragFeedback(IQXVObject*, uintptr_t, const CGPPoint* origin, const CGPPoint* point,
                                        const CGPPoint* oldPoint, IBDPropBag* bag)
{
    if (bag == nullptr || origin == nullptr || point == nullptr || oldPoint == nullptr)
        return;
    const int32_t type = bag->GetInt("type");
    if (type != 1 && type != 2 && (type < 6 || type > 8))
        return;
    bag->SetString("n", "drag", BDSetMode::Replace);
    bag->SetPoint("origin", *origin);
    bag->SetPoint("point", *point);
    bag->SetPoint("old_point", *oldPoint);
    m_feedbackStep = FeedbackStep::Show;
}

void CExTableWithCursor::OnDragEnd(IQXVObject*, uintptr_t, const CGPPoint*, const CGPPoint*, const CGPPoint*,
                                   IBDPropBag*)
{
    m_feedbackStep = FeedbackStep::Erase;
}

void CExTableWithCursor::DragEnd(IGPWindow*, const CGPPoint& point, IBDPropBag* bag, bool* redraw)
{
    const auto value = static_cast<uintptr_t>(bag != nullptr ? bag->GetInt64("param") : 0);
    const bool changed = OnDrop(nullptr, value, ToGrid(point), m_dragOrigin, bag);
    if (redraw != nullptr)
        *redraw = changed;
}

void CExTableWithCursor::OnEditModeChanged(bool editing)
{
    m_cursor.Hide(!editing);
}

void CExTableWithCursor::OnCaretRect(IGPSurface*, const CGPRect* rect)
{
    if (rect == nullptr)
        return;
    m_caretRect = *rect;
    m_cursor.SetRect(*rect);
}

void CExTableWithCursor::MeasureWidget(IQXVObject* object, int32_t* width, int32_t* height)
{
    IGPWidgetImpl* widget = AsWidget(object);
    if (widget != nullptr && width != nullptr && height != nullptr)
        widget->MeasureSize(nullptr, width, height);
}

// The widget draws with a copy of the table's draw context moved to the cell; the context
// travels in the painter's bag under "di" for the length of the draw.
void CExTableWithCursor::DrawCellWidget(IQXVObject* object, IGPSurface* surface, const CGPRect* rect,
                                        const CExTableCellDrawInfo* info)
{
    IGPWidgetImpl* widget = AsWidget(object);
    IBDPropBag* bag = info != nullptr && info->drawInfo != nullptr ? info->drawInfo->bag : nullptr;
    if (widget == nullptr || surface == nullptr || rect == nullptr || bag == nullptr)
        return;
    auto* context = reinterpret_cast<WidgetDrawContext*>(static_cast<intptr_t>(bag->GetInt64("di")));
    if (context == nullptr)
        return;
    WidgetDrawContext cellContext = *context;
    cellContext.rect = *rect;
    cellContext.origin = CGPPoint(rect->left, rect->top);
    (void)widget->DrawInRect(surface, rect, &cellContext);
}

// Cell widgets and group button widgets are widgets; a plain cell object is not.
IGPWidgetImpl* CExTableWithCursor::AsWidget(IQXVObject* object)
{
    if (object == nullptr || !object->IsKindOf("check_widget"))
        return nullptr;
    return static_cast<IGPWidgetImpl*>(static_cast<IGPWidget2*>(object));
}

uint32_t CExTableWithCursor::GetRowColor(int32_t row)
{
    return GetSharedColorTable()->GetRowColor(this, row);
}

uint32_t CExTableWithCursor::GetColumnColor(int32_t column)
{
    return GetSharedColorTable()->GetColumnColor(this, column);
}

void CExTableWithCursor::SetRowColor(int32_t row, uint32_t color)
{
    m_colorPart.SetRowColor(row, color);
}

void CExTableWithCursor::SetColumnColor(int32_t column, uint32_t color)
{
    m_colorPart.SetColumnColor(column, color);
}

bool CExTableWithCursor::GetCellFill(int32_t row, int32_t column, CGPBrush* brush)
{
    return m_colorPart.GetCellFill(row, column, brush);
}

void CExTableWithCursor::SetCellColor(int32_t row, int32_t column, uint32_t color)
{
    m_colorPart.SetCellColor(row, column, color);
}

void CExTableWithCursor::SetCellFill(int32_t row, int32_t column, int32_t kind, const GPCellFillDesc* fill)
{
    m_colorPart.SetCellFill(row, column, kind, fill);
}

void CExTableWithCursor::SetCellBorder(int32_t row, int32_t column, const GPCellBorderDesc* border)
{
    m_colorPart.SetCellBorder(row, column, border);
}

bool CExTableWithCursor::GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush)
{
    return m_colorPart.GetRangeFill(ranges, brush);
}

void CExTableWithCursor::SetRangeColor(const CExTableRanges* ranges, uint32_t color)
{
    m_colorPart.SetRangeColor(ranges, color);
}

void CExTableWithCursor::SetRangeFill(const CExTableRanges* ranges, int32_t kind, const GPCellFillDesc* fill,
                                      bool copy)
{
    m_colorPart.SetRangeFill(ranges, kind, fill, copy);
}

void CExTableWithCursor::SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border,
                                        bool copy)
{
    m_colorPart.SetRangeBorder(ranges, border, copy);
}

void CExTableWithCursor::GetRowCellObjects(int32_t row, IQXVObject** widget, IGPPainter** painter)
{
    IGPPainter* foundPainter = nullptr;
    IQXVObject* found = CExTable::GetRowCellObjects(row, &foundPainter);
    WriteCellObjects(found, foundPainter, widget, painter);
}

void CExTableWithCursor::GetColumnCellObjects(int32_t column, IQXVObject** widget, IGPPainter** painter)
{
    IGPPainter* foundPainter = nullptr;
    IQXVObject* found = CExTable::GetColumnCellObjects(column, &foundPainter);
    WriteCellObjects(found, foundPainter, widget, painter);
}

// The grid leaves the painter unwritten without a widget: both are written here, null for
// a row or column without cell objects.
void CExTableWithCursor::WriteCellObjects(IQXVObject* found, IGPPainter* foundPainter, IQXVObject** widget,
                                          IGPPainter** painter)
{
    if (widget != nullptr)
        *widget = found;
    if (painter != nullptr)
        *painter = found != nullptr ? foundPainter : nullptr;
}
