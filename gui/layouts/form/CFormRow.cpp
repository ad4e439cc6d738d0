#include "gui/layouts/form/CFormRow.h"

#include <algorithm>
#include <new>

#include "GP/IGPLayouterForm.h"
#include "GP/IGPSeatRecorder.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/GPCoord.h"
#include "gui/layouts/form/CLKLayoutForm.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/styles/CGPStyleSheet.h"

// note [form rows]
// Measuring: the row's widget measures as a list seat; the cells measure through the form
// layouter's row measure with the row's frame (gap, the cells' alignment, and the lead and
// trail the measure writes back), and the row is the larger of its widget and the cells
// with the four insets around them.
// Each pass: the row's widget takes the row's span; then the span is narrowed by the
// insets of the axis (unless the insets lie outside) and the layouter places the cells in
// it: along the row in the horizontal pass, across it in the vertical one.
// The row's style sheet is on the window's style-sheet stack while the row measures,
// arranges and draws its cells.
// Floating seats (layer state 2) stand above their siblings: rows and cells draw in two
// passes, the others first and the floating ones after them, and the hit test tries every
// floating cell, and every floating row with all its cells, before the others.

namespace {

// A walk of the cells handing out seats; null when memory runs out.
struct CellWalk
{
    explicit CellWalk(CWidgetSeatList& cells) : iterator(cells.NewIterator(true))
    {
        if (iterator != nullptr)
            iterator->SetSeats(true);
    }
    ~CellWalk()
    {
        if (iterator != nullptr)
            iterator->Destroy();
    }
    CellWalk(const CellWalk&) = delete;
    CellWalk& operator=(const CellWalk&) = delete;

    CLQWidgetListIterator* iterator;
};

} // namespace

CFormRow::CFormRow(IGPWidget2* owner, uint32_t count)
    : CWidgetSeatListNode(owner, count), m_cells(std::make_unique<CWidgetSeatList>())
{
    SetHorzMode(7, 0);
}

CFormRow::CFormRow(CFormRow& source, IGPWidget2* owner)
    : CWidgetSeatListNode(source, owner),
      m_rowGap(source.m_rowGap), m_insets{source.m_insets[0], source.m_insets[1], source.m_insets[2],
                                          source.m_insets[3]},
      m_cells(std::make_unique<CWidgetSeatList>(*source.m_cells, owner))
{
}

CFormRow::~CFormRow()
{
    m_cells->RemoveAll(false);
}

IGPWidgetSeatImpl* CFormRow::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CFormRow(*this, owner);
}

void CFormRow::ClearChild()
{
    m_cells->RemoveAll(true);
    CWidgetSeatListNode::ClearChild();
}

CGPStyleSheet* CFormRow::GetStyleSheet()
{
    if (!m_styleSheet)
        m_styleSheet.reset(new (std::nothrow) CGPStyleSheet());
    return m_styleSheet.get();
}

void CFormRow::SetInsets(const uint8_t insets[4], bool outside)
{
    std::copy(insets, insets + 4, m_insets);
    PutNodeBit(kFormRowInsetsOutside, outside);
}

template <typename Step> void CFormRow::WithSheet(WidgetStateRecord* state, Step step)
{
    auto* stack = state != nullptr ? dynamic_cast<CGPStyleSheetStack*>(state->styleSheets) : nullptr;
    const uint8_t pushed = m_styleSheet && stack != nullptr ? m_styleSheet->Push(stack) : 0;
    step();
    if (m_styleSheet && stack != nullptr)
        m_styleSheet->Pop(stack, pushed);
}

FormLayouterParams CFormRow::RowParams(uint8_t axis)
{
    FormLayouterParams params;
    params.spacing = m_rowGap;
    if (CSeatsArrangeSetting* setting = m_cells->GetArrangeSetting(false))
        params.align = setting->GetAlignment(axis == 0);
    params.leadingReserve = m_rowLead;
    params.trailingReserve = m_rowTrail;
    return params;
}

// See note [form rows].
void CFormRow::MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height)
{
    int32_t own[2] = {0, 0};
    CWidgetSeatListNode::MeasureSeat(context, &own[0], &own[1]);
    auto* form = dynamic_cast<CLKLayoutForm*>(GetOwner());
    IGPLayouterForm* layouter = form != nullptr ? form->GetLayouter() : nullptr;
    int32_t cells[2] = {0, 0};
    if (layouter != nullptr) {
        WithSheet(context != nullptr ? context->state : nullptr, [&] {
            CellWalk walk(*m_cells);
            FormLayouterParams params = RowParams(0);
            layouter->MeasureRow(walk.iterator, context, &cells[0], &cells[1], &params);
            m_rowLead = params.leadingReserve;
            m_rowTrail = params.trailingReserve;
        });
    }
    const int32_t rowWidth = AddCoord(cells[0], int64_t{m_insets[0]} + m_insets[2]);
    const int32_t rowHeight = AddCoord(cells[1], int64_t{m_insets[1]} + m_insets[3]);
    if (width != nullptr)
        *width = std::max(own[0], rowWidth);
    if (height != nullptr)
        *height = std::max(own[1], rowHeight);
}

void CFormRow::RunRowPass(ArrangeContext* context, ArrangeContext* parent, bool vertical)
{
    WithSheet(context != nullptr ? context->state : nullptr, [&] {
        if (vertical)
            CWidgetSeatListNode::DoVertArrange(context, parent);
        else
            CWidgetSeatListNode::DoHorzArrange(context, parent);
        auto* form = dynamic_cast<CLKLayoutForm*>(GetOwner());
        IGPLayouterForm* layouter = form != nullptr ? form->GetLayouter() : nullptr;
        IGPSeatRecorder* recorder =
            context != nullptr ? (vertical ? context->recorders.vertical : context->recorders.horizontal)
                               : nullptr;
        if (layouter == nullptr || recorder == nullptr)
            return;
        int32_t start = 0;
        int32_t end = 0;
        recorder->GetSpan(this, &start, &end);
        if (!AreInsetsOutside()) {
            start = AddCoord(start, m_insets[vertical ? 1 : 0]);
            end = std::max(start, AddCoord(end, -int64_t{m_insets[vertical ? 3 : 2]}));
        }
        const CGPRect span = vertical ? CGPRect(0, start, 0, end) : CGPRect(start, 0, end, 0);
        const FormLayouterParams params = RowParams(vertical ? 1 : 0);
        CellWalk walk(*m_cells);
        if (vertical)
            (void)layouter->ArrangeCrossVert(walk.iterator, &span, &params, context, parent);
        else
            (void)layouter->ArrangeRowHorz(walk.iterator, &span, &params, context, parent);
    });
}

void CFormRow::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RunRowPass(context, parent, false);
}

void CFormRow::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RunRowPass(context, parent, true);
}

bool CFormRow::Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool throughTie)
{
    bool drew = false;
    WithSheet(context != nullptr ? &context->state : nullptr, [&] {
        drew = CWidgetSeatListNode::Draw(surface, clip, context, throughTie);
        CWidgetSeatListNode* sentinel = m_cells->GetSentinel();
        for (bool floating : {false, true})
            for (CWidgetSeatListNode* cell = sentinel->Next(); cell != sentinel; cell = cell->Next())
                if (IsFloatingSeat(cell) == floating)
                    drew = cell->Draw(surface, clip, context, throughTie) || drew;
    });
    return drew;
}

IGPWidgetSeatImpl* CFormRow::CellAt(const CGPPoint* point, CWidgetInputEvent* event, bool floating)
{
    CWidgetSeatListNode* sentinel = m_cells->GetSentinel();
    for (CWidgetSeatListNode* cell = sentinel->Next(); cell != sentinel; cell = cell->Next())
        if (IsFloatingSeat(cell) == floating && cell->HitTest(point, event, nullptr))
            return cell;
    return nullptr;
}

bool IsFloatingSeat(IGPWidgetSeatImpl* seat)
{
    return seat != nullptr && seat->GetLayer() == kLayerSelected;
}
