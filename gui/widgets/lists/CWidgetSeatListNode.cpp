/*
 * Implements the nodes of a seat ring: ordinary seats, the sentinel, ellipsis seats and the
 * continuation seats of a broken widget. Nodes link themselves without touching reference counts,
 * and take the sentinel's address from the node they are linked before. Clearing a seat informs
 * its neighbours through the links, so it has to happen while the seat is still in its ring.
 * Measuring, arranging and drawing go to the seat base inside a break-point frame. SplitToFit adds
 * continuation seats, and clearing the seat or its overflow removes them again; after drawing, a
 * node lets its neighbours adjust the clip for an ellipsis.
 */
#include "gui/widgets/lists/CWidgetSeatListNode.h"

#include <climits>
#include <new>
#include <utility>

#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/fold/CLWFold.h"
#include "gui/widgets/lists/ListNodeBreakFrame.h"
#include "gui/widgets/lists/WidgetEllipsisCallback.h"

// note [cut parts]
// SetCutPart (axis, start, length, total, other seat) with a positive length folds part of
// the seat's widget away: a fold decoration takes the seat's widget as its inner widget and
// holds, in its first fold node, the widget taken out of the other seat; the other seat
// leaves the list when it is an ellipsis; the axis' stored size becomes total - length.
// The fold's range runs along x for the horizontal axis (index 0) and along y for the
// vertical one. Without a length only an ellipsis other seat leaves the list.
// SetEllipsisSeat (seat or null) undoes it: the widget of the fold's first node moves into
// the given seat, and the fold's inner widget is seated here again.

namespace {

constexpr uint32_t kEllipsisSide = 0x1;
constexpr uint32_t kEllipsisHorizontal = 0x2;
// The extent shares a 32-bit word with two flag bits, which leaves it 30 bits: this limit shifted
// left by 2 gives 0xFFFFFFFC and still fits.
constexpr int32_t kEllipsisExtentMax = 0x3FFFFFFF;

CWidgetSeatListNode* AsListNode(IGPWidgetSeatImpl* seat)
{
    return dynamic_cast<CWidgetSeatListNode*>(seat);
}

} // namespace

CWidgetSeatListNode::CWidgetSeatListNode(IGPWidget2* owner, uint32_t count, bool sentinel)
    : IGPWidgetSeatImpl(owner, count)
{
    PutNodeBit(kListNodeCounted, true);
    if (sentinel) {
        // IsSentinel tests for exactly this left value, so no ordinary node may store it. The ring
        // pointer to itself is what nodes linked in front of the sentinel copy.
        SetOwnRect(CGPRect(INT_MAX, 0, 0, 0));
        m_ring = this;
    }
}

// The links and the ring pointer are not copied: the clone stands alone, with a null ring, until
// LinkBefore places it.
CWidgetSeatListNode::CWidgetSeatListNode(CWidgetSeatListNode& source, IGPWidget2* owner)
    : IGPWidgetSeatImpl(source, owner), m_bulkHidden(source.m_bulkHidden),
      m_hitsInStoredRect(source.m_hitsInStoredRect)
{
}

bool CWidgetSeatListNode::IsHidden(bool horizontal)
{
    return IsHiddenInBulk(horizontal) || IGPWidgetSeatImpl::IsHidden(horizontal);
}

void CWidgetSeatListNode::SetHiddenInBulk(bool horizontal, bool hidden)
{
    // Each axis has its own bit, 1 for horizontal and 2 for vertical: with both hidden (3),
    // showing the vertical axis leaves 1.
    m_bulkHidden = static_cast<uint8_t>(hidden ? (m_bulkHidden | BulkBit(horizontal))
                                               : (m_bulkHidden & ~BulkBit(horizontal)));
}

IGPWidgetSeatImpl* CWidgetSeatListNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatListNode(*this, owner);
}

void CWidgetSeatListNode::PutNodeBit(uint16_t bit, bool on)
{
    SetNodeBits(on ? (GetNodeBits() | bit) : (GetNodeBits() & ~bit));
}

IGPWidgetImpl* CWidgetSeatListNode::OwnerImpl()
{
    return static_cast<IGPWidgetImpl*>(GetOwner());
}

// The node must be alone, otherwise its old neighbours would go on pointing at it. Linking B in
// front of sentinel S in the ring S, A makes A's next B and S's previous B. The position's
// previous link is overwritten last because the line before still needs it.
void CWidgetSeatListNode::LinkBefore(CWidgetSeatListNode* position)
{
    m_prev = position->m_prev;
    m_next = position;
    position->m_prev->m_next = this;
    position->m_prev = this;
    // A sentinel keeps itself as its ring; another node takes the position's, which is null in a
    // ring without a sentinel.
    if (m_ring != this)
        m_ring = position->m_ring;
}

// A lone node comes out unchanged, as its neighbours are itself. A sentinel keeps its ring
// pointer, while other nodes lose theirs, so that Contains no longer finds them.
void CWidgetSeatListNode::Unlink()
{
    m_prev->m_next = m_next;
    m_next->m_prev = m_prev;
    m_prev = this;
    m_next = this;
    if (m_ring != this)
        m_ring = nullptr;
}

IGPWidgetSeatImpl* CWidgetSeatListNode::FindSentinel()
{
    if (IsSentinel())
        return this;
    for (CWidgetSeatListNode* node = m_next; node != this; node = node->m_next) {
        if (node->IsSentinel())
            return node;
    }
    return nullptr;
}

int32_t CWidgetSeatListNode::GetPosition()
{
    // Counts backwards to the sentinel, so the first node answers 0 and the third 2. Ellipsis and
    // continuation seats count too; in a ring without a sentinel the walk ends on returning to
    // this node.
    int32_t position = 0;
    for (CWidgetSeatListNode* node = m_prev; node != this && !node->IsSentinel(); node = node->m_prev)
        ++position;
    return position;
}

IGPWidgetSeatImpl* CWidgetSeatListNode::GetPrevSeat(bool self)
{
    if (m_prev == this || m_prev->IsSentinel())
        return self ? this : nullptr;
    return m_prev;
}

IGPWidgetSeatImpl* CWidgetSeatListNode::GetNextSeat(bool self)
{
    if (m_next == this || m_next->IsSentinel())
        return self ? this : nullptr;
    return m_next;
}

IGPWidgetSeatImpl* CWidgetSeatListNode::GetSeatOrder(bool horizontal)
{
    IGPWidget2* owner = GetOwner();
    if (owner == nullptr)
        return nullptr;
    const uint8_t direction = owner->GetDirection();
    // Direction 0 has an order on the horizontal axis only and direction 1 on the vertical only;
    // other combinations answer null, as does the last seat.
    if (direction > 1 || (direction == 0) != horizontal)
        return nullptr;
    return GetNextSeat(false);
}

bool CWidgetSeatListNode::IsCollapsed(uint8_t axis)
{
    return (GetNodeBits() & (axis != 0 ? kListNodeCollapsedV : kListNodeCollapsedH)) != 0;
}

void CWidgetSeatListNode::SetCollapsed(uint8_t axis, bool collapsed)
{
    PutNodeBit(axis != 0 ? kListNodeCollapsedV : kListNodeCollapsedH, collapsed);
}

uint8_t CWidgetSeatListNode::GetAccumulateMode()
{
    return static_cast<uint8_t>((GetNodeBits() & kListNodeAccumulate) >> 12);
}

void CWidgetSeatListNode::SetAccumulateMode(uint8_t mode)
{
    // Only the two low bits of the mode are kept, so 5 is stored as 1.
    SetNodeBits(static_cast<uint16_t>((GetNodeBits() & ~kListNodeAccumulate) | ((mode & 3u) << 12)));
}

bool CWidgetSeatListNode::IsFoldMarker(uint32_t kind)
{
    if (kind == kFoldMarkerOverflow && (GetNodeBits() & kListNodeOverflow) != 0)
        return true;
    return IGPWidgetSeatImpl::IsFoldMarker(kind);
}

void CWidgetSeatListNode::SetOverflow(bool overflow)
{
    // Continuations go before the bit is cleared, so a seat without overflow does not keep seats
    // for a broken rest.
    if (!overflow)
        RemoveContinuations();
    PutNodeBit(kListNodeOverflow, overflow);
}

void CWidgetSeatListNode::RemoveContinuations()
{
    IGPWidgetImpl* owner = OwnerImpl();
    if (owner == nullptr)
        return;
    // Continuations stand directly behind the seat they continue, so the walk ends at the first
    // other node. After RemoveSeat, next is compared by address only, as the node may be gone.
    while (m_next != this && m_next->IsBreakPoint()) {
        CWidgetSeatListNode* next = m_next;
        owner->RemoveSeat(next);
        if (m_next == next)
            break; // the owner kept it: stop rather than ask again
    }
}

void CWidgetSeatListNode::ClearChild()
{
    // The widget and the owner are called below and may drop references to this seat; the
    // protector keeps it alive until the base has cleared it.
    RefPtr<CWidgetSeatListNode> protector(this);
    if (IGPWidgetImpl* widget = GetWidget())
        widget->OnSeatLeaving(this);
    RemoveContinuations();
    if (GetChainFlag()) {
        // Followers are told in ring order until one answers true; the walk in the other direction
        // ends in the same way.
        for (CWidgetSeatListNode* node = m_next; node != this && !node->IsSentinel(); node = node->m_next) {
            IGPWidgetImpl* follower = node->GetWidget();
            if (follower != nullptr && follower->OnNeighbourLeaving(this))
                break;
        }
        // A marked seat may be the last item a widget before it keeps without a reference.
        for (CWidgetSeatListNode* node = m_prev; node != this && !node->IsSentinel(); node = node->m_prev) {
            IGPWidgetImpl* keeper = node->GetWidget();
            if (keeper != nullptr && keeper->OnMarkedSeatCleared(node, this))
                break;
        }
    }
    IGPWidgetSeatImpl::ClearChild();
}

void CWidgetSeatListNode::PlaceEllipsisAt(IGPWidgetSeatImpl* anchor, bool horizontal, int32_t extent,
                                          bool after)
{
    CWidgetSeatListNode* placed = this;
    CWidgetSeatListNode* at = AsListNode(anchor);
    // An anchor that is another list node makes this seat move next to it. With no such anchor,
    // this seat is itself the anchor and a new ellipsis seat is made beside it.
    if (at != nullptr && at != this) {
        if (IsLinked())
            Unlink(); // keeps the reference it was linked with
        else
            AddRef();
    } else {
        placed = new (std::nothrow) CWidgetSeatEllipsis(GetOwner(), 1);
        if (placed == nullptr)
            return;
        at = this;
    }
    // Read after the unlinking above, so at's next node cannot be this seat. Linking in front of
    // that next node puts the ellipsis directly behind at.
    placed->LinkBefore(after ? at->m_next : at);
    placed->SetEllipsisFlags(horizontal, after, extent);
}

void CWidgetSeatListNode::ResetEllipsis()
{
    if (!IsLinked())
        return;
    // Unlinking comes first so that no neighbour points at the node when the ring's reference is
    // released, which may destroy it. A lone node returned earlier, so a repeated call does not
    // release twice.
    Unlink();
    Release();
}

void CWidgetSeatListNode::MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // The frame lives until the method returns and so spans the base's whole call; the arrange
    // passes and Draw rely on the same scope.
    ListNodeBreakFrame frame(this, context);
    IGPWidgetSeatImpl::MeasureSeat(context, width, height);
}

void CWidgetSeatListNode::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    ListNodeBreakFrame frame(this, context);
    IGPWidgetSeatImpl::DoHorzArrange(context, parent);
}

void CWidgetSeatListNode::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    ListNodeBreakFrame frame(this, context);
    IGPWidgetSeatImpl::DoVertArrange(context, parent);
}

bool CWidgetSeatListNode::Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context,
                               bool throughTie)
{
    ListNodeBreakFrame frame(this, context);
    return IGPWidgetSeatImpl::Draw(surface, clip, context, throughTie);
}

// The previous node is asked with after false and moves the clip's near edge; the next is asked
// with true and moves the far edge. A lone node would ask itself, hence the tests.
void CWidgetSeatListNode::AfterDraw(WidgetDrawContext* context)
{
    if (m_prev != this)
        m_prev->ReserveEllipsis(context, false);
    if (m_next != this)
        m_next->ReserveEllipsis(context, true);
}

// Offers the widget a break at the limit first; a returned state becomes a continuation seat
// behind this one. Only without a state is the seat tested for overflow. True means that the seat
// was marked as overflowing.
bool CWidgetSeatListNode::SplitToFit(SeatFitRecord* record, int32_t* width, int32_t* height)
{
    if (record == nullptr || width == nullptr || height == nullptr)
        return false;
    IGPWidgetImpl* widget = GetWidget();
    IQXVObject* state = widget != nullptr ? widget->BreakAt(static_cast<uintptr_t>(record->limit),
                                                            reinterpret_cast<uintptr_t>(record), 0)
                                          : nullptr;
    if (state != nullptr) {
        auto* rest = new (std::nothrow) CWidgetSeatListNodeContinue(GetOwner(), 1, state);
        if (rest == nullptr) {
            // No continuation seat exists to adopt the state, so its reference is given up here.
            state->Release();
            return false;
        }
        if (IGPWidgetImpl* owner = OwnerImpl())
            owner->InsertSeatAfter(this, rest);
        if (!rest->IsLinked())
            rest->Release(); // no list took it
        // The size is measured again now that the widget is broken; for a vertical axis width and
        // height are exchanged, so that the first value is again the one along the axis.
        MeasureSeat(record->context, width, height);
        if (record->vertical)
            std::swap(*width, *height);
        return false;
    }
    // A seat at start 0 is not marked, however large it is. Start 80 with size 30 and limit 100
    // gives 110 and overflows. The sum is taken in 64 bits so that large coordinates cannot wrap.
    if (record->start > 0 && static_cast<int64_t>(record->start) + *width > record->limit) {
        SetOverflow(true);
        return true;
    }
    return false;
}

void CWidgetSeatListNode::SetDisplayRange(CWidgetSeatListNode* first, uint8_t display,
                                          CWidgetSeatListNode* last)
{
    if (first == nullptr)
        return;
    CWidgetSeatListNode* node = first->IsSentinel() ? first->m_next : first;
    CWidgetSeatListNode* const start = node;
    // A null last runs to the end of the list, and an empty list changes nothing. Comparing with
    // the starting node ends the walk in a ring without a sentinel.
    while (!node->IsSentinel()) {
        node->SetDisplay(display);
        if (node == last || node->m_next == start)
            break;
        node = node->m_next;
    }
}

CWidgetSeatEllipsis::CWidgetSeatEllipsis(CWidgetSeatEllipsis& source, IGPWidget2* owner)
    : CWidgetSeatListNode(source, owner),
      m_ellipsisFlags(source.m_ellipsisFlags & (kEllipsisSide | kEllipsisHorizontal))
{
}

IGPWidgetSeatImpl* CWidgetSeatEllipsis::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatEllipsis(*this, owner);
}

void CWidgetSeatEllipsis::SetEllipsisFlags(bool horizontal, bool side, int32_t extent)
{
    const auto bounded =
        static_cast<uint32_t>(extent < 0 ? 0 : (extent > kEllipsisExtentMax ? kEllipsisExtentMax : extent));
    // A horizontal ellipsis on the far side with extent 10 gives 1 + 2 + 40 = 43;
    // GetEllipsisExtent reads that back as -10 for the same axis and side, and as 0 for others.
    m_ellipsisFlags = (side ? kEllipsisSide : 0) | (horizontal ? kEllipsisHorizontal : 0) | (bounded << 2);
}

int32_t CWidgetSeatEllipsis::GetEllipsisExtent(bool horizontal, bool side)
{
    const bool mySide = (m_ellipsisFlags & kEllipsisSide) != 0;
    const bool myAxis = (m_ellipsisFlags & kEllipsisHorizontal) != 0;
    if (side != mySide || horizontal != myAxis)
        return 0;
    const auto extent = static_cast<int32_t>(m_ellipsisFlags >> 2);
    return mySide ? -extent : extent;
}

void CWidgetSeatEllipsis::ReserveEllipsis(WidgetDrawContext* context, bool after)
{
    if (context == nullptr)
        return;
    const bool horizontal = (m_ellipsisFlags & kEllipsisHorizontal) != 0;
    WidgetEllipsisCallback* callback = context->ellipsis[horizontal ? 0 : 1];
    if (callback == nullptr)
        return;
    int32_t first = 0;
    int32_t second = 0;
    callback->GetRoom(&first, &second);
    // The clip edge is replaced, not narrowed: with origin x 100 and a first room of 20, a
    // following horizontal ellipsis sets the right edge to 120. The preceding one uses the second
    // room for the left edge.
    const int32_t base = horizontal ? context->origin.x : context->origin.y;
    if (after)
        (horizontal ? context->clip.right : context->clip.bottom) = AddCoord(base, first);
    else
        (horizontal ? context->clip.left : context->clip.top) = AddCoord(base, second);
}

CWidgetSeatListNodeContinue::CWidgetSeatListNodeContinue(IGPWidget2* owner, uint32_t count, IQXVObject* state)
    : CWidgetSeatListNode(owner, count), m_state(RefPtr<IQXVObject>::Adopt(state))
{
}

CWidgetSeatListNodeContinue::CWidgetSeatListNodeContinue(CWidgetSeatListNodeContinue& source,
                                                         IGPWidget2* owner)
    : CWidgetSeatListNode(source, owner), m_state(source.m_state)
{
}

IGPWidgetSeatImpl* CWidgetSeatListNodeContinue::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatListNodeContinue(*this, owner);
}

IGPWidgetImpl* CWidgetSeatListNodeContinue::GetWidget()
{
    // The previous node may be a continuation too; each passes the question on, so a chain answers
    // with the widget that was broken.
    return IsLinked() ? Prev()->GetWidget() : nullptr;
}

CSeatArrangeInfo* CWidgetSeatListNodeContinue::GetArrangeInfo()
{
    return IsLinked() ? Prev()->GetArrangeInfo() : CWidgetSeatListNode::GetArrangeInfo();
}

uint8_t CWidgetSeatListNodeContinue::GetAlign(bool horizontal)
{
    return IsLinked() ? Prev()->GetAlign(horizontal) : 1;
}

void CWidgetSeatListNode::SetCutPart(uint8_t axis, int32_t start, int32_t length, int32_t total,
                                     IGPWidgetSeatImpl* other)
{
    // Resetting an ellipsis releases the ring's reference to it, so other is held until the end.
    RefPtr<IGPWidgetSeatImpl> keepOther(other);
    if (length <= 0) {
        if (other != nullptr && other->IsEllipsisSeat())
            other->ResetEllipsis();
        return;
    }
    RefPtr<CWidgetSeatListNode> protector(this);
    RefPtr<IGPWidgetImpl> taken;
    // The widget is taken out before other is reset, since an ellipsis seat leaves the list there.
    if (other != nullptr)
        taken = RefPtr<IGPWidgetImpl>::Adopt(other->TakeWidget());
    RefPtr<IGPWidgetImpl> former = RefPtr<IGPWidgetImpl>::Adopt(TakeWidget());
    if (other != nullptr && other->IsEllipsisSeat())
        other->ResetEllipsis();
    // A total of 200 with 60 folded away stores 140.
    SetSize(axis, ClampToCoord(static_cast<int64_t>(total) - length));
    RefPtr<CLWFold> fold = RefPtr<CLWFold>::Adopt(new (std::nothrow) CLWFold(former.Get(), 1));
    if (!fold) {
        // Without a fold, the former widget goes back into this seat.
        SetWidget(former.Get());
        return;
    }
    SetWidget(fold.Get());
    fold->AddFold(axis == 0 ? kFoldAlongX : kFoldAlongY, static_cast<uint32_t>(start < 0 ? 0 : start),
                  static_cast<uint32_t>(length), taken.Get(), false);
    fold->SetOption(1);
}

void CWidgetSeatListNode::SetEllipsisSeat(IGPWidgetSeatImpl* seat)
{
    // Holds the fold while its parts are moved out and this seat gets another widget. A seat whose
    // widget is not a fold has nothing to undo.
    RefPtr<CLWFold> fold(dynamic_cast<CLWFold*>(GetWidget()));
    if (!fold)
        return;
    if (CLWFold::CFoldNode* first = fold->GetFirstFold(); first != nullptr && seat != nullptr) {
        RefPtr<IGPWidgetImpl> moved = RefPtr<IGPWidgetImpl>::Adopt(first->TakeWidget());
        seat->SetWidget(moved.Get());
    }
    // The inner widget leaves the fold before it is seated here, in the place the fold had.
    RefPtr<IGPWidgetImpl> inner = RefPtr<IGPWidgetImpl>::Adopt(fold->TakeInnerWidget());
    SetWidget(inner.Get());
}
