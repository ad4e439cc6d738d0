#pragma once

#include <cstdint>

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
// unit of starts and lengths and an option byte live in the list's sentinel. It measures
// with its folds; it still arranges and draws as its inner widget.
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

    protected:
        CFoldNode(CFoldNode& source, IGPWidget2* owner);
        ~CFoldNode() override = default;

    private:
        uint8_t m_axis;
        uint8_t m_markerHidden = 0;
        uint32_t m_start;
        uint32_t m_length;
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
    // that many sizes.
    static double PixelsOf(uint8_t unit, uint32_t value, double size);
    // The first fold node, null without one.
    CFoldNode* GetFirstFold();
    // Hands the inner widget to the caller with its reference; the fold keeps none.
    [[nodiscard]] IGPWidgetImpl* TakeInnerWidget();
    CWidgetSeatList& GetFolds() { return m_folds; }

private:
    CLWFold(CLWFold& source, uint32_t initialCount);
    ~CLWFold() override;

    CWidgetSeatList m_folds;
};
