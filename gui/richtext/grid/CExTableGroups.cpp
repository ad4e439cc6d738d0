/*
 * Builds collapsible groups of rows or columns and finds their buttons under a point. A group is
 * two things in one axis table: a head element at its first index, which carries the button, and
 * an end mark inserted at its end index, which pushes later elements up by one. Hit testing goes
 * the other way, from a point to a row and column, then to the head's button and its rectangle.
 */
#include <new>

#include "common/graphics/CGPPoint.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableRow.h"
#include "gui/richtext/grid/CExTableUnopenshut.h"
#include "gui/richtext/grid/groups/CExTableOpenshut.h"

namespace {

// An end mark is told from an ordinary row or column by its type alone; an index without an
// element is no mark.
bool IsEndMark(const CExTableAxises& axis, int32_t index)
{
    CExTableElem* element = axis.Find(index);
    return element != nullptr && !element->IsTypeOf(2);
}

// The head must exist before the mark goes in, and the mark must be placed before the head
// gets its button, so that a failure leaves no half-made group.
CExTableOpenshut* MakeGroup(CExTableAxises& axis, int32_t first, int32_t end, IGPWidget2* owner,
                            IQXVObject* buttonWidget, uint8_t indent)
{
    // With first below end, inserting the mark at end cannot move the head, so the head pointer
    // fetched next still stands for index first afterwards.
    if (first < 0 || first >= end || !axis.IsAddressable(end))
        return nullptr;
    CExTableAxis* head = axis.GetAxis(first, true);
    if (head == nullptr)
        return nullptr;
    auto* mark = new (std::nothrow) CExTableUnopenshut;
    if (mark == nullptr)
        return nullptr;
    if (!axis.InsertAt(end, mark)) {
        // A refused insertion leaves the mark with the caller, so it is freed here; after a
        // successful one the table owns it.
        delete mark;
        return nullptr;
    }
    return head->CreateGroupButton(owner, buttonWidget, indent);
}

} // namespace

CExTableOpenshut* CExTable::CreateRowGroup(int32_t first, int32_t end, IGPWidget2* owner,
                                           IQXVObject* buttonWidget, uint8_t indent)
{
    if (first < 0 || first >= end)
        return nullptr;
    // A head cannot sit on another group's end mark, so the whole group slides down and keeps its
    // length. With a mark at row 5, a group 5 .. 8 becomes 6 .. 9. The bound on end stops the
    // slide near the end of the table.
    while (IsEndMark(m_rows, first) && end < CExTableAxises::kMaxCount - 1) {
        ++first;
        ++end;
    }
    return MakeGroup(m_rows, first, end, owner, buttonWidget, indent);
}

CExTableOpenshut* CExTable::CreateColumnGroup(int32_t first, int32_t end, IGPWidget2* owner,
                                              IQXVObject* buttonWidget, uint8_t indent)
{
    // Columns take first as given; the slide past end marks is done for rows alone.
    return MakeGroup(m_columns, first, end, owner, buttonWidget, indent);
}

void CExTable::RemoveRowGroupButton(int32_t row)
{
    if (CExTableAxis* axis = m_rows.FindAxis(row))
        axis->RemoveGroupButton();
}

void CExTable::RemoveColumnGroupButton(int32_t column)
{
    if (CExTableAxis* axis = m_columns.FindAxis(column))
        axis->RemoveGroupButton();
}

CExTableOpenshut* CExTable::FindGroupButton(int32_t row, int32_t column, const CGPPoint& point, bool any)
{
    const auto hits = [&](const CExTableAxis* axis) -> CExTableOpenshut* {
        CExTableOpenshut* button = axis != nullptr ? axis->GetGroupButton() : nullptr;
        if (button == nullptr)
            return nullptr;
        // A button shown by its own widget is skipped unless the caller asks for any button.
        if (button->GetButtonWidget() != nullptr && !any)
            return nullptr;
        // The point is compared with the button's stored rectangle as it is, not as an offset into
        // the cell area.
        return button->GetButtonRect().PtInRect(point.x, point.y, CGPRect::Edges::Exclusive) ? button
                                                                                             : nullptr;
    };
    CExTableOpenshut* button = nullptr;
    if (column == 0)
        button = hits(m_rows.FindAxis(row));
    // In cell (0, 0) both kinds of button can be present; the row's is tried first and the
    // column's when that misses.
    if (button == nullptr && row == 0)
        button = hits(m_columns.FindAxis(column));
    return button;
}

// Only the first column's strip holds row buttons and the first row's strip column buttons.
CExTableOpenshut* CExTable::GroupButtonAt(const CGPPoint& point)
{
    const CGPRect area = GetCellArea();
    int32_t end = 0;
    // Both indexes come from offsets into the cell area, and a negative one means the point meets
    // no row or column. The value left in end is not used.
    const int32_t row = m_rows.IndexAt(OffsetFrom(point.y, area.top), &end, 0, 0);
    const int32_t column = m_columns.IndexAt(OffsetFrom(point.x, area.left), &end, 0, 0);
    if (row < 0 || column < 0 || (row != 0 && column != 0))
        return nullptr;
    return FindGroupButton(row, column, point, false);
}
