#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/layouts/table/CTableSeat.h"

class CLKSubTable;

// The kind numbers a row and a column seat answer besides the seat's.
inline constexpr int kKindTableRow = 15;
inline constexpr int kKindTableColumn = 16;

// Bits of a row's node flags: draw the nested rows shifted by this row's indent (2), keep
// them unshifted (4), the attached widget is a nested table (8).
inline constexpr uint16_t kRowIndentsNested = 0x0002;
inline constexpr uint16_t kRowNoIndent = 0x0004;
inline constexpr uint16_t kRowHoldsTable = 0x0008;

// The byte values that stand for the table's own setting.
inline constexpr uint8_t kRowTableLead = 128;
inline constexpr uint8_t kRowTableIndent = 255;

// A row of a table: its index is the row number in the table that holds it. Besides the
// seat it keeps a lead, an indent, two margins, the widget attached under the row (held:
// a nested table while node flag 8 is set, else any widget) and the row of the table above
// whose nested table holds this row (not counted). Its owner is the column table; its
// table is the one that holds it (not counted: the table outlives its rows).
class CTableRow : public CTableSeat
{
public:
    CTableRow(IGPWidget2* owner, CLKSubTable* table, uint32_t count);

    // IQXVObject
    bool IsTypeOf(int type) override { return type == kKindTableRow || CTableSeat::IsTypeOf(type); }

    // IGPWidgetPlacer
    // Takes part when one of its cells does, else when it holds a widget or a shown
    // attached widget; never when the seat's own rules say no.
    bool TakesPartInFlow(uint8_t axis, const CGPRect* rect, ArrangeContext* context, bool count) override;
    // The seat's size, its height raised to the margins, the tallest cell and the table's
    // row spacing, and the shown attached widget's height added below.
    void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // The seat's step, then the shown attached widget's pass in its place under the row.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // The seat's step, then every cell of the row placed in the row less its margins, and
    // the shown attached widget's pass.
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // The seat's drawing, then (not through the tie) the shown attached widget in its place;
    // a row of a nested table whose parent row has flag 2 and not flag 4 draws both shifted
    // right by the parent row's indent.
    bool Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool throughTie) override;
    // The shown attached widget is tried before the row's own widget, both where they are
    // drawn (shifted under an indenting parent row).
    bool HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out) override;
    // For the attached widget, where it stood in the last pass; else the seat's rectangle.
    void GetRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl* widget, uint32_t flag) override;
    // A seat of a nested table stands in that table's coordinates: rectangles and points
    // asked through it are moved by where the table stands.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // IGPWidgetSeatImpl
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    uint8_t GetLead() const { return m_lead; }
    void SetLead(uint8_t lead) { m_lead = lead; }
    uint8_t GetIndentByte() const { return m_indent; }
    void SetIndentByte(uint8_t indent) { m_indent = indent; }
    uint8_t GetTopMargin() const { return m_margins[0]; }
    uint8_t GetBottomMargin() const { return m_margins[1]; }
    void SetMargins(uint8_t top, uint8_t bottom);
    IGPWidgetImpl* GetAttached() const { return m_attached.Get(); }
    // Replaces the attached widget (the row takes a reference); a nested table's holder
    // link follows. Flag 8 is the caller's.
    void SetAttached(IGPWidgetImpl* widget);
    // The attached nested table; null while the row holds another widget or none.
    CLKSubTable* GetNestedTable() const;
    // Where the attached widget stood in the last pass, in the table's coordinates.
    CGPRect GetAttachedRect() const { return m_attachedRect; }
    // How far right the row draws under its parent row.
    int32_t ShiftUnderParent() const;
    CTableRow* GetParentRow() const { return m_parentRow; }
    void SetParentRow(CTableRow* row) { m_parentRow = row; }
    bool HasNodeFlag(uint16_t flag) const { return HasNodeBit(flag); }
    void SetNodeFlag(uint16_t flag, bool on);
    // The open state and, for a nested table, rows in it.
    bool ShowsAttached();
    // The indent the row gives the rows nested under it: its byte, 255 asking its table.
    uint8_t GetEffectiveIndent();
    // The part of the row its cells stand in: above a shown attached widget, less the
    // margins; in the pass's coordinates when a recorder pair is given.
    CGPRect GetCellsRect(const SeatRecorderPair* recorders);
    // Whether the last hit test that succeeded hit the attached widget.
    bool HitAttachedLast() const { return m_hitAttached; }

protected:
    CTableRow(CTableRow& source, IGPWidget2* owner);
    ~CTableRow() override;

    uint32_t GetOrigin(const CLKSubTable& table) const override;

private:
    bool HasNodeBit(uint16_t flag) const;
    // How far right of the row the attached widget starts: none for a nested table unless
    // flag 4 says so, else the row's indent.
    int32_t AttachedIndent();
    // The attached widget's part under the cells, in the row's rectangle.
    CGPRect AttachedRect(const CGPRect& row);
    void ArrangeAttached(ArrangeContext* context, ArrangeContext* parent, bool vertical);

    uint8_t m_lead = kRowTableLead;
    uint8_t m_indent = kRowTableIndent;
    uint8_t m_margins[2] = {0, 0}; // top, bottom
    RefPtr<IGPWidgetImpl> m_attached;
    CTableRow* m_parentRow = nullptr; // not counted
    // The cells' height found by the last measure, where the attached widget starts.
    int32_t m_cellsHeight = 0;
    CGPRect m_attachedRect;
    bool m_hitAttached = false;
};
