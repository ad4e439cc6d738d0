#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/tree/CLKSubTree.h"
#include "gui/widgets/lists/TreeRowOwner.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// Widget option bits of a tree: bit 6 is set by every tree; bit 14 is column mode.
inline constexpr uint16_t kTreeOption6 = 0x0040;
inline constexpr uint16_t kTreeColumnMode = 0x4000;
// The top gap that means "use the gap".
inline constexpr uint8_t kTreeTopGapUsesGap = 128;
// The deepest level a node may be added at: arrangement and drawing run one call level
// per tree level, so a deeper node is refused rather than let the stack run out.
inline constexpr int32_t kTreeMaxDepth = 256;

// The root of a tree layout: the top level of nodes and the tree-wide settings (gaps,
// indent, direction, column mode and alignment kind, the shown branch, the layouter and
// the chooser). Every node at any depth is owned by the root, which answers TreeRowOwner
// for them; the root keeps the levels below nodes. User-interface thread only.
class CLKLayoutTree : public CLKSubTree, public TreeRowOwner, public CGPPainterManager
{
public:
    // What the levels of one draw share: the rectangle of the node above the level being
    // drawn (a line above the content at the top) and how far the level's connectors
    // reach before its nodes.
    struct DrawFrame
    {
        CGPRect parentRect;
        CGPPoint levelOffset;
    };

    explicit CLKLayoutTree(uint32_t initialCount);

    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    uint8_t GetDirection() override;
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // IGPWidgetImpl
    // Over the top node alone while one is set, else the top level.
    IQXVObjectIterator* NewSeatIterator(uint32_t flag) override;
    // Every node at every depth goes, with the levels below nodes and the shown branch;
    // arrangement is asked once.
    void RemoveAllChildren(bool keep) override;
    uint8_t GetOwnDirection() override { return m_directionAndAlign & 0x0F; }
    bool AcceptsInput(CWidgetInputEvent* event) override;
    CLQPainterManager* GetPainterManager() override { return this; }
    // The open state of the node holding the button, for argument 2; see note [node open
    // bindings] in CLKLayoutTree.cpp.
    void SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag) override;
    void GetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t* value) override;
    // The top node alone while one is set, else the top level; see note [tree drawing].
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // Flagged: always (the clip is always pushed); unflagged: the plain test.
    bool IsOutsideClip(const CGPRect* rect, WidgetDrawContext* context, bool whole) override;

    // IGPPainterManager
    const char* GetPainterType() override { return "tree"; }

    // CLKSubTree
    CLKLayoutTree* GetRootTree() override { return this; }
    // The top gap, or the gap while the top gap is 128.
    int32_t GetLevelGap() override;
    CLKSubTree* GetParentLevel() override { return nullptr; }

    // TreeRowOwner: column mode and its alignment kind, the gap (for both per-node gaps)
    // and indent, the left margin; the nodes place their own widgets.
    bool IsRowMode() override { return GetColumnMode(nullptr); }
    uint8_t GetRowAlign() override { return static_cast<uint8_t>(m_directionAndAlign >> 4); }
    int8_t GetDefaultGap() override { return static_cast<int8_t>(m_gap); }
    int8_t GetDefaultInset() override { return static_cast<int8_t>(m_gap); }
    uint8_t GetDefaultIndent() override { return m_indent; }
    int32_t GetLeftMargin() override;
    bool DrawsRows() override { return false; }

    // Adds the widget to the parent's level (the top level for null) at the position; the
    // parent's level is made on first use. Answers the new node; null (nothing done) for a
    // null widget, a parent that is no node of this tree, a level deeper than
    // kTreeMaxDepth, or when memory runs out. A deferred redraw is asked when the node
    // shows at once (top level, or an expanded parent).
    CWidgetSeatTreeNode* AddNode(IGPWidgetImpl* widget, CWidgetSeatTreeNode* parent, int32_t position,
                                 bool userValue = false);
    // The same, next to the reference node of that level (after it; with null first).
    CWidgetSeatTreeNode* InsertNode(CWidgetSeatTreeNode* reference, IGPWidgetImpl* widget,
                                    CWidgetSeatTreeNode* parent, bool userValue = false);
    // Removes the node with its sub-tree; the top node moves to its parent when it is the
    // one removed. Nothing for null or a node of another tree.
    void RemoveNode(CWidgetSeatTreeNode* node);
    CWidgetSeatTreeNode* GetTopNode() const { return m_topNode.Get(); }
    void SetTopNode(CWidgetSeatTreeNode* node);
    // The level that holds the node; null for a node of another tree.
    CLKSubTree* LevelOf(CWidgetSeatTreeNode* node);

    IGPLayouterTree* GetLayouter();
    void SetLayouter(IGPLayouterTree* layouter);
    // The chooser the nodes at every depth report their selection to; borrowed, outlives
    // the tree.
    IGPWidget2Chooser* GetChooser() const { return m_chooser; }
    // Every selected node (layer state 2) at any depth leaves the old chooser (told to
    // notify when there is a new one) and is selected in the new one.
    void SetChooser(IGPWidget2Chooser* chooser);
    IGPWidget2Chooser* GetChildChooser(uintptr_t, uintptr_t) override { return m_chooser; }
    // The frame of the draw running now.
    DrawFrame& GetDrawFrame() { return m_drawFrame; }

    uint8_t GetGap() const { return m_gap; }
    void SetGap(uint8_t gap) { m_gap = gap; }
    uint8_t GetTopGap() const { return m_topGap; }
    void SetTopGap(uint8_t gap) { m_topGap = gap; }
    uint8_t GetIndent() const { return m_indent; }
    void SetIndent(uint8_t indent) { m_indent = indent; }
    void SetDirection(uint8_t direction);
    // Option bit 6, which every tree sets.
    bool IsUnclipped() const { return HasOption(kTreeOption6); }
    void SetUnclipped(bool on) { SetOption(kTreeOption6, on); }
    // The column-mode bit; the alignment kind goes to kind when given.
    bool GetColumnMode(uint8_t* kind);
    void SetColumnMode(bool on, uint8_t kind);

protected:
    CLKLayoutTree(CLKLayoutTree& source, uint32_t initialCount);
    ~CLKLayoutTree() override;

private:
    CLKSubTree* LevelFor(CWidgetSeatTreeNode* parent, bool make);
    CWidgetSeatTreeNode* Settle(IGPWidgetSeatImpl* seat, CWidgetSeatTreeNode* parent);
    // The nodes below the node at every depth (with null: every node of the tree), each
    // level before the levels below it.
    std::vector<CWidgetSeatTreeNode*> NodesBelow(CWidgetSeatTreeNode* node);
    // Lets the levels below the node (at every depth) go.
    void DropLevelsBelow(CWidgetSeatTreeNode* node);
    bool Owns(CWidgetSeatTreeNode* node);
    // The node of this tree the widget stands in, directly or deeper in its row; null for
    // none.
    CWidgetSeatTreeNode* NodeHolding(IGPWidgetImpl* widget);

    uint8_t m_gap = 0;
    uint8_t m_topGap = kTreeTopGapUsesGap;
    uint8_t m_indent = 13;
    uint8_t m_directionAndAlign = 0x21;
    RefPtr<CWidgetSeatTreeNode> m_topNode;
    // Owned when option bit 3 is set, else borrowed.
    IGPLayouterTree* m_layouter = nullptr;
    IGPWidget2Chooser* m_chooser = nullptr;
    // The levels below nodes, each held once.
    std::unordered_map<CLKSubTree*, RefPtr<CLKSubTree>> m_levels;
    DrawFrame m_drawFrame;
};
