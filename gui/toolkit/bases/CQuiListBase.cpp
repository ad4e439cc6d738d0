/*
 * Runs a list control over two layouts: the list itself, whose first seat stands apart from its
 * body seat, and the table the list names as its body. Row and column calls go to the table, while
 * heading, body and chooser calls go to the list. Controls can be seated in a place or merely tied
 * to a seat through the widget registry, and the two are read back by different calls. Before
 * either is done, the widget is checked against the tree so that it cannot end up inside itself.
 * Both layouts are looked up again on each call.
 */
#include "gui/toolkit/bases/CQuiListBase.h"

#include "gui/layouts/listing/CLKLayoutList.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Null while there is no widget registry, so callers test it before each use.
CWidgetSeatTie* ListSeatTies()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->GetSeatTies() : nullptr;
}

} // namespace

// The chooser is made up front, taking over its starting count of 1, but it is not given to the
// list until SetChooser is called.
CQuiListBase::CQuiListBase() : m_chooser(RefPtr<CQuiSelectionChooser>::Adopt(NewQuiSelectionChooser(false)))
{
}

CQuiListBase::~CQuiListBase() = default;

CLKLayoutList* CQuiListBase::List() const
{
    return dynamic_cast<CLKLayoutList*>(GetWidget());
}

CLKLayoutTable* CQuiListBase::Table() const
{
    CLKLayoutList* list = List();
    // The body is asked for each time rather than kept, as SetBodyControl can change what the body
    // seat holds.
    return list != nullptr ? list->GetBody() : nullptr;
}

// Seating the list, the table or one of their ancestors in a row would make the tree a ring.
IGPWidgetImpl* CQuiListBase::RowWidgetOf(IQuiControl* control) const
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    CLKLayoutTable* table = Table();
    // Null covers a control without a widget, a missing table and a forbidden ancestor alike, so
    // callers need only one test.
    if (widget == nullptr || table == nullptr || IsAncestorWidget(table, widget))
        return nullptr;
    return widget;
}

IGPWidgetSeatImpl* CQuiListBase::OwnRowSeat(IGPWidgetSeat* seat) const
{
    auto* row = dynamic_cast<CTableRow*>(SeatImplOf(seat));
    CLKLayoutTable* table = Table();
    // The row's own position is looked up in this table and must lead back to the same seat. A row
    // 2 of another table is compared with this table's row 2 and fails.
    return row != nullptr && table != nullptr && table->RowSeatAt(row->GetPosition()) == row ? row : nullptr;
}

bool CQuiListBase::SeatInRow(int32_t row, IGPWidgetImpl* widget)
{
    CLKLayoutTable* table = Table();
    CTableRow* seat = table != nullptr ? table->GetRow(row) : nullptr;
    if (seat == nullptr || widget == nullptr)
        return false;
    table->SetRowWidget(row, widget);
    // The seat is read back to learn whether the table really took the widget.
    return seat->GetWidget() == widget;
}

int32_t CQuiListBase::TieToSeat(IGPWidgetSeatImpl* seat, IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    CLKLayoutList* list = List();
    CWidgetSeatTie* ties = ListSeatTies();
    // Refuses the list and its ancestors, the same ring rule as for seated rows but measured from
    // the list.
    if (seat == nullptr || widget == nullptr || ties == nullptr || IsAncestorWidget(list, widget))
        return 0;
    // The owner comes from the seat because both kinds arrive here: the list's first seat and the
    // table's row seats.
    return ties->Set(seat, seat->GetOwner(), widget) != nullptr ? 1 : 0;
}

// Takes our chooser off the list and tells whether it was there. A list carrying no chooser or
// another one is left alone, and m_chooser keeps its reference in either case.
bool CQuiListBase::TakeChooserBack()
{
    CLKLayoutList* list = List();
    IGPWidget2Chooser* handed = WidgetChooserOf(m_chooser.Get());
    if (list == nullptr || handed == nullptr || list->GetItemData() != handed)
        return false;
    list->SetItemData(nullptr);
    return true;
}

void CQuiListBase::OnDestroyNow()
{
    TakeChooserBack();
}

IGPWidgetSeat* CQuiListBase::GetFirstSeat()
{
    CLKLayoutList* list = List();
    return list != nullptr ? list->GetFirstSeat() : nullptr;
}

IGPWidgetSeat* CQuiListBase::GetBodySeat(bool create)
{
    CLKLayoutList* list = List();
    if (list == nullptr)
        return nullptr;
    IGPWidgetSeatImpl* last = list->GetLastSeat();
    // With a single seat the last is also the first, which is not the body. A body seat exists
    // only from the second seat on.
    if (last != nullptr && last != list->GetFirstSeat())
        return last;
    // Only SetBodyControl asks for creation; reading the body must not add a seat.
    return create ? list->AppendEmptySeat() : nullptr;
}

IQXVObject* CQuiListBase::GetRowArray()
{
    // Goes through IGPWidgetImpl to fix which base the object pointer is taken from; a missing
    // table stays null.
    return static_cast<IGPWidgetImpl*>(Table());
}

IGPWidgetSeat* CQuiListBase::AddRow(IQuiControl* control)
{
    // The largest index stands for the end, and InsertRow then works with the row number the table
    // answers.
    return InsertRow(INT32_MAX, control);
}

IGPWidgetSeat* CQuiListBase::InsertRow(int32_t index, IQuiControl* control)
{
    IGPWidgetImpl* widget = RowWidgetOf(control);
    CLKLayoutTable* table = Table();
    if (widget == nullptr || table == nullptr)
        return nullptr;
    // The answered number is used from here on, since it can differ from the index asked for, as
    // with AddRow.
    const int32_t row = table->InsertRow(index);
    if (!SeatInRow(row, widget)) {
        // The row was made before its control was seated, so a failure removes it again instead of
        // leaving an empty row.
        table->RemoveRow(row, true);
        return nullptr;
    }
    return table->GetRow(row);
}

int32_t CQuiListBase::RemoveRow(int32_t index)
{
    CLKLayoutTable* table = Table();
    // Answers 0 for an index outside the rows, so an empty table refuses every index.
    if (table == nullptr || index < 0 || index >= table->GetRowCount())
        return 0;
    table->RemoveRow(index, true);
    return 1;
}

IQuiControl* CQuiListBase::GetLastRowControl()
{
    CLKLayoutTable* table = Table();
    // With 3 rows this asks for row 2.
    return table != nullptr ? GetRowControl(table->GetRowCount() - 1) : nullptr;
}

bool CQuiListBase::SetLastRowControl(IQuiControl* control)
{
    CLKLayoutTable* table = Table();
    return table != nullptr && SetRowControl(table->GetRowCount() - 1, control);
}

IGPWidgetSeat* CQuiListBase::GetRowSeat(int32_t index)
{
    CLKLayoutTable* table = Table();
    return table != nullptr ? table->GetRow(index) : nullptr;
}

IQuiControl* CQuiListBase::GetRowControl(int32_t index)
{
    CLKLayoutTable* table = Table();
    return table != nullptr ? ControlFromWidget(table->GetRowWidget(index), false) : nullptr;
}

bool CQuiListBase::SetRowControl(int32_t index, IQuiControl* control)
{
    // A null control gives no widget and is refused, so a row cannot be emptied this way.
    return SeatInRow(index, RowWidgetOf(control));
}

// A column shows the control of its own seat, else the one heading it.
IQuiControl* CQuiListBase::GetColumnControl(int32_t index)
{
    CLKLayoutTable* table = Table();
    CLKLayoutList* list = List();
    if (table == nullptr || list == nullptr)
        return nullptr;
    IGPWidgetImpl* widget = table->GetColumnWidget(index);
    // The column's own widget wins over the header, so a control set later on an existing column
    // is the one read back.
    return ControlFromWidget(widget != nullptr ? widget : list->GetColumnHeader(index), false);
}

// The list is made without columns and its interface has no other way to add one: a control
// set at the column count heads a new column in the list's header row.
bool CQuiListBase::SetColumnControl(int32_t index, IQuiControl* control)
{
    CLKLayoutTable* table = Table();
    CLKLayoutList* list = List();
    IGPWidgetImpl* widget = RowWidgetOf(control);
    if (table == nullptr || list == nullptr || widget == nullptr || index < 0)
        return false;
    // With 2 columns, index 2 adds a third, while 0 and 1 set the control of a column already
    // there.
    if (index == table->GetColumnCount()) {
        if (list->AddColumn(widget) == nullptr)
            return false;
        table->RequestArrange();
        // A new column's control sits in the header row, so the check reads the header and not the
        // column seat.
        return list->GetColumnHeader(index) == widget;
    }
    if (table->GetColumn(index) == nullptr)
        return false;
    table->SetColumnWidget(index, widget);
    return table->GetColumnWidget(index) == widget;
}

int32_t CQuiListBase::SetTableMode(uint8_t value)
{
    CLKLayoutTable* table = Table();
    if (table == nullptr)
        return 0;
    // The old mode is read before the change: bit 0 for filling the width, bit 1 for the height.
    // If only the width was filled, a value of 2 answers 1 and leaves only the height filled.
    // Higher bits are ignored, so 6 acts as 2.
    const int32_t before = (table->FillsWidth() ? 1 : 0) | (table->FillsHeight() ? 2 : 0);
    table->SetFillWidth((value & 1) != 0);
    table->SetFillHeight((value & 2) != 0);
    return before;
}

int32_t CQuiListBase::PlaceControl(int32_t index, bool inBox, IQuiControl* control)
{
    // Outside the box the control becomes the row's own widget; inside it is only tied to the
    // row's seat and the row's widget stays.
    if (!inBox)
        return SetRowControl(index, control) ? 1 : 0;
    CLKLayoutTable* table = Table();
    // RowWidgetOf serves as the ring test against the table; TieToSeat then tests against the
    // list.
    return table != nullptr && RowWidgetOf(control) != nullptr ? TieToSeat(table->GetRow(index), control) : 0;
}

IQuiControl* CQuiListBase::GetNextControl(IGPWidgetSeat* seat, bool inBox)
{
    // In this mode the answer is the control tied to the given seat itself, not to a following
    // one.
    if (inBox)
        return GetTiedControl(seat);
    IGPWidgetSeatImpl* row = OwnRowSeat(seat);
    // The seat of row 2 gives the control of row 3. The cast back is sound because OwnRowSeat
    // returns only seats it has found to be CTableRow.
    return row != nullptr ? GetRowControl(static_cast<CTableRow*>(row)->GetPosition() + 1) : nullptr;
}

IQuiControl* CQuiListBase::GetControlAt(int32_t index, bool inBox)
{
    if (!inBox)
        return GetRowControl(index);
    CLKLayoutTable* table = Table();
    return table != nullptr ? GetTiedControl(table->RowSeatAt(index)) : nullptr;
}

IGPWidgetSeat* CQuiListBase::GetColumnSeat(int32_t index)
{
    CLKLayoutTable* table = Table();
    return table != nullptr ? table->GetColumn(index) : nullptr;
}

void CQuiListBase::GetColumnOptions(int32_t index, uint8_t* left, uint8_t* right)
{
    CLKLayoutTable* table = Table();
    CTableColumn* column = table != nullptr ? table->ColumnSeatAt(index) : nullptr;
    // A missing table or column writes 0 to the outputs given, so callers do not read stale
    // values; either pointer may be null.
    if (left != nullptr)
        *left = column != nullptr ? column->GetLeftMargin() : 0;
    if (right != nullptr)
        *right = column != nullptr ? column->GetRightMargin() : 0;
}

void CQuiListBase::SetColumnOptions(int32_t index, uint8_t left, uint8_t right)
{
    CLKLayoutTable* table = Table();
    CTableColumn* column = table != nullptr ? table->GetColumn(index) : nullptr;
    if (column == nullptr)
        return;
    table->SetColumnMargins(column, left, right);
    // The new margins take effect in the layout through this request for arrangement.
    table->RequestArrange();
}

bool CQuiListBase::GetTableFlag()
{
    CLKLayoutTable* table = Table();
    return table != nullptr && table->RowsFirst();
}

uint16_t CQuiListBase::SetTableFlag(bool flag)
{
    CLKLayoutTable* table = Table();
    if (table == nullptr)
        return 0;
    // Answers the table's whole options word from before the change, not just the flag that
    // GetTableFlag reads.
    const uint16_t before = table->GetOptions();
    table->SetRowsFirst(flag);
    return before;
}

int32_t CQuiListBase::TieFirstSeat(IQuiControl* control)
{
    CLKLayoutList* list = List();
    return list != nullptr ? TieToSeat(list->GetFirstSeat(), control) : 0;
}

IQuiControl* CQuiListBase::GetTiedControl(IGPWidgetSeat* seat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    CWidgetSeatTie* ties = ListSeatTies();
    if (impl == nullptr || ties == nullptr)
        return nullptr;
    // The tie is found by the seat alone, so the seat need not belong to this list.
    return ControlFromWidget(ties->GetTiedWidget(impl, false), false);
}

IQuiControl* CQuiListBase::GetFirstTiedControl()
{
    return GetTiedControl(GetFirstSeat());
}

IQuiControl* CQuiListBase::GetBodyControl()
{
    return SeatControlOf(GetBodySeat(false));
}

// A chooser handed to the content table leaves it with its place and goes to the new body.
bool CQuiListBase::SetBodyControl(IQuiControl* control)
{
    CLKLayoutList* list = List();
    IGPWidgetImpl* widget = WidgetFromControl(control);
    // The list itself and its ancestors are refused before GetBodySeat can append a seat, so a
    // refused call leaves the list unchanged.
    if (list == nullptr || widget == nullptr || IsAncestorWidget(list, widget))
        return false;
    IGPWidgetSeatImpl* seat = SeatImplOf(GetBodySeat(true));
    if (seat == nullptr)
        return false;
    const bool handed = TakeChooserBack();
    list->SetSeatWidget(seat, widget);
    // Handed again only if it was on the list before, so a chooser that was not set does not
    // become active by changing the body.
    if (handed)
        list->SetItemData(WidgetChooserOf(m_chooser.Get()));
    // Read back from the seat, so true means the widget is really in place.
    return seat->GetWidget() == widget;
}

int32_t CQuiListBase::SetChooser(CQuiSelectionChooser* chooser)
{
    // Replaces the chooser made by the constructor; null leaves the control without one. It is
    // held even when there is no list to take it.
    return HandQuiChooser(m_chooser, chooser, List());
}

bool CQuiListBase::QuerySeat(IGPWidgetSeat* node)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(node);
    CLKLayoutTable* table = Table();
    // True only for seats owned by the table itself; a seat of any other layout, even one nested
    // in a row, answers false.
    return impl != nullptr && table != nullptr && impl->GetOwner() == static_cast<IGPWidget2*>(table);
}

CSeatsArrangeSetting* CQuiListBase::GetTableArrangeSetting()
{
    CLKLayoutTable* table = Table();
    return table != nullptr ? table->GetRangeSetting(true) : nullptr;
}

CGPStyleSheet* CQuiListBase::GetSeatStyleSheet(IGPWidgetSeat* seat)
{
    // Only seats that are range nodes carry a style sheet here; other seats and null answer null.
    auto* range = dynamic_cast<CWidgetSeatRangeNode*>(SeatImplOf(seat));
    return range != nullptr ? range->GetStyleSheet() : nullptr;
}
