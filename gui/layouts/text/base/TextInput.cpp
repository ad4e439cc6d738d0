#include "gui/layouts/text/base/TextInput.h"

#include <cstdint>

namespace {

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

// The number of continuation bytes a lead byte needs and the range of the first of them;
// 0 needed for a byte that cannot lead.
struct LeadRule
{
    int needed;
    uint8_t low;
    uint8_t high;
};

LeadRule RuleOfLead(uint8_t lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {1, 0x80, 0xBF};
    if (lead == 0xE0)
        return {2, 0xA0, 0xBF};
    if (lead == 0xED)
        return {2, 0x80, 0x9F}; // no surrogates
    if (lead >= 0xE1 && lead <= 0xEF)
        return {2, 0x80, 0xBF};
    if (lead == 0xF0)
        return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {3, 0x80, 0xBF};
    if (lead == 0xF4)
        return {3, 0x80, 0x8F}; // nothing above U+10FFFF
    return {0, 0, 0};
}

} // namespace

std::string RepairUtf8(const char* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    size_t i = 0;
    while (bytes[i] != 0) {
        const uint8_t lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        const LeadRule rule = RuleOfLead(lead);
        size_t end = i + 1;
        bool whole = rule.needed > 0;
        for (int k = 0; whole && k < rule.needed; ++k) {
            // The terminator fails every range, so the walk stops at it.
            const uint8_t next = bytes[end];
            const uint8_t low = k == 0 ? rule.low : uint8_t{0x80};
            const uint8_t high = k == 0 ? rule.high : uint8_t{0xBF};
            if (next < low || next > high) {
                whole = false;
                break;
            }
            ++end;
        }
        if (whole)
            out.append(text + i, end - i);
        else
            out.append(kReplacementUtf8);
        i = end;
    }
    return out;
}
