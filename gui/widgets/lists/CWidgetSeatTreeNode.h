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
class CWidgetSeatTreeNode : public CWidgetSeatListNode
{
public:
    CWidgetSeatTreeNode(IGPWidget2* tree, uint32_t count) : CWidgetSeatListNode(tree, count)
    {
        HitsOutsideStoredRect();
    }

    // IQXVObject
    bool IsTypeOf(int type) override { return type == kKindTreeSeat || CWidgetSeatListNode::IsTypeOf(type); }

    // IGPWidgetPlacer
    void MarkDirty(bool mustRun) override;
    IQXVObject* ApplyToSelf(IQXVObject* (*function)(IQXVObject*)) override;
    // The fixed size with the subtree's extent and the gap added along the axis the subtree
    // follows, while it is shown; then clamped to the bounds.
    int32_t GetFixedSize(bool clampFlag, uint8_t axis, bool tellWidget) override;
    // GetRowRect.
    void GetRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl* widget, uint32_t flag) override;

    // IGPWidgetSeatBase
    bool IsNotSubtree(IGPWidgetImpl* widget, uint8_t* flag) override;
    void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* pass) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* pass) override;
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t flag) override;
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;
    // The base's step; then, while the subtree is shown, the context rectangle shrinks to the
    // item's preferred extent along the axis the subtree follows.
    void ComputeSeatRect(ArrangeContext* context, CGPRect* saved) override;
    // Unless the tree draws its rows itself, the context's seat rectangle is placed and
    // aligned as the item's part of the row; then the list node's step.
    void AfterDraw(WidgetDrawContext* context) override;
    // While the subtree is shown, its widget is tested first in its part of the row; then
    // the item as the list node tests it.
    bool HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out) override;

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
    // The node's row (its span in the context's recorders, else its stored rectangle) with
    // the widget placed in it (RowPlacement::PlaceInRow, without the indent flag): the
    // subtree widget gets the rest of the row after the item, any other widget the item's
    // part.
    void GetRowRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl* widget);
    // The item's row rectangle moved by the origin, and the origin moved by the context's.
    void GetRowRectInDraw(WidgetDrawContext* context, const CGPPoint& origin, CGPRect* out,
                          CGPPoint* outOrigin);
    // 0 when the subtree follows the item horizontally (the tree's row mode), else 1.
    uint8_t GetFollowingAxis();
    IGPWidgetImpl* GetSubtreeWidget() const { return m_subtree; }
    void SetSubtreeWidget(IGPWidgetImpl* subtree) { m_subtree = subtree; }
    CWidgetSeatTreeNode* GetParentNode() const { return m_parent; }
    void SetParentNode(CWidgetSeatTreeNode* parent) { m_parent = parent; }
    // The tree that owns the node, null when the owner is no tree.
    TreeRowOwner* GetTree();
    // Something in the subtree changed: its next passes run even when the node's rectangle
    // keeps its size (see note [subtree passes] in CWidgetSeatTreeNode.cpp).
    void MarkSubtreeStale() { m_subtreeStale[0] = m_subtreeStale[1] = true; }

protected:
    // The copy step, for the clone and for the variant with a user value.
    CWidgetSeatTreeNode(CWidgetSeatTreeNode& source, IGPWidget2* owner);
    ~CWidgetSeatTreeNode() override = default;

private:
    // How far right of the row's start the open levels below reach as they are drawn (each
    // indented below its node); 0 while no subtree shows.
    int64_t DrawnReach();
    // The sum of the origins of the ancestors' subtree widgets' rectangles.
    CGPPoint AncestorsOffset();
    // Where the node's level lies in the tree: the sum over the ancestors of where each
    // places its level in its own level.
    CGPPoint LevelsOffset();
    void ArrangeSubtree(ArrangeContext* context, ArrangeContext* pass, bool vertical);
    // The item widget's preferred size; (0, 0) without one.
    void MeasureItem(ArrangeContext* context, int32_t size[2]);

    int8_t m_gap = kTreeDefaultDistance;
    int8_t m_inset = kTreeDefaultDistance;
    uint8_t m_indent = kTreeDefaultIndent;
    IGPWidgetImpl* m_subtree = nullptr;      // not counted: the tree keeps it
    CWidgetSeatTreeNode* m_parent = nullptr; // not counted
    // Per axis (horizontal, vertical): the size the subtree's last pass ran at (-1: none)
    // and whether something in it changed since.
    int32_t m_subtreePassSize[2][2] = {{-1, -1}, {-1, -1}};
    bool m_subtreeStale[2] = {true, true};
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

// Places a widget in the row of a tree node (see note [row placement] in
// CWidgetSeatTreeNode.cpp). axis: the axis the subtree follows along (0 horizontal). With
// flag, the subtree's row starts after the node's indent.
void PlaceInRow(CWidgetSeatTreeNode* seat, IGPWidgetImpl* subtree, CGPRect* row, uint8_t axis, bool flag,
                int32_t itemWidth, int32_t itemHeight, IGPWidgetImpl* target);
// The same, with the item aligned in its part by the row's alignment code on both axes.
void PlaceInRowAligned(CWidgetSeatTreeNode* seat, IGPWidgetImpl* subtree, CGPRect* row, uint8_t axis,
                       bool flag, int32_t itemWidth, int32_t itemHeight, IGPWidgetImpl* target,
                       uint8_t align);
// The horizontal (A) and vertical (B) value of a clamp, with the subtree's measured extent
// and the node's gap added when the subtree follows along that axis and is shown.
int32_t ClampWithSubtreeA(CWidgetSeatTreeNode* seat, IGPWidgetImpl* subtree, uint8_t axis, int32_t value);
int32_t ClampWithSubtreeB(CWidgetSeatTreeNode* seat, IGPWidgetImpl* subtree, uint8_t axis, int32_t value);
// For event code 2: the open state of the seat the event names (a seat, else nothing) is
// copied into *value when they differ.
void CopyOpenState(uint32_t code, IQXVObject* named, bool* value);
void CopyOpenStateOf(IGPWidgetSeatImpl* seat, bool* value);

// A bound button's value as an open state: odd opens, even shuts, so that each step of the
// button toggles the node or row it stands in.
inline bool IsOpenValue(int32_t value)
{
    return (value & 1) != 0;
}

} // namespace RowPlacement
