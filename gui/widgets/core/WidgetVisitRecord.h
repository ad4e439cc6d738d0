#pragma once

#include <cstdint>

// The record a visit of a widget subtree carries (IGPWidgetImpl::Visit).
struct WidgetVisitRecord
{
    // The start setting of the seat iterators the visit walks.
    uint8_t iteratorFlag;
    // Set: widgets whose mark is 2 (anchorets) are passed over.
    uint8_t skipMarked;
    // Set: BeforeLeave comes before the children instead of after them.
    uint8_t leaveFirst;
    uint8_t reserved;
    // 2 while an anchoret is visited.
    uint8_t mark;
};
