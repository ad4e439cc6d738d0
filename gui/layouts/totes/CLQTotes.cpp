/*
 * Keeps an ordered list of counted objects, each paired with a byte; RefPtr does the counting, and
 * running out of memory while the list grows or is copied gives false or null, not an exception.
 */
#include "gui/layouts/totes/CLQTotes.h"

#include <algorithm>
#include <new>

CLQTotes::CLQTotes(uint32_t initialCount)
    : CLQWidgetIncarnate(static_cast<IGPWidgetImpl*>(nullptr), initialCount)
{
}

CLQTotes::CLQTotes(CLQTotes& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_number(source.m_number), m_current(source.m_current)
{
}

IQXVObject* CLQTotes::Clone(uint32_t)
{
    auto copy = RefPtr<CLQTotes>::Adopt(new (std::nothrow) CLQTotes(*this, 1));
    if (!copy)
        return nullptr;
    try {
        // Copied here, not in the copy constructor: new (std::nothrow) covers only the allocation,
        // so a bad_alloc from a constructor would reach the caller.
        copy->m_entries = m_entries;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return copy.Leak();
}

bool CLQTotes::Add(IQXVObject* object, uint8_t value)
{
    if (object == nullptr)
        return false;
    try {
        m_entries.push_back(Entry{value, RefPtr<IQXVObject>(object)});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CLQTotes::Remove(IQXVObject* object)
{
    if (object == nullptr)
        return;
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [object](const Entry& entry) { return entry.object.Get() == object; });
    if (found == m_entries.end())
        return;
    // The object may hold the last reference to these totes.
    RefPtr<IGPWidgetImpl> protector(this);
    // Moved out first, so the object's release runs after erase, with the list whole again. Locals
    // go in reverse order: released, then protector.
    RefPtr<IQXVObject> released = std::move(found->object);
    m_entries.erase(found);
}

IQXVObject* CLQTotes::GetObjectAt(int32_t index) const
{
    return index >= 0 && index < GetCount() ? m_entries[static_cast<size_t>(index)].object.Get() : nullptr;
}

uint8_t CLQTotes::GetValueAt(int32_t index) const
{
    return index >= 0 && index < GetCount() ? m_entries[static_cast<size_t>(index)].value : 0;
}

IGPWidgetImpl* CLQTotes::TakeWidget(bool clone, IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return nullptr;
    if (clone)
        return static_cast<IGPWidgetImpl*>(widget->Clone(0));
    // Leak keeps the temporary's reference from being given back; it passes to the caller.
    return RefPtr<IGPWidgetImpl>(widget).Leak();
}
