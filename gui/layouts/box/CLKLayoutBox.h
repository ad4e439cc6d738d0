#pragma once

#include <cstdint>

#include "GP/GPLayouterParams.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/lists/CLQWidgetList.h"
#include "gui/widgets/layouters/IGPGriddingImpl.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

class CWidgetKeyEvent;
class IGPLayouterBox;
class IGPWidget2Chooser;
struct RichBoxWrap;
struct SashSettings;

// Bits of the box's option byte.
inline constexpr uint8_t kBoxHasDrawLevels = 0x01;
inline constexpr uint8_t kBoxKeepMarkedRect = 0x02;
inline constexpr uint8_t kBoxChooserEnabled = 0x04;
inline constexpr uint8_t kBoxOut = 0x10;

// The event a box raises when its out state changes ("old_out", "new_out").
inline constexpr uint32_t kEventBoxOutChanged = 22;

// Which resize operation GetResizeOptions is asked for.
inline constexpr uint8_t kBoxResizeAdjust = 0;
inline constexpr uint8_t kBoxResizeMove = 1;

// A row (direction 0) or column (direction 1) of children: the workhorse layout that the
// toolbar, list, group, openshut, combo, spin, notebook, frame and most public controls
// derive from. Its layouter does the arithmetic of the passes (see note [box passes] in
// CLKLayoutBox.cpp); the box adds spacing, alignment, overflow into ellipsis seats, the out
// state, draw levels, keyboard and rectangle selection through a borrowed chooser, bulk
// hiding and showing, the sash operations and a one-row (one-column) gridding part.
//
// Owns its two ellipsis seats and, with option bit 3 of the widget, its layouter; borrows
// the chooser and a layouter set from outside (both outlive the box). Setters do not ask
// for arrangement unless said. User-interface thread only.
class CLKLayoutBox : public CLQWidgetList, public IGPGriddingImpl
{
public:
    // direction: 0 horizontal, 1 vertical.
    CLKLayoutBox(uint8_t direction, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    IGPGridding* GetGridding(uint8_t* overScroller) override;
    // A request 14 from a child seat is shown to the enabled chooser first.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;
    // The chooser while it is enabled (the parent's answer when the box has none); null
    // while it is disabled.
    IGPWidget2Chooser* GetChildChooser(uintptr_t a, uintptr_t b) override;
    // See note [sash moves] in CLKLayoutBoxMoves.cpp.
    bool MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover, bool relative,
                       bool final) override;
    bool AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t) override;
    bool GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t) override;

    // IGPWidgetImpl
    // See note [box keys] in CLKLayoutBoxSelect.cpp.
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;
    bool SelectInRect(const CGPRect* rect, CWidgetInputEvent* event, bool apply) override;
    // See note [box hit testing] in CLKLayoutBoxDraw.cpp.
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    // (offset, direction): the layouter locates the offset along the box.
    bool LocateAt(uintptr_t offset, uintptr_t direction) override;
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // From the first seat (null: the start) to before the end seat (null: the end); null
    // for a seat of another layout.
    IQXVObjectIterator* NewSeatRangeIterator(IGPWidgetSeatImpl* first, IGPWidgetSeatImpl* end,
                                             uint32_t flag) override;
    uint8_t GetOwnDirection() override { return m_direction; }
    // The chooser (IGPWidget2Chooser*, borrowed); every seat of layer 2 is marked in it.
    void SetItemData(void* chooser) override;
    // See note [box drawing] in CLKLayoutBoxDraw.cpp.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQWidgetRect
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // IGPGridding: a column (vertical box) or row (horizontal box) of the children.
    int32_t GetRowCount() override;
    IGPWidgetImpl* GetRowWidget(int32_t row) override;
    int32_t GetRowHeight(int32_t row) override;
    int32_t GetColumnCount() override;
    IGPWidgetImpl* GetColumnWidget(int32_t column) override;
    int32_t GetColumnWidth(int32_t column) override;
    IGPWidgetImpl* GetCellWidget(int32_t row, int32_t column) override;
    int32_t GetCellExtra(int32_t, int32_t) override { return 0; }
    void AskOwner(uintptr_t a, uintptr_t b, uintptr_t c) override { AskParent(a, b, c); }

    // Operations added by the box, in slot order.
    // The seat's draw level (-128..127), 0 for a seat of another layout.
    virtual int8_t GetSeatDrawLevel(IGPWidgetSeatImpl* seat);
    virtual bool HasDrawLevels() { return (m_options & kBoxHasDrawLevels) != 0; }
    // The extra object the box hands its layouter; none here.
    virtual IQXVObject* GetFlowExtra() { return nullptr; }
    virtual IGPWidgetImpl* GetAnchorWidget() { return nullptr; }
    // The first (last) seat becomes the chooser's selection, added to it with extend;
    // false without a chooser. The arrows do nothing in the box and answer true.
    virtual bool SelectFirst(CWidgetKeyEvent* record, bool extend);
    virtual bool SelectLeft(CWidgetKeyEvent*, bool) { return true; }
    virtual bool SelectRight(CWidgetKeyEvent*, bool) { return true; }
    virtual bool SelectUp(CWidgetKeyEvent*, bool) { return true; }
    virtual bool SelectDown(CWidgetKeyEvent*, bool) { return true; }
    virtual bool SelectLast(CWidgetKeyEvent* record, bool extend);
    // The four option bytes of a resize operation (kBoxResizeAdjust: 0, 0, 0, 0;
    // kBoxResizeMove: 0, 0, 1, 0), in the order of SashSettings' flags: keep the cross
    // edges, take the spans from the layout, ask for arrangement, resize towards the next
    // seat. Subclasses that resize otherwise override it.
    virtual void GetResizeOptions(uint8_t which, uint8_t options[4]);
    // The wrap settings handed to the layouter; a plain box has none.
    virtual RichBoxWrap* GetWrapSettings() { return nullptr; }

    // A change marks the box changed (MarkArrangementChanged) without asking for an
    // arrangement.
    void SetSpacing(int16_t spacing);
    int16_t GetSpacing() const { return m_spacing; }
    void SetKeepMarkedRect(bool keep) { SetOptionBit(kBoxKeepMarkedRect, keep); }
    // Replaces the layouter (the old one is deleted when the box made it); the box does not
    // delete the new one. Setting the one in use changes nothing.
    void SetLayouter(IGPLayouterBox* layouter);
    IGPLayouterBox* GetLayouter() const { return m_layouter; }
    // The layouter in use, a default one (owned by the box) made when missing.
    IGPLayouterBox* EnsureLayouter();
    // The percent settings kept for the public control, one per direction: a value with
    // bit 7 set is stored as 0, one above 100 as 100.
    void SetPercent(bool horizontal, uint8_t value);
    uint8_t GetPercent(bool horizontal) const { return m_percents[horizontal ? 0 : 1]; }
    // first: the pair the passes use (true), or the other one.
    void SetEllipsisMode(bool first, uint8_t mode) { m_ellipsisModes[first ? 0 : 1] = mode; }
    uint8_t GetEllipsisMode(bool first) const { return m_ellipsisModes[first ? 0 : 1]; }
    // Seats the widget in the ellipsis seat, made when missing (the widget leaves its former
    // place, see LeaveFormerPlace); a null widget empties an existing seat and makes none.
    void SetEllipsisWidget(bool first, IGPWidgetImpl* widget);
    IGPWidgetSeatImpl* GetEllipsisSeat(bool first) const { return m_ellipsisSeats[first ? 0 : 1].Get(); }
    IGPWidgetImpl* GetEllipsisWidget(bool first) const;
    // Stores the level in the seat's draw-level byte; a nonzero level also sets option bit 0.
    // A seat of another layout is ignored.
    void SetSeatDrawLevel(IGPWidgetSeatImpl* seat, int8_t level);
    // Option bit 2 becomes the inverse of the value's low bit; the seats of layer 2 are
    // marked in the chooser again.
    void SetChooserEnabled(uint8_t value);
    IGPWidget2Chooser* GetChooser() const { return m_chooser; }
    // Set (hide) or clear the hidden flag of the box's direction on at most count seats
    // that do not have that state yet, in order; answers whether any seat changed. Then,
    // with notify, the box's own seat is told code 8 and the box asks for arrangement;
    // without, the box is only marked changed (MarkArrangementChanged).
    bool HideChildren(int32_t count, bool notify);
    bool ShowChildren(int32_t count, bool notify);
    bool ShowAllChildren(bool notify);
    // Sides a and b (0..3) choose, from the table in CLKLayoutBox.cpp, to swap the two
    // seats' widgets and/or make the box horizontal or vertical.
    void Rearrange(IGPWidgetSeatImpl* seat, IGPWidgetSeatImpl* other, uint8_t a, uint8_t b);
    // The fill weight of a seat: the low 8 bits of its free word across the box's direction,
    // which the flow shares the fill room by. Setting it asks for arrangement; a null seat or
    // one of another layout is ignored (and answers 0).
    void SetSeatWeight(IGPWidgetSeatImpl* seat, uint8_t weight);
    uint8_t GetSeatWeight(IGPWidgetSeatImpl* seat);
    // Alignment code 0..3 in bits 4-5 of the settings word, and the size-mode selector: kept
    // and copied for the public controls; the passes do not read them.
    uint8_t GetAlignment() const { return static_cast<uint8_t>((m_settings >> 4) & 3); }
    void SetAlignment(uint8_t alignment);
    uint8_t GetSizeModeSelector() const { return m_sizeModeSelector; }
    void SetSizeModeSelector(uint8_t selector) { m_sizeModeSelector = selector; }
    uint8_t GetOptions() const { return m_options; }
    // 0 horizontal; any other value vertical.
    void SetDirection(uint8_t direction) { m_direction = direction != 0 ? 1 : 0; }
    bool IsOut() const { return (m_options & kBoxOut) != 0; }

protected:
    // The clone step; see Clone.
    CLKLayoutBox(CLKLayoutBox& source, uint32_t initialCount);
    ~CLKLayoutBox() override;

    // The chooser while option bit 2 is set; null otherwise.
    IGPWidget2Chooser* EnabledChooser() const;

private:
    // The record each layouter call gets; the layouter is made when missing.
    BoxLayouterParams MakeParams();
    int32_t RunPass(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent, uint8_t pass);
    // The step across for an ellipsis seat that the row pass of a vertical box linked after
    // the pass across ran.
    void CrossEllipsisSeat(IGPWidgetSeatImpl* seat, const CGPRect& content, const BoxLayouterParams& params,
                           ArrangeContext* context, ArrangeContext* parent);
    // After a pass in the box's direction: the out state follows the context's hidden
    // count, raising event 22 when it changes.
    void UpdateOutState(bool out);
    void SetOptionBit(uint8_t bit, bool on) { m_options = on ? (m_options | bit) : (m_options & ~bit); }
    // Every seat of layer 2 is selected in the chooser, without notice.
    void MarkLayeredSeats();
    // The walk of HideChildren and ShowChildren.
    bool SetChildrenHidden(int32_t count, bool hidden, bool notify);
    // The seat of the gridding position; the widget standing in it.
    IGPWidgetSeatImpl* GriddingSeat(int32_t position);
    int32_t GriddingLength(int32_t position, bool vertical);
    // The sash settings of a resize operation.
    SashSettings ResizeSettings(uint8_t which);
    // Drawing and hit testing, see the notes in CLKLayoutBoxDraw.cpp.
    void DrawLevels(IGPSurface* surface, WidgetDrawContext* context);
    void ClipMarkedRect(const CGPRect* rect, WidgetDrawContext* context);
    IGPWidgetImpl* HitAt(IGPWidgetSeatImpl* seat, const CGPPoint* point, bool deep, CWidgetInputEvent* event,
                         bool throughTie);
    // One sweep over the nodes in list order; true when it ended the walk, *found then
    // holding HitAt's answer.
    bool HitInListOrder(const CGPPoint* point, bool deep, CWidgetInputEvent* event, bool throughTie,
                        IGPWidgetImpl** found);
    // A seat was hit, or a seat's hit test stopped the walk.
    static bool HitWalkEnded(const CWidgetInputEvent* event);

    uint8_t m_direction;
    uint8_t m_percents[2] = {0, 0}; // horizontal, vertical
    uint8_t m_options = 0;
    int16_t m_spacing = 0;
    // Bits 4-5 the alignment, bits 6-13 the trailing reserve of the last measure.
    uint16_t m_settings = 0;
    uint8_t m_sizeModeSelector = 0;
    // The pair the passes use first, then the other.
    uint8_t m_ellipsisModes[2] = {0, 0};
    RefPtr<CWidgetSeatEllipsis> m_ellipsisSeats[2];
    // Whether the last pass across the box met the first ellipsis seat in the ring.
    bool m_ellipsisCrossed = false;
    IGPWidget2Chooser* m_chooser = nullptr; // borrowed, outlives the box
    // Owned when the widget's option bit 3 is set, else borrowed (outlives the box).
    IGPLayouterBox* m_layouter = nullptr;
};
