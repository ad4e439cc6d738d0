#include <algorithm>

#include "GP/IGPPainterProvider.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/tree/CLKLayoutTree.h"
#include "gui/layouts/tree/CLKSubTree.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"

// note [tree drawing]
// The root draws the top node alone while one is set, else its top level, with the parent
// rectangle a line of height 1 just above its content (of width 1 just before it in a
// horizontal tree). A level draws its nodes in list
// order; each node that holds a widget gets its connector through the tree's painter
// first, then the seat draws the widget, then an open node draws its level below it. The
// painter's bag: "is_root" (the level has no parent level), "parent_rect", and per node
// "is_leaf" (no level below it at all), "is_head", "is_tail", "is_expand", "horz",
// "column_mode", "node_rect" (the node's item in window coordinates), "prev_rect" (the
// previous node's, the parent rectangle for the first) and "indent" (the node's indent,
// less the level's left margin; the root's margin is added to a top node's first).
// The connector rectangle starts as the node rectangle:
//   column mode, horizontal tree   height = indent, from the node's bottom
//   column mode, vertical tree     width = indent, from the node's right edge
//   horizontal tree                height = indent from the top; from the previous
//                                  rectangle's right edge to the node's right + gap
//   vertical tree                  width = indent from the left; from the previous
//                                  rectangle's bottom to the node's bottom + gap
// The level below a node is drawn with the node as its parent rectangle, moved:
//   vertical                       offsets (indent, gap); origin x + indent, y = bottom + gap
//   horizontal                     offsets (gap, indent); origin y + indent, x = right + gap
//   column mode, vertical          left offset indent + gap; origin (right + indent + gap,
//                                  the node's top)
//   column mode, horizontal        top offset indent + gap; origin (the node's left,
//                                  bottom + indent + gap)
// Here the gap is the node's gap before its level (the one its measure adds). Each level
// is one call level deeper: the tree refuses nodes deeper than kTreeMaxDepth.
//
// note [tree hits]
// A node's seat finds a point in the part of its row that its level below takes, which
// the seat places without the indent, and forwards the probe to that level. Before the
// level takes it, the level's forwarding hook moves the probe's origin and rectangle from
// that part to where the level is drawn (the moves above), so the level finds the node
// under the point as it is drawn, and so on down: a click selects the node under it at
// any depth.

namespace {

CGPRect TreeConnectorRect(const CGPRect& node, const CGPRect& previous, int32_t indent, int32_t gap,
                          bool horizontal, bool column)
{
    CGPRect connector = node;
    if (column && horizontal) {
        connector.top = node.bottom;
        connector.bottom = AddCoord(node.bottom, indent);
    } else if (column) {
        connector.left = node.right;
        connector.right = AddCoord(node.right, indent);
    } else if (horizontal) {
        connector.bottom = AddCoord(node.top, indent);
        connector.left = previous.right;
        connector.right = AddCoord(node.right, gap);
    } else {
        connector.right = AddCoord(node.left, indent);
        connector.top = previous.bottom;
        connector.bottom = AddCoord(node.bottom, gap);
    }
    return connector;
}

} // namespace

bool CLKSubTree::AcceptsInput(CWidgetInputEvent*)
{
    return true;
}

CLQPainterManager* CLKSubTree::GetPainterManager()
{
    CLKLayoutTree* root = GetRootTree();
    return root != nullptr ? root->GetPainterManager() : nullptr;
}

bool CLKSubTree::IsOutsideClip(const CGPRect* rect, WidgetDrawContext* context, bool whole)
{
    CLKLayoutTree* root = GetRootTree();
    if (whole || rect == nullptr || root == nullptr)
        return CLQWidgetList::IsOutsideClip(rect, context, whole);
    CGPRect grown = *rect;
    const CGPPoint& offset = root->GetDrawFrame().levelOffset;
    grown.left = AddCoord(grown.left, -static_cast<int64_t>(offset.x));
    grown.top = AddCoord(grown.top, -static_cast<int64_t>(offset.y));
    return CLQWidgetList::IsOutsideClip(&grown, context, false);
}

bool CLKSubTree::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    if (SkipChildrenOnce(context))
        return true;
    DrawNodes(surface, context, GetFirstSeat(), nullptr);
    return true;
}

// See note [tree drawing].
void CLKSubTree::DrawNodes(IGPSurface* surface, WidgetDrawContext* context, IGPWidgetSeatImpl* first,
                           IGPWidgetSeatImpl* end)
{
    CLKLayoutTree* root = GetRootTree();
    if (context == nullptr || root == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const bool isRoot = GetParentLevel() == nullptr;
    const CGPRect parentRect = root->GetDrawFrame().parentRect;
    bag->SetBool("is_root", &isRoot);
    bag->SetRect("parent_rect", parentRect);
    const bool column = root->GetColumnMode(nullptr);
    const bool horizontal = root->GetDirection() == 0;
    CGPRect margins(0, 0, 0, 0);
    ApplyMargins(&margins);
    CGPRect previous = parentRect;
    for (IGPWidgetSeatImpl* seat = first; seat != nullptr && seat != end;) {
        // The next seat is taken before the node draws: a widget may leave meanwhile.
        IGPWidgetSeatImpl* next = GetNextSeat(seat);
        RefPtr<CWidgetSeatTreeNode> node(dynamic_cast<CWidgetSeatTreeNode*>(seat));
        if (!node || node->GetWidget() == nullptr) {
            seat = next;
            continue;
        }
        const int32_t indent = node->GetIndentAtTop(true);
        const auto passedIndent =
            static_cast<uint8_t>(std::clamp<int64_t>(static_cast<int64_t>(indent) - margins.left, 0, 255));
        const int32_t gap = node->GetSubtreeGap();
        CGPRect nodeRect;
        node->GetRowRect(&nodeRect, nullptr, node->GetWidget());
        nodeRect.Offset(context->origin.x, context->origin.y);
        const CGPRect connector = TreeConnectorRect(nodeRect, previous, indent, gap, horizontal, column);
        const bool leaf = node->GetSubtreeWidget() == nullptr;
        const bool head = seat == GetFirstSeat();
        const bool tail = seat == GetLastSeat();
        const bool expanded = node->ShowsSubtree();
        bag->SetBool("is_leaf", &leaf);
        bag->SetBool("is_head", &head);
        bag->SetBool("is_tail", &tail);
        bag->SetBool("is_expand", &expanded);
        bag->SetBool("horz", &horizontal);
        bag->SetBool("column_mode", &column);
        bag->SetRect("node_rect", nodeRect);
        bag->SetRect("prev_rect", previous);
        bag->SetByte("indent", &passedIndent);
        DrawWithPainter(surface, node->GetWidget(), &connector, &context->state, nullptr, bag.Get());
        node->Draw(surface, &context->clip, context, false);
        previous = nodeRect;
        if (expanded && node->GetOwner() == root)
            DrawSubtree(surface, context, node.Get(), nodeRect, indent, column);
        seat = next;
    }
}

void CLKSubTree::DrawSubtree(IGPSurface* surface, WidgetDrawContext* context, CWidgetSeatTreeNode* node,
                             const CGPRect& nodeRect, int32_t indent, bool column)
{
    CLKLayoutTree* root = GetRootTree();
    auto* level = dynamic_cast<CLKSubTree*>(node->GetSubtreeWidget());
    if (root == nullptr || level == nullptr)
        return;
    RefPtr<IGPWidgetImpl> keep(level);
    CLKLayoutTree::DrawFrame& frame = root->GetDrawFrame();
    const CLKLayoutTree::DrawFrame saved = frame;
    const CGPPoint savedOrigin = context->origin;
    context->origin = SubtreeOrigin(node, nodeRect, savedOrigin, indent, column, &frame.levelOffset);
    frame.parentRect = nodeRect;
    int32_t width = 0;
    int32_t height = 0;
    level->MeasureSize(nullptr, &width, &height);
    const CGPRect area(context->origin.x, context->origin.y, AddCoord(context->origin.x, width),
                       AddCoord(context->origin.y, height));
    level->DrawInRect(surface, &area, context);
    context->origin = savedOrigin;
    frame = saved;
}

CGPPoint CLKSubTree::SubtreeOrigin(CWidgetSeatTreeNode* node, const CGPRect& nodeRect, const CGPPoint& origin,
                                   int32_t indent, bool column, CGPPoint* levelOffset)
{
    CLKLayoutTree* root = GetRootTree();
    const bool horizontal = root != nullptr && root->GetDirection() == 0;
    const int64_t gap = node->GetSubtreeGap();
    const int32_t reach = ClampToCoord(static_cast<int64_t>(indent) + gap);
    CGPRect own;
    node->GetOwnRect(&own);
    CGPPoint offset;
    CGPPoint moved;
    if (column && !horizontal) {
        offset = CGPPoint(reach, 0);
        moved = CGPPoint(AddCoord(nodeRect.right, reach), AddCoord(own.top, origin.y));
    } else if (column) {
        offset = CGPPoint(0, reach);
        moved = CGPPoint(AddCoord(own.left, origin.x), AddCoord(nodeRect.bottom, reach));
    } else if (horizontal) {
        offset = CGPPoint(static_cast<int32_t>(gap), indent);
        moved = CGPPoint(AddCoord(nodeRect.right, gap), AddCoord(origin.y, indent));
    } else {
        offset = CGPPoint(indent, static_cast<int32_t>(gap));
        moved = CGPPoint(AddCoord(origin.x, indent), AddCoord(nodeRect.bottom, gap));
    }
    if (levelOffset != nullptr)
        *levelOffset = offset;
    return moved;
}

// See note [tree hits].
void CLKSubTree::OnForwardedHit(const CGPPoint*, CWidgetInputEvent* event)
{
    CWidgetSeatTreeNode* node = m_holder;
    CLKSubTree* level = GetParentLevel();
    if (event == nullptr || node == nullptr || level == nullptr || node->GetSubtreeWidget() != this)
        return;
    ArrangeContext frame;
    frame.recorders = event->recorders;
    CGPRect part;
    node->GetRect(&part, &frame, this, 1);
    const CGPPoint levelOrigin(AddCoord(event->origin.x, -static_cast<int64_t>(part.left)),
                               AddCoord(event->origin.y, -static_cast<int64_t>(part.top)));
    CGPRect nodeRect;
    node->GetRowRect(&nodeRect, nullptr, node->GetWidget());
    nodeRect.Offset(levelOrigin.x, levelOrigin.y);
    const bool column = GetRootTree()->GetColumnMode(nullptr);
    const CGPPoint origin =
        SubtreeOrigin(node, nodeRect, levelOrigin, node->GetIndentAtTop(true), column, nullptr);
    int32_t width = 0;
    int32_t height = 0;
    MeasureSize(nullptr, &width, &height);
    event->origin = origin;
    event->rect = CGPRect(origin.x, origin.y, AddCoord(origin.x, width), AddCoord(origin.y, height));
}

bool CLKLayoutTree::AcceptsInput(CWidgetInputEvent* event)
{
    return IGPWidgetImpl::AcceptsInput(event);
}

bool CLKLayoutTree::IsOutsideClip(const CGPRect* rect, WidgetDrawContext* context, bool whole)
{
    return whole || CLQWidgetList::IsOutsideClip(rect, context, false);
}

// See note [tree drawing].
bool CLKLayoutTree::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    if (SkipChildrenOnce(context))
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    const DrawFrame saved = m_drawFrame;
    CGPRect content = *rect;
    ApplyMargins(&content);
    // A horizontal tree grows from the left: its line stands before the content instead.
    if (GetDirection() == 0) {
        content.right = content.left;
        content.left = AddCoord(content.left, -1);
    } else {
        content.bottom = content.top;
        content.top = AddCoord(content.top, -1);
    }
    m_drawFrame.parentRect = content;
    m_drawFrame.levelOffset = CGPPoint(0, 0);
    CWidgetSeatTreeNode* top = m_topNode.Get();
    CLKSubTree* level = top != nullptr ? LevelOf(top) : nullptr;
    if (level != nullptr)
        level->DrawNodes(surface, context, top, level->GetNextSeat(top));
    else
        DrawNodes(surface, context, GetFirstSeat(), nullptr);
    m_drawFrame = saved;
    return true;
}
