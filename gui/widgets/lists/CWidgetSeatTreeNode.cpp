#include "gui/widgets/lists/CWidgetSeatTreeNode.h"

#include <algorithm>
#include <new>

#include "BD/IBDPropBag.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/lists/TreeRowOwner.h"
#include "gui/widgets/requests/CWidgetRequest.h"

// note [tree rows]
// In the tree's row mode the subtree lies beside the item (it follows along the
// horizontal axis), otherwise below it (along the vertical axis). A node that shows its
// subtree measures the item, then adds the subtree's extent and the gap along the following
// axis and takes the larger extent across. Its passes run the item's pass, then the subtree
// widget's pass in the node's rectangle, moved by the indent in row mode.

namespace {

CGPRect SubtreeRectOf(IGPWidgetImpl* subtree)
{
    CGPRect rect;
    if (subtree != nullptr) {
        if (IGPWidgetSeatImpl* seat = subtree->GetSeat(false))
            seat->GetOwnRect(&rect);
    }
    return rect;
}

} // namespace

CWidgetSeatTreeNode::CWidgetSeatTreeNode(CWidgetSeatTreeNode& source, IGPWidget2* owner)
    : CWidgetSeatListNode(source, owner), m_gap(source.m_gap), m_inset(source.m_inset),
      m_indent(source.m_indent)
{
}

IGPWidgetSeatImpl* CWidgetSeatTreeNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatTreeNode(*this, owner);
}

TreeRowOwner* CWidgetSeatTreeNode::GetTree()
{
    return dynamic_cast<TreeRowOwner*>(GetOwner());
}

IGPWidget2* CWidgetSeatTreeNode::GetOwnerWidget()
{
    if (m_parent != nullptr && m_parent->m_subtree != nullptr)
        return m_parent->m_subtree;
    return GetOwner();
}

IQXVObject* CWidgetSeatTreeNode::ApplyToSelf(IQXVObject* (*function)(IQXVObject*))
{
    if (m_subtree == nullptr)
        return CWidgetSeatListNode::ApplyToSelf(function);
    return function != nullptr ? function(m_subtree) : m_subtree;
}

bool CWidgetSeatTreeNode::ShowsSubtree()
{
    return m_subtree != nullptr && m_subtree->GetSeatCount() > 0 && IsFoldOpen();
}

bool CWidgetSeatTreeNode::IsNotSubtree(IGPWidgetImpl* widget, uint8_t* flag)
{
    const bool notSubtree = widget != m_subtree;
    if (flag != nullptr)
        *flag = notSubtree ? 1 : 0;
    return notSubtree;
}

int8_t CWidgetSeatTreeNode::GetSubtreeGap()
{
    TreeRowOwner* tree = GetTree();
    return m_gap != kTreeDefaultDistance ? m_gap : (tree != nullptr ? tree->GetDefaultGap() : 0);
}

int8_t CWidgetSeatTreeNode::GetInset()
{
    TreeRowOwner* tree = GetTree();
    return m_inset != kTreeDefaultDistance ? m_inset : (tree != nullptr ? tree->GetDefaultInset() : 0);
}

uint8_t CWidgetSeatTreeNode::GetIndent()
{
    TreeRowOwner* tree = GetTree();
    return m_indent != kTreeDefaultIndent ? m_indent : (tree != nullptr ? tree->GetDefaultIndent() : 0);
}

int32_t CWidgetSeatTreeNode::GetIndentAtTop(bool addMargin)
{
    TreeRowOwner* tree = GetTree();
    int64_t indent = GetIndent();
    if (addMargin && m_parent == nullptr && tree != nullptr)
        indent += tree->GetLeftMargin();
    return ClampToCoord(indent);
}

void CWidgetSeatTreeNode::SetDistances(int8_t gap, int8_t inset, uint8_t indent)
{
    m_gap = gap;
    m_inset = inset;
    m_indent = indent;
}

int32_t CWidgetSeatTreeNode::GetRowAlignOffset(bool horizontal, bool fromStart)
{
    TreeRowOwner* tree = GetTree();
    if (tree == nullptr || tree->GetRowAlign() == 0 || GetWidget() == nullptr)
        return 0;
    int32_t size[2] = {0, 0};
    CWidgetSeatListNode::MeasureSeat(nullptr, &size[0], &size[1]);
    CGPRect row;
    CWidgetSeatListNode::GetOwnRect(&row);
    CGPRect aligned = row;
    if (horizontal) {
        RowPlacement::AlignHorz(tree->GetRowAlign(), &aligned, size[0]);
        return ClampToCoord(fromStart ? static_cast<int64_t>(aligned.left) - row.left
                                      : static_cast<int64_t>(row.right) - aligned.right);
    }
    RowPlacement::AlignVert(tree->GetRowAlign(), &aligned, size[1]);
    return ClampToCoord(fromStart ? static_cast<int64_t>(aligned.top) - row.top
                                  : static_cast<int64_t>(row.bottom) - aligned.bottom);
}

void CWidgetSeatTreeNode::MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height)
{
    int32_t size[2] = {0, 0};
    CWidgetSeatListNode::MeasureSeat(context, &size[0], &size[1]);
    if (ShowsSubtree()) {
        int32_t subtree[2] = {0, 0};
        m_subtree->MeasureSize(context, &subtree[0], &subtree[1]);
        TreeRowOwner* tree = GetTree();
        const int along = tree != nullptr && tree->IsRowMode() ? 0 : 1;
        size[along] = ClampToCoord(static_cast<int64_t>(size[along]) + subtree[along] + GetSubtreeGap());
        size[1 - along] = std::max(size[1 - along], subtree[1 - along]);
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

void CWidgetSeatTreeNode::ArrangeSubtree(ArrangeContext* context, ArrangeContext* pass, bool vertical)
{
    if (context == nullptr || !ShowsSubtree())
        return;
    const CGPRect saved = context->rect;
    IQXVObject* adjuster = context->inheritedAdjuster;
    CGPRect own;
    GetOwnRect(&own);
    TreeRowOwner* tree = GetTree();
    if (tree != nullptr && tree->IsRowMode())
        own.left = AddCoord(own.left, GetIndent());
    context->rect = own;
    context->inheritedAdjuster = nullptr;
    if (vertical)
        m_subtree->DoVertArrange(context, pass);
    else
        m_subtree->DoHorzArrange(context, pass);
    context->inheritedAdjuster = adjuster;
    context->rect = saved;
}

void CWidgetSeatTreeNode::DoHorzArrange(ArrangeContext* context, ArrangeContext* pass)
{
    CWidgetSeatListNode::DoHorzArrange(context, pass);
    ArrangeSubtree(context, pass, false);
}

void CWidgetSeatTreeNode::DoVertArrange(ArrangeContext* context, ArrangeContext* pass)
{
    CWidgetSeatListNode::DoVertArrange(context, pass);
    ArrangeSubtree(context, pass, true);
}

void CWidgetSeatTreeNode::MarkDirty(bool mustRun)
{
    CWidgetSeatListNode::MarkDirty(mustRun);
    for (CWidgetSeatTreeNode* parent = m_parent; parent != nullptr && parent != this;
         parent = parent->m_parent) {
        if (parent->m_subtree != nullptr)
            parent->m_subtree->DropSizeCache(true);
        parent->CWidgetSeatListNode::MarkDirty(mustRun);
    }
}

void CWidgetSeatTreeNode::OnStateChanged(uint32_t code, uint32_t previous, uint32_t flag)
{
    CWidgetSeatListNode::OnStateChanged(code, previous, flag);
    if (ShowsSubtree())
        m_subtree->OnStateChanged(code, previous, flag);
}

CGPPoint CWidgetSeatTreeNode::AncestorsOffset()
{
    int64_t x = 0;
    int64_t y = 0;
    for (CWidgetSeatTreeNode* parent = m_parent; parent != nullptr && parent != this;
         parent = parent->m_parent) {
        const CGPRect rect = SubtreeRectOf(parent->m_subtree);
        x += rect.left;
        y += rect.top;
    }
    return CGPPoint(ClampToCoord(x), ClampToCoord(y));
}

void CWidgetSeatTreeNode::GetOwnRect(CGPRect* out)
{
    if (out == nullptr)
        return;
    CWidgetSeatListNode::GetOwnRect(out);
    const CGPPoint offset = AncestorsOffset();
    out->left = AddCoord(out->left, offset.x);
    out->right = AddCoord(out->right, offset.x);
    out->top = AddCoord(out->top, offset.y);
    out->bottom = AddCoord(out->bottom, offset.y);
}

void CWidgetSeatTreeNode::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (code == kRequestFindRect && request != nullptr) {
        const CGPPoint offset = AncestorsOffset();
        request->point = CGPPoint(AddCoord(request->point.x, offset.x), AddCoord(request->point.y, offset.y));
    }
    CWidgetSeatListNode::BubbleRequest(code, request);
}

namespace RowPlacement {

namespace {

void AlignSpan(uint8_t align, int32_t* nearEdge, int32_t* farEdge, int32_t size)
{
    const int64_t space = static_cast<int64_t>(*farEdge) - *nearEdge;
    int64_t start = *nearEdge;
    if (align == 2 || align == 5 || (align == 7 && size < space))
        start += (space - size) / 2;
    else if (align == 3)
        start += space - size;
    *nearEdge = ClampToCoord(start);
    *farEdge = AddCoord(*nearEdge, size);
}

} // namespace

void AlignHorz(uint8_t align, CGPRect* rect, int32_t width)
{
    if (rect != nullptr)
        AlignSpan(align, &rect->left, &rect->right, width);
}

void AlignVert(uint8_t align, CGPRect* rect, int32_t height)
{
    if (rect != nullptr)
        AlignSpan(align, &rect->top, &rect->bottom, height);
}

void FireOpenChange(IGPWidgetImpl*, IGPWidgetSeatImpl* seat, uint32_t code, bool value)
{
    IGPWidgetImpl* widget = seat != nullptr ? seat->GetWidget() : nullptr;
    if (widget == nullptr)
        return;
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetBool("is_open", &value);
    bag->SetObject("seat", seat);
    widget->FireEvent(widget, code, bag.Get(), true);
}

void SetOpenWithEvents(IGPWidgetImpl* tree, IGPWidgetSeatImpl* seat, bool value, bool arrange)
{
    if (seat == nullptr || seat->IsFoldOpen() == value)
        return;
    RefPtr<IGPWidgetSeatImpl> protector(seat);
    FireOpenChange(tree, seat, kEventOpenChanging, value);
    seat->SetFoldOpen(value);
    seat->MarkDirty(true);
    if (arrange && tree != nullptr)
        tree->RequestArrange();
    FireOpenChange(tree, seat, kEventOpenChanged, value);
}

} // namespace RowPlacement
