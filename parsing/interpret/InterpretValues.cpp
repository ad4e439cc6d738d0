/*
 * Converts between heap texts and the integer values that tokens carry. Texts are made with malloc
 * and given back with free, and both 0 and -1 mean no text.
 */
#include "parsing/interpret/InterpretValues.h"

#include <cstdlib>
#include <cstring>

#include "parsing/interpret/SyntaxChildren.h"

int64_t CopyTokenText(const char* text, int32_t length)
{
    if (text == nullptr || length < 0)
        return 0;
    // The extra byte holds the terminator: length 3 allocates 4 bytes and ends at index 3.
    auto* copy = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (copy == nullptr)
        return 0;
    std::memcpy(copy, text, static_cast<size_t>(length));
    copy[length] = '\0';
    return TextValue(copy);
}

char* ValueText(int64_t value)
{
    return value == 0 || value == -1 ? nullptr : reinterpret_cast<char*>(static_cast<uintptr_t>(value));
}

const char* ValueTextOrEmpty(int64_t value)
{
    const char* text = ValueText(value);
    return text != nullptr ? text : "";
}

void FreeValueText(int64_t value)
{
    // No check is needed, since free ignores null.
    std::free(ValueText(value));
}

int64_t TextValue(char* text)
{
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(text));
}

TakenText::TakenText(CSyntaxTreeNode* node) : m_value(TakeNodeValue(node)) {}
