#include "gui/widgets/choosers/CWidgetSelectionChooser.h"

#include <algorithm>
#include <bit>
#include <new>
#include <vector>

#include "common/object/CLQObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/choosers/CWidgetRadioChooser.h"

// note [selection]
// Select(seat, notify):
//   the current seat again: nothing; in multiple mode a null or listed seat: nothing
//   with notify and a widget on either seat: event 15 on the new seat's widget, else the
//     old current seat's, with "old_seat" and "new_seat"
//   single mode: every listed seat is let go, with redraws
//   a seat is listed (referenced), noted by the batch, set to layer 2 and made current;
//     null leaves no current seat
//   with notify: a deferred redraw of the new seat's widget, else the old current seat's,
//     and event 16 on that widget with the same bag
// Letting a seat go takes it off the list, notes it in the batch, sets its layer to 1 and,
// when asked, redraws its widget later.

namespace {

IGPWidgetImpl* WidgetOf(IGPWidgetSeatImpl* seat)
{
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

// note [selection index]
// A slot holds the listed seat's position plus one in its low bits (0: empty) and, above
// them, the high bits of the seat's hash as a tag, so that a probe reads the list only when
// the tags match. The hash is the high word of the address' Fibonacci product (the
// address' low bits are alignment and say little); its low bits pick the home slot and lie
// below the tag. The position part has two bits more than the slot number, which holds the
// positions of the listed seats and the holes between them; the index grows when a new
// position would not fit (a walk that lets seats go compacts nothing while seats are
// selected under it). Linear probing, at most three quarters full, growing fourfold, since
// each growth indexes every seat again; a seat let go shifts back the later slots of its
// run, so no slot is a tombstone.
uint32_t SeatHash(IGPWidgetSeatImpl* seat)
{
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(seat));
    return static_cast<uint32_t>((bits * 0x9E3779B97F4A7C15ull) >> 32);
}

RefPtr<IBDPropBag> MakeSeatBag()
{
    return MakeRef<CLQBDPropBag>(CaseFold::Off);
}

// Walks a snapshot of the selected seats; the seats are borrowed.
class SelectedSeatIterator final : public CLQObjectIterator
{
public:
    explicit SelectedSeatIterator(std::vector<IGPWidgetSeatImpl*> seats) : m_seats(std::move(seats)) {}

    void First(uint32_t) override { m_index = 0; }
    void Next() override
    {
        if (m_index < m_seats.size())
            ++m_index;
    }
    bool IsEnd(uint32_t) override { return m_index >= m_seats.size(); }
    void* GetCurrent() override { return IsEnd(0) ? nullptr : m_seats[m_index]; }
    int GetCount() override { return static_cast<int>(m_seats.size()); }

private:
    std::vector<IGPWidgetSeatImpl*> m_seats;
    size_t m_index = 0;
};

} // namespace

CWidgetSelectionChooser::~CWidgetSelectionChooser()
{
    LetAllGo(nullptr, false);
}

bool CWidgetSelectionChooser::GetCurrentValue()
{
    return SeatValueIsSet(m_current.Get());
}

// Always inline: every selection probes once.
[[gnu::always_inline]] inline size_t CWidgetSelectionChooser::FindSlot(IGPWidgetSeatImpl* seat,
                                                                       uint32_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint32_t entry = m_slots[at];
        if (entry == 0 ||
            (((entry ^ hash) & ~m_positionMask) == 0 && m_selected[EntryPosition(entry)].Get() == seat))
            return at;
    }
}

size_t CWidgetSelectionChooser::FindPosition(IGPWidgetSeatImpl* seat) const
{
    if (seat == nullptr || m_slotsUsed == 0)
        return kNoPosition;
    const uint32_t entry = m_slots[FindSlot(seat, SeatHash(seat))];
    return entry != 0 ? EntryPosition(entry) : kNoPosition;
}

uint32_t CWidgetSelectionChooser::MakeEntry(uint32_t hash, size_t position) const
{
    return (hash & ~m_positionMask) | static_cast<uint32_t>(position + 1);
}

void CWidgetSelectionChooser::IndexAll()
{
    // In list order, which reads the list once in a row.
    std::fill(m_slots.begin(), m_slots.end(), 0);
    size_t position = 0;
    const size_t mask = m_slots.size() - 1;
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_selected) {
        if (seat) {
            const uint32_t hash = SeatHash(seat.Get());
            size_t at = hash & mask;
            while (m_slots[at] != 0)
                at = (at + 1) & mask;
            m_slots[at] = MakeEntry(hash, position);
        }
        ++position;
    }
}

void CWidgetSelectionChooser::UnindexPosition(size_t position)
{
    if (m_slotsUsed == 0)
        return;
    IGPWidgetSeatImpl* seat = m_selected[position].Get();
    size_t at = FindSlot(seat, SeatHash(seat));
    if (m_slots[at] == 0)
        return;
    // Backward shift: each later slot of the run that may move closer to its home does.
    const size_t mask = m_slots.size() - 1;
    for (size_t next = (at + 1) & mask; m_slots[next] != 0; next = (next + 1) & mask) {
        const size_t home = SeatHash(m_selected[EntryPosition(m_slots[next])].Get()) & mask;
        if (((next - home) & mask) >= ((next - at) & mask)) {
            m_slots[at] = m_slots[next];
            at = next;
        }
    }
    m_slots[at] = 0;
    --m_slotsUsed;
}

void CWidgetSelectionChooser::GrowIndex()
{
    m_slots.resize(m_slots.empty() ? 16 : m_slots.size() * 4);
    // From 2^30 slots on the positions take the whole slot and no tag is left.
    const int slotBits = std::countr_zero(m_slots.size());
    m_positionMask = slotBits + 2 >= 32 ? ~0u : (1u << (slotBits + 2)) - 1;
    IndexAll();
}

bool CWidgetSelectionChooser::List(IGPWidgetSeatImpl* seat)
{
    // The list's length without asking the deque, which counts its blocks.
    const size_t position = m_slotsUsed + m_holes;
    if ((m_slotsUsed + 1) * 4 > m_slots.size() * 3 || position + 1 > m_positionMask)
        GrowIndex();
    const uint32_t hash = SeatHash(seat);
    const size_t at = FindSlot(seat, hash);
    if (m_slots[at] != 0)
        return false;
    m_selected.emplace_back(seat);
    m_slots[at] = MakeEntry(hash, position);
    ++m_slotsUsed;
    return true;
}

void CWidgetSelectionChooser::TakeUp(IGPWidgetSeatImpl* seat)
{
    if (m_stat)
        m_stat->NoteSelection(seat);
    seat->SetLayer(2, true, nullptr, 0);
}

void CWidgetSelectionChooser::LetGo(size_t position, bool redraw)
{
    UnindexPosition(position);
    RefPtr<IGPWidgetSeatImpl> seat = std::move(m_selected[position]);
    ++m_holes;
    if (m_stat)
        m_stat->NoteUnselection(seat.Get());
    seat->SetLayer(1, true, nullptr, 0);
    if (redraw && WidgetOf(seat.Get()) != nullptr)
        WidgetOf(seat.Get())->RedrawLater();
}

void CWidgetSelectionChooser::Compact()
{
    if (m_walks > 0 || m_holes == 0)
        return;
    if (m_holes == m_selected.size()) {
        // The index keeps its size: a chooser emptied is usually filled again as far.
        m_selected.clear();
        std::fill(m_slots.begin(), m_slots.end(), 0);
        m_slotsUsed = 0;
        m_holes = 0;
        return;
    }
    // Closing the holes costs a pass over the list: only once they are half of it.
    if (m_holes * 2 < m_selected.size())
        return;
    size_t kept = 0;
    for (RefPtr<IGPWidgetSeatImpl>& seat : m_selected) {
        if (seat)
            m_selected[kept++] = std::move(seat);
    }
    m_selected.resize(kept);
    m_holes = 0;
    IndexAll();
}

void CWidgetSelectionChooser::LetAllGo(IGPWidgetSeatImpl* keep, bool redraw)
{
    ++m_walks;
    for (size_t position = 0; position < m_selected.size(); ++position) {
        if (m_selected[position] && m_selected[position].Get() != keep)
            LetGo(position, redraw);
    }
    --m_walks;
    Compact();
}

void CWidgetSelectionChooser::Select(IGPWidgetSeatImpl* seat, bool notify)
{
    if (!m_multiple || notify) {
        SelectWithCallouts(seat, notify);
        return;
    }
    // Nothing runs between the look-up and the listing: one probe does both.
    if (seat == nullptr || seat == m_current.Get() || !List(seat))
        return;
    RefPtr<IGPWidgetSeatImpl> protector(seat);
    TakeUp(seat);
    m_current = std::move(protector);
}

void CWidgetSelectionChooser::SelectWithCallouts(IGPWidgetSeatImpl* seat, bool notify)
{
    if (seat == m_current.Get() && (seat != nullptr || GetSelectedCount() == 0))
        return;
    if (m_multiple && (seat == nullptr || IsSelected(seat)))
        return;
    RefPtr<IGPWidgetSeatImpl> protector(seat);
    // The former current seat is held to the end only for the events that name it.
    RefPtr<IGPWidgetSeatImpl> old = notify ? m_current : nullptr;
    RefPtr<IBDPropBag> bag;
    if (notify) {
        bag = MakeSeatBag();
        bag->SetObject("old_seat", old.Get());
        bag->SetObject("new_seat", seat);
        IGPWidgetImpl* target = WidgetOf(seat) != nullptr ? WidgetOf(seat) : WidgetOf(old.Get());
        if (target != nullptr)
            target->FireEvent(target, kEventSelectionChanging, bag.Get(), true);
    }
    if (!m_multiple)
        LetAllGo(nullptr, true);
    // The seat is looked up again: the event or the let-go may have listed it.
    if (seat != nullptr && List(seat))
        TakeUp(seat);
    m_current = std::move(protector);
    if (notify) {
        IGPWidgetImpl* target = WidgetOf(seat) != nullptr ? WidgetOf(seat) : WidgetOf(old.Get());
        if (target != nullptr) {
            RefPtr<IGPWidgetImpl> keep(target);
            target->RedrawLater();
            target->FireEvent(target, kEventSelectionChanged, bag.Get(), true);
        }
    }
}

void CWidgetSelectionChooser::Unselect(IGPWidgetSeatImpl* seat, bool notify)
{
    const size_t position = FindPosition(seat);
    if (position == kNoPosition)
        return;
    LetGo(position, notify);
    Compact();
}

void CWidgetSelectionChooser::Clear(bool notify)
{
    LetAllGo(nullptr, notify);
    m_current.Reset();
}

void CWidgetSelectionChooser::SetMultiple(bool multiple)
{
    if (multiple == m_multiple)
        return;
    m_multiple = multiple;
    if (!multiple)
        LetAllGo(m_current.Get(), true);
}

void CWidgetSelectionChooser::BeginBatch()
{
    if (!m_stat)
        m_stat.reset(new (std::nothrow) CWidgetSelectionStat());
    if (m_stat)
        m_stat->Begin();
}

void CWidgetSelectionChooser::EndBatch(IGPWidgetImpl* widget)
{
    if (!m_stat || m_stat->End() > 0)
        return;
    std::unique_ptr<CWidgetSelectionStat> stat = std::move(m_stat);
    if (!stat->HasChanges() || widget == nullptr)
        return;
    RefPtr<IGPWidgetImpl> keep(widget);
    RefPtr<IBDPropBag> bag = MakeSeatBag();
    bag->SetObject("curr_seat", m_current.Get());
    widget->FireEvent(widget, kEventSelectionChanging, bag.Get(), true);
    widget->RedrawLater();
    widget->FireEvent(widget, kEventSelectionChanged, bag.Get(), true);
}

IQXVObjectIterator* CWidgetSelectionChooser::NewIterator()
{
    std::vector<IGPWidgetSeatImpl*> seats;
    seats.reserve(m_selected.size() - m_holes);
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_selected) {
        if (seat)
            seats.push_back(seat.Get());
    }
    return new (std::nothrow) SelectedSeatIterator(std::move(seats));
}
