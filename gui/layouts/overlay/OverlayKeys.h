#pragma once

#include <string>
#include <vector>

// The four location fields an overlay is announced under: plug-in, window, path, own name
// or id.
struct OverlayKeyFields
{
    std::string plugin;
    std::string window;
    std::string path;
    std::string widget;
};

// Appends the keys of the fields to keys; see note [overlay keys] in OverlayKeys.cpp. A key
// longer than CGPOverlayManager::kMaxKeyLength is left out. False when memory ran out (keys
// then holds what was appended before).
[[nodiscard]] bool AppendOverlayKeys(const char* prefix, const OverlayKeyFields& fields,
                                     std::vector<std::string>& keys);
