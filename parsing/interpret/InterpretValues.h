#pragma once

#include <cstdint>

class CSyntaxTreeNode;

// Token values of reader robots that hold texts: a copy made with malloc, its address as
// the 64-bit value; 0 is no text and -1 a reduction node's unset value.

// A copy of length bytes (a terminator added); 0 when memory runs out.
int64_t CopyTokenText(const char* text, int32_t length);
// The text of a value; null for 0 and -1.
char* ValueText(int64_t value);
// The text of a value, or "" for none.
const char* ValueTextOrEmpty(int64_t value);
// Frees the text of a value; nothing for 0 and -1.
void FreeValueText(int64_t value);
// The value of a text (0 for null).
int64_t TextValue(char* text);

// A text value taken from a node (the node's value becomes 0), freed when the holder goes.
class TakenText
{
public:
    explicit TakenText(CSyntaxTreeNode* node);
    ~TakenText() { FreeValueText(m_value); }
    TakenText(const TakenText&) = delete;
    TakenText& operator=(const TakenText&) = delete;

    // The text, or "" for none; the holder's until it goes.
    const char* Get() const { return ValueTextOrEmpty(m_value); }
    // The same text, for a caller that trims it in place.
    char* GetMutable() { return const_cast<char*>(Get()); }

private:
    int64_t m_value;
};
