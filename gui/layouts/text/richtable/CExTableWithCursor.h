#pragma once

#include <cstdint>
#include <vector>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/text/richtable/CLQEditCursor.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableColorPart.h"

class CGPBrush;
class CWidgetInputEvent;
class IBDPropBag;
class IGPPainter;
class IGPSurface;
class IGPWindow;
class IGPWidgetImpl;
class IQXVObject;
struct GPCellBorderDesc;
struct GPCellFillDesc;
struct WidgetDrawContext;

// The rich table's grid: a grid without a current cell whose host notifications move and
// hide the table widget's editing cursor and draw its cell widgets, and which takes the
// table's input in the table's coordinates. The table widget owns it and outlives it;
// user-interface thread only.
class CExTableWithCursor final : public CExTable
{
public:
    explicit CExTableWithCursor(IGPWidgetImpl* table);
    ~CExTableWithCursor() override;
    CExTableWithCursor(const CExTableWithCursor&) = delete;
    CExTableWithCursor& operator=(const CExTableWithCursor&) = delete;

    // The key state of a released key, as the window hands it.
    static constexpr uint32_t kKeyReleased = 2;

    CLQEditCursor& GetCursor() { return m_cursor; }
    // What the table hands its grid painter as the painter's table object.
    IGPExTableColors* GetColorPart() { return &m_colorPart; }

    // Where the table's seat was in the surface at the last draw: table points are moved by
    // it into the grid's, which are the surface's.
    void SetSeatOrigin(const CGPPoint& origin) { m_seatOrigin = origin; }
    CGPPoint ToGrid(const CGPPoint& point) const;

    IGPWidgetImpl* CellWidgetAt(const CGPPoint& point);
    bool HandleKey(uint32_t key, uint32_t flags, uint32_t extra, bool* redraw);
    bool HandleText(const char* text);
    void SetCursorFocus(bool focused) { m_cursor.SetFocus(focused); }
    void HandleFocus(bool focused, IGPWindow* window);
    void OnCursorStateChanged(uint32_t code, uint32_t previous, uint32_t current)
    {
        m_cursor.OnStateChanged(code, previous, current);
    }
    // One reference for the caller; null when out of memory.
    IQXVObject* MakeDrawer(IGPSurface* surface, const CGPRect& content);
    bool ShowsEditingCursor() const { return m_cursor.IsShown(); }
    bool IsNotEditing() const { return !IsEditing(); }
    void PlaceCursor(const CGPRect& content);
    void DrawCursor(IGPSurface* surface, WidgetDrawContext* context);
    // The grid holds the widget until another takes its cell or the grid goes.
    void SetCellWidget(int32_t row, int32_t column, IGPWidgetImpl* widget);

    // What the table does about the drag's feedback after a drag step: draw it anew as a
    // piece over the window, or put back what the piece covered.
    enum class FeedbackStep : uint8_t
    {
        None,
        Show,
        Erase,
    };
    // The step asked since the last call, which it clears.
    FeedbackStep TakeFeedbackStep();
    // Where the feedback of the bag's drag draws, on the surface of the last draw: the bar
    // or range rectangle "rc" and, for a resize, the header band after the dragged border.
    CGPRect GetFeedbackArea(IBDPropBag* bag) const;

    // The code of the grid's area under the table point (see CExTable::HoverCode): 0 over
    // the cells; SetCursorFor gives the area's cursor.
    int32_t CursorCodeAt(const CGPPoint& point) { return HoverCode(ToGrid(point)); }

    // The mouser's steps; points in the table's coordinates.
    bool HandlePointer(IGPWindow* window, const CGPPoint& point, CWidgetInputEvent* event, bool* redraw);
    void DragStart(IGPWindow* window, const CGPPoint& point, IBDPropBag* bag, bool* redraw);
    void DragMove(IGPWindow* window, const CGPPoint& point, IBDPropBag* bag, bool* redraw);
    void DragEnd(IGPWindow* window, const CGPPoint& point, IBDPropBag* bag, bool* redraw);

    // The tabler's operations (see IGPTabler), on this grid's colours, fills, borders and
    // row and column cell objects.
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
    using CExTable::GetColumnCellObjects;
    using CExTable::GetRowCellObjects;

    // Host notifications.
    void OnEditModeChanged(bool editing) override;
    void OnCaretRect(IGPSurface* surface, const CGPRect* rect) override;
    // A widget answers its own preferred size; other objects leave the sizes as given.
    void MeasureWidget(IQXVObject* object, int32_t* width, int32_t* height) override;
    // The bag gets "n" = "drag" and the three points, and "predraw" for a resize; the table
    // draws the feedback after the step.
    void OnDragFeedback(IQXVObject* widget, uintptr_t value, const CGPPoint* origin, const CGPPoint* point,
                        const CGPPoint* oldPoint, IBDPropBag* bag) override;
    void OnDragEnd(IQXVObject* widget, uintptr_t value, const CGPPoint* origin, const CGPPoint* point,
                   const CGPPoint* oldPoint, IBDPropBag* bag) override;
    void DrawCellWidget(IQXVObject* object, IGPSurface* surface, const CGPRect* rect,
                        const CExTableCellDrawInfo* info) override;

private:
    struct HeldWidget
    {
        int32_t row;
        int32_t column;
        RefPtr<IGPWidgetImpl> widget;
    };
    static IGPWidgetImpl* AsWidget(IQXVObject* object);
    static void WriteCellObjects(IQXVObject* found, IGPPainter* foundPainter, IQXVObject** widget,
                                 IGPPainter** painter);

    CLQEditCursor m_cursor;
    CExTableColorPart m_colorPart{this};
    CGPPoint m_seatOrigin;
    // The drag's press and its last point, in the grid's coordinates.
    CGPPoint m_dragOrigin;
    CGPPoint m_dragLast;
    CGPRect m_caretRect;
    FeedbackStep m_feedbackStep = FeedbackStep::None;
    std::vector<HeldWidget> m_cellWidgets;
};
