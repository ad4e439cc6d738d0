#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPUnitLength.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/CLQWidgetRect.h"

class CLQDragger;
class IGPLayouterSplitter;
struct SplitterLayouterParams;

// Two panes side by side (direction 0) or one above the other (1) with a dragger between
// them that moves the division. The division's position and its limits are unit lengths of
// the room the panes share (the splitter's length less the dragger's), so a split keeps its
// proportion or its distance from an edge when the splitter is resized. Either pane can be
// hidden: the other then takes the whole rectangle and the dragger none. More children nest:
// see AddChild. The three seats are the splitter's own; the layouter is made on first need
// and owned when made (the position's owner flag says so). User-interface thread only.
//
// Pane flags: 1 the first pane, 0 the second; any other flag names no pane.
class CLKLayoutSplitter : public CLQWidgetRect
{
public:
    // direction: 0 horizontal, anything else vertical.
    CLKLayoutSplitter(uint8_t direction, uint32_t initialCount);

    // IGPWidget2
    // The pane widgets and the dragger, in seat order (a pane without one answers null).
    IQXVObjectIterator* NewChildIterator(uint32_t) override;
    // Only the splitter's own dragger: its live steps move the division (see note [splitter
    // dragging] in CLKLayoutSplitter.cpp); other movers are not the splitter's to answer.
    bool MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover, bool relative,
                       bool final) override;
    bool AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t value) override;
    bool GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t e) override;

    // IGPWidgetImpl
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t flag) override;
    // The dragger first, then the pane on the point's side of the dragger's start.
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    bool IsSeatListEmpty() override;
    uint8_t GetOwnDirection() override { return m_direction; }
    IQXVObjectIterator* NewSeatIterator(uint32_t) override;
    bool IsContainer() override { return true; }
    // See note [splitter drawing] in CLKLayoutSplitter.cpp.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQWidgetRect
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // Fill state 0 seats the widget in the first pane, 1 in the second; from 2 the second
    // pane holds a nested splitter of this direction (made when the pane does not hold the
    // one this splitter made, the pane's widget moved into it) and the widget goes to it, so
    // further children nest deeper. Answers the seat that took the widget; null for null.
    IGPWidgetSeatImpl* AddChild(IGPWidgetImpl* widget);
    IGPWidgetSeatImpl* GetPaneSeat(int32_t flag);
    IGPWidgetImpl* GetPaneWidget(int32_t flag);
    // Seats the widget (null empties the pane); nothing for an unknown flag.
    void SetPaneWidget(int32_t flag, IGPWidgetImpl* widget);
    CLQDragger* GetDraggerWidget();
    IGPWidgetSeatImpl* GetDraggerSeat() { return m_seats[kDraggerSeat].Get(); }
    bool IsPaneShown(int32_t flag);
    // Flips whether the pane shows and asks for arrangement.
    void TogglePane(int32_t flag);
    // The lengths carry unit, origin and value; the owner flag is the splitter's and is
    // neither handed out nor taken in. Setting does not ask for arrangement.
    void GetPosition(CGPUnitLength* position) const;
    void SetPosition(const CGPUnitLength& position);
    void GetLimits(CGPUnitLength* minimum, CGPUnitLength* maximum) const;
    void SetLimits(const CGPUnitLength& minimum, const CGPUnitLength& maximum);
    // 0 horizontal, anything else vertical; a change asks for arrangement.
    void SetDirection(uint8_t direction);
    uint8_t GetFillState() const { return m_fillState; }
    // The layouter, made (and owned) on first need; null only when memory runs out.
    IGPLayouterSplitter* GetLayouter();

protected:
    ~CLKLayoutSplitter() override;

private:
    static constexpr int kFirstSeat = 0;
    static constexpr int kDraggerSeat = 1;
    static constexpr int kSecondSeat = 2;

    // The seat index of a pane flag; -1 for no pane.
    static int PaneIndex(int32_t flag);
    SplitterLayouterParams MakeParams() const;
    // The second pane's nested splitter, made anew when the pane does not hold ours.
    CLKLayoutSplitter* NestedSplitter();
    uint8_t Axis() const { return m_direction != 0 ? 1 : 0; }
    int32_t ArrangePass(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent,
                        uint8_t axis);

    uint8_t m_direction;
    uint8_t m_fillState = 0;
    uint8_t m_firstShown = 1;
    uint8_t m_secondShown = 1;
    // First pane, dragger, second pane; each holds the seat's one reference.
    RefPtr<IGPWidgetSeatImpl> m_seats[3];
    // The same seats, borrowed, for the array iterators.
    IGPWidgetSeatImpl* m_seatList[3] = {nullptr, nullptr, nullptr};
    // The position's owner flag: the splitter made m_layouter and deletes it.
    CGPUnitLength m_position{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 0};
    CGPUnitLength m_minimum{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 0};
    CGPUnitLength m_maximum{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 0};
    IGPLayouterSplitter* m_layouter = nullptr;
    // The splitter the second pane was given when nesting began.
    RefPtr<CLKLayoutSplitter> m_nested;
    // The content rectangle of the last pass along the direction, in the seats' coordinates.
    CGPRect m_content;
    // The limits resolved against the length a drag step last stored the position against
    // (see note [splitter dragging]); a total below 0 means none are kept.
    int32_t m_limitsTotal = -1;
    int m_limitLow = 0;
    int m_limitHigh = 0;
};
