#include "gui/layouts/overlay/OverlayKeys.h"

#include <cstddef>
#include <new>

#include "gui/widgets/registry/CGPOverlayManager.h"

// note [overlay keys]
// Each non-empty field is either kept or replaced by "" (a wildcard); every combination
// makes one key "<prefix><plugin>::<window>:<path>:<widget>". The combinations count upward
// in base two over the non-empty fields, the widget field changing fastest and the plug-in
// slowest, a kept value before its wildcard: k non-empty fields give 2^k distinct keys, the
// first with every value and the last with none.

namespace {

size_t OverlayKeyLength(const char* prefix, const std::string* const parts[4], unsigned wildcards)
{
    size_t length = std::char_traits<char>::length(prefix) + 4; // "::", ":", ":"
    for (int field = 0; field < 4; ++field) {
        if ((wildcards & (8u >> field)) == 0)
            length += parts[field]->size();
    }
    return length;
}

} // namespace

bool AppendOverlayKeys(const char* prefix, const OverlayKeyFields& fields, std::vector<std::string>& keys)
{
    const std::string* const parts[4] = {&fields.plugin, &fields.window, &fields.path, &fields.widget};
    // Bit 3 stands for the plug-in field, bit 0 for the widget field.
    unsigned present = 0;
    for (int field = 0; field < 4; ++field) {
        if (!parts[field]->empty())
            present |= 8u >> field;
    }
    try {
        // Counting over the present bits only: (step - present) & present walks every
        // subset of them in increasing order.
        unsigned wildcards = 0;
        do {
            if (OverlayKeyLength(prefix, parts, wildcards) <= CGPOverlayManager::kMaxKeyLength) {
                std::string& key = keys.emplace_back(prefix);
                for (int field = 0; field < 4; ++field) {
                    key += field == 0 ? "" : field == 1 ? "::" : ":";
                    if ((wildcards & (8u >> field)) == 0)
                        key += *parts[field];
                }
            }
            wildcards = (wildcards - present) & present;
        } while (wildcards != 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
