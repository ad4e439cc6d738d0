#pragma once

#include <cstdint>
#include <vector>

#include "common/graphics/CGPPoint.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/lists/TreeFoldNode.h"

// Kind numbers of the fold and its nodes.
inline constexpr int kKindFold = 10;
inline constexpr int kKindFoldNode = 18;
// Fold axes: a fold along x (columns) or along y (rows).
inline constexpr uint8_t kFoldAlongX = 1;
inline constexpr uint8_t kFoldAlongY = 0;

// The fold decoration: an inner widget (one reference) shown with ranges folded away, each
// range a fold node of its own seat list whose widget stands in the range's place. The
// unit of starts and lengths and an option byte live in the list's sentinel. The inner
// widget is arranged at its full length and drawn in bands that close up around the fold
// widgets, see note [fold bands] in CLWFold.cpp.
class CLWFold final : public CLQWidgetIncarnate
{
public:
    // A folded range along one axis, in the fold's unit; its widget is the fold widget. The
    // range is open while the seat's fold-open bit is set; as a tree fold node it lets an
    // anchoret seated as its widget open and close it.
    class CFoldNode : public CWidgetSeatListNode, public TreeFoldNode
    {
    public:
        CFoldNode(IGPWidget2* fold, uint8_t axis, uint32_t start, uint32_t length)
            : CWidgetSeatListNode(fold, 1), m_axis(axis), m_start(start), m_length(length)
        {
        }

        bool IsTypeOf(int type) override
        {
            return type == kKindFoldNode || CWidgetSeatListNode::IsTypeOf(type);
        }
        IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
        uint8_t GetAxis() const { return m_axis; }
        uint32_t GetStart() const { return m_start; }
        uint32_t GetLength() const { return m_length; }
        bool IsMarkerHidden() const { return m_markerHidden != 0; }
        void SetMarkerHidden(bool hidden) { m_markerHidden = hidden ? 1 : 0; }

        // TreeFoldNode: the open state; 1 open, 0 closed; a positive value opens, a negative
        // one closes (0 leaves it), and a change asks the fold for arrangement.
        bool IsExpanded() override { return IsFoldOpen(); }
        void FillValue(int32_t* value) override { *value = IsFoldOpen() ? 1 : 0; }
        void Move(int32_t value, bool flag) override;

        // What the last arrangement of the fold's axis computed, in pixels from the content
        // start: the fold widget's place and its end, how far the content after the fold
        // moves, and the fold widget's length (0 when hidden).
        int32_t GetPlace() const { return m_place; }
        int32_t GetPlaceEnd() const { return m_placeEnd; }
        int32_t GetShift() const { return m_shift; }
        int32_t GetMarkerSize() const { return m_markerSize; }
        void SetPlacement(int32_t place, int32_t placeEnd, int32_t shift, int32_t markerSize)
        {
            m_place = place;
            m_placeEnd = placeEnd;
            m_shift = shift;
            m_markerSize = markerSize;
        }

    protected:
        CFoldNode(CFoldNode& source, IGPWidget2* owner);
        ~CFoldNode() override = default;

    private:
        uint8_t m_axis;
        uint8_t m_markerHidden = 0;
        uint32_t m_start;
        uint32_t m_length;
        int32_t m_place = 0;
        int32_t m_shift = 0;
        int32_t m_markerSize = 0;
        int32_t m_placeEnd = 0;
    };

    // A fold node with a user value.
    class CFoldNodeUserPtr final : public CFoldNode
    {
    public:
        using CFoldNode::CFoldNode;

        IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
        uint32_t GetUserValue() const { return m_userValue; }
        void SetUserValue(uint32_t value) { m_userValue = value; }

    private:
        CFoldNodeUserPtr(CFoldNodeUserPtr& source, IGPWidget2* owner)
            : CFoldNode(source, owner), m_userValue(source.m_userValue)
        {
        }
        ~CFoldNodeUserPtr() override = default;

        uint32_t m_userValue = 0;
    };

    // inner: the folded content (may be null); referenced.
    CLWFold(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    bool IsTypeOf(int type) override { return type == kKindFold; }
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    // The inner widget's size, along each fold's axis less its range when closed and plus
    // its shown fold widget's length; never below 0.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // The inner widget at its full length, then the fold widgets of the axis in their
    // places; see note [fold arrangement].
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // See note [fold bands].
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // The shown fold widgets are offered the input first, each on a copy of the event; the
    // inner widget then gets it at the point moved back into its unfolded coordinates.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    IQXVObjectIterator* NewSeatIterator(uint32_t flag) override;
    int32_t GetSeatCount() override { return m_folds.GetCount(); }
    void RemoveSeat(IGPWidgetSeatImpl* seat) override;

    // A fold node of the range, linked in start order among the nodes of its axis and
    // seating the widget; null, with nothing added, when the range touches or overlaps one
    // of the same axis.
    CFoldNode* AddFold(uint8_t axis, uint32_t start, uint32_t length, IGPWidgetImpl* widget, bool userValue);
    // Removes the node and asks for arrangement.
    void RemoveFold(CFoldNode* node);
    uint8_t GetUnit() { return m_folds.GetSentinel()->GetCrossByte(false); }
    void SetUnit(uint8_t unit);
    void SetOption(uint8_t option);
    bool IsOption() { return m_folds.GetSentinel()->GetCrossByte(true) == 1; }
    // The marker flag of a fold node; false and ignored for other seats.
    static bool IsMarkerHidden(IGPWidgetSeatImpl* seat);
    static void SetMarkerHidden(IGPWidgetSeatImpl* seat, bool hidden);
    // A start or length in the unit, in pixels of an inner widget of that size along the
    // fold's axis: unit 0 pixels, 1 to 3 hundredths to ten-thousandths, any other unit
    // the value times the size.
    static double PixelsOf(uint8_t unit, uint32_t value, double size);
    // The first fold node, null without one.
    CFoldNode* GetFirstFold();
    // Hands the inner widget to the caller with its reference; the fold keeps none.
    [[nodiscard]] IGPWidgetImpl* TakeInnerWidget();
    CWidgetSeatList& GetFolds() { return m_folds; }
    // The inner widget's length along x (0) or y (1) that the last arrangement gave it; -1
    // before any.
    int32_t GetInnerLength(int axis) const { return m_innerLength[axis != 0 ? 1 : 0]; }
    // A point in the fold's coordinates (relative to its corner) moved back to where it lies
    // in the inner widget; a point on a fold widget goes to the fold's start.
    CGPPoint UnfoldPoint(const CGPPoint& point);

private:
    CLWFold(CLWFold& source, uint32_t initialCount);
    ~CLWFold() override;

    void ArrangeAxis(ArrangeContext* context, ArrangeContext* parent, int axis);
    // The fold widget's measured length along x (0) or y (1); 0 when hidden or missing.
    static int32_t MarkerLength(CFoldNode* fold, ArrangeContext* context, int axis);
    bool DrawBands(IGPSurface* surface, WidgetDrawContext* context);
    // The point the inner widget gets for a point in the window, the event standing at the
    // fold's corner.
    CGPPoint InnerPoint(const CGPPoint& point, const CWidgetInputEvent& event);
    // The shown fold widgets' seats, held for calls out.
    std::vector<RefPtr<IGPWidgetSeatImpl>> ShownFolds();

    CWidgetSeatList m_folds;
    int32_t m_innerLength[2] = {-1, -1};
};
