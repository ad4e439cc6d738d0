#pragma once

#include <cstdint>
#include <memory>

#include "GP/GPLayouterParams.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

class CGPStyleSheet;
class CLKLayoutForm;
class CWidgetSeatList;
struct WidgetStateRecord;

// Node bits of a form row: the cells are measured as children as well, and the insets lie
// outside the span the cells are placed in.
inline constexpr uint16_t kFormRowMeasureCells = 1u << 10;
inline constexpr uint16_t kFormRowInsetsOutside = 1u << 11;

// Whether the seat floats above its siblings (layer state 2): drawn after them and hit
// before them.
bool IsFloatingSeat(IGPWidgetSeatImpl* seat);

// The kind number a form row answers besides the seat kinds.
inline constexpr int kKindFormRow = 14;

// A row of a form: a seat of the form holding the row's own widget, and the row's cells, a
// ring of list seats whose owner is the form (their rectangles are in the form's
// coordinates), placed by the form layouter inside the row's span less its insets (see
// note [form rows] in CFormRow.cpp). The row fills the form's width. Holds its cells (one
// reference each) and its style sheet. Counted; user-interface thread only.
class CFormRow : public CWidgetSeatListNode
{
public:
    // owner: the form.
    CFormRow(IGPWidget2* owner, uint32_t count);

    // IQXVObject
    bool IsTypeOf(int type) override { return type == kKindFormRow || CWidgetSeatListNode::IsTypeOf(type); }

    // IGPWidgetSeatBase
    void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // The row's widget, then its cells.
    bool Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool throughTie) override;
    // The cells leave with the row: they belong to it, and their owner may go first.
    void ClearChild() override;

    // IGPWidgetSeatImpl
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    CWidgetSeatList& Cells() { return *m_cells; }
    // The cell hit by the point among the floating cells (layer state 2, drawn after their
    // siblings) or among the others; null without one.
    IGPWidgetSeatImpl* CellAt(const CGPPoint* point, CWidgetInputEvent* event, bool floating);
    int16_t GetRowGap() const { return m_rowGap; }
    void SetRowGap(int16_t gap) { m_rowGap = gap; }
    // Left, top, right, bottom.
    void SetInsets(const uint8_t insets[4], bool outside);
    const uint8_t* GetInsets() const { return m_insets; }
    bool AreInsetsOutside() { return (GetNodeBits() & kFormRowInsetsOutside) != 0; }
    // Made on first use; null when memory runs out.
    CGPStyleSheet* GetStyleSheet();
    CGPStyleSheet* PeekStyleSheet() const { return m_styleSheet.get(); }

protected:
    CFormRow(CFormRow& source, IGPWidget2* owner);
    ~CFormRow() override;

private:
    FormLayouterParams RowParams(uint8_t axis);
    // Runs the step with the row's style sheet on the state's stack.
    template <typename Step> void WithSheet(WidgetStateRecord* state, Step step);
    void RunRowPass(ArrangeContext* context, ArrangeContext* parent, bool vertical);

    int16_t m_rowGap = 0;
    uint8_t m_rowLead = 0;
    uint8_t m_rowTrail = 0;
    uint8_t m_insets[4] = {0, 0, 0, 0};
    std::unique_ptr<CWidgetSeatList> m_cells;
    std::unique_ptr<CGPStyleSheet> m_styleSheet;
};
