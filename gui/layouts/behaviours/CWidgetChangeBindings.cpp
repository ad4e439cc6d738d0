#include "gui/layouts/behaviours/CWidgetChangeBindings.h"

#include <algorithm>
#include <new>

#include "gui/layouts/behaviours/IGPActionButtonBinding.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [change bindings]
// An action in quadrant q (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) moves
// every list by one, in list order: 0 +1; 1 -1; 2 -1 for the upper quadrants 0 and 1, else
// +1; 3 +1 for the right quadrants 1 and 3, else -1. After each list's change its entries
// are told the value: a widget through SetBoundValue, a seat through its seated widget's
// (a seat has no bound value of its own), a listener through OnValueChanged. A target is
// bound in one list at most. Targets are called with a reference held, copied out of the
// list first: a target may unbind itself or others while it is told.

namespace {

constexpr uint32_t kBindingTargetFlag = 0x80000000u;
constexpr uint32_t kBindingArgumentMask = 0x7FFFFFFFu;

int32_t BindingListDelta(uint8_t list, uint8_t quadrant)
{
    switch (list) {
    case kBindIncrement:
        return 1;
    case kBindDecrement:
        return -1;
    case kBindVerticalHalves:
        return quadrant <= 1 ? -1 : 1;
    default:
        return quadrant == 1 || quadrant == 3 ? 1 : -1;
    }
}

// The entry for the target, with what the target is.
CWidgetChangeBindings::Entry MakeEntry(IQXVObject* target, uint32_t argument, bool flag)
{
    CWidgetChangeBindings::Entry entry{RefPtr<IQXVObject>(target),
                                       (argument & kBindingArgumentMask) | (flag ? kBindingTargetFlag : 0)};
    if (!flag)
        entry.listener = dynamic_cast<IGPActionButtonBinding*>(target);
    else if (target->IsTypeOf(kKindSeat))
        entry.seat = dynamic_cast<IGPWidgetSeatImpl*>(target);
    else
        entry.widget = dynamic_cast<IGPWidgetImpl*>(target);
    return entry;
}

// The widget a flagged entry stands for: the widget, or a seat's seated widget.
IGPWidgetImpl* TargetWidget(const CWidgetChangeBindings::Entry& entry)
{
    return entry.seat != nullptr ? entry.seat->GetWidget() : entry.widget;
}

} // namespace

bool CWidgetChangeBindings::IsBound(const IQXVObject* target) const
{
    for (const CWidgetChangeBinding& binding : m_lists) {
        for (const Entry& entry : binding.entries) {
            if (entry.target.Get() == target)
                return true;
        }
    }
    return false;
}

bool CWidgetChangeBindings::Add(uint8_t list, IQXVObject* target, uint32_t argument, bool flag)
{
    if (target == nullptr || list >= kBindListCount || IsBound(target))
        return false;
    std::vector<Entry>& entries = m_lists[list].entries;
    auto at =
        std::lower_bound(entries.begin(), entries.end(), target,
                         [](const Entry& entry, const IQXVObject* key) { return entry.target.Get() < key; });
    try {
        at = entries.insert(at, MakeEntry(target, argument, flag));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (IGPActionButtonBinding* listener = at->listener) {
        RefPtr<IQXVObject> held(target);
        listener->OnBound(list, argument & kBindingArgumentMask, m_lists[list].value);
    }
    return true;
}

void CWidgetChangeBindings::Remove(IQXVObject* target)
{
    for (uint8_t list = 0; list < kBindListCount; ++list) {
        std::vector<Entry>& entries = m_lists[list].entries;
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [target](const Entry& entry) { return entry.target.Get() == target; });
        if (found == entries.end())
            continue;
        RefPtr<IQXVObject> held = found->target;
        if (IGPActionButtonBinding* listener = found->listener)
            listener->OnUnbound(list);
        // The listener may have changed the list while it was told.
        auto again = std::find_if(entries.begin(), entries.end(),
                                  [target](const Entry& entry) { return entry.target.Get() == target; });
        if (again != entries.end())
            entries.erase(again);
        return;
    }
}

void CWidgetChangeBindings::Push(IGPWidgetImpl* button, uint8_t list, bool notify)
{
    const std::vector<Entry> entries = m_lists[list].entries;
    const int32_t value = m_lists[list].value;
    for (const Entry& entry : entries) {
        const uint32_t argument = entry.word & kBindingArgumentMask;
        if ((entry.word & kBindingTargetFlag) != 0) {
            if (RefPtr<IGPWidgetImpl> widget = TargetWidget(entry))
                widget->SetBoundValue(button, argument, value, notify);
        } else if (entry.listener != nullptr) {
            entry.listener->OnValueChanged(button, argument, value, notify);
        }
    }
}

void CWidgetChangeBindings::Step(IGPWidgetImpl* button, uint8_t quadrant)
{
    for (uint8_t list = 0; list < kBindListCount; ++list) {
        m_lists[list].value += BindingListDelta(list, quadrant);
        Push(button, list, true);
    }
}

void CWidgetChangeBindings::SetValue(IGPWidgetImpl* button, int32_t value)
{
    m_lists[kBindIncrement].value = value;
    Push(button, kBindIncrement, true);
}

void CWidgetChangeBindings::Synchronise(IGPWidgetImpl* button)
{
    for (uint8_t list = 0; list < kBindListCount; ++list) {
        int32_t value = m_lists[list].value;
        const std::vector<Entry> entries = m_lists[list].entries;
        for (const Entry& entry : entries) {
            if ((entry.word & kBindingTargetFlag) == 0)
                continue;
            if (RefPtr<IGPWidgetImpl> widget = TargetWidget(entry))
                widget->GetBoundValue(button, entry.word & kBindingArgumentMask, &value);
        }
        if (value != m_lists[list].value) {
            m_lists[list].value = value;
            Push(button, list, false);
        }
    }
}

bool CWidgetChangeBindings::IsHidden(IGPWidgetImpl* button)
{
    for (const CWidgetChangeBinding& binding : m_lists) {
        const std::vector<Entry> entries = binding.entries;
        for (const Entry& entry : entries) {
            if ((entry.word & kBindingTargetFlag) == 0)
                continue;
            bool hidden = false;
            if (RefPtr<IGPWidgetImpl> widget = TargetWidget(entry))
                widget->IsBoundHidden(button, entry.word & kBindingArgumentMask, binding.value, &hidden);
            if (hidden)
                return true;
        }
    }
    return false;
}
