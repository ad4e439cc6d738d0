/*
 * Routes the grid's input to the objects that handle it. Mouse calls build a CExTableMouse over
 * this grid for the length of one call, so nothing that must last from press to drop can live in
 * that helper. Keys, text and focus go to the texter of the cell being edited, and are dropped
 * unless the edit state belongs to this grid. Drags also raise the grid's own feedback and end
 * notifications.
 */
#include "BD/IBDPropBag.h"
#include "common/graphics/CGPCursor.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/input/CExTableEditState.h"
#include "gui/richtext/grid/input/CExTableMouse.h"

bool CExTable::OnMouseDown(const CGPPoint& point, IBDPropBag* bag)
{
    return CExTableMouse(*this).OnMouseDown(point, bag);
}

void CExTable::OnDrag(IQXVObject* widget, uintptr_t value, const CGPPoint& origin, const CGPPoint& point,
                      const CGPPoint& oldPoint, IBDPropBag* bag)
{
    // A drag without a bag, or whose "type" is missing or not positive as GetInt reports it,
    // raises no feedback.
    if (bag != nullptr && bag->GetInt("type") > 0)
        OnDragFeedback(widget, value, &origin, &point, &oldPoint, bag);
}

bool CExTable::TrackDrag(IBDPropBag* bag, CGPRect* drag, const CGPPoint& point, DragRedraw* redraw)
{
    return CExTableMouse(*this).TrackDrag(bag, drag, point, redraw);
}

bool CExTable::OnDrop(IQXVObject* widget, uintptr_t value, const CGPPoint& point, const CGPPoint& origin,
                      IBDPropBag* bag)
{
    // The notification goes out before the drop is carried out, and whatever the bag holds. It
    // takes origin ahead of point, the reverse of this method's own order, and point stands in for
    // the old point as well. The result is the mouse helper's alone.
    OnDragEnd(widget, value, &origin, &point, &point, bag);
    return CExTableMouse(*this).OnDrop(point, origin, bag);
}

bool CExTable::OnDoubleClick(const CGPPoint& point)
{
    return CExTableMouse(*this).OnDoubleClick(point);
}

int CExTable::HoverCode(const CGPPoint& point)
{
    return CExTableMouse(*this).HoverCode(point);
}

// Hover code -> standard cursor; other codes leave the cursor.
void CExTable::SetCursorFor(int code, CGPCursor* cursor)
{
    struct CursorFor
    {
        int code;
        uint32_t cursor;
    };
    // Several codes share a cursor: 3 and 4 give the hand, 6, 7 and 8 the cross. Code 5 has no
    // entry, so it leaves the cursor as it was.
    static const CursorFor kCursors[] = {
        {1, 7},          // north-south sizing
        {2, 6},          // west-east sizing
        {3, 10},         // hand
        {4, 10}, {6, 3}, // cross
        {7, 3},  {8, 3},
    };
    if (cursor == nullptr)
        return;
    for (const CursorFor& entry : kCursors) {
        if (entry.code == code) {
            cursor->SetStandard(entry.cursor);
            return;
        }
    }
}

IQXVObject* CExTable::WidgetAt(const CGPPoint& point)
{
    return CExTableMouse(*this).WidgetAt(point);
}

CExTableCell* CExTable::CellAt(CExTableOpenshut** button, const CGPPoint& point, bool remember, int32_t* row,
                               int32_t* column, bool create)
{
    return CExTableMouse(*this).CellAt(button, point, remember, row, column, create);
}

CExTableRange* CExTable::MergeAt(CExTableOpenshut** button, const CGPPoint& point, bool remember)
{
    return CExTableMouse(*this).MergeAt(button, point, remember);
}

bool CExTable::HandleChar(const char* text)
{
    // IsEditing has to come first: it establishes that an edit state exists and is this grid's
    // before GetEditState is dereferenced. The texter may still be null and is tested separately.
    CExTableCellTexter* texter = IsEditing() ? GetEditState()->GetEditTexter() : nullptr;
    return texter != nullptr && text != nullptr && texter->HandleChar(text);
}

bool CExTable::HandleKey(uint32_t code, uint32_t flags, int32_t* result)
{
    // Without a texter the answer is false and *result is not written, so a caller must not read
    // it then.
    CExTableCellTexter* texter = IsEditing() ? GetEditState()->GetEditTexter() : nullptr;
    return texter != nullptr && texter->HandleKey(code, flags, result);
}

void CExTable::ForwardFocus(IExFocusHost* host, bool focused)
{
    // A focus change while no cell of this grid is being edited is dropped, not kept for a later
    // edit.
    if (CExTableCellTexter* texter = IsEditing() ? GetEditState()->GetEditTexter() : nullptr)
        texter->SetFocus(host, focused);
}

bool CExTable::IsEditing() const
{
    const CExTableEditState* state = FindEditState();
    // The state found may serve another grid, so its owner is compared before its editing flag
    // counts for this one.
    return state != nullptr && state->GetGrid() == this && state->IsEditing();
}

bool CExTable::HasCellEditor() const
{
    const CExTableEditState* state = FindEditState();
    // The same owner test as in IsEditing, asked of the cell editor instead.
    return state != nullptr && state->GetGrid() == this && state->HasCellEditor();
}

void CExTable::SelectRows(int32_t first, int32_t y)
{
    CExTableMouse(*this).SelectRows(first, y);
}

void CExTable::SelectColumns(int32_t first, int32_t x)
{
    CExTableMouse(*this).SelectColumns(first, x);
}

void CExTable::SelectCellsByDrag(IBDPropBag* bag, int32_t x, int32_t y)
{
    CExTableMouse(*this).SelectCellsByDrag(bag, x, y);
}
