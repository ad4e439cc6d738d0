/*
 * Keeps user values and header widgets by seat, not by index, so a record stays with its line when
 * other lines are inserted or removed. Setters go through Make, which drops dead records first;
 * getters are const and skip dead seats without erasing them.
 */
#include "gui/controls/layouts/TableLineRecords.h"

#include <algorithm>

const TableLineRecords::Record* TableLineRecords::Find(IGPWidgetSeatImpl* seat) const
{
    if (seat == nullptr || !m_isLive(seat))
        return nullptr;
    for (const Record& record : m_records) {
        if (record.seat.Get() == seat)
            return &record;
    }
    return nullptr;
}

TableLineRecords::Record* TableLineRecords::Make(IGPWidgetSeatImpl* seat)
{
    if (seat == nullptr || !m_isLive(seat))
        return nullptr;
    std::erase_if(m_records, [this](const Record& record) { return !m_isLive(record.seat.Get()); });
    for (Record& record : m_records) {
        if (record.seat.Get() == seat)
            return &record;
    }
    m_records.push_back({RefPtr<IGPWidgetSeatImpl>(seat), false, 0, nullptr});
    // The pointer holds until the next Make, which may erase records or move the vector's storage.
    return &m_records.back();
}

void TableLineRecords::SetValue(IGPWidgetSeatImpl* seat, uintptr_t value)
{
    if (Record* record = Make(seat)) {
        record->hasValue = true;
        record->value = value;
    }
}

IGPWidgetSeatImpl* TableLineRecords::FindByValue(uintptr_t value) const
{
    // Records are searched in the order they were made, not in table order, so with duplicate
    // values the oldest live record wins.
    for (const Record& record : m_records) {
        // A record made for a header alone holds value 0 with hasValue false, so a search for 0
        // passes over it.
        if (record.hasValue && record.value == value && m_isLive(record.seat.Get()))
            return record.seat.Get();
    }
    return nullptr;
}

bool TableLineRecords::HasValue(IGPWidgetSeatImpl* seat) const
{
    const Record* record = Find(seat);
    return record != nullptr && record->hasValue;
}

void TableLineRecords::SetWidget(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget)
{
    if (Record* record = Make(seat))
        record->widget = RefPtr<IGPWidgetImpl>(widget);
}

IGPWidgetImpl* TableLineRecords::GetWidget(IGPWidgetSeatImpl* seat) const
{
    const Record* record = Find(seat);
    return record != nullptr ? record->widget.Get() : nullptr;
}
