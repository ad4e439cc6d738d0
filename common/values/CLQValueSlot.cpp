#include "common/values/CLQValueSlot.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "QXV/IQXVObject.h"
#include "common/values/LQValueText.h"

namespace {

void CopyPieces(char* target, const char* prefix, size_t prefixLength, const char* text, size_t length)
{
    if (prefixLength > 0)
        std::memcpy(target, prefix, prefixLength);
    if (length > 0)
        std::memcpy(target + prefixLength, text, length);
    target[prefixLength + length] = '\0';
}

} // namespace

CLQValueSlot::~CLQValueSlot()
{
    Clear();
}

bool CLQValueSlot::SetText(const char* text)
{
    if (text == nullptr) {
        Clear();
        return true;
    }
    return SetText(text, std::strlen(text));
}

bool CLQValueSlot::SetText(const char* text, size_t length)
{
    return Store(nullptr, 0, text, length, nullptr);
}

bool CLQValueSlot::AppendText(const char* text)
{
    if (m_object)
        return SetText(text);
    if (text == nullptr || text[0] == '\0')
        return true;
    if (m_text == nullptr)
        return SetText(text);
    return Store(m_text, std::strlen(m_text), text, std::strlen(text), nullptr);
}

bool CLQValueSlot::SetObject(IQXVObject* object)
{
    ValueTextBuffer reference;
    const size_t length = FormatObjectRefText(object, reference);
    return Store(nullptr, 0, reference, length, RefPtr<IQXVObject>(object));
}

void CLQValueSlot::Clear()
{
    char* text = std::exchange(m_text, nullptr);
    if (text != m_inline)
        std::free(text);
    m_object.Reset();
}

bool CLQValueSlot::Store(const char* prefix, size_t prefixLength, const char* text, size_t length,
                         RefPtr<IQXVObject> object)
{
    if (length >= SIZE_MAX - prefixLength)
        return false;
    const size_t total = prefixLength + length;
    char* target = m_inline;
    if (total < kInlineSize && prefixLength == 0) {
        std::memmove(m_inline, text, length); // the text may lie in m_inline itself
        m_inline[length] = '\0';
    } else if (total < kInlineSize) {
        // The pieces may lie in m_inline itself: gather them first.
        char gathered[kInlineSize];
        CopyPieces(gathered, prefix, prefixLength, text, length);
        std::memcpy(m_inline, gathered, total + 1);
    } else {
        target = static_cast<char*>(std::malloc(total + 1));
        if (target == nullptr)
            return false;
        CopyPieces(target, prefix, prefixLength, text, length);
    }
    char* oldText = std::exchange(m_text, target);
    if (oldText != m_inline)
        std::free(oldText);
    // The new object is in place before the old one goes.
    m_object = std::move(object);
    return true;
}
