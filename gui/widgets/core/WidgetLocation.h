#pragma once

#include <cstdint>

// Where a widget sits, as IGPWidgetImpl::DescribeLocation fills it; the window root adds
// the window's part when the record reaches it. Texts point into their owners (the widget,
// the window object, the caller) and are valid until those change.
struct WidgetLocation
{
    uint32_t widgetId;
    // Null when unnamed.
    const char* widgetName;
    // The window's part: "" without a window object.
    const char* pluginName = nullptr;
    const char* windowName = nullptr;
    uint32_t topWidgetId = 0;
    // Two path texts the caller may give (null or "" for none); the root answers each
    // given text without its first character in the matching result.
    const char* pathTexts[2] = {nullptr, nullptr};
    const char* pathResults[2] = {nullptr, nullptr};
};
