#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "BD/IBDPropBag.h"
#include "GP/IGPPainterExTable.h"
#include "GP/IGPTabler.h"
#include "GP/IGPWindow.h"
#include "GP/PainterContext.h"
#include "QXV/IQXVObject.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/painters/CGPPainterManager.h"
#include "gui/widgets/pieces/CWidgetPiece.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"

class CExTableOpenshut;
class CLWBackground;
class CWidgetSeatCursor;

// The widget shell of the spreadsheet-like grid whose cells hold rich text: it owns one
// grid with an editing cursor, lets the "extable" painter draw it, routes pointer, key and
// text input to the grid, draws the cursor and offers the grid's operations as a tabler.
// See note [rich table] below. Grid is the grid with its editing cursor; what the widget
// calls on it:
//   IGPWidgetImpl* CellWidgetAt(const CGPPoint& point)   the widget seated in the cell
//                                                          under the point (widget
//                                                          coordinates), null for none
//   bool HandleKey(uint32_t key, uint32_t flags, uint32_t extra, bool* redraw)
//   bool HandleText(const char* text)
//   void SetCursorFocus(bool focused); void HandleFocus(bool focused, IGPWindow* window)
//   void OnCursorStateChanged(uint32_t code, uint32_t previous, uint32_t current)
//   IQXVObject* MakeDrawer(IGPSurface* surface, const CGPRect& content)   one reference
//                                                          for the caller; null on failure
//   bool ShowsEditingCursor(); bool IsNotEditing()
//   void PlaceCursor(const CGPRect& content); void DrawCursor(IGPSurface*, WidgetDrawContext*)
//   void SetCellWidget(int32_t row, int32_t column, IGPWidgetImpl* widget)
//   void SetRowCellObjects / SetColumnCellObjects(int32_t index, IQXVObject*, IGPPainter*)
//   the fourteen tabler operations under the names of IGPTabler
// and, for the companion mouser: HandlePointer(IGPWindow*, const CGPPoint&, CWidgetInputEvent*,
// bool* redraw), DragStart / DragMove / DragEnd(IGPWindow*, const CGPPoint&, IBDPropBag*,
// bool* redraw).
//
// note [rich table]
// Drawing, unless the draw context skips the children: a bag gets "o" (the grid's drawer
// for the surface and the content rectangle, the rectangle less the margins) and "di" (the
// draw context's address as a 64-bit integer, valid for the call only); the painter of
// index 0 draws the content rectangle with it; then, when the grid shows an editing cursor
// and is editing, the grid places the cursor in the content rectangle and draws it. The
// grid's cell widgets draw through DrawCellWidget, which reads "di" back.
// Pointer input goes to the widget seated in the cell under the point, else to the
// rectangle widget's routing; keys and text go to the grid, with a deferred redraw when
// the grid asks for one (keys) or takes the text. Counted as the widget base;
// user-interface thread only.
//
// note [drag feedback piece]
// After each drag step the mouser asks the table to play the grid's feedback step. Show:
// the grid painter draws the drag (the bag with "o" = a drawer over the grid's rectangle
// and "n" = "drag"; for a resize first with "predraw" for the headers, then without for
// the bar) into a piece of the window over the grid's feedback area, which puts the
// previous step's pixels back first; the drawer leaves the bag with the step. Erase: the
// piece's pixels go back. Without a window surface or piece manager the table redraws.
template <typename Grid> class CLQRichTable : public CLQWidgetRect, public IGPTabler, public CGPPainterManager
{
public:
    explicit CLQRichTable(uint32_t initialCount) : CLQWidgetRect(initialCount), m_grid(MakeGrid(this)) {}

    Grid& GetGrid() { return m_grid; }

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }

    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override
    {
        if (point == nullptr || event == nullptr)
            return false;
        RefPtr<IGPWidgetImpl> protector(this);
        if (IGPWidgetImpl* cellWidget = m_grid.CellWidgetAt(ToWidget(*point, event)))
            return GiveMouseTo(cellWidget, point, captureSlot, event);
        return CLQWidgetRect::OnMouse(point, captureSlot, event);
    }

    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override
    {
        if (point == nullptr)
            return nullptr;
        if (IGPWidgetImpl* cellWidget = m_grid.CellWidgetAt(ToWidget(*point, event))) {
            IGPWidgetImpl* deeper = cellWidget->ChildAt(point, deep, event);
            return deeper != nullptr ? deeper : cellWidget;
        }
        return CLQWidgetRect::ChildAt(point, deep, event);
    }

    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent*) override
    {
        RefPtr<IGPWidgetImpl> protector(this);
        bool redraw = false;
        const bool handled = m_grid.HandleKey(code, flags, extra, &redraw);
        if (redraw)
            RedrawLater();
        return handled;
    }

    bool OnChar(const char* text, CWidgetKeyEvent*) override
    {
        if (text == nullptr)
            return false;
        RefPtr<IGPWidgetImpl> protector(this);
        const bool handled = m_grid.HandleText(text);
        if (handled)
            RedrawLater();
        return handled;
    }

    void OnFocusChanged(bool focused) override
    {
        m_grid.SetCursorFocus(focused);
        m_grid.HandleFocus(focused, GetGPWindow());
    }

    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current) override
    {
        m_grid.OnCursorStateChanged(code, previous, current);
    }

    // See note [rich table].
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override
    {
        if (surface == nullptr || rect == nullptr || context == nullptr || SkipChildrenOnce(context))
            return false;
        CGPRect content = *rect;
        ApplyMargins(&content);
        if constexpr (requires(Grid & grid) { grid.SetSeatOrigin(CGPPoint()); })
            m_grid.SetSeatOrigin(CGPPoint(rect->left, rect->top));
        RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        if (!bag)
            return false;
        RefPtr<IQXVObject> drawer = RefPtr<IQXVObject>::Adopt(m_grid.MakeDrawer(surface, content));
        bag->SetObject("o", drawer.Get());
        const int64_t address = static_cast<int64_t>(reinterpret_cast<intptr_t>(context));
        bag->SetInt64("di", &address);
        HandColorPart();
        DrawWithPainter(surface, this, &content, &context->state, nullptr, bag.Get());
        if (m_grid.ShowsEditingCursor() && !m_grid.IsNotEditing()) {
            m_grid.PlaceCursor(content);
            m_grid.DrawCursor(surface, context);
        }
        return true;
    }

    // CLQPainterManager
    const char* GetPainterType() override { return "extable"; }

    // The widget's painter when it is a grid painter; null otherwise.
    IGPPainterExTable* GetTablePainter()
    {
        return static_cast<IGPPainterExTable*>(CGPPainterManager::GetWidgetPainter(this, 0));
    }

    // The cell widget is drawn in the cell's rectangle with a copy of the draw context whose
    // rectangle and origin are the cell's; the context comes from the bag's "di". False
    // without a widget, a surface, a bag or a context in it.
    static bool DrawCellWidget(IGPWidgetImpl* widget, IGPSurface* surface, const CGPRect& cell,
                               IBDPropBag* params)
    {
        if (widget == nullptr || surface == nullptr || params == nullptr)
            return false;
        auto* context = reinterpret_cast<WidgetDrawContext*>(static_cast<intptr_t>(params->GetInt64("di")));
        if (context == nullptr)
            return false;
        WidgetDrawContext cellContext = *context;
        cellContext.rect = cell;
        cellContext.origin = CGPPoint(cell.left, cell.top);
        return widget->DrawInRect(surface, &cell, &cellContext);
    }

    // See note [drag feedback piece].
    void PlayDragFeedback(IBDPropBag* bag)
    {
        if constexpr (requires(Grid & grid) { grid.TakeFeedbackStep(); }) {
            const typename Grid::FeedbackStep step = m_grid.TakeFeedbackStep();
            if (step == Grid::FeedbackStep::None)
                return;
            WindowWidgetContext* context = GetWindowContext();
            IGPSurface* surface = context != nullptr && context->gpWindow != nullptr
                                      ? context->gpWindow->GetSurface()
                                      : nullptr;
            CWidgetPieceManager* pieces = context != nullptr ? context->pieceManager : nullptr;
            if (surface == nullptr || pieces == nullptr) {
                RedrawLater();
                return;
            }
            if (step == Grid::FeedbackStep::Erase) {
                if (m_feedbackPiece)
                    pieces->UpdatePiece(surface, m_feedbackPiece.get(), PieceRestore::Background);
                return;
            }
            DrawFeedbackPiece(surface, pieces, bag);
        }
    }
    CWidgetPiece* GetFeedbackPiece() const { return m_feedbackPiece.get(); }

    // The grid's colour part goes to the grid painter once it is made, so that the painter's
    // colour forwarders reach the grid; a grid without one hands nothing.
    void HandColorPart()
    {
        if constexpr (requires(Grid & grid) { grid.GetColorPart(); }) {
            IGPPainterExTable* painter = GetTablePainter();
            if (painter != nullptr && painter->GetTable() != m_grid.GetColorPart())
                painter->SetTable(m_grid.GetColorPart());
            m_colorPainter = painter;
        }
    }

    // A row group whose button this table owns: the button widget (may be null) takes the
    // table as its parent, and the button asks the table to re-arrange when its state
    // changes through its subject. See CExTable::CreateRowGroup.
    CExTableOpenshut* CreateRowGroup(int32_t first, int32_t end, IGPWidgetImpl* buttonWidget, uint8_t indent)
    {
        if (buttonWidget != nullptr)
            (void)buttonWidget->SetParent(this);
        return m_grid.CreateRowGroup(first, end, this, buttonWidget, indent);
    }

    // The same over columns. See CExTable::CreateColumnGroup.
    CExTableOpenshut* CreateColumnGroup(int32_t first, int32_t end, IGPWidgetImpl* buttonWidget,
                                        uint8_t indent)
    {
        if (buttonWidget != nullptr)
            (void)buttonWidget->SetParent(this);
        return m_grid.CreateColumnGroup(first, end, this, buttonWidget, indent);
    }

    // The editing cursor's two objects, borrowed: the caret's colour block and its cursor
    // seat (null before the caret is made).
    CLWBackground* GetCursorBackground() { return m_grid.GetCursor().GetCaret().GetBackground(); }
    CWidgetSeatCursor* GetCursorSeat() { return m_grid.GetCursor().GetCaret().GetSeat(); }

    // The widget takes this table as its parent before the grid seats it in the cell.
    void SetCellWidget(int32_t row, int32_t column, IGPWidgetImpl* widget)
    {
        if (widget != nullptr)
            (void)widget->SetParent(this);
        m_grid.SetCellWidget(row, column, widget);
    }

    // A demander: the widget that edits the cells of a row (column), with the painter of
    // those of its cells that hold no object. The widget takes this table as its parent
    // before the grid keeps both; null widget and painter take the row's (column's) away.
    void SetRowDemander(int32_t row, IGPWidgetImpl* widget, IGPPainter* painter)
    {
        if (widget != nullptr)
            (void)widget->SetParent(this);
        m_grid.SetRowCellObjects(row, widget, painter);
    }
    void SetColumnDemander(int32_t column, IGPWidgetImpl* widget, IGPPainter* painter)
    {
        if (widget != nullptr)
            (void)widget->SetParent(this);
        m_grid.SetColumnCellObjects(column, widget, painter);
    }

    // IGPTabler: each slot forwards to the grid.
    uint32_t GetRowColor(int32_t row) override { return m_grid.GetRowColor(row); }
    void SetRowColor(int32_t row, uint32_t color) override { m_grid.SetRowColor(row, color); }
    uint32_t GetColumnColor(int32_t column) override { return m_grid.GetColumnColor(column); }
    void SetColumnColor(int32_t column, uint32_t color) override { m_grid.SetColumnColor(column, color); }
    bool GetCellFill(int32_t row, int32_t column, CGPBrush* brush) override
    {
        return m_grid.GetCellFill(row, column, brush);
    }
    void SetCellColor(int32_t row, int32_t column, uint32_t color) override
    {
        m_grid.SetCellColor(row, column, color);
    }
    void SetCellFill(int32_t row, int32_t column, int32_t kind, const GPCellFillDesc* fill) override
    {
        m_grid.SetCellFill(row, column, kind, fill);
    }
    void SetCellBorder(int32_t row, int32_t column, const GPCellBorderDesc* border) override
    {
        m_grid.SetCellBorder(row, column, border);
    }
    bool GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush) override
    {
        return m_grid.GetRangeFill(ranges, brush);
    }
    void SetRangeColor(const CExTableRanges* ranges, uint32_t color) override
    {
        m_grid.SetRangeColor(ranges, color);
    }
    void SetRangeFill(const CExTableRanges* ranges, int32_t kind, const GPCellFillDesc* fill,
                      bool copy) override
    {
        m_grid.SetRangeFill(ranges, kind, fill, copy);
    }
    void SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border, bool copy) override
    {
        m_grid.SetRangeBorder(ranges, border, copy);
    }
    void GetRowCellObjects(int32_t row, IQXVObject** widget, IGPPainter** painter) override
    {
        m_grid.GetRowCellObjects(row, widget, painter);
    }
    void GetColumnCellObjects(int32_t column, IQXVObject** widget, IGPPainter** painter) override
    {
        m_grid.GetColumnCellObjects(column, widget, painter);
    }

    // The point in the widget's coordinates: the event's rectangle is the widget's seat in
    // the window.
    static CGPPoint ToWidget(const CGPPoint& point, const CWidgetInputEvent* event)
    {
        if (event == nullptr)
            return point;
        return CGPPoint(SaturatedDifference(point.x, event->rect.left),
                        SaturatedDifference(point.y, event->rect.top));
    }

    // Points at the ends of the coordinate range stay at the ends instead of wrapping.
    static int32_t SaturatedDifference(int32_t value, int32_t offset)
    {
        const int64_t difference = int64_t{value} - offset;
        return static_cast<int32_t>(difference < INT32_MIN   ? INT32_MIN
                                    : difference > INT32_MAX ? INT32_MAX
                                                             : difference);
    }

protected:
    // A painter outlives the table (it lives with the painter manager or the process): it
    // must not keep the grid's colour part.
    ~CLQRichTable() override
    {
        if constexpr (requires(Grid & grid) { grid.GetColorPart(); }) {
            if (m_colorPainter != nullptr && m_colorPainter->GetTable() == m_grid.GetColorPart())
                m_colorPainter->SetTable(nullptr);
        }
    }

private:
    void DrawFeedbackPiece(IGPSurface* surface, CWidgetPieceManager* pieces, IBDPropBag* bag)
    {
        IGPPainterExTable* painter = GetTablePainter();
        const CGPRect area = m_grid.GetFeedbackArea(bag);
        if (painter == nullptr || bag == nullptr || area.IsEmpty())
            return;
        WidgetPieceRecord piece(nullptr, area, area, area);
        (void)pieces->PreparePiece(surface, m_feedbackPiece, piece);
        CGPRect gridRect = m_grid.GetRect();
        RefPtr<IQXVObject> drawer = RefPtr<IQXVObject>::Adopt(m_grid.MakeDrawer(surface, gridRect));
        bag->SetObject("o", drawer.Get());
        PainterContext paint{0, this, nullptr, nullptr, bag};
        const int32_t type = bag->GetInt("type");
        if (type == 1 || type == 2) {
            const bool headers = true;
            bag->SetBool("predraw", &headers);
            painter->Draw(surface, &gridRect, &paint);
            const bool bar = false;
            bag->SetBool("predraw", &bar);
        }
        painter->Draw(surface, &gridRect, &paint);
        // The drawer holds the surface: it does not outlive the step.
        bag->SetObject("o", nullptr);
        pieces->Present(surface, &area);
    }

    // A grid whose editing cursor is bound to the table takes the table at construction.
    static Grid MakeGrid(CLQRichTable* table)
    {
        if constexpr (std::is_constructible_v<Grid, IGPWidgetImpl*>)
            return Grid(table);
        else
            return Grid();
    }

    Grid m_grid;
    IGPPainterExTable* m_colorPainter = nullptr;   // not counted: the painter the part went to
    std::unique_ptr<CWidgetPiece> m_feedbackPiece; // unlinks itself when it goes
};
