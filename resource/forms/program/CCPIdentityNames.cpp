/*
 * Maps names to numbers in separate bags, and numbers back to names through one table that the
 * bags share. SetBagCount has to come before Add, which ignores a bag that does not exist. Lookups
 * answer 0 for an unknown name.
 */
#include "resource/forms/program/CCPIdentityNames.h"

CCPIdentityNames::CCPIdentityNames(NameCase nameCase, int32_t capacity)
    : m_case(nameCase), m_names(capacity > 0 ? static_cast<size_t>(capacity) : 0)
{
}

std::string CCPIdentityNames::Key(const char* name) const
{
    std::string key = name != nullptr ? name : "";
    if (m_case == NameCase::Folded) {
        for (char& c : key) {
            // Only A to Z change, whatever the locale: "If-Ä" becomes "if-Ä".
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

void CCPIdentityNames::SetBagCount(int32_t count)
{
    const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    // The same count keeps the contents; a different one, even a larger one, empties every bag.
    // The number-to-name table is left alone.
    if (wanted != m_bags.size())
        m_bags.assign(wanted, {});
}

void CCPIdentityNames::Add(int32_t bag, const char* name, int32_t number)
{
    if (bag < 0 || static_cast<size_t>(bag) >= m_bags.size() || name == nullptr)
        return;
    m_bags[static_cast<size_t>(bag)][Key(name)] = number;
    // The name keeps its spelling here. With capacity 10, number 10 is found by name but GetName
    // answers an empty string.
    if (number >= 0 && static_cast<size_t>(number) < m_names.size())
        m_names[static_cast<size_t>(number)] = name;
}

int32_t CCPIdentityNames::Find(int32_t bag, const char* name)
{
    if (bag < 0 || static_cast<size_t>(bag) >= m_bags.size() || name == nullptr)
        return 0;
    const auto& map = m_bags[static_cast<size_t>(bag)];
    const auto found = map.find(Key(name));
    return found != map.end() ? found->second : 0;
}

int32_t CCPIdentityNames::FindInAny(const char* name, int32_t* outBag)
{
    // One key for every bag: a reader asks this of each word it reads.
    const std::string key = Key(name);
    for (size_t bag = 0; name != nullptr && bag < m_bags.size(); ++bag) {
        const auto found = m_bags[bag].find(key);
        const int32_t number = found != m_bags[bag].end() ? found->second : 0;
        // Unlike Find, this passes over stored numbers of zero or less and goes on to the next
        // bag.
        if (number > 0) {
            if (outBag != nullptr)
                *outBag = static_cast<int32_t>(bag);
            return number;
        }
    }
    if (outBag != nullptr)
        *outBag = -1;
    return 0;
}

const char* CCPIdentityNames::GetName(int32_t number)
{
    if (number < 0 || static_cast<size_t>(number) >= m_names.size())
        return "";
    // Borrowed: adding another name under this number may invalidate the pointer.
    return m_names[static_cast<size_t>(number)].c_str();
}

void CCPIdentityNames::Destroy()
{
    delete this;
}
