#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The records the table control keeps for its row and column seats: a user value and a
// second widget (a row's header). A record holds its seat and its widget; records of seats
// that no longer stand in the table are let go whenever a record is made, and never found.
class TableLineRecords
{
public:
    // Whether a seat still stands in the table.
    using LiveTest = std::function<bool(IGPWidgetSeatImpl*)>;

    explicit TableLineRecords(LiveTest isLive) : m_isLive(std::move(isLive)) {}

    void SetValue(IGPWidgetSeatImpl* seat, uintptr_t value);
    // The first live seat whose record has the value; null when none.
    IGPWidgetSeatImpl* FindByValue(uintptr_t value) const;
    // Whether the seat has a record with a value.
    bool HasValue(IGPWidgetSeatImpl* seat) const;
    // The record keeps the widget with a reference; null lets it go.
    void SetWidget(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget);
    IGPWidgetImpl* GetWidget(IGPWidgetSeatImpl* seat) const;

private:
    struct Record
    {
        RefPtr<IGPWidgetSeatImpl> seat;
        bool hasValue = false;
        uintptr_t value = 0;
        RefPtr<IGPWidgetImpl> widget;
    };

    const Record* Find(IGPWidgetSeatImpl* seat) const;
    // The seat's record, made when missing after the dead ones went; null for a dead seat.
    Record* Make(IGPWidgetSeatImpl* seat);

    LiveTest m_isLive;
    std::vector<Record> m_records;
};
