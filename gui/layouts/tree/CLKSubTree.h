#pragma once

#include <cstdint>

#include "gui/layouts/lists/CLQWidgetList.h"

class CLKLayoutTree;
class CWidgetSeatTreeNode;
class IGPLayouterTree;
class CLQBDPropBag;

// A pass of a level that takes longer than this leaves a debug trace.
inline constexpr int64_t kTreeSlowPassMs = 30;

// One level of a tree below a node: a list whose seats are tree nodes. It has no settings
// of its own; the root tree (the owner of the node that holds it) answers them. Made with
// one reference, which the root tree keeps as long as the holding node stays in the tree.
class CLKSubTree : public CLQWidgetList
{
public:
    explicit CLKSubTree(uint32_t initialCount);

    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // The root tree's direction; 6 while the level is held by no node of a tree.
    uint8_t GetDirection() override;
    // Forwarded straight to the root tree; the holding node's next passes run the level.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;
    // The holding node's next passes run the level too.
    void DropSizeCache(bool flag) override;
    // The root tree's chooser.
    IGPWidget2Chooser* GetChildChooser(uintptr_t a, uintptr_t b) override;

    // IGPWidgetImpl
    // Tree nodes owned by the root tree; with userPointer the variant with a user value.
    // Null while the level is held by no node of a tree.
    IGPWidgetSeatImpl* NewSeat(bool userPointer) override;
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // A level takes pointer input whatever the probe asks: its nodes decide.
    bool AcceptsInput(CWidgetInputEvent* event) override;
    // The root tree's painter manager ("tree").
    CLQPainterManager* GetPainterManager() override;
    // Moves the probe its holding node forwarded from the node's subtree part to where the
    // level is drawn; see note [tree hits] in CLKSubTreeDraw.cpp.
    void OnForwardedHit(const CGPPoint* point, CWidgetInputEvent* event) override;
    // Every node of the level with its connectors (DrawNodes).
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQWidgetRect
    // Unflagged, the rectangle grows by the level offsets first (the connectors of the
    // level lie before its nodes); flagged, the base test.
    bool IsOutsideClip(const CGPRect* rect, WidgetDrawContext* context, bool whole) override;
    // A pass over 30 ms leaves a debug trace with its milliseconds.
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // The node that holds this level (null for the root); not counted.
    CWidgetSeatTreeNode* GetHolder() const { return m_holder; }
    void SetHolder(CWidgetSeatTreeNode* holder) { m_holder = holder; }
    // The tree that owns every node; the root answers itself.
    virtual CLKLayoutTree* GetRootTree();
    // The gap between neighbouring nodes of this level: the holding node's child gap.
    virtual int32_t GetLevelGap();
    // The level that holds the holding node; null for the root.
    virtual CLKSubTree* GetParentLevel();
    // How far the first (last) node's widget, aligned in its cell by the tree's alignment
    // kind, stands in from the cell's leading (trailing) edge on the axis (0 horizontal);
    // 0 for an empty level.
    int32_t GetFirstInset(uint8_t axis);
    int32_t GetLastInset(uint8_t axis);
    // Whether the node is linked into this level.
    bool HoldsNode(CWidgetSeatTreeNode* node);
    // Draws the nodes from first up to (not including) end, each after its connector
    // through the tree's painter, each open node's level below it; see note [tree
    // drawing] in CLKSubTreeDraw.cpp. Nothing while the level has no root tree.
    void DrawNodes(IGPSurface* surface, WidgetDrawContext* context, IGPWidgetSeatImpl* first,
                   IGPWidgetSeatImpl* end);
    // Draws the node's level below it, with the context's origin, the tree's parent
    // rectangle and level offsets moved for it and put back afterwards.
    void DrawSubtree(IGPSurface* surface, WidgetDrawContext* context, CWidgetSeatTreeNode* node,
                     const CGPRect& nodeRect, int32_t indent, bool column);
    // Where the node's level below it lies, from the node's rectangle and the origin of the
    // level that holds the node; the level offsets go to levelOffset when given.
    CGPPoint SubtreeOrigin(CWidgetSeatTreeNode* node, const CGPRect& nodeRect, const CGPPoint& origin,
                           int32_t indent, bool column, CGPPoint* levelOffset);

protected:
    CLKSubTree(CLKSubTree& source, uint32_t initialCount);
    ~CLKSubTree() override = default;

    IGPLayouterTree* LevelLayouter();

private:
    int32_t Arrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent, bool vertical);

    CWidgetSeatTreeNode* m_holder = nullptr;
};
