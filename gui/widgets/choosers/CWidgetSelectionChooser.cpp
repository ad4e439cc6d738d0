#include "gui/widgets/choosers/CWidgetSelectionChooser.h"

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

void CWidgetSelectionChooser::LetGo(SeatList::iterator node, bool redraw)
{
    RefPtr<IGPWidgetSeatImpl> seat = std::move(*node);
    m_index.erase(seat.Get());
    m_selected.erase(node);
    if (m_stat)
        m_stat->NoteUnselection(seat.Get());
    seat->SetLayer(1, true, nullptr, 0);
    if (redraw && WidgetOf(seat.Get()) != nullptr)
        WidgetOf(seat.Get())->RedrawLater();
}

void CWidgetSelectionChooser::LetAllGo(IGPWidgetSeatImpl* keep, bool redraw)
{
    for (auto node = m_selected.begin(); node != m_selected.end();) {
        auto next = std::next(node);
        if (node->Get() != keep)
            LetGo(node, redraw);
        node = next;
    }
}

void CWidgetSelectionChooser::Select(IGPWidgetSeatImpl* seat, bool notify)
{
    if (seat == m_current.Get() && (seat != nullptr || m_selected.empty()))
        return;
    if (m_multiple && (seat == nullptr || IsSelected(seat)))
        return;
    RefPtr<IGPWidgetSeatImpl> protector(seat);
    RefPtr<IGPWidgetSeatImpl> old = m_current;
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
    if (seat != nullptr && !IsSelected(seat)) {
        m_selected.emplace_back(seat);
        m_index[seat] = std::prev(m_selected.end());
        if (m_stat)
            m_stat->NoteSelection(seat);
        seat->SetLayer(2, true, nullptr, 0);
    }
    m_current = protector;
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
    auto found = m_index.find(seat);
    if (found != m_index.end())
        LetGo(found->second, notify);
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
    seats.reserve(m_selected.size());
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_selected)
        seats.push_back(seat.Get());
    return new (std::nothrow) SelectedSeatIterator(std::move(seats));
}
