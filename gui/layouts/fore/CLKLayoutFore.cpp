#include "gui/layouts/fore/CLKLayoutFore.h"

#include <new>
#include <vector>

#include "GP/IGPLayouterFore.h"
#include "GP/IGPSeatRecorder.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/layouts/fore/CWidgetSeatForeNode.h"
#include "gui/layouts/fore/CWidgetSeatForeNodeUserPtr.h"
#include "gui/layouts/lists/LayouterSlot.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/layouters/CLQForeLayouterDefault.h"
#include "gui/widgets/lists/CWidgetSeatList.h"

// note [fore layout]
// The seat list is the stacking order, the first seat the front. Divider seats (no widget,
// divider bit) end groups: the layout starts with one, and a shown top-group seat keeps
// one right after it. Walks from the front treat a divider as the end of the front group
// once a shown seat was passed, so the leading divider ends nothing.
//
// note [fore activation]
// Activating seat S (inside an arrange batch):
// 1. An exclusive S first takes the active bit from every other active seat, in stacking
//    order: each is told code 5 (1, 0), and, unless silent, its widget then gets event 9.
// 2. The walk from the front finds S within the front group and moves it right behind the
//    last divider passed (the front of its group). An S that was not active becomes
//    active, is told code 5 (0, 1), gets event 10 unless silent, and joins activeSeats.
//    An already active S only moves.
// Deactivating: an active S loses the bit, is told (1, 0), gets event 9 unless silent, and
// leaves activeSeats. Either way the layout asks for a deferred redraw.
// activeSeats holds seat addresses uncounted; a seat that leaves the layout by any path
// (RemoveSeat, the drop-all, the layout's end) leaves the list first through ForgetSeat,
// so the list never names a freed seat.
//
// note [fore seat settings]
// At the start of the horizontal pass, each seat whose place changed (placeDirty) records
// its place for the layouter: a float rectangle (GetFloatRect: a set position moves it, and
// an empty one becomes the position plus the measured size) is recorded on both axes with
// the size modes reset; without a position and without a rectangle nothing is recorded.
// Then an anchored seat takes its arrange types: anchor 0 or 7 both axes, 1 the vertical
// one, each 7 ("fill") with the fill flag, else 2 (a share of the layout). The layouter
// sizes and aligns only seats that are maximized or anchored this way (the seat answers
// its arrange record only then); the others keep their recorded rectangles.
//
// note [fore child drags]
// A child that drags its own seat (a dragger moving or resizing it, as a frame does) hands
// the dragged rectangle, in the layout's coordinates, to MoveChildSeat at every step and at
// the end. The layout floats the child there: when the normalised rectangle differs from
// where the seat stands, it becomes the seat's rectangle (SetSeatRect, which ends a
// maximized state) and the layout asks for arrangement. A mover whose own seat is not one
// of this layout's is not answered, so the caller's own handling applies.
//
// note [fore hit testing]
// Seats are tried from the front; a divider ends the search once a shown seat was tried.
// Only shown seats that are not minimized are tested. A hit by a press (input kind 1 or 2)
// on a seat without noActivate activates it in place (not silent); a kind-1 press then
// answers null, as it only activates.

namespace {

int CompareSeatAddresses(const uintptr_t* key, const uintptr_t* element)
{
    return (*key > *element) - (*key < *element);
}

uintptr_t AddressOf(IGPWidgetSeatImpl* seat)
{
    return reinterpret_cast<uintptr_t>(seat);
}

// The maximize bits an axis names; 0 for an axis other than 0, 1 and 7.
uint32_t MaxBitsOf(uint8_t axis)
{
    switch (axis) {
    case kForeAxisHorz:
        return kForeMaxHorz;
    case kForeAxisVert:
        return kForeMaxVert;
    case kForeAxisBoth:
        return kForeMaxHorz | kForeMaxVert;
    default:
        return 0;
    }
}

// The share of the layout a maximized axis takes: all of it, per ten thousand.
constexpr int32_t kWholeShare = 10000;

} // namespace

CLKLayoutFore::CLKLayoutFore() : CLQWidgetList(1), m_activeSeats(CompareSeatAddresses)
{
    (void)InsertDivider(nullptr);
}

CLKLayoutFore::CLKLayoutFore(CLKLayoutFore& source, uint32_t initialCount)
    : CLQWidgetList(source, initialCount), m_activeSeats(CompareSeatAddresses)
{
    CopyLayouterSlot(*this, source, m_layouter, source.m_layouter);
}

CLKLayoutFore::~CLKLayoutFore()
{
    // The seats are emptied by the list part after this part is gone; they leave the
    // active list and the bar now, while the layout still stands.
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node))
        if (CWidgetSeatForeNode* seat = AsFore(node))
            ForgetSeat(seat);
    SetLayouter(nullptr);
}

IQXVObject* CLKLayoutFore::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutFore(*this, 1);
}

CWidgetSeatForeNode* CLKLayoutFore::AsFore(CWidgetSeatListNode* node)
{
    return dynamic_cast<CWidgetSeatForeNode*>(node);
}

CWidgetSeatForeNode* CLKLayoutFore::ForeNode(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = AsFore(OwnNode(seat));
    return node != nullptr && !node->HasForeFlag(kForeDivider) ? node : nullptr;
}

IGPWidgetSeatImpl* CLKLayoutFore::NewSeat(bool userPointer)
{
    if (userPointer)
        return new (std::nothrow) CWidgetSeatForeNodeUserPtr(this, 1);
    return new (std::nothrow) CWidgetSeatForeNode(this, 1);
}

CWidgetSeatForeNode* CLKLayoutFore::InsertDivider(CWidgetSeatListNode* after)
{
    auto* divider = new (std::nothrow) CWidgetSeatForeNode(this, 1);
    if (divider == nullptr)
        return nullptr;
    divider->SetForeFlag(kForeDivider, true);
    divider->SetForeFlag(kForeExclusive, false);
    CWidgetSeatListNode* before = after != nullptr ? after->Next() : SeatList().GetSentinel()->Next();
    if (!SeatList().Insert(divider, before, nullptr)) {
        divider->Release();
        return nullptr;
    }
    return divider;
}

void CLKLayoutFore::RemoveAllChildren(bool keep)
{
    RefPtr<IGPWidgetImpl> protector(this);
    CLQWidgetList::RemoveAllChildren(keep);
    (void)InsertDivider(nullptr);
}

bool CLKLayoutFore::MarkActive(CWidgetSeatForeNode* seat)
{
    const uintptr_t key = AddressOf(seat);
    return m_activeSeats.InsertSorted(&key) >= 0;
}

void CLKLayoutFore::UnmarkActive(CWidgetSeatForeNode* seat)
{
    const uintptr_t key = AddressOf(seat);
    (void)m_activeSeats.RemoveSorted(&key);
}

bool CLKLayoutFore::IsListedActive(IGPWidgetSeatImpl* seat)
{
    const uintptr_t key = AddressOf(seat);
    return m_activeSeats.FindSorted(&key, nullptr);
}

void CLKLayoutFore::ForgetSeat(CWidgetSeatForeNode* seat)
{
    if (seat == nullptr)
        return;
    UnmarkActive(seat);
    RefPtr<IGPWidgetSeatImpl> iconSeat(seat->GetIconSeat());
    seat->SetIconSeat(nullptr);
    if (iconSeat && m_minimizedBar)
        m_minimizedBar->RemoveSeat(iconSeat.Get());
}

void CLKLayoutFore::FireSeatEvent(CWidgetSeatForeNode* seat, uint32_t code)
{
    RefPtr<IGPWidgetImpl> widget(seat->GetWidget());
    if (widget)
        (void)widget->FireEvent(widget.Get(), code, nullptr, false);
    else
        (void)FireEvent(this, code, nullptr, false);
}

void CLKLayoutFore::Deactivate(CWidgetSeatForeNode* seat, bool fire)
{
    RefPtr<IGPWidgetSeatImpl> keep(seat);
    seat->SetForeFlag(kForeActive, false);
    UnmarkActive(seat);
    seat->OnStateChanged(kForeNoticeActive, 1, 0);
    if (fire)
        FireSeatEvent(seat, kEventForeDeactivated);
}

// See note [fore activation]: every other active seat loses its bit and is told before
// any event is fired, so that a handler sees the new state of all of them.
void CLKLayoutFore::DeactivateOthers(CWidgetSeatForeNode* seat, bool silent)
{
    // The active list names live seats only (see ForgetSeat); a walk of the whole list is
    // needed only to put several of them in stacking order.
    std::vector<RefPtr<IGPWidgetSeatImpl>> others;
    for (int32_t index = 0; index < m_activeSeats.GetCount(); ++index) {
        auto* other = reinterpret_cast<CWidgetSeatForeNode*>(m_activeSeats.GetAt(index));
        if (other != seat)
            others.emplace_back(other);
    }
    if (others.size() > 1) {
        others.clear();
        for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
            CWidgetSeatForeNode* other = AsFore(node);
            if (other != nullptr && other != seat && other->HasForeFlag(kForeActive))
                others.emplace_back(other);
        }
    }
    for (const RefPtr<IGPWidgetSeatImpl>& other : others) {
        auto* node = static_cast<CWidgetSeatForeNode*>(other.Get());
        node->SetForeFlag(kForeActive, false);
        UnmarkActive(node);
        node->OnStateChanged(kForeNoticeActive, 1, 0);
    }
    if (silent)
        return;
    for (const RefPtr<IGPWidgetSeatImpl>& other : others)
        FireSeatEvent(static_cast<CWidgetSeatForeNode*>(other.Get()), kEventForeDeactivated);
}

void CLKLayoutFore::BringToGroupFront(CWidgetSeatForeNode* seat, bool silent)
{
    CWidgetSeatListNode* lastDivider = nullptr;
    bool counted = false;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        CWidgetSeatForeNode* fore = AsFore(node);
        if (fore != nullptr && fore->HasForeFlag(kForeDivider)) {
            if (counted)
                return;
            lastDivider = node;
            continue;
        }
        if (node != seat) {
            counted = counted || (fore != nullptr && fore->HasForeFlag(kForeShown));
            continue;
        }
        CWidgetSeatListNode* front = lastDivider != nullptr ? lastDivider->Next() : FirstChildNode();
        if (front != seat)
            (void)SeatList().MoveBefore(seat, front);
        if (seat->HasForeFlag(kForeActive))
            return;
        seat->SetForeFlag(kForeActive, true);
        (void)MarkActive(seat);
        seat->OnStateChanged(kForeNoticeActive, 0, 1);
        if (!silent)
            FireSeatEvent(seat, kEventForeActivated);
        return;
    }
}

void CLKLayoutFore::ActivateCore(CWidgetSeatForeNode* seat, bool activate, bool silent)
{
    RefPtr<IGPWidgetSeatImpl> keep(seat);
    if (activate) {
        if (seat->HasForeFlag(kForeExclusive))
            DeactivateOthers(seat, silent);
        BringToGroupFront(seat, silent);
    } else if (seat->HasForeFlag(kForeActive)) {
        Deactivate(seat, !silent);
    }
    RedrawLater();
}

void CLKLayoutFore::ActivateSeat(IGPWidgetSeatImpl* seat, bool activate, bool silent)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    if (node == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    BeginArrangeBatch();
    ActivateCore(node, activate, silent);
    EndArrangeBatch(false);
}

void CLKLayoutFore::ShowSeat(IGPWidgetSeatImpl* seat, bool show, bool silent)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    if (node == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    node->SetForeFlag(kForeShown, show);
    PlaceDivider(node);
    ActivateSeat(node, show, silent);
}

void CLKLayoutFore::PlaceDivider(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    if (node == nullptr)
        return;
    const bool wants = node->HasForeFlag(kForeShown) && node->HasForeFlag(kForeTopGroup);
    const bool has = node->HasForeFlag(kForeOwnsDivider);
    if (wants && !has) {
        if (InsertDivider(node) != nullptr)
            node->SetForeFlag(kForeOwnsDivider, true);
        return;
    }
    if (has && !wants) {
        for (CWidgetSeatListNode* next = NextChildNode(node); next != nullptr; next = NextChildNode(next)) {
            CWidgetSeatForeNode* divider = AsFore(next);
            if (divider != nullptr && divider->HasForeFlag(kForeDivider)) {
                (void)SeatList().Remove(divider);
                break;
            }
        }
        node->SetForeFlag(kForeOwnsDivider, false);
    }
}

void CLKLayoutFore::RemoveSeat(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    if (node == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetSeatImpl> keep(node);
    const bool wasActive = node->HasForeFlag(kForeActive);
    node->SetForeFlag(kForeShown, false);
    ForgetSeat(node);
    PlaceDivider(node);
    RefPtr<IGPWidgetSeatImpl> next(NextChildNode(node));
    CLQWidgetList::RemoveSeat(node);
    CWidgetSeatForeNode* nextFore = next ? ForeNode(next.Get()) : nullptr;
    if (wasActive && nextFore != nullptr)
        ActivateSeat(nextFore, true, false);
}

void CLKLayoutFore::MinimizeSeat(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    if (node == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    node->SetForeFlag(kForeMinimized, true);
    LockRedraw();
    if (m_minimizedBar && node->GetIconWidget() != nullptr && node->GetIconSeat() == nullptr)
        node->SetIconSeat(m_minimizedBar->InsertChild(node->GetIconWidget(), false));
    ActivateSeat(node, false, false);
    UnlockRedraw();
}

void CLKLayoutFore::UnminimizeSeat(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    if (node == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    node->SetForeFlag(kForeMinimized, false);
    LockRedraw();
    RefPtr<IGPWidgetSeatImpl> iconSeat(node->GetIconSeat());
    node->SetIconSeat(nullptr);
    if (iconSeat && m_minimizedBar)
        m_minimizedBar->RemoveSeat(iconSeat.Get());
    ActivateSeat(node, true, false);
    UnlockRedraw();
}

void CLKLayoutFore::MaximizeSeat(IGPWidgetSeatImpl* seat, uint8_t axis)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    const uint32_t bits = MaxBitsOf(axis);
    if (node == nullptr || bits == 0)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    CGPRect current;
    node->GetOwnRect(&current);
    CGPRect& saved = node->SavedRect();
    if ((bits & kForeMaxHorz) != 0) {
        saved.left = current.left;
        saved.right = current.right;
        node->SetHorzMode(2, kWholeShare);
    }
    if ((bits & kForeMaxVert) != 0) {
        saved.top = current.top;
        saved.bottom = current.bottom;
        node->SetVertMode(2, kWholeShare);
    }
    node->SetForeFlag(kForeMinimized, false);
    node->SetForeFlag(bits, true);
    if (node->HasForeFlag(kForeMaxHorz) && node->HasForeFlag(kForeMaxVert))
        node->OnStateChanged(kForeNoticeMaximized, 0, 0);
    (void)RequestArrange();
}

void CLKLayoutFore::RestoreSeat(IGPWidgetSeatImpl* seat, uint8_t axis)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    const uint32_t bits = MaxBitsOf(axis);
    if (node == nullptr || bits == 0)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    CGPRect& saved = node->SavedRect();
    CGPRect& floating = node->FloatRect();
    if ((bits & kForeMaxHorz) != 0 && saved.left != saved.right) {
        node->SetForeFlag(kForePlaceDirty, true);
        floating.left = saved.left;
        floating.right = saved.right;
        saved.left = saved.right = 0;
    }
    if ((bits & kForeMaxVert) != 0 && saved.top != saved.bottom) {
        node->SetForeFlag(kForePlaceDirty, true);
        floating.top = saved.top;
        floating.bottom = saved.bottom;
        saved.top = saved.bottom = 0;
    }
    // The restored axes no longer take a share of the layout.
    if ((bits & kForeMaxHorz) != 0)
        node->SetHorzMode(kModeSize, 0);
    if ((bits & kForeMaxVert) != 0)
        node->SetVertMode(kModeSize, 0);
    node->SetForeFlag(kForeMinimized, false);
    node->SetForeFlag(bits, false);
    node->OnStateChanged(kForeNoticeRestored, 0, 0);
    (void)RequestArrange();
}

bool CLKLayoutFore::IsSeatMaximized(IGPWidgetSeatImpl* seat, uint8_t axis)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    if (node == nullptr)
        return false;
    if (axis == kForeAxisVert)
        return node->HasForeFlag(kForeMaxVert);
    if (axis == kForeAxisBoth)
        return node->HasForeFlag(kForeMaxHorz) && node->HasForeFlag(kForeMaxVert);
    return node->HasForeFlag(kForeMaxHorz);
}

void CLKLayoutFore::ClearMaximized(CWidgetSeatForeNode* seat)
{
    const bool both = seat->HasForeFlag(kForeMaxHorz) && seat->HasForeFlag(kForeMaxVert);
    seat->SetForeFlag(kForeMaxHorz | kForeMaxVert, false);
    if (both)
        seat->OnStateChanged(kForeNoticeRestored, 0, 0);
}

void CLKLayoutFore::SetSeatPosition(IGPWidgetSeatImpl* seat, int32_t x, int32_t y)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    if (node == nullptr)
        return;
    node->SetForeFlag(kForeAnchored, false);
    node->SetForeFlag(kForePositioned | kForePlaceDirty, true);
    node->Position() = CGPPoint(x, y);
    ClearMaximized(node);
    MarkArrangementChanged(this);
}

void CLKLayoutFore::SetSeatRect(IGPWidgetSeatImpl* seat, int32_t x, int32_t y, int32_t width, int32_t height)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    if (node == nullptr)
        return;
    node->SetForeFlag(kForeAnchored | kForePositioned, false);
    node->SetForeFlag(kForePlaceDirty, true);
    node->FloatRect() = CGPRect(x, y, AddCoord(x, width), AddCoord(y, height));
    ClearMaximized(node);
    MarkArrangementChanged(this);
}

void CLKLayoutFore::SetSeatAnchor(IGPWidgetSeatImpl* seat, uint8_t anchor, bool fill)
{
    if (CWidgetSeatForeNode* node = ForeNode(seat)) {
        node->SetAnchorByte(anchor);
        node->SetForeFlag(kForeAnchorFill, fill);
        node->SetForeFlag(kForeAnchored | kForePlaceDirty, true);
        MarkArrangementChanged(this);
    }
}

void CLKLayoutFore::ClearSeatAnchor(IGPWidgetSeatImpl* seat)
{
    if (CWidgetSeatForeNode* node = ForeNode(seat)) {
        node->SetForeFlag(kForeAnchored, false);
        node->SetForeFlag(kForePlaceDirty, true);
    }
}

void CLKLayoutFore::ClearSeatPosition(IGPWidgetSeatImpl* seat)
{
    if (CWidgetSeatForeNode* node = ForeNode(seat)) {
        node->SetForeFlag(kForePositioned, false);
        node->SetForeFlag(kForePlaceDirty, true);
    }
}

void CLKLayoutFore::ResetSeatRect(IGPWidgetSeatImpl* seat)
{
    if (CWidgetSeatForeNode* node = ForeNode(seat)) {
        node->SetForeFlag(kForePlaceDirty, true);
        node->FloatRect() = CGPRect();
    }
}

void CLKLayoutFore::ResetAllRects()
{
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node))
        if (CWidgetSeatForeNode* seat = AsFore(node))
            seat->FloatRect() = CGPRect();
}

void CLKLayoutFore::SetSeatInsets(IGPWidgetSeatImpl* seat, uint8_t left, uint8_t top, uint8_t right,
                                  uint8_t bottom)
{
    const uint8_t insets[4] = {left, top, right, bottom};
    if (CWidgetSeatForeNode* node = ForeNode(seat))
        node->SetInsets(insets);
}

void CLKLayoutFore::SetSeatExclusive(IGPWidgetSeatImpl* seat, bool exclusive)
{
    if (CWidgetSeatForeNode* node = ForeNode(seat))
        node->SetForeFlag(kForeExclusive, exclusive);
}

void CLKLayoutFore::SetSeatTopGroup(IGPWidgetSeatImpl* seat, bool topGroup)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    if (node == nullptr)
        return;
    node->SetForeFlag(kForeTopGroup, topGroup);
    PlaceDivider(node);
}

void CLKLayoutFore::SetSeatNoActivate(IGPWidgetSeatImpl* seat, bool noActivate)
{
    if (CWidgetSeatForeNode* node = ForeNode(seat))
        node->SetForeFlag(kForeNoActivate, noActivate);
}

void CLKLayoutFore::SetSeatUserByte(IGPWidgetSeatImpl* seat, uint8_t value)
{
    if (CWidgetSeatForeNode* node = ForeNode(seat))
        node->SetUserByte(value);
}

uint8_t CLKLayoutFore::GetSeatUserByte(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    return node != nullptr ? node->GetUserByte() : 0;
}

bool CLKLayoutFore::IsSeatActive(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    return node != nullptr && node->HasForeFlag(kForeActive);
}

bool CLKLayoutFore::IsSeatExclusive(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    return node != nullptr && node->HasForeFlag(kForeExclusive);
}

bool CLKLayoutFore::IsSeatTopGroup(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    return node != nullptr && node->HasForeFlag(kForeTopGroup);
}

bool CLKLayoutFore::IsSeatNoActivate(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    return node != nullptr && node->HasForeFlag(kForeNoActivate);
}

bool CLKLayoutFore::IsSeatMinimized(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    return node != nullptr && node->HasForeFlag(kForeMinimized);
}

bool CLKLayoutFore::IsSeatShown(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatForeNode* node = ForeNode(seat);
    return node != nullptr && node->HasForeFlag(kForeShown);
}

void CLKLayoutFore::SetSeatIcon(IGPWidgetSeatImpl* seat, IGPWidgetImpl* icon)
{
    if (CWidgetSeatForeNode* node = ForeNode(seat))
        node->SetIconWidget(icon);
}

void CLKLayoutFore::SetMinimizedBar(IGPWidgetImpl* bar)
{
    m_minimizedBar = bar;
}

IGPWidgetSeatImpl* CLKLayoutFore::FindSeatByIcon(IGPWidgetImpl* icon)
{
    if (icon == nullptr)
        return nullptr;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        CWidgetSeatForeNode* seat = AsFore(node);
        if (seat != nullptr && seat->GetIconWidget() == icon)
            return seat;
    }
    return nullptr;
}

template <typename Test> CWidgetSeatForeNode* CLKLayoutFore::FindInFrontGroup(Test test)
{
    bool passedShown = false;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        CWidgetSeatForeNode* seat = AsFore(node);
        if (seat == nullptr)
            continue;
        if (seat->HasForeFlag(kForeDivider)) {
            if (passedShown)
                return nullptr;
            continue;
        }
        if (test(seat))
            return seat;
        passedShown = passedShown || seat->HasForeFlag(kForeShown);
    }
    return nullptr;
}

IGPWidgetImpl* CLKLayoutFore::GetActiveWidget()
{
    CWidgetSeatForeNode* seat =
        FindInFrontGroup([](CWidgetSeatForeNode* node) { return node->HasForeFlag(kForeActive); });
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

IGPWidgetImpl* CLKLayoutFore::GetTopWidget()
{
    CWidgetSeatForeNode* seat = FindInFrontGroup([](CWidgetSeatForeNode* node) {
        return node->HasForeFlag(kForeShown) && !node->HasForeFlag(kForeMinimized) &&
               node->GetWidget() != nullptr;
    });
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

IGPLayouterFore* CLKLayoutFore::GetLayouter()
{
    return EnsureLayouter<CLQForeLayouterDefault>(*this, m_layouter);
}

void CLKLayoutFore::SetLayouter(IGPLayouterFore* layouter)
{
    ReplaceLayouter(*this, m_layouter, layouter);
}

void CLKLayoutFore::MeasureFree(int32_t* width, int32_t* height)
{
    ArrangeContext context;
    int32_t size[2] = {0, 0};
    (void)GetContentSize(&context, &size[0], &size[1]);
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

bool CLKLayoutFore::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    if (IGPLayouterFore* layouter = GetLayouter())
        layouter->Measure(this, context, width, height);
    return true;
}

void CLKLayoutFore::ApplySeatSettings(CWidgetSeatForeNode* seat, ArrangeContext* context)
{
    if (seat->HasForeFlag(kForePlaceDirty)) {
        seat->SetForeFlag(kForePlaceDirty, false);
        CGPRect place;
        seat->GetFloatRect(&place, context);
        if (!place.IsEmpty() || seat->HasForeFlag(kForePositioned)) {
            seat->SetBothModes(kModeSize, 0);
            seat->SetOwnRect(place);
            if (IGPSeatRecorder* horizontal = context->recorders.horizontal)
                horizontal->Place(seat, place.left, place.Width());
            if (IGPSeatRecorder* vertical = context->recorders.vertical)
                vertical->Place(seat, place.top, place.Height());
        }
    }
    if (!seat->HasForeFlag(kForeAnchored))
        return;
    const uint8_t anchor = seat->GetAnchor();
    const uint8_t type = seat->HasForeFlag(kForeAnchorFill) ? kModeFill : 2;
    const int32_t value = type == kModeFill ? 0 : kWholeShare;
    if (anchor == 0 || anchor == 7)
        seat->SetModeInPass(0, type, value);
    if (anchor == 0 || anchor == 7 || anchor == 1)
        seat->SetModeInPass(1, type, value);
}

int32_t CLKLayoutFore::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterFore* layouter = GetLayouter();
    if (content == nullptr || context == nullptr || layouter == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        CWidgetSeatForeNode* seat = AsFore(node);
        if (seat != nullptr && !seat->HasForeFlag(kForeDivider))
            ApplySeatSettings(seat, context);
    }
    return layouter->ArrangeHorz(this, content, context, parent);
}

int32_t CLKLayoutFore::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterFore* layouter = GetLayouter();
    if (content == nullptr || context == nullptr || layouter == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    return layouter->ArrangeVert(this, content, context, parent);
}

// See note [fore child drags].
bool CLKLayoutFore::MoveChildSeat(SeatStackRecord*, const CGPRect* rect, IGPWidgetImpl* mover, bool, bool)
{
    if (rect == nullptr || mover == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    // Only the mover's own seat: a rectangle handed up by a widget deeper inside a child
    // stands in that child's coordinates, not the layout's.
    CWidgetSeatForeNode* node = ForeNode(mover->GetSeat(false));
    if (node == nullptr)
        return false;
    CGPRect placed = *rect;
    placed.Normalize();
    CGPRect current;
    GetWidgetSeatRect(mover, &current);
    if (placed == current)
        return true;
    SetSeatRect(node, placed.left, placed.top, placed.Width(), placed.Height());
    (void)RequestArrange();
    return true;
}

IGPWidgetImpl* CLKLayoutFore::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    event->hitSeat = nullptr;
    bool tried = false;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        CWidgetSeatForeNode* seat = AsFore(node);
        if (seat == nullptr)
            continue;
        if (seat->HasForeFlag(kForeDivider)) {
            if (tried)
                return nullptr;
            continue;
        }
        if (!seat->HasForeFlag(kForeShown) || seat->HasForeFlag(kForeMinimized))
            continue;
        tried = true;
        RefPtr<IGPWidgetSeatImpl> keep(seat);
        if (!seat->HitTest(point, event, nullptr))
            continue;
        event->hitSeat = seat;
        const bool press = event->kind == kInputClickOutside || event->kind == kInputButton;
        if (press && !seat->HasForeFlag(kForeNoActivate)) {
            ActivateSeat(seat, true, false);
            if (event->kind == kInputClickOutside)
                return nullptr;
        }
        return FindDeepestChildAt(seat->GetWidgetInPlace(), point, deep, event);
    }
    return nullptr;
}

bool CLKLayoutFore::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (event == nullptr || event->kind != kInputPointer || event->detail != kPointerLeave)
        return CLQWidgetList::OnMouse(point, captureSlot, event);
    RefPtr<IGPWidgetImpl> protector(this);
    std::vector<RefPtr<IGPWidgetImpl>> widgets;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node))
        if (IGPWidgetImpl* widget = node->GetWidget())
            widgets.emplace_back(widget);
    for (const RefPtr<IGPWidgetImpl>& widget : widgets)
        (void)widget->OnMouse(point, captureSlot, event);
    return !widgets.empty();
}

bool CLKLayoutFore::OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    RefPtr<IGPWidgetImpl> widget(GetActiveWidget());
    return widget && widget->OfferKey(code, flags, extra, record);
}

bool CLKLayoutFore::OnChar(const char* text, CWidgetKeyEvent* record)
{
    RefPtr<IGPWidgetImpl> widget(GetActiveWidget());
    return widget && widget->OfferChar(text, record);
}

void CLKLayoutFore::OnCommand(uintptr_t command)
{
    if (RefPtr<IGPWidgetImpl> widget = GetActiveWidget())
        widget->OnCommand(command);
}

void CLKLayoutFore::DeactivateAll(uint32_t a, uint32_t b)
{
    std::vector<RefPtr<IGPWidgetSeatImpl>> active;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        CWidgetSeatForeNode* seat = AsFore(node);
        if (seat != nullptr && seat->HasForeFlag(kForeActive))
            active.emplace_back(seat);
    }
    if (active.empty())
        return;
    LockRedraw();
    for (const RefPtr<IGPWidgetSeatImpl>& seat : active) {
        auto* node = static_cast<CWidgetSeatForeNode*>(seat.Get());
        node->SetForeFlag(kForeActive, false);
        UnmarkActive(node);
        node->OnStateChanged(kForeNoticeActive, a, b);
        if (b == 0)
            FireSeatEvent(node, kEventForeDeactivated);
    }
    RedrawLater();
    UnlockRedraw();
}

void CLKLayoutFore::OnStateChanged(uint32_t code, uint32_t a, uint32_t b)
{
    if (code == kForeNoticeActive)
        return;
    if (code == 7) {
        RefPtr<IGPWidgetImpl> protector(this);
        DeactivateAll(a, b);
        return;
    }
    CLQWidgetList::OnStateChanged(code, a, b);
}

bool CLKLayoutFore::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    if (SkipChildrenOnce(context))
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    const uint8_t saved[2] = {context->state.enabled, context->state.inheritedEnabled};
    const bool windowActive = saved[0] != 0;
    CWidgetSeatListNode* sentinel = SeatList().GetSentinel();
    for (CWidgetSeatListNode* node = ChildFrom(sentinel->Prev(), false); node != nullptr;
         node = ChildFrom(node->Prev(), false)) {
        CWidgetSeatForeNode* seat = AsFore(node);
        if (seat == nullptr || seat->HasForeFlag(kForeDivider) || !seat->HasForeFlag(kForeShown) ||
            seat->HasForeFlag(kForeMinimized))
            continue;
        const uint8_t active = windowActive && seat->HasForeFlag(kForeActive) ? 1 : 0;
        context->state.enabled = context->state.inheritedEnabled = active;
        RefPtr<IGPWidgetSeatImpl> keep(seat);
        (void)seat->Draw(surface, &context->clip, context, false);
    }
    context->state.enabled = saved[0];
    context->state.inheritedEnabled = saved[1];
    return true;
}
