/*
 * Lays out a column of rows, where each list seat is a CFormRow that carries a ring of further
 * cells. The layouter does the geometry: GetContentSize measures the column and stores the lead
 * and trail it writes back, and the arrange passes hand these in again through FormParams, so
 * measuring has to come first. Cells have the form as owner but sit in their row's ring, outside
 * the form's own list. Removing, hit testing, visiting and finding therefore walk the rows and
 * then their cells, besides what the base list does.
 */
#include "gui/layouts/form/CLKLayoutForm.h"

#include <new>
#include <vector>

#include "GP/IGPLayouterForm.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/form/CFormRow.h"
#include "gui/layouts/form/CFormRowUserPtr.h"
#include "gui/layouts/lists/CWidgetSeatListNodeUserPtr.h"
#include "gui/layouts/lists/DrawInContent.h"
#include "gui/layouts/lists/FormerPlace.h"
#include "gui/layouts/lists/LayouterSlot.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/layouters/CLQFormLayouterDefault.h"
#include "gui/widgets/lists/CWidgetSeatList.h"

// note [form copies]
// Inserting a copy: null adds nothing. A totes widget (kind 8) with items becomes one row:
// a clone of its first item is the row's widget and clones of the others its cells, in
// order. A widget of kind 9 is inserted itself; any other widget is cloned and the clone
// becomes a row.

namespace {

// The clones of a widget's children in order, each with one reference.
std::vector<RefPtr<IGPWidgetImpl>> ClonedChildren(IGPWidgetImpl* source)
{
    std::vector<RefPtr<IGPWidgetImpl>> clones;
    IQXVObjectIterator* children = source->NewChildIterator(1);
    if (children == nullptr)
        return clones;
    for (children->First(0); !children->IsEnd(0); children->Next()) {
        auto* child = static_cast<IGPWidgetImpl*>(children->GetCurrent());
        // Adopt takes over the reference that Clone returns. A child that can't be cloned is
        // skipped, so the result may be shorter than the child list.
        auto clone = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(child->Clone(1)));
        if (clone)
            clones.push_back(clone);
    }
    children->Destroy();
    return clones;
}

} // namespace

CLKLayoutForm::CLKLayoutForm(uint32_t initialCount) : CLQWidgetList(initialCount) {}

CLKLayoutForm::CLKLayoutForm(CLKLayoutForm& source, uint32_t initialCount)
    : CLQWidgetList(source, initialCount), m_formGap(source.m_formGap)
{
    // The lead and trail are not taken from the source; the copy gets its own when GetContentSize
    // runs on it.
    CopyLayouterSlot(*this, source, m_layouter, source.m_layouter);
}

CLKLayoutForm::~CLKLayoutForm()
{
    SetLayouter(nullptr);
}

IQXVObject* CLKLayoutForm::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutForm(*this, 1);
}

IGPWidgetSeatImpl* CLKLayoutForm::NewSeat(bool userPointer)
{
    // Both kinds are CFormRow seats, which is what RowOf's cast relies on to recognise a row.
    if (userPointer)
        return new (std::nothrow) CFormRowUserPtr(this, 1);
    return new (std::nothrow) CFormRow(this, 1);
}

IGPLayouterForm* CLKLayoutForm::GetLayouter()
{
    return EnsureLayouter<CLQFormLayouterDefault>(*this, m_layouter);
}

void CLKLayoutForm::SetLayouter(IGPLayouterForm* layouter)
{
    ReplaceLayouter(*this, m_layouter, layouter);
}

CFormRow* CLKLayoutForm::RowOf(IGPWidgetSeatImpl* seat)
{
    // The cells AddCell makes are plain list seats, not CFormRow, so they give null here.
    // RemoveSeat uses that to tell a row from a cell.
    return dynamic_cast<CFormRow*>(OwnNode(seat));
}

FormLayouterParams CLKLayoutForm::FormParams(uint8_t axis)
{
    FormLayouterParams params;
    params.spacing = m_formGap;
    // Passing false avoids creating a setting just to read it; without one, align keeps the
    // default of the params. Axis 0 asks for the horizontal alignment, axis 1 for the vertical
    // one.
    if (CSeatsArrangeSetting* setting = GetArrangeSetting(false))
        params.align = setting->GetAlignment(axis == 0);
    params.leadingReserve = m_formLead;
    params.trailingReserve = m_formTrail;
    return params;
}

bool CLKLayoutForm::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    IGPLayouterForm* layouter = GetLayouter();
    // Without a layouter the answer is still true, and width and height stay as the caller set
    // them.
    if (layouter == nullptr)
        return true;
    // Holds a reference so that the form outlives the calls into the layouter, as its members are
    // written afterwards.
    RefPtr<IGPWidgetImpl> protector(this);
    FormLayouterParams params = FormParams(1);
    layouter->MeasureColumn(this, context, width, height, &params);
    // The params work both ways: the measure may change the reserves, and the next FormParams call
    // passes on the stored values.
    m_formLead = params.leadingReserve;
    m_formTrail = params.trailingReserve;
    return true;
}

int32_t CLKLayoutForm::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterForm* layouter = GetLayouter();
    if (content == nullptr || context == nullptr || layouter == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    const FormLayouterParams params = FormParams(0);
    // Rows are stacked downwards, so the horizontal pass works across the column and the vertical
    // one along it. Inside a CFormRow it is the other way round.
    return layouter->ArrangeCrossHorz(this, content, &params, context, parent);
}

int32_t CLKLayoutForm::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterForm* layouter = GetLayouter();
    if (content == nullptr || context == nullptr || layouter == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    const FormLayouterParams params = FormParams(1);
    return layouter->ArrangeColumnVert(this, content, &params, context, parent);
}

IGPWidgetSeatImpl* CLKLayoutForm::AddCell(IGPWidgetSeatImpl* row, IGPWidgetImpl* widget, bool userPointer)
{
    CFormRow* node = RowOf(row);
    if (node == nullptr || widget == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    // Taking the widget from its former place may drop references, so the form, the row and the
    // widget are all held until the cell is in.
    RefPtr<IGPWidgetSeatImpl> keepRow(node);
    RefPtr<IGPWidgetImpl> keep(widget);
    // The row is checked after the move, not before, because leaving the former place can unlink
    // it; a cell must not be added to a row that has left the form.
    if (!LeaveFormerPlace(widget) || !node->IsLinked())
        return nullptr;
    CWidgetSeatListNode* cell = userPointer ? new (std::nothrow) CWidgetSeatListNodeUserPtr(this, 1)
                                            : new (std::nothrow) CWidgetSeatListNode(this, 1);
    if (cell == nullptr)
        return nullptr;
    // The cell starts with a count of 1. That reference stays with the row's ring on success and
    // is given up here on failure; the caller gets a pointer without a reference of its own.
    if (!node->Cells().Append(cell, widget)) {
        cell->Release();
        return nullptr;
    }
    (void)RequestArrange();
    return cell;
}

int32_t CLKLayoutForm::GetCellCount(IGPWidgetSeatImpl* row)
{
    CFormRow* node = RowOf(row);
    return node != nullptr ? node->Cells().GetCount() : 0;
}

IGPWidgetSeatImpl* CLKLayoutForm::GetCellAt(IGPWidgetSeatImpl* row, int32_t index)
{
    CFormRow* node = RowOf(row);
    if (node == nullptr || index < 0)
        return nullptr;
    CWidgetSeatListNode* cell = node->Cells().GetFirstSeat();
    // Walks the ring from its first cell, so the cost grows with the index. With cells A, B and C,
    // index 2 takes two steps to C, and index 3 runs off the end and gives null.
    for (int32_t step = 0; cell != nullptr && step < index; ++step)
        cell = node->Cells().GetNext(cell);
    return cell;
}

void CLKLayoutForm::SetRowGap(IGPWidgetSeatImpl* row, int16_t gap)
{
    // Only stores the gap and requests no arrange; the row reads it when it next builds its
    // layouter params. SetRowInsets works the same way.
    if (CFormRow* node = RowOf(row))
        node->SetRowGap(gap);
}

int16_t CLKLayoutForm::GetRowGap(IGPWidgetSeatImpl* row)
{
    CFormRow* node = RowOf(row);
    return node != nullptr ? node->GetRowGap() : 0;
}

void CLKLayoutForm::SetRowInsets(IGPWidgetSeatImpl* row, uint8_t left, uint8_t top, uint8_t right,
                                 uint8_t bottom, bool outside)
{
    const uint8_t insets[4] = {left, top, right, bottom};
    if (CFormRow* node = RowOf(row))
        node->SetInsets(insets, outside);
}

CGPStyleSheet* CLKLayoutForm::GetRowStyleSheet(IGPWidgetSeatImpl* row)
{
    CFormRow* node = RowOf(row);
    // The row makes its sheet on first use, so null means either that the seat is not a row or
    // that memory ran out.
    return node != nullptr ? node->GetStyleSheet() : nullptr;
}

CSeatsArrangeSetting* CLKLayoutForm::GetCellsSetting(IGPWidgetSeatImpl* row, bool create)
{
    CFormRow* node = RowOf(row);
    // This setting aligns the cells within one row and is separate from the form's own, which
    // FormParams reads.
    return node != nullptr ? node->Cells().GetArrangeSetting(create) : nullptr;
}

void CLKLayoutForm::RemoveSeat(IGPWidgetSeatImpl* seat)
{
    if (RowOf(seat) != nullptr) {
        CLQWidgetList::RemoveSeat(seat);
        return;
    }
    auto* cell = dynamic_cast<CWidgetSeatListNode*>(seat);
    if (cell == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    // A cell is not asked for its row; each row's ring is tried in turn until one reports that it
    // removed the cell. A seat found in none changes nothing.
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        auto* row = dynamic_cast<CFormRow*>(node);
        if (row != nullptr && row->Cells().Remove(cell)) {
            (void)RequestArrange();
            return;
        }
    }
}

// See note [form copies].
void CLKLayoutForm::AddChildCopy(uintptr_t ignored, IGPWidgetImpl* source)
{
    // Null goes to the base as well, so only totes widgets are unpacked below.
    if (source == nullptr || !source->IsTypeOf(kKindTotes)) {
        CLQWidgetList::AddChildCopy(ignored, source);
        return;
    }
    RefPtr<IGPWidgetImpl> protector(this);
    std::vector<RefPtr<IGPWidgetImpl>> items = ClonedChildren(source);
    if (items.empty())
        return;
    // The items are clones already, so they are inserted directly and not copied again. Three
    // items give a row with the first as its widget and two cells; if the row can't be made, the
    // remaining clones are released with the vector.
    IGPWidgetSeatImpl* row = InsertChild(items.front().Get(), false);
    for (size_t index = 1; row != nullptr && index < items.size(); ++index)
        (void)AddCell(row, items[index].Get(), false);
}

// See note [form rows] in CFormRow.cpp: every row's floating part is tried before any
// row itself.
IGPWidgetImpl* CLKLayoutForm::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    for (bool floating : {true, false}) {
        for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
            auto* row = dynamic_cast<CFormRow*>(node);
            const bool rowFloats = IsFloatingSeat(row);
            // A floating row is finished in the first pass. Any other row comes up twice: first
            // for its floating cells only, then for its other cells and itself.
            if (row == nullptr || (rowFloats && !floating))
                continue;
            // A floating row draws above the others with all its cells, so the whole row
            // answers in the first pass: its floating cells, its other cells, then itself.
            IGPWidgetSeatImpl* hit = floating ? row->CellAt(point, event, true) : nullptr;
            if (hit == nullptr && rowFloats == floating)
                hit = row->CellAt(point, event, false);
            if (hit == nullptr && rowFloats == floating && row->HitTest(point, event, nullptr))
                hit = row;
            if (hit != nullptr) {
                // The seat is recorded before the search goes deeper, so the event names the row
                // or cell of this form even when a widget further down is returned.
                event->hitSeat = hit;
                return FindDeepestChildAt(hit->GetWidgetInPlace(), point, deep, event);
            }
        }
    }
    return nullptr;
}

bool CLKLayoutForm::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    return DrawInContent(this, rect, context, [&] {
        // The layers run in the opposite order to ChildAt: floating rows are drawn last, so they
        // lie on top and are hit first.
        for (bool floating : {false, true})
            for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node))
                if (IsFloatingSeat(node) == floating)
                    (void)node->Draw(surface, &context->clip, context, false);
    });
}

void CLKLayoutForm::VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a,
                                  uintptr_t b, uintptr_t c, uintptr_t d)
{
    RefPtr<IGPWidgetImpl> protector(this);
    // The base walks the form's own list first, so cells are visited after that whole walk, not
    // row by row.
    CLQWidgetList::VisitChildren(record, visitor, a, b, c, d);
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        auto* row = dynamic_cast<CFormRow*>(node);
        if (row == nullptr)
            continue;
        CWidgetSeatListNode* sentinel = row->Cells().GetSentinel();
        // The ring ends where it began, at the sentinel; in an empty ring the sentinel is its own
        // next and nothing is visited.
        for (CWidgetSeatListNode* cell = sentinel->Next(); cell != sentinel; cell = cell->Next())
            if (RefPtr<IGPWidgetImpl> widget = cell->GetWidget())
                widget->Visit(record, visitor, a, b, c, d);
    }
}

IGPWidgetImpl* CLKLayoutForm::FindChild(uint32_t id, const char* name, const char* path, uint32_t flags)
{
    // A match found by the base wins over a match in any cell, even one in an earlier row.
    if (IGPWidgetImpl* found = CLQWidgetList::FindChild(id, name, path, flags))
        return found;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        auto* row = dynamic_cast<CFormRow*>(node);
        if (row == nullptr)
            continue;
        CWidgetSeatListNode* sentinel = row->Cells().GetSentinel();
        for (CWidgetSeatListNode* cell = sentinel->Next(); cell != sentinel; cell = cell->Next()) {
            IGPWidgetImpl* widget = cell->GetWidget();
            if (widget == nullptr)
                continue;
            // An id of 0 or a null name means that key is not compared, so id 0 with a name
            // matches by name alone. The cell's widget is tested before its own children.
            if ((id != 0 && widget->HasId(id)) || (name != nullptr && widget->IsNamed(name)))
                return widget;
            if (IGPWidgetImpl* found = widget->FindChild(id, name, path, flags))
                return found;
        }
    }
    return nullptr;
}
