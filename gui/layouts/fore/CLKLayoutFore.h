#pragma once

#include <cstdint>

#include "common/containers/CLQBinaryArrayT.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/lists/CLQWidgetList.h"

class CWidgetSeatForeNode;
class IGPLayouterFore;

// The events a fore layout fires on a child's widget (on the layout when the seat has
// none) when its seat is deactivated and activated.
inline constexpr uint32_t kEventForeDeactivated = 9;
inline constexpr uint32_t kEventForeActivated = 10;

// Axes of MaximizeSeat, RestoreSeat and IsSeatMaximized.
inline constexpr uint8_t kForeAxisHorz = 0;
inline constexpr uint8_t kForeAxisVert = 1;
inline constexpr uint8_t kForeAxisBoth = 7;

// Floating children like windows on a desktop (see note [fore layout] in
// CLKLayoutFore.cpp): each child's seat (CWidgetSeatForeNode) keeps its window-like
// state; the list order is the stacking order (the first seat is the front), and
// divider seats split it into groups. The fore layouter places the seats from what the
// horizontal pass records for them.
//
// Every operation takes a seat of this layout and ignores null seats, dividers and seats
// of another layout. Owns its layouter when it made it (option bit 3); borrows one set
// from outside. Holds the minimized bar (one reference). activeSeats lists the active
// seats by address, never counted: a seat leaves it on every path out of the layout.
// User-interface thread only.
class CLKLayoutFore : public CLQWidgetList
{
public:
    // An empty layout holding its first divider (count 1).
    CLKLayoutFore();

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // Every child seat goes, and the first divider comes back.
    void RemoveAllChildren(bool keep) override;

    // IGPWidgetImpl
    // Code 5 stops here; 7 deactivates every active seat (see DeactivateAll); others go to
    // every seat.
    void OnStateChanged(uint32_t code, uint32_t a, uint32_t b) override;
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // See note [fore hit testing].
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    // A pointer leaving goes to every seated widget; other input takes the list's path.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    // Keys, text and commands go to the active widget (GetActiveWidget); false without one.
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    void OnCommand(uintptr_t command) override;
    // From the last seat to the first, so the front draws last.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // The seat leaves as ForgetSeat says, then the list's removal; when it was active the
    // seat after it is activated.
    void RemoveSeat(IGPWidgetSeatImpl* seat) override;
    // A CWidgetSeatForeNode, or with userPointer a CWidgetSeatForeNodeUserPtr.
    IGPWidgetSeatImpl* NewSeat(bool userPointer) override;
    // See note [fore child drags].
    bool MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover, bool relative,
                       bool final) override;

    // CLQWidgetRect
    // See note [fore seat settings].
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // See note [fore activation].
    void ActivateSeat(IGPWidgetSeatImpl* seat, bool activate, bool silent);
    void ShowSeat(IGPWidgetSeatImpl* seat, bool show, bool silent);
    void MinimizeSeat(IGPWidgetSeatImpl* seat);
    void UnminimizeSeat(IGPWidgetSeatImpl* seat);
    // Axis 0, 1 or 7 (both); any other axis changes nothing.
    void MaximizeSeat(IGPWidgetSeatImpl* seat, uint8_t axis);
    void RestoreSeat(IGPWidgetSeatImpl* seat, uint8_t axis);
    // Axis 1 the vertical bit, 7 both, any other the horizontal bit.
    bool IsSeatMaximized(IGPWidgetSeatImpl* seat, uint8_t axis);
    void SetSeatPosition(IGPWidgetSeatImpl* seat, int32_t x, int32_t y);
    void SetSeatRect(IGPWidgetSeatImpl* seat, int32_t x, int32_t y, int32_t width, int32_t height);
    void SetSeatAnchor(IGPWidgetSeatImpl* seat, uint8_t anchor, bool fill);
    void ClearSeatAnchor(IGPWidgetSeatImpl* seat);
    void ClearSeatPosition(IGPWidgetSeatImpl* seat);
    void ResetSeatRect(IGPWidgetSeatImpl* seat);
    void ResetAllRects();
    void SetSeatInsets(IGPWidgetSeatImpl* seat, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
    void SetSeatExclusive(IGPWidgetSeatImpl* seat, bool exclusive);
    // Then the seat's divider follows (PlaceDivider).
    void SetSeatTopGroup(IGPWidgetSeatImpl* seat, bool topGroup);
    void SetSeatNoActivate(IGPWidgetSeatImpl* seat, bool noActivate);
    void SetSeatUserByte(IGPWidgetSeatImpl* seat, uint8_t value);
    uint8_t GetSeatUserByte(IGPWidgetSeatImpl* seat);
    // Flag tests, false for null seats.
    bool IsSeatActive(IGPWidgetSeatImpl* seat);
    bool IsSeatExclusive(IGPWidgetSeatImpl* seat);
    bool IsSeatTopGroup(IGPWidgetSeatImpl* seat);
    bool IsSeatNoActivate(IGPWidgetSeatImpl* seat);
    bool IsSeatMinimized(IGPWidgetSeatImpl* seat);
    bool IsSeatShown(IGPWidgetSeatImpl* seat);
    // The seat holds the icon (a reference); null clears it.
    void SetSeatIcon(IGPWidgetSeatImpl* seat, IGPWidgetImpl* icon);
    // The layout holds the bar (a reference); null clears it.
    void SetMinimizedBar(IGPWidgetImpl* bar);
    IGPWidgetImpl* GetMinimizedBar() const { return m_minimizedBar.Get(); }
    IGPWidgetSeatImpl* FindSeatByIcon(IGPWidgetImpl* icon);
    // The widget of the first active seat of the front group; null without one.
    IGPWidgetImpl* GetActiveWidget();
    // The widget of the front shown seat that is not minimized, the window's wheel target;
    // null without one.
    IGPWidgetImpl* GetTopWidget();
    IGPWidgetSeatImpl* GetSeatOf(IGPWidgetImpl* widget, bool) { return SeatOf(widget); }
    IGPLayouterFore* GetLayouter();
    // Replaces the layouter; an owned old one is deleted. Setting the one in use changes
    // nothing.
    void SetLayouter(IGPLayouterFore* layouter);
    // The preferred size measured with a fresh arrange context.
    void MeasureFree(int32_t* width, int32_t* height);
    // The divider upkeep of a seat: a shown top-group seat keeps a divider right after it.
    void PlaceDivider(IGPWidgetSeatImpl* seat);
    // The seat leaves activeSeats and its icon the minimized bar (its seats call this when
    // they are emptied).
    void ForgetSeat(CWidgetSeatForeNode* seat);
    // The number of active seats listed.
    int32_t GetActiveCount() const { return m_activeSeats.GetCount(); }
    bool IsListedActive(IGPWidgetSeatImpl* seat);

private:
    CLKLayoutFore(CLKLayoutFore& source, uint32_t initialCount);
    ~CLKLayoutFore() override;

    // The seat as a fore node of this layout that is not a divider; null otherwise.
    CWidgetSeatForeNode* ForeNode(IGPWidgetSeatImpl* seat);
    static CWidgetSeatForeNode* AsFore(CWidgetSeatListNode* node);
    // Links a new divider seat after the node (first for null); null when memory runs out.
    CWidgetSeatForeNode* InsertDivider(CWidgetSeatListNode* after);
    void ActivateCore(CWidgetSeatForeNode* seat, bool activate, bool silent);
    void DeactivateOthers(CWidgetSeatForeNode* seat, bool silent);
    void BringToGroupFront(CWidgetSeatForeNode* seat, bool silent);
    // The seat loses its active bit and is told; with fire its widget gets event 9.
    void Deactivate(CWidgetSeatForeNode* seat, bool fire);
    void FireSeatEvent(CWidgetSeatForeNode* seat, uint32_t code);
    // Every active seat is deactivated (told with a and b; event 9 unless b is set).
    void DeactivateAll(uint32_t a, uint32_t b);
    // The first seat of the front group that passes the test: a divider ends the walk once
    // a shown seat was passed.
    template <typename Test> CWidgetSeatForeNode* FindInFrontGroup(Test test);
    // Tells the seat's widget code 13 when both maximized bits were set.
    void ClearMaximized(CWidgetSeatForeNode* seat);
    // See note [fore seat settings].
    void ApplySeatSettings(CWidgetSeatForeNode* seat, ArrangeContext* context);
    bool MarkActive(CWidgetSeatForeNode* seat);
    void UnmarkActive(CWidgetSeatForeNode* seat);

    // Owned when option bit 3 is set, else borrowed (outlives the layout).
    IGPLayouterFore* m_layouter = nullptr;
    // The active seats' addresses, sorted; not counted.
    CLQBinaryArrayT<uintptr_t> m_activeSeats;
    RefPtr<IGPWidgetImpl> m_minimizedBar;
};
