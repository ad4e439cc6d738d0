#pragma once

#include <cstdint>

#include "gui/widgets/lists/CWidgetSeatListNode.h"

class TreeRowOwner;

// The kind number a tree node answers besides the seat's.
inline constexpr int kKindTreeSeat = 17;
// The values that stand for the tree's defaults.
inline constexpr int8_t kTreeDefaultDistance = -128;
inline constexpr uint8_t kTreeDefaultIndent = 255;
// Open-state events and the keys of their bags.
inline constexpr uint32_t kEventOpenChanging = 13;
inline constexpr uint32_t kEventOpenChanged = 14;

// The list seat of tree layouts: besides its item widget (the seated child) it knows the
// subtree widget (the layout of the item's child nodes, shown after the item while the node
// is open; not counted), its parent node (not counted; null at the top) and three per-row
// distances that default to the tree's own. The owner of every node is the tree, which
// answers TreeRowOwner. Walks up the tree are loops, never recursion.
class CWidgetSeatTreeNode final : public CWidgetSeatListNode
{
public:
    CWidgetSeatTreeNode(IGPWidget2* tree, uint32_t count) : CWidgetSeatListNode(tree, count) {}

    // IQXVObject
    bool IsTypeOf(int type) override { return type == kKindTreeSeat || CWidgetSeatListNode::IsTypeOf(type); }

    // IGPWidgetPlacer
    void MarkDirty(bool mustRun) override;
    IQXVObject* ApplyToSelf(IQXVObject* (*function)(IQXVObject*)) override;

    // IGPWidgetSeatBase
    bool IsNotSubtree(IGPWidgetImpl* widget, uint8_t* flag) override;
    void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* pass) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* pass) override;
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t flag) override;
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // IGPWidgetSeatImpl
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    IGPWidget2* GetOwnerWidget() override;
    void GetOwnRect(CGPRect* out) override;

    // The node's open state when its subtree widget holds at least one seat, else false.
    bool ShowsSubtree();
    // The field, or the tree's default while it holds the default value.
    int8_t GetSubtreeGap();
    int8_t GetInset();
    uint8_t GetIndent();
    // The indent, with the tree's left margin added for a top node when asked.
    int32_t GetIndentAtTop(bool addMargin);

    int8_t GetOwnGap() const { return m_gap; }
    int8_t GetOwnInset() const { return m_inset; }
    uint8_t GetOwnIndent() const { return m_indent; }
    void SetDistances(int8_t gap, int8_t inset, uint8_t indent);
    // How far the item's preferred size falls short of the node's row on the axis once
    // aligned by the tree's row alignment, from the row's start or from its end; 0 when the
    // tree does not align rows (alignment 0) or the node has no item widget.
    int32_t GetRowAlignOffset(bool horizontal, bool fromStart);
    IGPWidgetImpl* GetSubtreeWidget() const { return m_subtree; }
    void SetSubtreeWidget(IGPWidgetImpl* subtree) { m_subtree = subtree; }
    CWidgetSeatTreeNode* GetParentNode() const { return m_parent; }
    void SetParentNode(CWidgetSeatTreeNode* parent) { m_parent = parent; }
    // The tree that owns the node, null when the owner is no tree.
    TreeRowOwner* GetTree();

private:
    CWidgetSeatTreeNode(CWidgetSeatTreeNode& source, IGPWidget2* owner);
    ~CWidgetSeatTreeNode() override = default;

    // The sum of the origins of the ancestors' subtree widgets' rectangles.
    CGPPoint AncestorsOffset();
    void ArrangeSubtree(ArrangeContext* context, ArrangeContext* pass, bool vertical);

    int8_t m_gap = kTreeDefaultDistance;
    int8_t m_inset = kTreeDefaultDistance;
    uint8_t m_indent = kTreeDefaultIndent;
    IGPWidgetImpl* m_subtree = nullptr;      // not counted: the tree keeps it
    CWidgetSeatTreeNode* m_parent = nullptr; // not counted
};

// The row placement operations that tree nodes and table cells share.
namespace RowPlacement {

// Fit a span of the size into the rectangle on one axis: codes 2 and 5 centre it, 3 puts it
// at the end, 7 centres it only when it is shorter than the rectangle, any other code puts
// it at the start; the far edge becomes the near edge plus the size.
void AlignHorz(uint8_t align, CGPRect* rect, int32_t width);
void AlignVert(uint8_t align, CGPRect* rect, int32_t height);
// Raises the event on the seat's widget with "is_open" and "seat".
void FireOpenChange(IGPWidgetImpl* tree, IGPWidgetSeatImpl* seat, uint32_t code, bool value);
// Nothing when the open state equals the value; else events 13 and 14 around storing it,
// the seat marked for both passes and, when asked, the tree's arrangement requested.
void SetOpenWithEvents(IGPWidgetImpl* tree, IGPWidgetSeatImpl* seat, bool value, bool arrange);

} // namespace RowPlacement
