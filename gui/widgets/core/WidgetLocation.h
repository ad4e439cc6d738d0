#pragma once

#include <cstdint>

// Where a widget sits, as IGPWidgetImpl::DescribeLocation fills it; the window root adds
// the window's part when the record reaches it.
struct WidgetLocation
{
    uint32_t widgetId;
    // Points into the widget until its name changes; null when unnamed.
    const char* widgetName;
};
