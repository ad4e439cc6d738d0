#include "gui/widgets/lists/CWidgetSeatTreeNode.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "BD/IBDPropBag.h"
#include "common/graphics/GPCoord.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/lists/TreeRowOwner.h"
#include "gui/widgets/requests/CWidgetRequest.h"

// note [tree rows]
// In the tree's row mode the subtree lies beside the item (it follows along the
// horizontal axis), otherwise below it (along the vertical axis). A node that shows its
// subtree measures the item, then adds the subtree's extent and the gap along the following
// axis and takes the larger extent across. Its passes run the item's pass, then the subtree
// widget's pass in the node's rectangle, moved by the indent in row mode.

//
// note [subtree passes]
// The subtree widget places its nodes relative to itself, so a node that only moved leaves
// them where they are: the subtree's pass on an axis runs again only when the node gives it
// another size, or when something in it changed since its last pass on that axis (a node
// below marked dirty, a request or a size-cache drop through the subtree widget, which
// the tree reports with MarkSubtreeStale). A subtree that was not shown runs again. The
// pass it skips still counts its hover level, as a skipped seat does. One change in a
// large tree so re-arranges the changed branch and its ancestors, not every open branch.
//
// note [row placement]
// A node's row holds the item and, while the node shows its subtree, the subtree after it
// along the following axis (horizontal in row mode, else vertical). Placing a widget in
// the row: with the flag, a subtree's row first starts after the node's indent (on the
// horizontal axis, as the subtree's pass in row mode). A node that shows no subtree leaves
// the row to whichever widget asks. Otherwise the subtree gets the rest of the row after the
// item's preferred extent and the gap, clamped to the row's end (an empty span at the end
// when the item fills the row); any other widget gets the item's part: the row's start plus
// the item's preferred extent along the following axis. The aligned variant then aligns
// the item's part by the row's code on both axes (across by the item's size; along too
// when the node shows no subtree), as GetRowAlignOffset measures it.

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

uint8_t CWidgetSeatTreeNode::GetFollowingAxis()
{
    TreeRowOwner* tree = GetTree();
    return tree != nullptr && tree->IsRowMode() ? 0 : 1;
}

void CWidgetSeatTreeNode::MeasureItem(ArrangeContext* context, int32_t size[2])
{
    size[0] = 0;
    size[1] = 0;
    if (IGPWidgetImpl* item = GetWidget())
        item->MeasureSize(context, &size[0], &size[1]);
}

int32_t CWidgetSeatTreeNode::GetFixedSize(bool clampFlag, uint8_t axis, bool tellWidget)
{
    int32_t value = GetFixedValue(axis);
    IGPWidgetImpl* widget = GetWidget();
    if (tellWidget && widget != nullptr)
        widget->OnSeatClamp(&value, axis, clampFlag);
    const uint8_t along = GetFollowingAxis();
    value = axis == 0 ? RowPlacement::ClampWithSubtreeA(this, m_subtree, along, value)
                      : RowPlacement::ClampWithSubtreeB(this, m_subtree, along, value);
    return ClampToBounds(axis, value);
}

void CWidgetSeatTreeNode::GetRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl* widget, uint32_t)
{
    GetRowRect(out, context, widget);
}

void CWidgetSeatTreeNode::GetRowRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl* widget)
{
    if (out == nullptr)
        return;
    GetRectThrough(out, context != nullptr ? &context->recorders : nullptr);
    int32_t item[2];
    MeasureItem(context, item);
    RowPlacement::PlaceInRow(this, m_subtree, out, GetFollowingAxis(), false, item[0], item[1], widget);
}

void CWidgetSeatTreeNode::GetRowRectInDraw(WidgetDrawContext* context, const CGPPoint& origin, CGPRect* out,
                                           CGPPoint* outOrigin)
{
    if (out != nullptr) {
        GetRowRect(out, nullptr, GetWidget());
        out->Offset(origin.x, origin.y);
    }
    if (outOrigin != nullptr) {
        const CGPPoint by = context != nullptr ? context->origin : CGPPoint();
        *outOrigin = CGPPoint(AddCoord(origin.x, by.x), AddCoord(origin.y, by.y));
    }
}

void CWidgetSeatTreeNode::ComputeSeatRect(ArrangeContext* context, CGPRect* saved)
{
    CWidgetSeatListNode::ComputeSeatRect(context, saved);
    if (context == nullptr || GetWidget() == nullptr || !ShowsSubtree())
        return;
    int32_t item[2];
    MeasureItem(context, item);
    if (GetFollowingAxis() == 0)
        context->rect.right = AddCoord(context->rect.left, item[0]);
    else
        context->rect.bottom = AddCoord(context->rect.top, item[1]);
}

void CWidgetSeatTreeNode::AfterDraw(WidgetDrawContext* context)
{
    TreeRowOwner* tree = GetTree();
    if (context != nullptr && tree != nullptr && !tree->DrawsRows() && GetWidget() != nullptr) {
        int32_t item[2];
        MeasureItem(nullptr, item);
        RowPlacement::PlaceInRowAligned(this, m_subtree, &context->seatRect, GetFollowingAxis(), false,
                                        item[0], item[1], GetWidget(), tree->GetRowAlign());
    }
    CWidgetSeatListNode::AfterDraw(context);
}

bool CWidgetSeatTreeNode::HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out)
{
    if (event != nullptr && point != nullptr && ShowsSubtree()) {
        event->testedSeat = this;
        // The subtree part is placed without the indent that the drawing gives it below
        // the item, and no wider than the row while deeper levels may be drawn further
        // right: the point is taken back by the indent and, when it lies right of the part
        // but within the drawn reach, to the part's last column. A hit goes on to the
        // subtree, whose own nodes decide.
        CGPPoint placed = *point;
        if (GetFollowingAxis() == 1) {
            ArrangeContext frame;
            frame.recorders = event->recorders;
            CGPRect part;
            GetRect(&part, &frame, m_subtree, 1);
            const int64_t left = static_cast<int64_t>(part.left) + event->origin.x;
            const int64_t right = static_cast<int64_t>(part.right) + event->origin.x - 1;
            int64_t shifted = static_cast<int64_t>(point->x) - GetIndentAtTop(true);
            if (shifted > right && point->x < left + DrawnReach())
                shifted = right;
            placed.x = ClampToCoord(shifted);
        }
        if (HitTestWidget(m_subtree, &placed, event, out)) {
            event->forwardTarget = m_subtree;
            return true;
        }
    }
    return CWidgetSeatListNode::HitTest(point, event, out);
}

int64_t CWidgetSeatTreeNode::DrawnReach()
{
    // Walked with a list of its own: a tree may be deeper than the stack allows.
    std::vector<std::pair<CWidgetSeatTreeNode*, int64_t>> open;
    if (ShowsSubtree())
        open.emplace_back(this, GetIndentAtTop(true));
    int64_t reach = 0;
    while (!open.empty()) {
        const auto [node, indent] = open.back();
        open.pop_back();
        IteratorGuard seats(node->m_subtree->NewSeatIterator(0));
        if (!seats)
            continue;
        for (seats->First(0); !seats->IsEnd(0); seats->Next()) {
            auto* child = dynamic_cast<CWidgetSeatTreeNode*>(static_cast<IQXVObject*>(seats->GetCurrent()));
            if (child == nullptr)
                continue;
            CGPRect row;
            child->GetOwnRect(&row);
            reach = std::max(reach, indent + row.right);
            if (child->ShowsSubtree())
                open.emplace_back(child, indent + child->GetIndentAtTop(true));
        }
    }
    return reach;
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

// See note [subtree passes].
void CWidgetSeatTreeNode::ArrangeSubtree(ArrangeContext* context, ArrangeContext* pass, bool vertical)
{
    const int axis = vertical ? 1 : 0;
    if (context == nullptr || !ShowsSubtree()) {
        m_subtreePassSize[axis][0] = m_subtreePassSize[axis][1] = -1;
        return;
    }
    CGPRect own;
    GetOwnRect(&own);
    TreeRowOwner* tree = GetTree();
    if (tree != nullptr && tree->IsRowMode())
        own.left = AddCoord(own.left, GetIndent());
    int32_t(&size)[2] = m_subtreePassSize[axis];
    if (!m_subtreeStale[axis] && size[0] == own.Width() && size[1] == own.Height()) {
        if (vertical)
            m_subtree->AddHoverLevel(context);
        return;
    }
    m_subtreeStale[axis] = false;
    size[0] = own.Width();
    size[1] = own.Height();
    const CGPRect saved = context->rect;
    IQXVObject* adjuster = context->inheritedAdjuster;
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
        parent->MarkSubtreeStale();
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

CGPPoint CWidgetSeatTreeNode::LevelsOffset()
{
    // A level keeps no place of its own: it lies where its node's row puts it, after the
    // item and the gap, and indented while it lies below the item (as the hit test and the
    // drawing place it).
    int64_t x = 0;
    int64_t y = 0;
    for (CWidgetSeatTreeNode* parent = m_parent; parent != nullptr && parent != this;
         parent = parent->m_parent) {
        CGPRect part;
        parent->GetRect(&part, nullptr, parent->m_subtree, 1);
        x += part.left;
        y += part.top;
        if (parent->GetFollowingAxis() == 1)
            x += parent->GetIndentAtTop(true);
    }
    return CGPPoint(ClampToCoord(x), ClampToCoord(y));
}

void CWidgetSeatTreeNode::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (code == kRequestFindRect && request != nullptr) {
        const CGPPoint offset = AncestorsOffset();
        request->point = CGPPoint(AddCoord(request->point.x, offset.x), AddCoord(request->point.y, offset.y));
    }
    // The levels pass a request straight to the tree, so the node adds where its level lies.
    if ((code == kRequestRectInWindow || code == kRequestRectInRoot) && request != nullptr) {
        const CGPPoint offset = LevelsOffset();
        request->rect.Offset(offset.x, offset.y);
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

namespace RowPlacement {

namespace {

int32_t ClampWithSubtree(CWidgetSeatTreeNode* seat, IGPWidgetImpl* subtree, uint8_t axis, uint8_t along,
                         int32_t value)
{
    if (axis != along || seat == nullptr || subtree == nullptr || !seat->ShowsSubtree())
        return value;
    int32_t size[2] = {0, 0};
    subtree->MeasureSize(nullptr, &size[0], &size[1]);
    return AddCoord(value, static_cast<int64_t>(size[axis]) + seat->GetSubtreeGap());
}

} // namespace

// See note [row placement].
void PlaceInRow(CWidgetSeatTreeNode* seat, IGPWidgetImpl* subtree, CGPRect* row, uint8_t axis, bool flag,
                int32_t itemWidth, int32_t itemHeight, IGPWidgetImpl* target)
{
    if (seat == nullptr || row == nullptr)
        return;
    const bool toSubtree = target != nullptr && target == subtree;
    if (toSubtree && flag)
        row->left = std::min(AddCoord(row->left, seat->GetIndent()), row->right);
    if (!seat->ShowsSubtree())
        return;
    int32_t* nearEdge = axis == 0 ? &row->left : &row->top;
    int32_t* farEdge = axis == 0 ? &row->right : &row->bottom;
    const int32_t item = axis == 0 ? itemWidth : itemHeight;
    if (toSubtree)
        *nearEdge = ClampToCoord(
            std::min<int64_t>(static_cast<int64_t>(*nearEdge) + item + seat->GetSubtreeGap(), *farEdge));
    else
        *farEdge = AddCoord(*nearEdge, item);
}

void PlaceInRowAligned(CWidgetSeatTreeNode* seat, IGPWidgetImpl* subtree, CGPRect* row, uint8_t axis,
                       bool flag, int32_t itemWidth, int32_t itemHeight, IGPWidgetImpl* target, uint8_t align)
{
    PlaceInRow(seat, subtree, row, axis, flag, itemWidth, itemHeight, target);
    if (seat == nullptr || row == nullptr || (target != nullptr && target == subtree) || align == 0)
        return;
    AlignHorz(align, row, itemWidth);
    AlignVert(align, row, itemHeight);
}

int32_t ClampWithSubtreeA(CWidgetSeatTreeNode* seat, IGPWidgetImpl* subtree, uint8_t axis, int32_t value)
{
    return ClampWithSubtree(seat, subtree, 0, axis, value);
}

int32_t ClampWithSubtreeB(CWidgetSeatTreeNode* seat, IGPWidgetImpl* subtree, uint8_t axis, int32_t value)
{
    return ClampWithSubtree(seat, subtree, 1, axis, value);
}

void CopyOpenState(uint32_t code, IQXVObject* named, bool* value)
{
    if (code == 2)
        CopyOpenStateOf(dynamic_cast<IGPWidgetSeatImpl*>(named), value);
}

void CopyOpenStateOf(IGPWidgetSeatImpl* seat, bool* value)
{
    if (seat != nullptr && value != nullptr && *value != seat->IsFoldOpen())
        *value = seat->IsFoldOpen();
}

} // namespace RowPlacement
