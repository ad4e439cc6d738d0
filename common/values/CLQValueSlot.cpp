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

// Copies 1 to 23 bytes as whole words, the last overlapping the ones before; every load comes
// before the first store, so source and target may overlap. What memmove does for short
// copies, without the call.
void MoveShort(char* target, const char* source, size_t count)
{
    if (count >= 8) {
        const size_t middle = count > 16 ? 8 : 0; // the bytes between first and last, if any
        uint64_t first;
        uint64_t second;
        uint64_t last;
        std::memcpy(&first, source, 8);
        std::memcpy(&second, source + middle, 8);
        std::memcpy(&last, source + count - 8, 8);
        std::memcpy(target, &first, 8);
        std::memcpy(target + middle, &second, 8);
        std::memcpy(target + count - 8, &last, 8);
    } else if (count >= 4) {
        uint32_t first;
        uint32_t last;
        std::memcpy(&first, source, 4);
        std::memcpy(&last, source + count - 4, 4);
        std::memcpy(target, &first, 4);
        std::memcpy(target + count - 4, &last, 4);
    } else {
        const char first = source[0];
        const char middle = source[count / 2];
        const char last = source[count - 1];
        target[0] = first;
        target[count / 2] = middle;
        target[count - 1] = last;
    }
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
    // The common case, a short text over a text, without the general path's pieces and
    // object.
    if (length < kInlineSize && !m_object) {
        if (length > 0)
            MoveShort(m_inline, text, length); // the text may lie in m_inline itself
        m_inline[length] = '\0';
        char* oldText = std::exchange(m_text, m_inline);
        if (oldText != m_inline)
            std::free(oldText);
        return true;
    }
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
