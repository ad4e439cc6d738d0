/*
 * Looks first for a character that needs escaping, so a name without one is kept without a copy;
 * otherwise it builds the escaped form and points at that.
 */
#include "common/values/StoredName.h"

#include <new>

namespace {

constexpr char kCapital = '\x01';

bool NeedsEscape(char c)
{
    return (c >= 'A' && c <= 'Z') || c == kCapital;
}

} // namespace

StoredName::StoredName(const char* name) : m_name(name)
{
    if (name == nullptr)
        return;
    const char* c = name;
    while (*c != 0 && !NeedsEscape(*c))
        ++c;
    if (*c == 0)
        return;
    try {
        for (c = name; *c != 0; ++c) {
            if (NeedsEscape(*c)) {
                // "GtB" becomes kCapital, g, t, kCapital, b.
                m_escaped += kCapital;
                m_escaped += *c == kCapital ? kCapital : static_cast<char>(*c - 'A' + 'a');
            } else {
                m_escaped += *c;
            }
        }
        m_name = m_escaped.c_str();
    } catch (const std::bad_alloc&) {
        m_name = nullptr;
    }
}
