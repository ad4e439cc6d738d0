#pragma once

#include <cstdint>

#include "GP/GPLayouterParams.h"
#include "gui/layouts/lists/CLQWidgetList.h"

class CFormRow;
class CGPStyleSheet;
class IGPLayouterForm;

// The kind number a form answers to IsTypeOf.
inline constexpr int kKindForm = 2;

// A form of rows: each child seat is a row (CFormRow) holding the row's widget and a row of
// cells. Rows stack down the form and cells flow along their row; the form layouter does
// the arithmetic (see note [form rows] in CFormRow.cpp). Owns its layouter when it made it
// (option bit 3), borrows one handed in. Row and cell operations ignore null seats and
// seats of another form. User-interface thread only.
class CLKLayoutForm : public CLQWidgetList
{
public:
    explicit CLKLayoutForm(uint32_t initialCount);

    // IQXVObject
    bool IsTypeOf(int type) override { return type == kKindForm; }
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // The drag questions, answered by the form's drag operations below.
    bool GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t e) override;
    bool AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t value) override;
    bool MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover, bool relative,
                       bool final) override;

    // A row, or a cell of a row, dragged by its widget; see note [form drags] in
    // CLKLayoutFormDrags.cpp. Other seats are passed to the parent. The axis and offset of
    // the drag (a ChildMoveRecord), the feedback rectangle kept in the form, and the reorder
    // at the final step.
    bool GetChildDragAxis(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t e);
    bool OnChildDragMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t value);
    bool OnChildDragged(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover, bool relative,
                        bool final);

    // IGPWidgetImpl
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // Floating cells and whole floating rows first, then the other rows: a row answers its
    // cell under the point first, else its widget.
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // The widget's own visit, then the cells of every row.
    void VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                       uintptr_t c, uintptr_t d) override;
    // The rows' widgets first, then the cells of each row.
    IGPWidgetImpl* FindChild(uint32_t id, const char* name, const char* path, uint32_t flags) override;
    // A row, or a cell of a row (which leaves its row).
    void RemoveSeat(IGPWidgetSeatImpl* seat) override;
    // See note [form copies] in CLKLayoutForm.cpp.
    void AddChildCopy(uintptr_t ignored, IGPWidgetImpl* source) override;
    // A CFormRow, or with userPointer a CFormRowUserPtr.
    IGPWidgetSeatImpl* NewSeat(bool userPointer) override;

    // CLQWidgetRect
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // A new cell seat (with a user value when asked) holding the widget, appended to the
    // row's cells; null for a row of another form, a null widget, one that cannot leave its
    // former place, or when memory runs out.
    IGPWidgetSeatImpl* AddCell(IGPWidgetSeatImpl* row, IGPWidgetImpl* widget, bool userPointer);
    int32_t GetCellCount(IGPWidgetSeatImpl* row);
    IGPWidgetSeatImpl* GetCellAt(IGPWidgetSeatImpl* row, int32_t index);
    void SetRowGap(IGPWidgetSeatImpl* row, int16_t gap);
    int16_t GetRowGap(IGPWidgetSeatImpl* row);
    // Insets 0-255 each; outside: the cells are placed across the whole row.
    void SetRowInsets(IGPWidgetSeatImpl* row, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                      bool outside);
    void SetFormGap(int16_t gap) { m_formGap = gap; }
    int16_t GetFormGap() const { return m_formGap; }
    // Made on first use; null for a seat that is not a row of this form.
    CGPStyleSheet* GetRowStyleSheet(IGPWidgetSeatImpl* row);
    CSeatsArrangeSetting* GetCellsSetting(IGPWidgetSeatImpl* row, bool create);
    IGPLayouterForm* GetLayouter();
    // Replaces the layouter; an owned old one is deleted. Setting the one in use changes
    // nothing.
    void SetLayouter(IGPLayouterForm* layouter);
    // The seat as a row of this form; null otherwise.
    CFormRow* RowOf(IGPWidgetSeatImpl* seat);
    // The row of this form that holds the seat among its cells; null otherwise.
    CFormRow* RowOfCell(IGPWidgetSeatImpl* seat);

private:
    CLKLayoutForm(CLKLayoutForm& source, uint32_t initialCount);
    ~CLKLayoutForm() override;

    FormLayouterParams FormParams(uint8_t axis);
    // The dragged row (holder null) moves among the rows, a dragged cell among its holder's
    // cells, to where the moved rectangle's middle falls; see note [form drags].
    void ReorderDragged(CWidgetSeatListNode* seat, CFormRow* holder, const CGPRect& moved);

    int16_t m_formGap = 0;
    uint8_t m_formLead = 0;
    uint8_t m_formTrail = 0;
    // Owned when option bit 3 is set, else borrowed (outlives the form).
    IGPLayouterForm* m_layouter = nullptr;
};
