#pragma once

#include <cstdint>

class CEtDrawInfo;
class CExTextElement;

// Hands a row's free space out to its counting elements while a row pass walks them: over
// the gaps between them, over its words, or over both in proportion. The n-th counting
// element receives the share computed at the (n - 1)-th, so the first one gets nothing and
// every share is handed out once. See note [justification modes] in CExTextJustifier.cpp.
class CExTextJustifier
{
public:
    void Init(int32_t gaps, int32_t words, int32_t freeSpace, int32_t mode, bool notLast);
    // The element's extra goes into the record's element extra and, on the first drawing
    // after a layout, into the element's extra width.
    // next is the element after it, null at the end of the list.
    void Step(CExTextElement* element, CExTextElement* next, CEtDrawInfo* record, bool firstDraw);

    int32_t GetMode() const { return m_mode; }

private:
    // One share of a kind: the pending share comes out, the next one is computed.
    struct Shares
    {
        int32_t toWiden = 0;
        int32_t share = 0;
        int32_t remainder = 0;
        int32_t pending = 0;

        void Start(int32_t count, int32_t part);
        int32_t Take(bool handOut);
    };

    // Nothing to hand out: every element's extra stays the 0 the layout gave it.
    bool IsIdle() const;

    uint8_t m_notLast = 0;
    uint8_t m_mode = 0;
    Shares m_gaps;
    Shares m_words;
};
