#include "gui/layouts/box/CLKLayoutBox.h"

#include <algorithm>
#include <climits>
#include <new>

#include "BD/IBDPropBag.h"
#include "GP/IGPLayouterBox.h"
#include "GP/IGPWidget2Chooser.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/lists/FormerPlace.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/iterators/CLQOneIterator.h"
#include "gui/widgets/layouters/CLQBoxLayouterDefault.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/requests/CWidgetRequest.h"

// note [box passes]
// Measuring and both passes hand the layouter a parameter record built afresh: the
// alignments of the list's arrange setting (1 without one), the first ellipsis mode and
// seat, the spacing, the flow extra and the reserves the last measure found (the leading
// one in the count word's class bits, the trailing one in bits 6-13 of the settings word,
// both written back by each measure). The layouter is made at the first need.
//
// After a pass along the box's direction the out state (option bit 4) follows whether the
// pass left a child hidden (the context's hidden count above 0); a change raises event 22
// with "old_out" and "new_out". The hidden count is then put back to what the pass found
// on entry: the layouter of a box sets it before the children's passes run, so a nested
// box that zeroed it would make its parent read 0 whatever the parent's row hid.
//
// The row pass links the ellipsis seat into the ring where it shows it, and the pass across
// gives it its cross span and runs its widget's pass like every seat's. A vertical box runs
// its row pass second: an ellipsis seat it links that the pass across did not see gets its
// cross step right after the row (the span across the content less the reserves, then its
// widget's horizontal pass), so that it can be drawn and clicked at once.

namespace {

// Rearrange's actions by side (row a, column b): 1 swap, 2 horizontal and swap, 3 vertical
// and swap, 4 horizontal, 5 vertical, 0 nothing.
constexpr uint8_t kRearrangeActions[4][4] = {
    {0, 5, 1, 3},
    {4, 0, 2, 1},
    {1, 3, 0, 5},
    {2, 1, 4, 0},
};

// Whether the chooser keeps the seat: in its list, or as its current seat when it keeps no
// list.
bool ChooserHolds(IGPWidget2Chooser* chooser, IGPWidgetSeatImpl* seat)
{
    IQXVObjectIterator* chosen = chooser->NewIterator();
    if (chosen == nullptr)
        return chooser->GetCurrentSeat() == seat;
    bool held = false;
    for (chosen->First(0); !held && !chosen->IsEnd(0); chosen->Next())
        held = chosen->GetCurrent() == static_cast<void*>(seat);
    chosen->Destroy();
    return held;
}

} // namespace

CLKLayoutBox::CLKLayoutBox(uint8_t direction, uint32_t initialCount)
    : CLQWidgetList(initialCount), m_direction(direction != 0 ? 1 : 0)
{
}

CLKLayoutBox::CLKLayoutBox(CLKLayoutBox& source, uint32_t initialCount)
    : CLQWidgetList(source, initialCount),
      m_direction(source.m_direction), m_percents{source.m_percents[0], source.m_percents[1]},
      m_options(source.m_options), m_spacing(source.m_spacing), m_settings(source.m_settings),
      m_sizeModeSelector(source.m_sizeModeSelector), m_ellipsisModes{source.m_ellipsisModes[0],
                                                                     source.m_ellipsisModes[1]},
      m_chooser(source.m_chooser)
{
    // A layouter set from outside is shared; a default one belongs to its box.
    if (!source.OwnsLayouter())
        m_layouter = source.m_layouter;
    SetOwnsLayouter(false);
    // Each ellipsis seat of the copy holds a copy of the source's widget: one widget has one
    // place in a tree.
    for (int index = 0; index < 2; ++index) {
        IGPWidgetImpl* widget = source.GetEllipsisWidget(index == 0);
        if (widget == nullptr)
            continue;
        auto copy = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(widget->Clone(1)));
        if (copy)
            SetEllipsisWidget(index == 0, copy.Get());
    }
    MarkLayeredSeats();
}

CLKLayoutBox::~CLKLayoutBox()
{
    for (RefPtr<CWidgetSeatEllipsis>& seat : m_ellipsisSeats) {
        if (!seat)
            continue;
        seat->ResetEllipsis();
        seat->DetachChild();
        seat->ClearChild();
        seat.Reset();
    }
    m_chooser = nullptr;
    SetLayouter(nullptr);
}

IQXVObject* CLKLayoutBox::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutBox(*this, 1);
}

IGPLayouterBox* CLKLayoutBox::EnsureLayouter()
{
    if (m_layouter == nullptr) {
        m_layouter = new (std::nothrow) CLQBoxLayouterDefault();
        SetOwnsLayouter(m_layouter != nullptr);
    }
    return m_layouter;
}

void CLKLayoutBox::SetLayouter(IGPLayouterBox* layouter)
{
    if (layouter == m_layouter)
        return;
    if (OwnsLayouter())
        delete m_layouter;
    m_layouter = layouter;
    SetOwnsLayouter(false);
}

BoxLayouterParams CLKLayoutBox::MakeParams()
{
    BoxLayouterParams params;
    if (CSeatsArrangeSetting* setting = GetArrangeSetting(false)) {
        params.horzAlign = setting->GetAlignment(true);
        params.vertAlign = setting->GetAlignment(false);
    }
    params.ellipsisMode = m_ellipsisModes[0];
    params.leadingReserve = GetCountByte();
    params.trailingReserve = static_cast<uint8_t>(m_settings >> 6);
    params.spacing = m_spacing;
    params.ellipsisSeat = m_ellipsisSeats[0].Get();
    params.extra = GetFlowExtra();
    params.wrap = GetWrapSettings();
    return params;
}

// See note [box passes].
bool CLKLayoutBox::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    IGPLayouterBox* layouter = EnsureLayouter();
    if (layouter == nullptr || width == nullptr || height == nullptr)
        return true;
    BoxLayouterParams params = MakeParams();
    layouter->Measure(this, context, width, height, &params);
    SetCountByte(params.leadingReserve);
    m_settings =
        static_cast<uint16_t>((m_settings & ~0x3FC0u) | (static_cast<uint32_t>(params.trailingReserve) << 6));
    return true;
}

int32_t CLKLayoutBox::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    return RunPass(content, context, parent, 0);
}

int32_t CLKLayoutBox::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    return RunPass(content, context, parent, 1);
}

// See note [box passes].
int32_t CLKLayoutBox::RunPass(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent,
                              uint8_t pass)
{
    IGPLayouterBox* layouter = EnsureLayouter();
    if (content == nullptr || context == nullptr || layouter == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<CWidgetSeatEllipsis> ellipsis = m_ellipsisSeats[0];
    if (pass != m_direction)
        m_ellipsisCrossed = ellipsis && ellipsis->IsLinked();
    const int32_t entering = context->hiddenCount;
    BoxLayouterParams params = MakeParams();
    const int32_t used = pass == 0 ? layouter->ArrangeHorz(this, content, &params, context, parent)
                                   : layouter->ArrangeVert(this, content, &params, context, parent);
    const bool out = context->hiddenCount > 0;
    context->hiddenCount = entering;
    if (pass != m_direction)
        return used;
    if (pass == 1 && !m_ellipsisCrossed && ellipsis && ellipsis->IsLinked())
        CrossEllipsisSeat(ellipsis.Get(), *content, params, context, parent);
    UpdateOutState(out);
    return used;
}

// See note [box passes].
void CLKLayoutBox::CrossEllipsisSeat(IGPWidgetSeatImpl* seat, const CGPRect& content,
                                     const BoxLayouterParams& params, ArrangeContext* context,
                                     ArrangeContext* parent)
{
    CGPRect inset = content;
    inset.left = AddCoord(inset.left, params.leadingReserve);
    inset.right = AddCoord(inset.right, -static_cast<int64_t>(params.trailingReserve));
    CLQPlacerOneIterator one(seat);
    StackSeatsAcross(&one, 0, inset, context, true);
    const int32_t savedResult = context->passResult[0];
    ArrangeSeatsIn(0, &one, content, context, parent, true);
    context->passResult[0] = savedResult;
    m_ellipsisCrossed = true;
}

void CLKLayoutBox::UpdateOutState(bool out)
{
    const bool old = IsOut();
    if (out == old)
        return;
    SetOptionBit(kBoxOut, out);
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (!bag)
        return;
    bag->SetBool("old_out", &old);
    bag->SetBool("new_out", &out);
    FireEvent(this, kEventBoxOutChanged, bag.Get(), true);
}

bool CLKLayoutBox::LocateAt(uintptr_t offset, uintptr_t direction)
{
    if (direction != m_direction)
        return false;
    IGPWidgetSeatImpl* own = GetSeat(false);
    if (own != nullptr && !own->TakesPart(m_direction, nullptr))
        return false;
    IGPLayouterBox* layouter = EnsureLayouter();
    if (layouter == nullptr)
        return false;
    DropSizeCache(true);
    BoxLayouterParams params = MakeParams();
    LayouterLocateRecord record{.offset = static_cast<int32_t>(std::min<uintptr_t>(offset, INT32_MAX))};
    return layouter->LocateAt(this, &params, &record);
}

IQXVObjectIterator* CLKLayoutBox::NewSeatRangeIterator(IGPWidgetSeatImpl* first, IGPWidgetSeatImpl* end,
                                                       uint32_t)
{
    CWidgetSeatListNode* from = OwnNode(first);
    CWidgetSeatListNode* to = OwnNode(end);
    if ((first != nullptr && from == nullptr) || (end != nullptr && to == nullptr))
        return nullptr;
    CLQWidgetListIterator* iterator = SeatList().NewIterator(true);
    if (iterator != nullptr) {
        iterator->SetSeats(true);
        iterator->SetBegin(from);
        iterator->SetEnd(to);
    }
    return iterator;
}

IGPGridding* CLKLayoutBox::GetGridding(uint8_t*)
{
    return static_cast<IGPGriddingImpl*>(this);
}

IGPWidgetSeatImpl* CLKLayoutBox::GriddingSeat(int32_t position)
{
    return GetSeatAt(position);
}

int32_t CLKLayoutBox::GriddingLength(int32_t position, bool vertical)
{
    if (vertical != (m_direction == 1))
        return 0;
    IGPWidgetSeatImpl* seat = GriddingSeat(position);
    if (seat == nullptr)
        return 0;
    CGPRect rect;
    seat->GetOwnRect(&rect);
    int64_t length = vertical ? rect.Height() : rect.Width();
    if (position == 0)
        length += m_spacing / 2;
    else if (position == GetSeatCount() - 1)
        length += (m_spacing + 1) / 2;
    else
        length += m_spacing;
    return ClampToCoord(length);
}

int32_t CLKLayoutBox::GetRowCount()
{
    return m_direction == 1 ? GetSeatCount() : (GetSeatCount() > 0 ? 1 : 0);
}

int32_t CLKLayoutBox::GetColumnCount()
{
    return m_direction == 1 ? (GetSeatCount() > 0 ? 1 : 0) : GetSeatCount();
}

IGPWidgetImpl* CLKLayoutBox::GetRowWidget(int32_t row)
{
    return m_direction == 1 ? GetWidgetAt(row) : this;
}

IGPWidgetImpl* CLKLayoutBox::GetColumnWidget(int32_t column)
{
    return m_direction == 1 ? this : GetWidgetAt(column);
}

IGPWidgetImpl* CLKLayoutBox::GetCellWidget(int32_t row, int32_t column)
{
    return GetWidgetAt(m_direction == 1 ? row : column);
}

int32_t CLKLayoutBox::GetRowHeight(int32_t row)
{
    return GriddingLength(row, true);
}

int32_t CLKLayoutBox::GetColumnWidth(int32_t column)
{
    return GriddingLength(column, false);
}

void CLKLayoutBox::SetSpacing(int16_t spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    MarkArrangementChanged(this);
}

void CLKLayoutBox::SetPercent(bool horizontal, uint8_t value)
{
    m_percents[horizontal ? 0 : 1] = (value & 0x80) != 0 ? 0 : std::min<uint8_t>(value, 100);
}

void CLKLayoutBox::SetAlignment(uint8_t alignment)
{
    m_settings = static_cast<uint16_t>((m_settings & ~0x30u) | ((alignment & 3u) << 4));
}

void CLKLayoutBox::SetEllipsisWidget(bool first, IGPWidgetImpl* widget)
{
    RefPtr<CWidgetSeatEllipsis>& seat = m_ellipsisSeats[first ? 0 : 1];
    if (widget == nullptr) {
        if (seat)
            seat->SetWidget(nullptr);
        return;
    }
    RefPtr<IGPWidgetImpl> keep(widget);
    if ((!seat || widget->GetSeat(false) != seat.Get()) && !LeaveFormerPlace(widget))
        return;
    if (!seat)
        seat = MakeRef<CWidgetSeatEllipsis>(this, 1u);
    if (seat)
        seat->SetWidget(widget);
}

IGPWidgetImpl* CLKLayoutBox::GetEllipsisWidget(bool first) const
{
    const RefPtr<CWidgetSeatEllipsis>& seat = m_ellipsisSeats[first ? 0 : 1];
    return seat ? seat->GetWidget() : nullptr;
}

int8_t CLKLayoutBox::GetSeatDrawLevel(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatListNode* node = OwnNode(seat);
    return node != nullptr ? static_cast<int8_t>(node->GetCrossByte(false)) : int8_t{0};
}

void CLKLayoutBox::SetSeatDrawLevel(IGPWidgetSeatImpl* seat, int8_t level)
{
    CWidgetSeatListNode* node = OwnNode(seat);
    if (node == nullptr)
        return;
    // The draw level lives in the first cross byte, which the box gives no other meaning.
    node->SetCrossBytes(static_cast<uint8_t>(level), node->GetCrossByte(true));
    if (level != 0)
        SetOptionBit(kBoxHasDrawLevels, true);
}

void CLKLayoutBox::SetSeatWeight(IGPWidgetSeatImpl* seat, uint8_t weight)
{
    CWidgetSeatListNode* node = OwnNode(seat);
    if (node == nullptr)
        return;
    // The word across the direction, as the flow reads it (GetFillWeight).
    const bool across = m_direction != 0;
    node->SetWord(across, static_cast<uint16_t>((node->GetWord(across) & 0xFF00u) | weight));
    (void)RequestArrange();
}

uint8_t CLKLayoutBox::GetSeatWeight(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatListNode* node = OwnNode(seat);
    return node != nullptr ? static_cast<uint8_t>(node->GetWord(m_direction != 0)) : uint8_t{0};
}

IGPWidget2Chooser* CLKLayoutBox::EnabledChooser() const
{
    return (m_options & kBoxChooserEnabled) != 0 ? m_chooser : nullptr;
}

IGPWidget2Chooser* CLKLayoutBox::GetChildChooser(uintptr_t a, uintptr_t b)
{
    if ((m_options & kBoxChooserEnabled) == 0)
        return nullptr;
    return m_chooser != nullptr ? m_chooser : CLQWidgetList::GetChildChooser(a, b);
}

void CLKLayoutBox::MarkLayeredSeats()
{
    if (m_chooser == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        if (node->GetLayer() == kLayerSelected)
            m_chooser->Select(node, false);
    }
}

void CLKLayoutBox::SetItemData(void* chooser)
{
    m_chooser = static_cast<IGPWidget2Chooser*>(chooser);
    MarkLayeredSeats();
}

void CLKLayoutBox::SetChooserEnabled(uint8_t value)
{
    SetOptionBit(kBoxChooserEnabled, (value & 1) == 0);
    MarkLayeredSeats();
}

void CLKLayoutBox::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    IGPWidget2Chooser* chooser = code == kRequestLayer && request != nullptr ? EnabledChooser() : nullptr;
    CWidgetSeatListNode* seat = chooser != nullptr ? OwnNode(request->lastSeat) : nullptr;
    // The chooser's own Select and Unselect set the layer that brings the request here: a
    // seat it already holds is left alone, or a single chooser would let it go and take it
    // again without end.
    if (seat != nullptr && seat->GetLayer() == kLayerSelected && !ChooserHolds(chooser, seat)) {
        RefPtr<IGPWidgetImpl> protector(this);
        if (request->argument != 0 && chooser->IsMultiple())
            chooser->Clear(true);
        chooser->Select(seat, true);
    } else if (seat != nullptr && seat->GetLayer() != kLayerSelected) {
        chooser->Unselect(seat, true);
    }
    CLQWidgetList::BubbleRequest(code, request);
}

bool CLKLayoutBox::SetChildrenHidden(int32_t count, bool hidden, bool notify)
{
    const bool horizontal = m_direction == 0;
    int32_t changed = 0;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr && changed < count;
         node = NextChildNode(node)) {
        if (node->IsHiddenInBulk(horizontal) == hidden)
            continue;
        node->SetHiddenInBulk(horizontal, hidden);
        ++changed;
    }
    if (changed == 0)
        return false;
    if (!notify) {
        MarkArrangementChanged(this);
    } else {
        RefPtr<IGPWidgetImpl> protector(this);
        if (IGPWidgetSeatImpl* own = GetSeat(false))
            own->OnStateChanged(8, m_direction, 0);
        (void)RequestArrange();
    }
    return true;
}

bool CLKLayoutBox::HideChildren(int32_t count, bool notify)
{
    return SetChildrenHidden(count, true, notify);
}

bool CLKLayoutBox::ShowChildren(int32_t count, bool notify)
{
    return SetChildrenHidden(count, false, notify);
}

bool CLKLayoutBox::ShowAllChildren(bool notify)
{
    return SetChildrenHidden(INT32_MAX, false, notify);
}

void CLKLayoutBox::Rearrange(IGPWidgetSeatImpl* seat, IGPWidgetSeatImpl* other, uint8_t a, uint8_t b)
{
    if (a > 3 || b > 3)
        return;
    const uint8_t action = kRearrangeActions[a][b];
    if (action == 0)
        return;
    const bool swaps = action <= 3;
    CWidgetSeatListNode* first = OwnNode(seat);
    CWidgetSeatListNode* second = OwnNode(other);
    if (swaps && (first == nullptr || second == nullptr || first == second))
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    if (action == 2 || action == 4)
        SetDirection(0);
    else if (action == 3 || action == 5)
        SetDirection(1);
    if (!swaps)
        return;
    auto taken = RefPtr<IGPWidgetImpl>::Adopt(first->TakeWidget());
    auto given = RefPtr<IGPWidgetImpl>::Adopt(second->TakeWidget());
    first->SetWidget(given.Get());
    second->SetWidget(taken.Get());
}
