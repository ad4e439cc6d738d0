#pragma once

#include <cstdint>

// The eight bytes of action data a transition or table cell carries, copied by value.
// Only the adjustment and the counted pair mean something to the state machinery; the
// kind belongs to the action object that reads it.
struct EVActionData
{
    uint8_t m_kind = 0;    // interpreted by the action object
    int8_t m_adjust = 0;   // added to the target state's total when the transition is taken
    uint8_t m_counted = 0; // non-zero: chosen only while the source state's total equals m_count
    uint8_t m_reserved = 0;
    int32_t m_count = 0;
};
static_assert(sizeof(EVActionData) == 8, "action data is eight bytes in transitions, cells and streams");
