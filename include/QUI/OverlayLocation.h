#pragma once

#include <cstdint>

// Names an overlay's place: by names (window name and widget name) or by ids (window id,
// the window's top widget id, and widget id). Texts borrowed for the call; null reads "".
struct OverlayLocation
{
    bool byId;
    const char* pluginName;
    const char* windowName;
    int32_t windowId;
    // The names (or ids) from the window down to the overlay's parent, each followed by "/".
    const char* path;
    const char* widgetName;
    int32_t widgetId;
};
