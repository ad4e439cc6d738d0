/*
 * Stores texts by position and finds a position by text. SetAt appends to one shared pool and
 * records where the text starts, so a replaced text stays behind as unused bytes. SetCount, SetAt
 * and Clear mark the index stale, and the next Find rebuilds it from the whole list before it
 * looks anything up.
 */
#include "resource/packages/CLQResourceNames.h"

#include <cctype>
#include <cstring>
#include <new>

bool CLQResourceNames::SetCount(int count)
{
    if (count < 0)
        return false;
    try {
        m_offsets.resize(static_cast<size_t>(count), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_indexed = false;
    // Texts of dropped positions stay in the pool until the list is cleared; when no
    // position is left the pool goes too.
    if (count == 0)
        m_pool.assign(1, '\0');
    return true;
}

const char* CLQResourceNames::GetAt(int position) const
{
    if (position < 0 || position >= GetCount())
        return "";
    // The pointer leads into the pool, so it holds only until the next change to the list: an
    // append may move the pool.
    return m_pool.c_str() + m_offsets[static_cast<size_t>(position)];
}

bool CLQResourceNames::SetAt(int position, const char* text)
{
    if (position < 0 || position >= GetCount())
        return false;
    if (text == nullptr || *text == '\0') {
        m_offsets[static_cast<size_t>(position)] = 0;
    } else {
        const size_t length = std::strlen(text);
        if (uint64_t{m_pool.size()} + length + 1 > UINT32_MAX)
            return false;
        try {
            // The offset is the pool's size before the append. In a fresh pool of 1 byte "ab" gets
            // offset 1, and the next text gets 4.
            const auto offset = static_cast<uint32_t>(m_pool.size());
            m_pool.append(text, length + 1);
            m_offsets[static_cast<size_t>(position)] = offset;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    m_indexed = false;
    return true;
}

std::string CLQResourceNames::KeyOf(const char* name) const
{
    std::string key = name;
    if (m_match == Match::IgnoreCase) {
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

int CLQResourceNames::Find(const char* name) const
{
    if (name == nullptr)
        return -1;
    if (!m_indexed) {
        try {
            m_index.clear();
            for (int i = 0; i < GetCount(); ++i) {
                auto [place, added] = m_index.emplace(KeyOf(GetAt(i)), i);
                // emplace leaves an existing key alone, which gives FirstWins. For "a", "b", "a"
                // the key "a" answers 0, or 2 with LastWins.
                if (!added && m_duplicates == Duplicates::LastWins)
                    place->second = i;
            }
        } catch (const std::bad_alloc&) {
            m_index.clear();
            return -1;
        }
        m_indexed = true;
    }
    auto found = m_index.find(KeyOf(name));
    return found != m_index.end() ? found->second : -1;
}

void CLQResourceNames::Clear()
{
    m_offsets.clear();
    m_pool.assign(1, '\0');
    m_index.clear();
    m_indexed = false;
}
