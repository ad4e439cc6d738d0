/*
 * Joins surrogate pairs across calls: a high half is stored and yields no text, and the next unit
 * either completes it or discards it.
 */
#include "platform_win32/windows/CQXVCharJoiner.h"

#include <vector>

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

namespace {

bool IsHigh(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::string CQXVCharJoiner::Take(char16_t unit, uint32_t count)
{
    if (IsHigh(unit)) {
        m_high = unit;
        return {};
    }
    std::vector<char16_t> units;
    char16_t high = m_high;
    m_high = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // The high half is repeated with each low one: 0xD83D, then 0xDE00 with count 2, gives
        // U+1F600 twice.
        if (high != 0 && IsLow(unit))
            units.push_back(high);
        units.push_back(unit);
    }
    if (units.empty())
        return {};
    char* text = Utf16ToUtf8(units.data(), static_cast<int>(units.size()), 0);
    std::string result = text != nullptr ? text : "";
    FreeAndNull(text);
    return result;
}
