#pragma once

#include <cstdint>
#include <vector>

#include "GP/IGPWidgetDragger.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/widgets/painters/CGPPainterManager.h"

struct ChildMoveRecord;

// Drag styles: what a tracked press does.
inline constexpr uint8_t kDragPan = 1;
inline constexpr uint8_t kDragRubberBand = 2;
inline constexpr uint8_t kDragResize = 3;
inline constexpr uint8_t kDragMove = 4;
inline constexpr uint8_t kDragSelectionResize = 5;
inline constexpr uint8_t kDragPlatform = 6;

// The event a dragger raises when a drag ends ("point", "type", "button", "key_states").
inline constexpr uint32_t kEventDrag = 23;
// The depth of the sizing handles around a rectangle.
inline constexpr int32_t kSizerHandle = 7;

// The mouser that turns a tracked left press into a drag operation on its inner widget or
// its own seat: panning, a rubber band, resizing or moving its seat, resizing selected
// seats. While the press moves it draws feedback through its "dragger" painter into a
// window drawing piece; at the end it applies the operation and raises event 23. A
// delegate (IGPWidgetDragger, held with a reference) may choose the style per press. See
// note [drag styles] in CLQDragger.cpp.
class CLQDragger : public CLQMouser, public CGPPainterManager
{
public:
    // style: the default style, kept in the behaviour-kind bits (0 when bit 7 is set).
    CLQDragger(IGPWidgetImpl* inner, uint8_t style, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // The parent layout's answer first; without one the seat moves freely (kind 7) by the
    // pointer's motion (from the start point, or the previous one in relative mode).
    bool GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t e) override;

    // IGPWidgetImpl
    using IGPWidgetImpl::GetPainter;
    CLQPainterManager* GetPainterManager() override { return this; }

    // IGPPainterManager
    const char* GetPainterType() override { return "dragger"; }

    // CLQMouser
    bool IsCursorSuppressed(uint8_t which, uint8_t kind) override;
    void ShowCursor(CWidgetInputEvent* event, uint8_t which, uint8_t kind) override;
    void OnPointerMove(const CGPPoint* point, CWidgetInputEvent* event, uint8_t moveFlag, uint8_t) override;
    bool PrepareTrack(CGPRect* rect, const CGPPoint* point, CMouserTrackInfo* record) override;
    void OnDragMove(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                    CMouserTrackInfo* record) override;
    void DrawDragMove(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                      const CGPPoint& start, CMouserTrackInfo* record) override;
    bool OnDragEnd(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                   CMouserTrackInfo* record) override;
    void AfterDragEnd(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                      const CGPPoint& start, CMouserTrackInfo* record) override;

    // Operations the dragger adds, in slot order.
    // The size type under the point: the delegate's for the seat, else 9.
    virtual uint8_t GetSizeTypeAt(const CGPPoint* point, CWidgetInputEvent* event);
    // Fills the record's style, size type and threshold for the press.
    virtual void ChooseStyle(const CGPRect* rect, const CGPPoint* point, CMouserTrackInfo* record);
    virtual void ComputeSelectionRect(uint8_t, const CGPPoint&, CGPRect*, CMouserTrackInfo*) {}
    virtual bool ApplySelectionResize(uint8_t, const CGPPoint&, bool, CMouserTrackInfo*) { return true; }

    // Styles 1-29 may be allowed or forbidden (others are refused: false). A forbidden
    // style draws no feedback; its operation still runs at the end.
    bool AllowStyle(int32_t style, bool allow);
    bool IsStyleAllowed(int32_t style) const;
    void SetRelativeMode(bool relative);
    bool IsRelativeMode() const { return (m_styleMask & kRelativeBit) != 0; }
    // Takes a reference, releasing the previous delegate; null removes it.
    void SetDelegate(IGPWidgetDragger* delegate) { m_delegate = delegate; }
    IGPWidgetDragger* GetDelegate() const { return m_delegate.Get(); }
    uint8_t GetDefaultStyle() const { return GetMouseBehaviour(); }

    // Applies the size type for the point to the rectangle: each edge it moves takes the
    // point's coordinate when the new width or height stays within the limits, else it
    // keeps its place. Types 4, 9 and unknown ones change nothing.
    static void ApplySizeType(uint8_t sizeType, const CGPPoint& point, const CGPRect& limits, CGPRect* rect);
    // The limits of the seat as a rectangle: minimum width and height, maximum width and
    // height (left, top, right, bottom); no limits without a seat.
    static CGPRect SeatLimits(IGPWidgetSeatImpl* seat);

protected:
    CLQDragger(CLQDragger& source, uint32_t initialCount);
    ~CLQDragger() override = default;

    // Runs the style's operation at a move (final false) or at the end; answers whether it
    // took the press.
    bool ApplyStyle(const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start, bool final,
                    CMouserTrackInfo* record);
    // The feedback rectangle of the step, empty for none; a move step's motion goes to *motion
    // (left as constructed for other styles: direction 7, not a bar).
    CGPRect FeedbackRect(const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                         CMouserTrackInfo* record, ChildMoveRecord* motion);
    // The moved seat rectangle (window coordinates) of the widget as its parent layout's
    // AdjustChildMove keeps it; unchanged when the parent does not answer.
    static CGPRect AdjustedByParent(IGPWidgetImpl* widget, const CGPRect& windowRect);

private:
    static constexpr uint32_t kRelativeBit = 1u << 30;
    static constexpr uint32_t kAllStyles = 0x3FFFFFFF;

    bool Pan(const CGPPoint& previous, const CGPPoint& point, bool final);
    bool RubberBand(const CGPPoint& point, const CGPPoint& start, bool final, CMouserTrackInfo* record);
    // The seat of a widget moved to the rectangle (window coordinates) through its parent
    // layout's MoveChildSeat.
    void MoveSeatOf(IGPWidgetImpl* widget, const CGPRect& windowRect, bool final, CMouserTrackInfo* record);
    // The pointer's motion as the widget's parent layout allows it.
    ChildMoveRecord MotionOf(IGPWidgetImpl* widget, const CGPPoint& previous, const CGPPoint& point,
                             const CGPPoint& start);
    // See note [carried seats] in CLQDragger.cpp.
    void CollectMovedSeats(const CGPPoint& point, CMouserTrackInfo* record);
    bool MoveSeats(const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start, bool final,
                   CMouserTrackInfo* record);
    void RaiseDragEvent(const CGPPoint& point, CMouserTrackInfo* record);

    // A seat a move drag moves: its widget (null: the dragger's own seat) and where the seat
    // stood at the press (window coordinates).
    struct MovedSeat
    {
        RefPtr<IGPWidgetImpl> widget;
        CGPRect pressRect;
    };

    uint32_t m_styleMask = kAllStyles;
    RefPtr<IGPWidgetDragger> m_delegate;
    // The seats the current move drag moves, the feedback's first; kept from the press to
    // the end of the drag.
    std::vector<MovedSeat> m_movedSeats;
};
